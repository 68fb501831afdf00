// Voucher lines: the ordered checks, the month questions and lock, budget control, rights,
// the card and job checks, and the insert, update and delete of kb210t lines.

#include "tests/expense/ExpenseFixture.h"

#include "core/ClassRegistry.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "expense/AE370P.h"
#include "expense/Cost.h"
#include "expense/VoucherLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>

#include <cmath>
#include <functional>

using namespace ExpenseFixture;

namespace {

// The fixed day handed to SaveLine, so the month question does not depend on the day the tests
// run. A line for May 2025 raises no question against it, while March and August 2025 do.
const QDate kToday(2025, 5, 15);
// This number must match the ca_cdno of the card row that SetUp inserts, because card lines are
// checked against that row. The same digits ending in 2 serve as the invalid number in
// CardAndJobChecks.
const QString kCard = QStringLiteral("4111111111111111");

// Counts the stored lines through the fixture's count. The condition is spliced into the SQL as
// raw text, so text values need their own single quotes; an empty condition counts the whole
// table.
int lines(const QString &where = QString())
{
    return count(QStringLiteral("SELECT COUNT(*) FROM kb210t") + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
}

// Shared ground for the voucher line tests. SetUp stores the master data that lets a plain card
// line pass, and the static builders give lines that a test then spoils or extends in one respect.
// Counts such as lines() == 0 rely on kb210t starting empty, which this class does not arrange
// itself.
class VoucherLines : public ExpenseDbTest
{
protected:
    // googletest calls just this override, so the base SetUp has to be called by hand, and first,
    // before rows are inserted. The three employees play fixed parts: 100001 proposes the
    // vouchers, 100003 becomes a personal substitute from another team, and 100004 shares that
    // team but starts without rights.
    void SetUp() override
    {
        ExpenseDbTest::SetUp();
        makeEmployee("100001", "1000", "1100", "김대리");
        makeEmployee("100003", "2000", "2100", "박대체");
        makeEmployee("100004", "2000", "2100", "최타팀");
        // An item code is three characters of account followed by two of item: 10101 is item 01 of
        // account 101. Checks 3 and 4 blank one half each, and the screen lists the item as "01
        // 시내교통비".
        makeItem("10100", "여비교통비");
        makeItem("10101", "시내교통비");
        assign("2025", "1000", "1100", "10101");
        // The 100,000 of May 2025 is the figure behind the budget sums below, for instance 30,000
        // + 50,000 used and 20,000 left.
        budget("2025", "05", "1000", "1100", "10101", 100000);
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('C0001', '한빛카드')");
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('C0002', '거래상사')");
        // The card belongs to team 1000/1100, is paid to client C0001 and may be used until
        // ca_stdt. Tests update one of these columns to make a single card check fail while the
        // rest still hold.
        Db::exec("INSERT INTO facardt (ca_yymm, ca_ilno, ca_cdno, ca_slbn, ca_sltm, ca_wjcd, ca_jidt, ca_stdt) "
                 "VALUES ('202401', '0001', :p_ca_cdno, '1000', '1100', 'C0001', '2024-01-02', '2026-12-31')",
                 {{":p_ca_cdno", kCard}});
        // Rule A of the private-car amount: 300 won a km up to km 20 and 250 from km 21. The car
        // amounts in the builders and the screen test are worked out from this row, so changing it
        // changes them too.
        Db::exec("INSERT INTO kb302t (kb_kubn, kb_stkm, kb_stam, kb_enkm, kb_enam) VALUES ('A', 20, 300, 21, 250)");
    }

    // A transport line of 김대리 from 본사 to 김포공항 by `sudn`, to be saved, with what the
    // screen tests need beside it: the item posted to an account and the team registered.
    static TVoucherLine transportVoucher(const char *sudn)
    {
        // Content code 4 switches on the transport checks and columns for the item. Without this
        // row the means, places and times would be dropped at the save.
        Db::exec("INSERT INTO kb011t (kb_accd, kb_incd) VALUES ('10101', '4')");
        Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_endt, pe_stdt, pe_tmnm) VALUES ('1000', '1100', '9999-12-31', '2020-01-01', '영업1팀')");
        // 6,000 is exactly 20 km at 300 won, so a caller choosing the private car must set juhg to
        // 20. With a taxi the amount is not tied to the distance.
        TVoucherLine l = cardSlip(6000);
        l.sudn = sudn;
        l.stjs = "본사";
        l.enjs = "김포공항";
        l.stti = "08:30";
        l.enti = "09:40";
        return l;
    }

    // A card-slip line of 김대리 for May 2025 that passes every check.
    static TVoucherLine cardSlip(double amount)
    {
        // Fields not set here keep their defaults, and tests rely on that: the VAT group counts as
        // hidden, there is no voucher number yet, and a save inserts a new line. For card evidence
        // wjcd is the client paid and wjnm carries the card number.
        TVoucherLine l;
        l.year = "2025";
        l.mnth = "05";
        l.sabn = "100001";
        l.aenm = "김대리";
        l.bncd = "1000";
        l.tmcd = "1100";
        l.accd = "10101";
        l.bldt = "2025-05-10";
        l.stdt = "2025-05-09";
        l.jubn = "1";
        l.wjku = "1";
        l.wjcd = "C0001";
        l.wjnm = kCard;
        l.amnt = amount;
        l.titl = "거래처 방문";
        return l;
    }

    // A line that reaches every check: taxed VAT shown, every content asked for, private car.
    static TVoucherLine fullLine()
    {
        // 3,000 won matches the 10 km set below at 300 won a km, and the VAT of 300 is its tenth.
        // Changing the amount or the distance alone would break the last check.
        TVoucherLine l = cardSlip(3000);
        l.vatShown = true;
        l.vast = "과세";
        l.vamt = 300;
        l.sgdt = "2025-05-09";
        l.grcd = "C0002";
        // The four flags stand for place, own attendees, outside attendees and transport. They
        // agree with the four kb011t rows of allContents, which a test using this line has to
        // insert as well, since the save follows the table.
        l.flags = {true, true, true, true};
        l.jnso = "강남";
        l.dnin = "김대리";
        l.tain = "거래상사 이부장";
        l.sudn = "개인승용차";
        l.stjs = "본사";
        l.enjs = "강남";
        l.stti = "09:00";
        l.enti = "10:00";
        l.juhg = 10;
        return l;
    }

    // Registers the four content codes for item 10101, so that the checks on place, attendees and
    // transport apply to it.
    static void allContents()
    {
        for (const char *c : {"1", "2", "3", "4"})
            Db::exec("INSERT INTO kb011t (kb_accd, kb_incd) VALUES ('10101', :p_kb_incd)", {{":p_kb_incd", QString::fromLatin1(c)}});
    }
};

// One refusal: `change` spoils a full line so that rule `number` is the first it breaks, and
// `message` is the exact text the user then sees.
struct CheckCase {
    int number;
    std::function<void(TVoucherLine &)> change;
    QString message;
};

// Because the full line passes everything, the number that comes back is the first broken rule,
// which is how the order gets tested. A case must therefore leave the rules before its own
// satisfied.
TEST_F(VoucherLines, TheCheckLineRulesRefuseInTheirOrderAndWriteNothing)
{
    allContents();
    // Some cases need more than one edit to get past earlier rules. Case 23 wants the treatment
    // "No" on a tax invoice, so it also clears the invoice date and the VAT amount, or rules 19
    // and 20 would answer first. In case 33 "  :  " is an empty time mask, and in case 34 "9:00"
    // fails for want of the leading zero.
    const std::vector<CheckCase> cases = {
        {1, [](TVoucherLine &l) { l.mode = "수정"; l.ilno = "001"; }, "수정하고자 하는 데이터를 위쪽 Grid or 아래쪽 Grid에서 클릭 하신 후 진행 하세요.!"},
        {2, [](TVoucherLine &l) { l.aenm = " "; }, "발의자가 없습니다.!"},
        {3, [](TVoucherLine &l) { l.accd = "   01"; }, "계정명이 없습니다.!"},
        {4, [](TVoucherLine &l) { l.accd = "101"; }, "항목명이 없습니다.!"},
        {5, [](TVoucherLine &l) { l.bldt = "2025-02-30"; }, "발의일자가 정확하지 않습니다"},
        {6, [](TVoucherLine &l) { l.jubn.clear(); }, "증빙구분이 없습니다.!"},
        {7, [](TVoucherLine &l) { l.amnt = 0; }, "금액이 없습니다.!"},
        {8, [](TVoucherLine &l) { l.wjku = "4"; }, "지급처 상태를 반드시 선택 해야 합니다.!"},
        {9, [](TVoucherLine &l) { l.vast = "Yes"; }, "부가세 처리 값은 반드시 ( [과세] or [면세] or [No] ) 여야 합니다."},
        {10, [](TVoucherLine &l) { l.wjnm = "한빛카드"; }, "증빙이 [1.카드전표]면 카드번호가 있어야 합니다."},
        {11, [](TVoucherLine &l) { l.vamt = 0; }, "부가세 처리 값이 [과세]면 부가세가 있어야 합니다."},
        {12, [](TVoucherLine &l) { l.sgdt = "    -  -  "; }, "부가세 처리 값이 [과세]면 계산서일자가 있어야 합니다."},
        {13, [](TVoucherLine &l) { l.sgdt = "2025-13-09"; }, "계산서 일자가 정획하지 않습니다."},
        {14, [](TVoucherLine &l) { l.grcd.clear(); }, "부가세 처리 값이 [과세]면 거래처 코드가 있어야 합니다.!"},
        {15, [](TVoucherLine &l) { l.grcd = "C9999"; }, "거래처 코드가 테이터베이스에 등록 되어 있지 않습니다."},
        {16, [](TVoucherLine &l) { l.vast = "면세"; l.sgdt.clear(); }, "부가세 처리 값이 [면세]면 계산서일자가 있어야 합니다."},
        {17, [](TVoucherLine &l) { l.vast = "면세"; l.sgdt = "2025-05-32"; }, "계산서 일자가 정획하지 않습니다."},
        {18, [](TVoucherLine &l) { l.vast = "면세"; }, "부가세 처리가 [면세]이면 부가세 금액은 필요 없습니다.!"},
        {19, [](TVoucherLine &l) { l.vast = "No"; }, "부가세 처리가 [No]이면 계산서일자는  필요없습니다.!"},
        {20, [](TVoucherLine &l) { l.vast = "No"; l.sgdt = "  "; }, "부가세 처리가 [No]이면 부가세 금액은 필요 없습니다.!"},
        {21, [](TVoucherLine &l) { l.wjcd = " "; }, "지급처 코드를 기록해 주세요!"},
        {22, [](TVoucherLine &l) { l.wjcd = "C9999"; }, "지급처 코드가 테이터베이스에 등록 되어 있지 않습니다."},
        {23, [](TVoucherLine &l) { l.jubn = "2"; l.wjku = "2"; l.vast = "No"; l.vamt = 0; l.sgdt.clear(); },
         "증빙이 [세금계산서], 지급처가 [거래처]이면 부가세 처리는 [Yes or 과세]여야 합니다.!"},
        {24, [](TVoucherLine &l) { l.stdt = "20250509"; }, "사용일자가 정확하지 않습니다"},
        {25, [](TVoucherLine &l) { l.titl = "  "; }, "내용은 반드시 기록해야 합니다."},
        {26, [](TVoucherLine &l) { l.jnso = " "; }, "장소가 기록되지 않았습니다."},
        {27, [](TVoucherLine &l) { l.dnin.clear(); }, "당사 참석자가 기록되지 않았습니다."},
        {28, [](TVoucherLine &l) { l.tain.clear(); }, "타사 참석자가 기록되지 않았습니다."},
        {29, [](TVoucherLine &l) { l.jubn = "2"; }, "시내교통비는 증빙이 [세금계산서]가 될 수 없습니다."},
        {30, [](TVoucherLine &l) { l.sudn.clear(); }, "교통수단이 선택되지 않았습니다."},
        {31, [](TVoucherLine &l) { l.stjs.clear(); }, "출발지가 없습니다."},
        {32, [](TVoucherLine &l) { l.enjs.clear(); }, "도착지가 없습니다."},
        {33, [](TVoucherLine &l) { l.stti = "  :  "; }, "출발시간을 [15:15] Type으로 정확히 기록해 주세요."},
        {34, [](TVoucherLine &l) { l.enti = "9:00"; }, "도착시간을 [15:15] Type으로 정확히 기록해 주세요."},
        {35, [](TVoucherLine &l) { l.amnt = 3001; l.vamt = 301; }, "개인승용차 교통비 금액이 저장된 계산방법 결과(3,000)와 다릅니다."},
    };
    // Together with the running number in the loop, this keeps the table complete and in order: a
    // case left out, repeated or swapped fails here or at the comparison with `expected`.
    ASSERT_EQ(cases.size(), 35u);
    int expected = 1;
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(c.number, expected++);
        TVoucherLine l = fullLine();
        c.change(l);
        // CheckLine gets a copy, so whatever it does to its argument cannot influence the SaveLine
        // call on the same line further down.
        TVoucherLine probe = l;
        const TLineCheck r = VoucherLine::CheckLine(probe);
        EXPECT_EQ(r.number, c.number);
        EXPECT_EQ(r.message, c.message);
        // Recorded messages pile up until cleared. Emptying them first lets the comparison prove
        // that the refusal showed exactly one message, with no later rule speaking too.
        TestMessages::clear();
        EXPECT_FALSE(VoucherLine::SaveLine(l, kToday));
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message});
        EXPECT_EQ(lines(), 0);
    }
    // The untouched line passes every check and is written with every column.
    TVoucherLine ok = fullLine();
    // A date typed with one-digit month and day is that date, stored "yyyy-mm-dd".
    ok.sgdt = "2025-5-9";
    TestMessages::clear();
    ASSERT_TRUE(VoucherLine::SaveLine(ok, kToday)) << TestMessages::texts().join('|').toStdString();
    // Reads the row back in a fixed column order. "과세" is stored as G, and the last four columns
    // hold the user who entered the line, then the proposer's division, team and number.
    QSqlQuery q = Db::exec("SELECT kb_vast, kb_vamt, kb_sgdt, kb_grcd, kb_cdno, kb_jnso, kb_dnin, kb_tain, kb_sudn, kb_stti, "
                           "kb_enti, kb_stjs, kb_enjs, kb_juhg, kb_insa, kb_ysbc, kb_ystc, kb_yssa FROM kb210t");
    ASSERT_TRUE(q.next());
    QStringList got;
    // The bound has to equal the number of columns in the SELECT. A null column gives an empty
    // string, which would show up as two neighbouring bars in the joined text.
    for (int i = 0; i < 18; ++i)
        got << q.value(i).toString();
    EXPECT_EQ(got.join('|'), QStringLiteral("G|300|2025-05-09|C0002|") + kCard +
                                 "|강남|김대리|거래상사 이부장|개인승용차|09:00|10:00|본사|강남|10|100001|1000|1100|100001");
}

TEST_F(VoucherLines, HiddenVatIsStoredAsNoWithThePayeeAsInvoiceClient)
{
    // A hidden VAT group with a proposed "Yes" and a VAT amount is saved as 'N', 0.
    TVoucherLine l = cardSlip(20000);
    // These three values would matter if the VAT group were shown. cardSlip leaves it hidden, so
    // the save discards them, and no treatment check complains although the date and amount are
    // filled.
    l.vast = "Yes";
    l.vamt = 2000;
    l.sgdt = "2025-05-01";
    ASSERT_TRUE(VoucherLine::SaveLine(l, kToday)) << TestMessages::texts().join('|').toStdString();
    // The line has no invoice client of its own, so kb_grcd takes the payee code C0001. COALESCE
    // lets the conditions accept null as well as an empty string for a column without a value.
    EXPECT_EQ(lines("kb_vast = 'N' AND kb_vamt = 0 AND kb_grcd = 'C0001' AND COALESCE(kb_sgdt, '') = '' "
                    "AND COALESCE(kb_jnso, '') = '' AND kb_cdno = '4111111111111111'"),
              1);
}

TEST_F(VoucherLines, VatAndCarAmounts)
{
    // VAT is a tenth with the fraction of a won cut off, not rounded: 55,555 gives 5,555.5 and so
    // 5,555. "Yes" is reckoned like "과세", and "면세" gives nothing.
    EXPECT_EQ(VoucherLine::vatFor(55555, "과세"), 5555);
    EXPECT_EQ(VoucherLine::vatFor(55555, "Yes"), 5555);
    EXPECT_EQ(VoucherLine::vatFor(55555, "면세"), 0);
    EXPECT_EQ(VoucherLine::vatFor(7000, "과세"), 700);
    // The table holds one letter per treatment, here G, N and E, and an empty treatment is stored
    // as N. storedVast and shownVast translate in opposite directions.
    EXPECT_EQ(VoucherLine::storedVast("과세"), "G");
    EXPECT_EQ(VoucherLine::storedVast(""), "N");
    EXPECT_EQ(VoucherLine::shownVast("E"), "면세");
    EXPECT_EQ(VoucherLine::payeeKindFor("3"), "3.직원(현금)");
    // The second argument is the treatment already chosen. It wins when filled; otherwise the
    // evidence decides, "Yes" for a card, "과세" for a tax invoice and nothing for a receipt.
    EXPECT_EQ(VoucherLine::defaultVast("1", ""), "Yes");
    EXPECT_EQ(VoucherLine::defaultVast("2", ""), "과세");
    EXPECT_EQ(VoucherLine::defaultVast("3", ""), "");
    EXPECT_EQ(VoucherLine::defaultVast("1", "면세"), "면세");
    // Rule A: 20 km at 300, beyond at 250; rule B: 250 a km.
    const std::pair<double, double> a[] = {{10, 3000}, {20, 6000}, {30, 8500}, {-5, 0}};
    // The higher rate still covers km 20 itself, giving 6,000. For 30 km it is 20 × 300 + 10 × 250
    // = 8,500, and a negative distance counts as 0.
    for (const auto &[km, won] : a)
        EXPECT_EQ(VoucherLine::carAmount(km), won) << km;
    // Under rule B the first rate holds for the whole distance: 12 × 250 = 3,000. Rule A would
    // give 3,600 for the same 12 km, so the save below also shows that the stored rule is the one
    // applied.
    Db::exec("UPDATE kb302t SET kb_kubn = 'B', kb_stam = 250");
    EXPECT_EQ(VoucherLine::carAmount(12), 3000);

    // The saved private-car amount must be exactly the rule's.
    Db::exec("INSERT INTO kb011t (kb_accd, kb_incd) VALUES ('10101', '4')");
    TVoucherLine l = cardSlip(3000);
    l.sudn = "개인승용차";
    l.stjs = "본사";
    l.enjs = "공항";
    l.stti = "08:00";
    l.enti = "09:30";
    l.juhg = 12;
    EXPECT_TRUE(VoucherLine::SaveLine(l, kToday)) << TestMessages::texts().join('|').toStdString();
}

TEST_F(VoucherLines, ContentColumnsFollowTheItemsFlags)
{
    // Just codes 1 and 3 are registered, so place and outside attendees are required and stored.
    // Own attendees and transport are neither asked for nor kept.
    Db::exec("INSERT INTO kb011t (kb_accd, kb_incd) VALUES ('10101', '1')");
    Db::exec("INSERT INTO kb011t (kb_accd, kb_incd) VALUES ('10101', '3')");
    TVoucherLine l = cardSlip(10000);
    l.jnso = "강남";
    // The text itself says that it is not saved even when filled in. The taxi below is dropped the
    // same way, because code 4 is missing for the item.
    l.dnin = "적혀도 저장 안 됨";
    l.sudn = "TAXI";
    // The place is filled, so the first gap met is the outside attendees. The empty departure and
    // arrival go unmentioned even though a means of transport is given.
    EXPECT_FALSE(VoucherLine::SaveLine(l, kToday));
    EXPECT_EQ(TestMessages::texts(), QStringList{"타사 참석자가 기록되지 않았습니다."});
    l.tain = "거래상사";
    ASSERT_TRUE(VoucherLine::SaveLine(l, kToday));
    EXPECT_EQ(lines("kb_jnso = '강남' AND kb_tain = '거래상사' AND COALESCE(kb_dnin, '') = '' AND COALESCE(kb_sudn, '') = '' AND kb_juhg = 0"), 1);
}

TEST_F(VoucherLines, AnEmployeesCardVoucherAgainstTheBudgetAndASubstitute)
{
    // Asks the cost functions afresh at each call, so the same expression shows the used amount
    // after a save and again after a delete.
    auto used = [] {
        return Tcost::Get_kubi_Search("경비", "2025", "05", "1000", "1100", "10101", QString());
    };
    EXPECT_EQ(Tcost::Get_yesn_Search("경비", "2025", "05", "1000", "1100", "10101", QString()), 100000);
    TVoucherLine l = cardSlip(30000);
    ASSERT_TRUE(VoucherLine::SaveLine(l, kToday)) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(l.ilno + "/" + l.lino, "001/001");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다"));
    l.amnt = 50000;
    ASSERT_TRUE(VoucherLine::SaveLine(l, kToday));
    EXPECT_EQ(l.ilno + "/" + l.lino, "001/002");
    EXPECT_EQ(used(), 80000); // the panel's balance falls to 20,000

    // A third line beyond the budget.
    TestMessages::clear();
    // The stored 80,000 plus this 30,000 make 110,000, which is 10,000 over the 100,000. The
    // message names all three figures, and the two stored lines stay as they were.
    l.amnt = 30000;
    EXPECT_FALSE(VoucherLine::SaveLine(l, kToday));
    EXPECT_EQ(TestMessages::texts(), QStringList{"확정예산[100,000]에 비해 해당경비[110,000]가 [10,000]원 많습니다."});
    EXPECT_EQ(lines(), 2);

    // The first line is deleted.
    TestMessages::clear();
    // The answer is queued before the call because the question comes up inside DeleteLines. The
    // question is recorded among the texts like an ordinary message.
    TestMessages::answerNext({true});
    ASSERT_TRUE(VoucherLine::DeleteLines("202505", "100001", "001", "1000", "1100", {"001"}));
    EXPECT_EQ(TestMessages::texts(), (QStringList{"Check한 경비관련 데이터 1건을 삭제 하시겠습니까 ?", "삭제 되었습니다."}));
    EXPECT_EQ(used(), 50000);

    // A personal substitute of another team enters a voucher for 김대리; a colleague of the
    // substitute is refused.
    personalSubstitute("100001", "100003");
    TestSupport::loginAs("100003");
    TVoucherLine s = cardSlip(10000);
    ASSERT_TRUE(VoucherLine::SaveLine(s, kToday)) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(s.ilno, "002");
    // kb_insa records who typed the line and kb_sabn whose expense it is. The two differ when a
    // substitute enters it.
    EXPECT_EQ(lines("kb_ilno = '002' AND kb_insa = '100003' AND kb_sabn = '100001'"), 1);
    // This user is in the substitute's team, which is not enough: the right belongs to the named
    // person. It is refused for saving and for deleting alike.
    TestSupport::loginAs("100004");
    TestMessages::clear();
    TVoucherLine r = cardSlip(10000);
    EXPECT_FALSE(VoucherLine::SaveLine(r, kToday));
    EXPECT_EQ(TestMessages::texts(),
              QStringList{"본인, 대체입력자,부서대체 입력자가 아니면 \n\r다른 직원의 데이터를 처리 할 수없습니다.! "});
    TestMessages::clear();
    EXPECT_FALSE(VoucherLine::DeleteLines("202505", "100001", "001", "1000", "1100", {"002"}));
    EXPECT_EQ(lines(), 2);
}

TEST_F(VoucherLines, AChangedLineUnderAUsedUpBudget)
{
    // The budget is cut to exactly the amount of the one line, so nothing is left. A change can
    // then pass only if the line's own stored amount is left out of the sum.
    Db::exec("UPDATE kb110t SET kb_amnt = 50000");
    TVoucherLine l = cardSlip(50000);
    ASSERT_TRUE(VoucherLine::SaveLine(l, kToday));
    l.mode = "수정";
    l.amnt = 60000;
    TestMessages::clear();
    // The refusal compares the new 60,000 alone with the budget, 10,000 over. Counting the old
    // 50,000 as well would have reported 110,000.
    EXPECT_FALSE(VoucherLine::SaveLine(l, kToday));
    EXPECT_EQ(TestMessages::texts(), QStringList{"확정예산[50,000]에 비해 해당경비[60,000]가 [10,000]원 많습니다."});
    l.amnt = 40000;
    l.titl = "바뀐 내용";
    TestMessages::clear();
    ASSERT_TRUE(VoucherLine::SaveLine(l, kToday));
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다"));
    // A change replaces the amount and the text in the same row and puts the user who made it into
    // kb_mosa.
    EXPECT_EQ(lines("kb_amnt = 40000 AND kb_titl = '바뀐 내용' AND kb_mosa = '100001'"), 1);
    l.amnt = 50000;
    EXPECT_TRUE(VoucherLine::SaveLine(l, kToday)) << "reaching the budget exactly is allowed";
}

TEST_F(VoucherLines, AnItemOfTermFourIsNotUnderBudgetControl)
{
    // With the budget row gone the message shows empty brackets instead of 0, and the full 500,000
    // counts as excess.
    Db::exec("DELETE FROM kb110t");
    TVoucherLine l = cardSlip(500000);
    EXPECT_FALSE(VoucherLine::SaveLine(l, kToday));
    EXPECT_EQ(TestMessages::texts(), QStringList{"확정예산[]에 비해 해당경비[500,000]가 [500,000]원 많습니다."});
    // Term 4 takes the item out of the budget check altogether, so the same line now passes
    // although no budget row exists.
    Db::exec("UPDATE kb010t SET kb_term = '4' WHERE kb_accd = '10101'");
    TestMessages::clear();
    EXPECT_TRUE(VoucherLine::SaveLine(l, kToday)) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(lines(), 1);
}

TEST_F(VoucherLines, ThePickedVoucherIsNamedByItsOwnMonth)
{
    // 2026 gets the item and a budget too, so a save aimed at the typed year would not be stopped
    // by those checks. It would then reach the wrong voucher, which the counts below would reveal.
    assign("2026", "1000", "1100", "10101");
    budget("2026", "05", "1000", "1100", "10101", 100000);
    TVoucherLine l = cardSlip(10000);
    ASSERT_TRUE(VoucherLine::SaveLine(l, kToday));
    // Another voucher 001 of the same proposer a year later.
    Line other;
    other.yymm = "202605";
    other.amnt = 777;
    voucher(other);
    // The user picks the May 2025 line, types another year and saves the change.
    l.mode = "수정";
    l.year = "2026";
    l.amnt = 12000;
    // The voucher keeps the month it was saved under, and that month names the row, not the typed
    // year. The 777 of May 2026 proves that the namesake was left alone.
    ASSERT_TRUE(VoucherLine::SaveLine(l, kToday)) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(lines("kb_yymm = '202505' AND kb_amnt = 12000"), 1);
    EXPECT_EQ(lines("kb_yymm = '202605' AND kb_amnt = 777"), 1);
    // A new line of the picked voucher goes to its month too.
    l.mode = "입력";
    // The insert moves the line object on to number 002. That is the row deleted further down, so
    // the last change looks for a line that is gone.
    ASSERT_TRUE(VoucherLine::SaveLine(l, kToday));
    EXPECT_EQ(lines("kb_yymm = '202505'"), 2);
    EXPECT_EQ(lines("kb_yymm = '202605'"), 1);

    // A change of a line another user deleted meanwhile says so and announces no success.
    Db::exec("DELETE FROM kb210t WHERE kb_yymm = '202505' AND kb_lino = '002'");
    l.mode = "수정";
    TestMessages::clear();
    EXPECT_FALSE(VoucherLine::SaveLine(l, kToday));
    // Exactly one message is required: the failure carries its reason in the same text, with no
    // success notice before or after it.
    ASSERT_EQ(TestMessages::texts().size(), 1) << TestMessages::texts().join('|').toStdString();
    EXPECT_TRUE(TestMessages::texts().front().startsWith("처리실패."));
    EXPECT_TRUE(TestMessages::contains("수정하고자 하는 데이터가 없습니다"))
        << TestMessages::texts().front().toStdString();
    EXPECT_FALSE(TestMessages::contains("수정 되었습니다"));
}

TEST_F(VoucherLines, MonthQuestionsAndTheLock)
{
    TVoucherLine ahead = cardSlip(1000);
    ahead.mnth = "08"; // three months ahead of May
    TestMessages::clear();
    // Refusing the question ends the save before anything is written, as the row count confirms.
    TestMessages::answerNext({false});
    EXPECT_FALSE(VoucherLine::SaveLine(ahead, kToday));
    EXPECT_EQ(TestMessages::texts(), QStringList{"년,월이 [2025-08]이  맞습니까?"});
    EXPECT_EQ(lines(), 0);
    // The month before last asks as well; the month before does not.
    TVoucherLine behind = cardSlip(1000);
    behind.mnth = "03";
    TestMessages::clear();
    TestMessages::answerNext({false});
    EXPECT_FALSE(VoucherLine::SaveLine(behind, kToday));
    EXPECT_EQ(TestMessages::texts(), QStringList{"년,월이 [2025-03]이  맞습니까?"});
    TVoucherLine bad = cardSlip(1000);
    // A month of one digit is turned down for its form. It is not padded to "05", although that
    // month would have been accepted.
    bad.mnth = "5";
    TestMessages::clear();
    EXPECT_FALSE(VoucherLine::SaveLine(bad, kToday));
    EXPECT_TRUE(TestMessages::contains("[년도 4자리] 또는 [월 2자리] 여야 합니다"));

    // A locked month refuses even an administrator, for saving and deleting.
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('61', '202505', 'LOCK')");
    TestSupport::loginAs("900001", "A");
    const QString lock = "2025-05월의 경비 DataBase가 잠금처리 되어 있습니다.!\r\rData를 처리 할 수 없습니다.!!";
    TVoucherLine l = cardSlip(1000);
    TestMessages::clear();
    EXPECT_FALSE(VoucherLine::SaveLine(l, kToday));
    EXPECT_EQ(TestMessages::texts(), QStringList{lock});
    // The row is put in through the fixture, because SaveLine would refuse it in the locked month.
    // The delete then has a real line to spare, and the lock answers before the delete question is
    // asked.
    voucher(Line{});
    TestMessages::clear();
    EXPECT_FALSE(VoucherLine::DeleteLines("202505", "100001", "001", "1000", "1100", {"001"}));
    EXPECT_EQ(TestMessages::texts(), QStringList{lock});
    EXPECT_EQ(lines(), 1);
}

TEST_F(VoucherLines, CardAndJobChecks)
{
    // A card of another team.
    Db::exec("UPDATE facardt SET ca_slbn = '2000', ca_sltm = '2100'");
    TVoucherLine l = cardSlip(1000);
    EXPECT_FALSE(VoucherLine::SaveLine(l, kToday));
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당팀에선 사용 할 수 없는 카드입니다."});
    // An invalid number, refused at its question.
    Db::exec("UPDATE facardt SET ca_slbn = '1000', ca_sltm = '1100', ca_cdno = '4111111111111112'");
    l.wjnm = "4111111111111112";
    TestMessages::clear();
    TestMessages::answerNext({false});
    EXPECT_FALSE(VoucherLine::SaveLine(l, kToday));
    // The question about the number is recorded first, so the refusal is looked for at the end of
    // the list.
    EXPECT_EQ(TestMessages::texts().last(), "맞지 않는 카드번호 입니다..");
    EXPECT_EQ(lines(), 0);

    // A progress-cost line of a job that is not registered, then of one with a budget.
    assign("2025", "1000", "1100", "10101", "kb021t");
    TVoucherLine j = cardSlip(5000);
    // Kind J with a job number turns the line into progress cost. Evidence 3 and payee kind 3 take
    // it out of the card checks, which is why kb_cdno stays empty when it is saved.
    j.kubn = "J";
    j.krno = "P202505001";
    j.jubn = "3";
    j.wjku = "3";
    j.wjcd = "C0002";
    j.wjnm = "거래상사";
    TestMessages::clear();
    EXPECT_FALSE(VoucherLine::SaveLine(j, kToday));
    EXPECT_EQ(TestMessages::texts(), QStringList{"[P-2025-05-001] 처리하고자 하는 Job No가\n\n데이터베이스에 없습니다.!!"});
    // Two rows are needed for a job line: tr110t makes the job known, and kb130t gives the team
    // its budget of 6,000 for it.
    Db::exec("INSERT INTO tr110t (ga_krno) VALUES ('P202505001')");
    Db::exec("INSERT INTO kb130t (kb_bncd, kb_tmcd, kb_krno, kb_amnt) VALUES ('1000', '1100', 'P202505001', 6000)");
    TestMessages::clear();
    ASSERT_TRUE(VoucherLine::SaveLine(j, kToday)) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(lines("kb_kubn = 'J' AND kb_krno = 'P202505001' AND COALESCE(kb_cdno, '') = ''"), 1);
    // The stored 5,000 plus 1,001 make 6,001, one won over, so the limit is tested at its very
    // edge.
    j.amnt = 1001;
    TestMessages::clear();
    EXPECT_FALSE(VoucherLine::SaveLine(j, kToday));
    EXPECT_EQ(TestMessages::texts(), QStringList{"확정예산[6,000]에 비해 해당진행비[6,001]가 [1]원 많습니다."});
}

TEST_F(VoucherLines, DeletingTicksAsksWithTheirNumber)
{
    TVoucherLine l = cardSlip(1000);
    ASSERT_TRUE(VoucherLine::SaveLine(l, kToday));
    ASSERT_TRUE(VoucherLine::SaveLine(l, kToday));
    TestMessages::clear();
    // With nothing ticked the user gets a hint instead of a question, and the delete stops there.
    EXPECT_FALSE(VoucherLine::DeleteLines("202505", "100001", "001", "1000", "1100", {}));
    EXPECT_EQ(TestMessages::texts(), QStringList{"삭제할 Data를 Check 해 주세요"});
    TestMessages::clear();
    TestMessages::answerNext({false});
    EXPECT_FALSE(VoucherLine::DeleteLines("202505", "100001", "001", "1000", "1100", {"001", "002"}));
    EXPECT_EQ(TestMessages::texts(), QStringList{"Check한 경비관련 데이터 2건을 삭제 하시겠습니까 ?"});
    EXPECT_EQ(lines(), 2);
    // No answer is queued for this call, so the test dialog replies with its default, which is
    // yes. The refusal queued earlier was used up by the call before.
    ASSERT_TRUE(VoucherLine::DeleteLines("202505", "100001", "001", "1000", "1100", {"001", "002"}));
    EXPECT_EQ(lines(), 0);
}

// ---- the screen

void send(TAE370F &f, const QString &code, int num = 0)
{
    // Sends a toolbar command to the form as the main window would, with a parameter list. NUM is
    // added when it is not zero, so 0 cannot be sent as a number.
    TValueList p;
    if (num)
        p.SetIntegers(QStringLiteral("NUM"), num);
    f.ReceiveMsg(code, p);
}

// The screen with 김대리's May 2025 voucher picked in the list.
void pickVoucher(TAE370F &f)
{
    f.ac_year->setCurrentText("2025");
    f.ac_mnth->setCurrentText("05");
    f.ac_aenm->setText("김대리");
    f.ac_aenmEnter();
    // Entering the name must find the employee number before the list fills. A failed ASSERT
    // leaves just this helper, not the calling test, so the caller goes on with no voucher picked.
    ASSERT_EQ(f.ac_sabn->text(), "100001") << TestMessages::texts().join('|').toStdString();
    ASSERT_EQ(f.View2->rowCount(), 1);
    f.View2CellClick(0);
}

TEST_F(VoucherLines, TheScreenLoadsATransportVoucherAddsALineAndExportsIt)
{
    TVoucherLine l = transportVoucher("개인승용차");
    l.juhg = 20;
    l.titl = "공항 배웅";
    // The current day is used here instead of the fixed one, as the screen does for its own saves.
    // If the month question appears, the default answer lets the line through.
    ASSERT_TRUE(VoucherLine::SaveLine(l, QDate::currentDate())) << TestMessages::texts().join('|').toStdString();

    TAE370F f;
    f.resize(1280, 760);
    pickVoucher(f);
    EXPECT_EQ(f.ac_ilno->text(), "001");
    EXPECT_EQ(f.ac_hmcd->currentText(), "01 시내교통비");
    EXPECT_EQ(f.View1->rowCount(), 1);
    // Budget, used amount and balance belong together: 100,000 − 6,000 = 94,000. After the second
    // line of 3,600 the used amount must read 9,600.
    EXPECT_EQ(f.h_yesn->text(), "100,000");
    EXPECT_EQ(f.h_kubi->text(), "6,000");
    EXPECT_EQ(f.h_jann->text(), "94,000");
    EXPECT_EQ(f.ac_term->text(), "월단위");
    f.View1CellClick(0);
    EXPECT_EQ(f.mode(), "수정");
    // isHidden tells whether the group itself was hidden. isVisible would be false here in either
    // case, because the form has not been shown yet.
    EXPECT_FALSE(f.TransGroup->isHidden());
    EXPECT_EQ(f.ac_stjs->text(), "본사");
    EXPECT_EQ(f.ac_cwjnm->text(), kCard);
    f.show();
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("AE370F.png")));

    // A new line of the voucher through the screen: 12 km gives 3,600 by the rule.
    send(f, "MANY_ADD", 2);
    EXPECT_EQ(f.mode(), "입력");
    f.ac_jubn->setCurrentIndex(0);
    // Setting a box from code does not move the focus, so the leave handler is called directly. It
    // derives the payee kind from the evidence.
    f.jubnLeave();
    EXPECT_EQ(f.ac_wjku->currentText(), "1.법인카드사");
    f.ac_cwjcd->setText("C0001");
    f.ac_cwjnm->setText(kCard);
    f.ac_titl->setText("거래처 이동");
    f.ac_stdt->setText("2025-05-12");
    f.ac_stjs->setText("본사");
    f.ac_enjs->setText("판교");
    f.ac_time->setText("13:00");
    f.ac_tim2->setText("13:40");
    f.ac_juhg->setText("12");
    // Leaving the distance fills in the amount, 12 × 300 = 3,600. The means of transport is not
    // set in this test after the new line was started, so the private car comes from the line
    // shown before.
    f.juhgLeave();
    EXPECT_EQ(f.ac_amnt->text(), "3,600");
    TestMessages::clear();
    send(f, "SAVE"); // May 2025 lies months back: the month question is answered yes
    EXPECT_EQ(TestMessages::texts(), (QStringList{"년,월이 [2025-05]이  맞습니까?", "입력 되었습니다"}));
    EXPECT_EQ(f.ac_lino->text(), "002");
    EXPECT_EQ(f.View1->rowCount(), 2);
    EXPECT_EQ(f.h_kubi->text(), "9,600");
    EXPECT_EQ(lines("kb_lino = '002' AND kb_amnt = 3600 AND kb_juhg = 12 AND kb_enjs = '판교'"), 1);

    // The line list into Excel "입력 경비 현황", read back.
    send(f, "EXCEL");
    const QString file = TExcelFiles::lastOpenedFile();
    ASSERT_TRUE(QFileInfo(file).fileName().startsWith("입력 경비 현황")) << file.toStdString();
    // The workbook is read back by a separate Python program with openpyxl, so the file is judged
    // by another reader than the code that wrote it. Cells are joined with bars and empty ones
    // print as nothing.
    QProcess py;
    py.start("/usr/bin/python3", {"-c",
                         "import openpyxl,sys\n"
                         "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                         "for r in ws.iter_rows(values_only=True): print('|'.join('' if v is None else str(v) for v in r))",
                         file});
    ASSERT_TRUE(py.waitForFinished(30000));
    const QStringList rows = QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // At least three rows are expected: the heading with LINO and the amount column, then the two
    // lines of the voucher.
    ASSERT_GE(rows.size(), 3) << rows.join('/').toStdString() << py.readAllStandardError().toStdString();
    EXPECT_TRUE(rows.at(0).contains("LINO") && rows.at(0).contains("금액")) << rows.at(0).toStdString();
    EXPECT_TRUE(rows.join('/').contains("공항 배웅"));
    // The export leaves its file on disk, so the test takes it away once it has been read.
    TExcelFiles::removeOwnFile(file);

    // Two ticked lines deleted.
    f.View1->tickAll(true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"Check한 경비관련 데이터 2건을 삭제 하시겠습니까 ?", "삭제 되었습니다."}));
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(f.View1->rowCount(), 0);
}

TEST_F(VoucherLines, TheScreenRefusesAProposerTheUserMayNotControl)
{
    // The display name is passed at login because the refusal addresses the user by it.
    TestSupport::loginAs("100004", QString(), "최타팀");
    TAE370F f;
    f.ac_year->setCurrentText("2025");
    f.ac_mnth->setCurrentText("05");
    f.ac_aenm->setText("김대리");
    f.ac_aenmEnter();
    EXPECT_EQ(TestMessages::texts(), QStringList{"[최타팀 ]님 [김대리]님의 데이터는  Control 할 수 없습니다.!!"});
    // The number stays empty after the refusal, so the screen has no employee whose vouchers it
    // could show.
    EXPECT_TRUE(f.ac_sabn->text().isEmpty());
    // The same user, once a department substitute, may.
    departmentSubstitute("1000", "1100", "100004");
    TestMessages::clear();
    f.ac_aenm->setText("김대리");
    f.ac_aenmEnter();
    EXPECT_EQ(f.ac_sabn->text(), "100001") << TestMessages::texts().join('|').toStdString();
    // Being a substitute opens the proposer's data but not these two controls, which stay disabled
    // for this user.
    EXPECT_FALSE(f.CB_jin->isEnabled());
    EXPECT_FALSE(f.MoveMonthAct->isEnabled());
    EXPECT_TRUE(TClassRegistry::instance().IsRegistered("TAE370F"));
}

TEST_F(VoucherLines, TheScreensVatFieldsFollowEvidenceAndTreatment)
{
    TAE370F f;
    f.show();
    EXPECT_TRUE(f.VatGroup1->isHidden());
    // A receipt takes no VAT: the tick is refused.
    f.ac_jubn->setCurrentIndex(2);
    f.CheckBox1->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand after the tick is set. It
    // has to take the tick back itself, which the next checks look for.
    f.CheckBox1Click(true);
    EXPECT_EQ(TestMessages::texts(), QStringList{"증빙이 [3.영수증..]이면 부가세 대상이 아닙니다."});
    EXPECT_FALSE(f.CheckBox1->isChecked());
    EXPECT_TRUE(f.VatGroup1->isHidden());
    // A tax invoice shows the VAT fields with "과세"; they cannot be switched off.
    f.ac_jubn->setCurrentIndex(1);
    f.SetVatFields(true);
    f.jubnLeave();
    EXPECT_EQ(f.ac_wjku->currentText(), "2.거래처");
    // The box reads "Yes" at this point. The test then picks "과세" itself; for the amount the two
    // are treated alike.
    EXPECT_EQ(f.ac_vast->currentText(), "Yes");
    f.ac_vast->setCurrentText("과세");
    // The amount is given with its thousands separator, as the box shows it. Leaving the treatment
    // reads it back and cuts the tenth of 5,555.5 to 5,555.
    f.ac_amnt->setText("55,555");
    f.vastLeave();
    EXPECT_EQ(f.ac_vamt->text(), "5,555");
    EXPECT_FALSE(f.VatGroup2->isHidden());
    TestMessages::clear();
    f.CheckBox1->setChecked(false);
    f.CheckBox1Click(false);
    EXPECT_EQ(TestMessages::texts(), QStringList{"증빙이 [2.세금계산서]이면 부가세 관련은 비활성화  대상이 아닙니다."});
    EXPECT_TRUE(f.CheckBox1->isChecked());
    f.ac_vast->setCurrentText("면세");
    f.vastLeave();
    // A tax-free line leaves the VAT box blank instead of showing 0.
    EXPECT_EQ(f.ac_vamt->text(), "");
    // Any other treatment hides and empties them.
    f.ac_sgdt->setText("2025-05-01");
    f.ac_vast->setCurrentText("No");
    f.vastLeave();
    EXPECT_TRUE(f.VatGroup1->isHidden());
    EXPECT_TRUE(f.ac_sgdt->text().isEmpty());
    EXPECT_FALSE(f.CheckBox1->isChecked());
}

TEST_F(VoucherLines, ALineChangedByAnotherUserBeforeItsCommandIsRefusedAndNothingIsWritten)
{
    const struct {
        const char *name;
        const char *meanwhile;
        QString refusal;
    } cases[] = {
        {"deleted, then deleted", "DELETE FROM kb210t WHERE kb_lino = '001'", Db::msgNoRowToDelete()},
        {"moved to another voucher, then deleted", "UPDATE kb210t SET kb_ilno = '009' WHERE kb_lino = '001'", Db::msgNoRowToDelete()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the round before left behind, such as the row moved to voucher 009, so that
        // the new line is 001/001 again.
        Db::exec("DELETE FROM kb210t");
        TVoucherLine l = cardSlip(30000);
        ASSERT_TRUE(VoucherLine::SaveLine(l, kToday)) << TestMessages::texts().join('|').toStdString();
        TestSupport::asOtherUser(QString::fromUtf8(c.meanwhile));
        // Taken after the other user's change, so an equal snapshot later means that the refused
        // delete itself changed nothing.
        const QString before = TestSupport::snapshot({"kb210t"});
        TestMessages::clear();
        TestMessages::answerNext({true});
        EXPECT_FALSE(VoucherLine::DeleteLines("202505", "100001", "001", "1000", "1100", {"001"}));
        EXPECT_EQ(TestSupport::snapshot({"kb210t"}), before);
        // The question still comes first, since the missing row is noticed when the delete runs.
        // No success message may follow the refusal.
        EXPECT_EQ(TestMessages::texts(), (QStringList{"Check한 경비관련 데이터 1건을 삭제 하시겠습니까 ?", c.refusal}));
    }
}

} // namespace

// Dates typed with one-digit months and days are those dates: the card's limit compares
// with the date, not with its text, and the line stores "yyyy-mm-dd".
TEST_F(VoucherLines, OneDigitDatesAreDatesForTheCardLimitAndTheStore)
{
    // Compared as text, "2025-5-3" would come after "2025-12-31", because 5 is greater than 1, and
    // the card would look expired. As dates, 3 May lies well before the limit.
    Db::exec("UPDATE facardt SET ca_stdt = '2025-12-31'");
    TVoucherLine l = cardSlip(1000);
    l.bldt = "2025-5-3";
    l.stdt = "2025-5-3";
    TestMessages::clear();
    ASSERT_TRUE(VoucherLine::SaveLine(l, kToday)) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(lines("kb_bldt = '2025-05-03' AND kb_stdt = '2025-05-03'"), 1);
    // Past the limit is still past it.
    Db::exec("UPDATE facardt SET ca_stdt = '2025-5-2'");
    TVoucherLine late = cardSlip(1000);
    late.bldt = "2025-5-3";
    TestMessages::clear();
    EXPECT_FALSE(VoucherLine::SaveLine(late, kToday));
    EXPECT_EQ(TestMessages::texts(), QStringList{"카드의 사용 한도일자가 지났습니다."});
    EXPECT_EQ(lines(), 1);
}

// The voucher keeps its own rule of four digits and two; a two-digit month that is none
// gets the same answer, and with January closed "01" meets the lock: nothing is written.
TEST_F(VoucherLines, VoucherMonthsThatAreNoneAreRefusedBeforeTheLock)
{
    // The list mixes two digits that are no month, a single digit, a letter and blanks. They share
    // one answer, and the exact comparison shows that no month question comes with it.
    for (const char *m : {"13", "00", "1", "x", "  "}) {
        TVoucherLine l = cardSlip(1000);
        l.mnth = QString::fromLatin1(m);
        TestMessages::clear();
        EXPECT_FALSE(VoucherLine::SaveLine(l, kToday)) << m;
        EXPECT_EQ(TestMessages::texts(), QStringList{"[년도 4자리] 또는 [월 2자리] 여야 합니다"}) << m;
    }
    // "20x5" has the right length but a letter in it, and "이천" is too short and has no digits. The
    // Korean text is why this loop reads UTF-8.
    for (const char *y : {"20x5", "이천"}) {
        TVoucherLine l = cardSlip(1000);
        l.year = QString::fromUtf8(y);
        TestMessages::clear();
        EXPECT_FALSE(VoucherLine::SaveLine(l, kToday)) << y;
        EXPECT_EQ(TestMessages::texts(), QStringList{"[년도 4자리] 또는 [월 2자리] 여야 합니다"}) << y;
    }
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('61', '202501', 'LOCK')");
    TVoucherLine jan = cardSlip(1000);
    jan.mnth = "01";
    TestMessages::clear();
    // January lies four months before the fixed day, so the month question is answered yes in
    // advance. The save then gets as far as the lock, whose text is searched for among the
    // recorded messages.
    TestMessages::answerNext({true});
    EXPECT_FALSE(VoucherLine::SaveLine(jan, kToday));
    EXPECT_TRUE(TestMessages::texts().join('|').contains("잠금처리")) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(lines(), 0);
}

namespace {

// Amounts as typed or pasted into the voucher line's boxes and saved without Enter: refused
// with the field's name and nothing written, or stored as the number they are.
TEST_F(VoucherLines, TypedAmountsAreReadOrRefusedAtTheSave)
{
    // A taxi line is used because its amount is free. For a private car the rule would reject most
    // of these amounts before their reading could be judged.
    TVoucherLine slip = transportVoucher("TAXI");
    TestMessages::answerNext({true});
    ASSERT_TRUE(VoucherLine::SaveLine(slip, QDate::currentDate())) << TestMessages::texts().join('|').toStdString();
    // NAN marks an entry to be refused. Several have the letter O in place of a zero, one is in
    // exponent form and one has twenty digits. Full-width digits count as 123, and blanks and
    // separators are dropped, so " 1,200 " is 1,200.
    const struct {
        const char *typed;
        double stored; // NAN: refused
    } typed[] = {{"1O0000", NAN}, {"abc", NAN},  {"6OO000", NAN}, {"1,2O0", NAN},   {"12.7", NAN},
                 {"1e3", NAN},    {"12345678901234567890", NAN},   {"１２３", 123}, {" 1,200 ", 1200}};
    // Each row names a box as the refusal does, points to the form's member and gives its column,
    // so one loop body serves both fields.
    const struct {
        const char *name;
        QLineEdit *TAE370F::*box;
        const char *column;
    } boxes[] = {{"금액", &TAE370F::ac_amnt, "kb_amnt"}, {"주행Km", &TAE370F::ac_juhg, "kb_juhg"}};
    for (const auto &b : boxes) {
        for (const auto &t : typed) {
            // A distance may carry a fraction of a km; its box holds eight characters, and a
            // longer figure is refused whole, never cut to its first eight digits.
            const bool km = std::string(b.name) == "주행Km";
            const double stored = km && std::string(t.typed) == "12.7" ? 12.7 : t.stored;
            const std::string at = std::string(b.name) + " \"" + t.typed + "\"";
            // Keeps just the first line, so the new one becomes 002 in every round, the number the
            // stored value is looked up by.
            Db::exec("DELETE FROM kb210t WHERE kb_lino <> '001'");
            // A new form for each entry keeps text or state from the previous one out of the test.
            TAE370F f;
            pickVoucher(f);
            send(f, "MANY_ADD", 2);
            f.ac_jubn->setCurrentIndex(0);
            f.jubnLeave();
            f.ac_cwjcd->setText("C0001");
            f.ac_cwjnm->setText(kCard);
            f.ac_titl->setText("거래처 이동");
            f.ac_stdt->setText("2025-05-12");
            f.ac_sudn->setCurrentText("TAXI");
            f.ac_stjs->setText("본사");
            f.ac_enjs->setText("판교");
            f.ac_time->setText("13:00");
            f.ac_tim2->setText("13:40");
            // Distance and amount first get good values, then the box under test is overwritten. A
            // refusal can thus be put down to that one entry. No leave handler runs after it, so
            // the save has to read the text itself.
            f.ac_juhg->setText("12");
            f.ac_amnt->setText("5,000");
            (f.*b.box)->setText(QString::fromUtf8(t.typed));
            const int before = lines();
            TestMessages::clear();
            send(f, "SAVE");
            // NAN compares unequal even to itself, so the marker has to be recognised with isnan
            // and not with ==.
            if (std::isnan(stored)) {
                EXPECT_TRUE(TestMessages::contains(QStringLiteral("[%1] 금액을 확인해 주세요.").arg(QString::fromUtf8(b.name))))
                    << at << ": " << TestMessages::texts().join('|').toStdString();
                EXPECT_EQ(lines(), before) << at;
            } else {
                EXPECT_TRUE(TestMessages::contains("입력 되었습니다")) << at << ": " << TestMessages::texts().join('|').toStdString();
                EXPECT_DOUBLE_EQ(Db::scalar(QStringLiteral("SELECT %1 FROM kb210t WHERE kb_lino = '002'").arg(QString::fromLatin1(b.column)))
                                     .toDouble(),
                                 stored)
                    << at;
            }
        }
    }
}

} // namespace
