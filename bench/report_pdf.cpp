// Rendering a 100-page list report to PDF, as time per page, against a plain baseline:
// the same texts drawn straight onto a QPdfWriter without the engine.

#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

#include "core/Resource.h"
#include "core/report/Report.h"

namespace {

// Adds one page layout and its data set to r; main() then calls prepare() to get pages from them.
// Each call adds another Page1, so a report that is built again has to be cleared first.
void buildReport(TReport &r, int rows)
{
    TReportPage *p = r.addPage(QStringLiteral("Page1"));
    p->marginTop = 15;
    auto *title = p->addBand(TBandType::Title, 40);
    auto *t = title->addMemo(QStringLiteral("FR_title"), 0, 0, 718, 36, QStringLiteral("품목별 금액 현황"));
    t->fontSize = 18;
    t->bold = true;
    t->hAlign = Qt::AlignHCenter;
    auto *head = p->addBand(TBandType::PageHeader, 22);
    // The columns start at 0, 100 and 518 and end at 718, the width of the title. The detail band
    // below repeats these numbers, so a changed width has to be changed in both bands.
    for (auto [x, w, c] : {std::tuple{0.0, 100.0, "구분"}, {100.0, 418.0, "품목명"}, {518.0, 200.0, "금  액"}}) {
        auto *m = head->addMemo({}, x, 0, w, 20, QString::fromUtf8(c));
        m->frame.setAll(true);
        m->fill = QColor(0xE8, 0xF3, 0xDA);
    }
    auto *gh = p->addBand(TBandType::GroupHeader, 20);
    gh->condition = QStringLiteral("FRDSTR.\"GRP\"");
    gh->addMemo({}, 0, 0, 718, 20, QStringLiteral("그룹 [FRDSTR.\"GRP\"]"))->bold = true;
    auto *md = p->addBand(TBandType::MasterData, 18);
    md->dataSet = QStringLiteral("FRDSTR");
    md->addMemo(QStringLiteral("mGrp"), 0, 0, 100, 18, QStringLiteral("[FRDSTR.\"GRP\"]"))->frame.bottom = true;
    md->addMemo(QStringLiteral("mName"), 100, 0, 418, 18, QStringLiteral("[FRDSTR.\"NAME\"]"))->frame.bottom = true;
    auto *a = md->addMemo(QStringLiteral("mAmnt"), 518, 0, 200, 18, QStringLiteral("[FRDSTR.\"AMNT\"]"));
    a->displayFormat = QStringLiteral("#,##0");
    a->hAlign = Qt::AlignRight;
    a->frame.bottom = true;
    auto *gf = p->addBand(TBandType::GroupFooter, 20);
    gf->addMemo({}, 518, 0, 200, 20, QStringLiteral("[SUM(FRDSTR.\"AMNT\")]"))->displayFormat = QStringLiteral("#,##0");
    auto *pf = p->addBand(TBandType::PageFooter, 22);
    pf->addMemo(QStringLiteral("pfPage"), 300, 2, 118, 20, QStringLiteral("[Page #] - [Total Pages]"))->hAlign = Qt::AlignHCenter;

    TReportDataSet d({QStringLiteral("GRP"), QStringLiteral("NAME"), QStringLiteral("AMNT")});
    // Integer division forms the groups: rows 1 to 49 get G000 and rows 50 to 99 get G001, whose
    // amounts add up to 3,725,000. Counting n upwards keeps the rows of a group together, which
    // the group condition on GRP relies on.
    for (int n = 1; n <= rows; ++n)
        d.addRow({QStringLiteral("G%1").arg(n / 50, 3, 10, QLatin1Char('0')), QStringLiteral("광고품목 %1").arg(n), double(n) * 1000});
    // The name has to equal the detail band's dataSet and the prefix in the bracketed expressions.
    r.setDataSet(QStringLiteral("FRDSTR"), d);
}

} // namespace

int main(int argc, char **argv)
{
    // Three runs always (below); the command line is not read.
    const Bench::TStart start(argc, argv, 3);
    TfrmRs::Create();

    // Find the row count that fills 100 pages.
    int rows = 4600;
    TReport r;
    buildReport(r, rows);
    r.prepare();
    // Tries 4600, 4620, 4640 rows and so on until the report has at least 100 pages. It can end
    // above 100, so the times below are divided by the real count.
    while (r.pageCount() < 100) {
        rows += 20;
        r.clear();
        buildReport(r, rows);
        r.prepare();
    }
    const int pages = r.pageCount();

    QElapsedTimer t;
    const int runs = 3;
    double prepareMs = 0, pdfMs = 0;
    for (int i = 0; i < runs; ++i) {
        t.start();
        r.prepare();
        prepareMs += t.nsecsElapsed() / 1e6;
        t.start();
        r.exportPdf(start.dir.filePath(QStringLiteral("bench.pdf")));
        pdfMs += t.nsecsElapsed() / 1e6;
    }
    prepareMs /= runs;
    pdfMs /= runs;

    // Baseline: the prepared texts drawn bare, one drawText per memo.
    double bareMs = 0;
    for (int i = 0; i < runs; ++i) {
        t.start();
        QPdfWriter w(start.dir.filePath(QStringLiteral("bare.pdf")));
        w.setResolution(600);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        // Scales from 96 to 600 dots per inch, a factor of 6.25: the amount memo at x 518, 200
        // wide, goes to 3237.5 and 1250.
        const double k = 600 / 96.0;
        for (int pg = 0; pg < pages; ++pg) {
            // The writer opens with its first page ready; a call for page 0 would put a blank one
            // in front.
            if (pg > 0)
                w.newPage();
            for (const auto &o : r.preparedPages()[size_t(pg)].objects) {
                p.setFont(o.font);
                p.drawText(QRectF(o.rect.left() * k, o.rect.top() * k, o.rect.width() * k, o.rect.height() * k), int(o.align), o.text);
            }
        }
        // Ending the painter finishes the PDF, so it has to come before the clock is read.
        p.end();
        bareMs += t.nsecsElapsed() / 1e6;
    }
    bareMs /= runs;

    std::printf("report_pdf: %d pages, %d rows\n", pages, rows);
    std::printf("  prepare (two passes)   %8.3f ms/page\n", prepareMs / pages);
    std::printf("  render to PDF          %8.3f ms/page\n", pdfMs / pages);
    std::printf("  total                  %8.3f ms/page\n", (prepareMs + pdfMs) / pages);
    std::printf("  bare drawText baseline %8.3f ms/page  (engine total / baseline = %.2f)\n", bareMs / pages,
                (prepareMs + pdfMs) / bareMs);
    Bench::ratio("report_pdf", (prepareMs + pdfMs) / bareMs);
    return 0;
}
