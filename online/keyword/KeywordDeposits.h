#pragma once
// Keyword deposits and payments (me630t) without their screen: the entry's ordered checks,
// insert and update under the keyword month lock, the list by month or period, and the
// delete of ticked rows, each in its own month.
//
// A deposit ("1") carries the advertiser and the deposit amount; a payment ("2") the payee,
// its bank and the payment amount; the other kind's columns stay empty (NULL).

#include "core/report/TypedPeriod.h"
#include "online/banner/BannerFrame.h"
#include "online/keyword/KeywordRecords.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

namespace KeywordDeposits {

// "입금금액" for a deposit, "지급금액" for a payment (the amount's caption).
QString amountCaption(const QString &ijku);

struct TEntry {
    QString mode = Banner::kModeInsert;
    QString ilno;
    QString loadedYymm; // mode "수정": the month of the row loaded from the list
    QString year, month;
    QString ijkuText, kubnText; // "1.입금", "A.선불계정": the first character is stored
    QString clcd, mscd, bknm, bkno, bklm;
    QString desc, exdt;
    QString aesb, aetm, aebn;
    double amount = 0;
    QString yymm() const { return TypedPeriod::keyOf(year, month); }
    QString ijku() const { return ijkuText.left(1); }
};
// The checks in order, then the write; on Done *savedIlno is the row's serial.
Banner::TResult save(const TEntry &e, QString *savedIlno);

struct TFilter {
    bool period = false;  // "조회": from..to; otherwise the entry month (or every month)
    QString yymm;         // the entry month; not six characters: no month condition
    QString from, to;     // "yyyymm", both ends included
    QString clcd, mscd;
};
// Refuses a period whose ends are not six characters.
Banner::TResult checkFilter(const TFilter &f);
// YYMM ("yyyy-mm"), ILNO, IJKU_NM, KUBN_NM, CLNM, MSNM, IN_DESC, INMT, JIMT, EXDT, AENM, TMNM;
// IJKU, KUBN, CLCD, MSCD, GJCD, GJNM, AESB, AETM, AEBN, BKNM, BKNO, BKLM, INSB, MOSB.
QSqlQuery list(const TFilter &f);

// Ticked rows by their own month; each month's lock is asked before the question.
Banner::TResult remove(const QList<Keyword::TKey> &keys, const Banner::TAsk &ask);

} // namespace KeywordDeposits
