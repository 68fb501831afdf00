// The media pivot totals by advertiser over 200,000 placements (25,000 in each of the eight
// media tables, a year of months, 200 advertisers): the screen's rows read and the pivot
// built and laid out as the screen shows it, against one bare fetch of the same rows, in
// the same run.
//
//   bench_media_pivot [runs]

#include "BenchSupport.h"
#include "MediaBench.h"

#include "core/pivot/PivotView.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"
#include "media/reports/ME226P.h"

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    constexpr int kPlacements = 25000;
    const Bench::TStart start(argc, argv, 3);
    if (!start.openDatabase())
        return 1;
    if (!MediaBench::fillMedia(kPlacements))
        return 1;
    MediaReport::TFilter f;
    f.kinds = MediaChoice::kindNames().mid(0, 1);
    f.from = QStringLiteral("202501");
    f.to = QStringLiteral("202512");
    TBinds binds;
    const QString sql = ME226::statement(f, &binds);

    std::vector<double> bare, pivot;
    int bareRows = 0, cells = 0;
    for (int run = 0; run < start.runs; ++run) {
        bare.push_back(Bench::msOf([&] {
            QSqlQuery q = Db::exec(sql, binds);
            bareRows = Bench::readAll(q);
        }));
        pivot.push_back(Bench::msOf([&] {
            TPivotView view;
            view.setObjectName(QStringLiteral("View1"));
            view.setFields(ME226::fields());
            MediaPivot::configure(view.model());
            const LevelReport::TTable t = ME226::rows(f);
            view.beginUpdate();
            view.setSource(TPivotSource{t.fields, t.rows});
            view.collapseAll();
            view.endUpdate();
            cells = view.model().table().rows * view.model().table().cols;
        }));
    }
    const double b = Bench::median(bare), p = Bench::median(pivot);
    std::printf("placements: %d, rows fetched %d, pivot cells %d\n", 8 * kPlacements, bareRows, cells);
    std::printf("pivot: %8.2f ms, its rows fetched bare %8.2f ms (median of %d)\n", p, b, start.runs);
    Bench::ratio("media_pivot", Bench::slower(p, b));
    return 0;
}
