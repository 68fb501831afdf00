// A login to a ready main window (embedded database: connect, credential check, panels,
// personal menu, "LOGINSTART", version check started), against the bare connect it
// contains. Prints medians and the ratio; the whole login should stay well under a second.

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/LoginP.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFuncPassword.h"
#include "core/PublicVar.h"
#include "core/Resource.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double msOf(const std::function<void()> &f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void ensure(const char *table, const char *ddl)
{
    if (!Db::tableExists(QLatin1String(table)))
        Db::exec(QString::fromUtf8(ddl));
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
    const TDbTarget target = TDataMD::installTarget(QString());
    if (!TDataMD::Connect(target))
        return 1;
    ensure("BIMIL", "CREATE TABLE bimil (ga_sabn VARCHAR(10) NOT NULL PRIMARY KEY, ga_id VARCHAR(20), "
                    "ga_npas VARCHAR(100), ga_reps VARCHAR(100), ga_date VARCHAR(10))");
    ensure("PE101T", "CREATE TABLE pe101t (pe_sabn VARCHAR(10) NOT NULL PRIMARY KEY, pe_name VARCHAR(30), "
                     "pe_bncd VARCHAR(4), pe_tmcd VARCHAR(4), pe_jicw VARCHAR(4), pe_endt VARCHAR(10))");
    ensure("TRCONT", "CREATE TABLE trcont (tr_kubn VARCHAR(2) NOT NULL PRIMARY KEY, tr_dat1 VARCHAR(1), "
                     "tr_ret4 VARCHAR(1), tr_ret6 VARCHAR(1))");
    ensure("AD101T", "CREATE TABLE ad101t (ad_sabn VARCHAR(10) NOT NULL PRIMARY KEY, ad_pow VARCHAR(1))");
    ensure("AD105T", "CREATE TABLE ad105t (ad_sabn VARCHAR(10), ad_fmnm VARCHAR(10), ad_kubn VARCHAR(1), ad_titl VARCHAR(60))");
    ensure("PE100T", "CREATE TABLE pe100t (ad_clcd VARCHAR(5) NOT NULL PRIMARY KEY, ad_clnm VARCHAR(60), ad_rpnm VARCHAR(30))");
    Db::exec("INSERT INTO pe101t (pe_sabn, pe_name) VALUES ('1001', '홍길동')");
    Db::exec("INSERT INTO bimil (ga_sabn, ga_id, ga_npas) VALUES ('1001', 'kim', :p_ga_npas)",
             {{":p_ga_npas", TPublicFUNC_Password::HashPassword("pw1")}});
    TDataMD::Disconnect();

    TfrmMain main;
    std::vector<double> bare, login;
    for (int run = 0; run < 7; ++run) {
        bare.push_back(msOf([&] {
            TDataMD::Disconnect();
            TDataMD::Connect(target);
        }));
        login.push_back(msOf([&] {
            TADLoginF dlg;
            dlg.ac_id->setText("kim");
            dlg.ac_pass->setText("pw1");
            dlg.PassBtn->click();
            if (!dlg.succeeded())
                std::fprintf(stderr, "login refused\n");
        }));
        QCoreApplication::processEvents();
    }
    const double b = median(bare), l = median(login);
    std::printf("bare connect     %8.1f ms\n", b);
    std::printf("login (complete) %8.1f ms   ratio %.1f   %s\n", l, l / b, l < 1000 ? "under a second" : "OVER A SECOND");
    std::printf("ratio login %.3f\n", b > 0 ? l / b : 0.0);
    return 0;
}
