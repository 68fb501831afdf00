#pragma once
// The built-in printouts of the media performance listings, laid out from a short
// description: A4 landscape, a title band (title, subtitle, further lines of the search, the
// right approval block where the screen prints one), the captions on a page header, one data
// line per row of "FRDSTR", an optional group footer and summary with the sums of the amount
// columns, and the logo and page number in the page footer. The same design is shipped as the
// screen's template in reports/.

#include "core/report/Report.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace MediaListPrint {

struct TColumn {
    QString caption;
    QString field;        // data set field
    double weight = 10;   // share of the page's width
    bool money = false;   // right-aligned in "###,###"
    bool centre = false;
};

struct TDesign {
    QString name;                                   // report name ("ME217FR")
    QString titleName = QStringLiteral("FR_title");
    QString subtitleName = QStringLiteral("FR_titleSub");
    QStringList lines;                              // further memos of the title band, one line each
    bool approval = false;                          // the right approval block, its rightmost box at 994
    bool logoInTitle = false;                       // FR_logo in the title band, not the page footer
    QString dateName;                               // a memo at the title band's right, left empty
    QList<TColumn> columns;
    QString groupField;                             // a group per value, closed by groupLabel and the sums
    QString groupLabel;
    QString summaryLabel;                           // the summary line with the sums; empty: none
    QMap<QString, QString> summed;                  // amount field -> the field its sums add (default itself)
    std::vector<TBandRule> rules;                   // of the data line
};

void build(TReport &report, const TDesign &design);

} // namespace MediaListPrint
