// The production tax-invoice upload list over 50,000 billing lines of 10,000 jobs (five lines
// each, billed to one of 300 clients, some jobs to two): the rows per job and billed client
// with their line keys, the billed clients' and the own company's fields, against the same
// statement of the lines run bare, in the same run.
//
//   bench_production_tax_upload [runs]

#include "BenchSupport.h"

#include "production/reports/TR1035P.h"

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
    int bareRows = 0, rows = 0;
    const Bench::TAgainstBare t = Bench::againstBare(
        start.runs,
        [&] {
            QSqlQuery q = Db::exec(sql, binds);
            bareRows = Bench::readAll(q);
        },
        [&] { rows = TR1035::rows(f).rowCount(); });
    std::printf("jobs: %d, billing lines %d, upload rows %d\n", kJobs, bareRows, rows);
    std::printf("upload rows: %8.2f ms, the lines' statement bare %8.2f ms (median of %d)\n", t.report, t.bare, start.runs);
    Bench::ratio("production_tax_upload", Bench::slower(t.report, t.bare));
    return 0;
}
