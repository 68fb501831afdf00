#pragma once
// AOR fee records (ME180T) without widgets: the agency kinds and media, the fee on the
// base amount, the save with its checks, the delete that keeps vouchers and invoiced
// records, the search, and the print-layout workbook of the list.

#include "core/report/TypedPeriod.h"
#include "media/MediaRecord.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TWorkbook;

namespace Aor {

// "제작대행" 'J', "매체대행" 'M', "기타청구" 'K' as lists name them.
QString kindName(const QString &code);
// The medium list "A:TV" .. "J:극장"; the stored value is the first character.
const QStringList &mediaItems();

// The fee: Floor(rate % of the base amount); its VAT: the exact tenth, halves to even.
double feeOf(double base, double rate);
double feeVatOf(double fee);

struct TAorEntry {
    QString mode = ClientLogic::kModeInsert;
    QString year, month, ilno;
    QString loadedYymm; // the loaded record's month ("수정"): the update is keyed on it
    QString kubn;       // 'J', 'M', 'K' or empty (no box ticked)
    QString mekb;       // the medium's list text
    QString clcd, brcd, gucd, bncd, tmcd, sabn, neyg, sgdt, youl;
    double amnt = 0, dsmt = 0, susu = 0, suvt = 0;
    bool notx = false; // "부가세처리안함"
    QString yymm() const { return TypedPeriod::keyOf(year.trimmed(), month.trimmed()); }
};

// Month lock "34", the checks, the edit question, one insert or update; *savedIlno the serial.
TWriteResult saveAor(const TAorEntry &entry, const TAsk &ask, QString *savedIlno = nullptr);
// Each record's own month must be open; a voucher (bm_adno) or an invoiced record stops the
// whole delete and is named; then the question and one transaction.
TWriteResult deleteAor(const QList<MediaRecord::TRecordKey> &rows, const TAsk &ask);

struct TAorFilter {
    QString mode;          // "SR" the period search, "IM" after a save, "" the entered month
    QString from, to;      // "SR": "yyyymm"
    QString kindFilter;    // "SR": "제작대행", "매체대행", "기타청구" or "전체"
    QString year, month;   // other modes
    QString kubn;          // other modes: the ticked kind, or empty
    QString clcd, brcd, gucd;
};
// Refused (message) when a period of "SR" is not six characters.
QString searchRefusal(const TAorFilter &f);
QSqlQuery search(const TAorFilter &f);

// One record of the list as the workbook takes it.
struct TAorLine {
    QString year, month, ilno, kubn, mekb, clnm, gunm, neyg, tmnm, aenm;
    double amnt = 0, dsmt = 0, youl = 0, susu = 0, suvt = 0, hpsu = 0;
};
std::vector<TAorLine> linesOf(QSqlQuery &query);
// The print-layout workbook: title, approval block, two rows per record, the totals
// (footer sums: advertising amount, base amount, fee, fee VAT, fee plus VAT; 0 leaves the
// cell empty) and the logo under the totals when the file can be read.
std::shared_ptr<TWorkbook> printLayout(const std::vector<TAorLine> &lines, const double sums[5], const QString &year,
                                       const QString &month, const QString &logoFile, const QDateTime &now);
// "yyyy-mm-dd 오전/오후 hh:mm:ss"
QString printedAt(const QDateTime &now);

} // namespace Aor
