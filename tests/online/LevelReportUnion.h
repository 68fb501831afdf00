#pragma once
// The level report as one statement: a part per level over the same view, joined by UNION
// ALL, every total made by the database. The one-pass build must give this statement's
// table cell for cell; the tests compare the two over their fixtures.

#include "core/report/LevelReport.h"

namespace LevelReportUnion {

inline QString literal(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return value.toString();
    const QString v = value.toString();
    return QStringLiteral("CAST('%1' AS VARCHAR(%2))").arg(QString(v).replace('\'', QStringLiteral("''"))).arg(std::max<qsizetype>(v.size(), 1));
}

inline QString totalSql(const LevelReport::TQuery &q, const LevelReport::TColumn &c, const LevelReport::TTotal &t)
{
    using K = LevelReport::TTotal::TKind;
    auto detailOf = [&](const QString &alias) {
        for (const LevelReport::TColumn &x : q.columns)
            if (x.alias == alias)
                return x.detail;
        return alias;
    };
    if (t.kind == K::Max)
        return QStringLiteral("MAX(%1)").arg(c.detail);
    QList<std::pair<QString, int>> terms = t.terms;
    if (terms.isEmpty())
        terms << std::pair<QString, int>{c.alias, 1};
    QString s;
    for (const auto &[a, sign] : terms) {
        QString one = QStringLiteral("SUM(%1)").arg(detailOf(a));
        if (t.zeroNulls)
            one = QStringLiteral("COALESCE(%1, 0)").arg(one);
        s += s.isEmpty() ? (sign < 0 ? QStringLiteral("0 - ") + one : one) : (sign < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + one;
    }
    return s;
}

inline QString part(const LevelReport::TQuery &q, const LevelReport::TLevel &level, int n, TBinds *binds)
{
    QStringList items, groupBy;
    for (const LevelReport::TColumn &c : q.columns) {
        QString expr;
        const LevelReport::TTotal t = level.totals.value(c.alias, c.total);
        if (level.detail) {
            expr = c.detail;
        } else if (level.fixed.contains(c.alias)) {
            expr = literal(level.fixed.value(c.alias));
        } else if (level.grouped.contains(c.alias)) {
            expr = c.detail;
            groupBy << c.detail;
        } else if (t.kind != LevelReport::TTotal::TKind::None) {
            expr = totalSql(q, c, t);
        } else {
            expr = QStringLiteral("' '");
        }
        if (level.groupedHidden.contains(c.alias))
            groupBy << c.detail;
        items << expr + QStringLiteral(" AS ") + c.alias;
    }
    if (!q.levelAlias.isEmpty())
        items << QStringLiteral("CAST('%1' AS VARCHAR(10)) AS ").arg(level.code) + q.levelAlias;
    QStringList where;
    const QString number = QString::number(n);
    for (const LevelReport::TCondition &cond : q.conditions) {
        if (cond.detailOnly && !level.detail && !level.listedOnly)
            continue;
        QString s = cond.sql;
        where << s.replace(QStringLiteral("%1"), number);
        for (const auto &[name, value] : cond.binds)
            binds->push_back({name + number, value});
    }
    // A derived table with parameters is named once, as a common table: each placeholder
    // appears once in the statement.
    const QString source = q.binds.empty() ? q.source : QStringLiteral("lr_source");
    QString text = QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + source;
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!groupBy.isEmpty())
        text += QStringLiteral(" GROUP BY ") + groupBy.join(QStringLiteral(", "));
    else if (!level.detail && !level.rowWhenEmpty)
        text += QStringLiteral(" HAVING COUNT(*) > 0");
    return text;
}

inline QString sql(const LevelReport::TQuery &q, TBinds *binds)
{
    QStringList parts;
    int n = 0;
    for (const LevelReport::TLevel &level : q.levels)
        parts << part(q, level, ++n, binds);
    QStringList select, joins = q.joins;
    for (const LevelReport::TItem &it : q.select) {
        if (it.name.table.isEmpty()) {
            select << (it.sql.isEmpty() ? QStringLiteral("u.") + it.alias : it.sql) + QStringLiteral(" AS ") + it.alias;
            continue;
        }
        // A looked-up name as the join it stands for.
        const QString t = QStringLiteral("lr_n%1").arg(joins.size());
        QStringList on;
        for (const auto &[column, alias] : it.name.keys)
            on << t + QLatin1Char('.') + column + QStringLiteral(" = u.") + alias;
        const QString table = it.name.condition.isEmpty()
                                  ? it.name.table
                                  : QStringLiteral("(SELECT * FROM ") + it.name.table + QStringLiteral(" WHERE ") + it.name.condition + QLatin1Char(')');
        joins << QStringLiteral("LEFT OUTER JOIN ") + table + QLatin1Char(' ') + t + QStringLiteral(" ON ") + on.join(QStringLiteral(" AND "));
        select << t + QLatin1Char('.') + it.name.column + QStringLiteral(" AS ") + it.alias;
    }
    QString text = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
                   parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") u");
    if (!joins.isEmpty())
        text += QLatin1Char(' ') + joins.join(QLatin1Char(' '));
    if (!q.order.isEmpty())
        text += QStringLiteral(" ORDER BY ") + q.order.join(QStringLiteral(", "));
    if (!q.binds.empty()) {
        // "(SELECT ...) alias" as "WITH lr_source AS (SELECT ...)"
        const QString inner = q.source.left(q.source.lastIndexOf(QLatin1Char(')'))).mid(1);
        text = QStringLiteral("WITH lr_source AS (") + inner + QStringLiteral(") ") + text;
        binds->insert(binds->begin(), q.binds.begin(), q.binds.end());
    }
    return text;
}

inline LevelReport::TTable table(const LevelReport::TQuery &q, const QStringList &money)
{
    TBinds binds;
    const QString text = sql(q, &binds);
    return LevelReport::run(text, binds, money);
}

// A cell's text without trailing blanks: a union whose parts all give CHAR values (a view's
// code literal and a level's blank) hands them back padded to their byte length, the rows
// read alone hold the stored value.
inline QString padless(const QVariant &v)
{
    QString s = v.toString();
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// The first difference of two tables ("" when they are equal cell for cell).
inline QString difference(const LevelReport::TTable &a, const LevelReport::TTable &b)
{
    if (a.fields.join(',').toUpper() != b.fields.join(',').toUpper())
        return QStringLiteral("fields %1 / %2").arg(a.fields.join(','), b.fields.join(','));
    if (a.rowCount() != b.rowCount())
        return QStringLiteral("rows %1 / %2").arg(a.rowCount()).arg(b.rowCount());
    for (int r = 0; r < a.rowCount(); ++r)
        for (int c = 0; c < a.fields.size(); ++c) {
            const QVariant x = a.rows[size_t(r)].value(c), y = b.rows[size_t(r)].value(c);
            if (x.isNull() != y.isNull() || padless(x) != padless(y))
                return QStringLiteral("row %1 %2: '%3'%4 / '%5'%6")
                    .arg(r)
                    .arg(a.fields.at(c), x.toString(), x.isNull() ? "(null)" : "", y.toString(), y.isNull() ? "(null)" : "");
        }
    return {};
}

// Two tables cell for cell: the same fields, rows and order, each cell of the same type
// with the same value (trailing blanks count unless blanksAside).
inline QString exactDifference(const LevelReport::TTable &a, const LevelReport::TTable &b, bool blanksAside = false)
{
    if (a.fields.join(',').toUpper() != b.fields.join(',').toUpper())
        return QStringLiteral("fields %1 / %2").arg(a.fields.join(','), b.fields.join(','));
    if (a.rowCount() != b.rowCount())
        return QStringLiteral("rows %1 / %2").arg(a.rowCount()).arg(b.rowCount());
    for (int r = 0; r < a.rowCount(); ++r)
        for (int c = 0; c < a.fields.size(); ++c) {
            const QVariant x = a.rows[size_t(r)].value(c), y = b.rows[size_t(r)].value(c);
            const bool same = blanksAside && x.typeId() == QMetaType::QString ? padless(x) == padless(y) : x == y;
            if (x.isNull() != y.isNull() || (!x.isNull() && (x.typeId() != y.typeId() || !same)))
                return QStringLiteral("row %1 %2: '%3' %4%5 / '%6' %7%8")
                    .arg(r)
                    .arg(a.fields.at(c), x.toString(), x.typeName() ? x.typeName() : "-", x.isNull() ? " (null)" : "",
                         y.toString(), y.typeName() ? y.typeName() : "-", y.isNull() ? " (null)" : "");
        }
    return {};
}

// The union's table against the one-pass table of the same report. Rows equal on every
// sort key come in no set order from either statement, so both sort on every column after
// the report's own keys.
inline QString compare(LevelReport::TQuery q, const QStringList &money)
{
    for (const LevelReport::TColumn &c : q.columns)
        q.order << QStringLiteral("u.") + c.alias;
    const LevelReport::TTable a = table(q, money);
    const LevelReport::TTable b = LevelReport::build(q, money);
    if (a.rowCount() < 2)
        return QStringLiteral("too few rows: %1").arg(a.rowCount());
    return difference(a, b);
}

} // namespace LevelReportUnion
