#include "core/report/LevelReport.h"

#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/report/ReportLogo.h"
#include "core/Paths.h"
#include "core/Resource.h"

#include <QFileInfo>

#include "core/PublicFuncMoney.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace LevelReport {

namespace {

// The value a result cell takes in the table: money as double, the rest as text.
QVariant cellOf(const QVariant &v, bool money)
{
    if (v.isNull())
        return {};
    return money ? QVariant(v.toDouble()) : QVariant(v.toString());
}

// Text compared as the database compares it: trailing blanks do not count.
QStringView padless(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return QStringView(s).first(n);
}

bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The database's order of two values of one column: Null first, numbers by value, text in
// binary order without trailing blanks.
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn)
        return an == bn ? 0 : an ? -1 : 1;
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // Codes are text: compared in place, without a copy per comparison.
    if (a.metaType().id() == QMetaType::QString && b.metaType().id() == QMetaType::QString) {
        const int c = padless(*static_cast<const QString *>(a.constData())).compare(padless(*static_cast<const QString *>(b.constData())));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    const int c = padless(a.toString()).compare(padless(b.toString()));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// A group key of values as GROUP BY sees them: one group for Null, blanks padded away.
QString groupKey(const std::vector<QVariant> &cells, const std::vector<int> &columns)
{
    QString key;
    key.reserve(qsizetype(columns.size()) * 12);
    for (int c : columns) {
        const QVariant &v = cells[size_t(c)];
        if (v.isNull()) {
            key += QChar(1);
        } else {
            const QString text = v.toString();
            key += QChar(2);
            key += padless(text);
        }
        key += QChar(0);
    }
    return key;
}

QString numbered(QString sql, int n) { return sql.replace(QStringLiteral("%1"), QString::number(n)); }

// The columns the rows read carry beyond the result: the grouped keys, the summed amounts
// and the sort keys, by index into query.columns (the level column is the last index).
struct TPlan {
    const TQuery &q;
    int levelIndex;                      // == q.columns.size()
    std::vector<int> fetched;            // indexes read with every row
    QStringList orderKeys;               // aliases
    std::vector<int> orderIndex;
    bool hasDetailOnly = false;
    std::vector<int> itemAt;             // per result column: its place in the record, -1 a looked-up name
    std::vector<int> cellAt;             // per fetched column: its place in the record
    std::vector<int> ownRead;            // the fetched columns read under a helper alias

    explicit TPlan(const TQuery &query) : q(query), levelIndex(int(query.columns.size()))
    {
        std::vector<bool> need(size_t(levelIndex) + 1, false);
        auto mark = [&](const QString &alias) {
            const int i = index(alias);
            if (i < 0)
                throw std::logic_error("level report: no column " + alias.toStdString());
            need[size_t(i)] = true;
        };
        for (const TLevel &l : q.levels) {
            if (l.detail)
                continue;
            for (const QString &g : l.grouped + l.groupedHidden)
                mark(g);
            for (auto it = l.totals.cbegin(); it != l.totals.cend(); ++it)
                for (const QString &t : termsOf(it.key(), it.value()))
                    mark(t);
        }
        for (const TColumn &c : q.columns)
            if (c.total.kind != TTotal::TKind::None)
                for (const QString &t : termsOf(c.alias, c.total))
                    mark(t);
        for (const QString &o : q.order) {
            const QString a = o.startsWith(QLatin1String("u.")) ? o.mid(2) : o;
            mark(a);
            orderKeys << a;
            orderIndex.push_back(index(a));
        }
        for (const TItem &it : q.select)
            for (const auto &[column, alias] : it.name.keys)
                mark(alias);
        for (int i = 0; i <= levelIndex; ++i)
            if (need[size_t(i)])
                fetched.push_back(i);
        for (const TCondition &c : q.conditions)
            hasDetailOnly = hasDetailOnly || c.detailOnly;
        // The record: the result columns but the looked-up names, then the read columns no
        // result column gives as read (a key shown as it is is read once, not twice).
        int at = 0;
        for (const TItem &it : q.select)
            itemAt.push_back(it.name.table.isEmpty() ? at++ : -1);
        for (int c : fetched) {
            int from = -1;
            for (qsizetype i = 0; i < q.select.size() && from < 0; ++i) {
                const TItem &it = q.select.at(i);
                if (it.name.table.isEmpty() && index(it.alias) == c &&
                    (it.sql.isEmpty() || it.sql.compare(QStringLiteral("u.") + it.alias, Qt::CaseInsensitive) == 0))
                    from = itemAt[size_t(i)];
            }
            if (from < 0) {
                from = at++;
                ownRead.push_back(c);
            }
            cellAt.push_back(from);
        }
    }
    // The summed columns of a total with their signs: the column itself when it names none.
    static QList<std::pair<QString, int>> signedTerms(const QString &alias, const TTotal &t)
    {
        return t.terms.isEmpty() ? QList<std::pair<QString, int>>{{alias, 1}} : t.terms;
    }
    static QStringList termsOf(const QString &alias, const TTotal &t)
    {
        QStringList out;
        for (const auto &[a, sign] : signedTerms(alias, t))
            out << a;
        return out;
    }
    int index(const QString &alias) const
    {
        if (!q.levelAlias.isEmpty() && alias.compare(q.levelAlias, Qt::CaseInsensitive) == 0)
            return levelIndex;
        for (int i = 0; i < levelIndex; ++i)
            if (q.columns.at(i).alias.compare(alias, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QString aliasOf(int i) const { return i == levelIndex ? q.levelAlias : q.columns.at(i).alias; }
};

const TLevel &detailLevel(const TQuery &q)
{
    for (const TLevel &l : q.levels)
        if (l.detail)
            return l;
    throw std::logic_error("level report without a detail level");
}

// Helper aliases of the columns read beside the result.
QString readAlias(int i) { return QStringLiteral("LR_%1").arg(i); }
const QString kListed = QStringLiteral("LR_LISTED");

QString sqlOf(const TPlan &plan, TBinds *binds)
{
    const TQuery &q = plan.q;
    QStringList inner;
    for (const TColumn &c : q.columns)
        inner << c.detail + QStringLiteral(" AS ") + c.alias;
    if (!q.levelAlias.isEmpty())
        inner << QStringLiteral("CAST('%1' AS VARCHAR(10)) AS ").arg(detailLevel(q).code) + q.levelAlias;
    QStringList where, listed;
    for (const TCondition &cond : q.conditions) {
        (cond.detailOnly ? listed : where) << numbered(cond.sql, 1);
        for (const auto &[name, value] : cond.binds)
            binds->push_back({name + QLatin1Char('1'), value});
    }
    // The rows a detail-only condition leaves out are read all the same: the levels add them up.
    if (!listed.isEmpty())
        inner << QStringLiteral("CASE WHEN ") + listed.join(QStringLiteral(" AND ")) + QStringLiteral(" THEN 1 ELSE 0 END AS ") + kListed;
    binds->insert(binds->begin(), q.binds.begin(), q.binds.end());
    QString text = QStringLiteral("SELECT ") + inner.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + q.source;
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // The rows are sorted before the joins name them: the sort then moves the narrow rows
    // read, not their names, and the joins keep their order. Should the engine ever give
    // them in another order, build() sorts them itself.
    if (!plan.orderIndex.empty()) {
        QStringList positions;
        for (int i : plan.orderIndex)
            positions << QString::number(i + 1);
        text += QStringLiteral(" ORDER BY ") + positions.join(QStringLiteral(", "));
    }
    QStringList outer;
    for (const TItem &it : q.select)
        if (it.name.table.isEmpty())
            outer << (it.sql.isEmpty() ? QStringLiteral("u.") + it.alias : it.sql) + QStringLiteral(" AS ") + it.alias;
    for (int i : plan.ownRead)
        outer << QStringLiteral("u.") + plan.aliasOf(i) + QStringLiteral(" AS ") + readAlias(i);
    if (!listed.isEmpty())
        outer << QStringLiteral("u.") + kListed + QStringLiteral(" AS ") + kListed;
    text = QStringLiteral("SELECT ") + outer.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + text + QStringLiteral(") u");
    if (!q.joins.isEmpty())
        text += QLatin1Char(' ') + q.joins.join(QLatin1Char(' '));
    return text;
}

// One row read: the result cells (as the table holds them) and the read columns (raw).
struct TRead {
    QVariantList result;
    std::vector<QVariant> cells;         // by column index; only the fetched ones are set
    bool listed = true;
};

// The running totals of one group of one level.
struct TGroup {
    int first = -1;                      // the group's first row read
    std::vector<std::int64_t> cents;     // per summed term
    std::vector<bool> seen;              // per summed term: a non-Null amount came
    std::vector<QVariant> max;           // per maximum column
};

// What a level adds up: the summed terms and the maxima, by column index.
struct TLevelPlan {
    const TLevel *level;
    std::vector<int> keys;               // grouped + hidden
    std::vector<int> terms;              // distinct summed columns
    std::vector<int> maxima;             // columns whose total is a maximum
    QHash<QString, int> index;           // group key -> groups[]
    std::vector<TGroup> groups;
    int lastRow = -1, lastGroup = -1;    // the group of the row added before
};

// Whether two rows fall in one group of the keys (as GROUP BY compares them).
bool sameGroup(const TRead &a, const TRead &b, const std::vector<int> &keys)
{
    for (int c : keys)
        if (compareValues(a.cells[size_t(c)], b.cells[size_t(c)]) != 0)
            return false;
    return true;
}

TTotal totalOf(const TLevel &l, const TColumn &c) { return l.totals.value(c.alias, c.total); }

// The codes of a row that a name is looked up by, as one key, trailing blanks left out as
// the database compares text; empty where a code is Null (a join matches nothing then).
QString codeKey(const std::vector<QVariant> &codes)
{
    QString key;
    for (const QVariant &v : codes) {
        if (v.isNull())
            return {};
        key += padless(v.toString());
        key += QChar(0);
    }
    return key;
}

// The looked-up names of the rows read: each table read once for the distinct codes of the
// rows (a few hundred codes a statement), where a join to every row would look each row's
// codes up again.
void lookUpNames(const TQuery &query, const TPlan &plan, std::vector<TRead> &read, const std::vector<bool> &isMoney)
{
    // What one table gives: key -> name, per table, key columns, condition and name column.
    QHash<QString, QHash<QString, QVariant>> found;
    QHash<QString, QSet<QString>> askedOf;
    constexpr int kChunk = 200;
    for (qsizetype i = 0; i < query.select.size(); ++i) {
        const TName &n = query.select.at(i).name;
        if (n.table.isEmpty())
            continue;
        std::vector<int> sources;
        QStringList keyColumns;
        for (const auto &[column, alias] : n.keys) {
            sources.push_back(plan.index(alias));
            keyColumns << column;
        }
        const QString lookupKey = n.table + QChar(0) + keyColumns.join(QChar(1)) + QChar(0) + n.condition + QChar(0) + n.column;
        QHash<QString, QVariant> &names = found[lookupKey];
        QSet<QString> &asked = askedOf[lookupKey];
        // The first codes of the rows not asked for yet.
        QStringList firsts;
        QSet<QString> seenFirst;
        std::vector<QVariant> codes(sources.size());
        // The rows come sorted: most have the codes of the row before.
        auto sameCodes = [&](const TRead &a, const TRead &b) {
            for (int c : sources)
                if (compareValues(a.cells[size_t(c)], b.cells[size_t(c)]) != 0)
                    return false;
            return true;
        };
        for (size_t at = 0; at < read.size(); ++at) {
            const TRead &r = read[at];
            if (at > 0 && sameCodes(r, read[at - 1]))
                continue;
            for (size_t k = 0; k < sources.size(); ++k)
                codes[k] = r.cells[size_t(sources[k])];
            const QString key = codeKey(codes);
            if (key.isEmpty() || asked.contains(key))
                continue;
            asked.insert(key);
            const QString first = codes[0].toString();
            if (!seenFirst.contains(padless(first).toString())) {
                seenFirst.insert(padless(first).toString());
                firsts << first;
            }
        }
        for (qsizetype from = 0; from < firsts.size(); from += kChunk) {
            TBinds binds;
            QStringList marks;
            for (qsizetype k = from; k < std::min(firsts.size(), from + kChunk); ++k) {
                const QString mark = QStringLiteral(":p_lr%1").arg(k - from);
                // A code longer than the key column matches nothing, as in a join; bound as the
                // column's own type it would fail the statement.
                marks << QStringLiteral("CAST(") + mark + QStringLiteral(" AS VARCHAR(255))");
                binds.push_back({mark, firsts.at(k)});
            }
            QString sql = QStringLiteral("SELECT ") + keyColumns.join(QStringLiteral(", ")) + QStringLiteral(", ") + n.column +
                          QStringLiteral(" FROM ") + n.table + QStringLiteral(" WHERE ") + keyColumns.first() + QStringLiteral(" IN (") +
                          marks.join(QStringLiteral(", ")) + QLatin1Char(')');
            if (!n.condition.isEmpty())
                sql += QStringLiteral(" AND ") + n.condition;
            QSqlQuery q = Db::exec(sql, binds);
            const int width = int(keyColumns.size());
            std::vector<QVariant> got(static_cast<size_t>(width));
            while (q.next()) {
                for (int k = 0; k < width; ++k)
                    got[size_t(k)] = q.value(k);
                const QString key = codeKey(got);
                // A join to several rows of one code would list the row once per name; a code
                // names one row, the first one read.
                if (!key.isEmpty() && !names.contains(key))
                    names.insert(key, q.value(width));
            }
        }
        for (size_t at = 0; at < read.size(); ++at) {
            TRead &r = read[at];
            if (at > 0 && sameCodes(r, read[at - 1])) {
                r.result[i] = read[at - 1].result.at(i);
                continue;
            }
            for (size_t k = 0; k < sources.size(); ++k)
                codes[k] = r.cells[size_t(sources[k])];
            const QString key = codeKey(codes);
            r.result[i] = key.isEmpty() ? QVariant() : cellOf(names.value(key), isMoney[size_t(i)]);
        }
    }
}

} // namespace

TLevelRow::TLevelRow(const TLevel &lvl, const QString &a, std::function<QVariant(const QString &)> cell,
                     std::function<QVariant(const QString &)> first)
    : level(lvl), alias(a), m_cell(std::move(cell)), m_first(std::move(first))
{
}

QVariant TLevelRow::cell(const QString &column) const { return m_cell(column); }

bool TLevelRow::groupedBy(const QString &column) const
{
    return level.grouped.contains(column, Qt::CaseInsensitive) && !level.fixed.contains(column);
}

QVariant TLevelRow::first(const QString &resultAlias) const { return m_first(resultAlias); }

TRule lookup(const QStringList &keys)
{
    return [keys](const TLevelRow &r) -> QVariant {
        for (const QString &k : keys)
            if (!r.groupedBy(k))
                return {};
        return r.first(r.alias);
    };
}

TRule byLevel(const QMap<QString, QVariant> &values)
{
    return [values](const TLevelRow &r) { return values.value(r.level.code); };
}

TRule constant(const QVariant &value)
{
    return [value](const TLevelRow &) { return value; };
}

QList<TItem> allColumns(const TQuery &query)
{
    QList<TItem> out;
    for (const TColumn &c : query.columns)
        out << TItem{c.alias, {}, {}};
    if (!query.levelAlias.isEmpty())
        out << TItem{query.levelAlias, {}, {}};
    return out;
}

TTotal sum() { return TTotal{TTotal::TKind::Sum}; }
TTotal max() { return TTotal{TTotal::TKind::Max}; }
TTotal sumOf(const QList<std::pair<QString, int>> &terms, bool zeroNulls) { return TTotal{TTotal::TKind::Sum, terms, zeroNulls}; }

TItem item(const QString &alias, const QString &sql, const TRule &level) { return TItem{alias, sql, level}; }

TItem named(const QString &alias, const TName &name, const TRule &level) { return TItem{alias, {}, level, name}; }

QString detailSql(const TQuery &query, TBinds *binds) { return sqlOf(TPlan(query), binds); }

TTable build(const TQuery &query, const QStringList &money)
{
    const TPlan plan(query);
    TBinds binds;
    QSqlQuery q = Db::exec(sqlOf(plan, &binds), binds);
    const int items = int(query.select.size());
    std::vector<bool> isMoney;
    TTable t;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < items; ++i) {
        const int at = plan.itemAt[size_t(i)];
        // A name looked up has no record field: its alias as the database would name it.
        t.fields << (at < 0 ? query.select.at(i).alias.toUpper() : rec.fieldName(at));
        isMoney.push_back(money.contains(query.select.at(i).alias, Qt::CaseInsensitive));
    }
    const int listedAt = rec.indexOf(kListed);
    const size_t width = size_t(plan.levelIndex) + 1;

    // ---- the rows, read once ----
    std::vector<TRead> read;
    while (q.next()) {
        TRead r;
        r.result.reserve(items);
        for (int i = 0; i < items; ++i) {
            const int at = plan.itemAt[size_t(i)];
            r.result << (at < 0 ? QVariant() : cellOf(q.value(at), isMoney[size_t(i)]));
        }
        r.cells.resize(width);
        for (size_t f = 0; f < plan.fetched.size(); ++f)
            r.cells[size_t(plan.fetched[f])] = q.value(plan.cellAt[f]);
        if (listedAt >= 0)
            r.listed = q.value(listedAt).toInt() == 1;
        read.push_back(std::move(r));
    }
    lookUpNames(query, plan, read, isMoney);

    // ---- every level's groups, in the same pass over the rows ----
    std::vector<TLevelPlan> levels;
    for (const TLevel &l : query.levels) {
        if (l.detail)
            continue;
        TLevelPlan lp{&l, {}, {}, {}, {}, {}};
        for (const QString &g : l.grouped + l.groupedHidden)
            lp.keys.push_back(plan.index(g));
        for (int c = 0; c < plan.levelIndex; ++c) {
            const TColumn &col = query.columns.at(c);
            if (l.fixed.contains(col.alias) || l.grouped.contains(col.alias))
                continue;
            const TTotal tot = totalOf(l, col);
            if (tot.kind == TTotal::TKind::Max)
                lp.maxima.push_back(c);
            else if (tot.kind == TTotal::TKind::Sum)
                for (const QString &a : TPlan::termsOf(col.alias, tot))
                    if (std::find(lp.terms.begin(), lp.terms.end(), plan.index(a)) == lp.terms.end())
                        lp.terms.push_back(plan.index(a));
        }
        levels.push_back(std::move(lp));
    }
    for (size_t r = 0; r < read.size(); ++r) {
        const TRead &row = read[r];
        for (TLevelPlan &lp : levels) {
            if (lp.level->listedOnly && !row.listed)
                continue;
            // The rows come in the order of the level keys: most rows fall in the group of the
            // row before, found without building its key.
            int g = -1;
            if (lp.lastRow >= 0 && sameGroup(row, read[size_t(lp.lastRow)], lp.keys))
                g = lp.lastGroup;
            if (g < 0) {
                const QString key = groupKey(row.cells, lp.keys);
                if (const auto it = lp.index.constFind(key); it != lp.index.cend()) {
                    g = it.value();
                } else {
                    g = int(lp.groups.size());
                    lp.index.insert(key, g);
                    TGroup grp;
                    grp.first = int(r);
                    grp.cents.assign(lp.terms.size(), 0);
                    grp.seen.assign(lp.terms.size(), false);
                    grp.max.resize(lp.maxima.size());
                    lp.groups.push_back(std::move(grp));
                }
            }
            lp.lastRow = int(r);
            lp.lastGroup = g;
            TGroup &grp = lp.groups[size_t(g)];
            for (size_t i = 0; i < lp.terms.size(); ++i) {
                const QVariant &v = row.cells[size_t(lp.terms[i])];
                if (v.isNull())
                    continue;
                grp.cents[i] += TMoney::toCents(v.toDouble());
                grp.seen[i] = true;
            }
            for (size_t i = 0; i < lp.maxima.size(); ++i) {
                const QVariant &v = row.cells[size_t(lp.maxima[i])];
                if (!v.isNull() && (grp.max[i].isNull() || compareValues(v, grp.max[i]) > 0))
                    grp.max[i] = v;
            }
        }
    }

    // ---- the level rows ----
    struct TBuilt {
        QVariantList result;
        std::vector<QVariant> keys;      // sort keys
    };
    std::vector<TBuilt> built;
    for (TLevelPlan &lp : levels) {
        const TLevel &l = *lp.level;
        if (lp.groups.empty() && lp.keys.empty() && l.rowWhenEmpty)
            lp.groups.push_back(TGroup{-1, std::vector<std::int64_t>(lp.terms.size(), 0),
                                       std::vector<bool>(lp.terms.size(), false), std::vector<QVariant>(lp.maxima.size())});
        for (const TGroup &grp : lp.groups) {
            auto termSum = [&](int column) -> std::optional<std::int64_t> {
                const auto i = size_t(std::find(lp.terms.begin(), lp.terms.end(), column) - lp.terms.begin());
                if (!grp.seen[i])
                    return std::nullopt;
                return grp.cents[i];
            };
            std::vector<QVariant> cells(width);
            for (int c = 0; c < plan.levelIndex; ++c) {
                const TColumn &col = query.columns.at(c);
                if (l.fixed.contains(col.alias)) {
                    cells[size_t(c)] = l.fixed.value(col.alias);
                } else if (l.grouped.contains(col.alias)) {
                    cells[size_t(c)] = grp.first < 0 ? QVariant() : read[size_t(grp.first)].cells[size_t(c)];
                } else {
                    const TTotal tot = totalOf(l, col);
                    if (tot.kind == TTotal::TKind::Max) {
                        cells[size_t(c)] =
                            grp.max[size_t(std::find(lp.maxima.begin(), lp.maxima.end(), c) - lp.maxima.begin())];
                    } else if (tot.kind == TTotal::TKind::Sum) {
                        std::int64_t total = 0;
                        bool null = false;
                        for (const auto &[a, sign] : TPlan::signedTerms(col.alias, tot)) {
                            const auto s = termSum(plan.index(a));
                            if (!s && !tot.zeroNulls)
                                null = true;
                            total += sign * s.value_or(0);
                        }
                        cells[size_t(c)] = null ? QVariant() : QVariant(double(total) / 100.0);
                    } else {
                        cells[size_t(c)] = QStringLiteral(" ");
                    }
                }
            }
            cells[size_t(plan.levelIndex)] = l.code;
            TBuilt b;
            b.result.reserve(items);
            for (int i = 0; i < items; ++i) {
                const TItem &it = query.select.at(i);
                QVariant v;
                if (it.level) {
                    const TLevelRow row(
                        l, it.alias,
                        [&](const QString &a) {
                            const int c = plan.index(a);
                            return c < 0 ? QVariant() : cells[size_t(c)];
                        },
                        [&](const QString &a) {
                            const int f = t.field(a);
                            return grp.first < 0 || f < 0 ? QVariant() : read[size_t(grp.first)].result.at(f);
                        });
                    v = it.level(row);
                } else {
                    const int c = plan.index(it.alias);
                    if (c < 0)
                        throw std::logic_error("level report: no rule for " + it.alias.toStdString());
                    v = cells[size_t(c)];
                }
                b.result << cellOf(v, isMoney[size_t(i)]);
            }
            for (int c : plan.orderIndex)
                b.keys.push_back(cells[size_t(c)]);
            built.push_back(std::move(b));
        }
    }

    // ---- everything in the sort order: the level rows merged into the rows read ----
    auto less = [](const std::vector<QVariant> &a, const std::vector<QVariant> &b) {
        for (size_t i = 0; i < a.size(); ++i)
            if (const int c = compareValues(a[i], b[i]))
                return c < 0;
        return false;
    };
    std::vector<size_t> listed;
    listed.reserve(read.size());
    for (size_t r = 0; r < read.size(); ++r)
        if (read[r].listed)
            listed.push_back(r);
    // The sort keys of a row read are compared where they are, without a copy per row.
    const size_t keyCount = plan.orderIndex.size();
    auto readLess = [&](size_t a, size_t b) {
        for (size_t i = 0; i < keyCount; ++i) {
            const size_t c = size_t(plan.orderIndex[i]);
            if (const int d = compareValues(read[a].cells[c], read[b].cells[c]))
                return d < 0;
        }
        return false;
    };
    auto builtBeforeRead = [&](const std::vector<QVariant> &keys, size_t r) {
        for (size_t i = 0; i < keyCount; ++i)
            if (const int d = compareValues(keys[i], read[r].cells[size_t(plan.orderIndex[i])]))
                return d < 0;
        return false;
    };
    // The database's order is the order compared here; should a collation ever differ, the
    // rows are put in this order so the level rows still land behind their groups.
    if (!std::is_sorted(listed.begin(), listed.end(), readLess))
        std::stable_sort(listed.begin(), listed.end(), readLess);
    std::stable_sort(built.begin(), built.end(), [&](const TBuilt &a, const TBuilt &b) { return less(a.keys, b.keys); });
    t.rows.reserve(listed.size() + built.size());
    size_t d = 0;
    for (TBuilt &b : built) {
        while (d < listed.size() && !builtBeforeRead(b.keys, listed[d]))
            t.rows.push_back(std::move(read[listed[d++]].result));
        t.rows.push_back(std::move(b.result));
    }
    while (d < listed.size())
        t.rows.push_back(std::move(read[listed[d++]].result));
    return t;
}

int TTable::field(const QString &alias) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(alias, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TTable::value(int row, const QString &alias) const
{
    const int f = field(alias);
    if (row < 0 || row >= rowCount() || f < 0 || f >= rows[size_t(row)].size())
        return {};
    return rows[size_t(row)].at(f);
}

TTable run(const QString &sql, const TBinds &binds, const QStringList &money)
{
    QSqlQuery q = Db::exec(sql, binds);
    TTable t;
    const QSqlRecord rec = q.record();
    std::vector<bool> isMoney;
    for (int i = 0; i < rec.count(); ++i) {
        t.fields << rec.fieldName(i);
        isMoney.push_back(money.contains(rec.fieldName(i), Qt::CaseInsensitive));
    }
    const int n = rec.count();
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            if (isMoney[size_t(i)])
                row << (v.isNull() ? QVariant() : QVariant(v.toDouble()));
            else
                row << (v.isNull() ? QVariant() : QVariant(v.toString()));
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

QList<TGridColumn> gridColumns(const TLayout &layout)
{
    QList<TGridColumn> cols;
    for (const TOutput &o : layout.columns) {
        const QString caption = o.caption.isEmpty() ? o.name : o.caption;
        TGridColumn c = !o.format.isEmpty() ? TGridColumn::number(o.alias, caption, o.format, o.width ? o.width : 70)
                        : o.money ? TGridColumn::number(o.alias, caption, QStringLiteral("###,###"), o.width ? o.width : 100)
                                : TGridColumn::text(o.alias, caption, o.width ? o.width : 40);
        c.visible = o.width > 0;
        if (o.footer) {
            c.footer = TGridSummary::Sum;
            c.footerFormat = QStringLiteral("###,###");
        }
        cols << c;
    }
    return cols;
}

TColumn column(const char *alias, const QString &detail, const TTotal &total)
{
    return {QString::fromLatin1(alias), detail, total};
}

QString styleOf(const TLayout &layout, const QString &code)
{
    if (layout.sameColour.contains(code))
        return QStringLiteral("sumColor1");
    if (layout.codeStyles.contains(code))
        return layout.codeStyles.value(code);
    const int i = layout.colourCodes.indexOf(code);
    return i < 0 || i > 2 || layout.colourCodes.at(i).isEmpty() ? QString() : QStringLiteral("sumColor%1").arg(i + 1);
}

void showInGrid(TGridView *view, const TTable &table, const TLayout &layout)
{
    std::vector<int> source;
    for (int c = 0; c < view->columnCount(); ++c)
        source.push_back(table.field(view->column(c).field));
    std::vector<TGridRow> rows;
    rows.reserve(table.rows.size());
    for (const QVariantList &r : table.rows) {
        TGridRow g;
        g.reserve(int(source.size()));
        for (int f : source)
            g << (f >= 0 && f < r.size() ? r.at(f) : QVariant());
        rows.push_back(std::move(g));
    }
    view->beginUpdate();
    view->clear();
    view->setRows(std::move(rows));
    const int levelField = table.field(layout.levelAlias);
    const int footerField = layout.footerAlias.isEmpty() ? -1 : table.field(layout.footerAlias);
    auto cell = [&](int r, int f) { return f < 0 || f >= table.rows[size_t(r)].size() ? QVariant() : table.rows[size_t(r)].at(f); };
    for (int r = 0; r < table.rowCount(); ++r) {
        const QString code = cell(r, levelField).toString();
        view->setRowStyle(r, styleOf(layout, code));
        // The footer adds up the detail rows alone; the total rows already hold their sums.
        if (layout.footerAlias.isEmpty())
            view->setSummarySkip(r, code != layout.detailCode);
        else
            view->setSummarySkip(r, layout.footerCodes.contains(cell(r, footerField).toString()) == layout.footerExcept);
    }
    view->endUpdate();
}

TReportDataSet dataSet(const TTable &table, const TLayout &layout)
{
    QStringList names;
    for (const QString &f : table.fields) {
        QString name = f;
        for (const TOutput &o : layout.columns)
            if (o.alias.compare(f, Qt::CaseInsensitive) == 0 && !o.name.isEmpty()) {
                name = o.name;
                break;
            }
        names << name;
    }
    TReportDataSet d(names);
    d.rows = table.rows;
    return d;
}

void buildList(TReport &report, const TListDesign &design)
{
    report.clear();
    report.name = design.name;
    TReportPage *page = report.addPage(QStringLiteral("Page1"));
    page->orientation = QPageLayout::Landscape;
    page->marginLeft = 10;
    page->marginRight = 10;
    page->marginBottom = 10;
    page->marginTop = 15;
    const double width = page->printableWidth();
    const QColor yellow(0xFF, 0xFF, 0xE1);

    auto plain = [](TMemoView *m, double size, bool bold = false) {
        m->fontName = QStringLiteral("굴림");
        m->fontSize = size;
        m->bold = bold;
        m->vAlign = Qt::AlignVCenter;
        m->wordWrap = false;
        return m;
    };
    TReportBand *title = page->addBand(TBandType::Title, 74, QStringLiteral("ReportTitle1"));
    plain(title->addMemo(QStringLiteral("FR_mark"), 0, 0, 90, 22, design.mark), 10, true)->allowExpressions = false;
    plain(title->addMemo(QStringLiteral("FR_kubn"), 90, 0, 300, 22), 9)->allowExpressions = false;
    TMemoView *t = plain(title->addMemo(QStringLiteral("FR_title"), 0, 22, width, 30), 16, true);
    t->hAlign = Qt::AlignHCenter;
    t->allowExpressions = false;
    TMemoView *sub = plain(title->addMemo(QStringLiteral("FR_titleSub"), 0, 52, width, 20), 9);
    sub->hAlign = Qt::AlignHCenter;
    sub->allowExpressions = false;
    plain(title->addMemo(QStringLiteral("FR_date"), width - 200, 52, 200, 20, QStringLiteral("출력일: [Date]   (단위:원)")), 9)->hAlign =
        Qt::AlignRight;

    double total = 0;
    for (const TPrinted &p : design.columns)
        total += p.width > 0 ? p.width : 80;
    TReportBand *head = page->addBand(TBandType::PageHeader, 22, QStringLiteral("PageHeader1"));
    TReportBand *data = page->addBand(TBandType::MasterData, 18, QStringLiteral("MasterData1"));
    data->dataSet = QStringLiteral("FRDSTR");
    TBandRule rule;
    rule.expression = QStringLiteral("FRDSTR.\"%1\"").arg(design.levelName);
    rule.values = QStringList{design.detailCode};
    rule.negate = true;
    rule.fill = yellow;
    data->rules.push_back(rule);
    double left = 0;
    int i = 0;
    for (const TPrinted &p : design.columns) {
        const double w = (p.width > 0 ? p.width : 80) * width / total;
        TMemoView *h = plain(head->addMemo(QStringLiteral("FH_%1").arg(i), left, 0, w, 22, p.caption), 9, true);
        h->hAlign = Qt::AlignHCenter;
        h->fill = yellow;
        h->frame.setAll(true);
        h->allowExpressions = false;
        const QString text = p.name.contains(QLatin1Char('[')) ? p.name : QStringLiteral("[FRDSTR.\"%1\"]").arg(p.name);
        TMemoView *d = plain(data->addMemo(QStringLiteral("FD_%1").arg(i), left, 0, w, 18, text), 8);
        d->frame.setAll(true);
        if (design.money.contains(p.name)) {
            d->hAlign = Qt::AlignRight;
            d->displayFormat = QStringLiteral("###,### ");
        } else {
            // A long name wraps and its row grows.
            d->wordWrap = true;
            d->stretch = true;
        }
        left += w;
        ++i;
    }
    TReportBand *foot = page->addBand(TBandType::PageFooter, 28, QStringLiteral("PageFooter1"));
    foot->addPicture(QStringLiteral("FR_logo"), width / 2 - 60, 2, 120, 24);
    plain(foot->addMemo(QStringLiteral("FR_page"), width - 200, 4, 200, 20, QStringLiteral("Page [Page#] / [TotalPages#]")), 8)->hAlign =
        Qt::AlignRight;
}

QString periodSubtitle(const QString &styy, const QString &stmm, const QString &enyy, const QString &enmm)
{
    return QStringLiteral("(조회월: ") + styy + QLatin1Char('.') + stmm + QLatin1Char('-') + enyy + QLatin1Char('.') + enmm +
           QLatin1Char(')');
}

} // namespace LevelReport

namespace LevelReport {

bool preview(TGridView *view, const TTable &table, const TLayout &layout, const TPrint &print, QWidget *parent)
{
    TReport rep;
    if (print.detach)
        view->beginUpdate();
    const QString file = TPaths::reportFile(print.templateName);
    bool ok = true;
    if (QFileInfo::exists(file))
        ok = rep.loadFromFile(file);
    else if (print.design)
        print.design(rep);
    if (ok) {
        if (print.fill)
            print.fill(rep);
        ReportLogo::fill(rep, print.logoPicture);
        rep.setDataSet(print.dataSet, dataSet(table, layout));
        ok = rep.prepare();
    }
    if (print.detach)
        view->endUpdate();
    if (view->recordCount() > 0)
        view->setFocusedRecord(view->recordAt(0));
    if (!ok) {
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + rep.lastError());
        return false;
    }
    rep.showPreview(parent);
    return true;
}

} // namespace LevelReport
