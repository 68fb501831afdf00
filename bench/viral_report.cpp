// The viral report by advertiser over a year of 200,000 viral projects of 50 advertisers,
// each with one payment line: its subtotals per month and advertiser added up and all shown,
// against one fetch of its detail rows (the same filter, joins and per-project sums), and
// that fetch against a fetch of the base rows of ME651T and ME652T.
//
//   bench_viral_report [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/reports/ON2932P.h"
#include "online/reports/ViralReport.h"

#include <QComboBox>

namespace {

constexpr int kProjects = 200000;

QString yymmOf(int i) { return QStringLiteral("2026%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')); }
// A month holds about 16,700 projects: the serial is written in base 36 to fit the three
// characters of a payment line's project number.
QString ilnoOf(int i) { return QString::number(i / 12, 36).toUpper().rightJustified(3, QLatin1Char('0')); }

bool fill()
{
    runWrite([](TWriteTx &tx) {
        for (int c = 0; c < 50; ++c)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)"),
                    {{":p_c", QStringLiteral("A%1").arg(c, 4, 10, QLatin1Char('0'))}, {":p_n", QStringLiteral("광고주%1").arg(c)}});
    });
    return Bench::insertRows(QStringLiteral("INSERT INTO me651t (in_yymm, in_ilno, in_kubn, in_ygyk, in_clcd, in_brcd, in_amnt, in_vamt, "
                                            "in_amtt, in_aesb, in_aetm, in_aebn, in_slsb, in_sltm, in_slbn, in_desc) VALUES (?, ?, '1', "
                                            "'10', ?, '001', 1000, 100, 1100, 'S0001', 'T1', 'B1', 'S0001', 'T1', 'B1', '바이럴')"),
                             kProjects,
                             [](QSqlQuery &q, int i) {
                                 q.bindValue(0, yymmOf(i));
                                 q.bindValue(1, ilnoOf(i));
                                 q.bindValue(2, QStringLiteral("A%1").arg(i % 50, 4, 10, QLatin1Char('0')));
                             }) &&
           Bench::insertRows(QStringLiteral("INSERT INTO me652t (in_yymm, in_ilno, in_lino, in_word, in_wjcd, in_amnt, in_dhmt, in_jist) "
                                            "VALUES (?, ?, '001', '키워드', 'A0001', 700, 700, '*')"),
                             kProjects, [](QSqlQuery &q, int i) {
                                 q.bindValue(0, yymmOf(i));
                                 q.bindValue(1, ilnoOf(i));
                             });
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 3);
    if (!start.openDatabase() || !fill())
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
