// The viral report by advertiser over a year of 200,000 viral projects of 50 advertisers,
// each with one payment line: its subtotals per month and advertiser added up and all shown,
// against one fetch of its detail rows through the statement over the query's source (the same
// filter, each project's sums found by the engine per project, the names looked up by code
// after the read; the screen itself reads the projects and its lines' sums apart and joins
// them in memory), and that fetch against a fetch of the base rows of ME651T and ME652T.
//
//   bench_viral_report [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/reports/ON2932P.h"
#include "online/reports/ViralReport.h"

#include <QComboBox>

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 3);
    if (!start.openDatabase() || !Bench::fillViralYear(true))
        return 1;
    Bench::answerEveryBox();
    PublicVar().SessionSabn = QStringLiteral("S0001");
    ViralReport::TFilter f;
    f.start = QStringLiteral("202601");
    f.end = QStringLiteral("202612");
    TBinds binds;
    const QString sql = LevelReport::detailSql(ViralReport::byAdvertiserQuery(f), &binds);
    TON2932F screen;
    Bench::setPeriod(screen, QStringLiteral("2026"), QStringLiteral("01"), QStringLiteral("2026"), QStringLiteral("12"));
    const bool ok = Bench::levelReportRatios(
        "viral_report", start.runs,
        [&] {
            screen.searchBTNClick();
            return screen.View1->rowCount();
        },
        sql, binds, {QStringLiteral("SELECT * FROM me651t"), QStringLiteral("SELECT * FROM me652t")});
    return ok ? 0 : 1;
}
