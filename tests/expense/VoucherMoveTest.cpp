// Moving a voucher to another month or department: refusals leave it where it is, a move
// takes the next free serial at the target, and a budget period that holds both months
// counts the voucher once.

#include "tests/expense/ExpenseFixture.h"

#include "core/Rights.h"
#include "expense/AE370P.h"
#include "expense/VoucherLine.h"
#include "expense/VoucherMove.h"

using namespace ExpenseFixture;

namespace {

// One constant serves both the facardt row and wjnm of each slip, so the two cannot drift apart.
const QString kMoveCard = QStringLiteral("4111111111111111");

// Prepares one employee in 1000/1100, two items assigned to both teams and one card, but no
// budgets: each test inserts those itself and so decides which target has room for the voucher.
class VoucherMoveTest : public ExpenseDbTest
{
protected:
    void SetUp() override
    {
        ExpenseDbTest::SetUp();
        // The second argument is what lets this login move vouchers:
        // DepartmentMoveUnderTheTargetsBudget logs in again without it and then expects mayMove()
        // to be false.
        TestSupport::loginAs("100001", "A");
        makeEmployee("100001", "1000", "1100", "김대리");
        makeItem("10100", "여비교통비");
        makeItem("10101", "시내교통비", "0"); // monthly budget
        makeItem("10102", "출장비", "1");     // quarterly budget
        // Both items go to both teams, four rows in all, so a move from 1100 to 1200 finds its
        // item assigned at the target too.
        for (const char *t : {"1100", "1200"})
            for (const char *a : {"10101", "10102"})
                assign("2025", "1000", t, a);
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('C0001', '한빛카드')");
        Db::exec("INSERT INTO facardt (ca_yymm, ca_ilno, ca_cdno, ca_slbn, ca_sltm, ca_wjcd, ca_jidt, ca_stdt, ca_alll) "
                 "VALUES ('202401', '0001', :p_ca_cdno, '1000', '1100', 'C0001', '2024-01-02', '2026-12-31', '*')",
                 {{":p_ca_cdno", kMoveCard}});
    }
    // Leaves ilno and lino unset; saved() reads both back after SaveLine. The dates fall in May
    // 2025, the month each voucher starts in.
    static TVoucherLine slip(const QString &accd, double amount)
    {
        TVoucherLine l;
        l.year = "2025";
        l.mnth = "05";
        l.sabn = "100001";
        l.aenm = "김대리";
        l.bncd = "1000";
        l.tmcd = "1100";
        l.accd = accd;
        l.bldt = "2025-05-10";
        l.stdt = "2025-05-09";
        l.jubn = "1";
        l.wjku = "1";
        l.wjcd = "C0001";
        l.wjnm = kMoveCard;
        l.amnt = amount;
        l.titl = "거래처 방문";
        return l;
    }
    // A saved voucher of May and the screen's view of it with its first line picked.
    TVoucherToMove saved(const QString &accd, double amount, TVoucherLine *picked)
    {
        TVoucherLine l = slip(accd, amount);
        // The save date equals the "today" the tests hand to the moves, so nothing here depends on
        // the clock. EXPECT is used because a gtest ASSERT can only return from a void function,
        // and this one returns the voucher.
        EXPECT_TRUE(VoucherLine::SaveLine(l, QDate(2025, 5, 15))) << TestMessages::texts().join('|').toStdString();
        // Messages of the save are dropped here, so the exact message lists compared in the tests
        // hold only what the move said.
        TestMessages::clear();
        *picked = slip(accd, amount);
        picked->mode = "수정";
        picked->ilno = l.ilno;
        picked->lino = l.lino;
        picked->pickedYymm = "202505";
        TVoucherToMove v;
        v.yymm = "202505";
        v.sabn = "100001";
        v.ilno = l.ilno;
        v.aenm = "김대리";
        v.bncd = "1000";
        v.tmcd = "1100";
        v.accd = accd;
        v.itemName = "시내교통비";
        v.amount = amount;
        return v;
    }
    // Condenses month, serial, team and proposal date of each row into one string to compare
    // before and after. LIST promises no order, so the comparison depends on the table holding
    // just the one saved voucher; the amount is not part of it.
    static QString where() { return text("SELECT LIST(kb_yymm || ':' || kb_ilno || ':' || kb_tmcd || ':' || kb_bldt) FROM kb210t"); }
    static QString text(const QString &sql) { return Db::scalar(sql).toString(); }
};

TEST_F(VoucherMoveTest, RefusalsLeaveTheVoucherWhereItIs)
{
    budget("2025", "05", "1000", "1100", "10101", 1000000);
    budget("2025", "06", "1000", "1100", "10101", 200000);
    TVoucherLine line;
    const TVoucherToMove v = saved("10101", 300000, &line);
    const QString before = where();
    const QDate today(2025, 5, 15);
    EXPECT_FALSE(VoucherMove::moveMonth(v, line, "2025", "05", "2025-05-20", nullptr, today));
    EXPECT_EQ(TestMessages::texts(), QStringList{"같은 년월로 변경 할 수 없습니다."});
    // 300,000 into June, whose budget is 200,000.
    TestMessages::clear();
    EXPECT_FALSE(VoucherMove::moveMonth(v, line, "2025", "06", "2025-06-01", nullptr, today));
    // The question is asked although the budget then refuses, so the budget check comes after it.
    // The last message must be the warning itself.
    EXPECT_TRUE(TestMessages::contains("[2025년 05월]의  조회된 [김대리]님의 [시내교통비] 경비 내용을 \r\n\r\n[2025년 06월]로 변경 하시겠습니까?"));
    EXPECT_EQ(TestMessages::all().back().kind, TMsgKind::Warning);
    // A locked target month.
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('61', '202507', 'LOCK')");
    budget("2025", "07", "1000", "1100", "10101", 1000000);
    TestMessages::clear();
    EXPECT_FALSE(VoucherMove::moveMonth(v, line, "2025", "07", "2025-07-01", nullptr, today));
    EXPECT_EQ(TestMessages::texts().value(1), "해당월의 경비 DataBase가 잠금처리 되어 있습니다.!"); // after the far-month question
    // Without a picked line (empty line fields) the line check refuses.
    TVoucherLine empty = line;
    empty.jubn.clear();
    TestMessages::clear();
    EXPECT_FALSE(VoucherMove::moveMonth(v, empty, "2025", "06", "2025-06-01", nullptr, today));
    EXPECT_TRUE(TestMessages::contains("증빙구분이 없습니다.!")) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(where(), before);
}

TEST_F(VoucherMoveTest, ANewProposalDateThatIsNoDateMovesNothing)
{
    budget("2025", "05", "1000", "1100", "10101", 1000000);
    budget("2025", "06", "1000", "1100", "10101", 1000000);
    TVoucherLine line;
    const TVoucherToMove v = saved("10101", 5000, &line);
    const QString before = where();
    // Free text, day 31 in a 30-day June, month 13, day 32, zeros, slashes, nothing at all, and
    // digits without dashes. Both months have ample budget, so only the date can be the reason to
    // refuse.
    for (const char *bad : {"x", "2025-06-31", "2025-13-01", "2027-01-32", "0000-00-00", "2025/06/03", "", "20250603"}) {
        TestMessages::clear();
        EXPECT_FALSE(VoucherMove::moveMonth(v, line, "2025", "06", bad, nullptr, QDate(2025, 5, 15))) << bad;
        // One message and no question: the date is checked before the user is asked to confirm.
        EXPECT_EQ(TestMessages::texts(), QStringList{"[발의일] 날짜를 확인해 주세요."}) << bad;
        EXPECT_EQ(where(), before) << bad;
    }
    // A date typed short is written in the stored form.
    ASSERT_TRUE(VoucherMove::moveMonth(v, line, "2025", "06", " 2025-6-3 ", nullptr, QDate(2025, 5, 15)));
    // The outer blanks are gone and 6 and 3 have become 06 and 03. The same v and line could be
    // used again because the eight refusals changed nothing.
    EXPECT_EQ(text("SELECT LIST(kb_yymm || ':' || kb_bldt) FROM kb210t"), "202506:2025-06-03");
}

TEST_F(VoucherMoveTest, AVoucherOfAClosedMonthStaysThere)
{
    budget("2025", "05", "1000", "1100", "10101", 1000000);
    budget("2025", "06", "1000", "1100", "10101", 1000000);
    TVoucherLine line;
    const TVoucherToMove v = saved("10101", 5000, &line);
    const QString before = where();
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('61', '202505', 'LOCK')");
    EXPECT_FALSE(VoucherMove::moveMonth(v, line, "2025", "06", "2025-06-03", nullptr, QDate(2025, 5, 15)));
    // Here the lock message stands alone, whereas a locked target was reported after a question:
    // the month the voucher leaves is checked first.
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당월의 경비 DataBase가 잠금처리 되어 있습니다.!"});
    EXPECT_EQ(where(), before);
}

TEST_F(VoucherMoveTest, AMovedVoucherTakesTheNextFreeSerialAndTheNewDate)
{
    budget("2025", "05", "1000", "1100", "10101", 1000000);
    budget("2025", "06", "1000", "1100", "10101", 1000000);
    Line other; // June already holds two vouchers of the proposer
    other.yymm = "202506";
    other.ilno = "001";
    voucher(other);
    other.ilno = "002";
    voucher(other);
    TVoucherLine line;
    const TVoucherToMove v = saved("10101", 5000, &line);
    QString ilno;
    // With 001 and 002 taken in June the move has to answer 003 through the pointer; other tests
    // pass nullptr, so the out value is optional.
    ASSERT_TRUE(VoucherMove::moveMonth(v, line, "2025", "06", "2025-06-03", &ilno, QDate(2025, 5, 15)));
    EXPECT_EQ(ilno, "003");
    EXPECT_EQ(text("SELECT LIST(kb_ilno || ':' || kb_bldt) FROM kb210t WHERE kb_yymm = '202506' AND kb_amnt = 5000"), "003:2025-06-03");
    EXPECT_EQ(text("SELECT COUNT(*) FROM kb210t WHERE kb_yymm = '202505'"), "0");
}

// Item 10102 is budgeted by the quarter and its only budget row is April's 100,000, which also
// covers the save in May. The check has to leave out the voucher being moved: 80,000 counted in
// both months would make 160,000 and be refused.
TEST_F(VoucherMoveTest, ABudgetPeriodHoldingBothMonthsCountsTheVoucherOnce)
{
    // A quarter of 100,000: an 80,000 voucher of May fits when it moves to April.
    budget("2025", "04", "1000", "1100", "10102", 100000);
    TVoucherLine line;
    const TVoucherToMove v = saved("10102", 80000, &line);
    ASSERT_TRUE(VoucherMove::moveMonth(v, line, "2025", "04", "2025-04-30", nullptr, QDate(2025, 5, 15)))
        << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(text("SELECT COUNT(*) FROM kb210t WHERE kb_yymm = '202504'"), "1");
}

TEST_F(VoucherMoveTest, DepartmentMoveUnderTheTargetsBudget)
{
    budget("2025", "05", "1000", "1100", "10101", 1000000);
    budget("2025", "05", "1000", "1200", "10101", 1000000);
    TVoucherLine line;
    const TVoucherToMove v = saved("10101", 5000, &line);
    EXPECT_FALSE(VoucherMove::moveDepartment(v, line, "1000", "1100", "영업1팀", nullptr, QDate(2025, 5, 15)));
    EXPECT_EQ(TestMessages::texts(), QStringList{"같은 본부,팀으로  변경 할 수 없습니다."});
    EXPECT_FALSE(VoucherMove::moveDepartment(v, line, "1000", "12", "영업2팀", nullptr, QDate(2025, 5, 15)));
    ASSERT_TRUE(VoucherMove::moveDepartment(v, line, "1000", "1200", "영업2팀", nullptr, QDate(2025, 5, 15)));
    // The month is the same, so the voucher's own old serial still counts as taken and the next
    // free one is 002.
    EXPECT_EQ(text("SELECT LIST(kb_tmcd || ':' || kb_ilno) FROM kb210t"), "1200:002");
    // Only the privileged move vouchers, asked again by the screen's buttons.
    TestSupport::loginAs("100001");
    EXPECT_FALSE(VoucherMove::mayMove());
    TAE370F f;
    EXPECT_FALSE(f.MoveMonthAct->isEnabled());
    TestMessages::clear();
    // Called directly, since a disabled action would not fire. Each handler checks the right
    // itself and adds one message, hence the two equal texts below.
    f.YM_BtnClick();
    f.tm_BtnClick();
    EXPECT_EQ(TestMessages::texts(), (QStringList{Rights::msgNoProgramRight(), Rights::msgNoProgramRight()}));
    EXPECT_EQ(text("SELECT LIST(kb_tmcd || ':' || kb_ilno) FROM kb210t"), "1200:002");
}

} // namespace
