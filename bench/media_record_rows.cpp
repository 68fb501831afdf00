// The records per advertiser, brand, media company and medium over 300,000 placements of a
// year (37,500 in each of the eight media tables; 200 advertisers, 50 media companies):
// the screen's search filled into its grid against the same statement fetched bare, and
// against a plain read of the placement rows of the eight tables (through the lean read,
// whose cost grows with the rows alone; Qt's driver's beside it), in the same run.
//
//   bench_media_record_rows [runs] [placements per table]

#include "BenchSupport.h"
#include "MediaBench.h"

#include "core/PublicFuncMedia.h"
#include "core/db/FbFetch.h"
#include "core/grid/Grid.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"
#include "media/reports/ME221P.h"

#include <QComboBox>
#include <cstdio>

namespace {

int kPerTable = 37500;

// The placements of one table, made by the server in one block.
QString mrrFillSql(const MediaRecord::TMediaTable &t)
{
    const bool aor = t.kind == MediaRecord::TMediaKind::Aor;
    QStringList cols{"yymm", "ilno", "clcd", "brcd", aor ? "gucd" : "mscd", "mecd", "bncd", "tmcd", "sjnm", "amnt", "amvt", "susu", "suvt"};
    QStringList vals{"'2025' || LPAD(CAST(MOD(i, 12) + 1 AS VARCHAR(2)), 2, '0')", "LPAD(CAST(i / 12 AS VARCHAR(4)), 4, '0')",
                     "'A' || LPAD(CAST(MOD(i, 200) AS VARCHAR(4)), 4, '0')", "'001'",
                     "'B' || LPAD(CAST(MOD(i, 50) AS VARCHAR(4)), 4, '0')", "'10001'", "'10'", "'11'", "'소재' || MOD(i, 300)",
                     "1000 + MOD(i, 977) * 1000", "100 + MOD(i, 977) * 100.5", "MOD(i, 613) * 10", "MOD(i, 613)"};
    if (aor) {
        cols << "kubn";
        vals << "CASE MOD(i, 4) WHEN 0 THEN 'J' WHEN 1 THEN 'M' WHEN 2 THEN 'K' ELSE 'X' END";
    } else {
        cols << "exec";
        vals << "CASE MOD(i, 3) WHEN 0 THEN '집행' WHEN 1 THEN '서비스' ELSE NULL END";
    }
    if (t.kind == MediaRecord::TMediaKind::Digital) {
        cols << "mksu";
        vals << "CASE WHEN MOD(i, 2) = 0 THEN MOD(i, 7) * 5 END";
    }
    return MediaBench::fillBlock(t, kPerTable, cols, vals);
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 3, Bench::THome::InDir);
    kPerTable = Bench::countArg(argc, argv, 2, kPerTable);
    if (!start.openDatabase())
        return 1;
    QString error;
    const bool filled = runWrite([&](TWriteTx &tx) {
        MediaBench::addClients(tx, 200, 50);
        tx.exec(QStringLiteral("INSERT INTO me010t (mc_mecd, mc_menm) VALUES ('10001', '매체')"));
        MediaBench::addTeam(tx);
    }, false, &error);
    if (!filled) {
        std::fprintf(stderr, "fill failed: %s\n", error.toUtf8().constData());
        return 1;
    }
    for (MediaRecord::TMediaKind k : MediaRecord::allKinds())
        if (!MediaBench::runFill(mrrFillSql(MediaRecord::mediaTable(k))))
            return 1;

    const MediaReport::TFilter f = MediaBench::firstKindYear();
    TBinds binds;
    const QString sql = ME221::sql(f, &binds);
    Bench::answerEveryBox();
    TME221F screen;
    screen.ac_mekb->clickItem(0);
    screen.ac_year->setEditText(QStringLiteral("2025"));
    screen.ac_mnth->setEditText(QStringLiteral("01"));
    screen.ac_year2->setEditText(QStringLiteral("2025"));
    screen.ac_mnth2->setEditText(QStringLiteral("12"));
    int bareRows = 0, shown = 0, baseRows = 0;
    const Bench::TAgainstBare t = Bench::againstBare(
        start.runs, [&] { bareRows = Bench::readAll(Db::exec(sql, binds)); },
        [&] {
            screen.ProBTNClick();
            shown = screen.View1->recordCount();
        });
    // The placement rows themselves: every table of the union read plain.
    std::vector<double> base;
    for (int run = 0; run < start.runs; ++run)
        base.push_back(Bench::msOf([&] {
            baseRows = 0;
            for (MediaRecord::TMediaKind k : MediaRecord::allKinds())
                baseRows += Bench::readAll(Db::exec(QStringLiteral("SELECT * FROM ") + MediaRecord::mediaTable(k).table));
        }));
    const double b = Bench::median(base);
    // The same rows through the lean read, every column taken: what a read of them costs
    // without Qt's driver making a QVariant of every cell.
    std::vector<double> lean;
    for (int run = 0; run < start.runs; ++run)
        lean.push_back(Bench::msOf([&] {
            for (MediaRecord::TMediaKind k : MediaRecord::allKinds()) {
                FbFetch::TRows r(QStringLiteral("SELECT * FROM ") + MediaRecord::mediaTable(k).table);
                const int n = r.columns();
                while (r.next())
                    for (int c = 0; c < n; ++c)
                        (void)r.value(c);
            }
        }));
    const double lb = Bench::median(lean);
    std::printf("per placement: Qt's plain read %.2f us, the lean read %.2f us, the grid %.2f us\n", 1000.0 * b / (8.0 * kPerTable),
                1000.0 * lb / (8.0 * kPerTable), 1000.0 * t.report / (8.0 * kPerTable));
    if (shown != 8 * kPerTable || bareRows != shown || baseRows != shown) {
        std::fprintf(stderr, "grid %d rows, bare %d rows, base %d rows\n", shown, bareRows, baseRows);
        return 1;
    }
    std::printf("placements: %d; into the grid %8.1f ms, the statement fetched bare %8.1f ms, the placement rows read plain "
                "%8.1f ms (median of %d)\n",
                shown, t.report, t.bare, b, start.runs);
    // The base is the lean read: its cost per placement stays the same from 200,000 to
    // 800,000 placements (7.24 and 7.33 us in one run), where Qt's plain read grows (8.44 and
    // 8.93 us) and so flattered the screen on a large year. Qt's is printed beside it.
    Bench::ratio("media_record_rows", Bench::slower(t.report, t.bare));
    Bench::ratio("media_record_rows_qt_base", Bench::slower(t.report, b));
    Bench::ratio("media_record_rows_base", Bench::slower(t.report, lb));
    return 0;
}
