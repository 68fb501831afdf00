#pragma once
// What the production screens share: the production code lists, the checks of a job
// number before a job is touched, and the next line number of an item within a job.
//
// Job number: ten characters, production-type letter + year (4) + month (2) + serial (3),
// shown with dashes after the first, fifth and seventh characters.

#include <QString>

class TTraffic
{
public:
    // ---- code lists ("\r" between items) and names
    static QString Get_TPCD(int Tno);
    static QString Get_tpcd_Value(const QString &tpcd);
    static QString Get_hmnm(const QString &Get_hmcd);
    static QString Get_jbnm(const QString &Get_jbcd);
    static QString Get_sznm(const QString &Get_szcd);
    static bool Get_hmcd_stat(const QString &iden, const QString &hmcd);
    static QString Get_susu_hmcd(const QString &hmcd);
    static QString Get_sjkb_view(const QString &cd);
    static QString Get_slkb(const QString &cd);
    static QString Get_slkb_view(const QString &kb, const QString &cd);

    // ---- job checks: each refusal is shown to the user and answers false
    static bool Get_TPCD_check(const QString &tpcd);
    static bool Get_JobAll_check(const QString &tpcd, const QString &year, const QString &mnth, const QString &ilno);
    static bool Get_JOB_check(const QString &TT, const QString &YY, const QString &MM);
    static bool Get_Job_Exist_check(const QString &krno);
    // CH_ku "JS"/"JSCG": refused once settled; "CG": refused once billed; other kinds pass.
    static bool Get_JSCG_check(const QString &krno, const QString &CH_ku);
    // The refusal "JS" shows for a settled job (also thrown by writes that re-read the date).
    static QString settledRefusal();
    // The job's closing month (by the company's closing basis) is still open.
    static bool Get_magm(const QString &krno);

    static QString Get_Job_Hyphen_add(const QString &krno);

    // Next line number ("01", "02", ... "99", "100") of item hmcd in the current revision of
    // a job, in one of the line tables ("TR120T" "GB_", "TR130T" "GS_", "TR140T" "GC_"), or of the
    // expected outsourcing lines ("TR1101T" "GA_"), which have no revision.
    // Call it inside the writing transaction that inserts the line. Any other table or
    // prefix throws std::invalid_argument. kSettlementWithProvisional with "GC_" numbers
    // over the settlement sheet and the provisional-payment settlement lines together.
    static constexpr const char *kSettlementWithProvisional = "TR140T+TR160T";
    // The estimate template ExcelFile/Traffic견적서 (.xlsx, else .xls), sheet "견적서",
    // filled from row 10 with fields 3..8 of each row of PublicVar().ExcelQuery in columns
    // B..G: a number field as its number, a text field as its text (other fields stay out).
    // cnt lines are made room for first: the template holds 34, rows inserted at row 20
    // give 90, 146, 205 and 262. The filled workbook is left in PublicVar().ExcelTemplate
    // for the caller; ExcelDownOK tells whether it was.
    static void Excel_Down_TRGJ(int cnt);
    // The rows Excel_Down_TRGJ inserts at row 20 for cnt lines (0 up to 34).
    static int trgjInsertedRows(int cnt);

    static QString Set_hmno_Create(const QString &JobNo, const QString &Ttable, const QString &hmcd, const QString &Fkubn);
};
