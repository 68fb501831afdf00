#pragma once
// What every bus screen shares: the state flags of a contract and their setter, the bus
// code look-ups, the route list of a transport company, and the few rules the entry
// screens apply alike (contract key, serial numbers, the proposed value-added tax, one
// write transaction that tells a refusal from a failure).

#include "core/Db.h"

#include <QString>
#include <functional>
#include <stdexcept>

class QComboBox;

class TBusLoad
{
public:
    // Flag kinds "CTNO" (contract confirmed), "CGNO" (billing confirmed), "BSNO" (posting
    // confirmed): true when the contract's flag of that kind is "*". An unknown kind or
    // contract gives false.
    static bool Get_BSDeci_stat(const QString &CTKU, const QString &ctyear, const QString &ctmnth,
                                const QString &ctilno);
    // The same read inside a write, the contract row locked as it is read: a flag another
    // user sets meanwhile waits for this write, or makes it run again and find the flag.
    static bool Get_BSDeci_stat(TWriteTx &tx, const QString &CTKU, const QString &ctyear, const QString &ctmnth,
                                const QString &ctilno);
    // Sets ("OK") or clears ("NO") the flag of a kind in its own transaction. A database error
    // is shown as "실패." with the error text and gives false; an unknown pair writes nothing.
    static bool Set_BSDeci_stat(const QString &ctku, const QString &okku, const QString &ctyear,
                                const QString &ctmnth, const QString &ctilno);

    // True when the position of the bus is free for the period: no other posting of that bus
    // and position overlaps it (starts on or before endt and ends on or after stdt). A posting
    // without an end date does not occupy its position; the posting being changed (company,
    // contract key and serial given) never counts against itself.
    static bool Get_BSposi_stat(const QString &mscd, const QString &nsno, const QString &bs01, const QString &sbno,
                                const QString &pocd, const QString &stdt, const QString &endt,
                                const QString &ownCtno = {}, const QString &ownIlno = {});

    static QString Get_BSujnm(const QString &ujcd); // "업종명 없음" when none
    static QString Get_BSponm(const QString &pocd); // empty when none or a group row
    static QString Get_BSarnm(const QString &arcd); // "지역명 없음" when none
    static QString Get_BSbuku_value(const QString &mscd, const QString &nsno, const QString &bsno);
    // One item per route and sub-number of the company's buses.
    static void Get_NSNO_Combo(const QString &mscd, QComboBox *Combo);
};

namespace BusRules {

// Year, month and serial run together (nine characters), and as shown: "2015-01-001".
inline QString contractKey(const QString &y, const QString &m, const QString &i) { return y + m + i; }
inline QString shownKey(const QString &y, const QString &m, const QString &i)
{
    return y + QLatin1Char('-') + m + QLatin1Char('-') + i;
}

// A month bound of a search from its year and month boxes: "yyyymm" of the month they hold
// ("2015" and "3" give "201503"); boxes typed into that hold none give their text, which no
// month reads, so that the search refuses it; empty boxes give an empty bound.
QString monthBound(const QString &year, const QString &month);
// True when a bound is empty or a month.
bool boundReadable(const QString &bound);
// A date box's text in the stored form "yyyy-mm-dd" when it reads as a date ("2015-3-5" is
// "2015-03-05"), so that it compares with stored dates; else as typed, for its check to refuse.
QString storedDate(const QString &typed);

// The proposed tax of an amount: one tenth, rounded towards minus infinity (-15 gives -2).
double proposedVat(double amount);

// Contract months of a period: the days from the first day of the start month to the last
// day of the end month over 30.4375, rounded half to even; empty when a date is no date.
QString monthCount(const QString &stdt, const QString &endt);

// The next three-digit serial after the highest one `maxSql` reads inside tx ("001" when
// none). The key column holds three characters, so the 1000th is refused with `fullText`.
QString nextSerial(TWriteTx &tx, const QString &maxSql, const TBinds &binds,
                   const QString &fullText);

// The billing day applied to a date: its first eight characters and the day, or the last day
// of that month when the day lies past it. An empty day gives the month's last day.
QString billingDate(const QString &monthDate, int day);

} // namespace BusRules

// A checked write: done, refused (a rule said no; nothing written), declined (the user said
// no to a question) or failed (a database error; rolled back).
struct TBusOutcome {
    enum Kind { Done, Refused, Declined, Failed };
    Kind kind = Refused;
    QString message;
    QString field; // the field a refusal names; the screen puts the focus there

    bool ok() const { return kind == Done; }
    static TBusOutcome done(const QString &m = {}) { return {Done, m, {}}; }
    static TBusOutcome refused(const QString &m, const QString &f = {}) { return {Refused, m, f}; }
    static TBusOutcome declined() { return {Declined, {}, {}}; }
    static TBusOutcome failed(const QString &m) { return {Failed, m, {}}; }
};

// Thrown inside a write to roll it back and report the text as a refusal.
class TBusRefusal : public std::runtime_error
{
public:
    explicit TBusRefusal(const QString &m, const QString &f = {})
        : std::runtime_error(m.toStdString()), message(m), field(f) {}
    QString message, field;
};

// Asked with a question's text; true for "예".
using TBusAsk = std::function<bool(const QString &)>;
TBusAsk busAskBox();

// body in one write transaction: committed gives done(doneText); a TBusRefusal refused;
// any other error failed(failPrefix + "\r\r" + error text). Nothing is shown here.
TBusOutcome busWrite(const std::function<void(TWriteTx &)> &body, const QString &doneText,
                     const QString &failPrefix = QStringLiteral("처리실패."));
// Done as the alert "안내메시지" (when it has a text), refused as a message, failed as an
// error; declined shows nothing.
void showBusOutcome(const TBusOutcome &outcome);
