#pragma once
// Small helpers the media entry screens share.

#include "core/PublicVar.h"
#include "core/report/TypedPeriod.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>

namespace MediaUi {

// A code field's value: its text without surrounding blanks.
inline QString code(const QLineEdit *e) { return e->text().trimmed(); }

// The months "01" .. "12".
inline QStringList months()
{
    QStringList m;
    for (int i = 1; i <= 12; ++i)
        m << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return m;
}

// The session's login date, yyyy-mm-dd.
inline QString loginDate() { return PublicVar().SessionLoginDate.left(10); }

// The "yyyymm" the statement and invoice searches select: the month the boxes hold, read as
// numbers ("3" is March); when they hold none (empty, "13", a year "17"), the login month,
// written back into the boxes so the user sees what is searched.
template <class Box>
QString searchMonth(Box *year, Box *month)
{
    const QString yymm = TypedPeriod::keyOf(year->currentText(), month->currentText());
    if (!yymm.isEmpty())
        return yymm;
    year->setEditText(loginDate().left(4));
    month->setEditText(loginDate().mid(5, 2));
    return TypedPeriod::keyOf(year->currentText(), month->currentText());
}

// The commission rates (per cent) the rate boxes offer.
inline const QStringList kRates = {"9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "25", "30"};

} // namespace MediaUi
