// A year of 200,000 keyword rows (100,000 billing and charge rows, 100,000 settlement rows of
// 40 persons in 8 teams): the report by division, team and person, all eight levels added up
// and shown, against one fetch of its detail rows (the same filter and rows of the two tables;
// the names are looked up by code after the read), and that fetch against a fetch of the base
// rows of ME610T and ME620T.
//
//   bench_keyword_report [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/reports/ON291P.h"
#include "online/reports/KeywordReport.h"
#include "online/reports/ON291P.h"

#include <QComboBox>

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 3);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    Bench::fillKeywordYear();
    PublicVar().SessionSabn = QStringLiteral("S0001");
    TON291F screen;
    Bench::setPeriod(screen, QStringLiteral("2026"), QStringLiteral("01"), QStringLiteral("2026"), QStringLiteral("12"));
    BannerReport::TFilter f;
    f.start = QStringLiteral("202601");
    f.end = QStringLiteral("202612");
    TBinds binds;
    const QString sql = LevelReport::detailSql(KeywordReport::query(KeywordReport::member(QStringLiteral("TON291F")), f), &binds);
    const bool ok = Bench::levelReportRatios(
        "keyword_report", runs,
        [&] {
            screen.searchBTNClick();
            return screen.View1->rowCount();
        },
        sql, binds, {QStringLiteral("SELECT * FROM me610t"), QStringLiteral("SELECT * FROM me620t")});
    if (!ok || screen.View1->rowCount() <= 2 * Bench::kKeywordRowsPerTable)
        return 1;
    return 0;
}
