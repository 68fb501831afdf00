// The production tax-invoice upload list over 50,000 billing lines of 10,000 jobs (five lines
// each, billed to one of 300 clients, some jobs to two): the rows per job and billed client
// with their line keys, the billed clients' and the own company's fields, as the screen's
// search shows them (billing dates filled, the search button, the grid filled) against one
// fetch of the lines it reads, and that fetch against a plain fetch of the billing lines and
// jobs, in the same run.
//
//   bench_production_tax_upload [runs]

#include "BenchSupport.h"

#include "core/grid/Grid.h"
#include "production/reports/TR1035P.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstdio>

namespace {

constexpr int kJobs = 10000;
constexpr int kLinesPerJob = 5;
constexpr int kClients = 300;

QString clientCode(int c) { return QStringLiteral("A%1").arg(c, 4, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7);
    if (!start.openDatabase())
        return 1;
    runWrite([&](TWriteTx &tx) {
        for (int c = 0; c < kClients; ++c)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm, ad_name, ad_saup, ad_juso1, ad_juso2, ad_upte, ad_jong, "
                                   "ad_mail, ad_segm) VALUES (:p_c, :p_n, '대표', '123-45-67890', '서울 ', '중구', '제조', '식품', "
                                   "'a@b.kr', '일반')"),
                    {{":p_c", clientCode(c)}, {":p_n", QStringLiteral("청구처%1").arg(c)}});
    });
    Bench::insertRows(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd, ga_desc) VALUES (:p_k, :p_c, '001', 'job')"),
                      kJobs, [](QSqlQuery &q, int i) {
                          q.bindValue(QStringLiteral(":p_k"), QStringLiteral("A2025%1").arg(i, 5, 10, QLatin1Char('0')));
                          q.bindValue(QStringLiteral(":p_c"), clientCode(i % kClients));
                      });
    Bench::insertRows(QStringLiteral("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_desc, cg_cgmt, cg_cgvt, cg_cgdt, cg_cgcd, "
                                     "cg_brcd) VALUES (:p_k, '0', :p_i, :p_d, :p_m, :p_v, :p_dt, :p_c, '001')"),
                      kJobs * kLinesPerJob, [](QSqlQuery &q, int n) {
                          const int job = n / kLinesPerJob, line = n % kLinesPerJob;
                          // Every third job bills its last two lines to a second client.
                          const int client = job % 3 == 0 && line >= 3 ? (job + 1) % kClients : job % kClients;
                          q.bindValue(QStringLiteral(":p_k"), QStringLiteral("A2025%1").arg(job, 5, 10, QLatin1Char('0')));
                          q.bindValue(QStringLiteral(":p_i"), QStringLiteral("%1").arg(line + 1, 4, 10, QLatin1Char('0')));
                          q.bindValue(QStringLiteral(":p_d"), QStringLiteral("제작비 %1").arg(line));
                          q.bindValue(QStringLiteral(":p_m"), double(100000 + n % 977 * 1000));
                          q.bindValue(QStringLiteral(":p_v"), double(10000 + n % 977 * 100));
                          q.bindValue(QStringLiteral(":p_dt"), QStringLiteral("2025-%1-%2")
                                                                   .arg(job % 12 + 1, 2, 10, QLatin1Char('0'))
                                                                   .arg(line * 5 + 1, 2, 10, QLatin1Char('0')));
                          q.bindValue(QStringLiteral(":p_c"), clientCode(client));
                      });

    TR1035::TFilter f;
    f.from = QStringLiteral("2025-01-01");
    f.to = QStringLiteral("2025-12-31");
    TBinds binds;
    const QString sql = TR1035::detailSql(f, &binds);
    Bench::answerEveryBox();
    TTR1035F screen;
    screen.ac_stdt->setText(f.from);
    screen.ac_endt->setText(f.to);
    const bool ok = Bench::levelReportRatios(
        "production_tax_upload", start.runs,
        [&] {
            screen.ProBTNClick();
            return screen.View1->rowCount();
        },
        sql, binds, {QStringLiteral("SELECT * FROM tr121t"), QStringLiteral("SELECT * FROM tr110t")}, true);
    return ok ? 0 : 1;
}
