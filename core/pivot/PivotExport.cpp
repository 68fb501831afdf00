// The Excel export of a pivot grid.

#include "core/pivot/PivotExport.h"

#include "core/PublicFuncExcel.h"
#include "core/Resource.h"
#include "core/excel/Workbook.h"
#include "core/pivot/PivotView.h"

#include <stdexcept>

// Turns a pivot model into a spreadsheet workbook and shows it. PivotWorkbook walks the laid-out
// table of a model, so headers, totals and spans land in the sheet as the table has them, shifted
// from 0-based to 1-based positions. GridExportPivotExcel takes the model from the view and
// reports a failure to build or to show the workbook through one message.
std::shared_ptr<TWorkbook> TPublicFUNC_Pivot::PivotWorkbook(const TPivotModel &model, bool expand)
{
    // A copy, so that opening every group leaves the screen's pivot as the user set it.
    TPivotModel pivot(model);
    if (expand)
        pivot.expandAll();
    const TPivotTable &t = pivot.table();

    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c) {
            const TPivotCell &cell = t.at(r, c);
            if (cell.covered)
                continue;
            if (cell.kind == TPivotCell::Kind::Data) {
                // A Null summary leaves its sheet cell empty instead of writing 0.
                if (!cell.value.isNull())
                    ws->setNumber(r + 1, c + 1, cell.value.toDouble());
            } else if (!cell.text.isEmpty()) {
                ws->setText(r + 1, c + 1, cell.text);
            }
            // The range's last row and column are inclusive: r 0, c 2 spanning 1 by 3 gives {1, 3,
            // 1, 5}.
            if (cell.rowSpan > 1 || cell.colSpan > 1)
                ws->merge({r + 1, c + 1, r + cell.rowSpan, c + cell.colSpan});
        }
    if (t.rows > 0 && t.cols > 0) {
        TCellFormat f;
        f.numberFormat = QStringLiteral("#,##0");
        ws->format(TCellRange{1, 1, t.rows, t.cols}, f);
        ws->autoFitColumns(1, t.cols);
    }
    return book;
}

void TPublicFUNC_Pivot::GridExportPivotExcel(TPivotView *View, bool expand)
{
    QString error;
    bool ok = false;
    try {
        if (!View)
            throw std::runtime_error("no pivot grid");
        auto book = PivotWorkbook(View->model(), expand);
        ok = book->show(QStringLiteral("이름없음"), &error);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!ok)
        TfrmRs::Info(TPublicFUNC_Excel::gridDownFailureText() + error);
}
