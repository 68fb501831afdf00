#include "media/reports/MediaRecordRead.h"

#include "core/db/FbFetch.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <numeric>

namespace MediaRecordRead {

QStringView padless(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return QStringView(s).first(n);
}

int TTexts::add(const FbFetch::TRows &rows, int column) { return rows.isNull(column) ? -1 : add(rows.text(column)); }

int TTexts::add(const QString &text)
{
    const auto it = m_ids.constFind(text);
    if (it != m_ids.cend())
        return it.value();
    const int id = int(m_cells.size());
    m_ids.insert(text, id);
    m_cells.emplace_back(text);
    return id;
}

const QString &TTexts::text(int id) const { return *static_cast<const QString *>(m_cells[size_t(id)].constData()); }

std::vector<int> TTexts::places() const
{
    std::vector<int> ids(m_cells.size());
    std::iota(ids.begin(), ids.end(), 0);
    std::sort(ids.begin(), ids.end(), [this](int a, int b) { return padless(text(a)).compare(padless(text(b))) < 0; });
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
    constexpr int kChunk = 200;
    for (qsizetype from = 0; from < firsts.size(); from += kChunk) {
        TBinds binds;
        QStringList marks;
        for (qsizetype k = from; k < std::min(firsts.size(), from + kChunk); ++k) {
            const QString mark = QStringLiteral(":p_nm%1").arg(k - from);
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
            const QString key = LevelReport::codesKey(got);
            // A join to several rows of one code would list the row once per name; a code
            // names one row, the first one read.
            if (!key.isEmpty() && !found.contains(key)) {
                const QVariant v = q.value(width);
                found.insert(key, v.isNull() ? QVariant() : QVariant(v.toString()));
            }
        }
    }
    std::vector<QVariant> out;
    out.reserve(codes.size());
    for (const std::vector<QVariant> &c : codes) {
        const QString key = LevelReport::codesKey(c);
        out.push_back(key.isEmpty() ? QVariant() : found.value(key));
    }
    return out;
}

} // namespace MediaRecordRead
