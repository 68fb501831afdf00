// The rights model, as an ordinary user: the toolbar filter of BtnShow, menu rights in one
// read, personal-menu entries, the own-team rule and the tree-group check.

#include "tests/core/LoginTestFixture.h"

#include "core/Rights.h"

#include <QTreeWidget>
#include <array>

using namespace LoginFixture;

namespace {

// A screen as the rights see it: form name "TS501F" without its "T".
class TTS501F : public TMsgForm
{
    Q_OBJECT
public:
    using TMsgForm::TMsgForm;
};

// Reads back what BtnShow left in the screen's Params. The order add, save, cancel, delete, print,
// excel is also the order of BtnShow's arguments and of the asked and expected arrays, so all of
// them must change together.
std::array<int, 6> shown(TMsgForm &f)
{
    return {f.Params.GetIntegers("add"),   f.Params.GetIntegers("save"),  f.Params.GetIntegers("cancel"),
            f.Params.GetIntegers("delete"), f.Params.GetIntegers("print"), f.Params.GetIntegers("excel")};
}

// One run of BtnShow: ret4 is the rights option, hasRow decides whether a rights row is stored at
// all, and skil and flags fill that row. level stands last with a default so that ordinary-user
// cases can leave it out.
struct BtnCase {
    const char *name;
    QString ret4;
    bool hasRow;
    QString skil;
    QStringList flags;
    std::array<int, 6> asked;
    std::array<int, 6> expected;
    QString level = QString();
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const BtnCase &c, std::ostream *os) { *os << c.name; }

class RightsBtnShow : public LoginDbTest, public ::testing::WithParamInterface<BtnCase>
{
};

TEST_P(RightsBtnShow, DropsTheButtonsTheUserHasNoRightFor)
{
    const BtnCase &c = GetParam();
    // Options, login and rights row come before BtnShow, which decides from them.
    setOptions(c.ret4);
    TestSupport::loginAs("2001", c.level);
    if (c.hasRow)
        makeFormRight("2001", "ts501f", "0", "501", c.skil, c.flags); // names compare without regard to case
    TTS501F screen;
    const auto &a = c.asked;
    screen.BtnShow(a[0], a[1], a[2], a[3], a[4], a[5]);
    EXPECT_EQ(shown(screen), c.expected);
}

const std::array<int, 6> kAll = {1, 1, 1, 1, 1, 1};

// With kAll asked, a button survives when its right is in the row: ad_inse alone keeps add and
// save, ad_dele keeps delete, ad_prin print and ad_exce excel, while cancel stays in each case
// that asks for it. Rows with ad_powe or skil 3, a missing row, the option off and level A leave
// the request as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, RightsBtnShow,
    ::testing::Values(
        BtnCase{"InputOnlyKeepsAddSaveAndCancel", "Y", true, "1", {"ad_inse"}, kAll, {1, 1, 1, 0, 0, 0}},
        BtnCase{"DeleteForbiddenGetsNoDeleteButton", "Y", true, "1", {"ad_inse", "ad_prin", "ad_exce"}, kAll,
                {1, 1, 1, 0, 1, 1}},
        BtnCase{"ModifyRightIsNotConsulted", "Y", true, "1", {"ad_mode", "ad_dele"}, kAll, {0, 0, 1, 1, 0, 0}},
        BtnCase{"SettingsScreenIsNotFiltered", "Y", true, "3", {}, kAll, kAll},
        BtnCase{"AllRightsAreNotFiltered", "Y", true, "1", {"ad_powe"}, kAll, kAll},
        BtnCase{"NoRowNoFilter", "Y", false, "", {}, kAll, kAll},
        BtnCase{"RightsOffNoFilter", "", true, "1", {}, kAll, kAll},
        BtnCase{"AdministratorIsNotFiltered", "Y", true, "1", {}, kAll, kAll, "A"},
        BtnCase{"AButtonAskedOffStaysOff", "Y", true, "1", {"ad_powe"}, {0, 1, 0, 1, 0, 1}, {0, 1, 0, 1, 0, 1}},
        BtnCase{"CancelIsNeverFiltered", "Y", true, "2", {}, {0, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<BtnCase> &i) { return std::string(i.param.name); });

TEST_F(LoginDbTest, RightsOptionIsReadEachTime)
{
    TestSupport::loginAs("2001");
    makeFormRight("2001", "TS501F", "0", "501", "1", {});
    TTS501F screen;
    setOptions("");
    screen.BtnShow(1, 1, 1, 1, 1, 1);
    EXPECT_EQ(shown(screen), kAll);
    // The same screen object is used again, so a result kept from the first call would show here.
    // The row has no flags, which leaves cancel alone.
    setOptions("Y");
    screen.BtnShow(1, 1, 1, 1, 1, 1);
    EXPECT_EQ(shown(screen), (std::array<int, 6>{0, 0, 1, 0, 0, 0}));
}

TEST_F(LoginDbTest, OrdinaryUserHoldsOnlyTheScreensOfItsRows)
{
    TestSupport::loginAs("2001");
    makeFormRight("2001", "TR120F", "0", "120", "1", {"ad_powe"});
    makeFormRight("2001", "ME229F", "1", "229", "2", {"ad_canc"});
    makeFormRight("2001", "AD403F", "Z", "403", "1", {});
    makeFormRight("2002", "TR130F", "0", "130", "1", {"ad_powe"}); // someone else's
    const TFormRights r = Rights::allowedForms("2001");
    EXPECT_EQ(r.menuCodes, (QSet<int>{120, 229, 403}));
    // 120, 229 and 403 are held, 130 belongs to user 2002 and 131 to nobody. The set read in one
    // go and the single lookup must agree on each.
    for (int code : {120, 229, 403, 130, 131})
        EXPECT_EQ(r.hasMenuCode(code), Rights::HasFormRight("2001", QString::number(code))) << code;
    // Form names are found in either case, but the module value is part of the lookup: ME229F
    // exists under 1 and not under 0. The ASSERT protects the dereference that follows.
    ASSERT_NE(r.find("me229f", "1"), nullptr);
    EXPECT_TRUE(r.find("ME229F", "1")->canc);
    EXPECT_EQ(r.find("ME229F", "0"), nullptr);
}

struct MenuCase {
    const char *name;
    QString form;
    int tag;
    bool expected;
    QString level = QString();
    bool mediaManager = false;
};

void PrintTo(const MenuCase &c, std::ostream *os) { *os << c.name; }

class RightsMyMenu : public LoginDbTest, public ::testing::WithParamInterface<MenuCase>
{
};

TEST_P(RightsMyMenu, DecidesThePersonalMenuEntry)
{
    const MenuCase &c = GetParam();
    setOptions("Y");
    TestSupport::loginAs("2001", c.level);
    if (c.mediaManager)
        PublicVar().SessionMem = "mem";
    // Each case sees these same three rows: a usable one, one barred by ad_canc, and a system
    // entry stored under Z with skil 3. Tag 99 finds the last one, tag 3 does not.
    makeFormRight("2001", "TR120F", "0", "120", "1", {"ad_inse"});
    makeFormRight("2001", "ME229F", "1", "229", "2", {"ad_canc"});
    makeFormRight("2001", "AD414F", "Z", "414", "3", {});
    EXPECT_EQ(Rights::CanOpenMyMenuForm("2001", c.form, c.tag), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RightsMyMenu,
    ::testing::Values(MenuCase{"RowAllows", "TR120F", 0, true}, MenuCase{"NoRowRefuses", "TR130F", 0, false},
                      MenuCase{"NotUsableRefuses", "ME229F", 1, false},
                      MenuCase{"RowOfAnotherModuleRefuses", "TR120F", 1, false},
                      MenuCase{"SystemEntryByModuleZ", "AD414F", 99, true},
                      MenuCase{"SystemEntryIsNotAModule3Row", "AD414F", 3, false},
                      MenuCase{"FixedItemsAlwaysOpen", "AD404F", 100, true},
                      MenuCase{"AdministratorOpensAll", "TR130F", 0, true, "A"},
                      MenuCase{"ModuleManagerOpensTheModule", "ME229F", 1, true, "", true},
                      MenuCase{"ManagerOfAnotherModuleDoesNot", "TR130F", 0, false, "", true}),
    [](const ::testing::TestParamInfo<MenuCase> &i) { return std::string(i.param.name); });

TEST_F(LoginDbTest, OwnTeamFixesTheFiltersOfOrdinaryUsersOnly)
{
    setMaintenance("keeper", "maint1");
    TestSupport::loginAs("2001");
    // A reference to the shared session, so each assignment takes effect at once. The steps change
    // one condition, check, and put it back before the next.
    TPublicVar &pv = PublicVar();
    pv.SessionOwnTeam = "Y";
    EXPECT_TRUE(Rights::ownTeamFixed());
    pv.SessionTrm = "trm";
    EXPECT_FALSE(Rights::ownTeamFixed());
    pv.SessionTrm.clear();
    // The maintenance login is known by how the session was opened, not by the identifier.
    pv.SessionUserId = "keeper";
    EXPECT_TRUE(Rights::ownTeamFixed());
    pv.SessionLoginKind = TLoginKind::Maintenance;
    EXPECT_FALSE(Rights::ownTeamFixed());
    pv.SessionLoginKind = TLoginKind::Account;
    pv.SessionUserId = "2001";
    pv.SessionLevel = "A";
    EXPECT_FALSE(Rights::ownTeamFixed());
    pv.SessionLevel.clear();
    pv.SessionOwnTeam.clear();
    EXPECT_FALSE(Rights::ownTeamFixed());
}

TEST_F(LoginDbTest, TreeGroupEnablesOnlyTheEntriesWithUsableRows)
{
    setOptions("Y");
    TestSupport::loginAs("2001");
    makeUserRights("2001", {"ad_med"});
    makeFormRight("2001", "TR120F", "0", "120", "1", {});
    makeFormRight("2001", "TR121F", "0", "121", "1", {"ad_canc"});
    QTreeWidget tree;
    auto *group = new QTreeWidgetItem(&tree);
    group->setData(0, Qt::UserRole, 999);
    // 120 has a usable row, 121 a row barred by ad_canc and 122 no row, so only the first child
    // stays enabled.
    for (int code : {120, 121, 122})
        (new QTreeWidgetItem(group))->setData(0, Qt::UserRole, code);
    Rights::Get_TreePower("ignored", "TreeTRA", group, Qt::UserRole);
    EXPECT_FALSE(group->child(0)->isDisabled());
    EXPECT_TRUE(group->child(1)->isDisabled());
    EXPECT_TRUE(group->child(2)->isDisabled());
    EXPECT_EQ(group->data(0, Qt::UserRole).toInt(), 9999);

    // The production manager gets the whole production tree.
    Db::exec("UPDATE ad101t SET ad_trm = '*' WHERE ad_sabn = '2001'");
    // The first call changed the group's 999 to 9999, so the starting value is restored for the
    // second call.
    group->setData(0, Qt::UserRole, 999);
    Rights::Get_TreePower("ignored", "TreeTRA", group, Qt::UserRole);
    EXPECT_FALSE(group->child(2)->isDisabled());
}

} // namespace

#include "RightsTest.moc"
