// The sums per advertiser, brand, media company and medium over the media report frame's
// union of the eight media tables with 50,000 placements each (a year of months, 200
// advertisers, 50 media companies): the screen's search (every kind ticked, the months
// filled, the search button, the grid filled) against one fetch of its statement (the same
// union, conditions, sums and name joins), and that fetch against a plain fetch of the
// placement rows of the eight tables, in the same run.
//
//   bench_media_report_union [runs]

#include "BenchSupport.h"
#include "MediaBench.h"

#include "core/PublicFuncMedia.h"
#include "core/grid/Grid.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"
#include "media/reports/ME219P.h"

#include <QComboBox>
#include <cstdio>

namespace {

constexpr int kPlacements = 50000;

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 3);
    if (!start.openDatabase())
        return 1;
    if (!MediaBench::fillMedia(kPlacements))
        return 1;

    const MediaReport::TFilter f = MediaBench::firstKindYear();
    TBinds binds;
    const QString sql = ME219::sql(f, false, &binds);
    QStringList base;
    for (MediaRecord::TMediaKind k : MediaRecord::allKinds())
        base << QStringLiteral("SELECT * FROM ") + MediaRecord::mediaTable(k).table;
    Bench::answerEveryBox();
    TME219F screen;
    screen.ac_mekb->clickItem(0);
    screen.ac_year->setEditText(QStringLiteral("2025"));
    screen.ac_mnth->setEditText(QStringLiteral("01"));
    screen.ac_year2->setEditText(QStringLiteral("2025"));
    screen.ac_mnth2->setEditText(QStringLiteral("12"));
    std::printf("placements: %d in each of 8 tables\n", kPlacements);
    // The screen sums the placements per advertiser, brand, media company and medium, so it
    // shows fewer rows than the tables hold.
    const bool ok = Bench::levelReportRatios(
        "media_report_union", start.runs,
        [&] {
            screen.ProBTNClick();
            return screen.View1->recordCount();
        },
        sql, binds, base, true);
    return ok ? 0 : 1;
}
