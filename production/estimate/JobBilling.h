#pragma once
// The bills of a production job without their screen: the billing lines TR121T, their
// VAT, the job's billing columns in TR110T (ga_cgdt, ga_cgmt, ga_blhn, ga_cgsa), the
// service line of the estimate editor and the transaction statement TR124FR.
//
// Write functions run inside the caller's transaction; refusals are TStaffRefusal.

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

class TWriteTx;
class TReport;
class TReportDataSet;

struct TBillInput {
    QString krno, ilno, desc, cgdt, cgcd;
    double cgmt = 0, cgvt = 0;
};

namespace JobBilling {

// VAT of a bill: Floor(amount x 0.1) on the exact decimal product (-12,345 gives -1,235).
double Vat(double amount);
// "yyyymm" of the month of a billing date read as a date; empty for an empty box or a text
// that is no date.
QString billingMonth(const QString &cgdt);

// The highest line number of revision "0" read as a number, plus one, two digits at least.
QString NextBillNo(const QString &krno, TWriteTx *tx = nullptr);
// Sum of cg_cgmt over every line of the job, any revision.
double BillSum(TWriteTx &tx, const QString &krno);

// The service bill "01" of the estimate editor.
void InsertServiceLine(TWriteTx &tx, const QString &krno, const QString &date, const QString &clcd);
void DeleteServiceLine(TWriteTx &tx, const QString &krno);

// A new bill (numbered here) with the job's columns; returns its number.
QString InsertBill(TWriteTx &tx, TBillInput in, const QString &sabn);
// The bill of in.ilno; refused when it is gone or stamped with a tax invoice.
void UpdateBill(TWriteTx &tx, const TBillInput &in, const QString &sabn);
// The bills of these numbers; refused when one is stamped. The job's columns follow what
// is left: total 0 clears them.
void DeleteBills(TWriteTx &tx, const QString &krno, const QStringList &ilnos);

struct TStoredBill {
    bool exists = false;
    QString cgdt, blhn;
};
TStoredBill ReadBill(const QString &krno, const QString &ilno);
// "세금계산서가 발행된 청구 건 입니다. ..." when a line is stamped.
QString stampedText(const QString &ilno);

// The grid's lines: KRNO, REVN, JOBNO, ILNO, TDESC, CGMT, CGVT, CGTT, CGDT, CGCD, CGNM.
// Without lines of revision "0" but with an amount given, the one line the job itself
// records (billing before billing lines existed).
QSqlQuery Lines(const QString &krno);
bool HasLines(const QString &krno);

// The four texts of a job: ga_desc, ga_clcd, the client's name, ga_cgmt ("0" when empty).
QStringList Get_JOB_Data(const QString &krno);

// ---- statement ----
// FRDSTR_A: the lines (only ilnos when given) or the job's own line; FRDSTR_B: the own
// company.
TReportDataSet StatementLines(const QString &krno, const QStringList &ilnos);
TReportDataSet StatementCompany();
// The design kept in code for a missing TR124FR.fr3.
void BuildStatement(TReport &rep);
// Template or built-in design, data sets, title, approval blocks, client, team, logo.
bool PrepareStatement(TReport &rep, const QString &krno, const QStringList &ilnos);

} // namespace JobBilling
