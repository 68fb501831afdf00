// Login passwords as salted hashes: the stored text, the login's verification, the reset
// notice by stored texts, old enciphered rows accepted once and rewritten, configured logins,
// and one server database shared by two installations with different pass phrases.

#include "tests/core/LoginTestFixture.h"

#include "core/LoginP.h"
#include "core/PublicFunc.h"
#include "core/RemoteP.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"

#include <QApplication>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <ostream>

using namespace LoginFixture;

namespace {

QString storedNpas(const QString &sabn)
{
    return Db::scalar("SELECT ga_npas FROM bimil WHERE ga_sabn = :p_ga_sabn", {{":p_ga_sabn", sabn}}).toString();
}
QString storedReps(const QString &sabn)
{
    return Db::scalar("SELECT ga_reps FROM bimil WHERE ga_sabn = :p_ga_sabn", {{":p_ga_sabn", sabn}}).toString();
}

// ---- the stored text ----

TEST(PasswordHash, StoredTextDescribesItselfAndFitsOldColumns)
{
    const QString h = TPublicFUNC::HashPassword("pw1");
    EXPECT_TRUE(h.startsWith(QStringLiteral("$pbkdf2-sha256$%1$").arg(TPublicFUNC::kPasswordIterations)))
        << h.toStdString();
    EXPECT_EQ(h.split('$').size(), 5);
    EXPECT_LE(h.size(), 100); // company databases made before the columns were widened
    EXPECT_TRUE(TPublicFUNC::IsPasswordHash(h));
    EXPECT_TRUE(TPublicFUNC::VerifyPassword("pw1", h));
    EXPECT_FALSE(TPublicFUNC::VerifyPassword("pw2", h));
    EXPECT_FALSE(TPublicFUNC::VerifyPassword("PW1", h));
    EXPECT_EQ(TPublicFUNC::HashPassword(""), "");
}

TEST(PasswordHash, EqualPasswordsGetDifferentTextsThatBothVerify)
{
    const QString a = TPublicFUNC::HashPassword("same", kTestHashCost);
    const QString b = TPublicFUNC::HashPassword("same", kTestHashCost);
    EXPECT_NE(a, b);
    EXPECT_NE(a.section('$', 3, 3), b.section('$', 3, 3)); // the salts differ
    EXPECT_TRUE(TPublicFUNC::VerifyPassword("same", a));
    EXPECT_TRUE(TPublicFUNC::VerifyPassword("same", b));
    // Korean letters and the whole 8 characters the dialog takes.
    const QString k = TPublicFUNC::HashPassword("비밀번호12abcd", kTestHashCost);
    EXPECT_TRUE(TPublicFUNC::VerifyPassword("비밀번호12abcd", k));
    EXPECT_FALSE(TPublicFUNC::VerifyPassword("비밀번호12abc", k));
}

TEST(PasswordHash, TamperedOrForeignTextsNeverVerify)
{
    const QString h = TPublicFUNC::HashPassword("pw1", kTestHashCost);
    QString flipped = h;
    flipped[flipped.size() - 2] = flipped[flipped.size() - 2] == 'A' ? 'B' : 'A';
    QString cheaper = h;
    cheaper.replace(QStringLiteral("$%1$").arg(kTestHashCost), QStringLiteral("$%1$").arg(kTestHashCost - 1));
    const QString salt = h.section('$', 3, 3), digest = h.section('$', 4, 4);
    const QStringList bad = {
        flipped,
        cheaper,
        "$pbkdf2-sha1$1000$" + salt + "$" + digest,
        "$pbkdf2-sha256$0$" + salt + "$" + digest,
        "$pbkdf2-sha256$-5$" + salt + "$" + digest,
        "$pbkdf2-sha256$999999999$" + salt + "$" + digest, // would hang the login
        "$pbkdf2-sha256$1000$" + salt + "$" + digest.left(20),
        "$pbkdf2-sha256$1000$$" + digest,
        "$pbkdf2-sha256$1000$" + salt + "$" + digest + "$",
        "$pbkdf2-sha256$1000$%%%%$" + digest,
        TCipher::encrypt("pw1", "ABC1234"),
        "",
    };
    for (const QString &s : bad) {
        EXPECT_FALSE(TPublicFUNC::VerifyPassword("pw1", s)) << s.toStdString();
        if (s != flipped && s != cheaper) {
            EXPECT_FALSE(TPublicFUNC::IsPasswordHash(s)) << s.toStdString();
        }
    }
}

TEST(PasswordHash, EncipheredValuesOfTheSettingsStayByteCompatible)
{
    // The database account's password in config.ini must still read back.
    EXPECT_EQ(TCipher::encrypt("Plaintext", "Key"), "B5ShOlY1EOC5n+3P+bauUlci");
    TConfigFile::setValue("install", "passphrase", "ABC1234");
    EXPECT_EQ(TPublicFUNC::GetEncrypt("비밀1"), "rvW5uyW8");
    EXPECT_EQ(TPublicFUNC::GetDecrypt("rvW5uyW8"), "비밀1");
}

// ---- the login over the table of cases ----

struct PasswordCase {
    const char *name;
    TStoredForm form;
    QString pass;  // the account's password
    QString reset; // its reset password ("" none)
    QString typed;
    int code;
    bool resetNotice;
    bool wrongNotice;
    bool rewritten; // the row holds hashes afterwards, where it held the enciphered form
};

void PrintTo(const PasswordCase &c, std::ostream *os) { *os << c.name; }

class PasswordLogin : public LoginDbTest, public ::testing::WithParamInterface<PasswordCase>
{
};

TEST_P(PasswordLogin, VerifiesNoticesAndRewrites)
{
    const PasswordCase &c = GetParam();
    setOptions("");
    makeAccount("kim", "1001", c.pass, c.reset, QStringLiteral("홍길동"), c.form);
    const QString npasBefore = storedNpas("1001"), repsBefore = storedReps("1001");
    TADLoginF dlg;
    dlg.ac_id->setText("kim");
    dlg.ac_pass->setText(c.typed);
    TestMessages::clear();
    EXPECT_EQ(dlg.Except_Pass_Check("kim", c.typed), c.code);
    EXPECT_EQ(TestMessages::contains("초기화된 PassWord를 사용하고 있습니다"), c.resetNotice)
        << TestMessages::texts().join(" | ").toStdString();
    EXPECT_EQ(TestMessages::contains("비밀번호가 틀립니다"), c.wrongNotice);

    const QString npas = storedNpas("1001"), reps = storedReps("1001");
    if (!c.rewritten) {
        EXPECT_EQ(npas, npasBefore);
        EXPECT_EQ(reps, repsBefore);
        return;
    }
    // The old enciphered value is gone: both columns hold hashes at the full cost.
    EXPECT_TRUE(TPublicFUNC::IsPasswordHash(npas)) << npas.toStdString();
    EXPECT_TRUE(npas.startsWith(QStringLiteral("$pbkdf2-sha256$%1$").arg(TPublicFUNC::kPasswordIterations)));
    EXPECT_TRUE(TPublicFUNC::VerifyPassword(c.pass, npas));
    if (c.reset.isEmpty())
        EXPECT_TRUE(reps.isEmpty());
    else if (c.reset == c.pass)
        EXPECT_EQ(reps, npas); // the reset notice keeps its meaning
    else
        EXPECT_TRUE(TPublicFUNC::VerifyPassword(c.reset, reps));

    // The next login verifies the hash and tells the reset notice as before.
    TADLoginF again;
    again.ac_id->setText("kim");
    again.ac_pass->setText(c.pass);
    TestMessages::clear();
    EXPECT_EQ(again.Except_Pass_Check("kim", c.pass), TADLoginF::Accepted);
    EXPECT_EQ(TestMessages::contains("초기화된 PassWord를 사용하고 있습니다"), c.reset == c.pass);
    EXPECT_EQ(storedNpas("1001"), npas);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordLogin,
    ::testing::Values(
        PasswordCase{"SetThenVerified", TStoredForm::Hash, "pw1", "", "pw1", 3, false, false, false},
        PasswordCase{"WrongPassword", TStoredForm::Hash, "pw1", "", "pw2", 9, false, true, false},
        PasswordCase{"CaseMatters", TStoredForm::Hash, "pw1", "", "PW1", 9, false, true, false},
        PasswordCase{"ResetStillInUseIsNoticed", TStoredForm::Hash, "Ab3K9", "Ab3K9", "Ab3K9", 3, true, false, false},
        PasswordCase{"ResetNoticeBeforeWrongPassword", TStoredForm::Hash, "Ab3K9", "Ab3K9", "x", 9, true, true, false},
        PasswordCase{"ChangedAfterResetNoNotice", TStoredForm::Hash, "newpw", "Ab3K9", "newpw", 3, false, false, false},
        PasswordCase{"EncipheredAcceptedAndRewritten", TStoredForm::Enciphered, "old1", "", "old1", 3, false, false, true},
        PasswordCase{"EncipheredWrongStaysAsItWas", TStoredForm::Enciphered, "old1", "", "old2", 9, false, true, false},
        PasswordCase{"EncipheredResetRewrittenAsOneText", TStoredForm::Enciphered, "R2D2K", "R2D2K", "R2D2K", 3, true,
                     false, true},
        PasswordCase{"EncipheredOlderResetHashedOnItsOwn", TStoredForm::Enciphered, "mine", "R2D2K", "mine", 3, false,
                     false, true}),
    [](const ::testing::TestParamInfo<PasswordCase> &info) { return std::string(info.param.name); });

TEST_F(LoginDbTest, EncipheredRowOfAnotherPassPhraseIsRefusedAndKept)
{
    // A row written under another installation's phrase cannot be checked here: it is a
    // wrong password, and the row is left for the installation that wrote it.
    setOptions("");
    Db::exec("INSERT INTO pe101t (pe_sabn, pe_name) VALUES ('1001', '홍길동')");
    const QString foreign = TCipher::encrypt("pw1", "ZZZ9999");
    Db::exec("INSERT INTO bimil (ga_sabn, ga_id, ga_npas) VALUES ('1001', 'kim', :p_ga_npas)", {{":p_ga_npas", foreign}});
    TADLoginF dlg;
    dlg.ac_pass->setText("pw1");
    EXPECT_EQ(dlg.Except_Pass_Check("kim", "pw1"), TADLoginF::Refused);
    EXPECT_EQ(storedNpas("1001"), foreign);
}

TEST_F(LoginDbTest, ConfiguredLoginsAreHashesAndOldSettingsAreRewrittenOnce)
{
    setBootstrap("setup", "boot1");
    EXPECT_TRUE(TPublicFUNC::IsPasswordHash(TConfigFile::value("install", "bootstrapadminpassword").toString()));
    EXPECT_TRUE(Rights::bootstrapAdmin().matches("setup", "boot1"));
    EXPECT_FALSE(Rights::bootstrapAdmin().matches("setup", "boot2"));

    // A maintenance password still in the old enciphered form.
    TConfigFile::setValue("install", "maintenanceuserid", "keeper");
    TConfigFile::setValue("install", "maintenanceuserpassword", TCipher::GetEncrypt("maint1"));
    EXPECT_FALSE(Rights::maintenanceLogin().matches("keeper", "maint2"));
    EXPECT_FALSE(TPublicFUNC::IsPasswordHash(TConfigFile::value("install", "maintenanceuserpassword").toString()));
    TADLoginF dlg;
    EXPECT_EQ(dlg.Except_Pass_Check("keeper", "maint1"), TADLoginF::Maintenance);
    const QString rewritten = TConfigFile::value("install", "maintenanceuserpassword").toString();
    EXPECT_TRUE(TPublicFUNC::VerifyPassword("maint1", rewritten)) << rewritten.toStdString();
    EXPECT_EQ(dlg.Except_Pass_Check("keeper", "maint1"), TADLoginF::Maintenance);
}

// ---- one server database, two installations ----

#define NEED_SERVER()                                                                                  \
    if (!TPublicFUNC::PostConnect("127.0.0.1", "3050") || qEnvironmentVariableIsEmpty("TOVANEL_TEST_FB_PASSWORD")) \
    GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 (scripts/start-fb-server.sh starts one)"

// An installation: its own pass phrase, the server's database, the account password
// enciphered under that phrase. Returns false when the login dialog cannot connect.
bool loginFromInstallation(const QString &phrase, const QString &id, const QString &pass, int *code)
{
    TConfigFile::setValue("install", "passphrase", phrase);
    TConfigFile::setValue("database", "mode", "server");
    TConfigFile::setValue("database", "database", "VDATABASE.FDB");
    TConfigFile::setValue("database", "user", "SYSDBA");
    TConfigFile::setValue("database", "password", TCipher::GetEncrypt(qEnvironmentVariable("TOVANEL_TEST_FB_PASSWORD")));
    PublicVar().ServerAddress = QStringLiteral("127.0.0.1");
    TADLoginF dlg;
    dlg.ac_ip->setText("127.0.0.1");
    if (!dlg.ConnectServer())
        return false;
    dlg.ac_id->setText(id);
    dlg.ac_pass->setText(pass);
    *code = dlg.Except_Pass_Check(id, pass);
    return true;
}

class SharedServer : public LoginDbTest
{
protected:
    void TearDown() override
    {
        // The rows of this run leave the shared database again.
        if (Db::isOpen() && !m_sabn.isEmpty() && Db::conn().hostName() == QLatin1String("127.0.0.1"))
            runWrite([this](TWriteTx &tx) {
                tx.exec("DELETE FROM bimil WHERE ga_sabn = :p_sabn", {{":p_sabn", m_sabn}});
                tx.exec("DELETE FROM ad101t WHERE ad_sabn = :p_sabn", {{":p_sabn", m_sabn}});
                tx.exec("DELETE FROM pe101t WHERE pe_sabn = :p_sabn", {{":p_sabn", m_sabn}});
            });
        TDataMD::Disconnect();
        LoginDbTest::TearDown();
    }
    QString m_sabn;
};

TEST_F(SharedServer, PasswordSetFromOneInstallationLogsInFromAnother)
{
    NEED_SERVER();
    // Other test runs share the server's database: a number and identifier of this run only.
    const quint32 n = QRandomGenerator::system()->bounded(100000u, 999999u);
    m_sabn = QStringLiteral("Z%1").arg(n);
    const QString id = QStringLiteral("p%1").arg(n);
    int code = 0;

    // Installation A connects and sets the password as the password screen does.
    ASSERT_TRUE(loginFromInstallation("AAA1111", id, "x", &code)) << TestMessages::texts().join(" | ").toStdString();
    ASSERT_TRUE(Db::tableExists("bimil") && Db::tableExists("pe101t") && Db::tableExists("ad101t"));
    const QString legacyUnderA = TPublicFUNC::GetEncrypt("Pw9!kz");
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) {
        tx.exec("INSERT INTO pe101t (pe_sabn, pe_name) VALUES (:p_pe_sabn, '공유검사')", {{":p_pe_sabn", m_sabn}});
        tx.exec("INSERT INTO ad101t (ad_sabn, ad_med) VALUES (:p_ad_sabn, '*')", {{":p_ad_sabn", m_sabn}});
        tx.exec("INSERT INTO bimil (ga_sabn, ga_id, ga_npas, ga_date) VALUES (:p_ga_sabn, :p_ga_id, :p_ga_npas, '2026-01-02')",
                {{":p_ga_sabn", m_sabn}, {":p_ga_id", id}, {":p_ga_npas", TPublicFUNC::HashPassword("Pw9!kz")}});
    }));
    TDataMD::Disconnect();

    // Installation B, with another pass phrase, logs the account in.
    TestMessages::clear();
    ASSERT_TRUE(loginFromInstallation("BBB2222", id, "Pw9!kz", &code)) << TestMessages::texts().join(" | ").toStdString();
    EXPECT_EQ(code, TADLoginF::Accepted) << TestMessages::texts().join(" | ").toStdString();
    EXPECT_FALSE(TestMessages::contains("비밀번호가 틀립니다"));
    EXPECT_EQ(PublicVar().SessionSabn, m_sabn);
    // What the old form could not do: A's enciphered text does not read back under B.
    EXPECT_NE(TPublicFUNC::GetDecrypt(legacyUnderA), "Pw9!kz");

    int wrong = 0;
    TDataMD::Disconnect();
    ASSERT_TRUE(loginFromInstallation("BBB2222", id, "Pw9!kZ", &wrong));
    EXPECT_EQ(wrong, TADLoginF::Refused);
}

// ---- the login's remote button ----

TEST_F(LoginDbTest, RemoteButtonOpensTheRemoteSupportDialog)
{
    ASSERT_TRUE(TClassRegistry::instance().IsRegistered("TAD_Remote"));
    TADLoginF dlg;
    QString seen;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *r = qobject_cast<TAD_Remote *>(w); r && r->isVisible()) {
                seen = r->windowTitle() + "|" + r->Button1->text();
                r->close();
            }
    });
    dlg.BTNremote->click();
    EXPECT_EQ(seen, "AD_Remote|원격요청");
    EXPECT_EQ(TLoad::GetObj().ReturnForm, "TADLoginF");
}

// ---- sort helpers ----

TEST(GridSortHelpers, ResetToDescendingKeysKeepingGroupedColumns)
{
    TGridView grid;
    grid.setColumns({TGridColumn::text("KIND", "구분"), TGridColumn::text("CODE", "코드"),
                     TGridColumn::number("AMT", "금액")});
    grid.setRows({{"A", "A01", 300.0}, {"B", "B01", 100.0}, {"A", "A02", 200.0}, {"B", "B02", 400.0}});
    grid.setSortColumns({{1, Qt::AscendingOrder}, {0, Qt::AscendingOrder}});

    TPublicFUNC::GridSortClear(&grid, 2);
    EXPECT_EQ(grid.sortColumns(), (QList<QPair<int, Qt::SortOrder>>{{2, Qt::DescendingOrder}}));
    EXPECT_EQ(grid.value(grid.recordAt(0), "AMT").toDouble(), 400.0);
    EXPECT_EQ(grid.value(grid.recordAt(3), "AMT").toDouble(), 100.0);

    // A grouped column keeps its sorting; the named columns come first among the keys.
    grid.setGroupColumns({0});
    grid.setSortColumns({{0, Qt::DescendingOrder}, {1, Qt::AscendingOrder}});
    TPublicFUNC::GridSortMultiClear(&grid, 2, 1);
    EXPECT_EQ(grid.sortColumns(), (QList<QPair<int, Qt::SortOrder>>{
                                      {2, Qt::DescendingOrder}, {1, Qt::DescendingOrder}, {0, Qt::DescendingOrder}}));
    EXPECT_EQ(grid.value(grid.recordAt(0), "CODE").toString(), "B02"); // group B first, then by amount
    EXPECT_EQ(grid.value(grid.recordAt(2), "CODE").toString(), "A01");
}

} // namespace
