// The media report frame's union over the eight media tables with 50,000 placements each
// (a year of months, 200 advertisers, 50 media companies): the report with a subtotal per
// medium and advertiser, per medium and the grand total, read once and added up in C++,
// against one fetch of the same detail rows (the same union, conditions and joins), in the
// same run.
//
//   bench_media_report_union [runs]

#include "BenchSupport.h"
#include "MediaBench.h"

#include "core/report/LevelReport.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"
#include "media/reports/MediaReportForm.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kPlacements = 50000;

LevelReport::TQuery reportQuery()
{
    using namespace LevelReport;
    MediaReport::TFilter f;
    f.kinds = MediaChoice::kindNames().mid(0, 1);
    f.from = QStringLiteral("202501");
    f.to = QStringLiteral("202512");
    f.target = QStringLiteral("A");
    TQuery q;
    q.source = QStringLiteral("(") + MediaReport::unionSql(f, MediaReport::commonRoles(), &q.binds) + QStringLiteral(") m");
    q.levelAlias = QStringLiteral("SRT");
    q.columns = {column("MEKB", "m.MEKB"), column("CLCD", "m.CLCD"), column("MSCD", "m.MSCD"), column("YYMM", "m.YYMM"),
                 column("AMNT", "COALESCE(m.AMNT, 0)", sum()), column("SUSU", "COALESCE(m.SUSU, 0)", sum()),
                 column("SUVT", "COALESCE(m.SUVT, 0)", sum())};
    const QMap<QString, QVariant> below{{"MSCD", "zzzzz"}, {"YYMM", "xxxxxx"}};
    q.levels = {TLevel{"1", {}, {}, true}, TLevel{"2", {"MEKB", "CLCD"}, below},
                TLevel{"3", {"MEKB"}, {{"CLCD", "zzzzz"}, {"MSCD", "zzzzz"}, {"YYMM", "xxxxxx"}}},
                TLevel{"4", {}, {{"MEKB", "Z"}, {"CLCD", "zzzzz"}, {"MSCD", "zzzzz"}, {"YYMM", "xxxxxx"}}}};
    q.select = {item("MEKB"), item("CLCD"), item("CLNM", "c.ad_clnm", lookup({"CLCD"})), item("MSCD"),
                item("MSNM", "s.ad_clnm", lookup({"MSCD"})), item("YYMM"), item("AMNT"), item("SUSU"), item("SUVT"), item("SRT")};
    q.joins = {QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD"), QStringLiteral("LEFT JOIN client s ON s.ad_clcd = u.MSCD")};
    q.order = {QStringLiteral("u.MEKB"), QStringLiteral("u.CLCD"), QStringLiteral("u.MSCD"), QStringLiteral("u.YYMM"),
               QStringLiteral("u.SRT")};
    return q;
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 3);
    if (!start.openDatabase())
        return 1;
    if (!MediaBench::fillMedia(kPlacements))
        return 1;

    const LevelReport::TQuery q = reportQuery();
    TBinds binds;
    const QString sql = LevelReport::detailSql(q, &binds);
    const QStringList money{QStringLiteral("AMNT"), QStringLiteral("SUSU"), QStringLiteral("SUVT")};
    std::vector<double> bare, report;
    int bareRows = 0, rows = 0;
    for (int run = 0; run < start.runs; ++run) {
        bare.push_back(Bench::msOf([&] {
            QSqlQuery rq = Db::exec(sql, binds);
            bareRows = Bench::readAll(rq);
        }));
        report.push_back(Bench::msOf([&] { rows = LevelReport::build(q, money).rowCount(); }));
    }
    const double b = Bench::median(bare), r = Bench::median(report);
    std::printf("placements: %d in each of 8 tables, detail rows %d, report rows %d\n", kPlacements, bareRows, rows);
    std::printf("report: %8.2f ms, its detail rows fetched bare %8.2f ms (median of %d)\n", r, b, start.runs);
    Bench::ratio("media_report_union", Bench::slower(r, b));
    return 0;
}
