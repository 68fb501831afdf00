/*
 * Turns a parsed upload sheet into grid columns and text rows, replacing the columns and rows the
 * grid had.
 */
#include "master/UploadPreview.h"

#include "core/excel/SheetReader.h"
#include "core/grid/Grid.h"
#include "master/ExcelUpload.h"

#include <QComboBox>

#include <algorithm>

namespace ExcelUpload {

void showSheet(TGridView *view, const TUploadSheet &sheet)
{
    // The widest row counts too: with 3 headings and a row of 5 cells, columns 4 and 5 are
    // captioned F4 and F5.
    int columns = int(sheet.headers.size());
    for (const TUploadSheet::Row &r : sheet.rows)
        columns = std::max(columns, int(r.cells.size()));
    const int width = view->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10 + 12;
    QList<TGridColumn> cols;
    for (int c = 1; c <= columns; ++c) {
        const QString field = QStringLiteral("F%1").arg(c);
        const QString caption = c <= sheet.headers.size() && !sheet.headers.at(c - 1).isEmpty() ? sheet.headers.at(c - 1) : field;
        cols << TGridColumn::text(field, caption, width);
    }
    view->setColumns(cols);
    std::vector<TGridRow> rows;
    rows.reserve(size_t(sheet.count()));
    for (int i = 0; i < sheet.count(); ++i) {
        TGridRow row;
        // Columns count from 1, and short rows are asked for every column too.
        for (int c = 1; c <= columns; ++c)
            row << sheet.cell(i, c);
        rows.push_back(row);
    }
    view->setRows(std::move(rows));
}

} // namespace ExcelUpload
