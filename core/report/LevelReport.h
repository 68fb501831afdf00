#pragma once
// The level-report frame of the online reports: one query over a view that returns the
// detail rows and their subtotal and total rows together, told apart by a level code, and
// the one table that the grid, the Excel export and the printout all consume.
//
// A report is a union of parts, one per level, each reading the same view under the same
// conditions. Level codes and placeholder codes ("xxxx", "xxxx-xx", "xxxxx", "zzzzz" ...)
// are data of the report; the database's binary UTF8 collation sorts the placeholders after
// every real code, so each total row follows the rows it sums.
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
#include <stdexcept>
#include <string>
#include <vector>

class TGridView;
class TReport;
class TReportDataSet;
struct TGridColumn;

namespace LevelReport {

// ---- the query ----

// One column of every level part: its expression on detail rows, and on total rows either
// an aggregate (total) or, when total is empty, the group's value where the level groups by
// it, else the level's fixed value (a single blank when the level names none).
struct TColumn {
    QString alias;
    QString detail;
    QString total;
};

struct TLevel {
    QString code;                  // the level code of its rows
    QStringList grouped;           // aliases the part groups by (detail level: unused)
    QMap<QString, QString> fixed;  // alias -> SQL literal on this level's rows
    bool detail = false;
    // Aliases the part groups by although the level shows a fixed value for them (a period
    // total per person that shows no division or team but keeps one row per team).
    QStringList groupedHidden = {};
};

// A condition of every part (or of the detail part alone). Its SQL names its parameters
// ":p_<name>%1"; each part gets its own copy of the values under the part's number.
struct TCondition {
    QString sql;
    TBinds binds; // names without the part number: {":p_cgdt_st", value}
    bool detailOnly = false;
};

struct TQuery {
    QString source;                // the view
    QString levelAlias = QStringLiteral("SRT1"); // the builder adds it; empty: no level column
    QList<TColumn> columns;
    QList<TLevel> levels;          // in union order
    QList<TCondition> conditions;
    // The outer select over the union (alias "u"): items "expr AS ALIAS", the joins after
    // it and the sort keys.
    QStringList select;
    QStringList joins;
    QStringList order;
};

// The whole statement and its parameters.
QString sql(const TQuery &query, TBinds *binds);

// A column from its ASCII alias; "SUM(column)" for a total.
TColumn column(const char *alias, const QString &detail, const QString &total = {});
QString sum(const char *column);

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

struct TTable {
    QStringList fields;            // ASCII aliases, in result order
    std::vector<QVariantList> rows;
    int field(const QString &alias) const; // case-insensitive; -1 when absent
    QVariant value(int row, const QString &alias) const;
    int rowCount() const { return int(rows.size()); }
};

// Runs the statement; the numeric aliases in money come back as double (Null stays Null).
TTable run(const QString &sql, const TBinds &binds, const QStringList &money);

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
    QStringList colourCodes;       // level codes in sumColor1, sumColor2, sumColor3
    QStringList sameColour;        // further codes drawn in sumColor1
};

QList<TGridColumn> gridColumns(const TLayout &layout);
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
