// Both Excel sheets of a 1,000-line estimate (the first layout in formula mode and the
// second layout of the grouped print rows) against writing the same cells, merges and
// row heights with libxlsxwriter alone (one format per distinct look, made up front).
// Prints medians and the ratio last.
//
//   bench_estimate_sheets [runs]

#include "BenchSupport.h"
#include "core/excel/Workbook.h"
#include "production/estimate/EstimateSheet.h"

#include <QElapsedTimer>
#include <QHash>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

namespace {

// Builds two fixed inputs, turns each into a finished workbook once, and flattens those workbooks
// into plain cell lists that can be replayed straight into libxlsxwriter. Each timed round replays
// both lists, then builds and saves both workbooks from the inputs again, so the two sides
// alternate under the same load. The lists do not change once filled, so every round writes the
// same content. Rows and columns count from 1 in the lists, as in the workbook, and are shifted to
// 0 only during the replay.
constexpr int kLines = 1000;

TFirstSheetInput first()
{
    TFirstSheetInput in;
    in.header.display = QStringLiteral("G-2018-05-001");
    in.header.clnm = QStringLiteral("한빛상사");
    in.header.desc = QStringLiteral("봄 캠페인");
    in.header.typeName = QStringLiteral("광고제작");
    in.feeRate = 15;
    // The first 300 lines go to list and the other 700 to out.
    for (int i = 0; i < kLines; ++i) {
        // The amount equals quantity times price: for i = 2, 1.5 * 10002 = 15003, which is also
        // 15000 + 1.5 * 2.
        TSheetLine l{QStringLiteral("항목%1").arg(i), QStringLiteral("내용 %1").arg(i), 1.5, 10000.0 + i, 15000.0 + 1.5 * i, i % 7 == 0};
        (i < 300 ? in.list : in.out).push_back(l);
    }
    return in;
}

TSecondSheetInput second()
{
    TSecondSheetInput in;
    in.header.display = QStringLiteral("G-2018-05-001");
    in.feeRate = 15;
    for (int g = 10; g < 90; g += 1) {
        // kLines / 80 is 12 in whole numbers, so the 80 groups from 10 to 89 give 960 AA rows, and
        // one BB row closes each group.
        for (int i = 0; i < kLines / 80; ++i) {
            TPrintRow r;
            // The padding keeps the code at four characters: g = 10 and i = 3 give 1003.
            r.hmcd = r.hmcd2 = QString::number(g) + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            r.hmcd3 = QStringLiteral("AA");
            r.kunm = QStringLiteral("계정");
            r.hmnm = QStringLiteral("항목");
            r.tdesc = QStringLiteral("내용");
            r.sura = 1;
            r.dnga = r.amnt.emplace(1000.0 * i + g);
            r.nofee = i % 9 == 0 ? QStringLiteral("N/C") : QString();
            in.rows.push_back(r);
        }
        TPrintRow b;
        b.hmcd = QString::number(g) + QStringLiteral("00");
        b.hmcd3 = QStringLiteral("BB");
        in.rows.push_back(b);
    }
    for (const char *k : {"CC", "DD", "EE", "FF", "GG"}) {
        TPrintRow r;
        r.hmcd = QStringLiteral("aa00");
        r.hmcd3 = QString::fromLatin1(k);
        in.rows.push_back(r);
    }
    return in;
}

// The same cells written bare: what our workbook holds, copied out before the clock runs.
struct BareCell {
    int row, col;
    TCellType type;
    // Holds the formula instead when type is Formula; number then holds its result.
    std::string text;
    double number;
    // Index into BareSheet::styles, where 0 means no format.
    int style;
};
struct BareSheet {
    std::vector<BareCell> cells;
    std::vector<TCellRange> merges;
    std::vector<std::pair<int, double>> heights;
    std::vector<TCellFormat> styles;
};

// Keeps its own copies, because main passes a workbook that is gone once the call's statement
// ends.
BareSheet copyOut(const TWorkbook &book)
{
    BareSheet b;
    const TWorksheet *ws = book.sheet(0);
    for (int r = 1; r <= ws->lastRow(); ++r) {
        if (ws->rowHeight(r) > 0)
            b.heights.push_back({r, ws->rowHeight(r)});
        for (int c = 1; c <= ws->lastColumn(); ++c) {
            const TCell cell = ws->cell(r, c);
            // An empty cell with a style still counts, since its fill or border has to be written
            // too.
            if (cell.type != TCellType::Empty || cell.style != 0)
                b.cells.push_back({r, c, cell.type, cell.text.toStdString(), cell.number, cell.style});
        }
    }
    b.merges = ws->merges();
    for (int i = 0; i < book.styleCount(); ++i)
        b.styles.push_back(book.style(i));
    return b;
}

void bare(const BareSheet &s, const QByteArray &file)
{
    lxw_workbook *wb = workbook_new(file.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    std::vector<lxw_format *> f(s.styles.size(), nullptr);
    // Slot 0 stays null, so cells of style 0 are written without a format and the other style
    // numbers index f directly.
    for (size_t i = 1; i < s.styles.size(); ++i) {
        f[i] = workbook_add_format(wb);
        const TCellFormat &st = s.styles[i];
        if (st.numberFormat)
            format_set_num_format(f[i], st.numberFormat->toUtf8().constData());
        if (st.fontSize)
            format_set_font_size(f[i], *st.fontSize);
        if (st.fillColor) {
            format_set_pattern(f[i], LXW_PATTERN_SOLID);
            // In a solid pattern the foreground colour is the fill. The mask drops the alpha byte,
            // so 0xFFFFFF00 becomes 0xFFFF00.
            format_set_fg_color(f[i], lxw_color_t(st.fillColor->rgb() & 0xFFFFFF));
        }
        if (st.borderLeft.value_or(false) || st.border.value_or(false))
            format_set_border(f[i], LXW_BORDER_HAIR);
    }
    for (const auto &[r, h] : s.heights)
        worksheet_set_row(ws, lxw_row_t(r - 1), h, nullptr);
    // Merges are given no text or format of their own; both come from the cell loop below.
    for (const TCellRange &m : s.merges)
        worksheet_merge_range(ws, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1), lxw_row_t(m.row2 - 1), lxw_col_t(m.col2 - 1), "", nullptr);
    for (const BareCell &c : s.cells) {
        lxw_format *fm = f[size_t(c.style)];
        const auto r = lxw_row_t(c.row - 1);
        const auto col = lxw_col_t(c.col - 1);
        switch (c.type) {
        case TCellType::Text: worksheet_write_string(ws, r, col, c.text.c_str(), fm); break;
        case TCellType::Number: worksheet_write_number(ws, r, col, c.number, fm); break;
        // Stores the known result beside the formula, so a reader that does not calculate still
        // finds a value.
        case TCellType::Formula: worksheet_write_formula_num(ws, r, col, c.text.c_str(), fm, c.number); break;
        default: worksheet_write_blank(ws, r, col, fm); break;
        }
    }
    // Closing assembles and writes the file and frees the workbook with its formats, so that cost
    // falls inside the timed part.
    workbook_close(wb);
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;
    const TFirstSheetInput in1 = first();
    const TSecondSheetInput in2 = second();
    const BareSheet b1 = copyOut(*EstimateSheet::buildFirst(in1));
    const BareSheet b2 = copyOut(*EstimateSheet::buildSecond(in2));
    std::vector<double> plain, ours;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        bare(b1, QFile::encodeName(start.dir.filePath("bare1.xlsx")));
        bare(b2, QFile::encodeName(start.dir.filePath("bare2.xlsx")));
        plain.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        QString error;
        // The build is timed along with the save here, starting from the inputs and not from
        // prepared cells.
        if (!EstimateSheet::buildFirst(in1)->saveAs(start.dir.filePath("first.xlsx"), &error) ||
            !EstimateSheet::buildSecond(in2)->saveAs(start.dir.filePath("second.xlsx"), &error))
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
        ours.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double p = Bench::median(plain), o = Bench::median(ours);
    std::printf("lines: %d, runs: %d\n", kLines, runs);
    std::printf("libxlsxwriter alone:  %8.2f ms\n", p);
    std::printf("estimate sheets:      %8.2f ms\n", o);
    Bench::ratio("estimate_sheets_vs_libxlsxwriter", Bench::slower(o, p));
    return 0;
}
