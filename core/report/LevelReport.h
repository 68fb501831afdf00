#pragma once
// The level-report frame of the reports: the detail rows of a view and their subtotal and
// total rows together, told apart by a level code, as the one table that the grid, the
// Excel export and the printout all consume.
//
// A report describes its columns, its levels and its sort keys; the frame reads the detail
// rows in one query, sorts them and adds the level rows up in C++ in one pass. Level codes
// and placeholder codes ("xxxx", "xxxx-xx", "xxxxx", "zzzzz" ...) are data of the report;
// they sort after every real code (binary order, trailing blanks ignored, Null first,
// numbers by value, as the database sorts), so each total row follows the rows it sums.
//
// Result columns take ASCII aliases (the QIBASE driver of Qt 6.4 garbles Korean ones); the
// Korean names the templates and grid captions use are carried beside them.

#include "core/Db.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QWidget;
class TGridView;
class TReport;
class TReportDataSet;
struct TGridColumn;

namespace LevelReport {

// ---- the query ----
//
// A report reads its detail rows once, under its conditions and with its joins, ordered by
// the level keys; every subtotal and total row is then added up from those rows in one
// pass, so the whole report costs one read of the view. Sums are exact: amounts are added
// as whole cents (TMoney), never as doubles, as the database's SUM of whole won gives them.
//
// A level that adds up rows the report does not list (a total over every row of the period
// beside a list of some of them) still comes from the one read: the rows are read with a
// detail-only condition that keeps them out of the list, and the level adds them up (or,
// with listedOnly, the listed ones alone). Only rows the read cannot give (another table,
// another period) need a query of their own.
//
// A report in short:
//     TQuery q;
//     q.source = "banner_ad2";
//     q.columns = {column("CLCD", "clcd"), column("CGMN", "SUBSTRING(cgdt FROM 1 FOR 7)"),
//                  column("CGMT", "cgmt", sum())};
//     q.levels = {TLevel{"1", {}, {}, true},                        // the detail rows
//                 TLevel{"4", {"CLCD"}, {{"CGMN", "xxxx-xx"}}},      // per advertiser
//                 TLevel{"9", {}, {{"CLCD", "xxxxx"}}}};             // the grand total
//     q.conditions = {TCondition{"cgdt BETWEEN :p_st%1 AND :p_en%1", {{":p_st", a}, {":p_en", b}}}};
//     q.select = {item("CLCD"), item("CLNM", "c.ad_clnm", lookup({"CLCD"})), item("CGMN"), item("CGMT")};
//     q.joins = {"LEFT JOIN client c ON c.ad_clcd = u.CLCD"};
//     q.order = {"u.CLCD", "u.CGMN", "u.SRT1"};
//     TTable t = build(q, {"CGMT"});

// How a level row fills a column that the level neither groups by nor fixes.
struct TTotal {
    enum class TKind { None, Sum, Max };
    TKind kind = TKind::None;
    // The columns added up with their signs (SUM(a) - SUM(b)); empty: the column itself.
    // A term over no amount is Null, and so is the whole total, unless zeroNulls counts it
    // as 0 (COALESCE(SUM(a), 0) - ...).
    QList<std::pair<QString, int>> terms = {};
    bool zeroNulls = false;
};
TTotal sum();
TTotal max();
TTotal sumOf(const QList<std::pair<QString, int>> &terms, bool zeroNulls = false);

// Codes as one key that matches where the database finds them equal (trailing blanks do
// not count); empty where a code is Null, which matches nothing.
QString codesKey(const std::vector<QVariant> &codes);
// Whether two codes fall in one group of the statement's GROUP BY: a Null only with a Null
// (never with ''), texts equal when they differ only by trailing blanks, numbers by value.
// Every break a report writes in C++ over the rows the engine sorted compares its codes so.
bool sameCode(const QVariant &a, const QVariant &b);
// The same over several codes, pairwise (lists of one length).
bool sameCodes(const QVariantList &a, const QVariantList &b);

// One column of the rows the report reads: its expression on the view's rows, and how a
// level row fills it when the level neither groups by it nor fixes it (no total: a single
// blank).
struct TColumn {
    QString alias;
    QString detail;
    TTotal total = {};
};

struct TLevel {
    QString code;                  // the level code of its rows
    QStringList grouped;           // aliases the level groups by (detail level: unused)
    QMap<QString, QVariant> fixed; // alias -> the value this level's rows show
    bool detail = false;
    // Aliases the level groups by although it shows a fixed value for them (a period total
    // per person that shows no division or team but keeps one row per team).
    QStringList groupedHidden = {};
    // Totals of this level alone over the columns' own (a grand total over other amounts).
    QMap<QString, TTotal> totals = {};
    // The level adds up only the rows the detail level lists; otherwise every row read,
    // including those a detail-only condition leaves out of the list.
    bool listedOnly = false;
    // A level that groups by nothing gives its one row even over no rows at all (as an
    // aggregate without GROUP BY does); false: no row then.
    bool rowWhenEmpty = true;
};

// A condition of the rows read. Its SQL names its parameters ":p_<name>%1". A detail-only
// condition decides which rows are listed; the level rows still add up the others.
struct TCondition {
    QString sql;
    TBinds binds; // names without the number: {":p_cgdt_st", value}
    bool detailOnly = false;
};

class TLevelRow;
// A result column's value on a level row; empty: the level row's own cell of that alias.
using TRule = std::function<QVariant(const TLevelRow &)>;

// A name a result column looks up by the codes of its row (a LEFT JOIN of a code table on
// its key), read once per distinct code after the rows instead of joined to every row: the
// name of the table's row whose key columns equal the read columns (compared as the database
// compares text), Null where no row has them or a code is Null.
struct TName {
    QString table;                               // empty: the column is an expression
    QString column;                              // the name column of the table
    QList<std::pair<QString, QString>> keys;     // key column of the table -> alias of a read column
    QString condition = {};                      // a fixed condition on the table ("in_kubn = '1'"), no values
};

// One result column: its expression over the read rows "u" (and the joins), or the name it
// looks up, and its value on level rows.
struct TItem {
    QString alias;
    QString sql;
    TRule level = {};
    TName name = {};
};

struct TQuery {
    QString source;                // the view (or a derived table)
    TBinds binds = {};             // the parameters of a derived table, named apart from the conditions'
    QString levelAlias = QStringLiteral("SRT1"); // the level column; empty: none
    QList<TColumn> columns;
    QList<TLevel> levels;          // the detail level and the levels of total rows
    QList<TCondition> conditions;
    // The result columns (over "u"), the joins after "u" and the sort keys ("u.<alias>" of
    // the columns above; level rows take their place by them).
    QList<TItem> select;
    QStringList joins;
    QStringList order;
};

// What a rule sees of the level row being built.
class TLevelRow
{
public:
    const TLevel &level;
    const QString &alias;          // the result column being filled
    // The level row's own cell of a column (its group's value, its fixed value or its total).
    QVariant cell(const QString &column) const;
    // Whether the level groups by the column and shows it: the row's joins then find what
    // they find on its detail rows.
    bool groupedBy(const QString &column) const;
    // The result column's value on the group's first detail row; Null over no rows.
    QVariant first(const QString &resultAlias) const;

    TLevelRow(const TLevel &level, const QString &alias, std::function<QVariant(const QString &)> cell,
              std::function<QVariant(const QString &)> first);

private:
    std::function<QVariant(const QString &)> m_cell, m_first;
};

// Rules of the usual result columns on level rows.
// A name found through a join on the keys: the detail rows' name where the level groups by
// every key, else Null (a placeholder code names nothing).
TRule lookup(const QStringList &keys);
// A value by level code (a label); levels not named show Null.
TRule byLevel(const QMap<QString, QVariant> &values);
// The same value on every level row.
TRule constant(const QVariant &value);
// Every column of the read rows as a result column (the select "u.*").
QList<TItem> allColumns(const TQuery &query);

// A column from its ASCII alias.
TColumn column(const char *alias, const QString &detail, const TTotal &total = {});
// A result column; sql empty: "u.<alias>".
TItem item(const QString &alias, const QString &sql = {}, const TRule &level = {});
// A result column of a name looked up by codes of the read rows.
TItem named(const QString &alias, const TName &name, const TRule &level = {});

// The member of a report family whose screen is formClass; family names it in the error.
template <class TMember>
const TMember &memberOf(const QList<TMember> &members, const QString &formClass, const char *family)
{
    for (const TMember &m : members)
        if (m.formClass == formClass)
            return m;
    throw std::out_of_range(std::string("no ") + family + " " + formClass.toStdString());
}

// ---- the table ----

// The cells of a built report, held once: eight bytes a cell (an amount as its double, a
// text as its number among the distinct texts of its column, each text kept once), in the
// order the rows were read plus the level rows, shown in the table's order through a row map.
// The grid shows them as they lie (TGridSource); they never change once built.
class TCells;

// The rows of a table: value lists a report may build, change and sort as a vector of them,
// or the compact cells a built report holds them in. Any access as value lists turns the
// compact cells into them first (once), so a report that reads or edits its rows as lists
// sees them as before; the grid, the data set and TTable::value read the cells in place.
class TRowList
{
public:
    using value_type = QVariantList;
    using size_type = size_t;
    using iterator = std::vector<QVariantList>::iterator;
    using const_iterator = std::vector<QVariantList>::const_iterator;
    using reference = QVariantList &;
    using const_reference = const QVariantList &;

    TRowList() = default;
    TRowList(std::vector<QVariantList> rows) : m_list(std::move(rows)) {}
    TRowList(std::initializer_list<QVariantList> rows) : m_list(rows) {}
    TRowList &operator=(std::vector<QVariantList> rows)
    {
        m_cells.reset();
        m_list = std::move(rows);
        return *this;
    }
    TRowList &operator=(std::initializer_list<QVariantList> rows) { return *this = std::vector<QVariantList>(rows); }

    size_t size() const;
    bool empty() const { return size() == 0; }
    std::vector<QVariantList> &list() { return lists(); }
    const std::vector<QVariantList> &list() const { return lists(); }
    operator const std::vector<QVariantList> &() const { return lists(); }
    iterator begin() { return lists().begin(); }
    iterator end() { return lists().end(); }
    const_iterator begin() const { return lists().begin(); }
    const_iterator end() const { return lists().end(); }
    const_iterator cbegin() const { return lists().cbegin(); }
    const_iterator cend() const { return lists().cend(); }
    QVariantList &operator[](size_t i) { return lists()[i]; }
    const QVariantList &operator[](size_t i) const { return lists()[i]; }
    QVariantList &at(size_t i) { return lists().at(i); }
    const QVariantList &at(size_t i) const { return lists().at(i); }
    QVariantList &front() { return lists().front(); }
    const QVariantList &front() const { return lists().front(); }
    QVariantList &back() { return lists().back(); }
    const QVariantList &back() const { return lists().back(); }
    void push_back(const QVariantList &row) { lists().push_back(row); }
    void push_back(QVariantList &&row) { lists().push_back(std::move(row)); }
    template <class... A>
    QVariantList &emplace_back(A &&...a) { return lists().emplace_back(std::forward<A>(a)...); }
    void pop_back() { lists().pop_back(); }
    void reserve(size_t n) { lists().reserve(n); }
    void resize(size_t n) { lists().resize(n); }
    void clear()
    {
        m_cells.reset();
        m_list.clear();
    }
    iterator erase(const_iterator at) { return lists().erase(at); }
    iterator erase(const_iterator from, const_iterator to) { return lists().erase(from, to); }
    iterator insert(const_iterator at, const QVariantList &row) { return lists().insert(at, row); }
    template <class It>
    iterator insert(const_iterator at, It from, It to) { return lists().insert(at, from, to); }
    bool operator==(const TRowList &o) const { return lists() == o.lists(); }
    bool operator==(const std::vector<QVariantList> &o) const { return lists() == o; }

    // The compact cells, when the rows are held in them (null: the rows are value lists).
    const std::shared_ptr<const TCells> &cells() const { return m_cells; }
    void setCells(std::shared_ptr<const TCells> cells);
    // One cell, read where it lies (Null beyond the row).
    QVariant cell(size_t row, int column) const;
    // The rows as value lists, made anew without turning the held cells into them.
    std::vector<QVariantList> copyLists() const;

private:
    std::vector<QVariantList> &lists() const;
    mutable std::vector<QVariantList> m_list;
    mutable std::shared_ptr<const TCells> m_cells;
};

struct TTable {
    QStringList fields;            // ASCII aliases, in result order
    TRowList rows;
    int field(const QString &alias) const; // case-insensitive; -1 when absent
    QVariant value(int row, const QString &alias) const;
    // A cell by the field's index, read in place.
    QVariant value(int row, int field) const;
    int rowCount() const { return int(rows.size()); }
};

// Runs the statement; the numeric aliases in money come back as double (Null stays Null).
TTable run(const QString &sql, const TBinds &binds, const QStringList &money);
// A name column of run's rows looked up after they are read instead of joined to every row:
// the statement gives the column (a Null placeholder) and the codes its name's keys name.
struct TNamedColumn {
    QString alias;
    TName name;
};
// run, with each named column filled as the LEFT JOIN of its table on its keys would fill
// it; each table is read once for the distinct codes of the rows.
TTable run(const QString &sql, const TBinds &binds, const QStringList &money, const QList<TNamedColumn> &names);
// The names of a table's rows whose first key column is one of firsts, into names by the
// codesKey of all their key columns: a code names the first row read for it, as a join
// would list it once. The codes go as bound values, 200 a statement.
void readNames(const TName &name, const QStringList &keyColumns, const QStringList &firsts, QHash<QString, QVariant> &names);

// The statement that reads a report's rows, and its parameters.
QString detailSql(const TQuery &query, TBinds *binds);
// The report: its rows read once, the level rows added in one pass, all in the sort order;
// money as in run. The result columns named in leading come first, in that order (a grid's
// columns: its rows then share the table's), the others after them as the query has them.
TTable build(const TQuery &query, const QStringList &money, const QStringList &leading = {});

// ---- rows from the program instead of the statement ----
//
// A report whose rows the engine serves slowly (a view that joins grouped tables) can read
// the base rows itself, join them in memory and give the frame exactly the rows the
// statement over its source would: build then takes them from a row source and does the
// rest (sorting, levels, names, sums) as for the statement's rows.

// A field of the record the frame reads for each row: a result column (an item of the
// select that is no looked-up name: its value as the item's SQL gives it), a read column
// (a column of the query as its detail SQL gives it), or whether the detail-only conditions
// list the row (1 or 0).
struct TField {
    enum class TKind { Result, Read, Listed };
    TKind kind;
    QString alias;                 // the item's or the column's alias; empty for Listed
};
// The record of a query's rows, in the order detailSql's statement gives them.
std::vector<TField> fieldsOf(const TQuery &query);

// The rows of a query's source under its conditions (a source does the conditions' work
// itself; the frame evaluates no SQL), each as the record of fieldsOf, the values typed as
// Qt's driver would give the statement's: text as QString, DOUBLE PRECISION as double,
// NUMERIC(15) as qlonglong, Null as a Null of the column's type.
class TRowSource
{
public:
    virtual ~TRowSource() = default;
    // Before the first row: the query being built and the fields of its record.
    virtual void open(const TQuery &query, const std::vector<TField> &fields) = 0;
    virtual bool next() = 0;
    virtual QVariant value(int field) const = 0;
    virtual QMetaType type(int field) const = 0;
    // value(field).isNull(), .toString(), .toDouble(), where a source can give them cheaper.
    virtual bool isNull(int field) const { return value(field).isNull(); }
    virtual QString text(int field) const { return value(field).toString(); }
    virtual double number(int field) const { return value(field).toDouble(); }
    // Bytes that stand for a text field's value, valid until the next row, where a source
    // holds them as read: its UTF-8 (what text() decodes), or the characters of a QString
    // the source holds. Equal texts give equal bytes within a field; the frame then codes
    // each distinct text once by its bytes (taking text() for a new one), as it does the
    // statement's. false: the frame takes text(); a Null has no bytes (false), so that it
    // stays apart from ''.
    virtual bool bytes(int /*field*/, const char ** /*data*/, int * /*size*/) const { return false; }
    // Where a source reads the parts of a union out of their order (two parts in one scan of
    // their table), the part of the current row (0 to 255): rows of equal sort keys then come
    // as the union gives them, part by part in ascending order, each part in its reading order.
    virtual int part() const { return 0; }
};
// build over the rows of a source in place of detailSql's statement.
TTable build(const TQuery &query, const QStringList &money, const QStringList &leading, TRowSource &rows);

// ---- presentation: grid, data set and printout ----

struct TOutput {
    QString alias;                 // result column
    QString name;                  // the report's own name (data set field; caption by default)
    QString caption;               // grid caption; empty: name
    int width = 0;                 // 0: hidden in the grid
    bool money = false;            // "###,###", right-aligned
    bool footer = false;           // footer sum over detail rows
    QString hint;                  // header tooltip
    QString format = {};           // a number's display format (",##0.##;-"); overrides money
};

struct TPrinted {
    QString caption;
    QString name;                  // data set field (an output's name)
    int width = 0;                 // relative weight of the column on the page
};

struct TLayout {
    QList<TOutput> columns;        // grid order
    QString levelAlias = QStringLiteral("SRT1");
    QString detailCode = QStringLiteral("1");
    QStringList colourCodes;       // level codes in sumColor1, sumColor2, sumColor3; an empty entry leaves its colour unused
    QStringList sameColour;        // further codes drawn in sumColor1
    QMap<QString, QString> codeStyles = {}; // further codes and the style each is drawn in ("4" -> "sumColor2")
    // The rows the grid's footer adds up where they are not the detail rows: those whose
    // footerAlias value is one of footerCodes or, with footerExcept, none of them (a footer
    // that repeats the grand total row, or one over every row but it). Empty: the detail rows.
    QString footerAlias = {};
    QStringList footerCodes = {};
    bool footerExcept = false;
};

QList<TGridColumn> gridColumns(const TLayout &layout);
// The aliases of a layout's columns, in grid order: the leading columns of build.
QStringList gridOrder(const TLayout &layout);
// Rows into the grid (columns set before from gridColumns), with the row styles by level
// and every row not of the detail level left out of the footer.
void showInGrid(TGridView *view, const TTable &table, const TLayout &layout);
// The table under the outputs' names, for the printout's data set.
TReportDataSet dataSet(const TTable &table, const TLayout &layout);
QString styleOf(const TLayout &layout, const QString &code);

// The printed list built into a screen: A4 landscape, a title band with the module's mark,
// FR_kubn, FR_title, FR_titleSub, print date and unit; the captions on a light-yellow page
// header; one data line per row (data set "FRDSTR"), light yellow where the level is not the
// detail level; the logo FR_logo and the page number in the page footer.
struct TListDesign {
    QString name;                  // report name ("ON281FR")
    QString mark;                  // "<배너광고>"
    QList<TPrinted> columns;
    QStringList money;             // names printed as amounts
    QString levelName = QStringLiteral("SRT1"); // data set field of the level code
    QString detailCode = QStringLiteral("1");
};
void buildList(TReport &report, const TListDesign &design);

// The subtitle of the period "(조회월: 2026.01-2026.03)" from the boxes as they stand.
QString periodSubtitle(const QString &styy, const QString &stmm, const QString &enyy, const QString &enmm);

} // namespace LevelReport

namespace LevelReport {

// The printout of a level-report screen, shown in the preview: the grid held still while it
// is built, the template "<templateName>.fr3" when the program has it, else what design
// builds (nothing: an empty report); the screen's objects (fill), the logo picture and the
// table as the data set "FRDSTR"; afterwards the grid's first row focused. A report that
// fails shows "처리실패." with its error and false comes back.
struct TPrint {
    QString templateName;
    QString logoPicture = QStringLiteral("Flogo");
    std::function<void(TReport &)> design = {};
    std::function<void(TReport &)> fill = {};
    QString dataSet = QStringLiteral("FRDSTR"); // the data set the template reads the rows as
    bool detach = true; // the grid stops following the rows while the report runs
};
bool preview(TGridView *view, const TTable &table, const TLayout &layout, const TPrint &print, QWidget *parent);

} // namespace LevelReport
