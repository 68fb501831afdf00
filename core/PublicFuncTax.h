#pragma once
// Shared functions: tax-invoice records and invoice numbers.
//
// Before an upload sheet is written, every ticked invoice row of the calling grid is
// recorded in the register METAXT under a new invoice number ("yyyy-mm-dd-nnnn", the
// serial counted per register kind and issue date) and the source records it covers are
// stamped with that number, so that nothing is invoiced twice.
//
// The grid is read by column field name: column 0 is the tick column; the others are
// V_kubn, V_date, V_mekb, V_clcd, V_brcd, V_cgcd, V_mscd, V_cgmt, V_cgvt, V_sumt, V_suvt,
// V_cgmt1, V_cgvt1, V_sumt1, V_suvt1, V_fmk1, V_day1 and the row key View1TKEY (or TKEY);
// the upload sheet also reads V_sjong, V_cung and the parties' fields V_my*, V_ad*, V_ms*
// (saup, clnm, name, addr, upte, jong, mail, and segm for V_ad/V_ms).

#include <QString>

class TGridView;

class TPublicFUNC_Tax
{
public:
    // Fills the upload sheet of the tax service (D_kubn "01", sheet "엑셀업로드양식") or of
    // the private e-invoice service ("02", sheet "1.세금계산서") from the template E_path:
    // one row per ticked record from row 7, the rest of the template kept as it is, and
    // shows the filled copy. The template file itself is never changed. False after a
    // failure ("Excel Down 실패" with the reason shown); the recorded invoices stay.
    // With keptFile the filled copy is written whole into a new file of the private export
    // folder and not opened; its path comes back there (empty after a failure), for
    // Show_Ebill once the invoices it lists are committed, or Drop_Ebill when they are not.
    static bool Excel_Down_Ebill(TGridView &View, const QString &D_kubn, const QString &E_path,
                                 const QString &D_date, const QString &pmok, const QString &bigo,
                                 const QString &Jong, const QString &cgku, QString *keptFile = nullptr);
    // Opens a kept sheet with the desktop's spreadsheet program; false after the message.
    static bool Show_Ebill(const QString &file);
    // Removes a kept sheet that was never opened.
    static void Drop_Ebill(const QString &file);

    // Records and stamps every ticked row in one transaction. D_date ("yyyymmdd", may be
    // empty) replaces each row's date; pmok replaces each row's item name; Jong "01"
    // ordinary / "02" trust; cgku "AD" advertiser / "SU" commission. D_kubn, E_path and bigo
    // belong to the upload sheet and have no effect here. A grid with a V_keys column
    // names the records of each row and exactly those are stamped, all of them still open
    // or the run fails naming the row: a media row its records ("yyyymm" + serial,
    // comma-separated), a production row (V_kubn "TR") the TR121T billing lines it sums
    // (TaxRegister::billingLineKey, comma-separated). Without it the calling screen fills
    // RetInfo1..RetInfo15 with its search conditions first. True when committed; on any
    // failure nothing is kept and "전자계산서 정보저장 실패.!!" with the reason is shown.
    static bool Set_Electronic_tax(TGridView &View, const QString &D_kubn, const QString &E_path,
                                   const QString &D_date, const QString &pmok, const QString &bigo,
                                   const QString &Jong, const QString &cgku);

    // Stamps the source records of the current row (RetInfo2, 4..12, 14) with the invoice
    // number Tkey, only on records that carry no number yet. Runs inside the caller's
    // transaction; returns the number of records stamped; throws TDbError on a database
    // error.
    static int Set_Electronic_taxNo(const QString &Tkey);

    // True when the media record of month yymm and serial ilno of the medium mekb ("전파",
    // "CATV", "인쇄", "인터넷", "옥외", "IPTV") carries neither invoice stamp; shows why not.
    // Throws TDbError for another medium name.
    static bool Get_Electronic_Conf(const QString &yymm, const QString &ilno, const QString &mekb);

    // Fills PublicVar().TaxInfoValue with the tax attributes of the client clcd.
    static void Get_clcd_TexInfo(const QString &clcd);
};
