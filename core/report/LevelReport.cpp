#include "core/report/LevelReport.h"

#include "core/report/BytesIndex.h"

#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/report/ReportLogo.h"
#include "core/db/FbFetch.h"
#include "core/db/CellValue.h"
#include "core/Paths.h"
#include "core/Resource.h"

#include <QFileInfo>

#include "core/PublicFuncMoney.h"

#include <QHash>
#include <QHashFunctions>
#include <cstring>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <limits>
#include <unordered_map>
#include <optional>
#include <string>

namespace LevelReport {

// The cells of a built report (see the header): row-major, eight bytes a cell, in chunks so
// that a year of rows never needs one block the size of all of them (nor a copy while it grows).
class TCells final : public TGridSource
{
public:
    static constexpr size_t kChunk = 4096;
    // A Null amount: a NaN no arithmetic makes.
    static constexpr quint64 kNullAmount = 0x7FF400000000DEADull;

    explicit TCells(std::vector<uint8_t> money)
        : texts(money.size(), std::vector<QVariant>(1)), m_money(std::move(money)), m_width(m_money.size())
    {
    }
    int rowCount() const override { return int(order.size()); }
    QVariant cell(int row, int column) const override
    {
        if (row < 0 || size_t(row) >= order.size() || column < 0 || size_t(column) >= m_width)
            return {};
        return stored(order[size_t(row)], column);
    }
    size_t width() const { return m_width; }
    bool money(int column) const { return m_money[size_t(column)] != 0; }
    // A stored row's cell (rows stored in the order they were added).
    QVariant stored(size_t at, int column) const { return decode(row(at)[column], column); }
    QVariant decode(quint64 v, int column) const
    {
        if (m_money[size_t(column)]) {
            if (v == kNullAmount)
                return {};
            double d;
            std::memcpy(&d, &v, sizeof d);
            return d;
        }
        return texts[size_t(column)][size_t(v)];
    }
    // A new stored row, every cell 0 (a Null text); its index.
    size_t add()
    {
        if (m_stored % kChunk == 0)
            m_chunks.push_back(std::make_unique<quint64[]>(kChunk * std::max<size_t>(m_width, 1)));
        return m_stored++;
    }
    quint64 *row(size_t at) { return &m_chunks[at / kChunk][(at % kChunk) * m_width]; }
    const quint64 *row(size_t at) const { return &m_chunks[at / kChunk][(at % kChunk) * m_width]; }

    std::vector<std::uint32_t> order;            // table row -> stored row
    std::vector<std::vector<QVariant>> texts;    // per column: text number -> value; 0: Null

private:
    std::vector<uint8_t> m_money;
    size_t m_width;
    std::vector<std::unique_ptr<quint64[]>> m_chunks;
    size_t m_stored = 0;
};

namespace {

// Cells into a TCells as they are read or made: each distinct text of a column kept once,
// found again by its bytes as read (no text made for a value seen before) or by its text.
class TCellWriter
{
public:
    explicit TCellWriter(TCells &cells) : m_cells(cells), m_last(cells.width()), m_byBytes(cells.width()), m_textOfBytes(cells.width()), m_byText(cells.width()) {}
    quint64 null(int column) const { return m_cells.money(column) ? TCells::kNullAmount : 0; }
    quint64 amount(double d) const
    {
        quint64 v;
        std::memcpy(&v, &d, sizeof v);
        return v;
    }
    // A value as the table keeps it (cellOf: an amount as a double, the rest as text).
    quint64 encode(int column, const QVariant &v)
    {
        if (isNullValue(v))
            return null(column);
        if (m_cells.money(column))
            return amount(v.toDouble());
        const QString text = v.toString();
        QHash<QString, quint32> &known = m_byText[size_t(column)];
        if (const auto it = known.constFind(text); it != known.cend())
            return it.value();
        const quint32 id = add(column, v.typeId() == QMetaType::QString ? v : QVariant(text));
        known.insert(text, id);
        return id;
    }
    // The column of the row being read, as cellOf(rows, at, money) gives it.
    template <class TRowsRead>
    quint64 read(const TRowsRead &q, int at, int column)
    {
        if (q.isNull(at))
            return null(column);
        if (m_cells.money(column))
            return amount(q.number(at));
        const char *data;
        int size;
        if (!q.bytes(at, &data, &size))
            return encode(column, QVariant(q.text(at)));
        // The rows come by their sources' order: a code often repeats the row before's.
        TLast &last = m_last[size_t(column)];
        if (last.id && size_t(size) == last.bytes.size() && std::memcmp(data, last.bytes.data(), size_t(size)) == 0)
            return last.id;
        bool added;
        const quint32 seen = m_byBytes[size_t(column)].find(data, size_t(size), &added);
        std::vector<quint32> &idOf = m_textOfBytes[size_t(column)];
        if (added)
            idOf.push_back(add(column, QVariant(q.text(at))));
        const quint32 id = idOf[seen];
        last.bytes.assign(data, size_t(size));
        last.id = id;
        return id;
    }

private:
    quint32 add(int column, const QVariant &v)
    {
        std::vector<QVariant> &t = m_cells.texts[size_t(column)];
        t.push_back(v);
        return quint32(t.size() - 1);
    }
    struct TLast {
        std::string bytes;
        quint32 id = 0;                  // 0: none yet
    };
    TCells &m_cells;
    std::vector<TLast> m_last;
    std::vector<TBytesIndex> m_byBytes;
    std::vector<std::vector<quint32>> m_textOfBytes; // per column: bytes' number -> text number
    std::vector<QHash<QString, quint32>> m_byText;
};

// The value a result cell takes in the table: money as double, the rest as text.
QVariant cellOf(const QVariant &v, bool money)
{
    if (isNullValue(v))
        return {};
    return money ? QVariant(v.toDouble()) : QVariant(v.toString());
}
// The same for a value read, kept as it is where it already has the cell's type.
QVariant cellOf(QVariant &&v, bool money)
{
    if (isNullValue(v))
        return {};
    if (v.typeId() == (money ? QMetaType::Double : QMetaType::QString))
        return std::move(v);
    return money ? QVariant(v.toDouble()) : QVariant(v.toString());
}

// The same for a column of the row being read, made from the read's buffer at once.
QVariant cellOf(const FbFetch::TRows &rows, int column, bool money)
{
    if (rows.isNull(column))
        return {};
    return money ? QVariant(rows.number(column)) : QVariant(rows.text(column));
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
    const bool an = isNullValue(a), bn = isNullValue(b);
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
    // No ORDER BY: the engine would carry every column of every row through its sort (wide
    // records, text keys by collation); build() sorts the rows it read by their keys instead.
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

// The record build reads: the statement's rows, or a row source's in the same fields.
class TRecord
{
public:
    TRecord(const TPlan &plan, TRowSource *source) : m_source(source)
    {
        if (!source) {
            TBinds binds;
            m_rows.emplace(sqlOf(plan, &binds), binds);
            return;
        }
        m_fields = fieldsOf(plan.q);
        for (const TField &f : m_fields)
            m_names << (f.kind == TField::TKind::Listed ? kListed : f.alias.toUpper());
        source->open(plan.q, m_fields);
    }
    QString name(int c) const { return m_source ? m_names.at(c) : m_rows->name(c); }
    int indexOf(const QString &alias) const
    {
        if (!m_source)
            return m_rows->indexOf(alias);
        for (qsizetype i = 0; i < m_fields.size(); ++i)
            if (m_names.at(i).compare(alias, Qt::CaseInsensitive) == 0 &&
                (alias != kListed || m_fields[size_t(i)].kind == TField::TKind::Listed))
                return int(i);
        return -1;
    }
    QMetaType type(int c) const { return m_source ? m_source->type(c) : m_rows->type(c); }
    bool next() { return m_source ? m_source->next() : m_rows->next(); }
    int part() const { return m_source ? m_source->part() : 0; }
    bool isNull(int c) const { return m_source ? m_source->isNull(c) : m_rows->isNull(c); }
    QString text(int c) const { return m_source ? m_source->text(c) : m_rows->text(c); }
    double number(int c) const { return m_source ? m_source->number(c) : m_rows->number(c); }
    QVariant value(int c) const { return m_source ? m_source->value(c) : m_rows->value(c); }
    // The engine's bytes of a text read by the statement, or a source's where it has them.
    bool bytes(int c, const char **data, int *size) const
    {
        return m_source ? m_source->bytes(c, data, size) : m_rows->bytes(c, data, size);
    }

private:
    TRowSource *m_source;
    std::optional<FbFetch::TRows> m_rows;
    std::vector<TField> m_fields;
    QStringList m_names;
};

QVariant cellOf(const TRecord &rows, int column, bool money)
{
    if (rows.isNull(column))
        return {};
    return money ? QVariant(rows.number(column)) : QVariant(rows.text(column));
}

// One row read; its result cells are the stored row `at` of the report's cells.
struct TRead {
    bool listed = true;
    size_t at = 0;                       // its place in the reading order (TFlat's rows, the stored rows)
};

// The columns read beside the result, taken out of each row as it is read and held side by
// side, so that sorting, grouping, name look-ups and sums walk compact numbers instead of
// the rows' values: a number per code (every column a level groups by, sorts by, looks a
// name up by or takes the maximum of: one number per distinct value of its column, trailing
// blanks ignored as the database compares them, 0 for Null) and the cents of every summed
// amount.
struct TFlat {
    std::vector<int> codeSlot;           // column index -> slot among the codes, -1 not coded
    std::vector<int> centSlot;           // column index -> slot among the amounts, -1 not summed
    size_t codes = 0, cents = 0;         // slots per row
    std::vector<int> code;               // rows x codes
    std::vector<std::int64_t> cent;      // rows x cents; kNull for a Null amount
    std::vector<QHash<QString, int>> number; // per code slot: text -> number
    std::vector<std::vector<QVariant>> value; // per code slot: number -> a value read (0: Null)
    static constexpr std::int64_t kNull = std::numeric_limits<std::int64_t>::min();

    int codeOf(size_t row, int column) const { return code[row * codes + size_t(codeSlot[size_t(column)])]; }
    // The value of a coded column on a row (of its trailing-blank variants, the first read).
    const QVariant &valueAt(size_t row, int column) const
    {
        return value[size_t(codeSlot[size_t(column)])][size_t(codeOf(row, column))];
    }
    std::int64_t centOf(size_t row, int column) const { return cent[row * cents + size_t(centSlot[size_t(column)])]; }
    void add(const std::vector<QVariant> &cells)
    {
        const size_t row = open();
        for (size_t c = 0; c < cells.size(); ++c)
            put(row, int(c), cells[c]);
    }

    // The same one column at a time, into a row opened before: a code by its number, an
    // amount by its cents, or a value read as add takes it.
    size_t open()
    {
        code.resize(code.size() + codes);
        cent.resize(cent.size() + cents);
        return rows++;
    }
    void put(size_t row, int column, const QVariant &v)
    {
        if (const int slot = codeSlot[size_t(column)]; slot >= 0)
            code[row * codes + size_t(slot)] = numberOf(size_t(slot), v);
        if (const int slot = centSlot[size_t(column)]; slot >= 0)
            cent[row * cents + size_t(slot)] = isNullValue(v) ? kNull : TMoney::toCents(v.toDouble());
    }
    void putCode(size_t row, int column, int n) { code[row * codes + size_t(codeSlot[size_t(column)])] = n; }
    void putCents(size_t row, int column, std::int64_t c) { cent[row * cents + size_t(centSlot[size_t(column)])] = c; }
    int numberOf(int column, const QVariant &v) { return numberOf(size_t(codeSlot[size_t(column)]), v); }

private:
    size_t rows = 0;
    int numberOf(size_t slot, const QVariant &v)
    {
        if (isNullValue(v))
            return 0;
        QString text = v.toString();
        const qsizetype n = padless(text).size();
        if (n < text.size())
            text.truncate(n);
        auto it = number[slot].constFind(text);
        if (it != number[slot].cend())
            return it.value();
        const int id = int(value[slot].size());
        number[slot].insert(text, id);
        value[slot].push_back(v);
        return id;
    }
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
    std::unordered_map<std::u16string, int> index; // group key (codesKey) -> groups[]
    std::vector<TGroup> groups;
    int lastRow = -1, lastGroup = -1;    // the group of the row added before
};

// Whether two rows fall in one group of the keys (as GROUP BY compares them).
bool sameGroup(const TFlat &flat, const TRead &a, const TRead &b, const std::vector<int> &keys)
{
    for (int c : keys)
        if (flat.codeOf(a.at, c) != flat.codeOf(b.at, c))
            return false;
    return true;
}

// The codes of a row as one key (a group's, a name's).
std::u16string codesKey(const TFlat &flat, const TRead &r, const std::vector<int> &columns)
{
    std::u16string key;
    for (int c : columns) {
        const auto n = std::uint32_t(flat.codeOf(r.at, c));
        key += char16_t(n >> 16);
        key += char16_t(n & 0xFFFF);
    }
    return key;
}

// The order of two values of one sort key, as the database sorts them: Null first, then
// numbers by value, then text in binary order without its trailing blanks.
int orderOf(const QVariant &a, const QVariant &b)
{
    const bool an = isNullValue(a), bn = isNullValue(b);
    if (an || bn)
        return an == bn ? 0 : an ? -1 : 1;
    const bool ax = isNumber(a), bx = isNumber(b);
    if (ax != bx)
        return ax ? -1 : 1;
    return compareValues(a, b);
}

int orderOf(const std::vector<QVariant> &a, const std::vector<QVariant> &b, const std::vector<int> &keys)
{
    for (int c : keys)
        if (const int d = orderOf(a[size_t(c)], b[size_t(c)]))
            return d;
    return 0;
}

// The rows read, put in the order of the report's sort keys (equal keys keep the order they
// were read in). The statement does not sort: the engine would carry every column of every
// row through its sort and compare text keys through their collation. Each key's distinct
// values (numbered as the rows were read) are ranked once, and the rows sorted by their ranks.
void sortRead(const TPlan &plan, const TFlat &flat, std::vector<TRead> &read)
{
    const std::vector<int> &keys = plan.orderIndex;
    const size_t k = keys.size();
    if (k == 0 || read.size() < 2)
        return;
    std::vector<std::vector<int>> rankOf(k);
    for (size_t i = 0; i < k; ++i) {
        const auto slot = size_t(flat.codeSlot[size_t(keys[i])]);
        const std::vector<QVariant> &values = flat.value[slot];
        // Each value's place taken out once (its kind, its number or its text without the
        // trailing blanks), so that ranking many distinct values compares them directly.
        struct TKey {
            int kind;                    // 0 Null, 1 number, 2 text
            double number = 0;
            QStringView text = {};
        };
        std::vector<QString> texts(values.size());
        std::vector<TKey> place(values.size());
        for (size_t id = 0; id < values.size(); ++id) {
            const QVariant &v = values[id];
            if (isNullValue(v)) {
                place[id] = {0};
            } else if (isNumber(v)) {
                place[id] = {1, v.toDouble()};
            } else {
                texts[id] = v.toString();
                place[id] = {2, 0, padless(texts[id])};
            }
        }
        auto order = [&](int a, int b) {
            const TKey &x = place[size_t(a)], &y = place[size_t(b)];
            if (x.kind != y.kind)
                return x.kind < y.kind ? -1 : 1;
            if (x.kind == 1)
                return x.number < y.number ? -1 : x.number > y.number ? 1 : 0;
            if (x.kind == 2) {
                const int c = x.text.compare(y.text);
                return c < 0 ? -1 : c > 0 ? 1 : 0;
            }
            return 0;
        };
        std::vector<int> ids(values.size());
        for (size_t id = 0; id < ids.size(); ++id)
            ids[id] = int(id);
        std::sort(ids.begin(), ids.end(), [&](int a, int b) { return order(a, b) < 0; });
        std::vector<int> &rank = rankOf[i];
        rank.resize(values.size());
        for (size_t at = 0; at < ids.size(); ++at)
            rank[size_t(ids[at])] = at > 0 && order(ids[at - 1], ids[at]) == 0 ? rank[size_t(ids[at - 1])] : int(at);
    }
    auto rankAt = [&](const TRead &r, size_t i) { return rankOf[i][size_t(flat.codeOf(r.at, keys[i]))]; };
    bool sorted = true;
    for (size_t j = 1; j < read.size() && sorted; ++j)
        for (size_t i = 0; i < k; ++i)
            if (const int a = rankAt(read[j - 1], i), b = rankAt(read[j], i); a != b) {
                sorted = a < b;
                break;
            }
    if (sorted)
        return;
    // Sorted by the last key first, then by each key before it, each pass keeping the order
    // of equal ranks: the order of all keys, rows of equal keys in the order they were read.
    std::vector<TRead> moved(read.size());
    std::vector<size_t> count;
    for (size_t i = k; i-- > 0;) {
        count.assign(rankOf[i].size() + 1, 0);
        for (const TRead &r : read)
            ++count[size_t(rankAt(r, i)) + 1];
        if (std::count(count.begin(), count.end(), 0) >= std::ptrdiff_t(count.size()) - 1)
            continue; // one rank: nothing moves
        for (size_t b = 1; b < count.size(); ++b)
            count[b] += count[b - 1];
        for (const TRead &r : read)
            moved[count[size_t(rankAt(r, i))]++] = r;
        read.swap(moved);
    }
}

TTotal totalOf(const TLevel &l, const TColumn &c) { return l.totals.value(c.alias, c.total); }

// The codes of a row that a name is looked up by, as one key, trailing blanks left out as
// the database compares text; empty where a code is Null (a join matches nothing then).
QString codeKey(const std::vector<QVariant> &codes)
{
    QString key;
    for (const QVariant &v : codes) {
        if (isNullValue(v))
            return {};
        key += padless(v.toString());
        key += QChar(0);
    }
    return key;
}


// The looked-up names of the rows read: each table read once for the distinct codes of the
// rows (a few hundred codes a statement), where a join to every row would look each row's
// codes up again.
void lookUpNames(const TQuery &query, const TPlan &plan, const TFlat &flat, std::vector<TRead> &read,
                 const std::vector<bool> &isMoney, TCells &cells, TCellWriter &writer)
{
    // What one table gives: key -> name, per table, key columns, condition and name column.
    QHash<QString, QHash<QString, QVariant>> found;
    QHash<QString, QSet<QString>> askedOf;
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
        // The distinct codes of the rows, each with a row that has them.
        std::unordered_map<std::u16string, size_t> distinct;
        if (sources.size() == 1) {
            // One code: its distinct values are its numbers, each with the first row that has it.
            std::vector<size_t> firstOf(flat.value[size_t(flat.codeSlot[size_t(sources[0])])].size(), read.size());
            for (size_t at = 0; at < read.size(); ++at)
                if (size_t &first = firstOf[size_t(flat.codeOf(read[at].at, sources[0]))]; first == read.size())
                    first = at;
            for (const size_t at : firstOf)
                if (at < read.size())
                    distinct.try_emplace(codesKey(flat, read[at], sources), at);
        } else {
            for (size_t at = 0; at < read.size(); ++at)
                if (at == 0 || !sameGroup(flat, read[at], read[at - 1], sources))
                    distinct.try_emplace(codesKey(flat, read[at], sources), at);
        }
        // The codes' texts as the table is asked for them, Null codes matching nothing.
        std::unordered_map<std::u16string, QString> keyOf;
        QStringList firsts;
        QSet<QString> seenFirst;
        std::vector<QVariant> codes(sources.size());
        for (const auto &[tuple, at] : distinct) {
            for (size_t k = 0; k < sources.size(); ++k)
                codes[k] = flat.valueAt(read[at].at, sources[k]);
            const QString key = codeKey(codes);
            keyOf.emplace(tuple, key);
            if (key.isEmpty() || asked.contains(key))
                continue;
            asked.insert(key);
            const QString first = codes[0].toString();
            if (!seenFirst.contains(padless(first).toString())) {
                seenFirst.insert(padless(first).toString());
                firsts << first;
            }
        }
        readNames(n, keyColumns, firsts, names);
        std::unordered_map<std::u16string, quint64> nameOf;
        for (const auto &[tuple, key] : keyOf)
            nameOf.emplace(tuple, writer.encode(int(i), key.isEmpty() ? QVariant() : cellOf(names.value(key), isMoney[size_t(i)])));
        // A name of one code is found by the code's number.
        std::vector<quint64> byNumber;
        if (sources.size() == 1) {
            byNumber.resize(flat.value[size_t(flat.codeSlot[size_t(sources[0])])].size());
            for (const auto &[tuple, at] : distinct)
                byNumber[size_t(flat.codeOf(read[at].at, sources[0]))] = nameOf.at(tuple);
        }
        for (size_t at = 0; at < read.size(); ++at) {
            TRead &r = read[at];
            quint64 &cell = cells.row(r.at)[i];
            if (at > 0 && sameGroup(flat, r, read[at - 1], sources))
                cell = cells.row(read[at - 1].at)[i];
            else if (!byNumber.empty())
                cell = byNumber[size_t(flat.codeOf(r.at, sources[0]))];
            else
                cell = nameOf.at(codesKey(flat, r, sources));
        }
    }
}

} // namespace

QString codesKey(const std::vector<QVariant> &codes) { return codeKey(codes); }

bool sameCode(const QVariant &a, const QVariant &b) { return compareValues(a, b) == 0; }

bool sameCodes(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameCode(a[i], b[i]))
            return false;
    return true;
}

void readNames(const TName &n, const QStringList &keyColumns, const QStringList &firsts, QHash<QString, QVariant> &names)
{
    constexpr int kChunk = 200;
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
        // Through the lean read, so that inside a report's snapshot the names are of its moment.
        FbFetch::TRows q(sql, binds);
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
}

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

std::vector<TField> fieldsOf(const TQuery &query)
{
    const TPlan plan(query);
    std::vector<TField> out;
    for (qsizetype i = 0; i < query.select.size(); ++i)
        if (plan.itemAt[size_t(i)] >= 0)
            out.push_back({TField::TKind::Result, query.select.at(i).alias});
    for (int c : plan.ownRead)
        out.push_back({TField::TKind::Read, plan.aliasOf(c)});
    if (plan.hasDetailOnly)
        out.push_back({TField::TKind::Listed, {}});
    return out;
}

namespace {

TTable buildWith(const TQuery &ordered, const QStringList &money, const QStringList &leading, TRowSource *source)
{
    // The rows, their names and whatever a source reads for them: all of one moment.
    const FbFetch::TSnapshot snapshot;
    TQuery query = ordered;
    if (!leading.isEmpty()) {
        auto rank = [&](const TItem &it) {
            for (qsizetype i = 0; i < leading.size(); ++i)
                if (leading.at(i).compare(it.alias, Qt::CaseInsensitive) == 0)
                    return i;
            return leading.size();
        };
        std::stable_sort(query.select.begin(), query.select.end(), [&](const TItem &a, const TItem &b) { return rank(a) < rank(b); });
    }
    const TPlan plan(query);
    TRecord q(plan, source);
    const int items = int(query.select.size());
    std::vector<bool> isMoney;
    TTable t;
    for (int i = 0; i < items; ++i) {
        const int at = plan.itemAt[size_t(i)];
        // A name looked up has no record field: its alias as the database would name it.
        t.fields << (at < 0 ? query.select.at(i).alias.toUpper() : q.name(at));
        isMoney.push_back(money.contains(query.select.at(i).alias, Qt::CaseInsensitive));
    }
    const int listedAt = q.indexOf(kListed);
    const size_t width = size_t(plan.levelIndex) + 1;

    // The level plans first: what the rows read must give them.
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
    TFlat flat;
    flat.codeSlot.assign(width, -1);
    flat.centSlot.assign(width, -1);
    auto coded = [&](int c) {
        if (flat.codeSlot[size_t(c)] < 0)
            flat.codeSlot[size_t(c)] = int(flat.codes++);
    };
    for (const TLevelPlan &lp : levels) {
        for (int c : lp.keys)
            coded(c);
        for (int c : lp.terms)
            if (flat.centSlot[size_t(c)] < 0)
                flat.centSlot[size_t(c)] = int(flat.cents++);
    }
    for (const TItem &it : query.select)
        for (const auto &[column, alias] : it.name.keys)
            coded(plan.index(alias));
    for (int c : plan.orderIndex)
        coded(c);
    for (const TLevelPlan &lp : levels)
        for (int c : lp.maxima)
            coded(c);
    flat.number.resize(flat.codes);
    flat.value.assign(flat.codes, std::vector<QVariant>(1)); // number 0: Null

    // A read column that a result column shows as read, in the type the result cell keeps
    // (text as text, an amount as a double), is taken from that cell, not read twice.
    std::vector<int> sameAsItem(plan.fetched.size(), -1);
    for (size_t f = 0; f < plan.fetched.size(); ++f)
        for (int i = 0; i < items && sameAsItem[f] < 0; ++i)
            if (plan.itemAt[size_t(i)] == plan.cellAt[f] &&
                q.type(plan.cellAt[f]).id() == (isMoney[size_t(i)] ? QMetaType::Double : QMetaType::QString))
                sameAsItem[f] = i;

    // ---- the rows, read once ----
    std::vector<uint8_t> moneyColumns(isMoney.begin(), isMoney.end());
    const auto store = std::make_shared<TCells>(std::move(moneyColumns));
    TCellWriter writer(*store);
    std::vector<TRead> read;
    std::vector<uint8_t> parts;          // by stored row: its source's part, where any is not 0
    // A read column taken from a result text: its code found by the text's number in the
    // cells, so each distinct text is numbered once, not every row.
    std::vector<std::vector<int>> codeOfText(plan.fetched.size());
    // A read column of its own: an amount summed by its cents straight from the read, a text
    // coded by its bytes (the row before's again, or one seen before), each value coded once.
    struct TOwnCode {
        std::string last;
        int number = -1;
        TBytesIndex known;
        std::vector<int> numberOf;       // bytes' number -> code
    };
    std::vector<TOwnCode> ownCode(plan.fetched.size());
    std::vector<uint8_t> ownNumeric(plan.fetched.size());
    for (size_t f = 0; f < plan.fetched.size(); ++f)
        ownNumeric[f] = isNumber(QVariant(q.type(plan.cellAt[f])));
    auto readOwn = [&](size_t flatRow, size_t f) {
        const int c = plan.fetched[f], at = plan.cellAt[f];
        const bool coded = flat.codeSlot[size_t(c)] >= 0, summed = flat.centSlot[size_t(c)] >= 0;
        const char *data;
        int size;
        if (summed && !coded && ownNumeric[f]) {
            flat.putCents(flatRow, c, q.isNull(at) ? TFlat::kNull : TMoney::toCents(q.number(at)));
        } else if (coded && !summed && !q.isNull(at) && q.bytes(at, &data, &size)) {
            // A text by its bytes. A Null has none and takes Null's code below, never the code
            // of '', whose bytes are as empty.
            TOwnCode &own = ownCode[f];
            if (own.number < 0 || size_t(size) != own.last.size() || std::memcmp(data, own.last.data(), size_t(size)) != 0) {
                bool added;
                const quint32 seen = own.known.find(data, size_t(size), &added);
                if (added)
                    own.numberOf.push_back(flat.numberOf(c, q.value(at)));
                own.number = own.numberOf[seen];
                own.last.assign(data, size_t(size));
            }
            flat.putCode(flatRow, c, own.number);
        } else if (coded && !summed && ownNumeric[f]) {
            // A number coded by its bits: distinct values have distinct texts, so each is
            // numbered once as its text would be, without making the text of every row's.
            if (q.isNull(at)) {
                flat.putCode(flatRow, c, flat.numberOf(c, QVariant()));
                return;
            }
            const double d = q.number(at);
            if (std::fabs(d) >= 9007199254740992.0) { // past 2^53 a double may stand for several
                flat.put(flatRow, c, q.value(at));
                return;
            }
            TOwnCode &own = ownCode[f];
            bool added;
            const quint32 seen = own.known.find(reinterpret_cast<const char *>(&d), sizeof d, &added);
            if (added)
                own.numberOf.push_back(flat.numberOf(c, q.value(at)));
            flat.putCode(flatRow, c, own.numberOf[seen]);
        } else {
            flat.put(flatRow, c, q.value(at));
        }
    };
    while (q.next()) {
        TRead r;
        r.at = store->add();
        quint64 *row = store->row(r.at);
        for (int i = 0; i < items; ++i) {
            const int at = plan.itemAt[size_t(i)];
            row[i] = at < 0 ? writer.null(i) : writer.read(q, at, i);
        }
        const size_t flatRow = flat.open();
        for (size_t f = 0; f < plan.fetched.size(); ++f) {
            const int c = plan.fetched[f], i = sameAsItem[f];
            if (i < 0) {
                readOwn(flatRow, f);
                continue;
            }
            const quint64 v = row[i];
            const bool coded = flat.codeSlot[size_t(c)] >= 0, summed = flat.centSlot[size_t(c)] >= 0;
            if (!coded && !summed)
                continue;
            if (store->money(i) && !coded) {
                double d;
                std::memcpy(&d, &v, sizeof d);
                flat.putCents(flatRow, c, v == TCells::kNullAmount ? TFlat::kNull : TMoney::toCents(d));
            } else if (!store->money(i) && !summed) {
                std::vector<int> &known = codeOfText[f];
                if (v >= known.size())
                    known.resize(size_t(v) + 1, -1);
                if (known[size_t(v)] < 0)
                    known[size_t(v)] = flat.numberOf(c, store->decode(v, i));
                flat.putCode(flatRow, c, known[size_t(v)]);
            } else {
                flat.put(flatRow, c, store->decode(v, i));
            }
        }
        if (listedAt >= 0)
            r.listed = q.number(listedAt) == 1;
        if (const int p = q.part(); p != 0 || !parts.empty()) {
            parts.resize(r.at, 0);
            parts.push_back(uint8_t(std::clamp(p, 0, 255)));
        }
        read.push_back(r);
    }
    // Rows read out of their statement's order go part by part first: the sort keeps that
    // order among rows of equal keys, as it keeps the statement's.
    if (!parts.empty()) {
        // A source has a few parts: one counting pass keeps each part's rows in their order.
        std::vector<size_t> start(size_t(*std::max_element(parts.begin(), parts.end())) + 2, 0);
        for (const TRead &r : read)
            ++start[size_t(parts[r.at]) + 1];
        for (size_t p = 1; p < start.size(); ++p)
            start[p] += start[p - 1];
        std::vector<TRead> byPart(read.size());
        for (const TRead &r : read)
            byPart[start[size_t(parts[r.at])]++] = r;
        read.swap(byPart);
    }
    sortRead(plan, flat, read);
    lookUpNames(query, plan, flat, read, isMoney, *store, writer);

    // ---- every level's groups, in the same pass over the rows ----
    for (size_t r = 0; r < read.size(); ++r) {
        const TRead &row = read[r];
        for (TLevelPlan &lp : levels) {
            if (lp.level->listedOnly && !row.listed)
                continue;
            // The rows come in the order of the level keys: most rows fall in the group of the
            // row before, found without building its key.
            int g = -1;
            if (lp.lastRow >= 0 && sameGroup(flat, row, read[size_t(lp.lastRow)], lp.keys))
                g = lp.lastGroup;
            if (g < 0) {
                std::u16string key = codesKey(flat, row, lp.keys);
                if (const auto it = lp.index.find(key); it != lp.index.end()) {
                    g = it->second;
                } else {
                    g = int(lp.groups.size());
                    lp.index.emplace(std::move(key), g);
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
                const std::int64_t c = flat.centOf(row.at, lp.terms[i]);
                if (c == TFlat::kNull)
                    continue;
                grp.cents[i] += c;
                grp.seen[i] = true;
            }
            for (size_t i = 0; i < lp.maxima.size(); ++i) {
                const QVariant &v = flat.valueAt(row.at, lp.maxima[i]);
                if (!isNullValue(v) && (grp.max[i].isNull() || compareValues(v, grp.max[i]) > 0))
                    grp.max[i] = v;
            }
        }
    }

    // ---- the level rows ----
    struct TBuilt {
        size_t stored = 0;               // its result cells: this stored row
        std::vector<QVariant> cells;     // its columns, the sort keys among them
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
                    cells[size_t(c)] = grp.first < 0 ? QVariant() : flat.valueAt(read[size_t(grp.first)].at, c);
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
            b.stored = store->add();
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
                            return grp.first < 0 || f < 0 ? QVariant() : store->stored(read[size_t(grp.first)].at, f);
                        });
                    v = it.level(row);
                } else {
                    const int c = plan.index(it.alias);
                    if (c < 0)
                        throw std::logic_error("level report: no rule for " + it.alias.toStdString());
                    v = cells[size_t(c)];
                }
                store->row(b.stored)[i] = writer.encode(i, cellOf(v, isMoney[size_t(i)]));
            }
            b.cells = std::move(cells);
            built.push_back(std::move(b));
        }
    }

    // ---- everything in the sort order: the level rows merged into the rows read ----
    std::stable_sort(built.begin(), built.end(),
                     [&](const TBuilt &a, const TBuilt &b) { return orderOf(a.cells, b.cells, plan.orderIndex) < 0; });
    std::vector<size_t> listed;
    listed.reserve(read.size());
    for (size_t r = 0; r < read.size(); ++r)
        if (read[r].listed)
            listed.push_back(r);
    std::vector<std::uint32_t> &order = store->order;
    order.reserve(listed.size() + built.size());
    size_t d = 0;
    for (TBuilt &b : built) {
        // A level row follows every row read whose keys do not sort after its own.
        const auto after = std::upper_bound(listed.begin() + std::ptrdiff_t(d), listed.end(), b, [&](const TBuilt &x, size_t r) {
            for (int c : plan.orderIndex)
                if (const int o = orderOf(x.cells[size_t(c)], flat.valueAt(read[r].at, c)))
                    return o < 0;
            return false;
        });
        for (const size_t upto = size_t(after - listed.begin()); d < upto;)
            order.push_back(std::uint32_t(read[listed[d++]].at));
        order.push_back(std::uint32_t(b.stored));
    }
    while (d < listed.size())
        order.push_back(std::uint32_t(read[listed[d++]].at));
    t.rows.setCells(store);
    return t;
}

} // namespace

TTable build(const TQuery &query, const QStringList &money, const QStringList &leading)
{
    return buildWith(query, money, leading, nullptr);
}

TTable build(const TQuery &query, const QStringList &money, const QStringList &leading, TRowSource &rows)
{
    return buildWith(query, money, leading, &rows);
}

int TTable::field(const QString &alias) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(alias, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TTable::value(int row, const QString &alias) const { return value(row, field(alias)); }

QVariant TTable::value(int row, int f) const
{
    if (row < 0 || row >= rowCount() || f < 0)
        return {};
    return rows.cell(size_t(row), f);
}

size_t TRowList::size() const { return m_cells ? m_cells->order.size() : m_list.size(); }

void TRowList::setCells(std::shared_ptr<const TCells> cells)
{
    m_list.clear();
    m_cells = std::move(cells);
}

QVariant TRowList::cell(size_t row, int column) const
{
    if (m_cells)
        return m_cells->cell(int(row), column);
    if (row >= m_list.size() || column < 0 || column >= m_list[row].size())
        return {};
    return m_list[row].at(column);
}

std::vector<QVariantList> TRowList::copyLists() const
{
    if (!m_cells)
        return m_list;
    std::vector<QVariantList> out(m_cells->order.size());
    const int width = int(m_cells->width());
    for (size_t r = 0; r < out.size(); ++r) {
        out[r].reserve(width);
        for (int c = 0; c < width; ++c)
            out[r] << m_cells->stored(m_cells->order[r], c);
    }
    return out;
}

std::vector<QVariantList> &TRowList::lists() const
{
    if (m_cells) {
        m_list = copyLists();
        m_cells.reset();
    }
    return m_list;
}

TTable run(const QString &sql, const TBinds &binds, const QStringList &money, const QList<TNamedColumn> &names)
{
    const FbFetch::TSnapshot snapshot; // the rows and their names of one moment
    TTable t = run(sql, binds, money);
    for (const TNamedColumn &named : names) {
        const TName &n = named.name;
        const int at = t.field(named.alias);
        if (at < 0)
            throw std::logic_error("level report: no column " + named.alias.toStdString());
        std::vector<int> sources;
        QStringList keyColumns;
        for (const auto &[column, alias] : n.keys) {
            sources.push_back(t.field(alias));
            if (sources.back() < 0)
                throw std::logic_error("level report: no column " + alias.toStdString());
            keyColumns << column;
        }
        // The distinct codes of the rows; each table is asked once for their first keys.
        QHash<QString, QVariant> found;
        QStringList firsts;
        QSet<QString> seenFirst;
        std::vector<QVariant> codes(sources.size());
        std::vector<QString> keyOfRow(t.rows.size());
        for (size_t r = 0; r < t.rows.size(); ++r) {
            for (size_t k = 0; k < sources.size(); ++k)
                codes[k] = t.rows[r].at(sources[k]);
            keyOfRow[r] = codeKey(codes);
            if (keyOfRow[r].isEmpty())
                continue;
            const QString first = padless(codes[0].toString()).toString();
            if (!seenFirst.contains(first)) {
                seenFirst.insert(first);
                firsts << codes[0].toString();
            }
        }
        readNames(n, keyColumns, firsts, found);
        const bool isMoney = money.contains(named.alias, Qt::CaseInsensitive);
        QHash<QString, QVariant> cells;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            if (keyOfRow[r].isEmpty()) {
                t.rows[r][at] = QVariant();
                continue;
            }
            auto it = cells.constFind(keyOfRow[r]);
            if (it == cells.cend())
                it = cells.insert(keyOfRow[r], cellOf(found.value(keyOfRow[r]), isMoney));
            t.rows[r][at] = it.value();
        }
    }
    return t;
}

TTable run(const QString &sql, const TBinds &binds, const QStringList &money)
{
    FbFetch::TRows q(sql, binds);
    TTable t;
    std::vector<bool> isMoney;
    const int n = q.columns();
    for (int i = 0; i < n; ++i) {
        t.fields << q.name(i);
        isMoney.push_back(money.contains(q.name(i), Qt::CaseInsensitive));
    }
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << cellOf(q, i, isMoney[size_t(i)]);
        t.rows.push_back(std::move(row));
    }
    return t;
}

QStringList gridOrder(const TLayout &layout)
{
    QStringList out;
    for (const TOutput &o : layout.columns)
        out << o.alias;
    return out;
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
        c.hint = o.hint;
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
    bool inPlace = true; // the grid's columns are the table's first fields, in their order
    for (int c = 0; c < view->columnCount(); ++c) {
        source.push_back(table.field(view->column(c).field));
        inPlace = inPlace && source.back() == c;
    }
    const bool compact = bool(table.rows.cells());
    std::vector<TGridRow> rows;
    if (!compact)
        rows.reserve(table.rows.size());
    static const std::vector<QVariantList> none;
    for (const QVariantList &r : compact ? none : table.rows.list()) {
        if (inPlace) {
            rows.push_back(r); // shared with the table until one of them changes it
            continue;
        }
        TGridRow g;
        g.reserve(int(source.size()));
        for (int f : source)
            g << (f >= 0 && f < r.size() ? r.at(f) : QVariant());
        rows.push_back(std::move(g));
    }
    const int levelField = table.field(layout.levelAlias);
    const int footerField = layout.footerAlias.isEmpty() ? -1 : table.field(layout.footerAlias);
    auto cell = [&](int r, int f) { return table.value(r, f); };
    std::vector<uint8_t> skip(table.rows.size(), 0);
    QHash<int, QString> styles;
    QHash<QString, QString> styleByCode;
    // In compact cells a code is its text's number: each distinct code is looked at once.
    const TCells *cells = compact ? table.rows.cells().get() : nullptr;
    auto textNumber = [&](int r, int f) -> qint64 {
        if (!cells || f < 0 || size_t(f) >= cells->width() || cells->money(f))
            return -1;
        return qint64(cells->row(cells->order[size_t(r)])[f]);
    };
    struct TSeen {
        bool known = false;
        QString style;
        bool skip = false;
    };
    std::vector<TSeen> seenLevel, seenFooter;
    auto seen = [](std::vector<TSeen> &all, qint64 n) -> TSeen * {
        if (n < 0)
            return nullptr;
        if (all.size() <= size_t(n))
            all.resize(size_t(n) + 1);
        return &all[size_t(n)];
    };
    for (int r = 0; r < table.rowCount(); ++r) {
        TSeen own, *level = seen(seenLevel, textNumber(r, levelField));
        if (!level)
            level = &own;
        if (!level->known) {
            const QString code = cell(r, levelField).toString();
            auto known = styleByCode.constFind(code);
            if (known == styleByCode.cend())
                known = styleByCode.insert(code, styleOf(layout, code));
            level->style = known.value();
            level->skip = code != layout.detailCode;
            level->known = true;
        }
        if (!level->style.isEmpty())
            styles.insert(r, level->style);
        // The footer adds up the detail rows alone; the total rows already hold their sums.
        if (layout.footerAlias.isEmpty()) {
            skip[size_t(r)] = level->skip;
        } else {
            TSeen ownFooter, *footer = seen(seenFooter, textNumber(r, footerField));
            if (!footer)
                footer = &ownFooter;
            if (!footer->known) {
                footer->skip = layout.footerCodes.contains(cell(r, footerField).toString()) == layout.footerExcept;
                footer->known = true;
            }
            skip[size_t(r)] = footer->skip;
        }
    }
    view->beginUpdate();
    // The grid reads the table's own cells: the rows are held once.
    if (compact)
        view->setSource(table.rows.cells(), std::move(source), std::move(skip), std::move(styles));
    else
        view->setRows(std::move(rows), std::move(skip), std::move(styles));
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
    d.rows = table.rows.copyLists();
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
