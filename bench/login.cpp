// A login to a ready main window (embedded database: connect, credential check, panels,
// personal menu, "LOGINSTART", version check started), against the bare connect it
// contains. Prints medians and the ratio; the whole login should stay well under a second.

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/LoginP.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFuncPassword.h"
#include "core/PublicVar.h"
#include "core/Resource.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Creates a table only if the database lacks it, so one that already exists keeps its columns.
// Callers pass the name in capitals, the form in which Firebird stores the unquoted names of the
// DDL.
void ensure(const char *table, const char *ddl)
{
    if (!Db::tableExists(QLatin1String(table)))
        Db::exec(QString::fromUtf8(ddl));
}

} // namespace

int main(int argc, char **argv)
{
    // Always seven logins (the loop below); a count on the command line is not read.
    const Bench::TStart start(argc, argv, 1, Bench::THome::InDirWithConfig);
    Bench::answerEveryBox();

    const QString db = start.path(QStringLiteral("company.fdb"));
    if (!Bench::createDatabase(db))
        return 1;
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
    // The two rows belong together through the number 1001. The bimil row holds the hash of pw1,
    // and the id and password must match what the dialog is given in the loop.
    Db::exec("INSERT INTO pe101t (pe_sabn, pe_name) VALUES ('1001', '홍길동')");
    Db::exec("INSERT INTO bimil (ga_sabn, ga_id, ga_npas) VALUES ('1001', 'kim', :p_ga_npas)",
             {{":p_ga_npas", TPublicFUNC_Password::HashPassword("pw1")}});
    TDataMD::Disconnect();

    // Built once, outside the timings, and kept for all seven logins, so its construction is in
    // neither figure.
    TfrmMain main;
    std::vector<double> bare, login;
    for (int run = 0; run < 7; ++run) {
        // The baseline includes closing the previous connection. It leaves the new one open, so
        // the login that follows starts with a connection in place.
        bare.push_back(Bench::msOf([&] {
            TDataMD::Disconnect();
            TDataMD::Connect(target);
        }));
        // Building and destroying the dialog count as well. click() emits its signal before it
        // returns, so succeeded() can be asked right after it. A refused login is reported on
        // stderr and its run is still timed.
        login.push_back(Bench::msOf([&] {
            TADLoginF dlg;
            dlg.ac_id->setText("kim");
            dlg.ac_pass->setText("pw1");
            dlg.PassBtn->click();
            if (!dlg.succeeded())
                std::fprintf(stderr, "login refused\n");
        }));
        // Events the login left in the queue are handled here, outside both timings and before the
        // next run reconnects.
        QCoreApplication::processEvents();
    }
    const double b = Bench::median(bare), l = Bench::median(login);
    std::printf("bare connect     %8.1f ms\n", b);
    // The 1000 ms limit only chooses the wording; the exit code is 0 either way.
    std::printf("login (complete) %8.1f ms   ratio %.1f   %s\n", l, l / b, l < 1000 ? "under a second" : "OVER A SECOND");
    Bench::ratio("login", Bench::slower(l, b));
    return 0;
}
