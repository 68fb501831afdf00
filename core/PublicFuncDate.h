#pragma once
// Shared functions: dates, year lists, period presets and the month-closing check.

#include <QList>
#include <QString>
#include <QStringList>

class QDate;

// One kind of the month-closing table DBLOCK: its two-digit code and the text the closing
// screen shows and stores in tr_kunm.
struct TDbLockKind {
    QString code;
    QString text;
};

class TPublicFUNC_Date
{
public:
    // True (may write) unless DBLOCK holds exactly "LOCK" for that kind and month ("yyyymm").
    // Shows nothing: the screen that asks gives its own refusal.
    static bool Get_DB_Lock(const QString &kubn, const QString &yymm);
    // The eighteen kinds of DBLOCK, in the order the closing screen offers them.
    static const QList<TDbLockKind> &DbLockKinds();

    // Next year, this year, then back to this year - (Tno - 1); lines separated by "\r".
    static QString Get_First_year(int Tno);
    // PeriodFrom / PeriodTo ("yyyy-mm") of the preset stat "0".."7"; other values change nothing.
    static void Get_FromToDate(const QString &stat);
    // The eight preset names, index = stat.
    static const QStringList &periodPresetNames();

    // True when the text is a date (optionally with a time) in the program's format.
    static bool Get_date(const QString &Tdate);
    // Last day of the month of fdate as "yyyy-mm-dd"; empty when fdate is no date.
    static QString Get_Last_Date(const QString &fdate);

    // The program's date format ("yyyy-mm-dd"), lenient on leading zeros and a trailing time.
    static QDate parseDate(const QString &text);
};
