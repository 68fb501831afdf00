// One banner project with 1,000 billing lines and 3,000 purchase rows: the request lines of
// the request screen and the billing-line grid of the purchase settlement, each loaded into
// its screen's grid, against the same SQL run bare (prepare, bind, read every row) in the
// same run. The last line is the ratio of both screens together to both bare.
//
//   bench_banner_request_lines [runs]

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/BannerRequest.h"
#include "online/BannerSettlement.h"
#include "online/ON263P.h"
#include "online/ON264P.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kLines = 1000;
constexpr int kPurchasePerLine = 3;
const QString kPrno = QStringLiteral("202601001");

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double timed(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

int readAll(QSqlQuery q)
{
    const int fields = q.record().count();
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < fields; ++c)
            (void)q.value(c);
        ++rows;
    }
    return rows;
}

void fill()
{
    runWrite([](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('A0001', '한빛전자')"));
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('B0001', '누리미디어')"));
        tx.exec(QStringLiteral("INSERT INTO me501t (in_kubn, in_code, in_cdnm) VALUES ('1', 'A', '광고비')"));
        tx.exec(QStringLiteral("INSERT INTO me510t (in_prno, in_clcd, in_brcd, in_desc, in_aebn, in_aetm) "
                               "VALUES ('202601001', 'A0001', '001', '대형 캠페인', 'B1', 'T1')"));
        for (int l = 1; l <= kLines; ++l) {
            const QString ilno = QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0'));
            for (int d = 0; d <= kPurchasePerLine; ++d)
                tx.exec(QStringLiteral("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_cgcd, in_mscd, in_desc, "
                                       "in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_sumt, in_suvt, in_suul, in_cgdt, in_jidt) VALUES "
                                       "(:p_in_prno, :p_in_ilno, :p_in_dtno, '202601', 'A', 'A0001', 'B0001', '배너', "
                                       ":p_in_cgmt, :p_in_cgvt, :p_in_wjmt, :p_in_wjvt, 13, 1, 13, '2026-01-31', '2026-02-10')"),
                        {{":p_in_prno", kPrno}, {":p_in_ilno", ilno}, {":p_in_dtno", QStringLiteral("0%1").arg(d)},
                         {":p_in_cgmt", d == 0 ? 1000.0 : 0.0}, {":p_in_cgvt", d == 0 ? 100.0 : 0.0},
                         {":p_in_wjmt", d == 0 ? 0.0 : 300.0}, {":p_in_wjvt", d == 0 ? 0.0 : 30.0}});
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;

    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/bench.fdb");
    QProcess create;
    create.setProcessChannelMode(QProcess::MergedChannels);
    create.start(QStringLiteral(TOVANEL_SOURCE_DIR "/scripts/create-db.sh"), {file});
    if (!create.waitForFinished(120000) || create.exitCode() != 0) {
        std::fprintf(stderr, "create-db.sh failed:\n%s\n", create.readAll().constData());
        return 1;
    }
    TDbTarget t;
    t.database = file;
    t.user = QStringLiteral("SYSDBA");
    QString err;
    if (!TDataMD::Connect(t, &err)) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(err));
        return 1;
    }
    fill();
    TPublicVar &pv = PublicVar();
    pv.SessionSabn = QStringLiteral("S0001");
    pv.CodeRet[1] = QStringLiteral("2026");
    pv.CodeRet[2] = QStringLiteral("01");
    pv.CodeRet[3] = QStringLiteral("001");

    TON263F request;  // opens on the handed project
    TON264F settlement;
    settlement.ac_pryy->setCurrentText(QStringLiteral("2026"));
    settlement.ac_prmm->setCurrentText(QStringLiteral("01"));
    settlement.ac_prno->setText(QStringLiteral("001"));

    BannerRequest::TLineQuery rq;
    rq.prno = kPrno;
    TBinds rbinds;
    const QString requestSql = BannerRequest::linesSql(rq, &rbinds);
    const QString billingSql = BannerSettlement::billingLinesSql(false);
    const TBinds bbinds = {{":p_in_prno", kPrno}, {":p_in_prno2", kPrno}, {":p_in_prno3", kPrno}};

    std::vector<double> bareRequest, screenRequest, bareBilling, screenBilling;
    int requestRows = 0, billingRows = 0;
    for (int run = 0; run < runs; ++run) {
        bareRequest.push_back(timed([&] { requestRows = readAll(Db::exec(requestSql, rbinds)); }));
        screenRequest.push_back(timed([&] { request.SearchBtnClick(); }));
        bareBilling.push_back(timed([&] { billingRows = readAll(Db::exec(billingSql, bbinds)); }));
        screenBilling.push_back(timed([&] { settlement.Search_Line(); }));
    }
    if (request.View1->rowCount() != requestRows || requestRows != kLines * kPurchasePerLine ||
        settlement.View3->rowCount() != billingRows || billingRows != kLines) {
        std::fprintf(stderr, "rows: request %d/%d, billing lines %d/%d\n", request.View1->rowCount(), requestRows,
                     settlement.View3->rowCount(), billingRows);
        return 1;
    }
    const double br = median(bareRequest), sr = median(screenRequest), bb = median(bareBilling), sb = median(screenBilling);
    std::printf("lines %d, purchase rows %d\n", kLines, kLines * kPurchasePerLine);
    std::printf("request lines: bare %.1f ms, screen %.1f ms (%d rows)\n", br, sr, requestRows);
    std::printf("billing-line grid: bare %.1f ms, screen %.1f ms (%d rows)\n", bb, sb, billingRows);
    std::printf("ratio banner_request_lines %.2f\n", br > 0 ? sr / br : 0.0);
    std::printf("ratio banner_billing_line_grid %.2f\n", bb > 0 ? sb / bb : 0.0);
    std::printf("ratio banner_request_and_billing_lines %.2f\n", (br + bb) > 0 ? (sr + sb) / (br + bb) : 0.0);
    return 0;
}
