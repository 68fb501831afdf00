// Search as you type in the client look-up over 50,000 clients: the time from a keystroke to
// the refilled list, against the same query run bare (prepare, bind, read every row) in the
// same run. A frame is about 16 ms; the look-up should answer within one or two.
//
//   bench_lookup_search [runs]

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/grid/Grid.h"
#include "master/SRclcdP.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kClients = 50000;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void typeChar(QWidget *w, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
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

    // Names from a few syllables, so that a two-syllable text matches a few hundred rows.
    const QStringList syll = {"가", "나", "다", "라", "마", "바", "사", "아", "자", "차", "카", "타", "파", "하",
                              "한", "빛", "누", "리", "온", "솔"};
    runWrite([&](TWriteTx &tx) {
        for (int i = 0; i < kClients; ++i) {
            const QString name = syll[i % 20] + syll[(i / 20) % 20] + syll[(i / 400) % 20] + QStringLiteral("상사") +
                                 QString::number(i);
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm, ad_saup) VALUES (:p_ad_clcd, :p_ad_clnm, :p_ad_saup)"),
                    {{":p_ad_clcd", QStringLiteral("%1%2").arg(QChar(u"ABCD"[i % 4])).arg(i, 5, 10, QLatin1Char('0'))},
                     {":p_ad_clnm", name},
                     {":p_ad_saup", QStringLiteral("123-45-%1").arg(i, 5, 10, QLatin1Char('0'))}});
        }
    });

    const QString typed = QStringLiteral("한빛");
    std::vector<double> bare, lookup;
    int rows = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_clcd, ad_clnm, ad_saup FROM client WHERE COALESCE(ad_stat, '') <> '*' "
                                              "AND UPPER(ad_clnm) LIKE :p_ad_clnm ORDER BY ad_clnm"),
                               {{":p_ad_clnm", QStringLiteral("%") + typed + QStringLiteral("%")}});
        int n = 0;
        while (q.next())
            ++n;
        bare.push_back(double(timer.nsecsElapsed()) / 1e6);

        TSRclcdF popup;
        popup.show();
        typeChar(popup.searchBox(), typed.at(0)); // the first keystroke: the wide list
        timer.restart();
        typeChar(popup.searchBox(), typed.at(1)); // the measured keystroke
        lookup.push_back(double(timer.nsecsElapsed()) / 1e6);
        rows = popup.grid()->recordCount();
        if (rows != n)
            std::fprintf(stderr, "row counts differ: %d / %d\n", rows, n);
    }
    const double b = median(bare), l = median(lookup);
    std::printf("clients: %d, rows listed for \"%s\": %d\n", kClients, qPrintable(typed), rows);
    std::printf("bare query (baseline):    %8.2f ms (median of %d)\n", b, runs);
    std::printf("keystroke to refilled list: %6.2f ms (median of %d)\n", l, runs);
    std::printf("ratio look-up / bare:     %8.2f\n", b > 0 ? l / b : 0.0);
    TDataMD::Disconnect();
    return 0;
}
