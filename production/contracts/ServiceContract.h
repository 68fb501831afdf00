#pragma once
// Service contracts between the agency and the vendors of production jobs: the search per job
// and vendor over the settlement lines, the contract data of one row with its payment
// schedule (advance, interim, balance), and the two documents made of it, the printed
// contract with its receipt certificate and the contract workbook.

#include "core/Db.h"

#include <QList>
#include <QString>
#include <memory>

class TReport;
class TWorkbook;

namespace ServiceContract {

// The search: settlement months as "yyyy-mm-01" and "yyyy-mm-31" bounds, the type letter
// ("T" all types) and an optional vendor code.
struct TFilter {
    QString from, to;
    QString type = QStringLiteral("T");
    QString wjcd;
};
// The condition of such a search over a table's date, job-number and vendor columns, its
// values into binds: the period (both ends inclusive), the type letter unless "T", the
// vendor when given. The contract screens all search this way.
QString filterCondition(const TFilter &filter, const QString &dateColumn, const QString &krnoColumn, const QString &vendorColumn,
                        TBinds *binds);
// One row per job and vendor (TKEY, JOBNO, WJCD, WJNM, DESC, AMNT, STDT, JSDT, SIZE).
QString searchSql(const TFilter &filter, TBinds *binds);

// A grid row as the documents read it.
struct TRow {
    QString tkey, jobno, wjcd, wjnm, desc, stdt, jsdt, size;
    double amount = 0;
};

// The instalments: the first pay date of the row's provisional and advance lines in the
// period gives the advance, every later one adds to the interim (dated with the last); the
// balance is the contract amount less both.
struct TSchedule {
    double advance = 0, interim = 0, balance = 0;
    QString advanceDate, interimDate;
};
TSchedule schedule(const QString &krno, const QString &wjcd, const QString &from, const QString &to, double contractAmount);

struct TParty {
    QString name, address, representative;
};
// The agency (PE100T "00000": the name trimmed, address and representative as stored) and a
// vendor (its client row, each part trimmed; empty when there is none).
TParty agencyParty();
TParty vendorParty(const QString &wjcd);
// An amount in Hangul words as TPublicFUNC::NumHangul gives them ("영 원 整" for 0).
QString amountWords(double amount);
// "一金" as the contract forms write it, and the backslash Korean fonts show as the won sign.
QString ilgeum();
QString wonSign();

struct TContract {
    TRow row;
    QString words;                 // the contract amount in Hangul words
    QString endDate;               // last day of the month of the latest settlement date
    QString typeName, title;
    TSchedule pay;
    QString advanceWords, interimWords, balanceWords; // "영" for an amount of 0
    TParty agency, vendor;
};
// The contract of a row over the period of the search that produced it.
TContract contract(const TRow &row, const QString &from, const QString &to);

// "yyyy-mm-dd" into year (as written), month and day without leading zeros.
struct TDateParts {
    QString year, month, day;
};
TDateParts dateParts(const QString &date);
// year + "년" + gap + month + "월" + gap + day + "일".
QString writtenDate(const QString &date, const QString &gap);

// "###,###" of a whole amount ("" for 0).
QString figure(double amount);

// The printed contract (page "Page1") and certificate ("Page2") filled from the template.
void fillContractPage(TReport &rep, const TContract &c);
struct TCertificateVendor {
    QString saup, name, address, phone;
};
// Throws TDbError when the vendor's row cannot be read with its bank columns.
TCertificateVendor certificateVendor(const QString &wjcd);
void fillCertificatePage(TReport &rep, const TContract &c, const TCertificateVendor &v);

// The contract as a workbook of one sheet named sheetName, laid out cell by cell.
std::shared_ptr<TWorkbook> contractWorkbook(const TContract &c, const QString &sheetName);
// The vendor's name followed by the row's place among the ticked rows, the name cut first
// so that the place always stays within a sheet name's 31 characters.
QString sheetName(const QString &vendor, int place);

} // namespace ServiceContract
