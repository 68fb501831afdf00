#pragma once
// Cells of a report table as the tests compare them: Null as "-", numbers without trailing
// zeros ("25", "33.33"), texts trimmed.

#include "core/report/LevelReport.h"

#include <QRegularExpression>
#include <initializer_list>

namespace ProdTest {
inline QString tableCell(const LevelReport::TTable &t, int r, const char *f)
{
    const QVariant v = t.value(r, QString::fromLatin1(f));
    if (v.isNull())
        return QStringLiteral("-");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return v.toString().trimmed();
}
inline QStringList tableLine(const LevelReport::TTable &t, int r, std::initializer_list<const char *> fields)
{
    QStringList out;
    for (const char *f : fields)
        out << tableCell(t, r, f);
    return out;
}
} // namespace ProdTest
