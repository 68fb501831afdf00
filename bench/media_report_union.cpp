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

// The placements of one table, made by the server in one block.
QString fillSql(const MediaRecord::TMediaTable &t)
{
    const bool aor = t.kind == MediaRecord::TMediaKind::Aor;
    const bool digital = t.kind == MediaRecord::TMediaKind::Digital;
    QStringList cols{"yymm", "ilno", "clcd", "brcd", aor ? "gucd" : "mscd", "mecd", "amnt", "amvt", "susu", "suvt"};
    QStringList vals{"'2025' || LPAD(CAST(MOD(i, 12) + 1 AS VARCHAR(2)), 2, '0')", "LPAD(CAST(i / 12 AS VARCHAR(4)), 4, '0')",
                     "'A' || LPAD(CAST(MOD(i, 200) AS VARCHAR(4)), 4, '0')", "'001'",
                     "'B' || LPAD(CAST(MOD(i, 50) AS VARCHAR(4)), 4, '0')", "'10001'", "1000 + MOD(i, 977) * 1000",
                     "100 + MOD(i, 977) * 100", "MOD(i, 613) * 10", "MOD(i, 613)"};
    if (aor) {
        cols << "kubn";
        vals << "CASE MOD(i, 3) WHEN 0 THEN 'J' WHEN 1 THEN 'M' ELSE 'K' END";
    } else {
        cols << "exec";
        vals << "CASE MOD(i, 3) WHEN 0 THEN '집행' WHEN 1 THEN '서비스' ELSE NULL END";
    }
    if (digital) {
        cols << "mksu";
        vals << "MOD(i, 7) * 5";
    }
    return MediaBench::fillBlock(t, kPlacements, cols, vals);
}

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
    QString error;
    const bool filled = runWrite([&](TWriteTx &tx) { MediaBench::addClients(tx, 200, 50); }, false, &error);
    if (!filled) {
        std::fprintf(stderr, "fill failed: %s\n", error.toUtf8().constData());
        return 1;
    }
    for (MediaRecord::TMediaKind k : MediaRecord::allKinds())
        if (!MediaBench::runFill(fillSql(MediaRecord::mediaTable(k))))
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
