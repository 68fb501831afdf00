#pragma once
// Subcontract document sets of production vendors: the search per job and vendor over the
// settlement lines with the payment split (first advance, interim, balance), the lines of
// one row, the values every document of a row is made of, and the two forms of the set:
// the workbook of three sheets and the printed pages of the template.

#include "core/Db.h"
#include "production/contracts/ServiceContract.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <memory>
#include <vector>

class TReport;
class TWorkbook;
class TWorksheet;

namespace Subcontract {

// The search: settlement-month bounds "yyyy-mm-01" and "yyyy-mm-31", the type letter
// ("T" all types) and an optional vendor code.
using TFilter = ServiceContract::TFilter;
// One row per job and vendor, in the grid's column names (TKEY, JOBNO, WJCD, WJNM, GUNM,
// JSNM, CNT, SUNMT_ONE, JUNGMT, SUNMT_ALL, JANMT, IMGYMT, WJMT, SNDT, YYDT, MJDT, SIDT,
// GSDT, JSDT, PEGY, JSGY, KUBN, CLNM): the lines of the search with the counts, advances
// and changes of their jobs and vendors over every date.
struct TRows {
    QSqlRecord fields;
    std::vector<QList<QVariant>> records;
};
TRows rows(const TFilter &filter);

// "yyyy-mm-dd" plus days, written the same way; a single blank for a null, empty or
// malformed date.
QString laterDate(const QVariant &date, int days);

// The settlement lines of one job and vendor, by item code and line.
QSqlQuery detailLines(const QString &krno, const QString &wjcd);

// "yyyy-mm-dd" as "yyyy년 mm월 dd일" (zeros kept); anything else gives "".
QString dateToHangul(const QString &date);
// "###,###" ("" for 0), the amount in Hangul words, and the two together as the documents
// write an amount: words + "(\" + figure + ") 부가세별도".
QString amountText(double amount);
QString amountPhrase(double amount);
// A representative's name with room for the seal mark.
QString signature(const QString &representative);

// The parties as the service contracts read them.
using ServiceContract::TParty;

// The change line of change number "01" of a job and vendor (empty and 0 when none).
struct TChangeLine {
    QString reason;
    double before = 0, after = 0;
};
TChangeLine changeLine(const QString &krno, const QString &wjcd);

// A grid row as the documents read it.
struct TRowFields {
    QString jobno, clnm, wjcd, gunm, jsnm, yydt, mjdt, sidt, gsdt, kubn;
    double wjmt = 0, first = 0, interim = 0, balance = 0;
};
// The values of one document set; the vendor is read for it.
struct TDocValues {
    QString jobno, krno, letter, clnm, wjcd;
    TParty vendor, own;
    QString title, officer;
    QString contractDate, receiptDate, previewDate, inspectionDate; // Korean date texts
    double wjmt = 0, first = 0, interim = 0, balance = 0;
    bool hasChanges = false;
};
TDocValues docValues(const TRowFields &row, const TParty &own);

// The workbook of a set: its sheets in their final order, the settlement contract (when
// the row has changes), the receipt certificate and the individual contract. A seal that
// cannot be placed on the individual contract is reported through *sealMissing and the
// sheet goes on without it; on the other sheets it throws TDbError.
std::shared_ptr<TWorkbook> workbook(const TDocValues &v, const TChangeLine &change, const QString &sealFile, bool *sealMissing);

// The seal beside a signature cell: left at the cell's left + name length + 100 points,
// top 15 points above the cell's top, 50 x 50 points. False with the writer's error.
bool placeSeal(TWorksheet *sheet, int row, int col, const QString &name, const QString &sealFile, QString *error);

// Why a title or vendor name cannot be part of a file name ("" when it can): the nine
// characters, control characters, and a file name over 255 bytes.
QString nameRefusal(const QString &title, const QString &vendorName);
// Why a folder cannot take the workbooks ("" when it can).
QString folderRefusal(const QString &folder);
// The workbook's file name: vendor + "_" + title, with the job number added when an
// earlier row of the run already took that name.
QString fileName(const TDocValues &v, QStringList *taken);

// The printed set: the template's objects filled, Page2 hidden, Page4 shown only with
// changes; every page printed `copies` times.
void fillPages(TReport &rep, const TDocValues &v, const TChangeLine &change, const QString &sealFile, int copies);

inline QString msgSeal() { return QStringLiteral("회사 인감도장이 있어야 합니다."); }

} // namespace Subcontract
