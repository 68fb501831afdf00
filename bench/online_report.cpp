// The online-wide advertiser report over a year of all three media: banner money (200,000
// banner view rows, bench_banner_report's data), keyword rows (bench_keyword_report's) and
// viral projects (bench_viral_report's): its level rows added up and all shown, against one
// fetch of its detail rows (the same filter and joins), and that fetch against a fetch of
// the base rows of ME530T, ME610T, ME620T, ME651T and ME652T.
//
//   bench_online_report [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/reports/ON2912P.h"
#include "online/reports/OnlineReport.h"

#include <QComboBox>

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 3);
    if (!start.openDatabase())
        return 1;
    Bench::fillBannerYear();
    Bench::fillKeywordYear();
    if (!Bench::fillViralYear(false))
        return 1;
    PublicVar().SessionSabn = QStringLiteral("S0001");
    OnlineReport::TFilter f;
    f.start = QStringLiteral("202601");
    f.end = QStringLiteral("202612");
    TBinds binds;
    const QString sql = LevelReport::detailSql(OnlineReport::query(OnlineReport::member(QStringLiteral("TON2912F")), f), &binds);
    TON2912F screen;
    Bench::setPeriod(screen, QStringLiteral("2026"), QStringLiteral("01"), QStringLiteral("2026"), QStringLiteral("12"));
    const bool ok = Bench::levelReportRatios(
        "online_report", start.runs,
        [&] {
            screen.searchBTNClick();
            return screen.View1->rowCount();
        },
        sql, binds,
        {QStringLiteral("SELECT * FROM me530t"), QStringLiteral("SELECT * FROM me610t"), QStringLiteral("SELECT * FROM me620t"),
         QStringLiteral("SELECT * FROM me651t"), QStringLiteral("SELECT * FROM me652t")});
    return ok ? 0 : 1;
}
