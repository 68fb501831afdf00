#pragma once
// Small helpers the media entry screens share.

#include "core/PublicVar.h"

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

// The commission rates (per cent) the rate boxes offer.
inline const QStringList kRates = {"9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "25", "30"};

} // namespace MediaUi
