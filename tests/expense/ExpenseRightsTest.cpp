// Who may write and search the expense data of others, as an ordinary user; the
// administrator and the expense tools user pass everything. The two expense options are
// company options that only an administrator edits.

#include "tests/expense/ExpenseFixture.h"

#include "core/ConfigP.h"
#include "core/PublicVar.h"
#include "expense/Cost.h"

#include <QLineEdit>

using namespace ExpenseFixture;

namespace {

// 100001 in 1000/1100 is the user; 100002 a colleague of the same team; 200001 in 2000/2100.
class ExpenseRights : public ExpenseDbTest
{
protected:
    // The base set-up runs first, then adds the people every test here relies on. 200002 repeats
    // team code 1100 under division 2000, so a rule that compared team codes alone would take that
    // person for a colleague of 100001.
    void SetUp() override
    {
        ExpenseDbTest::SetUp();
        makeEmployee("100001", "1000", "1100");
        makeEmployee("100002", "1000", "1100");
        makeEmployee("100003", "1000", "1200");
        makeEmployee("200001", "2000", "2100");
        makeEmployee("200002", "2000", "1100"); // another division's team of the same code
    }
};

TEST_F(ExpenseRights, WritingAnotherPersonsVouchers)
{
    // The first argument is the person stood in for, the second the substitute: 100001 may write
    // for 200001. A department substitute is stored per division and team, and 2000/2100 gets two
    // of them so that both the first and the second row must count.
    personalSubstitute("200001", "100001");
    departmentSubstitute("2000", "2100", "100002");
    departmentSubstitute("2000", "2100", "100003");
    struct Case {
        const char *name;
        QString entrant, proposer, bncd, tmcd;
        bool may;
    };
    // The department rows pass 2000/2100 for proposer 200002, whose employee row says 2000/1100,
    // so that right follows the codes handed in. In the last row 100002 stands in for 2100 but
    // asks for 2200, and the personal substitute of 200001 is 100001, so neither way applies.
    const Case cases[] = {
        {"own", "100001", "100001", "1000", "1100", true},
        {"personal substitute", "100001", "200001", "2000", "2100", true},
        {"first department substitute", "100002", "200002", "2000", "2100", true},
        {"second department substitute", "100003", "200002", "2000", "2100", true},
        {"another team", "100001", "100003", "1000", "1200", false},
        {"substitute of someone else", "100002", "200001", "2000", "2200", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Tcost::Get_InsModDel_stat(c.entrant, c.proposer, "입력", c.bncd, c.tmcd), c.may) << c.name;

    // Picking a proposer on the voucher screen: also the colleagues of the entrant's own team.
    struct Pick {
        const char *name;
        QString proposer, entrant, bncd, tmcd;
        bool may;
    };
    // The proposer comes first here, while Get_InsModDel_stat takes the entrant first; swapping
    // them would turn the substitute rows round. The last row has no employee record and blank
    // codes, which must not count as a match with each other.
    const Pick picks[] = {
        {"own", "100001", "100001", "1000", "1100", true},
        {"colleague of the own team", "100002", "100001", "1000", "1100", true},
        {"personal substitute", "200001", "100001", "2000", "2100", true},
        {"department substitute", "200002", "100003", "2000", "2100", true},
        {"another team", "100003", "100001", "1000", "1200", false},
        {"team code of another division", "200002", "100001", "2000", "1100", false},
        {"unknown entrant", "300001", "999999", "", "", false},
    };
    for (const Pick &p : picks)
        EXPECT_EQ(Tcost::Get_user_srch2(p.proposer, p.entrant, p.bncd, p.tmcd, {}), p.may) << p.name;
    EXPECT_TRUE(TestMessages::texts().isEmpty()); // the callers show their own refusals
}

TEST_F(ExpenseRights, SearchingDivisionsAndTeamsComparesPairs)
{
    struct Case {
        const char *name;
        QString bncd, tmcd;
        bool may;
        QString message;
    };
    // No person is passed to this search, so the answer depends on the logged-in user's own
    // division and team. Each kind of refusal has its own text, and a row without a text expects
    // silence as well as permission.
    const Case cases[] = {
        {"own team", "1000", "1100", true, {}},
        {"whole company", "", "", false, "담당자와 임원 이외에는 전체조회를 할 수 없습니다.!!"},
        {"team without its division", "", "1100", false, "본부코드 없이 팀만으로는 조회 할 수 없습니다.!!"},
        {"another team of the own division", "1000", "1200", false, "다른 부서의 데이터는 해당 본부장이상만 조회 할 수 있습니다.!!"},
        {"another division's team of the own code", "2000", "1100", false,
         "다른 본부의 데이터는 관리자와 임원 이외는  조회 할 수 있습니다.!!"},
        {"own division", "1000", "", false, "해당본부의 것은 본부장이상만 조회 할 수 있습니다.!!"},
        {"another division", "2000", "", false, "해당본부 이외의 것은 조회 할 수 없습니다.!!"},
    };
    for (const Case &c : cases) {
        // Messages pile up and the whole list is compared below, so without this a refused case
        // would also see the text of the case before it.
        TestMessages::clear();
        EXPECT_EQ(Tcost::Get_user_srch3(c.bncd, c.tmcd), c.may) << c.name;
        EXPECT_EQ(TestMessages::texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.name;
    }
}

TEST_F(ExpenseRights, SearchingOnePersonNeedsExactlyOneSubstituteRow)
{
    EXPECT_TRUE(Tcost::Get_user_srch4("1000", "1100", "100001", "1000", "1100"));
    EXPECT_FALSE(Tcost::Get_user_srch4("2000", "2100", "200001", "2000", "2100"));
    personalSubstitute("200001", "100001");
    EXPECT_TRUE(Tcost::Get_user_srch4("2000", "2100", "200001", "2000", "2100"));
    // Standing in for 200001 opens that person's data only; 200002 of the same division stays
    // closed.
    EXPECT_FALSE(Tcost::Get_user_srch4("2000", "1100", "200002", "2000", "1100"));
    // The second row also takes away what the first one gave: the search for 200001, allowed three
    // lines up, is now refused.
    personalSubstitute("200002", "100001"); // a substitute for two executives
    EXPECT_FALSE(Tcost::Get_user_srch4("2000", "2100", "200001", "2000", "2100"));
    EXPECT_TRUE(TestMessages::texts().isEmpty());
}

TEST_F(ExpenseRights, AdministratorAndToolsUserPassEveryTest)
{
    // The chain stops at the first refusal. A true result therefore proves that all five checks
    // passed, while a false one proves only that at least one refused. It reads the session and
    // the options when called, so one lambda serves each login below.
    auto everything = [] {
        return Tcost::Get_InsModDel_stat("100001", "200001", "입력", "2000", "2100") &&
               Tcost::Get_user_srch2("200001", "100001", "2000", "2100", {}) && Tcost::Get_user_srch3({}, {}) &&
               Tcost::Get_user_srch3("2000", "1100") && Tcost::Get_user_srch4("2000", "2100", "200001", "2000", "2100");
    };
    // Nobody is the tools user while the option is empty, not even a user without an identifier.
    options(QString());
    PublicVar().SessionUserId.clear();
    EXPECT_FALSE(Tcost::isPrivileged());
    EXPECT_FALSE(everything());

    // Logging in again restores the session emptied above. The option now names someone else, so
    // the ordinary user is still refused.
    TestSupport::loginAs("100001");
    options("kim");
    EXPECT_FALSE(everything());
    // Only the user identifier changes, so the pass comes from its match with the option and not
    // from a new login.
    PublicVar().SessionUserId = QStringLiteral("kim");
    EXPECT_TRUE(everything());

    // The option is emptied before the administrator logs in, so that the pass can come from the
    // login's \"A\" alone.
    options(QString());
    TestSupport::loginAs("100001", "A");
    EXPECT_TRUE(everything());
}

TEST_F(ExpenseRights, OnlyAnAdministratorEditsTheExpenseOptions)
{
    options("kim", "100009");
    // Reads the two options back from the table, joined by a slash, so the checks see what was
    // stored and not what the boxes show. It gives a null string when the row is missing.
    auto row = [] {
        QSqlQuery q = Db::exec("SELECT tr_tlid, tr_exsb FROM trcont WHERE tr_kubn = '01'");
        return q.next() ? q.value(0).toString() + "/" + q.value(1).toString() : QString();
    };
    {
        TSRConfigF f; // an ordinary user sees them and cannot change them
        EXPECT_EQ(f.ac_tlid->text(), QStringLiteral("kim"));
        EXPECT_FALSE(f.ac_tlid->isEnabled());
        EXPECT_FALSE(f.ac_exsb->isEnabled());
        f.dt1_1->setChecked(true);
        // Code can still set the text of a disabled box. The save succeeds, yet the stored pair
        // stays kim/100009, so the save itself has to leave these two columns alone for an
        // ordinary user.
        f.ac_tlid->setText("lee");
        ASSERT_TRUE(f.cxButton1Click());
        EXPECT_EQ(row(), QStringLiteral("kim/100009"));
    }
    // The first form is gone at the end of its block, and a new one is opened after the login
    // changes, so its boxes are set up for the administrator.
    TestSupport::loginAs("100001", "A");
    TSRConfigF f;
    EXPECT_TRUE(f.ac_tlid->isEnabled());
    // Blanks around the identifier are trimmed on saving: \" lee \" is stored as \"lee\", and with
    // the other box cleared the row reads \"lee/\".
    f.ac_tlid->setText(" lee ");
    f.ac_exsb->clear();
    ASSERT_TRUE(f.cxButton1Click());
    EXPECT_EQ(row(), QStringLiteral("lee/"));
    EXPECT_EQ(Tcost::ToolsUserId(), QStringLiteral("lee"));
    EXPECT_TRUE(Tcost::ExpenseManagerSabn().isEmpty());
    EXPECT_FALSE(Tcost::isExpenseManager()); // empty means nobody
    options("lee", "100001");
    EXPECT_TRUE(Tcost::isExpenseManager());
    // The manager is matched by the session's employee number: the option holds 100001, so
    // changing the session to 100002 ends the right at once.
    PublicVar().SessionSabn = QStringLiteral("100002");
    EXPECT_FALSE(Tcost::isExpenseManager());
}

} // namespace
