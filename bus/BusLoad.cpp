/*
 * Reads and sets a contract's state flags, looks up bus codes and routes, and applies the date,
 * serial and tax rules of the entry screens. Writes run through busWrite, which passes a TWriteTx
 * to a body and turns its end into a TBusOutcome; showBusOutcome then picks the message box for
 * it. Helpers that take a TWriteTx, such as nextSerial and the locking flag read, belong inside
 * such a body, where their exceptions roll the write back. The other look-ups read through Db
 * directly, outside any write of the caller.
 */
#include "bus/BusLoad.h"

#include "core/PublicFuncDate.h"
#include "core/report/TypedPeriod.h"
#include "core/PublicFuncMoney.h"
#include "core/Resource.h"
#include "core/entry/TypedDate.h"

#include <QComboBox>
#include <QDate>
#include <QSqlQuery>

namespace {

// Maps a flag kind to its bs110t column. A column name cannot be a bound parameter, so it is
// spliced into the SQL, and this fixed list keeps other text out. Callers must stop on the empty
// result, or the statement would lack its column.
QString flagColumn(const QString &kind)
{
    if (kind == u"CTNO")
        return QStringLiteral("bs_ctok");
    if (kind == u"CGNO")
        return QStringLiteral("bs_cgok");
    if (kind == u"BSNO")
        return QStringLiteral("bs_bsok");
    return {};
}

TBinds loadKeyBinds(const QString &y, const QString &m, const QString &i)
{
    return {{QStringLiteral(":p_bs_year"), y}, {QStringLiteral(":p_bs_mnth"), m}, {QStringLiteral(":p_bs_ilno"), i}};
}

// The table name goes into the SQL unbound, so pass a literal, as the callers here do; the code
// itself is bound. Trimming makes a name of blanks count as no name.
QString codeName(const char *table, const QString &code)
{
    const QString sql = QStringLiteral("SELECT bs_name FROM %1 WHERE bs_code = :p_bs_code").arg(QLatin1String(table));
    return Db::scalar(sql, {{QStringLiteral(":p_bs_code"), code}}).toString().trimmed();
}

} // namespace

bool TBusLoad::Get_BSDeci_stat(const QString &CTKU, const QString &ctyear, const QString &ctmnth, const QString &ctilno)
{
    const QString col = flagColumn(CTKU);
    if (col.isEmpty())
        return false;
    // The column name comes from the fixed table above, never from the caller's text.
    const QVariant v = Db::scalar(QStringLiteral("SELECT %1 FROM bs110t WHERE bs_year = :p_bs_year AND bs_mnth = :p_bs_mnth "
                                                 "AND bs_ilno = :p_bs_ilno")
                                      .arg(col),
                                  loadKeyBinds(ctyear, ctmnth, ctilno));
    return v.toString() == u"*";
}

bool TBusLoad::Get_BSDeci_stat(TWriteTx &tx, const QString &CTKU, const QString &ctyear, const QString &ctmnth,
                               const QString &ctilno)
{
    const QString col = flagColumn(CTKU);
    if (col.isEmpty())
        return false;
    // The lock lasts until the transaction ends, so the flag cannot change between this check and
    // the writes that depend on it.
    QSqlQuery q = tx.exec(QStringLiteral("SELECT %1 FROM bs110t WHERE bs_year = :p_bs_year AND bs_mnth = :p_bs_mnth "
                                         "AND bs_ilno = :p_bs_ilno WITH LOCK")
                              .arg(col),
                          loadKeyBinds(ctyear, ctmnth, ctilno));
    const bool set = Db::next(q) && q.value(0).toString() == u"*";
    // Db::next gives false at the end of the rows and may do so after an error too. Without this
    // check a failed read would pass for a flag not set, and the write would go ahead.
    if (q.lastError().isValid())
        throw Db::failure(q.lastError());
    return set;
}

bool TBusLoad::Set_BSDeci_stat(const QString &ctku, const QString &okku, const QString &ctyear, const QString &ctmnth,
                               const QString &ctilno)
{
    const QString col = flagColumn(ctku);
    // An unknown kind or state returns before the transaction starts and without a message, unlike
    // a failed write, which is shown below.
    if (col.isEmpty() || (okku != u"OK" && okku != u"NO"))
        return false;
    TBinds b = loadKeyBinds(ctyear, ctmnth, ctilno);
    b.push_back({QStringLiteral(":p_flag"), okku == u"OK" ? QStringLiteral("*") : QString(QLatin1String(""))});
    // The done text is empty, so success stays silent and the caller learns of it from the result
    // alone.
    const TBusOutcome r = busWrite(
        [&](TWriteTx &tx) {
            tx.execExpect(QStringLiteral("UPDATE bs110t SET %1 = :p_flag WHERE bs_year = :p_bs_year AND bs_mnth = :p_bs_mnth "
                                         "AND bs_ilno = :p_bs_ilno")
                              .arg(col),
                          b, QStringLiteral("처리 할 계약이 없습니다. 다시 조회 후 처리 하세요"));
        },
        {}, QStringLiteral("실패."));
    if (!r.ok())
        showBusOutcome(r);
    return r.ok();
}

bool TBusLoad::Get_BSposi_stat(const QString &mscd, const QString &nsno, const QString &bs01, const QString &sbno,
                               const QString &pocd, const QString &stdt, const QString &endt, const QString &ownCtno,
                               const QString &ownIlno)
{
    // Dates are stored "yyyy-mm-dd", so text order is date order once the bounds are in that
    // form too ("2026-3-5" would sort after "2026-12-31"); an empty end is no end.
    const auto asStored = [](const QString &d) { return TypedDate::normalized(d).value_or(d.trimmed()); };
    // The query looks for a clash and the result is negated. Both bounds are inclusive: a posting
    // from 2026-03-01 to 2026-03-31 clashes with a wanted period starting 2026-03-31, because that
    // day would be used twice.
    return !Db::exists(QStringLiteral("SELECT FIRST 1 bs_posi FROM bs210t WHERE bs_mscd = :p_bs_mscd AND bs_nsno = :p_bs_nsno "
                                      "AND bs_sbno = :p_bs_sbno AND bs_bs01 = :p_bs_bs01 AND bs_posi = :p_bs_posi "
                                      "AND bs_endt >= :p_stdt AND COALESCE(bs_stdt, '') <= :p_endt "
                                      "AND NOT (bs_ctno = :p_own_ctno AND bs_ilno = :p_own_ilno)"),
                       {{QStringLiteral(":p_bs_mscd"), mscd},
                        {QStringLiteral(":p_bs_nsno"), nsno},
                        {QStringLiteral(":p_bs_sbno"), sbno},
                        {QStringLiteral(":p_bs_bs01"), bs01},
                        {QStringLiteral(":p_bs_posi"), pocd},
                        {QStringLiteral(":p_stdt"), asStored(stdt)},
                        {QStringLiteral(":p_endt"), asStored(endt)},
                        {QStringLiteral(":p_own_ctno"), ownCtno},
                        {QStringLiteral(":p_own_ilno"), ownIlno}});
}

QString TBusLoad::Get_BSujnm(const QString &ujcd)
{
    const QString n = codeName("bs304t", ujcd);
    return n.isEmpty() ? QStringLiteral("업종명 없음") : n;
}

// Unlike the business type and area look-ups, this gives no placeholder text, so a caller can test
// for an empty name. "A01" can have a name here, while "A00" gives none even if the table holds
// one.
QString TBusLoad::Get_BSponm(const QString &pocd)
{
    // Codes whose second and third characters are "00" head a group of positions.
    return Db::scalar(QStringLiteral("SELECT bs_name FROM bs305t WHERE bs_code = :p_bs_code "
                                     "AND SUBSTRING(bs_code FROM 2 FOR 2) <> '00'"),
                      {{QStringLiteral(":p_bs_code"), pocd}})
        .toString()
        .trimmed();
}

QString TBusLoad::Get_BSarnm(const QString &arcd)
{
    const QString n = codeName("bs307t", arcd);
    return n.isEmpty() ? QStringLiteral("지역명 없음") : n;
}

QString TBusLoad::Get_BSbuku_value(const QString &mscd, const QString &nsno, const QString &bsno)
{
    const QString k = Db::scalar(QStringLiteral("SELECT bs_bsku FROM bs302t WHERE bs_mscd = :p_bs_mscd AND bs_nsno = :p_bs_nsno "
                                                "AND bs_bs01 = :p_bs_bs01"),
                                 {{QStringLiteral(":p_bs_mscd"), mscd},
                                  {QStringLiteral(":p_bs_nsno"), nsno},
                                  {QStringLiteral(":p_bs_bs01"), bsno}})
                          .toString()
                          .trimmed();
    // A bus without a row and a bus with a blank kind both fall back to this default.
    return k.isEmpty() ? QStringLiteral("시내버스") : k;
}

void TBusLoad::Get_NSNO_Combo(const QString &mscd, QComboBox *Combo)
{
    Combo->clear();
    // Grouping folds the buses of one route and sub-number into one item. The item shows the route
    // number alone, so a route with two sub-numbers appears twice with the same text.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT bs_nsno FROM bs302t WHERE bs_mscd = :p_bs_mscd "
                                          "GROUP BY bs_mscd, bs_nsno, bs_sbno ORDER BY bs_nsno, bs_sbno"),
                           {{QStringLiteral(":p_bs_mscd"), mscd}});
    while (Db::next(q))
        Combo->addItem(q.value(0).toString().trimmed());
}

namespace BusRules {

QString monthBound(const QString &year, const QString &month)
{
    // The raw text is kept when it forms no month, because an empty bound would pass boundReadable
    // and the search would run as if nothing had been typed.
    const QString key = TypedPeriod::keyOf(year, month);
    return key.isEmpty() ? (year.trimmed() + month.trimmed()) : key;
}

QString storedDate(const QString &typed) { return TypedDate::normalized(typed).value_or(typed.trimmed()); }

bool boundReadable(const QString &bound) { return bound.isEmpty() || TypedPeriod::readKey(bound).has_value(); }

double proposedVat(double amount) { return TMoney::divide(amount, 10, TRound::Floor); }

QString monthCount(const QString &stdt, const QString &endt)
{
    // From the first day of the start's month to the last day of the end's, both read as dates.
    const QDate start = TPublicFUNC_Date::parseDate(stdt);
    // Moving the start to day 1 and the end to the month's last day makes part months count whole.
    // An unreadable start leaves an invalid date, caught by the check below.
    const QDate first = start.isValid() ? QDate(start.year(), start.month(), 1) : QDate();
    const QDate last = TPublicFUNC_Date::parseDate(TPublicFUNC_Date::Get_Last_Date(endt));
    if (!first.isValid() || !last.isValid())
        return {};
    // For 2015-01-15 to 2015-03-10 the span is 2015-01-01 to 2015-03-31: 89 days, divided by
    // 30.4375 is about 2.92, which rounds to 3.
    const double months = TMoney::round(double(first.daysTo(last)) / 30.4375, TRound::HalfEven);
    return QString::number(qint64(months));
}

// Run this in the same transaction as the insert that uses the number. A highest serial of 41
// gives "042"; a null maximum counts as 0 and gives "001".
QString nextSerial(TWriteTx &tx, const QString &maxSql, const TBinds &binds, const QString &fullText)
{
    const QVariant v = tx.scalar(maxSql, binds);
    const int next = (v.isNull() ? 0 : v.toInt()) + 1;
    // A highest serial of 999 makes next 1000, which no longer fits three digits. The exception
    // also undoes what the body wrote before this call.
    if (next > 999)
        throw TBusRefusal(fullText);
    return QStringLiteral("%1").arg(next, 3, 10, QLatin1Char('0'));
}

QString billingDate(const QString &monthDate, int day)
{
    const QString last = TPublicFUNC_Date::Get_Last_Date(monthDate);
    // An unreadable date gives an empty result here, before the text is cut into parts.
    if (day <= 0 || last.isEmpty())
        return last;
    const int lastDay = last.mid(8, 2).toInt();
    // With a last day of "2015-02-28", day 31 is held to 28 and day 5 gives "2015-02-05". The zero
    // padding keeps the ten-character form, so the text still sorts as a date.
    return last.left(8) + QStringLiteral("%1").arg(qMin(day, lastDay), 2, 10, QLatin1Char('0'));
}

} // namespace BusRules

TBusAsk busAskBox()
{
    return [](const QString &q) { return TfrmRs::Question(q); };
}

// The body may run more than once, so it should build its values afresh on each run and leave
// message boxes and changes to the screen until the outcome is back.
TBusOutcome busWrite(const std::function<void(TWriteTx &)> &body, const QString &doneText, const QString &failPrefix)
{
    // Through the shared runner, so a number another user's save took meanwhile reruns the
    // body; a refusal is kept aside to tell it from a failure of the database.
    std::optional<TBusRefusal> refusal;
    QString err;
    // A record gone meanwhile with the screen's own message is the screen's refusal.
    const bool ok = runWriteRefusing(body, &refusal, &err);
    if (ok)
        return TBusOutcome::done(doneText);
    // The refusal is tested before the error text is used, so a rule's message reaches the user
    // without the failure prefix and keeps the field to focus.
    if (refusal)
        return TBusOutcome::refused(refusal->message, refusal->field);
    return TBusOutcome::failed(failPrefix + QStringLiteral("\r\r") + err);
}

void showBusOutcome(const TBusOutcome &outcome)
{
    switch (outcome.kind) {
    case TBusOutcome::Done:
        if (!outcome.message.isEmpty())
            TfrmRs::DevMsg(outcome.message, QStringLiteral("안내메시지"));
        break;
    case TBusOutcome::Refused:
        TfrmRs::Info(outcome.message);
        break;
    case TBusOutcome::Failed:
        TfrmRs::Error(outcome.message);
        break;
    // The user has just answered no to a question, so there is nothing to report.
    case TBusOutcome::Declined:
        break;
    }
}
