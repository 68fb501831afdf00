#include "core/PublicFuncDate.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/entry/TypedDate.h"
#include "core/report/TypedPeriod.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

bool TPublicFUNC_Date::Get_DB_Lock(const QString &kubn, const QString &yymm)
{
    // A key that is no month ("20261", "202613", a text) is never open: a screen that missed
    // reading its boxes still cannot write under a month nobody can close.
    if (!TypedPeriod::readKey(yymm))
        return false;
    const QVariant lock = Db::scalar(QStringLiteral("SELECT tr_lock FROM dblock WHERE tr_kubn = :p_tr_kubn AND tr_yymm = :p_tr_yymm"),
                                     {{":p_tr_kubn", kubn}, {":p_tr_yymm", yymm}});
    // Only the exact word closes a month; "OK", empty or anything else leaves it open.
    return lock.toString() != QLatin1String("LOCK");
}

const QList<TDbLockKind> &TPublicFUNC_Date::DbLockKinds()
{
    static const QList<TDbLockKind> kinds = {
        {"01", "01:TV,Radio"},  {"02", "02:CATV,위성"},  {"03", "03:DMB"},          {"11", "11:신문"},
        {"12", "12:잡지"},      {"21", "21:옥외"},       {"31", "31:인터넷"},       {"32", "32:IPTV"},
        {"33", "33:디지털"},    {"34", "34:AOR"},        {"41", "41:온라인배너"},   {"42", "42:온라인키워드"},
        {"43", "43:온라인바이럴"}, {"46", "46:버스광고"}, {"51", "51:제작"},        {"61", "61:경비"},
        {"71", "71:회계"},      {"81", "81:인사"},
    };
    return kinds;
}

QString TPublicFUNC_Date::Get_First_year(int Tno)
{
    const int year = QDate::currentDate().year();
    QStringList years{QString::number(year + 1), QString::number(year)};
    for (int i = 1; i <= Tno - 1; ++i)
        years << QString::number(year - i);
    return years.join(QLatin1Char('\r'));
}

const QStringList &TPublicFUNC_Date::periodPresetNames()
{
    static const QStringList names = {
        QStringLiteral("현재월~ 현재월"), QStringLiteral("전월~전월"), QStringLiteral("전월~현재월"),
        QStringLiteral("전전월~현재월"),  QStringLiteral("1월~현재월"), QStringLiteral("1월~6월"),
        QStringLiteral("7월~12월"),       QStringLiteral("1월~12월"),
    };
    return names;
}

void TPublicFUNC_Date::Get_FromToDate(const QString &stat)
{
    // Every month is counted from the login date. (Taking the earlier months from the
    // clock instead gives a wrong period once a session runs past the end of a month.)
    QDate base = parseDate(PublicVar().SessionLoginDate);
    if (!base.isValid())
        base = QDate::currentDate();
    auto ym = [](const QDate &d) { return d.toString(QStringLiteral("yyyy-MM")); };
    const QString y = QString::number(base.year()).rightJustified(4, QLatin1Char('0'));
    const QString thisMonth = ym(base);
    const QString prevMonth = ym(base.addMonths(-1));

    QString from, to;
    bool known = true;
    const bool oneDigit = stat.size() == 1 && stat.at(0) >= QLatin1Char('0') && stat.at(0) <= QLatin1Char('7');
    switch (oneDigit ? stat.at(0).unicode() - '0' : -1) {
    case 0: from = to = thisMonth; break;
    case 1: from = to = prevMonth; break;
    case 2: from = prevMonth; to = thisMonth; break;
    case 3: from = ym(base.addMonths(-2)); to = thisMonth; break;
    case 4: from = y + QStringLiteral("-01"); to = thisMonth; break;
    case 5: from = y + QStringLiteral("-01"); to = y + QStringLiteral("-06"); break;
    case 6: from = y + QStringLiteral("-07"); to = y + QStringLiteral("-12"); break;
    case 7: from = y + QStringLiteral("-01"); to = y + QStringLiteral("-12"); break;
    default: known = false;
    }
    if (!known)
        return;
    PublicVar().PeriodFrom = from;
    PublicVar().PeriodTo = to;
}

QDate TPublicFUNC_Date::parseDate(const QString &text)
{
    // The one reading of a typed or stored date, so that a check and a write agree.
    return TypedDate::read(text).value_or(QDate());
}

bool TPublicFUNC_Date::Get_date(const QString &Tdate) { return parseDate(Tdate).isValid(); }

QString TPublicFUNC_Date::Get_Last_Date(const QString &fdate)
{
    const QDate d = parseDate(fdate);
    if (!d.isValid())
        return {};
    return QDate(d.year(), d.month(), d.daysInMonth()).toString(QStringLiteral("yyyy-MM-dd"));
}
