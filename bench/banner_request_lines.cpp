// One banner project with 1,000 billing lines and 3,000 purchase rows: the request lines of
// the request screen and the billing-line grid of the purchase settlement, each loaded into
// its screen's grid, against the same SQL run bare (prepare, bind, read every row) in the
// same run. The last line is the ratio of both screens together to both bare.
//
//   bench_banner_request_lines [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/banner/BannerRequest.h"
#include "online/banner/BannerSettlement.h"
#include "online/banner/ON263P.h"
#include "online/banner/ON264P.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Fills one project and reads it through two screens that are pointed at it in different ways: the
// request screen takes it from the shared PublicVar() codes when it is built, the settlement
// screen from its own input fields. The bare statements bind the same project number. Each run
// times bare and screen side by side for one grid, then for the other, and the medians are
// reported only if the row counts agree.
constexpr int kLines = 1000;
// Each line gets this many purchase rows plus one billing row, so 4 rows a line and 4,000 in all.
constexpr int kPurchasePerLine = 3;
// Spelled again in parts below, as 2026, 01 and 001 in CodeRet and in the settlement screen's
// fields, and as 202601 in in_yymm. They have to change together.
const QString kPrno = QStringLiteral("202601001");


void fill()
{
    runWrite([](TWriteTx &tx) {
        Bench::addBannerParties(tx, true);
        for (int l = 1; l <= kLines; ++l) {
            const QString ilno = QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0'));
            // Row 00 is the billing row, with 1000 and 100 in in_cgmt and in_cgvt; rows 01 to 03
            // are purchases, with 300 and 30 in in_wjmt and in_wjvt. The other side's amounts are
            // 0 in each case, which is what tells the two kinds apart here.
            for (int d = 0; d <= kPurchasePerLine; ++d)
                tx.exec(QStringLiteral("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_cgcd, in_mscd, in_desc, "
                                       "in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_sumt, in_suvt, in_suul, in_cgdt, in_jidt) VALUES "
                                       "(:p_in_prno, :p_in_ilno, :p_in_dtno, '202601', 'A', 'A0001', 'B0001', '배너', "
                                       ":p_in_cgmt, :p_in_cgvt, :p_in_wjmt, :p_in_wjvt, 13, 1, 13, '2026-01-31', '2026-02-10')"),
                        {{":p_in_prno", kPrno}, {":p_in_ilno", ilno}, {":p_in_dtno", QStringLiteral("0%1").arg(d)},
                         {":p_in_cgmt", d == 0 ? 1000.0 : 0.0}, {":p_in_cgvt", d == 0 ? 100.0 : 0.0},
                         {":p_in_wjmt", d == 0 ? 0.0 : 300.0}, {":p_in_wjvt", d == 0 ? 0.0 : 30.0}});
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7);
    const int runs = start.runs;

    if (!start.openDatabase())
        return 1;
    fill();
    TPublicVar &pv = PublicVar();
    // These values have to be in place before the request screen is constructed, because it picks
    // its project up from them.
    pv.SessionSabn = QStringLiteral("S0001");
    pv.CodeRet[1] = QStringLiteral("2026");
    pv.CodeRet[2] = QStringLiteral("01");
    pv.CodeRet[3] = QStringLiteral("001");

    TON263F request;  // opens on the handed project
    TON264F settlement;
    settlement.ac_pryy->setCurrentText(QStringLiteral("2026"));
    settlement.ac_prmm->setCurrentText(QStringLiteral("01"));
    settlement.ac_prno->setText(QStringLiteral("001"));
    // Chosen as a user does (Enter on the serial): a screen acts only on its chosen project.
    if (!settlement.SelectTypedProject()) {
        std::fprintf(stderr, "project %s not listed\n", qPrintable(kPrno));
        return 1;
    }

    // Only the project number is set; the other fields of the query keep their defaults.
    BannerRequest::TLineQuery rq;
    rq.prno = kPrno;
    TBinds rbinds;
    const QString requestSql = BannerRequest::linesSql(rq, &rbinds);
    const QString billingSql = BannerSettlement::billingLinesSql(false);
    // One project number under three placeholder names, each of which needs its own value.
    const TBinds bbinds = {{":p_in_prno", kPrno}, {":p_in_prno2", kPrno}, {":p_in_prno3", kPrno}};

    std::vector<double> bareRequest, screenRequest, bareBilling, screenBilling;
    int requestRows = 0, billingRows = 0;
    for (int run = 0; run < runs; ++run) {
        // The count is overwritten on each run, so the check after the loop compares the last bare
        // read with what the grids hold then.
        bareRequest.push_back(Bench::msOf([&] { requestRows = Bench::readAll(Db::exec(requestSql, rbinds)); }));
        screenRequest.push_back(Bench::msOf([&] { request.SearchBtnClick(); }));
        bareBilling.push_back(Bench::msOf([&] { billingRows = Bench::readAll(Db::exec(billingSql, bbinds)); }));
        screenBilling.push_back(Bench::msOf([&] { settlement.Search_Line(); }));
    }
    // Expects 1,000 x 3 = 3,000 request rows, the purchases without the billing rows, and 1,000
    // billing lines.
    if (request.View1->rowCount() != requestRows || requestRows != kLines * kPurchasePerLine ||
        settlement.View3->rowCount() != billingRows || billingRows != kLines) {
        std::fprintf(stderr, "rows: request %d/%d, billing lines %d/%d\n", request.View1->rowCount(), requestRows,
                     settlement.View3->rowCount(), billingRows);
        return 1;
    }
    const double br = Bench::median(bareRequest), sr = Bench::median(screenRequest), bb = Bench::median(bareBilling), sb = Bench::median(screenBilling);
    std::printf("lines %d, purchase rows %d\n", kLines, kLines * kPurchasePerLine);
    std::printf("request lines: bare %.1f ms, screen %.1f ms (%d rows)\n", br, sr, requestRows);
    std::printf("billing-line grid: bare %.1f ms, screen %.1f ms (%d rows)\n", bb, sb, billingRows);
    Bench::ratio("banner_request_lines", Bench::slower(sr, br));
    Bench::ratio("banner_billing_line_grid", Bench::slower(sb, bb));
    // Compares the summed medians, so each screen counts by the time it takes.
    Bench::ratio("banner_request_and_billing_lines", Bench::slower(sr + sb, br + bb));
    return 0;
}
