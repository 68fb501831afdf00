#pragma once
// Keyword billing ("A") and charge ("B") rows of me610t without their screens: one
// numbering per month over both kinds, the month lock of kind "42", the request stamps that
// freeze a row, the ordered checks of the two entry screens, and the list, save, delete
// and copy of rows. Every value, the key included, is a bound parameter.

#include "core/report/TypedPeriod.h"
#include "online/banner/BannerFrame.h"

#include <QList>
#include <functional>
#include <QSqlQuery>
#include <QString>

class TWriteTx;

namespace Keyword {

inline const QString kLockKind = QStringLiteral("42");
inline const QString kBilling = QStringLiteral("A");
inline const QString kCharge = QStringLiteral("B");

QString msgLocked(); // the month of lock kind "42" is closed
bool monthOpen(const QString &yymm);

// The save the keyword row screens share: the row's month (and on a change the loaded row's
// month) open, the screen's checks, then one write that adds the row under the month's next
// number or changes the loaded row, refused when a request issued meanwhile froze it; the
// notice after the commit, and the number saved.
struct TRowSave {
    QString mode, yymm, loadedYymm, ilno;
    std::function<Banner::TResult()> check;
    std::function<QString(TWriteTx &, const QString &yymm)> next;
    std::function<void(TWriteTx &, const QString &ilno)> insert;
    std::function<int(TWriteTx &)> update;
};
Banner::TResult saveRow(const TRowSave &s, QString *savedIlno);

// A row's key: year-month "yyyymm" and number "nnn"; the grids carry both as TKEY.
struct TKey {
    QString yymm, ilno;
    QString tkey() const { return yymm + ilno; }
    static TKey of(const QString &tkey) { return {tkey.left(6), tkey.mid(6)}; }
};

// What an entry screen saves. Billing rows use the billing and refund boxes, charge rows the
// charge and bank boxes; the other kind's values are not written.
struct TRowEntry {
    QString mode = Banner::kModeInsert;
    QString chng = kBilling;   // which screen saves: "A" billing, "B" charge
    QString ilno;              // number box (mode "수정")
    QString loadedYymm;        // mode "수정": the month of the row loaded from the grid
    QString year, month;
    QString kubnText, blkuText; // "code.name": the first character is stored
    QString clcd, brcd, cgcd, mscd, gjcd, mecd, desc;
    QString aebn, aetm, aesb;
    double cgmt = 0, cgvt = 0, hnmt = 0;
    QString cgdt, hndt;
    double wjmt = 0;
    QString wjdt, bknm, bkno, bklm;
    QString yymm() const { return TypedPeriod::keyOf(year, month); }
};

struct TStamps {
    bool found = false;
    QString chng, cgst, wjst, ccst;
};
TStamps stamps(const TKey &key);
TStamps stamps(TWriteTx &tx, const TKey &key);
// The refusal of a stamped row for action "수정" or "삭제"; Done when nothing is stamped "2".
Banner::TResult stampCheck(const TStamps &s, const QString &action);

// Mode "수정": the year and month boxes must still name the loaded row's month.
Banner::TResult sameMonthCheck(const QString &loadedYymm, const QString &yymm);
// The copy's target: a valid year-month, open for kind "42".
Banner::TResult copyTargetCheck(const QString &year, const QString &month);

// Highest number of the month over both kinds + 1, "001".."999"; throws TDbError past 999.
QString nextNo(TWriteTx &tx, const QString &yymm);

// The proposed tax of a billing amount: Floor(amount × 0.1), exact in decimal.
double proposedTax(double amount);

// The checks of each screen in their order; mode "수정" reads the loaded row.
Banner::TResult checkBilling(const TRowEntry &e);
Banner::TResult checkCharge(const TRowEntry &e);

// Lock, checks and the write in one transaction. On Done *savedIlno is the number written.
Banner::TResult save(const TRowEntry &e, QString *savedIlno);

// The plain writes, each inside the caller's transaction.
void insertRow(TWriteTx &tx, const TRowEntry &e, const QString &ilno);
// Updates the row of key e.loadedYymm + e.ilno when its kind is e.chng and nothing is
// stamped "2"; the number of rows changed.
int updateRow(TWriteTx &tx, const TRowEntry &e);
int deleteRow(TWriteTx &tx, const TKey &key);
// A copy of the stored row under the next number of targetYymm: the screen's kind decides
// which amount columns go along; stamps and in_mosb stay behind. ilno, when given, is the
// number the caller already knows to be next. Returns the new number.
QString copyRow(TWriteTx &tx, const TKey &from, const QString &targetYymm, const QString &chng, const QString &ilno = {});

// Ticked rows in grid order. The caption is the screen's mode (for the missing-row message).
Banner::TResult remove(const QList<TKey> &keys, const QString &modeCaption, const Banner::TAsk &ask);
// The add/save right of the screen (formName without the leading "T"), as BtnShow applies it.
bool mayWrite(const QString &formName);
// The copy panel's run over ticked rows of a table: the right, the ticks, the target month
// and its lock, the question, then each row copied by copyOne under the next serials of the
// target month from next, all in one write, with the panel's messages.
using TCopyRow = std::function<void(TWriteTx &tx, const TKey &key, const QString &targetYymm, const QString &ilno)>;
Banner::TResult copyRows(const QString &formName, const QList<TKey> &keys, const QString &year, const QString &month,
                         const std::function<QString(TWriteTx &, const QString &)> &next, const TCopyRow &copyOne,
                         const Banner::TAsk &ask);
// The copy panel's "처리": writes rows as a save does, so it needs the screen's save right.
Banner::TResult copy(const QString &formName, const QList<TKey> &keys, const QString &year, const QString &month,
                     const QString &chng, const Banner::TAsk &ask);

// The rows a screen lists: kind "A" with in_chng "A" or a billing amount, "B" with in_chng
// "B" or a charge amount; number descending. Filters apply when not empty.
QString listSql(const QString &chng, bool byClient, bool byMedia);
QSqlQuery list(const QString &chng, const QString &yymm, const QString &clcd, const QString &mscd);

} // namespace Keyword
