#pragma once
// What the large record screens read their rows with: the texts of a column each kept once
// (a year of placements names a few hundred codes and materials), their places in the order
// the database sorts them, and the names of the codes looked up once per code instead of
// joined to every row.

#include "core/report/LevelReport.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace FbFetch {
class TRows;
}

namespace MediaRecordRead {

// The distinct texts of one column of the rows read, each once; a row keeps its number
// (-1 for Null), and every row of one text shares its cell.
class TTexts
{
public:
    int add(const FbFetch::TRows &rows, int column);
    int add(const QString &text);
    int size() const { return int(m_cells.size()); }
    const QString &text(int id) const;
    // The cell of a number: Null for -1.
    const QVariant &cell(int id) const { return id < 0 ? m_null : m_cells[size_t(id)]; }
    // Each number's place in the database's ascending order, at id + 1 (Null first at 0):
    // binary order with trailing blanks not counting, so texts equal in the database share
    // a place.
    std::vector<int> places() const;

private:
    QHash<QString, int> m_ids;
    std::vector<QVariant> m_cells;
    QVariant m_null;
};

// Text as the database compares it: without its trailing blanks.
QStringView padless(const QString &text);
// SUBSTRING(text FROM from + 1 FOR count): the characters the database counts.
QString substring(const QString &text, int from, int count);

// The names a LEFT JOIN of the name's table on its keys finds for each tuple of codes (Null
// where no row has them or one of the codes is Null; the first row read where several
// have them); the table is read once for the distinct codes, a few hundred a statement.
std::vector<QVariant> namesOf(const LevelReport::TName &name, const std::vector<std::vector<QVariant>> &codes);

// What read() makes of a statement's columns.
struct TReadPlan {
    QStringList money;                           // read as numbers; every other column as text
    // The names of codes, each into its column: a Null placeholder of the statement, or a column
    // of its own where the statement has none (so also the choices' and derived columns).
    QList<LevelReport::TNamedColumn> names;
    QStringList order;                           // the database's ascending order by these columns
    int shown = 0;                               // the result: the statement's first columns; the rest help
    // The result's columns named here first, in this order (a grid's columns, so that its rows
    // are the table's), a name the statement lacks as a Null column; the others after them.
    QStringList leading = {};
    // A cell taken from another column on the rows where a third column reads "1".
    struct TChoice {
        QString alias, from, when;
    };
    QList<TChoice> choices = {};
    // A text cell made from another column's text (the rule runs once per distinct text).
    struct TDerived {
        QString alias, from;
        std::function<QVariant(const QVariant &)> rule;
    };
    QList<TDerived> derived = {};
};

// The rows of a statement as LevelReport::run gives them (names looked up as the LEFT JOINs
// would find them), ordered as the statement's ORDER BY would order them (rows the order
// finds equal may come in any order) and cut to the shown columns; every text of a column
// is made once, so the rows share their cells.
LevelReport::TTable read(const QString &sql, const TBinds &binds, const TReadPlan &plan);

} // namespace MediaRecordRead
