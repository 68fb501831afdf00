#include "core/excel/MonthlySheet.h"

#include "core/excel/Workbook.h"

#include <QColor>
#include <QFileInfo>
#include <QStringList>

namespace MonthlySheet {

std::shared_ptr<TWorkbook> build(const QString &titleText, const THeader &header, const QList<TRow> &rows,
                                 const QString &logoFile)
{
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    constexpr int kLast = 17; // column Q
    ws->setGridlinesHidden(true);
    ws->setMargins(30, 20, 35, -1);
    ws->setLandscape(true);
    TCellFormat font;
    font.fontName = QStringLiteral("굴림체");
    font.fontSize = 8;
    ws->format(TCellRange{1, 1, 50, kLast}, font);
    for (int c = 1; c <= kLast; ++c)
        ws->setColumnWidth(c, 9.5);
    // The number formats belong to the four rows the reports always give.
    TCellFormat amounts, rates, changes;
    amounts.numberFormat = QStringLiteral("###,###");
    rates.numberFormat = QStringLiteral("_-* #,##0.00_-;-* #,##0.00_-;_-* \"-\"???_-;_-@_-");
    changes.numberFormat = QStringLiteral("###.##; ");
    ws->format(QStringLiteral("B5:P7"), amounts);
    ws->format(QStringLiteral("B8:O8"), rates);
    ws->format(QStringLiteral("Q5:Q7"), changes);

    // The title block A1:Q3 with its outline.
    ws->merge({1, 1, 2, kLast});
    ws->setText(1, 1, titleText);
    TCellFormat title;
    title.hAlign = THAlign::Center;
    title.vAlign = TVAlign::Center;
    title.fontSize = 22;
    title.bold = true;
    ws->format(QStringLiteral("A1"), title);
    ws->merge({3, 1, 3, 6});
    ws->setText(3, 1, QStringLiteral("구분:") + header.kinds);
    ws->merge({3, 7, 3, 11});
    ws->setText(3, 7, header.period);
    TCellFormat centre, right;
    centre.hAlign = THAlign::Center;
    right.hAlign = THAlign::Right;
    ws->format(QStringLiteral("G3"), centre);
    ws->merge({3, 12, 3, kLast});
    ws->setText(3, 12, QStringLiteral("출력일 : ") + header.loginDate + QStringLiteral(" (단위:천원)"));
    ws->format(QStringLiteral("L3"), right);
    // A merged block shows the look of its first cell on every cell it covers, so each block
    // carries the edges of the outline it lies on.
    auto edges = [&](const QString &cell, bool top, bool bottom, bool left, bool rightEdge) {
        TCellFormat e;
        e.borderTop = top;
        e.borderBottom = bottom;
        e.borderLeft = left;
        e.borderRight = rightEdge;
        ws->format(cell, e);
    };
    edges(QStringLiteral("A1"), true, false, true, true);
    edges(QStringLiteral("A3"), false, true, true, false);
    edges(QStringLiteral("G3"), false, true, false, false);
    edges(QStringLiteral("L3"), false, true, false, true);

    // The header row: thin lines round every cell on light grey.
    QStringList heads{QStringLiteral("구분")};
    for (int m = 1; m <= 12; ++m)
        heads << QStringLiteral("%1월").arg(m);
    heads << QStringLiteral("합계") << QStringLiteral("전년실적") << QStringLiteral("증감액") << QStringLiteral("증감률");
    for (int c = 0; c < heads.size(); ++c)
        ws->setText(4, c + 1, heads[c]);
    TCellFormat head;
    head.border = true;
    head.fillColor = QColor(239, 239, 239);
    ws->format(TCellRange{4, 1, 4, kLast}, head);

    // The rows: the label as text, every figure a number, a blank one as 0.
    for (int r = 0; r < rows.size(); ++r) {
        ws->setText(5 + r, 1, rows[r].label);
        for (int c = 2; c <= kLast; ++c)
            ws->setNumber(5 + r, c, rows[r].figures.value(c - 2).toDouble());
    }
    TCellFormat hair;
    hair.border = true;
    hair.hairline = true;
    ws->format(TCellRange{5, 1, 8, kLast}, hair);
    ws->format(QStringLiteral("A5:A8"), centre);
    ws->merge({27, 1, 29, kLast});
    // The logo is the session's own file; a missing or broken one leaves the sheet without it.
    if (!logoFile.isEmpty() && QFileInfo::exists(logoFile))
        ws->insertPicture(27, 8, logoFile, 133, 67, nullptr, 0, 3);
    return book;
}

} // namespace MonthlySheet
