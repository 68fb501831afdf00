// The transaction statement of one client's month over 50,000 placements of that month in
// the seven media tables (25 clients, so about 2,000 placements of the client): the
// statement lines and the finance and digital data sets against the same SQL run bare
// (executed and every row read). Prints medians and the ratio last.
//
//   bench_statement [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "media/statements/StatementData.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace StatementData;

namespace {

// Spread over seven tables this is about 7,143 placements a table and 286 per client in each, or
// some 2,000 per client in all. The serial is i / 7 + 1 in four digits, so more than 69,993
// placements would need a fifth digit.
constexpr int kPlacements = 50000;
constexpr int kClients = 25;

// Pads to four digits, so code('A', 3) is A0003; the inserts and the filter both build their codes
// here and so agree.
QString code(char kind, int n) { return QStringLiteral("%1%2").arg(kind).arg(n, 4, 10, QLatin1Char('0')); }

// Returns the number of rows read, which main adds up over the three statements and compares with
// the sizes of the data sets.
int readAll(const QString &sql, const TBinds &binds)
{
    return Bench::readAll(Db::exec(sql, binds));
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;

    if (!start.openDatabase())
        return 1;
    Bench::answerEveryBox();

    // The media tables share their column suffixes but not their prefixes, so p is put before each
    // common suffix. The client column is named in full because me110t uses bm_clcd where the
    // others end in _cgcd; extra is one more column, filled with '1'.
    struct Table {
        const char *table, *p, *client, *extra;
    };
    const Table tables[] = {{"me110t", "bm", "bm_clcd", "bm_mekb"}, {"me120t", "pm", "pm_cgcd", "pm_ingu"},
                            {"me130t", "ca", "ca_cgcd", "ca_seqn"}, {"me140t", "it", "it_cgcd", "it_seqn"},
                            {"me150t", "oy", "oy_cgcd", "oy_seqn"}, {"me160t", "ip", "ip_cgcd", "ip_seqn"},
                            {"me170t", "dt", "dt_cgcd", "dt_seqn"}};
    runWrite([&](TWriteTx &tx) {
        // The first 25 rows are clients A0000 to A0024 and the next 20 are B0000 to B0019, the
        // range that the placements' i % 20 draws from. Row 25 is therefore B0000.
        for (int i = 0; i < kClients + 20; ++i)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm, ad_saup) VALUES (:p_c, :p_n, '123-45-67890')"),
                    {{":p_c", i < kClients ? code('A', i) : code('B', i - kClients)}, {":p_n", QStringLiteral("거래처%1").arg(i)}});
        for (int i = 0; i < kPlacements; ++i) {
            // The remainder by 7 picks the table and the quotient picks serial and client, so
            // seven placements in a row share both, one in each table. For i = 24 that is me140t,
            // serial 0004 and client A0003, which the filter below selects.
            const Table &tb = tables[i % 7];
            const QString p = QLatin1String(tb.p);
            // Table and column names cannot be bound as parameters, so they go into the text from
            // the fixed array above; the values that vary stay bound.
            tx.exec(QStringLiteral("INSERT INTO %1 (%2_yymm, %2_ilno, %3, %2_brcd, %2_mscd, %2_mecd, %2_amnt, %2_amvt, "
                                   "%2_susu, %2_suvt, %2_sjnm, %4) VALUES ('202405', :p_ilno, :p_clcd, '001', :p_mscd, "
                                   "'30001', :p_amnt, :p_amvt, :p_susu, :p_suvt, '소재', '1')")
                        .arg(QLatin1String(tb.table), p, QLatin1String(tb.client), QLatin1String(tb.extra)),
                    {{":p_ilno", QStringLiteral("%1").arg(i / 7 + 1, 4, 10, QLatin1Char('0'))},
                     {":p_clcd", code('A', (i / 7) % kClients)},
                     {":p_mscd", code('B', i % 20)},
                     {":p_amnt", double(1000 + i)},
                     {":p_amvt", double(100 + i / 10)},
                     {":p_susu", double(i % 300)},
                     {":p_suvt", double(i % 30)}});
        }
    });

    TStatementFilter f;
    f.yymm = QStringLiteral("202405");
    f.target = QStringLiteral("A");
    f.clcd = code('A', 3);
    // Only the first media kind is chosen; null strings then fill the list up to eight entries.
    f.kinds = mediaKinds().mid(0, 1);
    while (f.kinds.size() < 8)
        f.kinds << QString();

    std::vector<double> bare, ours;
    int lines = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        TBinds b1, b2, b3;
        // Each builder fills a bind list of its own, so no statement receives the names of
        // another. Building the texts falls inside the bare timing too, leaving the difference to
        // what the data sets do beyond SQL and reading.
        const QString s1 = statementSql(f, b1), s2 = financeSql(f, b2), s3 = digitalSql(f, b3);
        const int n = readAll(s1, b1) + readAll(s2, b2) + readAll(s3, b3);
        bare.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        const TDataSet st = statementRows(f), fi = financeRows(f), dg = digitalRows(f);
        ours.push_back(double(timer.nsecsElapsed()) / 1e6);
        lines = st.size() + fi.size() + dg.size();
        // A difference is only reported: the loop goes on and the ratio is still printed, so a
        // figure counts as a fair comparison only when this message stays away.
        if (lines != n)
            std::fprintf(stderr, "line counts differ: %d / %d\n", lines, n);
    }
    const double b = Bench::median(bare), o = Bench::median(ours);
    std::printf("placements: %d, lines of the client (three sets): %d\n", kPlacements, lines);
    std::printf("statement and data sets: bare %8.2f ms, ours %8.2f ms\n", b, o);
    Bench::ratio("statement_vs_bare", Bench::slower(o, b));
    TDataMD::Disconnect();
    return 0;
}
