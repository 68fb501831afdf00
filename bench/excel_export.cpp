// Exporting a 100,000 x 10 grid to .xlsx through the grid export (display texts typed
// into cells, footer, fonts, auto-fit, save) against writing the same cells with
// libxlsxwriter alone. Prints both median times and their ratio.

#include "BenchSupport.h"

#include "core/PublicFunc.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"

#include <QElapsedTimer>
#include <cstdio>
#include <string>
#include <vector>

#include <xlsxwriter.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // always: the export measured is the offscreen one
    // Three runs always; the first argument is the row count.
    const Bench::TStart start(argc, argv, 3);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int cols = 10;

    TGridView grid;
    QList<TGridColumn> columns;
    for (int c = 0; c < cols; ++c)
        columns << (c % 2 == 0 ? TGridColumn::text(QStringLiteral("t%1").arg(c), QStringLiteral("문자%1").arg(c))
                               : TGridColumn::number(QStringLiteral("n%1").arg(c), QStringLiteral("금액%1").arg(c)));
    for (auto &c : columns)
        if (c.valueType != QLatin1String("String"))
            c.valueType = QStringLiteral("Float");
    grid.setColumns(columns);
    std::vector<TGridRow> data;
    data.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r) {
        TGridRow row;
        for (int c = 0; c < cols; ++c)
            row << (c % 2 == 0 ? QVariant(QStringLiteral("광고%1-%2").arg(r).arg(c)) : QVariant(double(r) * 1000 + c));
        data.push_back(row);
    }
    grid.setRows(std::move(data));

    // The baseline writes the same values, already converted, with one number format.
    std::vector<std::string> texts;
    texts.reserve(size_t(rows) * cols / 2);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; c += 2)
            texts.push_back(QStringLiteral("광고%1-%2").arg(r).arg(c).toStdString());
    // Runs alternate, and the medians are compared, so that a busy moment does not decide.
    std::vector<double> oursRuns, bareRuns;
    for (int run = 0; run < 3; ++run) {
    QElapsedTimer t;
    t.start();
    {
        auto book = TPublicFUNC::GridDownWorkbook(&grid, QStringLiteral("벤치"), QString());
        if (!book->saveAs(start.dir.filePath("ours.xlsx"))) {
            std::fprintf(stderr, "save failed\n");
            return 1;
        }
    }
    oursRuns.push_back(t.nsecsElapsed() / 1e9);
    t.restart();
    {
        lxw_workbook *wb = workbook_new(start.dir.filePath("bare.xlsx").toUtf8().constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        lxw_format *money = workbook_add_format(wb);
        format_set_num_format(money, "#,##0");
        worksheet_write_string(ws, 0, 0, "벤치", nullptr);
        for (int c = 0; c < cols; ++c)
            worksheet_write_string(ws, 1, lxw_col_t(c), "캡션", nullptr);
        size_t k = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                if (c % 2 == 0)
                    worksheet_write_string(ws, lxw_row_t(r + 2), lxw_col_t(c), texts[k++].c_str(), nullptr);
                else
                    worksheet_write_number(ws, lxw_row_t(r + 2), lxw_col_t(c), double(r) * 1000 + c, money);
            }
        workbook_close(wb);
    }
    bareRuns.push_back(t.nsecsElapsed() / 1e9);
    }
    const double ours = Bench::median(oursRuns), bare = Bench::median(bareRuns);
    std::printf("excel_export rows=%d cols=%d grid export %.3f s, libxlsxwriter alone %.3f s\n", rows, cols, ours, bare);
    Bench::ratio("excel_export", ours / bare);
    return 0;
}
