/*
 * Prepares and undoes the state a login needs: database rows, configuration keys, stored user
 * values and a main window. SetUp opens the database, adds the missing tables, saves the
 * configuration and writes that of an embedded installation; the test then adds options, accounts
 * and rights through the free functions before it builds a dialog. These functions write through
 * the connection open at that moment, so they must run after SetUp. The configuration file and
 * TLoad's flag outlive a single test, which is why TearDown puts them back.
 */
#pragma once
// A company database with the login, staff and permission tables, an embedded installation
// pointing at it, a pass phrase, and a main window for the login to work on.

#include "core/Cipher.h"
#include "core/DataModule.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFuncPassword.h"
#include "core/PublicVar.h"
#include "core/Rights.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <map>
#include <memory>

namespace LoginFixture {

// Tables the login and rights read, created when the schema does not have them yet.
inline void ensureTables()
{
    // Each pair holds the name to look up and the statement that creates the table. The names are
    // in upper case, as the database stores the unquoted lower-case names of the statements.
    const std::pair<const char *, const char *> tables[] = {
        {"BIMIL", "CREATE TABLE bimil (ga_sabn VARCHAR(10) NOT NULL PRIMARY KEY, ga_id VARCHAR(20), "
                  "ga_npas VARCHAR(200), ga_reps VARCHAR(200), ga_date VARCHAR(10))"},
        {"PE101T", "CREATE TABLE pe101t (pe_sabn VARCHAR(10) NOT NULL PRIMARY KEY, pe_name VARCHAR(30), "
                   "pe_bncd VARCHAR(4), pe_tmcd VARCHAR(4), pe_jicw VARCHAR(4), pe_endt VARCHAR(10))"},
        {"PE201T", "CREATE TABLE pe201t (pe_bncd VARCHAR(4) NOT NULL, pe_tmcd VARCHAR(4) NOT NULL, "
                   "pe_tmnm VARCHAR(40), pe_stat VARCHAR(1), pe_endt VARCHAR(10), PRIMARY KEY (pe_bncd, pe_tmcd))"},
        {"PE302T", "CREATE TABLE pe302t (pe_jicw VARCHAR(4) NOT NULL PRIMARY KEY, pe_jinm VARCHAR(30))"},
        {"TRCONT", "CREATE TABLE trcont (tr_kubn VARCHAR(2) NOT NULL PRIMARY KEY, tr_dat1 VARCHAR(1), "
                   "tr_ret2 VARCHAR(1), tr_ret3 VARCHAR(1), tr_ret4 VARCHAR(1), tr_ret5 VARCHAR(1), "
                   "tr_ret6 VARCHAR(1), tr_ret7 VARCHAR(10), tr_logo VARCHAR(100), tr_bkph VARCHAR(200))"},
        {"AD101T", "CREATE TABLE ad101t (ad_sabn VARCHAR(10) NOT NULL PRIMARY KEY, ad_pow VARCHAR(1), "
                   "ad_can VARCHAR(1), ad_tra VARCHAR(1), ad_med VARCHAR(1), ad_cst VARCHAR(1), ad_cod VARCHAR(1), "
                   "ad_per VARCHAR(1), ad_fin VARCHAR(1), ad_onl VARCHAR(1), ad_bus VARCHAR(1), ad_trm VARCHAR(1), "
                   "ad_mem VARCHAR(1), ad_csm VARCHAR(1), ad_com VARCHAR(1), ad_pem VARCHAR(1), ad_fim VARCHAR(1), "
                   "ad_onm VARCHAR(1), ad_bum VARCHAR(1))"},
        {"AD102T", "CREATE TABLE ad102t (ad_sabn VARCHAR(10) NOT NULL, ad_fmnm VARCHAR(10) NOT NULL, "
                   "ad_kubn VARCHAR(1) NOT NULL, ad_fmid VARCHAR(4), ad_skil VARCHAR(1), ad_powe VARCHAR(1), "
                   "ad_inse VARCHAR(1), ad_mode VARCHAR(1), ad_dele VARCHAR(1), ad_prin VARCHAR(1), "
                   "ad_exce VARCHAR(1), ad_appr VARCHAR(1), ad_canc VARCHAR(1), PRIMARY KEY (ad_sabn, ad_fmnm, ad_kubn))"},
        {"AD105T", "CREATE TABLE ad105t (ad_sabn VARCHAR(10) NOT NULL, ad_fmnm VARCHAR(10) NOT NULL, "
                   "ad_kubn VARCHAR(1) NOT NULL, ad_titl VARCHAR(60), PRIMARY KEY (ad_sabn, ad_fmnm, ad_kubn))"},
        {"AD106T", "CREATE TABLE ad106t (ad_sabn VARCHAR(10) NOT NULL PRIMARY KEY)"},
        {"PE100T", "CREATE TABLE pe100t (ad_clcd VARCHAR(5) NOT NULL PRIMARY KEY, ad_clnm VARCHAR(60), "
                   "ad_ennm VARCHAR(60), ad_rpnm VARCHAR(30), ad_name VARCHAR(30), ad_addr VARCHAR(200), "
                   "ad_upte VARCHAR(60), ad_jong VARCHAR(60), ad_saup VARCHAR(20), ad_logo BLOB)"},
    };
    // A table that exists is left as it is, so the definitions above apply just where the schema
    // lacks one.
    for (const auto &[name, ddl] : tables)
        if (!Db::tableExists(QLatin1String(name)))
            Db::exec(QString::fromUtf8(ddl));
    // Two ways to find an index in place: by this name, which a second CREATE INDEX could not
    // reuse, or by any index on GA_ID whatever its name. The one made here is not unique, so it
    // does not itself forbid two accounts with one identifier.
    if (!Db::exists(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'BIMIL_GA_ID'")) &&
        !Db::exists(QStringLiteral("SELECT 1 FROM RDB$INDEX_SEGMENTS s JOIN RDB$INDICES i ON i.RDB$INDEX_NAME = "
                                   "s.RDB$INDEX_NAME WHERE i.RDB$RELATION_NAME = 'BIMIL' AND s.RDB$FIELD_NAME = 'GA_ID'")))
        Db::exec(QStringLiteral("CREATE INDEX bimil_ga_id ON bimil (ga_id)"));
}

// A database with the core's tables only, so that no module's main table is present until a
// test creates it (the full schema's views keep module tables from being dropped).
inline QString bareTemplate()
{
    // Kept for the whole test run, because running the script is slow. It is set after a success
    // and not before, so a failed attempt is tried again on the next call.
    static QString file;
    if (!file.isEmpty())
        return file;
    const QString target = TestSupport::newTempFolder(QStringLiteral("bare")) + QStringLiteral("/bare.fdb");
    QProcess p;
    // Joins error output to normal output, so the failure message below contains what the script
    // printed to either.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(TOVANEL_CREATE_DB_SCRIPT), {QStringLiteral("--modules"), QStringLiteral("core"), target});
    // Waits up to two minutes (120000 ms). The wait also returns false when the script could not
    // be started, so that case ends here as well.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        ADD_FAILURE() << "create-db.sh --modules core failed: " << p.readAll().toStdString();
        // The empty path makes the copy in connectBareDatabase fail too, so one broken script is
        // reported twice.
        return {};
    }
    file = target;
    return file;
}

// Works on a copy of the template, so the tables one test creates do not appear in the next test's
// database.
inline void connectBareDatabase()
{
    const QString copy = TestSupport::newTempFolder(QStringLiteral("db")) + QStringLiteral("/bare.fdb");
    if (!QFile::copy(bareTemplate(), copy))
        ADD_FAILURE() << "cannot copy the bare database";
    TDbTarget t;
    t.database = copy;
    t.user = QStringLiteral("SYSDBA");
    QString err;
    // The base fixture has already opened a database; it is closed first, so that what follows
    // goes to the copy.
    TDataMD::Disconnect();
    if (!TDataMD::Connect(t, &err))
        ADD_FAILURE() << "cannot open the bare database: " << err.toStdString();
}

// The table has a single column, because the login asks whether a module's table exists and not
// what it holds. A name that is already there is left alone. The name goes in as text, since a
// statement parameter cannot stand for a table name.
inline void createModuleTable(const QString &name)
{
    if (!Db::tableExists(name))
        Db::exec(QStringLiteral("CREATE TABLE %1 (k VARCHAR(10))").arg(name));
}

inline void setOptions(const QString &ret4, const QString &ret6 = QString())
{
    // The options live in the one row 01, whose key allows no second. Deleting first lets a test
    // call this again, and the last call wins.
    Db::exec(QStringLiteral("DELETE FROM trcont WHERE tr_kubn = '01'"));
    Db::exec(QStringLiteral("INSERT INTO trcont (tr_kubn, tr_dat1, tr_ret4, tr_ret6) VALUES ('01', '1', :p_tr_ret4, :p_tr_ret6)"),
             {{":p_tr_ret4", ret4}, {":p_tr_ret6", ret6}});
}

// Hashes of the tests' accounts are cheap; the stored text carries its cost, so the login
// verifies them as it verifies full-cost ones (the benchmark measures the real cost).
constexpr int kTestHashCost = 1000;
// Used for accounts and for both configured logins, so a test compares a typed password with a
// hash and not with plain text.
inline QString testHash(const QString &pass) { return TPublicFUNC_Password::HashPassword(pass, kTestHashCost); }

// How makeAccount stores the password: as a hash, or in the old enciphered form.
enum class TStoredForm { Hash, Enciphered };

// An employee with a login account; an empty pass leaves the stored password empty. A reset
// equal to pass stores the same text in both columns, as the password screen's reset does.
inline void makeAccount(const QString &id, const QString &sabn, const QString &pass, const QString &reset = QString(),
                        const QString &name = QStringLiteral("홍길동"), TStoredForm form = TStoredForm::Hash)
{
    // Both columns go through the same form, so an account is either hashed throughout or
    // enciphered throughout.
    auto stored = [form](const QString &p) { return form == TStoredForm::Hash ? testHash(p) : TCipher::GetEncrypt(p); };
    const QString npas = stored(pass);
    // Three outcomes: no reset gives an empty column; init with reset init reuses the text in
    // npas; a different reset is stored by itself. Reusing npas keeps the columns equal even if
    // storing the same password twice would give two different texts.
    const QString reps = reset.isEmpty() ? QString() : reset == pass ? npas : stored(reset);
    // The employee number is the key of both tables, so each account in a test needs its own, such
    // as 1001 and 1002. Branch, team and job codes are the same for all of them.
    Db::exec(QStringLiteral("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd, pe_jicw) "
                            "VALUES (:p_pe_sabn, :p_pe_name, '0100', '0110', '03')"),
             {{":p_pe_sabn", sabn}, {":p_pe_name", name}});
    Db::exec(QStringLiteral("INSERT INTO bimil (ga_sabn, ga_id, ga_npas, ga_reps, ga_date) "
                            "VALUES (:p_ga_sabn, :p_ga_id, :p_ga_npas, :p_ga_reps, '2026-01-02')"),
             {{":p_ga_sabn", sabn},
              {":p_ga_id", id},
              {":p_ga_npas", npas},
              {":p_ga_reps", reps}});
}

// A company database made before the engine held one account per identifier, where two
// accounts may still share one.
inline void withoutUniqueLoginIds()
{
    // Dropping an index that does not exist is an error, so the catalogue is asked first. Call
    // this before adding the second account with the same identifier.
    if (Db::exists(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :p_name"),
                   {{":p_name", QLatin1String(Rights::kLoginIdIndex)}}))
        Db::exec(QStringLiteral("DROP INDEX ") + QLatin1String(Rights::kLoginIdIndex));
}

// An AD101T row with "*" in the named columns.
inline void makeUserRights(const QString &sabn, const QStringList &starred)
{
    // The row is inserted without any right and the stars are added one by one, so an empty list
    // gives an employee who has a row but no rights. A second call for the same employee would
    // break the primary key.
    Db::exec(QStringLiteral("INSERT INTO ad101t (ad_sabn) VALUES (:p_ad_sabn)"), {{":p_ad_sabn", sabn}});
    for (const QString &c : starred)
        Db::exec(QStringLiteral("UPDATE ad101t SET %1 = '*' WHERE ad_sabn = :p_ad_sabn").arg(c), {{":p_ad_sabn", sabn}});
}

// An AD102T row; flags names the right columns that hold "*".
inline void makeFormRight(const QString &sabn, const QString &fmnm, const QString &kubn, const QString &fmid,
                          const QString &skil, const QStringList &flags)
{
    // Employee, form and module letter together form the key, and the updates below repeat all
    // three so that they touch this row alone.
    Db::exec(QStringLiteral("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil) "
                            "VALUES (:p_ad_sabn, :p_ad_fmnm, :p_ad_kubn, :p_ad_fmid, :p_ad_skil)"),
             {{":p_ad_sabn", sabn}, {":p_ad_fmnm", fmnm}, {":p_ad_kubn", kubn}, {":p_ad_fmid", fmid}, {":p_ad_skil", skil}});
    for (const QString &c : flags)
        Db::exec(QStringLiteral("UPDATE ad102t SET %1 = '*' WHERE ad_sabn = :p_ad_sabn AND ad_fmnm = :p_ad_fmnm "
                                "AND ad_kubn = :p_ad_kubn")
                     .arg(c),
                 {{":p_ad_sabn", sabn}, {":p_ad_fmnm", fmnm}, {":p_ad_kubn", kubn}});
}

} // namespace LoginFixture

// The config.ini keys the tests change are put back afterwards.
class LoginDbTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // bareDatabase() is virtual and is asked here, not in a constructor, so the answer of the
        // derived test class is used.
        if (bareDatabase())
            LoginFixture::connectBareDatabase();
        LoginFixture::ensureTables();
        // The old values must be read before the first write below, or TearDown would put the
        // test's own values back.
        for (const char *k : kKeys)
            m_saved[k] = readKey(k);
        TConfigFile::setValue("install", "passphrase", "ABC1234");
        TConfigFile::setValue("database", "mode", "embedded");
        // Names the database that is open now, so this has to follow the possible switch to the
        // bare copy; a login that connects by the configuration then reaches the same data.
        TConfigFile::setValue("database", "file", Db::conn().databaseName());
        TConfigFile::setValue("database", "user", "SYSDBA");
        // Settings of the machine the tests run on must not leak in: a configured login or update
        // server found here would change the outcome. Tests that need such a login set it
        // themselves.
        removeKey("database/password");
        removeKey("install/bootstrapadminid");
        removeKey("install/bootstrapadminpassword");
        removeKey("install/maintenanceuserid");
        removeKey("install/maintenanceuserpassword");
        removeKey("update/server");
        removeKey("update/timeout");
        // An identifier left by an earlier test would otherwise be filled into the next dialog.
        for (const char *v : {"ID", "Kubn", "Path"})
            TUserRegistry::removeValue(QLatin1String(v));
        TLoad::GetObj().LoginGoFlag = 0;
        // Created last, when the database and the configuration it may read are ready.
        main = std::make_unique<TfrmMain>();
    }
    void TearDown() override
    {
        // The window goes first, while the database is still open; the base class ends its part
        // last.
        main.reset();
        for (const auto &[k, v] : m_saved) {
            // An invalid value means that the key was absent before the test. It is removed again,
            // since writing it back would leave an empty entry.
            if (v.isValid())
                config().setValue(QLatin1String(k), v);
            else
                removeKey(k);
        }
        TLoad::GetObj().LoginGoFlag = 0;
        DbTest::TearDown();
    }

    static void setBootstrap(const QString &id, const QString &pass)
    {
        // The password key receives a hash while the caller passes the plain text. Call this
        // before the login is tried.
        TConfigFile::setValue("install", "bootstrapadminid", id);
        TConfigFile::setValue("install", "bootstrapadminpassword", LoginFixture::testHash(pass));
    }
    static void setMaintenance(const QString &id, const QString &pass)
    {
        TConfigFile::setValue("install", "maintenanceuserid", id);
        TConfigFile::setValue("install", "maintenanceuserpassword", LoginFixture::testHash(pass));
    }

    std::unique_ptr<TfrmMain> main;
    // Tests that decide which module tables exist start from the core's tables only.
    virtual bool bareDatabase() const { return false; }

private:
    // Returned by value although QSettings cannot be copied: the object is built directly in the
    // caller. Each call gives a short-lived object, and its changes are written to the file when
    // it is destroyed.
    static QSettings config() { return QSettings(TPaths::configFile(), QSettings::IniFormat); }
    static QVariant readKey(const char *k) { return config().value(QLatin1String(k)); }
    static void removeKey(const char *k)
    {
        QSettings s = config();
        s.remove(QLatin1String(k));
    }
    // A key that SetUp or a test changes has to be listed here, or it is not put back. The part
    // before the slash is the section and the rest the key, so install/passphrase is what setValue
    // writes as install and passphrase.
    static constexpr const char *kKeys[] = {"install/passphrase",
                                            "database/mode",
                                            "database/file",
                                            "database/user",
                                            "database/password",
                                            "install/bootstrapadminid",
                                            "install/bootstrapadminpassword",
                                            "install/maintenanceuserid",
                                            "install/maintenanceuserpassword",
                                            "update/server",
                                            "update/timeout"};
    // Ordered by the address of the key and not by its text. That works because the addresses come
    // from kKeys itself; a lookup with another pointer to the same text could miss.
    std::map<const char *, QVariant> m_saved;
};
