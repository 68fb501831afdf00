// Who may grant which screen right to whom, and the writers of the permission rows, as the
// permission screens use them.

#include "tests/system/SystemFixture.h"

#include "core/Db.h"
#include "system/SystemRights.h"

#include <QSqlQuery>

namespace {

using namespace SystemFixture;
using SystemRights::TGrantOperator;

// The tests log in an operator, write rights rows for a receiver, and compare the refusal text
// from SystemRights with the text worked out here; an empty text means the grant is allowed. Op
// and Receiver are the two sides of that comparison: makeOperator and makeReceiver turn a value
// into database rows and a login, and expected turns the same value into the answer. The remaining
// tests run the writers inside runWrite and read the rows back. Rights rows must be in place
// before readHolder or TGrantOperator::current is called, because the tests pass their results on
// as values.
enum class Op { LevelA, SysUser, ManagerOfModule, ManagerOfOther };
enum class Receiver { Suspended, TotalAdmin, NoVisibility, Manager, Plain, PlainSystemUser };

// Runs parallel to kForms, and the test's row number indexes both. For rows 0 to 7 the row number
// equals the module number; rows 8 and 9 share 'Z' and differ only in the form.
const char *const kModules[] = {"0", "1", "2", "3", "4", "5", "6", "7", "Z", "Z"};
// Module 'Z' is tried with another system screen and with the permission screen itself.
const char *const kForms[] = {"TR120F", "ME211F", "AE370F", "AE301F", "AE311F", "AE390F", "ON261F", "BS451F", "AD402F", "AD403F"};

// Indexed by module number, so it may be read only for modules 0 to 7; expected checks m < 8
// first.
const char *const kNoVisibility[8] = {
    "해당 사원은 제작관리메뉴 사용권한이 없습니다.", "해당 사원은 매체관리메뉴 사용권한이 없습니다.",
    "해당 사원은 경비관리메뉴 사용권한이 없습니다.", "해당 사원은 코드관리메뉴 사용권한이 없습니다.",
    "해당 사원은 인사관리메뉴 사용권한이 없습니다.", "해당 사원은 회계관리메뉴 사용권한이 없습니다.",
    "해당 사원은 온라인메뉴 사용권한이 없습니다.",   "해당 사원은 버스관리메뉴 사용권한이 없습니다.",
};
const char *const kIsManager[8] = {
    "해당 사원은 제작관리자 이므로 제작관리권한은 입력하지  않습니다.",
    "해당 사원은 매체관리자 이므로 매체관리권한은 입력하지  않습니다.",
    "해당 사원은 경비관리자 이므로 경비관리권한은 입력하지  않습니다.",
    "해당 사원은 코드관리자 이므로 코드관리권한은 입력하지  않습니다.",
    "해당 사원은 인사관리자 이므로 인사관리권한은 입력하지  않습니다.",
    "해당 사원은 회계관리자 이므로 회계관리권한은 입력하지  않습니다.",
    "해당 사원은 온라인관리자 이므로 온라인관리권한은 입력하지  않습니다.",
    "해당 사원은 버스광고관리자 이므로 버스광고관리권한은 입력하지  않습니다.",
};
// One entry longer than the two tables above, because the guard also refuses on the system module:
// the last text, index 8, answers rows 8 and 9.
const char *const kNotManager[9] = {
    "관리자님은 제작 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "관리자님은 매체 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "관리자님은 경영 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "관리자님은 코드 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "관리자님은 인사 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "관리자님은 자동전표 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "관리자님은 온라인 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "관리자님은 버스광고 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "관리자님은 시스템 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
};

// The module whose flags stand for "the module" of a case: module 'Z' has none, so its
// managers are production managers.
int flagModule(int m) { return m < 8 ? m : 0; }

// The operator 1000 "관리자" logged in as the case says; their own AD101T row holds the
// manager flag.
TGrantOperator makeOperator(Op op, int m)
{
    // The modulo keeps the other module inside the eight flag columns: for module 7 it is 0, and
    // for 'Z', which borrows module 0, it is 1.
    const int own = flagModule(m), other = (flagModule(m) + 1) % 8;
    switch (op) {
    // No menu rights row is written here, so whatever this operator may do comes from the login
    // level alone.
    case Op::LevelA:
        loginAs("1000", "A", false, "관리자");
        break;
    case Op::SysUser:
        // The row exists but carries no flag, so a grant allowed to this operator could come only
        // from being a system user.
        makeMenuRights("1000", {});
        loginAs("1000", "", true, "관리자");
        break;
    case Op::ManagerOfModule:
        makeMenuRights("1000", {SystemRights::kManagerColumn[own]});
        loginAs("1000", "", false, "관리자");
        break;
    case Op::ManagerOfOther:
        makeMenuRights("1000", {SystemRights::kManagerColumn[other]});
        loginAs("1000", "", false, "관리자");
        break;
    }
    // Taken last, after both the row and the login are in place, since the operator is built from
    // the current session.
    return TGrantOperator::current();
}

// Writes the rows of employee 2000. Every kind except NoVisibility also gets the module's
// visibility flag, so a refusal for suspension, total administration or being a manager can't be
// mistaken for one about missing visibility.
void makeReceiver(Receiver r, int m)
{
    const QString vis = SystemRights::kVisibleColumn[flagModule(m)];
    const QString otherVis = SystemRights::kVisibleColumn[(flagModule(m) + 1) % 8];
    switch (r) {
    case Receiver::Suspended:
        makeMenuRights("2000", {"ad_can", vis});
        break;
    case Receiver::TotalAdmin:
        makeMenuRights("2000", {"ad_pow", vis});
        break;
    case Receiver::NoVisibility:
        // Visibility of the neighbouring module gives the employee a row with a flag in it, so the
        // refusal has to come from this module's column and not from an absent row.
        makeMenuRights("2000", {otherVis});
        break;
    case Receiver::Manager:
        makeMenuRights("2000", {vis, SystemRights::kManagerColumn[flagModule(m)]});
        break;
    case Receiver::Plain:
        makeMenuRights("2000", {vis});
        break;
    case Receiver::PlainSystemUser:
        makeMenuRights("2000", {vis});
        makeSystemUser("2000");
        break;
    }
}

// The permission screen's order: the receiver's row, the manager guard, the system screens.
QString expected(Op op, Receiver r, int row)
{
    const int m = row < 8 ? row : SystemRights::kSystemModule;
    // These two answers depend on neither module nor operator and come first: a system user
    // granting TR120F to a suspended employee is told of the suspension, not of the missing
    // manager flag.
    if (r == Receiver::Suspended)
        return "프로그램 사용 불가자 입니다 입력 할 수 없습니다.";
    if (r == Receiver::TotalAdmin)
        return "총 관리자는 폼권한을 입력하지 않습니다.";
    // The system module has no visibility or manager column, so for rows 8 and 9 both checks are
    // skipped and such receivers go on to the guard.
    if (m < 8 && r == Receiver::NoVisibility)
        return kNoVisibility[m];
    if (m < 8 && r == Receiver::Manager)
        return kIsManager[m];
    // A system user never passes on that status alone. On the 'Z' rows ManagerOfModule holds
    // module 0's manager flag, which doesn't count there, so only level "A" gets through.
    const bool guardPasses = op == Op::LevelA || (m < 8 && op == Op::ManagerOfModule);
    if (!guardPasses)
        return kNotManager[m];
    if (m == SystemRights::kSystemModule) {
        // Reached only with a level "A" operator. A manager may receive row 9, AD403F, but not row
        // 8, AD402F; of the others, only a system user receives either.
        if (r == Receiver::Manager)
            return row == 9 ? QString() : "김사원님에게 시스템 관련 메뉴 중 [권한관리]외에는 줄 수 없습니다. ";
        if (r != Receiver::PlainSystemUser)
            return "김사원님 에게는 시스템 관련 메뉴권한을 줄 수 없습니다. ";
    }
    return QString();
}

class GrantCases : public SystemDbTest
{
};

// Runs all 4 x 6 x 10 = 240 combinations against expected.
TEST_F(GrantCases, EveryOperatorReceiverAndModuleGivesThePermissionScreensAnswer)
{
    const Op ops[] = {Op::LevelA, Op::SysUser, Op::ManagerOfModule, Op::ManagerOfOther};
    const Receiver receivers[] = {Receiver::Suspended, Receiver::TotalAdmin, Receiver::NoVisibility,
                                  Receiver::Manager,   Receiver::Plain,      Receiver::PlainSystemUser};
    // Counting the grants checks the result against a total worked out by hand, 35 of 240, so a
    // mistake shared by expected and the rules would still show if it changed the number allowed.
    int allowed = 0;
    for (Op op : ops)
        for (Receiver r : receivers)
            for (int row = 0; row < 10; ++row) {
                // Flags and system-user status left from the previous combination would otherwise
                // leak into this one, as the same two employee numbers are used throughout.
                Db::exec("DELETE FROM ad101t");
                Db::exec("DELETE FROM ad106t");
                const TGrantOperator grantor = makeOperator(op, row < 8 ? row : 8);
                makeReceiver(r, row < 8 ? row : 8);
                // Must follow makeReceiver, as it reads the rows just written.
                const SystemRights::THolder receiver = SystemRights::readHolder("2000");
                const QString got = SystemRights::screenGrantRefusal(grantor, receiver, "김사원", kModules[row], kForms[row]);
                EXPECT_EQ(got, expected(op, r, row))
                    << "operator " << int(op) << ", receiver " << int(r) << ", " << kModules[row] << " " << kForms[row];
                allowed += got.isEmpty();
            }
    // Level "A" to plain receivers of 0-7 (both kinds) and to the system user's two system
    // screens and the manager's AD403F; the module's manager to plain receivers of their module.
    EXPECT_EQ(allowed, 16 + 3 + 16);
}

// The receiver is read once and stays the same; only the operator's row changes between the two
// calls. The session still says "trm" the second time, so the refusal shows that the stored flag
// decides and not what the login remembered.
TEST_F(GrantCases, AManagerWhoseFlagWasWithdrawnStopsGrantingAtOnce)
{
    makeMenuRights("1000", {"ad_trm"});
    makeMenuRights("2000", {"ad_tra"});
    loginAs("1000", "", false, "관리자");
    PublicVar().SessionTrm = "trm"; // as the login left it
    const SystemRights::THolder receiver = SystemRights::readHolder("2000");
    EXPECT_EQ(SystemRights::screenGrantRefusal(TGrantOperator::current(), receiver, "김사원", "0", "TR120F"), QString());
    Db::exec("UPDATE ad101t SET ad_trm = '' WHERE ad_sabn = '1000'");
    EXPECT_EQ(SystemRights::screenGrantRefusal(TGrantOperator::current(), receiver, "김사원", "0", "TR120F"),
              QString(kNotManager[0]));
}

// One operator goes through three standings: manager of modules 1 and 6, then system user, then
// level "A". The manager flags stay in the row throughout, so each change of answer comes from the
// login and the system-user entry.
TEST_F(GrantCases, ManagerModeListsOnlyTheManagedModulesAndRefusesTheOtherBoxes)
{
    makeMenuRights("1000", {"ad_mem", "ad_onm"});
    loginAs("1000", "", false, "관리자");
    const TGrantOperator manager = TGrantOperator::current();
    EXPECT_EQ(SystemRights::grantableModules(manager), QStringList({"1.매체", "6.온라인"}));
    EXPECT_FALSE(SystemRights::seesSystemScreens(manager));
    EXPECT_FALSE(SystemRights::mayDeleteScreenRights(manager));
    using SystemRights::TMenuBox;
    EXPECT_FALSE(SystemRights::mayTickMenuBox(manager, TMenuBox::Pow));
    EXPECT_FALSE(SystemRights::mayTickMenuBox(manager, TMenuBox::Can));
    // Managing module 1 allows handing out its visibility, but not making another employee its
    // manager.
    EXPECT_FALSE(SystemRights::mayTickMenuBox(manager, TMenuBox::Manager, 1));
    EXPECT_TRUE(SystemRights::mayTickMenuBox(manager, TMenuBox::Visible, 1));
    EXPECT_FALSE(SystemRights::mayTickMenuBox(manager, TMenuBox::Visible, 0));

    // A system user who manages a module is not in manager mode: every module, no 'Z' screens.
    makeSystemUser("1000");
    loginAs("1000", "", true, "관리자");
    const TGrantOperator sysUser = TGrantOperator::current();
    // The module list is complete for a system user, yet the system screens stay hidden; the two
    // answers are decided separately.
    EXPECT_EQ(SystemRights::grantableModules(sysUser).size(), 9);
    EXPECT_TRUE(SystemRights::mayTickMenuBox(sysUser, TMenuBox::Pow));
    EXPECT_FALSE(SystemRights::seesSystemScreens(sysUser));
    loginAs("1000", "A");
    EXPECT_TRUE(SystemRights::seesSystemScreens(TGrantOperator::current()));
    EXPECT_TRUE(SystemRights::mayDeleteScreenRights(TGrantOperator::current()));
}

// ---- the writers

class RightsWriters : public SystemDbTest
{
};

// Gives the ten columns in SELECT order, or an empty list when there is no such row, which can't
// equal an expected row. COALESCE makes a null ad_appr read as "null", since toString would turn
// both null and an empty text into "".
QStringList screenRow(const QString &sabn, const QString &fmnm, const QString &kubn)
{
    QSqlQuery q = Db::exec("SELECT ad_fmid, ad_skil, ad_powe, ad_inse, ad_mode, ad_dele, ad_prin, ad_exce, "
                           "COALESCE(ad_appr, 'null'), ad_canc FROM ad102t WHERE ad_sabn = :p_s AND ad_fmnm = :p_f AND ad_kubn = :p_k",
                           {{":p_s", sabn}, {":p_f", fmnm}, {":p_k", kubn}});
    QStringList out;
    if (q.next())
        for (int i = 0; i < 10; ++i)
            out << q.value(i).toString();
    return out;
}

TEST_F(RightsWriters, AScreenRightIsInsertedThenOverwrittenWhole)
{
    SystemRights::TScreenRight r{"TR120F", "0", "120", "1"};
    r.inse = r.prin = r.canc = true;
    // Starts at the opposite of the expected answer, so the check fails if the writer's result
    // never arrives.
    bool overwritten = true;
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) { overwritten = SystemRights::writeScreenRight(tx, "2000", r); }));
    EXPECT_FALSE(overwritten);
    EXPECT_EQ(screenRow("2000", "TR120F", "0"), QStringList({"120", "1", "", "*", "", "", "*", "", "null", "*"}));
    // Sets two columns the next write doesn't ask for. Afterwards ad_mode must be empty and
    // ad_appr null again, and the earlier ad_inse, ad_prin and ad_canc must be gone: the writer
    // replaces the whole row and doesn't merge flags.
    Db::exec("UPDATE ad102t SET ad_mode = '*', ad_appr = '*'");
    SystemRights::TScreenRight all{"TR120F", "0", "121", "2"};
    all.powe = true;
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) { overwritten = SystemRights::writeScreenRight(tx, "2000", all); }));
    EXPECT_TRUE(overwritten);
    EXPECT_EQ(screenRow("2000", "TR120F", "0"), QStringList({"121", "2", "*", "", "", "", "", "", "null", ""}));
}

// The returned value tells whether the AD101T row was removed. The first deletion leaves ME211F,
// so it must answer false whatever the flags; only the second, which takes the last screen, lets
// the flags decide.
TEST_F(RightsWriters, DeletingTheLastScreenRightRemovesTheMenuRowOnlyWhenNothingElseKeepsIt)
{
    struct Case {
        QStringList flags;
        bool rowDeleted;
    };
    const Case cases[] = {
        {{"ad_tra", "ad_med"}, true}, {{"ad_onl", "ad_onm"}, false}, {{"ad_bus", "ad_bum"}, false},
        {{"ad_tra", "ad_can"}, false}, {{"ad_pow"}, false},
    };
    for (const Case &c : cases) {
        Db::exec("DELETE FROM ad101t");
        Db::exec("DELETE FROM ad102t");
        makeMenuRights("2000", c.flags);
        makeFormRight("2000", "TR120F", "0");
        makeFormRight("2000", "ME211F", "1", "211");
        bool deleted = true;
        ASSERT_TRUE(runWrite([&](TWriteTx &tx) { deleted = SystemRights::deleteScreenRights(tx, "2000", {{"0", "TR120F"}}); }));
        EXPECT_FALSE(deleted) << "another screen right is left";
        ASSERT_TRUE(runWrite([&](TWriteTx &tx) { deleted = SystemRights::deleteScreenRights(tx, "2000", {{"1", "ME211F"}}); }));
        EXPECT_EQ(deleted, c.rowDeleted) << c.flags.join(",").toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM ad101t"), c.rowDeleted ? 0 : 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ad102t"), 0);
    }
}

// Also shows that the flags are independent: managing module 6 is stored without module 0 or
// ad_pow being switched on.
TEST_F(RightsWriters, MenuRightsWithEveryBoxEmptyLeaveNoRow)
{
    SystemRights::TMenuRights m;
    m.visible[1] = m.manages[6] = true;
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) { SystemRights::writeMenuRights(tx, "2000", m); }));
    const SystemRights::THolder h = SystemRights::readHolder("2000");
    EXPECT_TRUE(h.exists && h.visible[1] && h.manages[6] && !h.visible[0] && !h.pow);
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) { SystemRights::writeMenuRights(tx, "2000", SystemRights::TMenuRights{}); }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad101t"), 0);
}

// The group holds two screens, and the employee already has one of them, with other values, plus
// AE301F from outside the group. Two copies must end at three rows: the shared one overwritten,
// one added, one untouched.
TEST_F(RightsWriters, AGroupIsCopiedOnceWithoutALinkAndKeepsTheEmployeesOtherScreens)
{
    makeGroupRight("001", "TR120F", "0", "120", {"ad_powe"});
    makeGroupRight("001", "ME211F", "1", "211", {"ad_inse", "ad_prin"});
    makeMenuRights("2000", {"ad_can", "ad_cod"});
    makeFormRight("2000", "TR120F", "0", "999", {"ad_dele"});
    // Runs before AE301F is inserted, so it marks only the TR120F row, the one the copy must
    // overwrite; id 999 and the ad_dele, ad_mode and ad_canc marks must all disappear.
    Db::exec("UPDATE ad102t SET ad_mode = '*', ad_canc = '*'");
    makeFormRight("2000", "AE301F", "3", "301");
    ASSERT_EQ(SystemRights::groupReceiverRefusal(SystemRights::readHolder("2000")), "프로그램 사용 불가자 입니다 입력 할 수 없습니다.");
    // The screen refuses a suspended employee; the copy itself also clears the suspension.
    for (int twice = 0; twice < 2; ++twice)
        ASSERT_TRUE(runWrite([](TWriteTx &tx) { EXPECT_EQ(SystemRights::applyGroup(tx, "001", "2000"), 2); }));
    const SystemRights::THolder h = SystemRights::readHolder("2000");
    // Modules 0 and 1 become visible through the copied screens, while module 3 was visible before
    // and stays so.
    EXPECT_TRUE(h.visible[0] && h.visible[1] && h.visible[3]);
    EXPECT_FALSE(h.can);
    EXPECT_EQ(screenRow("2000", "TR120F", "0"), QStringList({"120", "1", "*", "", "", "", "", "", "null", ""}));
    EXPECT_EQ(screenRow("2000", "ME211F", "1"), QStringList({"211", "1", "", "*", "", "", "*", "", "null", ""}));
    EXPECT_EQ(screenRow("2000", "AE301F", "3").value(0), "301");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad102t"), 3);
    // A later change of the group reaches nobody.
    Db::exec("DELETE FROM ad107t");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad102t"), 3);

    makeMenuRights("3000", {"ad_pow"});
    EXPECT_EQ(SystemRights::groupReceiverRefusal(SystemRights::readHolder("3000")), "총 관리자는 폼권한을 입력하지 않습니다.");
}

// Module 'Z' has no visibility column to set, so the copy still creates the employee's AD101T row
// but leaves all sixteen module flags off.
TEST_F(RightsWriters, AGroupOfSystemScreensGivesANewEmployeeAFlaglessRow)
{
    makeGroupRight("002", "AD404F", "Z", "404", {});
    ASSERT_TRUE(runWrite([](TWriteTx &tx) { SystemRights::applyGroup(tx, "002", "4000"); }));
    const SystemRights::THolder h = SystemRights::readHolder("4000");
    EXPECT_TRUE(h.exists);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(h.visible[i] || h.manages[i]);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad102t WHERE ad_sabn = '4000' AND ad_kubn = 'Z'"), 1);
}

} // namespace
