// The use checks of the account and product deletes (every ticked row looked up in the
// keyword billing and settlement rows before anything is deleted) over 200,000 keyword
// rows, against the same look-ups run bare: each statement prepared once and executed per
// key. The ticked rows are all free, so every key is looked up in every table. The last
// line is the ratio.
//
//   bench_account_use_check [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "online/accounts/OnlineAccounts.h"

#include <cstdio>

namespace {

constexpr int kRowsPerTable = 100000;
constexpr int kTicked = 500;

// Keyword rows spread over many months (999 serials a month) and 2,000 accounts and products.
void fill()
{
    runWrite([](TWriteTx &tx) {
        for (int i = 0; i < kRowsPerTable; ++i) {
            const QString yymm = QString::number(100000 + i / 999), ilno = QStringLiteral("%1").arg(i % 999 + 1, 3, 10, QLatin1Char('0'));
            const QString gjcd = QStringLiteral("G%1").arg(i % 2000), sbcd = QStringLiteral("%1").arg(i % 2000, 4, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("INSERT INTO me610t (in_yymm, in_ilno, in_mscd, in_gjcd) VALUES (:p_in_yymm, :p_in_ilno, 'B0001', :p_in_gjcd)"),
                    {{":p_in_yymm", yymm}, {":p_in_ilno", ilno}, {":p_in_gjcd", gjcd}});
            tx.exec(QStringLiteral("INSERT INTO me620t (in_yymm, in_ilno, in_mscd, in_gjcd, in_mecd, in_sbcd) "
                                   "VALUES (:p_in_yymm, :p_in_ilno, 'B0001', :p_in_gjcd, '60001', :p_in_sbcd)"),
                    {{":p_in_yymm", yymm}, {":p_in_ilno", ilno}, {":p_in_gjcd", gjcd}, {":p_in_sbcd", sbcd}});
        }
    });
}

} // namespace

using namespace Bench;

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    PublicVar().SessionSabn = QStringLiteral("S0001");
    fill();

    // Free keys: accounts and products no keyword row names.
    QList<MediaAccounts::TAccountKey> accounts;
    QList<MediaProducts::TProductKey> products;
    for (int i = 0; i < kTicked; ++i) {
        accounts.push_back({QStringLiteral("B0001"), QStringLiteral("F%1").arg(i)});
        products.push_back({QStringLiteral("60001"), QStringLiteral("F%1").arg(i, 3, 10, QLatin1Char('0'))});
    }
    const auto no = [](const QString &) { return false; }; // the question is declined: nothing deleted

    std::vector<double> screen, bare;
    for (int run = 0; run < runs; ++run) {
        bool declined = true;
        screen.push_back(msOf([&] {
            declined = MediaAccounts::remove(accounts, no).outcome == Banner::TOutcome::Declined &&
                       MediaProducts::remove(products, no).outcome == Banner::TOutcome::Declined;
        }));
        if (!declined) {
            std::fprintf(stderr, "a free key was reported in use\n");
            return 1;
        }
        bare.push_back(msOf([&] {
            QSqlQuery billing(Db::conn()), settled(Db::conn()), product(Db::conn());
            billing.prepare(QStringLiteral("SELECT 1 FROM me610t WHERE in_mscd = :p_in_mscd AND in_gjcd = :p_in_gjcd"));
            settled.prepare(QStringLiteral("SELECT 1 FROM me620t WHERE in_mscd = :p_in_mscd AND in_gjcd = :p_in_gjcd"));
            product.prepare(QStringLiteral("SELECT 1 FROM me620t WHERE in_mecd = :p_in_mecd AND in_sbcd = :p_in_sbcd"));
            int found = 0;
            for (const auto &k : accounts)
                for (QSqlQuery *q : {&billing, &settled}) {
                    q->bindValue(QStringLiteral(":p_in_mscd"), k.mscd);
                    q->bindValue(QStringLiteral(":p_in_gjcd"), k.gjcd);
                    q->exec();
                    found += q->next() ? 1 : 0;
                }
            for (const auto &k : products) {
                product.bindValue(QStringLiteral(":p_in_mecd"), k.mecd);
                product.bindValue(QStringLiteral(":p_in_sbcd"), k.sbcd);
                product.exec();
                found += Db::next(product) ? 1 : 0;
            }
            if (found)
                std::fprintf(stderr, "bare look-ups found %d\n", found);
        }));
    }
    const double s = median(screen), b = median(bare);
    std::printf("use checks of %d accounts and %d products over %d keyword rows: %.1f ms, bare %.1f ms\n", kTicked, kTicked,
                2 * kRowsPerTable, s, b);
    Bench::ratio("account_use_check_200k", Bench::slower(s, b));
    return 0;
}
