// The AOR print-layout workbook of 5,000 records against writing the same merged cells
// with libxlsxwriter alone (one format for the texts, one for the numbers, the same
// merges and values). Prints medians and the ratio.
//
//   bench_aor_workbook [runs]

#include "BenchSupport.h"

#include "core/excel/Workbook.h"
#include "media/entry/AorRecord.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

namespace {

// Builds one set of made-up records and their totals, then in every run writes them twice: through
// `bare`, which calls the library directly, and through `Aor::printLayout` followed by `saveAs`.
// Both sides read the same `lines`, so they differ in the code that writes and not in the data.
// The two alternate within a run, and the medians of their times give the ratio printed last.
constexpr int kRecords = 5000;

void bare(const std::vector<Aor::TAorLine> &lines, const QByteArray &file)
{
    lxw_workbook *wb = workbook_new(file.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *text = workbook_add_format(wb);
    format_set_font_name(text, "굴림");
    format_set_font_size(text, 8);
    format_set_border(text, LXW_BORDER_HAIR);
    lxw_format *number = workbook_add_format(wb);
    format_set_font_name(number, "굴림");
    format_set_font_size(number, 8);
    format_set_border(number, LXW_BORDER_HAIR);
    format_set_num_format(number, "###,###");
    worksheet_set_column(ws, 0, 34, 3, nullptr);
    worksheet_merge_range(ws, 0, 0, 1, 34, "AOR", text);
    auto mergeText = [&](int r1, int c1, int r2, int c2, const QString &v) {
        worksheet_merge_range(ws, lxw_row_t(r1), lxw_col_t(c1), lxw_row_t(r2), lxw_col_t(c2), v.toUtf8().constData(), text);
    };
    auto mergeNumber = [&](int r1, int c1, int r2, int c2, double v) {
        // The merge call takes only a string, so the range is first merged empty with the number
        // format, and the value then overwrites its top-left cell. In the reverse order the empty
        // string would replace the number.
        worksheet_merge_range(ws, lxw_row_t(r1), lxw_col_t(c1), lxw_row_t(r2), lxw_col_t(c2), "", number);
        worksheet_write_number(ws, lxw_row_t(r1), lxw_col_t(c1), v, number);
    };
    // Rows count from 0. Each record takes two sheet rows, so record n starts at row 8 + 2n and
    // the last of 5,000 ends at row 10007. The ranges below tile columns 0 to 34 without
    // overlapping, as merged cells must.
    int r = 8;
    for (const Aor::TAorLine &l : lines) {
        mergeText(r, 0, r, 1, l.year + ' ' + l.month);
        mergeText(r + 1, 0, r + 1, 1, l.ilno);
        mergeText(r, 2, r, 4, l.kubn);
        mergeText(r + 1, 2, r + 1, 4, l.mekb);
        mergeText(r, 5, r, 11, l.clnm);
        mergeText(r + 1, 5, r + 1, 11, l.gunm);
        mergeNumber(r, 12, r + 1, 14, l.amnt);
        mergeNumber(r, 15, r + 1, 17, l.dsmt);
        mergeNumber(r, 18, r + 1, 18, l.youl);
        mergeNumber(r, 19, r + 1, 21, l.susu);
        mergeNumber(r, 22, r + 1, 24, l.suvt);
        mergeNumber(r, 25, r + 1, 27, l.hpsu);
        mergeText(r, 28, r + 1, 31, l.neyg);
        mergeText(r, 32, r, 34, l.tmnm);
        mergeText(r + 1, 32, r + 1, 34, l.aenm);
        r += 2;
    }
    // The library writes the file here and frees the workbook with its sheet and formats, so the
    // close belongs to the measured time and no pointer above may be used after it.
    workbook_close(wb);
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;
    std::vector<Aor::TAorLine> lines;
    double sums[5] = {};
    for (int i = 0; i < kRecords; ++i) {
        // The values are positional. Serials run from 0001 to 5000 without reaching the wrap at
        // 9999, and hpsu stays susu plus suvt: 38500 = 35000 + 3500 for the first record.
        Aor::TAorLine l{"2024", "05", QStringLiteral("%1").arg(i % 9999 + 1, 4, 10, QLatin1Char('0')), "제작대행", "TV",
                        QStringLiteral("광고주%1").arg(i % 300), QStringLiteral("거래처%1").arg(i % 80), "봄 캠페인 대행",
                        "매체1팀", "홍길동", 5000000.0 + i, 1000000.0 + i, 3.5, 35000.0 + i, 3500, 38500.0 + i};
        // The totals go to `printLayout` by position; the rate youl has none.
        sums[0] += l.amnt;
        sums[1] += l.dsmt;
        sums[2] += l.susu;
        sums[3] += l.suvt;
        sums[4] += l.hpsu;
        lines.push_back(l);
    }
    std::vector<double> plain, book;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        bare(lines, QFile::encodeName(start.dir.filePath("bare.xlsx")));
        plain.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        auto wb = Aor::printLayout(lines, sums, "2024", "05", QString(), QDateTime::currentDateTime());
        QString error;
        if (!wb->saveAs(start.dir.filePath("aor.xlsx"), &error))
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
        book.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double p = Bench::median(plain), b = Bench::median(book);
    std::printf("records: %d, runs: %d\n", kRecords, runs);
    std::printf("libxlsxwriter alone: %8.2f ms\n", p);
    std::printf("AOR workbook:        %8.2f ms\n", b);
    Bench::ratio("aor_workbook_vs_libxlsxwriter", Bench::slower(b, p));
    return 0;
}
