// The bulk change of 10,000 ticked CATV records (two months of 5,000) to another person and
// team against the same UPDATEs prepared once and run bare in one transaction. Prints
// medians and the ratio.
//
//   bench_media_bulk_change [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/Resource.h"
#include "media/BulkChange.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kPerMonth = 5000;
const char *const kMonths[] = {"202405", "202406"};

QString serial(int i) { return QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    if (!Bench::openNewDatabase(dir.path() + QStringLiteral("/bench.fdb")))
        return 1;
    TfrmRs::setMessageHandler([](const TShownMessage &) { return true; });

    QList<MediaRecord::TRecordKey> rows;
    runWrite([&rows](TWriteTx &) {
        QSqlQuery q(Db::conn());
        q.prepare(QStringLiteral("INSERT INTO me130t (ca_yymm, ca_ilno, ca_clcd, ca_brcd, ca_bncd, ca_tmcd, ca_sabn, "
                                 "ca_amnt) VALUES (:p_yymm, :p_ilno, 'A0001', '001', '10', '11', '1001', 1000)"));
        for (const char *month : kMonths)
            for (int i = 0; i < kPerMonth; ++i) {
                q.bindValue(":p_yymm", QString::fromLatin1(month));
                q.bindValue(":p_ilno", serial(i));
                if (!q.exec())
                    throw Db::failure(q.lastError());
                rows.append({QString::fromLatin1(month), serial(i)});
            }
    });
    const BulkChange::TMedium &catv = *BulkChange::medium(QStringLiteral("CATV"));
    std::vector<double> bare, screen;
    for (int run = 0; run <= runs; ++run) {
        // Each side moves the records to the team the other one left them out of.
        const QString team = run % 2 ? QStringLiteral("21") : QStringLiteral("31");
        const double b = Bench::msOf([&] {
            runWrite([&](TWriteTx &) {
                QSqlQuery q(Db::conn());
                q.prepare(QStringLiteral("UPDATE me130t SET ca_sabn = :p_v0, ca_bncd = :p_v1, ca_tmcd = :p_v2 "
                                         "WHERE ca_yymm = :p_yymm AND ca_ilno = :p_ilno"));
                for (const auto &[yymm, ilno] : rows) {
                    q.bindValue(":p_v0", QStringLiteral("2002"));
                    q.bindValue(":p_v1", QStringLiteral("20"));
                    q.bindValue(":p_v2", team);
                    q.bindValue(":p_yymm", yymm);
                    q.bindValue(":p_ilno", ilno);
                    if (!q.exec())
                        throw Db::failure(q.lastError());
                }
            });
        });
        BulkChange::TNewValues v;
        v.sabn = QStringLiteral("2003");
        v.bncd = QStringLiteral("30");
        v.tmcd = team;
        const double s = Bench::msOf([&] {
            if (!BulkChange::apply(BulkChange::TGroup::Team, QStringLiteral(" 담당자,팀코드 변경 "), catv, v, rows, {}))
                std::fprintf(stderr, "the change did not complete\n");
        });
        if (run == 0)
            continue; // warm-up
        bare.push_back(b);
        screen.push_back(s);
    }
    const double b = Bench::median(bare), s = Bench::median(screen);
    std::printf("10,000 ticked records: bare updates %8.2f ms, bulk change %8.2f ms\n", b, s);
    Bench::ratio("media_bulk_change", b > 0 ? s / b : 0);
}
