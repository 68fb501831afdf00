#pragma once
// Keyword settlement rows (me620t) without their screen: the monthly serial, the keyword
// month lock, the rule that freezes rows a request was issued for, the amounts proposed as
// the user types, the ordered checks of the settlement screen, the list with its derived
// figures, save, delete and copy, and the re-agency payment resolution.

#include "core/report/TypedPeriod.h"
#include "online/banner/BannerFrame.h"
#include "online/keyword/KeywordRecords.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

class TReport;
class TWriteTx;

namespace KeywordSettlement {

// ---- the amounts proposed on Enter (whole won, Floor of the exact decimal product) ----
struct TAmounts {
    double wjmt = 0, wjvt = 0;   // settlement amount and VAT
    QString suul;                // commission rate as typed
    double sumt = 0, suvt = 0;   // commission and VAT
    QString dhul;                // re-agency rate as typed
    double dhmt = 0, dhvt = 0;   // re-agency fee and VAT
};
enum class TAmountBox { Settlement, CommissionRate, Commission, ReagencyRate, ReagencyFee };
// The rule of Enter in box; the other boxes stay as they are.
void applyRule(TAmountBox box, TAmounts &a);

struct TEntry {
    QString mode = Banner::kModeInsert;
    QString ilno, loadedYymm; // mode "수정": the loaded row
    QString year, month;
    QString kubnText, blkuText, segmText; // the first character is stored
    QString clcd, brcd, cgcd, mecd, sbcd, mscd, gjcd, desc, dhcd;
    QString aebn, aetm, aesb;
    QString wjdt;
    TAmounts amounts;
    QString yymm() const { return TypedPeriod::keyOf(year, month); }
};

QString nextNo(TWriteTx &tx, const QString &yymm);
Keyword::TStamps stamps(const Keyword::TKey &key);
// The frozen-row refusals (payment request first, then billing), always "수정".
Banner::TResult frozenCheck(const Keyword::TStamps &s);

// The fifteen checks in order; ask answers the question of a date in another month.
Banner::TResult check(TEntry &e, const Banner::TAsk &ask);
Banner::TResult save(TEntry e, const Banner::TAsk &ask, QString *savedIlno);
Banner::TResult remove(const QList<Keyword::TKey> &keys, const Banner::TAsk &ask);
// Copies keep every column but the billing state and the changing user.
Banner::TResult copy(const QString &formName, const QList<Keyword::TKey> &keys, const QString &year, const QString &month,
                     const Banner::TAsk &ask);

struct TFilter {
    QString yymm, clcd, cgcd, mecd, dhcd;
    QString ilno; // one row (the print query)
};
QString listSql(const TFilter &f);
QSqlQuery list(const TFilter &f);

// ---- the re-agency payment resolution ----
// Every ticked row needs a re-agency; the refusal otherwise.
Banner::TResult printCheck(const QList<Keyword::TKey> &keys);
// One row's document: template, title, approval boxes, logo and its data set "FRDSTR".
bool prepareResolution(TReport &rep, const Keyword::TKey &key, QString *error);

// The upload workbook's headings, A1:F1.
QStringList uploadHeadings();

} // namespace KeywordSettlement
