// The client upload of a 10,000-row sheet (check, then all rows in one transaction, with
// the default brand of every advertiser) against the same inserts done bare: one prepared
// statement per table, one transaction. Prints the times and the ratios.

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/Paths.h"
#include "core/Resource.h"
#include "master/ExcelUpload.h"
#include "master/ExcelUploadClients.h"

#include <QApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

double msOf(const std::function<void()> &f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

QStringList clientRow(int i)
{
    const QString kind = i % 2 ? QStringLiteral("B") : QStringLiteral("A");
    return {QString::number(i + 1), kind + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), kind,
            QStringLiteral("거래처%1").arg(i), "Client", "대표자", "1", "서울시 중구", "04500", "1234567890", "서비스",
            "광고대행", "02-000-0000", "02-000-0001", "www.example.kr", "과세", "은행", "000-00-0000", "예금주", "담당",
            "02-000-0002", "tax@example.kr"};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("TOVANEL_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    QApplication app(argc, argv);
    TfrmRs::setMessageHandler([](const TShownMessage &) { return true; });
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;

    const QString db = home.path() + "/company.fdb";
    QProcess p;
    p.start(QStringLiteral(TOVANEL_SOURCE_DIR "/scripts/create-db.sh"), {db});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "create-db.sh failed\n");
        return 1;
    }
    TConfigFile::setValue("install", "passphrase", "BEN1234");
    TConfigFile::setValue("database", "mode", "embedded");
    TConfigFile::setValue("database", "file", db);
    TConfigFile::setValue("database", "user", "SYSDBA");
    if (!TDataMD::Connect(TDataMD::installTarget(QString())))
        return 1;

    QList<QStringList> sheetRows = {{"순번", "코드", "거래처구분", "거래처명"}};
    for (int i = 0; i < rows; ++i)
        sheetRows << clientRow(i);
    const TUploadSheet sheet = TUploadSheet::fromRows(sheetRows);

    auto clear = [] {
        Db::exec(QStringLiteral("DELETE FROM brand"));
        Db::exec(QStringLiteral("DELETE FROM client"));
    };

    // Bare: the same rows, one prepared insert per table, one transaction.
    const double bare = msOf([&] {
        TWriteTx tx;
        QSqlQuery c(Db::conn()), b(Db::conn());
        c.prepare(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm, ad_gucd, ad_ennm, ad_saup, ad_name, ad_post, ad_juso1, "
                                 "ad_phon, ad_faxi, ad_home, ad_upte, ad_jong, ad_chek, ad_segm, ad_bknm, ad_bkno, ad_bklm, "
                                 "ad_sgnm, ad_mail, ad_sgpo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        b.prepare(QStringLiteral("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES (?, '000', '기업PR')"));
        for (int i = 0; i < sheet.count(); ++i) {
            auto v = [&](int col) { return sheet.cell(i, col); };
            const QVariant vals[] = {v(2), v(4), v(3) == u"A" ? v(2) : QString(), v(5), QStringLiteral("123-45-67890"),
                                     v(6), v(9), v(8), v(13), v(14), v(15), v(11), v(12), v(7), v(16), v(17), v(18),
                                     v(19), v(20), v(22), v(21)};
            for (int k = 0; k < int(std::size(vals)); ++k)
                c.bindValue(k, vals[k]);
            if (!c.exec())
                throw TDbError(Db::errorText(c));
            if (v(3) == u"A") {
                b.bindValue(0, v(2));
                if (!b.exec())
                    throw TDbError(Db::errorText(b));
            }
        }
        tx.commit();
    });
    clear();

    TUploadCheck check;
    const double checked = msOf([&] { check = ExcelUpload::CheckClients(sheet); });
    TUploadResult res;
    const double uploaded = msOf([&] { res = ExcelUpload::UploadClients(sheet); });
    const int stored = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM client")).toInt();
    if (check.result() != u"OK" || !res.ok || stored != rows) {
        std::fprintf(stderr, "upload failed: %s %s (%d rows)\n", qPrintable(check.result()), qPrintable(res.message), stored);
        return 1;
    }
    std::printf("upload_clients rows=%d bare inserts %.0f ms; upload %.0f ms (ratio %.2f); check %.0f ms; "
                "check + upload %.0f ms (ratio %.2f)\n",
                rows, bare, uploaded, uploaded / bare, checked, checked + uploaded, (checked + uploaded) / bare);
    return 0;
}
