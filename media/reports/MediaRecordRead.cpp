/*
 * Runs one statement and turns its rows into a LevelReport::TTable, doing the name look-ups, the
 * sorting and the cell rules in memory. read() first maps the statement's columns onto result
 * fields, then goes through the rows once, numbering texts through TTexts and keeping the numbers
 * later steps need. Names, choices and derived cells are filled from those numbers in that order,
 * and sorting comes last. Whatever adds a result field has to happen before the first row is read,
 * since each row is sized from the finished field list.
 */
#include "media/reports/MediaRecordRead.h"

#include "core/PublicFuncMoney.h"
#include "core/db/FbFetch.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace MediaRecordRead {

// The result is a view into s, so s has to outlive it. Only the ordinary blank is dropped: "A1  "
// gives "A1", and a text of nothing but blanks gives an empty view.
QStringView padless(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return QStringView(s).first(n);
}

QString substring(const QString &text, int from, int count)
{
    QString out = QStringLiteral("");
    int at = 0;
    for (qsizetype i = 0; i < text.size() && at < from + count; ++at) {
        // at counts characters while i counts UTF-16 units, so a surrogate pair moves i by two and
        // at by one. On "ABCD" with from 1 and count 2, "A" is passed over, "B" and "C" are taken
        // and the loop stops at 3.
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (at >= from)
            out += QStringView(text).mid(i, width);
        i += width;
    }
    return out;
}

int TTexts::add(const FbFetch::TRows &rows, int column) { return rows.isNull(column) ? -1 : add(rows.text(column)); }

int TTexts::add(const QString &text)
{
    // Texts are matched whole here, blanks included: "A" and "A " get different numbers, and
    // places() later gives them one place.
    const auto it = m_ids.constFind(text);
    if (it != m_ids.cend())
        return it.value();
    const int id = int(m_cells.size());
    m_ids.insert(text, id);
    m_cells.emplace_back(text);
    return id;
}

// Each cell is made from a QString in add(), which is what makes the cast valid. The id must not
// be -1, and the reference holds only until the next add(), which may move the cells.
const QString &TTexts::text(int id) const { return *static_cast<const QString *>(m_cells[size_t(id)].constData()); }

std::vector<int> TTexts::places() const
{
    std::vector<int> ids(m_cells.size());
    std::iota(ids.begin(), ids.end(), 0);
    std::sort(ids.begin(), ids.end(), [this](int a, int b) { return padless(text(a)).compare(padless(text(b))) < 0; });
    // For "B", "A" and "A " numbered 0, 1 and 2, the two A texts sort first and the result is {0,
    // 2, 1, 1}.
    std::vector<int> place(m_cells.size() + 1, 0);
    int at = 0;
    for (size_t k = 0; k < ids.size(); ++k) {
        if (k == 0 || padless(text(ids[k - 1])) != padless(text(ids[k])))
            ++at;
        place[size_t(ids[k]) + 1] = at;
    }
    return place;
}

std::vector<QVariant> namesOf(const LevelReport::TName &n, const std::vector<std::vector<QVariant>> &codes)
{
    QStringList keyColumns;
    for (const auto &key : n.keys)
        keyColumns << key.first;
    // The first codes the table is asked for, each once as the database compares them.
    QStringList firsts;
    QSet<QString> seen;
    for (const std::vector<QVariant> &c : codes) {
        // A tuple without a key can match no row, so it is not asked for and gets Null below.
        if (LevelReport::codesKey(c).isEmpty())
            continue;
        const QString first = c.front().toString();
        const QString bare = padless(first).toString();
        if (!seen.contains(bare)) {
            seen.insert(bare);
            firsts << first;
        }
    }
    QHash<QString, QVariant> found;
    LevelReport::readNames(n, keyColumns, firsts, found);
    for (QVariant &v : found)
        v = v.isNull() ? QVariant() : QVariant(v.toString()); // a name is shown as text
    std::vector<QVariant> out;
    out.reserve(codes.size());
    for (const std::vector<QVariant> &c : codes) {
        const QString key = LevelReport::codesKey(c);
        out.push_back(key.isEmpty() ? QVariant() : found.value(key));
    }
    return out;
}

LevelReport::TTable read(const QString &sql, const TBinds &binds, const TReadPlan &plan)
{
    const FbFetch::TSnapshot snapshot; // the records and their names of one moment
    FbFetch::TRows q(sql, binds);
    const int n = q.columns();
    auto column = [&q](const QString &alias) {
        const int c = q.indexOf(alias);
        if (c < 0)
            throw std::logic_error("media records: no column " + alias.toStdString());
        return c;
    };
    std::vector<char> money(size_t(n), 0);
    for (int c = 0; c < n; ++c)
        money[size_t(c)] = plan.money.contains(q.name(c), Qt::CaseInsensitive);
    // Where each shown column goes in a row of the result.
    QStringList fields = plan.leading;
    auto fieldOf = [&fields](const QString &alias) {
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fields.at(i).compare(alias, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    };
    std::vector<int> place(size_t(n), -1);
    std::vector<char> taken(size_t(fields.size()), 0);
    // With leading YYMM, CLNM and a statement showing CLNM, AMNT, the fields become YYMM, CLNM,
    // AMNT; place is 1 for CLNM and 2 for AMNT, and YYMM stays Null unless a later step fills it.
    for (int c = 0; c < plan.shown; ++c) {
        int at = fieldOf(q.name(c));
        if (at < 0) {
            at = int(fields.size());
            fields << q.name(c);
            taken.push_back(0);
        }
        // Two statement columns of one name would write the same cell, so the second is refused.
        if (taken[size_t(at)])
            throw std::logic_error("media records: a column twice " + q.name(c).toStdString());
        taken[size_t(at)] = 1;
        place[size_t(c)] = at;
    }
    // A result column the read fills: a shown column of the statement, else a column of its own.
    auto target = [&](const QString &alias) {
        int at = fieldOf(alias);
        if (at < 0) {
            at = int(fields.size());
            fields << alias;
        }
        return at;
    };
    auto moneyAt = [&](const QString &alias) {
        const int c = q.indexOf(alias);
        return c >= 0 && c < plan.shown && money[size_t(c)];
    };

    // The columns whose text numbers the rows keep: name keys, sort keys and choices.
    std::vector<int> keyOf(size_t(n), -1);
    std::vector<int> keys;
    // Gives a column its slot among the numbers kept per row; a column wanted by several steps is
    // kept once. Amounts are refused because they are never numbered in TTexts.
    auto keep = [&](const QString &alias) {
        const int c = column(alias);
        if (money[size_t(c)])
            throw std::logic_error("media records: an amount as a code " + alias.toStdString());
        if (keyOf[size_t(c)] < 0) {
            keyOf[size_t(c)] = int(keys.size());
            keys.push_back(c);
        }
        return keyOf[size_t(c)];
    };
    struct TNameAt {
        int at;
        std::vector<int> keys;
        bool money = false;
    };
    std::vector<TNameAt> names;
    for (const LevelReport::TNamedColumn &named : plan.names) {
        TNameAt a{target(named.alias), {}};
        a.money = moneyAt(named.alias);
        for (const auto &key : named.name.keys)
            a.keys.push_back(keep(key.second));
        // Two text numbers are all that fit in the qint64 that pairOf() builds below.
        if (a.keys.size() > 2)
            throw std::logic_error("media records: a name of more than two codes");
        names.push_back(a);
    }
    std::vector<int> order;
    for (const QString &o : plan.order)
        order.push_back(keep(o));
    struct TChoiceAt {
        int at, from, when;
    };
    std::vector<TChoiceAt> choices;
    for (const TReadPlan::TChoice &c : plan.choices)
        choices.push_back({target(c.alias), keep(c.from), keep(c.when)});
    std::vector<std::pair<int, int>> derived; // column, kept source
    for (const TReadPlan::TDerived &d : plan.derived)
        derived.emplace_back(target(d.alias), keep(d.from));


    std::vector<TTexts> texts(static_cast<size_t>(n));
    std::vector<QVariantList> rows;
    std::vector<int> ids; // per row, the text number of each kept column
    // Row r has its numbers from r * width onward: with three kept columns, row 2 starts at index
    // 6.
    const size_t width = keys.size();
    // Used once, when 2000 rows are in: a column with more than 500 distinct texts by then stops
    // being numbered. Kept columns are exempt, as later steps need their numbers.
    constexpr size_t kSample = 2000;
    std::vector<char> single(size_t(n), 0);
    // Each amount column added up exactly as it is read: an amount or a total beyond what
    // the arithmetic holds fails the read (TMoneyRangeError), as the level reports' totals do.
    std::vector<std::int64_t> cents(size_t(n), 0);
    while (q.next()) {
        const size_t base = ids.size();
        ids.resize(base + width);
        QVariantList row(fields.size());
        for (int c = 0; c < n; ++c) {
            if (money[size_t(c)]) {
                if (c < plan.shown && !q.isNull(c)) {
                    const double won = q.number(c);
                    cents[size_t(c)] = TMoney::addCents(cents[size_t(c)], won);
                    row[place[size_t(c)]] = won;
                }
                continue;
            }
            if (c >= plan.shown && keyOf[size_t(c)] < 0)
                continue;
            // A column of texts that hardly repeat is not worth keeping once per text.
            if (keyOf[size_t(c)] < 0 && rows.size() == kSample && texts[size_t(c)].size() > int(kSample / 4))
                single[size_t(c)] = 1;
            if (single[size_t(c)]) {
                row[place[size_t(c)]] = q.isNull(c) ? QVariant() : QVariant(q.text(c));
                continue;
            }
            const int id = texts[size_t(c)].add(q, c);
            if (c < plan.shown)
                row[place[size_t(c)]] = texts[size_t(c)].cell(id);
            if (keyOf[size_t(c)] >= 0)
                ids[base + size_t(keyOf[size_t(c)])] = id;
        }
        rows.push_back(std::move(row));
    }
    auto idAt = [&](size_t r, int k) { return ids[r * width + size_t(k)]; };
    auto textsOf = [&](int k) -> const TTexts & { return texts[size_t(keys[size_t(k)])]; };

    // Each name once per code, or per pair of codes.
    for (qsizetype i = 0; i < plan.names.size(); ++i) {
        const TNameAt &a = names[size_t(i)];
        // Adds 1 to each number so that Null becomes 0, and packs the first into the upper 32
        // bits: numbers 3 and -1 give 4 << 32. A name needs at least one key, as keys[0] is read
        // without a test.
        auto pairOf = [&](size_t r) {
            return (qint64(idAt(r, a.keys[0]) + 1) << 32) | qint64(a.keys.size() > 1 ? idAt(r, a.keys[1]) + 1 : 0);
        };
        QHash<qint64, int> tupleOf;
        std::vector<std::vector<QVariant>> codes;
        std::vector<int> rowTuple(rows.size());
        // A name of one code finds its tuple by the code's number.
        std::vector<int> byId(a.keys.size() == 1 ? size_t(textsOf(a.keys[0]).size()) + 1 : 0, -1);
        for (size_t r = 0; r < rows.size(); ++r) {
            // Slot 0 is the Null code. Once a code has its tuple, later rows take it from here
            // without touching the hash.
            int *known = byId.empty() ? nullptr : &byId[size_t(idAt(r, a.keys[0]) + 1)];
            if (known && *known >= 0) {
                rowTuple[r] = *known;
                continue;
            }
            const qint64 p = pairOf(r);
            auto it = tupleOf.constFind(p);
            if (it == tupleOf.cend()) {
                it = tupleOf.insert(p, int(codes.size()));
                std::vector<QVariant> c;
                for (int k : a.keys)
                    c.push_back(textsOf(k).cell(idAt(r, k)));
                codes.push_back(std::move(c));
            }
            rowTuple[r] = it.value();
            if (known)
                *known = it.value();
        }
        const std::vector<QVariant> found = namesOf(plan.names.at(i).name, codes);
        const bool isMoney = a.money;
        std::vector<QVariant> cells;
        for (const QVariant &f : found)
            cells.push_back(f.isNull() || !isMoney ? f : QVariant(f.toDouble()));
        for (size_t r = 0; r < rows.size(); ++r)
            rows[r][a.at] = cells[size_t(rowTuple[r])];
    }
    // Runs after the names, so a chosen text replaces a looked-up name; a row whose flag is Null
    // or not "1" keeps what it has.
    for (const TChoiceAt &c : choices)
        for (size_t r = 0; r < rows.size(); ++r) {
            const int when = idAt(r, c.when);
            if (when >= 0 && padless(textsOf(c.when).text(when)) == u"1")
                rows[r][c.at] = textsOf(c.from).cell(idAt(r, c.from));
        }

    // The rule sees the statement's own text, not a cell that a name or choice has replaced, and
    // it is called for Null too. Results sit at id + 1, so the one for Null is at 0.
    for (qsizetype i = 0; i < plan.derived.size(); ++i) {
        const auto [at, from] = derived[size_t(i)];
        const TTexts &source = textsOf(from);
        std::vector<QVariant> cells;
        cells.reserve(size_t(source.size()) + 1);
        for (int id = -1; id < source.size(); ++id)
            cells.push_back(plan.derived.at(i).rule(source.cell(id)));
        for (size_t r = 0; r < rows.size(); ++r)
            rows[r][at] = cells[size_t(idAt(r, from) + 1)];
    }

    LevelReport::TTable t;
    t.fields = fields;
    if (!order.empty()) {
        std::vector<std::vector<int>> places;
        for (int k : order)
            places.push_back(textsOf(k).places());
        const size_t keysPerRow = order.size();
        // Sorting compares these places instead of the texts. With two order columns, row 5 has
        // its places at rank[10] and rank[11].
        std::vector<int> rank(rows.size() * keysPerRow);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t k = 0; k < keysPerRow; ++k)
                rank[r * keysPerRow + k] = places[k][size_t(idAt(r, order[k]) + 1)];
        std::vector<unsigned> by(rows.size());
        std::iota(by.begin(), by.end(), 0u);
        std::sort(by.begin(), by.end(), [&](unsigned a, unsigned b) {
            const int *x = &rank[a * keysPerRow], *y = &rank[b * keysPerRow];
            return std::lexicographical_compare(x, x + keysPerRow, y, y + keysPerRow);
        });
        t.rows.reserve(rows.size());
        // Each index occurs once in by, so no row is moved from twice.
        for (unsigned r : by)
            t.rows.push_back(std::move(rows[r]));
    } else {
        t.rows = std::move(rows);
    }
    return t;
}

} // namespace MediaRecordRead
