// The all-media record query over the broadcast kind: 200,000 broadcast records of a year
// (more than 9,999 a month, so the serials run from A000 on)
// (200 advertisers, 50 media companies, 20 media codes, 10 persons), searched by the screen
// and filled into its grid, against one fetch of the same statement, and that fetch against a
// plain fetch of the broadcast table's rows, in the same run.
//
//   bench_media_record_query [runs]

#include "BenchSupport.h"
#include "MediaBench.h"

#include "core/grid/Grid.h"
#include "media/MediaRecord.h"
#include "media/reports/ME225P.h"

#include <QComboBox>
#include <cstdio>

namespace {

constexpr int kRecords = 200000;

QString mrqFillSql()
{
    return QStringLiteral(
               "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
               "INSERT INTO me110t (bm_yymm, bm_ilno, bm_mekb, bm_clcd, bm_brcd, bm_bncd, bm_tmcd, bm_mscd, bm_mecd, bm_sabn, "
               "bm_amnt, bm_amvt, bm_susu, bm_suvt, bm_cost, bm_sjnm, bm_prog, bm_yo1, bm_yo3, bm_jick, bm_invo) VALUES ("
               "'2025' || LPAD(CAST(MOD(:i, 12) + 1 AS VARCHAR(2)), 2, '0'), ASCII_CHAR(65 + :i / 12000) || LPAD(CAST(MOD(:i / 12, 1000) AS VARCHAR(3)), 3, '0'), "
               "CAST(MOD(:i, 2) + 1 AS VARCHAR(1)), 'A' || LPAD(CAST(MOD(:i, 200) AS VARCHAR(4)), 4, '0'), '001', '10', '11', "
               "'B' || LPAD(CAST(MOD(:i, 50) AS VARCHAR(4)), 4, '0'), '1' || LPAD(CAST(MOD(:i, 20) AS VARCHAR(4)), 4, '0'), "
               "'S' || MOD(:i, 10), 1000 + MOD(:i, 977) * 1000, 100 + MOD(:i, 977) * 100, MOD(:i, 613) * 10, MOD(:i, 613), "
               "50000, '소재' || MOD(:i, 300), '프로그램' || MOD(:i, 40), '*', NULL, CASE WHEN MOD(:i, 7) = 0 THEN '1' END, "
               "CASE WHEN MOD(:i, 5) = 0 THEN 'I' END); i = i + 1; END END")
        .arg(kRecords);
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 3, Bench::THome::InDir);
    if (!start.openDatabase())
        return 1;
    QString error;
    const bool filled = runWrite([&](TWriteTx &tx) {
        MediaBench::addClients(tx, 200, 50);
        for (int m = 0; m < 20; ++m)
            tx.exec(QStringLiteral("INSERT INTO me010t (mc_mecd, mc_menm) VALUES (:p_c, :p_n)"),
                    {{":p_c", QStringLiteral("1%1").arg(m, 4, 10, QLatin1Char('0'))}, {":p_n", QStringLiteral("매체%1").arg(m)}});
        for (int s = 0; s < 10; ++s)
            tx.exec(QStringLiteral("INSERT INTO pe101t (pe_sabn, pe_name) VALUES (:p_c, :p_n)"),
                    {{":p_c", QStringLiteral("S%1").arg(s)}, {":p_n", QStringLiteral("담당%1").arg(s)}});
        MediaBench::addTeam(tx);
    }, false, &error);
    if (!filled) {
        std::fprintf(stderr, "fill failed: %s\n", error.toUtf8().constData());
        return 1;
    }
    if (!MediaBench::runFill(mrqFillSql()))
        return 1;

    ME225::TFilter f;
    f.kind = 1;
    f.from = QStringLiteral("202501");
    f.to = QStringLiteral("202512");
    TBinds binds;
    const QString sql = ME225::sql(f, &binds);
    Bench::answerEveryBox();
    TME225F screen;
    screen.ac_year->setEditText(QStringLiteral("2025"));
    screen.ac_mnth->setEditText(QStringLiteral("01"));
    screen.ac_year2->setEditText(QStringLiteral("2025"));
    screen.ac_mnth2->setEditText(QStringLiteral("12"));
    // The base rows: a plain fetch of the media table the kind's records live in.
    const QString base = QStringLiteral("SELECT * FROM ") + MediaRecord::mediaTable(MediaRecord::TMediaKind::Broadcast).table;
    const bool ok = Bench::levelReportRatios(
        "media_record_query", start.runs,
        [&] {
            screen.ProBTNClick();
            return screen.View1->recordCount();
        },
        sql, binds, {base});
    return ok && screen.View1->recordCount() == kRecords ? 0 : 1;
}
