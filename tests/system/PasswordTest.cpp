// Login identifiers and passwords as the password screen keeps them: every password is
// stored as a hash and checked as the login checks it.

#include "tests/system/SystemFixture.h"
#include "tests/support/OtherSave.h"

#include "core/Cipher.h"
#include "core/LoginP.h"
#include "core/Paths.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "system/AD406P.h"
#include "system/Accounts.h"
#include "system/ConsoleAccount.h"
#include "system/DbInStep.h"
#include "system/StaffList.h"
#include "master/StaffMaster.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <atomic>

namespace {

using namespace SystemFixture;

// Every test starts from the same state on top of the database that SystemDbTest prepares: two
// teams, four employees without accounts, fixed install settings, and a session logged in as 9000.
// Tests add the accounts they need with makeAccount. The settings live outside the test database,
// so their former values are kept in members from SetUp to TearDown.
class PasswordTest : public SystemDbTest
{
protected:
    // The base set-up runs first because the teams, employees and login below write to the
    // database it provides. Each setting is read before it is overwritten, otherwise TearDown
    // would put the test's own value back.
    void SetUp() override
    {
        SystemDbTest::SetUp();
        m_phrase = TConfigFile::value("install", "passphrase");
        TConfigFile::setValue("install", "passphrase", "ABC1234");
        // TearDown restores these by position, 0 for maintenanceuserid and 1 for bootstrapadminid,
        // so the order of this list must match it.
        for (const char *k : {"maintenanceuserid", "bootstrapadminid"})
            m_configured.push_back(TConfigFile::value("install", QLatin1String(k)));
        // The cases that ask for a reserved identifier depend on these two values: "keeper" is
        // refused as it stands and " SETUP" in spite of its case and leading blank.
        TConfigFile::setValue("install", "maintenanceuserid", "keeper");
        TConfigFile::setValue("install", "bootstrapadminid", "setup");
        makeTeam("1000", "1100", "영업1팀");
        makeTeam("1000", "1200", "제작팀");
        makeEmployee("1001", "김철수");
        makeEmployee("1002", "이영희", "1000", "1200");
        makeEmployee("1003", "박민수");
        // The last date is the day of leaving, 2023-12-31. The staff list therefore leaves 1009
        // out, while Accounts::save can still give this employee an account.
        makeEmployee("1009", "최퇴사", "1000", "1100", "11", "2020-03-02", "2023-12-31");
        loginAs("9000", "A");
    }
    void TearDown() override
    {
        TConfigFile::setValue("install", "passphrase", m_phrase);
        TConfigFile::setValue("install", "maintenanceuserid", m_configured.at(0).toString());
        TConfigFile::setValue("install", "bootstrapadminid", m_configured.at(1).toString());
        SystemDbTest::TearDown();
    }
    // Gives the whole account table as text, one line per row sorted by ga_sabn, so that comparing
    // two results shows whether anything was written in between. NULL and empty text look the same
    // here; tests that care about the difference query the column themselves.
    static QString snapshot()
    {
        QStringList rows;
        QSqlQuery q = Db::exec("SELECT ga_sabn, ga_id, ga_npas, ga_pass, ga_reps, ga_date FROM bimil ORDER BY ga_sabn");
        while (q.next()) {
            QStringList r;
            // The 6 is the number of columns in the SELECT above; a column added there needs this
            // bound raised as well.
            for (int i = 0; i < 6; ++i)
                r << q.value(i).toString();
            rows << r.join("|");
        }
        return rows.join("\n");
    }
    // Selects an employee as a click in the staff grid would. A failed ASSERT leaves only this
    // helper and not the calling test, so the employee has to be in the list for the steps that
    // follow to mean anything.
    static void pick(TAD406F &f, const QString &sabn)
    {
        const int rec = f.Staff->grid->locate({"SABN"}, {sabn});
        ASSERT_GE(rec, 0) << sabn.toStdString();
        f.StaffClick(rec);
    }
    QVariant m_phrase;
    // Former values of the two reserved identifiers, in the order SetUp read them.
    std::vector<QVariant> m_configured;
};

TEST_F(PasswordTest, RefusedSavesShowTheirMessageAndLeaveEveryRowAsItWas)
{
    // The three accounts cover the states a row can be in: a hash in ga_npas, plain text in
    // ga_pass, and no password at all. The old-password rules differ between them.
    makeAccount("1001", "kim", testHash("pw1234"));
    makeAccount("1002", "lee", QString(), "plain1");
    makeAccount("1003", "park", QString());
    struct Case {
        const char *what;
        Accounts::TSaveInput in;
        // Passed as the second argument of save: true acts for someone who may keep all accounts,
        // false for an employee changing his own.
        bool keepsAll;
        QString message;
    };
    // The inputs run employee number, name, identifier, new password, old password. The length
    // rows sit just outside the limits: "ki" has 2 and "kimchulsu" 9 characters against 3 to 8,
    // "abc" has 3 and "abcdefghi" 9 against 4 to 8. "lee  " must be answered as taken and " SETUP"
    // as reserved, so those checks come before the one for surrounding white space.
    const Case cases[] = {
        {"no employee", {"", "", "kim", "new123", "pw1234"}, true, "사번이 없습니다. 왼쪽 그리드에서 성명을 찾아 클릭하세요.!!"},
        {"no name", {"1001", "", "kim", "new123", "pw1234"}, true, "성명이 없습니다. 왼쪽 그리드에서 성명을 찾아 클릭하세요.!!"},
        {"no identifier", {"1001", "김철수", "", "new123", "pw1234"}, true, "ID가 없습니다. 입력 하세요.!!"},
        {"identifier of 2", {"1001", "김철수", "ki", "new123", "pw1234"}, true, "ID는 [3자 이상 8자 이내] 이어야 합니다.!!"},
        {"identifier of 9", {"1001", "김철수", "kimchulsu", "new123", "pw1234"}, true, "ID는 [3자 이상 8자 이내] 이어야 합니다.!!"},
        {"no password", {"1001", "김철수", "kim", "", "pw1234"}, true, "PASSWORD 가 없습니다. 입력 하세요.!!"},
        {"password of 3", {"1001", "김철수", "kim", "abc", "pw1234"}, true, "PASSWORD는 [4자 이상 8자 이내] 이어야 합니다.!!"},
        {"password of 9", {"1001", "김철수", "kim", "abcdefghi", "pw1234"}, true, "PASSWORD는 [4자 이상 8자 이내] 이어야 합니다.!!"},
        {"ordinary user without account", {"1009", "최퇴사", "choi", "new123", ""}, false,
         "ID, PassWord가 등록 되지 않았습니다. 담당자에게 등록의뢰를 해 주세요"},
        {"old password missing", {"1001", "김철수", "kim", "new123", ""}, true,
         "기존 ID, PassWord가 있습니다. OldPass에 변겅하기 전 PassWord를 기록해 주세요."},
        {"old password wrong", {"1001", "김철수", "kim", "new123", "pw9999"}, true, "[Old Password] 가 다름니다."},
        {"new equals old", {"1001", "김철수", "kim", "pw1234", "pw1234"}, true, " 신규 PassWord는 기존 PassWord와 달라야 합니다."},
        {"plain old password wrong", {"1002", "이영희", "lee", "new123", "plain2"}, false, "[Old Password] 가 다름니다."},
        {"identifier taken", {"1001", "김철수", "lee", "new123", "pw1234"}, true, "같은 ID 가 있습니다. 다시작성해 주세요.!!"},
        {"identifier taken by a new account", {"1009", "최퇴사", "kim", "new123", ""}, true, "같은 ID 가 있습니다. 다시작성해 주세요.!!"},
        // The login finds "kim" for "kim " (trailing blanks do not count in the comparison).
        {"identifier taken but for trailing blanks", {"1001", "김철수", "lee  ", "new123", "pw1234"}, true,
         "같은 ID 가 있습니다. 다시작성해 주세요.!!"},
        {"identifier taken, account without password", {"1003", "박민수", "kim", "new123", ""}, true,
         "같은 ID 가 있습니다. 다시작성해 주세요.!!"},
        {"the maintenance login's identifier", {"1001", "김철수", "keeper", "new123", "pw1234"}, false,
         "설치 시 지정된 관리용 ID와 같은 ID는 사용할 수 없습니다."},
        {"the bootstrap login's identifier, other case and blanks", {"1003", "박민수", " SETUP", "new123", ""}, true,
         "설치 시 지정된 관리용 ID와 같은 ID는 사용할 수 없습니다."},
    };
    // One snapshot serves the whole table because no case may write. That also makes the cases
    // independent of their order.
    const QString before = snapshot();
    for (const Case &c : cases) {
        const Accounts::TOutcome out = Accounts::save(c.in, c.keepsAll);
        EXPECT_FALSE(out.ok) << c.what;
        EXPECT_EQ(out.message, c.message) << c.what;
    }
    EXPECT_EQ(snapshot(), before);
}

// The expense tools user and the diagnostics login are ordinary accounts that a setting gives
// powers by their identifier: an employee may not rename himself to one, an administrator may
// give it, and the account that holds it keeps it when its password changes.
TEST_F(PasswordTest, IdentifiersThatCarryPowersAreGivenOnlyByAnAdministrator)
{
    // The fixture does not keep this setting, so the test saves it here and puts it back at its
    // end.
    const QVariant diagnostics = TConfigFile::value("install", "diagnosticsloginid");
    TConfigFile::setValue("install", "diagnosticsloginid", "diag");
    // Existing '01' rows go first, so that "tools" is the one tools user the rule can find.
    Db::exec("DELETE FROM trcont WHERE tr_kubn = '01'");
    Db::exec("INSERT INTO trcont (tr_kubn, tr_tlid) VALUES ('01', 'tools')");
    makeAccount("1001", "kim", testHash("pw1234"));
    makeAccount("1002", "tools", testHash("pw5678"));
    struct Case {
        const char *what;
        Accounts::TSaveInput in;
        bool keepsAll;
        bool ok;
    };
    // Order matters, because the last two cases succeed and change rows. The three refusals need
    // 1001 to be still "kim" with pw1234, and the final case turns that same account into "diag".
    // "TOOLS" differs from 1002's identifier in case alone and must get the message about powers,
    // not the one about a taken identifier.
    const Case cases[] = {
        {"employee renames to the diagnostics login", {"1001", "김철수", "diag", "new123", "pw1234"}, false, false},
        {"the same, other case and blanks", {"1001", "김철수", " DIAG ", "new123", "pw1234"}, false, false},
        {"employee renames to the tools user of another case", {"1001", "김철수", "TOOLS", "new123", "pw1234"}, false, false},
        {"the tools user changes his own password", {"1002", "이영희", "tools", "new567", "pw5678"}, false, true},
        {"administrator gives the diagnostics login", {"1001", "김철수", "diag", "new123", "pw1234"}, true, true},
    };
    for (const Case &c : cases) {
        // Taken anew for each case, since an earlier case may have been allowed to write.
        const QString before = snapshot();
        const Accounts::TOutcome out = Accounts::save(c.in, c.keepsAll);
        EXPECT_EQ(out.ok, c.ok) << c.what << ": " << out.message.toStdString();
        if (!c.ok) {
            EXPECT_EQ(out.message, "관리자가 지정한 ID는 관리자만 부여할 수 있습니다.") << c.what;
            EXPECT_EQ(snapshot(), before) << c.what;
        }
    }
    EXPECT_EQ(accountColumn("1001", "ga_id"), "diag");
    TConfigFile::setValue("install", "diagnosticsloginid", diagnostics);
}

TEST_F(PasswordTest, ASaveStoresOnlyAHashThatTheLoginAccepts)
{
    // This account also carries a hash in ga_reps, as after a reset, so the check further down can
    // show that an ordinary save empties that column.
    makeAccount("1001", "kim", testHash("pw1234"), QString(), testHash("RESET"));
    makeAccount("1002", "lee", QString(), "plain1");
    // This value is enciphered text and not a hash. Save has to recognise it, accept "old777" as
    // the old password and replace it with a hash.
    makeAccount("1003", "park", TCipher::GetEncrypt("old777"));
    struct Case {
        const char *what;
        Accounts::TSaveInput in;
        bool keepsAll;
    };
    // Each row starts from a different stored form, and all of them must end in the same one. The
    // last has no row yet, so its old password is empty and keepsAll is true; with false the save
    // would be refused.
    const Case cases[] = {
        {"hashed account, own change", {"1001", "김철수", "kim2", "new123", "pw1234"}, false},
        {"plain account, its plain password as the old one", {"1002", "이영희", "lee", "new456", "plain1"}, false},
        {"enciphered account", {"1003", "박민수", "park", "new789", "old777"}, false},
        {"administrator creates an account", {"1009", "최퇴사", "choi", "first1", ""}, true},
    };
    for (const Case &c : cases) {
        const Accounts::TOutcome out = Accounts::save(c.in, c.keepsAll);
        // A refused save would make the column checks below meaningless, so the test stops here.
        ASSERT_TRUE(out.ok) << c.what << ": " << out.message.toStdString();
        const QString stored = accountColumn(c.in.sabn, "ga_npas");
        EXPECT_TRUE(TPublicFUNC_Password::IsPasswordHash(stored)) << c.what;
        EXPECT_TRUE(TPublicFUNC_Password::VerifyPassword(c.in.pass, stored)) << c.what;
        EXPECT_EQ(accountColumn(c.in.sabn, "ga_id"), c.in.id);
        // In SQL, NULL joined to text gives NULL, so each column is wrapped separately. An empty
        // result proves that neither the plain password nor the reset hash is left.
        EXPECT_EQ(accountColumn(c.in.sabn, "COALESCE(ga_pass, '') || COALESCE(ga_reps, '')"), "") << c.what;
        EXPECT_EQ(accountColumn(c.in.sabn, "ga_date"), QDate::currentDate().toString("yyyy-MM-dd"));
    }
    // Three accounts existed and one was created, 3 + 1 = 4: the changes updated their rows and
    // did not add new ones.
    EXPECT_EQ(count("SELECT COUNT(*) FROM bimil"), 4);
}

TEST_F(PasswordTest, AResetStoresOneTextInBothColumnsThatVerifiesThePasswordShownOnce)
{
    makeAccount("1001", "kim", testHash("pw1234"));
    TAD406F f;
    pick(f, "1001");
    // The click first asks for confirmation; the test messages answer yes unless answerNext says
    // otherwise, and record both the question and the notice.
    f.ResetBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"[김철수] 님의 PassWord 를 초기화 하시겠습니까 ?", "처리 되었습니다."}));
    // The form is not shown in this test, so isVisible would be false for every child. isVisibleTo
    // tells whether the panel would appear if the form were shown.
    ASSERT_TRUE(f.ResetPanel->isVisibleTo(&f));
    // Has to be read before the panel is closed, because closing empties the box and the database
    // holds just the hash.
    const QString shown = f.ResetPass->text();
    ASSERT_EQ(shown.size(), 5);
    for (QChar c : shown)
        EXPECT_TRUE(QString(Accounts::kResetCharacters).contains(c)) << shown.toStdString();
    // The two columns must hold the very same text, not merely two hashes that both verify the
    // password.
    const QString npas = accountColumn("1001", "ga_npas");
    EXPECT_EQ(accountColumn("1001", "ga_reps"), npas);
    EXPECT_TRUE(TPublicFUNC_Password::VerifyPassword(shown, npas));
    // The selection is cleared after a reset, so a second click cannot act on the same employee by
    // accident.
    EXPECT_EQ(f.ac_sabn->text(), "");
    f.ResetCloseBtn->click();
    EXPECT_FALSE(f.ResetPanel->isVisibleTo(&f));
    EXPECT_EQ(f.ResetPass->text(), "") << "shown only once";

    // The next save with the reset password as the old one empties ga_reps.
    ASSERT_TRUE(Accounts::save({"1001", "김철수", "kim", "mine99", shown}, false).ok);
    // COALESCE lets the check pass whether the save leaves NULL or empty text in the column.
    EXPECT_EQ(accountColumn("1001", "COALESCE(ga_reps, '')"), "");
}

TEST_F(PasswordTest, ResettingAnEmployeeWithoutAnAccountIsRefusedAndShowsNoPassword)
{
    TAD406F f;
    // Nobody has been picked yet, so the screen must refuse before it asks for confirmation.
    f.ResetBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"초기화 할 직원을 왼편 Grid에서 클릭 해 주세요."}));
    TestMessages::clear();
    pick(f, "1003");
    f.ResetBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({Accounts::msgResetNoAccount()}));
    EXPECT_FALSE(f.ResetPanel->isVisibleTo(&f));
    EXPECT_EQ(f.ResetPass->text(), "");
    // The same refusal is checked without the screen: an empty return value means that no password
    // was set, and the reason comes back through the pointer.
    QString refusal;
    EXPECT_EQ(Accounts::resetPassword("1003", &refusal), "");
    EXPECT_EQ(refusal, Accounts::msgResetNoAccount());
    // A refused reset must not create an account row as a side effect.
    EXPECT_EQ(count("SELECT COUNT(*) FROM bimil"), 0);
}

TEST_F(PasswordTest, ResetPasswordsAreFiveOfTheNineteenCharacters)
{
    QSet<QChar> seen;
    // 400 draws of 5 give 2000 characters, about 105 for each of the 19 if they are drawn evenly,
    // so a missing one means it cannot be drawn. Comparing whole sets also catches a character
    // that does not belong.
    for (int i = 0; i < 400; ++i) {
        const QString p = Accounts::drawResetPassword();
        ASSERT_EQ(p.size(), 5);
        for (QChar c : p)
            seen.insert(c);
    }
    EXPECT_EQ(seen, QSet<QChar>({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'J', 'K', 'R', '2', '3', '4', '5', '6', '7', '8', '9'}));
}

TEST_F(PasswordTest, ConvertingOldPasswordsLeavesNoPlainTextAndKeepsStoredPasswords)
{
    // The hash is kept in a variable so that it can be compared as text afterwards: conversion
    // must not hash an existing ga_npas again.
    const QString kept = testHash("pw1234");
    // This account has both a hash and plain text. The hash wins, and "leftover" is dropped
    // without being converted.
    makeAccount("1001", "kim", kept, "leftover");
    makeAccount("1002", "lee", QString(), "plain1");
    makeAccount("1003", "park", QString());
    TAD406F f;
    EXPECT_TRUE(f.ConvBtn->isVisibleTo(&f));
    f.ConvBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"기존 PassWord를 암호화 해서 New 필드로 저장 하시겠습니까 ?", "처리 되었습니다."}));
    // The button goes once the plain text is converted, although 1003 still has no password.
    EXPECT_FALSE(f.ConvBtn->isVisibleTo(&f));
    EXPECT_EQ(accountColumn("1001", "ga_npas"), kept);
    EXPECT_TRUE(TPublicFUNC_Password::VerifyPassword("plain1", accountColumn("1002", "ga_npas")));
    // An account that had no password must not come out of the conversion with a hash of empty
    // text, which would look like a real password.
    EXPECT_EQ(accountColumn("1003", "COALESCE(ga_npas, '')"), "");
    // The old column has to be NULL; empty text would still be counted here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM bimil WHERE ga_pass IS NOT NULL"), 0);
    // The converted account then changes its password like any other.
    ASSERT_TRUE(Accounts::save({"1002", "이영희", "lee", "new456", "plain1"}, false).ok);
}

TEST_F(PasswordTest, AnOrdinaryUserSeesOnlyTheirOwnRowAndNoAdministrationButtons)
{
    makeAccount("1001", "kim", testHash("pw1234"));
    // The third argument is what separates this session from the system user's further down, which
    // passes true. The login comes before the form is made, so the form is built for this user.
    loginAs("1001", "", false, "김철수");
    TAD406F f;
    ASSERT_EQ(f.Staff->grid->rowCount(), 1);
    EXPECT_EQ(f.Staff->sabnAt(0), "1001");
    for (QPushButton *b : {f.DelBtn, f.ResetBtn, f.ConvBtn})
        EXPECT_FALSE(b->isVisibleTo(&f)) << b->text().toStdString();
    EXPECT_TRUE(f.ExecBtn->isVisibleTo(&f));
    // Choosing an order lists the staff again, and that second path must keep the restriction to
    // the user's own row.
    f.Staff->S_sabn->click();
    EXPECT_EQ(f.Staff->grid->rowCount(), 1);

    // The change through the screen: the boxes as the user fills them.
    f.StaffClick(0);
    EXPECT_EQ(f.ac_id->text(), "kim");
    EXPECT_EQ(f.ac_pass->text() + f.ac_opas->text(), "") << "no stored password reaches a box";
    EXPECT_EQ(f.ac_pass->echoMode(), QLineEdit::Password);
    // The first attempt has a wrong old password. After the refusal the test refills just that
    // box, so the second click also shows that the identifier and the new password stayed on the
    // screen.
    f.ac_pass->setText("new123");
    f.ac_opas->setText("wrong1");
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"[Old Password] 가 다름니다."}));
    f.ac_opas->setText("pw1234");
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts().last(), "처리 되었습니다.");
    // Joining the two texts checks in one step that both boxes are empty after a successful save.
    EXPECT_EQ(f.ac_sabn->text() + f.ac_id->text(), "");
    EXPECT_TRUE(TPublicFUNC_Password::VerifyPassword("new123", accountColumn("1001", "ga_npas")));
    EXPECT_EQ(f.Staff->grid->focusedRecord(), 0);

    // A system user keeps every account.
    makeSystemUser("1001");
    loginAs("1001", "", true, "김철수");
    TAD406F sys;
    // The three employees still in service; 1009 has left and is not listed.
    EXPECT_EQ(sys.Staff->grid->rowCount(), 3);
    EXPECT_TRUE(sys.ResetBtn->isVisibleTo(&sys));
    EXPECT_FALSE(sys.ConvBtn->isVisibleTo(&sys)) << "every account has a stored password";
}

TEST_F(PasswordTest, TheStaffListFiltersAsTypedAndOrdersByNumberOrName)
{
    makeAccount("1002", "lee", testHash("pw1234"));
    TAD406F f;
    TGridView *g = f.Staff->grid;
    ASSERT_EQ(g->rowCount(), 3) << "the retired employee is left out";
    EXPECT_EQ(f.Staff->nameAt(0), "김철수");
    EXPECT_EQ(g->value(g->locate({"SABN"}, {"1002"}), "TMNM").toString(), "제작팀");
    // The grid says whether an account has a password, "OK" or blank, and does not carry the
    // password itself.
    EXPECT_EQ(g->value(g->locate({"SABN"}, {"1002"}), "PASS").toString(), "OK");
    EXPECT_EQ(g->value(g->locate({"SABN"}, {"1001"}), "PASS").toString(), "");
    // The text is found inside the name: of the three, "이영희" alone contains it.
    f.Staff->Sname->setText("영");
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(f.Staff->sabnAt(0), "1002");
    // The box now holds "영%". Taken as a wildcard that would still match "이영희", so zero rows prove
    // that the percent sign is searched for literally.
    QTest::keyClick(f.Staff->Sname, '%');
    EXPECT_EQ(g->rowCount(), 0) << "a typed % is a character";
    f.Staff->S_sabn->click();
    EXPECT_FALSE(f.Staff->S_name->isChecked());
    ASSERT_EQ(g->rowCount(), 3) << "an order box lists everybody";
    EXPECT_EQ(f.Staff->sabnAt(0), "1001");
    // The last row tells the two orders apart: by number it is 1003 (박민수), by name it is 이영희
    // (1002). The first row is 김철수 either way and would prove nothing.
    EXPECT_EQ(f.Staff->sabnAt(2), "1003");
    f.Staff->S_name->click();
    EXPECT_FALSE(f.Staff->S_sabn->isChecked());
    EXPECT_EQ(f.Staff->nameAt(2), "이영희");
}

TEST_F(PasswordTest, DeletingAnAccountAsksAndRemovesOnlyThatRow)
{
    makeAccount("1001", "kim", testHash("pw1234"));
    makeAccount("1002", "lee", testHash("pw1234"));
    TAD406F f;
    // An employee in the list but without an account: the screen refuses without asking first.
    pick(f, "1003");
    f.DelBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"Password를 삭제할 사원번호가 없습니다.!!"}));
    TestMessages::clear();
    pick(f, "1001");
    // Makes the next question be answered with no, so the delete that follows must leave both rows
    // in place.
    TestMessages::answerNext({false});
    f.DelBtnClick();
    EXPECT_EQ(count("SELECT COUNT(*) FROM bimil"), 2);
    pick(f, "1001");
    f.DelBtnClick();
    // Two questions but one notice: the declined delete ends silently and the confirmed one
    // reports.
    EXPECT_EQ(TestMessages::texts(), QStringList({"[1001 김철수] 직원의 Password를 삭제 하시겠습니까 ?",
                                                  "[1001 김철수] 직원의 Password를 삭제 하시겠습니까 ?", "삭제 되었습니다."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bimil"), 1);
    EXPECT_EQ(accountColumn("1002", "ga_id"), "lee");
}

// Two employees take one identifier at the same moment, each on his own connection: whichever
// order their writes meet in, one account holds it, its employee logs in with it, and the
// other save is refused ("같은 ID 가 있습니다...") with its own row as it was.
TEST_F(PasswordTest, TwoSavesOfOneIdentifierAtOneMomentLeaveOneAccount)
{
    const QString file = Db::conn().databaseName();
    // The login opens this installation's database: this one, embedded.
    std::vector<std::pair<const char *, QVariant>> saved;
    // The login form connects by these settings, so they are pointed at the test's database file
    // and restored after the last round.
    for (const char *k : {"mode", "file", "user"})
        saved.emplace_back(k, TConfigFile::value("database", QLatin1String(k)));
    TConfigFile::setValue("database", "mode", "embedded");
    TConfigFile::setValue("database", "file", file);
    TConfigFile::setValue("database", "user", "SYSDBA");
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        // Even rounds let the other save write first and odd rounds this one, so each order is
        // tried four times.
        const bool otherFirst = round % 2 == 0;
        // A new identifier for every round, "same0" to "same7", five characters and so within the
        // permitted length.
        const QString id = QStringLiteral("same%1").arg(round);
        TestMessages::clear();
        Db::exec("DELETE FROM bimil");
        makeAccount("1001", "kim", testHash("pw1234"));
        TestSupport::TOtherSave other(file, "1002", id, otherFirst);
        other.start();
        // Holds this save back until the other thread reports that it is ready; without the wait
        // the order of the writes would be left to chance.
        while (!other.ready)
            QThread::msleep(2);
        const Accounts::TOutcome out = Accounts::save({"1001", "김철수", id, "new123", "pw1234"}, true);
        // Lets the other thread go on, then waits for it to end. Its saved and error members are
        // read only after that, when it can no longer change them.
        other.go = true;
        other.wait();
        EXPECT_EQ(count("SELECT COUNT(*) FROM bimil WHERE ga_id = :p_ga_id", {{":p_ga_id", id}}), 1);
        EXPECT_NE(out.ok, other.saved) << "one of the two saves lands: " << other.error.toStdString();
        if (otherFirst) {
            EXPECT_TRUE(other.saved) << other.error.toStdString();
            EXPECT_EQ(out.message, "같은 ID 가 있습니다. 다시작성해 주세요.!!");
            EXPECT_EQ(accountColumn("1001", "ga_id"), "kim") << "the refused save changed nothing";
        } else {
            ASSERT_TRUE(out.ok) << out.message.toStdString();
            // The name of the index in the error shows that the database itself turned the second
            // write down. A lookup before writing could not do so, as both saves may look before
            // either has written.
            EXPECT_TRUE(other.error.contains(Rights::kLoginIdIndex)) << other.error.toStdString();
            EXPECT_EQ(count("SELECT COUNT(*) FROM bimil WHERE ga_sabn = '1002'"), 0);
            // Clears the session left by the fixture, so that 1001 can appear in SessionSabn only
            // through the login below.
            PublicVar().reset();
            TestMessages::clear();
            TADLoginF login;
            login.ac_id->setText(id);
            login.ac_pass->setText("new123");
            login.PassBtn->click();
            // This is what the login says when an identifier matches more than one account, the
            // state the index is there to prevent.
            EXPECT_NE(TestMessages::texts().join("|"), "같은 ID가 있습니다.관리자에게 문의해 주십시요.!");
            EXPECT_EQ(PublicVar().SessionSabn, "1001") << TestMessages::texts().join(" | ").toStdString();
        }
        TestMessages::clear();
    }
    for (const auto &[k, v] : saved)
        TConfigFile::setValue("database", QLatin1String(k), v);
}

// The login trims what is typed: an identifier with white space before or after it could
// never be found, so "처리" refuses it, typed into the screen or given, and writes nothing.
TEST_F(PasswordTest, AnIdentifierWithWhiteSpaceAroundItIsRefusedBeforeAnyWrite)
{
    makeAccount("1001", "kim", testHash("pw1234"));
    const QString padded = "ID 앞뒤에 공백(빈칸, 탭 등)이 있습니다. 공백 없이 입력 하세요.!!";
    // Besides blank and tab the cases use Unicode spaces (U+00A0, U+3000, U+2028), which Qt's
    // isSpace also counts as white space. A check for the ASCII blank alone would let them
    // through. "kim2" is free and of permitted length, so no other rule can be the one that
    // refuses.
    const struct {
        const char *what;
        QString id;
    } cases[] = {
        {"a leading blank", " kim2"},
        {"a trailing blank", "kim2 "},
        {"a leading tab", "\tkim2"},
        {"a trailing no-break space", QString("kim2") + QChar(0x00A0)},
        {"a leading ideographic space", QChar(0x3000) + QString("kim2")},
        {"a trailing line separator", QString("kim2") + QChar(0x2028)},
    };
    const QString before = snapshot();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Accounts::TOutcome out = Accounts::save({"1001", "김철수", c.id, "new123", "pw1234"}, true);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.message, padded);
        // The outcome also names the box to return to, here the identifier.
        EXPECT_EQ(int(out.focus), int(Accounts::TField::Id));
        EXPECT_EQ(snapshot(), before);
    }
    // The screen hands the box on as typed, so the user hears why.
    TAD406F f;
    pick(f, "1001");
    f.ac_id->setText("kim2\t");
    f.ac_pass->setText("new123");
    f.ac_opas->setText("pw1234");
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{padded});
    EXPECT_EQ(snapshot(), before);
    // Blanks inside the identifier are the user's own and stay.
    EXPECT_TRUE(Accounts::save({"1001", "김철수", "kim 2", "new123", "pw1234"}, true).ok);
    EXPECT_EQ(accountColumn("1001", "ga_id"), "kim 2");
}

// A database made before the engine held one account per identifier: while an identifier is
// shared nothing changes and the set-up names it with its employees; once each has his own,
// empty identifiers become NULL and the unique index replaces the plain one.
TEST_F(PasswordTest, AnOlderDatabaseGetsTheUniqueIndexOnceNoIdentifierIsShared)
{
    // Puts the table back into its older form. The unique index has to go before the accounts are
    // made, or the second "kim" and "lee" could not be inserted.
    Db::exec(QStringLiteral("DROP INDEX ") + Rights::kLoginIdIndex);
    Db::exec("CREATE INDEX bimil_ga_id ON bimil (ga_id)");
    makeAccount("1001", "kim", testHash("pw1"));
    // Trailing blanks do not count when the database compares text, so this is the same identifier
    // as "kim". "Kim" below differs in case and is not reported as shared.
    makeAccount("1002", "kim  ", testHash("pw2"));
    makeAccount("1003", "lee", testHash("pw3"));
    makeAccount("1004", "lee", QString());
    makeAccount("1005", "park", QString());
    // Empty and blank identifiers mean that there is none. These two must not be reported as a
    // shared identifier, and they become NULL when the index is added.
    makeAccount("1006", "", QString());
    makeAccount("1007", "  ", QString());
    makeAccount("1008", "Kim", QString());
    ASSERT_FALSE(Accounts::loginIdsUnique());
    const QString before = snapshot();
    std::vector<Accounts::TSharedId> shared;
    bool added = true;
    QString error;
    // The return value says only that no error occurred. Whether the index was made is in added,
    // and the identifiers that stand in its way are in shared.
    ASSERT_TRUE(Accounts::makeLoginIdsUnique(&shared, &added, &error)) << error.toStdString();
    EXPECT_FALSE(added);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].id, "kim");
    EXPECT_EQ(shared[0].sabns, QStringList({"1001", "1002"}));
    EXPECT_EQ(shared[1].id, "lee");
    EXPECT_EQ(shared[1].sabns, QStringList({"1003", "1004"}));
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(Accounts::loginIdsUnique());

    // Ends both conflicts in different ways: 1002 gets another identifier, and the second holder
    // of "lee" is deleted.
    Db::exec("UPDATE bimil SET ga_id = 'kim2' WHERE ga_sabn = '1002'");
    Db::exec("DELETE FROM bimil WHERE ga_sabn = '1004'");
    ASSERT_TRUE(Accounts::makeLoginIdsUnique(&shared, &added, &error)) << error.toStdString();
    EXPECT_TRUE(added);
    // The vector still held two entries from the first call, so the function has to clear it and
    // not just append.
    EXPECT_TRUE(shared.empty());
    EXPECT_TRUE(Accounts::loginIdsUnique());
    // The rows of 1006 and 1007, which held empty text and blanks.
    EXPECT_EQ(count("SELECT COUNT(*) FROM bimil WHERE ga_id IS NULL"), 2);
    // Firebird stores unquoted names in capitals, hence the spelling of the index name in its
    // system table.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'BIMIL_GA_ID'"), 0);
    // "lee " equals the "lee" of 1003 for the index too. The NULL after it is accepted although
    // two rows have NULL already, because a unique index does not count NULLs as duplicates.
    EXPECT_THROW(Db::exec("INSERT INTO bimil (ga_sabn, ga_id) VALUES ('1010', 'lee ')"), TDbError);
    Db::exec("INSERT INTO bimil (ga_sabn, ga_id) VALUES ('1011', NULL)");
    ASSERT_TRUE(Accounts::makeLoginIdsUnique(&shared, &added, &error));
    EXPECT_FALSE(added) << "the index is there already";
}

// An identifier nobody could tell from the plain name beside it is refused by every writer
// of identifiers (the password screen's save, the account made with a new employee), and
// one typed as decomposed Hangul is stored composed: the same account as the composed name.
TEST_F(PasswordTest, AnIdentifierWithAnInvisibleCharacterIsRefusedAndOneTypedDecomposedIsStoredComposed)
{
    makeAccount("1001", "kim", testHash("pw1234"));
    const QString invisible = Rights::msgLoginIdInvisible();
    // Each identifier is five characters long and free, so neither the length rule nor the one for
    // taken identifiers can refuse it first.
    const struct {
        const char *what;
        QString id;
    } cases[] = {
        {"a zero-width space", QString("ki") + QChar(0x200B) + "m2"},
        {"a zero-width joiner", QString("kim") + QChar(0x200D) + "2"},
        {"a zero-width non-joiner", QString("kim") + QChar(0x200C) + "2"},
        {"a word joiner", QString("kim") + QChar(0x2060) + "2"},
        {"a soft hyphen", QString("kim") + QChar(0x00AD) + "2"},
        {"a NUL", QString("kim") + QChar(0x0000) + "2"},
        {"a bell", QString("kim") + QChar(0x0007) + "2"},
        {"a byte-order mark", QString("kim") + QChar(0xFEFF) + "2"},
        {"a right-to-left mark", QString("kim") + QChar(0x200F) + "2"},
        {"a Hangul filler", QString("kim") + QChar(0x3164) + "2"},
        {"a combining grapheme joiner", QString("kim") + QChar(0x034F) + "2"},
    };
    const QString before = snapshot();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The rule is tested by itself and then through both writers, so a failure shows whether
        // the rule or one of its callers is at fault.
        EXPECT_TRUE(Rights::loginIdInvisible(c.id));
        const Accounts::TOutcome out = Accounts::save({"1001", "김철수", c.id, "new123", "pw1234"}, true);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.message, invisible);
        EXPECT_EQ(int(out.focus), int(Accounts::TField::Id));
        // The account a new employee gets is named by his number.
        TStaffRecord r;
        // The number doubles as the new account's identifier. All the cases are five characters
        // long, so cutting at 6 keeps the invisible character in.
        r.sabn = c.id.left(6);
        r.name = "박지성";
        r.bncd = "1000";
        r.tmcd = "1100";
        r.jicw = "11";
        r.jicg = "01";
        r.jccd = "00";
        r.stdt = "2021-04-01";
        r.jmin = "900101-1234568";
        const TStaffOutcome staff = StaffMaster::save("입력", r);
        EXPECT_FALSE(staff.ok());
        EXPECT_EQ(staff.message, invisible);
        // The snapshot covers the account table, so neither the refused save nor the refused new
        // employee may have left a row or a change there.
        EXPECT_EQ(snapshot(), before);
    }
    // Visible text of any script passes, and the screen tells the user why it refused.
    EXPECT_FALSE(Rights::loginIdInvisible("김철수"));
    EXPECT_FALSE(Rights::loginIdInvisible("kim 2"));
    TAD406F f;
    pick(f, "1001");
    f.ac_id->setText(QString("kim") + QChar(0x200B));
    f.ac_pass->setText("new123");
    f.ac_opas->setText("pw1234");
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{invisible});
    EXPECT_EQ(snapshot(), before);

    // Decomposed Hangul: stored composed, and then the same identifier as the composed name.
    const QString composed = "홍길동", decomposed = composed.normalized(QString::NormalizationForm_D);
    ASSERT_NE(composed, decomposed);
    // Each of the three syllables splits into three letters, 9 characters against a limit of 8.
    // The save below can succeed only if the text is composed to 3 characters before its length is
    // checked.
    ASSERT_GT(decomposed.size(), 8) << "eight characters only once composed";
    ASSERT_TRUE(Accounts::save({"1001", "김철수", decomposed, "new123", "pw1234"}, true).ok);
    EXPECT_EQ(accountColumn("1001", "ga_id"), composed);
    makeAccount("1002", "lee", testHash("pw1234"));
    // A second employee asks for the composed spelling. It is refused as taken because 1001's
    // decomposed input was stored in that same form.
    const Accounts::TOutcome taken = Accounts::save({"1002", "이영희", composed, "new456", "pw1234"}, true);
    EXPECT_FALSE(taken.ok);
    EXPECT_EQ(taken.message, Rights::msgLoginIdTaken());
}

// The set-up tool does the same for a named database file, and its exit code says whether
// identifiers are still shared.
TEST_F(PasswordTest, TheSetUpToolNamesSharedIdentifiersAndThenAddsTheIndex)
{
    // The tool works on a file of its own, so the index can be dropped there without touching the
    // fixture's database.
    const QString file = TestSupport::newTempFolder("ids") + "/company.fdb";
    ASSERT_TRUE(QFile::copy(TestSupport::templateDatabase(), file));
    const QString conn = "idsCopy";
    // Runs statements on the copy, each expected to succeed (or, with refused, to fail).
    const auto onCopy = [&](const QStringList &statements, bool refused = false) {
        {
            // The inner block ends the life of db and the queries before removeDatabase, since Qt
            // warns about a connection still in use. Closing it also lets go of the file before
            // the tool opens it.
            QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", conn);
            db.setDatabaseName(file);
            db.setUserName("SYSDBA");
            db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
            ASSERT_TRUE(db.open());
            for (const QString &sql : statements) {
                QSqlQuery q(db);
                // exec returns true on success, so being unequal to refused means success when
                // refused is false and failure when it is true.
                EXPECT_NE(q.exec(sql), refused) << sql.toStdString() << ": " << q.lastError().text().toStdString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(conn);
    };
    onCopy({QStringLiteral("DROP INDEX ") + Rights::kLoginIdIndex, "CREATE INDEX bimil_ga_id ON bimil (ga_id)",
            "INSERT INTO bimil (ga_sabn, ga_id) VALUES ('1001', 'kim')",
            "INSERT INTO bimil (ga_sabn, ga_id) VALUES ('1002', 'kim')"});
    // Runs the set-up program named by the environment variable on the copy, and checks its exit
    // code and one piece of its output. Standard output and errors are joined, so it does not
    // matter which of them carries the text.
    const auto runTool = [&](int exitCode, const QString &said, const QString &option = "--unique-login-ids") {
        QProcess p;
        p.start(qEnvironmentVariable("TOVANEL_SETUP"), {option, file});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), exitCode) << text.toStdString();
        EXPECT_TRUE(text.contains(said)) << text.toStdString();
    };
    // Exit code 3 means that identifiers are still shared; the output lists each one with the
    // employees who hold it.
    runTool(3, "  kim: 1001, 1002");
    // The step every start and every restore runs says the same, the grants set before it.
    runTool(3, DbInStep::sharedIdsText({{"kim", {"1001", "1002"}}}), "--in-step");
    runTool(3, "grants of " + ConsoleAccount::user() + " set", "--in-step");
    onCopy({"UPDATE bimil SET ga_id = 'kim2' WHERE ga_sabn = '1002'"});
    runTool(0, "the unique index is added");
    // A second run finds nothing to do and still ends with 0, so the step can be repeated.
    runTool(0, "the unique index was there already");
    // The insert has to fail now, which proves that the index in the file is really unique and not
    // merely reported as added.
    onCopy({"INSERT INTO bimil (ga_sabn, ga_id) VALUES ('1003', 'kim')"}, true);
}

// Saves a picture of the screen with an account selected and the reset panel open. The panel is
// shown and filled by hand with a fixed text, so no password is reset and the picture does not
// change with a random draw.
TEST_F(PasswordTest, Grab)
{
    makeAccount("1002", "lee", testHash("pw1234"));
    TAD406F f;
    pick(f, "1002");
    f.ac_pass->setText("abcd");
    f.ResetPanel->show();
    f.ResetPass->setText("K7H2R");
    f.show();
    f.grab().save(TestSupport::grabFile("ad406f.png"));
    EXPECT_EQ(f.ac_id->text(), "lee");
}

} // namespace
