// The planning-team statement workbook of 5,000 lines (placements, a subtotal after every
// 50, the grand total) against writing the same merged two-row cells with libxlsxwriter
// alone (one text format, one number format, a fill format for the sum lines). Prints
// medians and the ratio last.
//
//   bench_statement_workbook [runs]

#include "BenchSupport.h"
#include "core/excel/Workbook.h"
#include "media/statements/StatementData.h"
#include "media/statements/StatementExcel.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

using StatementData::TDataSet;

namespace {

// Counts every row of the set, sums included: 4,901 placements, 98 subtotals and the grand total.
constexpr int kLines = 5000;

// Values are placed by position in the order of d.fields and read back by field name in bare(), so
// a new field must be added at the same place in the list and in all three kinds of row.
TDataSet statement()
{
    TDataSet d;
    d.open = true;
    d.fields = QStringList{"TSRT", "SRT", "KUBN", "MSNM", "MENM", "BRNM", "SJNM", "AMNT", "AMVT", "HPMT", "KITA"};
    // Never reset at a subtotal, so after the last placement it holds the amount for the grand
    // total.
    double sum = 0;
    for (int i = 0; i < kLines - 1; ++i) {
        // Indexes 50, 101, 152 and so on become subtotals, each after 50 placements; the last is
        // 4997, which leaves one placement between it and the grand total.
        if (i % 51 == 50) {
            d.rows.push_back({"A", "9", "", "", "", "TV 소계", "", sum, sum / 10, sum * 1.1, " "});
            continue;
        }
        const double a = 100000.0 + i;
        sum += a;
        d.rows.push_back({"A", "1", "TV", QStringLiteral("매체사%1").arg(i % 40), QStringLiteral("매체%1").arg(i % 90),
                          QStringLiteral("브랜드%1").arg(i % 12), "봄 캠페인", a, a / 10, a * 1.1,
                          "게재일:2024-02-10  사이즈:5단x37"});
    }
    // The "Z" in SRT sorts after "9", so bare() treats this row as a sum line like the subtotals.
    d.rows.push_back({"Z", "Z", "", "", "", "전체계", "", sum, sum / 10, sum * 1.1, " "});
    return d;
}

void bare(const TDataSet &d, const QByteArray &file)
{
    lxw_workbook *wb = workbook_new(file.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    // Formats belong to the workbook and are freed with it by workbook_close. The four
    // combinations are made once and shared by the cells, since a format for each cell would swell
    // both the time and the file.
    auto fmt = [&](bool number, bool filled) {
        lxw_format *f = workbook_add_format(wb);
        format_set_font_name(f, "굴림");
        format_set_font_size(f, 8);
        format_set_border(f, LXW_BORDER_HAIR);
        if (number)
            format_set_num_format(f, "###,###");
        if (filled)
            format_set_bg_color(f, 0xFFFFEE);
        return f;
    };
    lxw_format *text = fmt(false, false), *number = fmt(true, false), *textSum = fmt(false, true),
               *numberSum = fmt(true, true);
    // Twenty-three narrow columns form a fine grid, and each field takes its width by merging
    // several of them.
    worksheet_set_column(ws, 0, 22, 3, nullptr);
    worksheet_merge_range(ws, 0, 0, 1, 22, "거래명세서", text);
    auto mergeText = [&](int r1, int c1, int r2, int c2, const QVariant &v, lxw_format *f) {
        worksheet_merge_range(ws, lxw_row_t(r1), lxw_col_t(c1), lxw_row_t(r2), lxw_col_t(c2),
                              v.toString().toUtf8().constData(), f);
    };
    // worksheet_merge_range can only write text, so the range is merged with an empty string first
    // and the number then written over its top left cell. The reverse order would blank the
    // number. The format is passed again because the second write replaces the cell's format as
    // well.
    auto mergeNumber = [&](int r1, int c1, int r2, int c2, const QVariant &v, lxw_format *f) {
        worksheet_merge_range(ws, lxw_row_t(r1), lxw_col_t(c1), lxw_row_t(r2), lxw_col_t(c2), "", f);
        worksheet_write_number(ws, lxw_row_t(r1), lxw_col_t(c1), v.toDouble(), f);
    };
    // Rows count from 0, so the first line starts on sheet row 15. Line i takes rows 14 + 2i and
    // 15 + 2i, and the last, i = 4999, ends at index 10013.
    int r = 14;
    for (int i = 0; i < d.size(); ++i, r += 2) {
        // Text comparison: "1" is below "9" and marks a placement, while "9" and "Z" are not and
        // mark sums.
        const bool line = d.value(i, "SRT").toString() < QLatin1String("9");
        lxw_format *t = line ? text : textSum, *n = line ? number : numberSum;
        mergeText(r, 0, r + 1, 2, d.value(i, "KUBN"), t);
        if (line) {
            mergeText(r, 3, r, 6, d.value(i, "MSNM"), t);
            mergeText(r + 1, 3, r + 1, 6, d.value(i, "MENM"), t);
            mergeText(r, 7, r, 10, d.value(i, "BRNM"), t);
            mergeText(r + 1, 7, r + 1, 10, d.value(i, "SJNM"), t);
            const QString kita = d.value(i, "KITA").toString();
            // The note is cut before the size label, so the date part goes to the upper row and
            // the size part to the lower. Without the label both cells stay empty.
            const int at = kita.indexOf(QStringLiteral("사이즈"));
            mergeText(r, 20, r, 22, at >= 0 ? kita.left(at) : QString(), t);
            mergeText(r + 1, 20, r + 1, 22, at >= 0 ? kita.mid(at) : QString(), t);
        } else {
            // A sum line has only its label to show, so these blocks merge both rows where a
            // placement splits them in two.
            mergeText(r, 3, r + 1, 6, QString(), t);
            mergeText(r, 7, r + 1, 10, d.value(i, "BRNM"), t);
            mergeText(r, 20, r + 1, 22, QString(), t);
        }
        mergeNumber(r, 11, r + 1, 13, d.value(i, "AMNT"), n);
        mergeNumber(r, 14, r + 1, 16, d.value(i, "AMVT"), n);
        mergeNumber(r, 17, r + 1, 19, d.value(i, "HPMT"), n);
    }
    // libxlsxwriter assembles and writes the file here and frees the workbook, so this call must
    // stay inside the time main measures for bare().
    workbook_close(wb);
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;
    // Built once outside the timings and read by both sides, so they write the same rows.
    const TDataSet d = statement();
    StatementExcel::THeader h;
    h.year = "2024";
    h.month = "02";
    h.mekbText = "전체";
    h.clientName = "한빛상사";
    h.targetText = "전체";
    h.printedAt = QDateTime::currentDateTime();
    std::vector<double> plain, book;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        bare(d, QFile::encodeName(start.dir.filePath("bare.xlsx")));
        plain.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        // Building and saving are timed together, to match bare(), which does both in one call.
        auto wb = StatementExcel::planningWorkbook(d, h);
        QString error;
        if (!wb->saveAs(start.dir.filePath("statement.xlsx"), &error))
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
        book.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double p = Bench::median(plain), b = Bench::median(book);
    std::printf("lines: %d, runs: %d\n", kLines, runs);
    std::printf("libxlsxwriter alone:  %8.2f ms\n", p);
    std::printf("statement workbook:   %8.2f ms\n", b);
    Bench::ratio("statement_workbook_vs_libxlsxwriter", Bench::slower(b, p));
    return 0;
}
