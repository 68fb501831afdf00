// A user's voucher lines of a month: ordinary users see only their own, the codes read in
// words, and lines carried into an accounting voucher stop the delete with nothing deleted.

#include "tests/expense/ExpenseFixture.h"

#include "core/grid/Grid.h"
#include "expense/AE375P.h"

#include <QComboBox>
#include <QLineEdit>

using namespace ExpenseFixture;
using namespace ExpenseFixture::Screen;

namespace {

// Searches one month's voucher lines as an ordinary user and as an administrator, then deletes
// from the list. A search goes from a name, through Enter, to an employee number, and then by year
// and month into View1. Deletes act on the ticked rows of that list, while the tests change the
// table behind it to check that the stored state decides and not what the grid still shows.
class UserVouchersTest : public ExpenseDbTest
{
protected:
    void SetUp() override
    {
        ExpenseDbTest::SetUp();
        makeEmployee("100001", "1000", "1100", "김대리");
        makeEmployee("100002", "1000", "1100", "이과장");
        makeItem("10101", "시내교통비");
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('C0002', '거래상사')");
        Line a;
        a.amnt = 1000;
        voucher(a);
        Line b = a;
        b.lino = "002";
        voucher(b);
        Line j = a;
        j.ilno = "002";
        j.kubn = "J";
        voucher(j);
        Line other = a;
        other.sabn = "100002";
        voucher(other);
        // Matching by line number alone reaches the first line of all three vouchers, the
        // colleague's included; the next update reaches just the second line of voucher 001. The
        // two kinds of line thus read differently in the grid.
        Db::exec("UPDATE kb210t SET kb_jubn = '1', kb_wjst = '1', kb_cdno = '4111-1111', kb_vast = 'G' WHERE kb_lino = '001'");
        Db::exec("UPDATE kb210t SET kb_jubn = '3', kb_wjst = '2', kb_wjcd = 'C0002' WHERE kb_lino = '002'");
    }
    // Enter must come before the search because it turns the name into the employee number that
    // the search uses.
    void pick(TAE375F &f, const QString &name, const QString &month = "05")
    {
        f.ac_aenm->setText(name);
        f.ac_aenmEnter();
        f.ac_year->setEditText("2025");
        f.ac_mnth->setEditText(month);
        f.ExecBtnClick();
    }
};

TEST_F(UserVouchersTest, OrdinaryUsersSeeTheirOwnInWords)
{
    TAE375F f;
    pick(f, "이과장");
    EXPECT_EQ(TestMessages::texts(), QStringList{"본인 것만 조회 할 수 있습니다."});
    EXPECT_FALSE(f.isOpen());
    TestMessages::clear();
    pick(f, "김대리");
    // Two lines of voucher 001 and one of voucher 002; the colleague's line in the same month is
    // left out. Rows 0 and 1 are voucher 001, row 2 is the J voucher.
    ASSERT_EQ(f.View1->rowCount(), 3);
    EXPECT_EQ(f.View1->value(0, "KUBN").toString(), "경비");
    EXPECT_EQ(f.View1->value(2, "KUBN").toString(), "진행비");
    EXPECT_EQ(f.View1->value(0, "JUNM").toString().trimmed(), "카드전표");
    EXPECT_EQ(f.View1->value(0, "CWJNM").toString().trimmed(), "4111-1111"); // a card line shows its number
    EXPECT_EQ(f.View1->value(0, "VAST").toString().trimmed(), "과세");
    EXPECT_EQ(f.View1->value(1, "JUNM").toString().trimmed(), "영수증(간이계산서)");
    EXPECT_EQ(f.View1->value(1, "WJNM").toString().trimmed(), "거래처");
    // A client line shows the name found through its code C0002, where the card line showed its
    // number.
    EXPECT_EQ(f.View1->value(1, "CWJNM").toString().trimmed(), "거래상사");
    EXPECT_EQ(f.View1->value(1, "VAST").toString().trimmed(), "No");
    // Months that are none ("00", "13", "x") are refused, never searched.
    for (const char *month : {"00", "0", "13", "x"}) {
        TestMessages::clear();
        pick(f, "김대리", month);
        EXPECT_EQ(TestMessages::texts(), QStringList{"월을 정확히 기록해 주세요."}) << month;
    }
    // An administrator with no proposer sees everybody's lines.
    TestSupport::loginAs("100009", "A");
    f.ac_aenm->clear();
    // The number is cleared along with the name, since it would still narrow the search. The month
    // is set again because the loop left "x" in it.
    f.ac_sabn->clear();
    f.ac_mnth->setEditText("05");
    f.ExecBtnClick();
    EXPECT_EQ(f.View1->rowCount(), 4);
}

TEST_F(UserVouchersTest, ACarriedLineStopsTheDeleteWithNothingDeleted)
{
    TAE375F f;
    pick(f, "김대리");
    // Set after the search, so the grid knows nothing of it; the refusal has to come from the
    // table as it stands at the delete.
    Db::exec("UPDATE kb210t SET kb_adno = 'A202505-01' WHERE kb_ilno = '002'");
    f.View1->tickAll(true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"전표처리 된 데이터 입니다. 삭제 할 수 없습니다."});
    // Rows 0 and 1 were ticked too and were free to go, yet all four lines remain.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb210t"), 4);
    f.View1->tickAll(false);
    f.View1->setTicked(0, true);
    f.View1->setTicked(1, true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"Check된 데이터 2건을 삭제 하시겠습니까(복구불가!) ?"});
    // What remains is the carried line of voucher 002 and the colleague's line, which this list
    // does not show; hence one row in the grid.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb210t"), 2);
    EXPECT_EQ(f.View1->rowCount(), 1); // read again
    // A line another user deleted meanwhile.
    f.View1->setTicked(0, true);
    // The row is still listed and ticked but no longer stored, so the message is about a wrong
    // number and not about a carried line.
    Db::exec("DELETE FROM kb210t WHERE kb_ilno = '002'");
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"잘못 된 삭제번호입니다."});
}

} // namespace
