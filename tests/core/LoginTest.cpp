// The login dialog against an embedded company database: the credential check's result
// codes, the three-strikes rule, the bootstrap administrator, panels by rights and present
// modules, the personal menu and the remembered identifier.

#include "tests/core/LoginTestFixture.h"

#include "core/LoginP.h"
#include "core/Rights.h"

#include <QComboBox>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace LoginFixture;

namespace {

// One login attempt and its expected outcome. setup runs after the bootstrap login, the
// maintenance login and the account kim/pw1 exist, so a case adds just what differs from that
// state.
struct PassCase {
    const char *name;
    std::function<void()> setup;
    QString id, pass;
    int code;
    QString message; // a fragment of a message shown; empty: none expected
    QString level;
};

// The test library finds this overload by argument type and prints the case name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const PassCase &c, std::ostream *os) { *os << c.name; }

void inRights() { setOptions("Y"); }

class LoginCheck : public LoginDbTest, public ::testing::WithParamInterface<PassCase>
{
};

// For tests that need full control over which module tables exist: SetUp swaps in a copy of the
// bare database before anything else is prepared.
class LoginModules : public LoginDbTest
{
protected:
    bool bareDatabase() const override { return true; }
};

TEST_P(LoginCheck, GivesTheResultCodeAndMessage)
{
    const PassCase &c = GetParam();
    setBootstrap("setup", "boot1");
    setMaintenance("keeper", "maint1");
    makeAccount("kim", "1001", "pw1");
    // Runs before the dialog is built, so that the dialog meets the options, rights and accounts
    // of the case from its construction on.
    c.setup();
    TADLoginF dlg;
    dlg.ac_id->setText(c.id);
    dlg.ac_pass->setText(c.pass);
    // Messages shown while the accounts and the dialog were being set up must not count: an empty
    // expected message means that the list stays empty.
    TestMessages::clear();
    EXPECT_EQ(dlg.Except_Pass_Check(c.id, c.pass), c.code);
    if (c.message.isEmpty())
        EXPECT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join(" | ").toStdString();
    else
        EXPECT_TRUE(TestMessages::contains(c.message)) << TestMessages::texts().join(" | ").toStdString();
    // Checked for refused logins too: a failed attempt must leave the level empty, not just return
    // another code.
    EXPECT_EQ(PublicVar().SessionLevel, c.level);
}

// The cases build on account kim with employee number 1001. TwoAccountsOneId adds a second kim
// under 1002 and expects 9 although pw1 fits the first one. With rights on, a missing rights row
// refuses with 9, and so does a star in ad_can, even beside ad_med; ad_pow gives 5 and level A, an
// ordinary right 3 and no level. The trailing lambda supplies the test names, which must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Codes, LoginCheck,
    ::testing::Values(
        PassCase{"BootstrapAdmin", [] {}, "setup", "boot1", 1, "", "A"},
        PassCase{"BootstrapWrongPasswordIsAWrongPassword", [] {}, "setup", "boot2", 9, "비밀번호가 틀립니다. 3번 틀리면", ""},
        PassCase{"Maintenance", [] {}, "keeper", "maint1", 2, "", "A"},
        PassCase{"UnknownId", [] {}, "nobody", "x", 9, "ID가 없습니다. 해당팀에 의뢰해서", ""},
        PassCase{"TwoAccountsOneId", [] { withoutUniqueLoginIds(); makeAccount("kim", "1002", "pw2"); }, "kim", "pw1", 9, "같은 ID가 있습니다", ""},
        PassCase{"NoStoredPassword", [] { makeAccount("lee", "1003", ""); }, "lee", "x", 4, "암호화된 Password가 없습니다", ""},
        PassCase{"WrongPassword", [] {}, "kim", "bad", 9, "비밀번호가 틀립니다. 3번 틀리면", ""},
        PassCase{"RightsOffAccepted", [] { setOptions(""); }, "kim", "pw1", 3, "", ""},
        PassCase{"RightsOffTotalAdminGetsLevelA", [] { setOptions(""); makeUserRights("1001", {"ad_pow"}); }, "kim",
                 "pw1", 3, "", "A"},
        PassCase{"RightsOnNoRow", inRights, "kim", "pw1", 9, "Tovanel System을 사용 할 권한이 없습니다", ""},
        PassCase{"RightsOnSuspended", [] { inRights(); makeUserRights("1001", {"ad_can", "ad_med"}); }, "kim", "pw1", 9,
                 "Tovanel System을 사용이 중지 되었습니다.", ""},
        PassCase{"RightsOnTotalAdmin", [] { inRights(); makeUserRights("1001", {"ad_pow"}); }, "kim", "pw1", 5, "", "A"},
        PassCase{"RightsOnOrdinaryIsGreeted", [] { inRights(); makeUserRights("1001", {"ad_med"}); }, "kim", "pw1", 3,
                 "안녕 하세요?  홍길동", ""},
        PassCase{"ResetPasswordStillInUse", [] { makeAccount("park", "1004", "init", "init"); }, "park", "init", 3,
                 "초기화된 PassWord를 사용하고 있습니다", ""},
        PassCase{"ResetWarningComesBeforeWrongPassword", [] { makeAccount("park", "1004", "init", "init"); }, "park",
                 "nope", 9, "초기화된 PassWord", ""}),
    [](const ::testing::TestParamInfo<PassCase> &i) { return std::string(i.param.name); });

TEST_F(LoginDbTest, AcceptedAccountFillsTheUserValues)
{
    // makeAccount files its employees under branch 0100, team 0110 and job code 03; this row and
    // the next must carry the same codes for the team name and the job title to be found.
    Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('0100', '0110', '매체1팀')");
    Db::exec("INSERT INTO pe302t (pe_jicw, pe_jinm) VALUES ('03', '과장')");
    setOptions("Y", "Y");
    makeAccount("kim", "1001", "pw1");
    makeUserRights("1001", {"ad_med", "ad_mem"});
    // The row holds nothing but the employee number, so its mere presence is what can count.
    Db::exec("INSERT INTO ad106t (ad_sabn) VALUES ('1001')");
    TADLoginF dlg;
    dlg.ac_id->setText("kim");
    dlg.ac_pass->setText("pw1");
    ASSERT_EQ(dlg.Except_Pass_Check("kim", "pw1"), TADLoginF::Accepted);
    const TPublicVar &pv = PublicVar();
    EXPECT_EQ(pv.SessionUserId, "kim");
    EXPECT_EQ(pv.SessionSabn, "1001");
    EXPECT_EQ(pv.SessionBncd, "0100");
    EXPECT_EQ(pv.SessionTmcd, "0110");
    EXPECT_EQ(pv.SessionTmnm, "매체1팀");
    EXPECT_EQ(pv.SessionJobTitle, "과장");
    EXPECT_EQ(pv.SessionPowerApply, "Yes");
    EXPECT_EQ(pv.SessionOwnTeam, "Y");
    EXPECT_EQ(pv.SessionSysUser, "OK");
    EXPECT_EQ(pv.SessionMem, "mem");
    EXPECT_TRUE(pv.SessionTrm.isEmpty());
    // ad_med and ad_mem are starred and ad_tra is not, so index 1 is marked and index 0 is not.
    EXPECT_TRUE(dlg.moduleMark(1));
    EXPECT_FALSE(dlg.moduleMark(0));
    EXPECT_TRUE(dlg.managesAnyModule());
    EXPECT_TRUE(TestMessages::contains("과장님"));
}

TEST_F(LoginDbTest, BootstrapValuesAreTheConfiguredOnes)
{
    setBootstrap("setup", "boot1");
    TADLoginF dlg;
    // No employee or account row is made here, so the session values checked below cannot come
    // from the staff tables.
    ASSERT_EQ(dlg.Except_Pass_Check("setup", "boot1"), TADLoginF::BootstrapAdmin);
    const TPublicVar &pv = PublicVar();
    EXPECT_EQ(pv.SessionSabn, "9999");
    EXPECT_EQ(pv.SessionUserName, "setup");
    EXPECT_EQ(pv.SessionBncd, "0000");
    EXPECT_EQ(pv.SessionTmcd, "0000");
    EXPECT_TRUE(pv.SessionPowerApply.isEmpty());
}

TEST_F(LoginDbTest, WithoutSettingsThereIsNoBootstrapOrMaintenanceLogin)
{
    // No built-in accounts: an installation without the settings has no such logins.
    TADLoginF dlg;
    // SetUp has removed the keys of both configured logins. An absent identifier and password must
    // not be taken as equal to the empty ones entered here.
    EXPECT_EQ(dlg.Except_Pass_Check("", ""), TADLoginF::Refused);
    EXPECT_FALSE(Rights::bootstrapAdmin().matches("", ""));
    EXPECT_FALSE(Rights::maintenanceLogin().matches("", ""));
}

// Presses the login button as the user would.
int pressLogin(TADLoginF &dlg, const QString &id, const QString &pass)
{
    dlg.ac_id->setText(id);
    dlg.ac_pass->setText(pass);
    // click() runs the connected handler before it returns, so lastCode() already belongs to this
    // attempt. A dialog can be pressed again after a refusal, which the tests use to chain
    // attempts.
    dlg.PassBtn->click();
    return dlg.lastCode();
}

// The strikes are counted per dialog run and not per account: bad1 for kim is the first, ghost
// adds none, bad2 for lee is the second and bad3 for kim the third, which turns the code from 9 to
// 4.
TEST_F(LoginDbTest, ThreeWrongPasswordsEndTheProgram)
{
    makeAccount("kim", "1001", "pw1");
    makeAccount("lee", "1002", "pw2");
    // Starts as zeros, which match none of the expected codes: if the lambda stops early or does
    // not run, the checks below fail.
    int codes[4] = {};
    // The loader runs the dialog modally and ends the program unless LoginGoFlag became 1;
    // the modal run is driven here so that the test program itself goes on.
    QTimer::singleShot(0, [&] {
        // ModalShow creates the dialog itself, so it has to be looked up by class name once the
        // modal loop is running.
        auto *dlg = qobject_cast<TADLoginF *>(TLoad::xGetForm("TADLoginF"));
        ASSERT_NE(dlg, nullptr);
        codes[0] = pressLogin(*dlg, "kim", "bad1");
        codes[1] = pressLogin(*dlg, "ghost", "x"); // an unknown identifier does not reset the count
        codes[2] = pressLogin(*dlg, "lee", "bad2");
        codes[3] = pressLogin(*dlg, "kim", "bad3");
    });
    // Blocks until the dialog closes. The timer has to be queued before this call, and its lambda
    // may use the local variables by reference because it runs inside it.
    TLoad::GetObj().ModalShow(registeredClass("TADLoginF"));
    EXPECT_EQ(codes[0], 9);
    EXPECT_EQ(codes[1], 9);
    EXPECT_EQ(codes[2], 9);
    EXPECT_EQ(codes[3], 4);
    EXPECT_EQ(TLoad::xGetForm("TADLoginF"), nullptr);
    EXPECT_EQ(TLoad::GetObj().LoginGoFlag, 0);
    // Two and not three: ghost gets the message for an unknown identifier, and the third wrong
    // password has a text of its own.
    EXPECT_EQ(TestMessages::texts().count("비밀번호가 틀립니다. 3번 틀리면 프로그램을 종료 합니다!"), 2);
    EXPECT_TRUE(TestMessages::contains("비밀번호가 3번 틀렸습니다. 프로그램을 종료 합니다!"));
}

TEST_F(LoginDbTest, BootstrapIsRefusedOnceATotalAdministratorExists)
{
    setBootstrap("setup", "boot1");
    // The rights row alone is enough for a total administrator to exist; employee 1001 has no
    // login account here.
    makeUserRights("1001", {"ad_pow"});
    // 9999 is the employee number of a bootstrap session, so this entry would show up in the menu
    // if the refused login had filled it.
    Db::exec("INSERT INTO ad105t (ad_sabn, ad_fmnm, ad_kubn, ad_titl) VALUES ('9999', 'TR120F', '0', '견적서관리')");
    const int before = main->MyMenu->count();
    TADLoginF dlg;
    pressLogin(dlg, "setup", "boot1");
    EXPECT_TRUE(TestMessages::contains("[setup] ID는 사용 할 수 없습니다.\r\r[권한관리에서 등록된 총관리자]"));
    EXPECT_FALSE(dlg.succeeded());
    EXPECT_EQ(TLoad::GetObj().LoginGoFlag, 0);
    EXPECT_NE(PublicVar().SessionLevel, "A");
    EXPECT_EQ(main->MyMenu->count(), before); // a refused attempt fills no personal menu
}

TEST_F(LoginModules, BootstrapSetsUpTheFirstAdministrator)
{
    setBootstrap("setup", "boot1");
    // TR110T is the one module table present, which brings panel 0. No rights row exists yet, so
    // the bootstrap login is still accepted.
    createModuleTable("TR110T");
    TADLoginF dlg;
    pressLogin(dlg, "setup", "boot1");
    EXPECT_TRUE(dlg.succeeded());
    EXPECT_EQ(TLoad::GetObj().LoginGoFlag, 1);
    EXPECT_TRUE(main->isPanelVisible(0));
    EXPECT_FALSE(main->isPanelVisible(1)); // no media tables
    EXPECT_TRUE(main->isPanelVisible(8));
}

// One combination of options, rights and module tables with the panels it must show, listed in
// rising order because the test collects them that way.
struct PanelCase {
    const char *name;
    QStringList modules; // module tables present
    QString ret4;
    QStringList userRights; // AD101T columns with "*"
    bool systemRight;       // an AD102T row of module "Z"
    std::vector<int> visible;
};

void PrintTo(const PanelCase &c, std::ostream *os) { *os << c.name; }

class LoginPanels : public LoginDbTest, public ::testing::WithParamInterface<PanelCase>
{
protected:
    bool bareDatabase() const override { return true; }
};

TEST_P(LoginPanels, FollowRightsAndPresentModules)
{
    const PanelCase &c = GetParam();
    for (const QString &t : c.modules)
        createModuleTable(t);
    setOptions(c.ret4);
    makeAccount("kim", "1001", "pw1");
    if (!c.userRights.isEmpty())
        makeUserRights("1001", c.userRights);
    // Form rights are stored per form, so one starred row of module Z is enough to stand for a
    // right in the system module.
    if (c.systemRight)
        makeFormRight("1001", "AD403F", "Z", "403", "1", {"ad_powe"});
    TADLoginF dlg;
    pressLogin(dlg, "kim", "pw1");
    // Stops here on a refused login, since the panels say nothing about rights unless the login
    // went through.
    ASSERT_TRUE(dlg.succeeded()) << TestMessages::texts().join(" | ").toStdString();
    std::vector<int> shown;
    // There are nine panels, numbered 0 to 8; the whole set is compared, so a panel too many fails
    // as well as one missing.
    for (int i = 0; i < 9; ++i)
        if (main->isPanelVisible(i))
            shown.push_back(i);
    EXPECT_EQ(shown, c.visible);
}

// Panels 2, 3 and 4 need no table of their own. TR110T brings panel 0, ME110T panel 1, FA110T 5,
// ME510T 6 and BS110T 7. With ret4 empty, all present modules show without any right; with Y, a
// panel needs both its right and its table, so ad_fin with ad_cod but without FA110T gives just 3.
// Panel 8 takes ad_pow, or a managing right such as ad_mem together with a row of module Z: either
// half alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginPanels,
    ::testing::Values(
        PanelCase{"RightsOffNoModuleTables", {}, "", {}, false, {2, 3, 4}},
        PanelCase{"RightsOffEveryPresentModuleButSystem", {"TR110T", "ME110T", "ME510T", "BS110T"}, "", {}, false,
                  {0, 1, 2, 3, 4, 6, 7}},
        PanelCase{"RightsOffTotalAdminSeesSystem", {"TR110T"}, "", {"ad_pow"}, false, {0, 2, 3, 4, 8}},
        PanelCase{"MediaUserAndManagerWithoutSystemRow", {"ME110T"}, "Y", {"ad_med", "ad_mem"}, false, {1}},
        PanelCase{"MediaManagerWithSystemRow", {"ME110T"}, "Y", {"ad_med", "ad_mem"}, true, {1, 8}},
        PanelCase{"SystemRowWithoutManagingGivesNoSystemPanel", {"ME110T"}, "Y", {"ad_med"}, true, {1}},
        PanelCase{"MediaRightWithoutMediaTables", {"TR110T"}, "Y", {"ad_med", "ad_tra"}, false, {0}},
        PanelCase{"AccountingNeverWithoutFA110T", {}, "Y", {"ad_fin", "ad_cod"}, false, {3}},
        PanelCase{"AccountingWithFA110T", {"FA110T"}, "Y", {"ad_fin"}, false, {5}},
        PanelCase{"TotalAdminUnderRightsSeesEveryPresentModule", {"BS110T"}, "Y", {"ad_pow"}, false, {2, 3, 4, 7, 8}}),
    [](const ::testing::TestParamInfo<PanelCase> &i) { return std::string(i.param.name); });

TEST_F(LoginModules, MaintenanceLoginSeesPresentModulesAndKeepsItsTool)
{
    setMaintenance("keeper", "maint1");
    createModuleTable("ME510T");
    TADLoginF dlg;
    pressLogin(dlg, "keeper", "maint1");
    ASSERT_TRUE(dlg.succeeded());
    // TR110T is absent, so panel 0 stays hidden even from the maintenance login, while ME510T
    // brings panel 6.
    EXPECT_FALSE(main->isPanelVisible(0));
    EXPECT_TRUE(main->isPanelVisible(6));
    EXPECT_TRUE(main->isPanelVisible(8));
    // A fixed name and not the configured identifier keeper, unlike the bootstrap session, which
    // is named after its identifier.
    EXPECT_EQ(PublicVar().SessionUserName, "개발자");
}

TEST_F(LoginDbTest, AnAccountCarryingAConfiguredLoginsIdentifierGetsNoneOfItsPowers)
{
    // An account named like the configured logins (written before such names were refused)
    // logs in with its own password as the employee it is, never as the configured login.
    setOptions("");
    setMaintenance("keeper", "maint1");
    setBootstrap("setup", "boot1");
    // Each identifier now exists twice, once in the settings and once as an account, so the
    // password entered decides which login it becomes.
    makeAccount("keeper", "1001", "own1");
    makeAccount("setup", "1002", "own2");
    struct Case {
        const char *id, *pass;
        int code;
        TLoginKind kind;
        const char *level;
    } cases[] = {
        {"keeper", "own1", TADLoginF::Accepted, TLoginKind::Account, ""},
        {"keeper", "maint1", TADLoginF::Maintenance, TLoginKind::Maintenance, "A"},
        {"setup", "own2", TADLoginF::Accepted, TLoginKind::Account, ""},
        {"setup", "boot1", TADLoginF::BootstrapAdmin, TLoginKind::Bootstrap, "A"},
        {"keeper", "own1", TADLoginF::Accepted, TLoginKind::Account, ""}, // after a maintenance session
    };
    // Each case gets a new dialog, but PublicVar() is shared by them all. The last case therefore
    // follows sessions that set level A, and shows that kind and level are set anew by each login.
    for (const Case &c : cases) {
        TADLoginF dlg;
        dlg.ac_id->setText(c.id);
        dlg.ac_pass->setText(c.pass);
        EXPECT_EQ(dlg.Except_Pass_Check(c.id, c.pass), c.code) << c.id << " " << c.pass;
        EXPECT_EQ(PublicVar().SessionLoginKind, c.kind) << c.id << " " << c.pass;
        EXPECT_EQ(Rights::isMaintenanceLogin(), c.kind == TLoginKind::Maintenance) << c.id << " " << c.pass;
        EXPECT_EQ(Rights::isBootstrapAdmin(), c.kind == TLoginKind::Bootstrap) << c.id << " " << c.pass;
        EXPECT_EQ(PublicVar().SessionLevel, c.level) << c.id << " " << c.pass;
    }
    // Through the dialog as well.
    TADLoginF dlg;
    pressLogin(dlg, "keeper", "own1");
    ASSERT_TRUE(dlg.succeeded());
    EXPECT_FALSE(Rights::isMaintenanceLogin());
    EXPECT_EQ(PublicVar().SessionSabn, "1001");
}

// Counts the menu entries whose data or text equals value; an entry that matches both ways counts
// once.
int personalEntries(TfrmMain &m, const QString &value)
{
    int n = 0;
    for (int i = 0; i < m.MyMenu->count(); ++i)
        if (m.MyMenu->itemData(i).toString() == value || m.MyMenu->itemText(i) == value)
            ++n;
    return n;
}

TEST_F(LoginDbTest, PersonalMenuHoldsOnlyTheLoggedInAccountsRows)
{
    makeAccount("kim", "1001", "pw1");
    makeAccount("lee", "1002", "pw2");
    Db::exec("INSERT INTO ad105t (ad_sabn, ad_fmnm, ad_kubn, ad_titl) VALUES ('1001', 'TR120F', '0', '견적서관리')");
    Db::exec("INSERT INTO ad105t (ad_sabn, ad_fmnm, ad_kubn, ad_titl) VALUES ('1002', 'ME229F', '1', '남의메뉴')");
    Db::exec("INSERT INTO ad105t (ad_sabn, ad_fmnm, ad_kubn, ad_titl) VALUES ('1001', 'AD414F', 'Z', 'DataBase 마감')");
    // The menu may hold entries of its own before any login, so the test compares against this
    // count and not against zero.
    const int before = main->MyMenu->count();
    TADLoginF dlg;
    pressLogin(dlg, "lee", "wrong"); // a refused attempt adds nothing
    EXPECT_EQ(main->MyMenu->count(), before);
    pressLogin(dlg, "kim", "pw1");
    ASSERT_TRUE(dlg.succeeded());
    // Two of the three rows belong to employee 1001; the third is filed under 1002 and must stay
    // out.
    EXPECT_EQ(main->MyMenu->count(), before + 2);
    EXPECT_EQ(personalEntries(*main, "견적서관리"), 1);
    EXPECT_EQ(personalEntries(*main, "남의메뉴"), 0);
}

TEST_F(LoginDbTest, IdentifierIsRememberedOnlyWhenTicked)
{
    setOptions("Y");
    makeAccount("kim", "1001", "pw1");
    // Rights are switched on above, so without a rights row the login would be refused before
    // anything is remembered.
    makeUserRights("1001", {"ad_cod"});
    {
        // The inner block destroys this dialog before the next one is built, so the identifier can
        // reach the second one just through the stored value.
        TADLoginF dlg;
        dlg.CB_idsave->setChecked(true);
        pressLogin(dlg, "kim", "pw1");
        ASSERT_TRUE(dlg.succeeded());
        EXPECT_EQ(TUserRegistry::value("ID"), "kim");
    }
    {
        TADLoginF dlg;
        EXPECT_EQ(dlg.ac_id->text(), "kim"); // put back from the registry
        EXPECT_TRUE(dlg.CB_idsave->isChecked());
        // Unticking alone is not what is tested: the stored identifier is checked after the next
        // successful login.
        dlg.CB_idsave->setChecked(false);
        pressLogin(dlg, "kim", "pw1");
        EXPECT_TRUE(TUserRegistry::value("ID").isEmpty());
    }
}

TEST_F(LoginDbTest, EmptyFieldsAreAskedFor)
{
    TADLoginF dlg;
    pressLogin(dlg, "", "x");
    EXPECT_TRUE(TestMessages::contains("id가 없습니다. 기록해 주세요!"));
    // A password of blanks counts as empty and is asked for. No account exists here, so neither
    // attempt could get as far as a login.
    pressLogin(dlg, "kim", "  ");
    EXPECT_TRUE(TestMessages::contains("PassWord가 없습니다. 기록해 주세요!"));
    EXPECT_FALSE(dlg.succeeded());
}

TEST_F(LoginDbTest, ServerModeWithoutAddressAsksForIt)
{
    // Set before the dialog is built, because the state of the address controls is checked right
    // after its construction.
    TConfigFile::setValue("database", "mode", "server");
    PublicVar().ServerAddress.clear();
    TADLoginF dlg;
    // isHidden() tells whether the control itself was hidden; isVisible() would be false for any
    // child of a dialog that is not on screen.
    EXPECT_FALSE(dlg.ac_ip->isHidden()); // nothing remembered: the address controls show
    EXPECT_FALSE(dlg.ConnectServer());
    EXPECT_TRUE(TestMessages::contains("접속하실 서버의 IP를 입력해주세요.!"));
    TConfigFile::setValue("database", "mode", "embedded");
}

TEST_F(LoginDbTest, KnownServerKeepsTheAddressControlsHiddenUntilAsked)
{
    TConfigFile::setValue("database", "mode", "server");
    PublicVar().ServerAddress = "10.0.0.5";
    TADLoginF dlg;
    EXPECT_TRUE(dlg.ac_ip->isHidden());
    EXPECT_EQ(dlg.ac_ip->text(), "10.0.0.5");
    dlg.ipSetIMG->click();
    EXPECT_FALSE(dlg.ac_ip->isHidden());
    // The box works as a switch: the first click puts in localhost, the second empties the field
    // and does not bring back 10.0.0.5.
    dlg.CB_MyCom->click();
    EXPECT_EQ(dlg.ac_ip->text(), "localhost");
    dlg.CB_MyCom->click();
    EXPECT_TRUE(dlg.ac_ip->text().isEmpty());
    TConfigFile::setValue("database", "mode", "embedded");
}

TEST_F(LoginModules, ModuleTableExistsAsksTheCatalogue)
{
    // Even the bare database answers yes for these two menus, while Menu_BUS waits for its table
    // and a menu name that is not known gets no.
    EXPECT_TRUE(TADLoginF::ModuleTableExists("Menu_PER"));
    EXPECT_TRUE(TADLoginF::ModuleTableExists("Menu_SYS"));
    EXPECT_FALSE(TADLoginF::ModuleTableExists("Menu_BUS"));
    // Written in lower case on purpose of the check: an unquoted name is stored in upper case by
    // the database, and the table must still be found.
    createModuleTable("bs110t");
    EXPECT_TRUE(TADLoginF::ModuleTableExists("Menu_BUS"));
    EXPECT_FALSE(TADLoginF::ModuleTableExists("Menu_XXX"));
}

TEST_F(LoginDbTest, LoginDialogPicture)
{
    TConfigFile::setValue("database", "mode", "server");
    PublicVar().ServerAddress = "192.168.0.10";
    TADLoginF dlg;
    dlg.ac_id->setText("kim");
    dlg.ac_pass->setText("pw");
    dlg.ipSetIMG->click();
    // Put back before the ASSERT below, which leaves the test at once when it fails.
    TConfigFile::setValue("database", "mode", "embedded");
    // The dialog is not shown on screen, so its layout has to be applied by hand before the size
    // is taken; expandedTo keeps it from shrinking below its present size.
    dlg.layout()->activate();
    dlg.resize(dlg.sizeHint().expandedTo(dlg.size()));
    ASSERT_TRUE(dlg.grab().save(TestSupport::grabFile("login.png")));
}

} // namespace
