// A year of banner money, 200,000 view rows (10,000 projects of 10 lines, each a billing
// row and a purchase row): the advertiser report's search, its level rows added up and all
// shown in the grid, against one fetch of its detail rows (the same filter and joins, as the
// statement over the view's rows gives them; the screen reads the base tables and joins the
// billing dates itself), and that fetch against a fetch of the 200,000 base rows of ME530T,
// in the same run. The last ratio is the search against the base rows.
//
//   bench_banner_report [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/reports/BannerReport.h"
#include "online/reports/ON282P.h"

#include <QComboBox>

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 3);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    Bench::fillBannerYear();
    PublicVar().SessionSabn = QStringLiteral("S0001");
    const int viewRows = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM banner_ad2")).toInt();

    const BannerReport::TMember &m = BannerReport::member(QStringLiteral("TON282F"));
    BannerReport::TFilter f;
    f.start = QStringLiteral("2026-01-01");
    f.end = QStringLiteral("2026-12-31");
    TBinds binds;
    const QString sql = LevelReport::detailSql(BannerReport::query(m, f), &binds);

    TON282F screen;
    Bench::setPeriod(screen, QStringLiteral("2026"), QStringLiteral("01"), QStringLiteral("2026"), QStringLiteral("12"));
    std::printf("view rows %d\n", viewRows);
    const bool ok = Bench::levelReportRatios(
        "banner_report", runs,
        [&] {
            screen.searchBTNClick();
            return screen.View1->rowCount();
        },
        sql, binds, {QStringLiteral("SELECT * FROM me530t")});
    if (!ok || screen.View1->rowCount() < viewRows)
        return 1;
    return 0;
}
