// Keyword settlement screen (271) as the keyword team works it: the amounts proposed on
// Enter, the fifteen checks, frozen rows, copy, the re-agency payment resolution, the upload
// workbook and the hand-over.

#include "tests/online/OnlineFixture.h"
#include "tests/online/EntryFills.h"

#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/keyword/KeywordSettlement.h"
#include "online/keyword/ON271P.h"
#include "tests/core/ExcelTestPython.h"

#include "core/Paths.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <functional>

using namespace OnlineTest;
using KeywordSettlement::TAmountBox;
using KeywordSettlement::TAmounts;

namespace {

// Drives the settlement form TON271F the way a user does, through its boxes, grid clicks and
// messages, and then compares the me620t rows, the messages shown and the files produced. SetUp
// lays down the codes that a filled form refers to, fill() brings a form to a state that can be
// saved, and makeRow() puts finished settlements straight into the table, bypassing the form's
// checks. Tests that act on ticked rows go through tick(), which reloads the grid first, so rows
// must be in the table before it is called. The rounding rules are tested apart from the form, by
// calling KeywordSettlement::applyRule on plain values.
class KeywordSettlementTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        makeKind("3", "1", "정산");
        makeKind("4", "A", "선발행");
        makeClient("C0001", "다시대행");
        // The bank name, account number and holder set here are the texts the resolution test
        // looks for on the printed page; changing one means changing both.
        Db::exec("UPDATE client SET ad_bknm = '누리은행', ad_bkno = '333-444', ad_bklm = '다시대행(주)' WHERE ad_clcd = 'C0001'");
        Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0001', '001', '봄')");
        Db::exec("INSERT INTO me502t (in_mscd, in_gjcd, in_clcd, in_clnm, in_jigb, in_blku) VALUES ('B0001', 'G01', 'A0001', '한빛계정', '1', 'A')");
        // Ties medium 60001 to company B0001, the code ac_mscd is expected to hold after the fill.
        // The account row G01 above carries the same company, so the two have to stay in step.
        Db::exec("INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd) VALUES ('60001', '포털검색', 'B0001')");
        // The product's own rate is 15 while the saved row is expected to hold 13, so a test that
        // found 15 in in_suul would show the product's rate had replaced the entered one.
        Db::exec("INSERT INTO me503t (in_mecd, in_sbcd, in_sbnm, in_youl) VALUES ('60001', 'P1', '파워링크', 15)");
    }
    void fill(TON271F &f)
    {
        fillKeywordSettlement(f);
    }
    // An empty cgst or dhcd is stored as NULL, not as empty text: by default the row is unbilled
    // and belongs to re-agency C0001. Passing {} for dhcd gives a row without a re-agency.
    static void makeRow(const QString &yymm, const QString &ilno, const QString &cgst = {}, const QString &dhcd = QStringLiteral("C0001"))
    {
        // The amounts agree with their rates: 200,000 at 13 % is 26,000, at 5 % it is 10,000, and
        // each VAT is a tenth. The footer sums expected in the tests build on these numbers.
        // in_mosb is not in the list and stays NULL until the form changes the row.
        Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_kubn, in_clcd, in_brcd, in_cgcd, in_mecd, in_mscd, in_gjcd, in_desc, "
                 "in_dhcd, in_dhul, in_aebn, in_aetm, in_aesb, in_wjmt, in_wjvt, in_suul, in_sumt, in_suvt, in_dhmt, in_dhvt, in_wjdt, "
                 "in_indt, in_wjst, in_cgst, in_chng, in_blku, in_seqn, in_insb) VALUES (:p_y, :p_i, '1', 'A0001', '001', 'A0001', "
                 "'60001', 'B0001', 'G01', '기존', :p_d, 5, 'B1', 'T1', 'S0001', 200000, 20000, 13, 26000, 2600, 10000, 1000, "
                 "'2026-01-31', '2026-01-02', '1', :p_c, 'O', 'A', '01', 'S0001')",
                 {{":p_y", yymm}, {":p_i", ilno}, {":p_c", cgst.isEmpty() ? QVariant() : QVariant(cgst)},
                  {":p_d", dhcd.isEmpty() ? QVariant() : QVariant(dhcd)}});
    }
    // One text for the whole table, used to compare it before and after a refused save. NULL
    // joined to text gives NULL, so in_mosb needs its COALESCE; an untouched row 005 reads
    // "202601005기존-".
    static QString rows() { return text("SELECT LIST(in_yymm || in_ilno || in_desc || COALESCE(in_mosb, '-'), ';') FROM me620t"); }
    // Rows are found by serial alone, so the wanted serials must be unique among the loaded rows.
    // Earlier ticks do not survive the reload: the resolution test ticks 001 and 003, then 001 and
    // 002, and the prompt counts 2 rows, not 3.
    void tick(TON271F &f, const QStringList &ilnos)
    {
        f.LoadGrid();
        for (const QString &i : ilnos)
            f.View1->setTicked(f.View1->locate({"ILNO"}, {i}), true);
    }
};

// Sends a toolbar-style message whose NUM value picks the variant. MANY_PRINT with 1 is the
// hand-over, with 2 or 3 it reaches the payment resolution, and MANY_EXCEL with 2 writes the
// upload form.
void sendNum(TMsgForm &f, const QString &code, int num)
{
    TValueList p;
    p.SetIntegers(QStringLiteral("NUM"), num);
    f.ReceiveMsg(code, p);
}

// Each case names the box just left, the amounts before and the amounts after. Rounding goes down,
// not towards zero: a tenth of -12,345 is -1,234.5 and becomes -1,235.
TEST_F(KeywordSettlementTest, AmountRulesFloorTheExactDecimalProductAndLeaveTheOtherBoxes)
{
    struct Case {
        const char *why;
        TAmountBox box;
        TAmounts in;
        TAmounts out;
    };
    // Builds the eight values in the order settlement, its VAT, commission rate, commission, its
    // VAT, re-agency rate, fee, its VAT. Rates are text, so an empty rate can be told from "0".
    auto a = [](double wjmt, double wjvt, const char *suul, double sumt, double suvt, const char *dhul, double dhmt, double dhvt) {
        return TAmounts{wjmt, wjvt, QString::fromLatin1(suul), sumt, suvt, QString::fromLatin1(dhul), dhmt, dhvt};
    };
    // Rules chain: -1,005 at 15 % is -150.75, floored to -151, and the VAT is then taken from that
    // floored figure, -15.1, giving -16. The re-agency fee is 7 % of the settlement amount
    // 1,000,000, so 70,000, and not 7 % of the commission 130,000. Where a base or rate is zero or
    // empty, the old figures must stay as they were, which is why those cases start with odd
    // values such as 55 and 5.
    const Case cases[] = {
        {"VAT", TAmountBox::Settlement, a(12345, 0, "", 0, 0, "", 0, 0), a(12345, 1234, "", 0, 0, "", 0, 0)},
        {"negative VAT", TAmountBox::Settlement, a(-12345, 0, "", 0, 0, "", 0, 0), a(-12345, -1235, "", 0, 0, "", 0, 0)},
        {"zero amount keeps VAT", TAmountBox::Settlement, a(0, 77, "", 0, 0, "", 0, 0), a(0, 77, "", 0, 0, "", 0, 0)},
        {"13 % of 1,000,000 exactly", TAmountBox::CommissionRate, a(1000000, 0, "13", 0, 0, "", 0, 0), a(1000000, 0, "13", 130000, 13000, "", 0, 0)},
        {"rate with zero amount", TAmountBox::CommissionRate, a(0, 0, "13", 55, 5, "", 0, 0), a(0, 0, "13", 55, 5, "", 0, 0)},
        {"empty rate", TAmountBox::CommissionRate, a(1000, 0, "", 55, 5, "", 0, 0), a(1000, 0, "", 55, 5, "", 0, 0)},
        {"negative commission", TAmountBox::CommissionRate, a(-1005, 0, "15", 0, 0, "", 0, 0), a(-1005, 0, "15", -151, -16, "", 0, 0)},
        {"commission VAT", TAmountBox::Commission, a(0, 0, "", 1009, 0, "", 0, 0), a(0, 0, "", 1009, 100, "", 0, 0)},
        {"re-agency fee from the settlement amount", TAmountBox::ReagencyRate, a(1000000, 0, "13", 130000, 0, "7", 0, 0),
         a(1000000, 0, "13", 130000, 0, "7", 70000, 7000)},
        {"re-agency rate without commission", TAmountBox::ReagencyRate, a(1000000, 0, "", 0, 0, "7", 3, 1), a(1000000, 0, "", 0, 0, "7", 3, 1)},
        {"re-agency rate 0", TAmountBox::ReagencyRate, a(1000, 0, "", 100, 0, "0", 3, 1), a(1000, 0, "", 100, 0, "0", 3, 1)},
        {"re-agency VAT", TAmountBox::ReagencyFee, a(0, 0, "", 0, 0, "", -19, 0), a(0, 0, "", 0, 0, "", -19, -2)},
    };
    for (const Case &c : cases) {
        TAmounts got = c.in;
        KeywordSettlement::applyRule(c.box, got);
        // All six amounts are compared, not just the one the rule sets, so a rule that touches a
        // neighbouring box fails too. Exact comparison of doubles works because the results are
        // whole numbers.
        EXPECT_EQ(QList<double>({got.wjmt, got.wjvt, got.sumt, got.suvt, got.dhmt, got.dhvt}),
                  QList<double>({c.out.wjmt, c.out.wjvt, c.out.sumt, c.out.suvt, c.out.dhmt, c.out.dhvt}))
            << c.why;
    }
}

// One long scenario in which the steps depend on each other: the row saved first as 001 is later
// changed, billed, summed and copied.
TEST_F(KeywordSettlementTest, NewUserSavesChangesCopiesAndHandsOverASettlement)
{
    TON271F f;
    EXPECT_EQ(f.windowTitle(), "키워드 정산관리(ON271F)");
    fill(f);
    EXPECT_EQ(f.ac_mscd->text(), "B0001");
    EXPECT_TRUE(f.ac_msnm->text().isEmpty()); // the media's company: code only
    EXPECT_EQ(f.ac_sbnm->text(), "파워링크");
    EXPECT_EQ(f.ac_blku->currentText(), "A.선발행");
    // 13 % of the 1,000,000 entered; the 50,000 below is 5 % of the same amount, not of the
    // commission.
    EXPECT_EQ(f.ac_sumt->text(), "130,000");
    EXPECT_EQ(f.ac_dhmt->text(), "50,000");
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입력 되었습니다."});
    // The expected text starts with serial 001, kind 1, product P1, re-agency C0001 and rate 5 run
    // together. Between "01" and the last bar, in_cgdt, in_wjst, in_jigb and in_bknm add nothing,
    // so they must be stored as empty text: a single NULL among the joined columns would make the
    // whole result NULL.
    EXPECT_EQ(text("SELECT in_ilno || in_kubn || in_sbcd || in_dhcd || CAST(in_dhul AS INTEGER) || '|' || CAST(in_wjmt AS INTEGER) || '/' || "
                   "CAST(in_wjvt AS INTEGER) || '/' || CAST(in_suul AS INTEGER) || '/' || CAST(in_sumt AS INTEGER) || '/' || "
                   "CAST(in_suvt AS INTEGER) || '/' || CAST(in_dhmt AS INTEGER) || '/' || CAST(in_dhvt AS INTEGER) || '|' || in_chng || "
                   "in_blku || in_seqn || in_cgdt || in_wjst || in_jigb || in_bknm || '|' || in_indt || in_insb FROM me620t"),
              "0011P1C00015|1000000/100000/13/130000/13000/50000/5000|OA01|" + QDate::currentDate().toString("yyyy-MM-dd") + "S0001");
    // After a save the form is back in entry mode with its amounts cleared, so a further save
    // needs a new fill.
    EXPECT_EQ(f.mode(), "입력");
    EXPECT_TRUE(f.ac_wjmt->text().isEmpty());

    // Change it; the billing state stays.
    Db::exec("UPDATE me620t SET in_cgst = '1'");
    f.LoadGrid();
    // The click on the grid row is what switches the form from entry to change mode; SAVE then
    // updates the row instead of adding one.
    f.View1CellClick(f.View1->locate({"ILNO"}, {"001"}));
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_EQ(f.ac_suul->currentText(), "13");
    EXPECT_EQ(f.ac_segm->currentText().left(1), "O");
    f.ac_desc->setText("1월 정산 수정");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정 되었습니다."});
    // The description is new, the state '1' written behind the form's back is still there, and
    // in_mosb now names the person who changed the row.
    EXPECT_EQ(text("SELECT in_desc || in_cgst || in_mosb FROM me620t"), "1월 정산 수정1S0001");

    // The list: billed figures from the billing state, the eleven footer sums.
    Db::exec("UPDATE me620t SET in_cgst = '2'");
    // State '1' does not count as billed. Only row 001, set to '2' above, may enter the billed
    // columns.
    makeRow("202601", "002", "1");
    f.LoadGrid();
    const int rec = f.View1->locate({"ILNO"}, {"001"});
    EXPECT_EQ(f.View1->value(rec, "CGST").toString(), "청구");
    EXPECT_EQ(f.View1->value(rec, "SEGM").toString(), "발행");
    // Billed is 1,000,000 from row 001 alone, while the settlement sum is 1,000,000 + 200,000 =
    // 1,200,000. The re-agency total includes VAT: 55,000 + 11,000 = 66,000.
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("CGMT")).toDouble(), 1000000.0);
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("WJMT")).toDouble(), 1200000.0);
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("DHTT")).toDouble(), 66000.0);
    QStringList sums;
    // Collects summed columns in grid order, so moving a column fails the comparison as well as
    // adding or dropping a sum. The tick column is passed over, since it is no amount.
    for (int c = 0; c < f.View1->columnCount(); ++c)
        if (f.View1->column(c).footer == TGridSummary::Sum && c != f.View1->tickColumn())
            sums << f.View1->column(c).field;
    EXPECT_EQ(sums, QStringList({"CGMT", "CGVT", "CGTT", "WJMT", "WJVT", "WJTT", "SUMT", "SUVT", "DHMT", "DHVT", "DHTT"}));

    // Copy both into a month whose largest serial is 007: 008 and 009, unbilled, entry date kept.
    makeRow("202602", "007");
    tick(f, {"001", "002"});
    f.Pop_copyClick();
    f.B_year->setCurrentText("2026");
    f.B_mnth->setCurrentText("02");
    TestMessages::clear();
    f.CopyBTNClick();
    EXPECT_TRUE(TestMessages::contains("복사이동 처리 되었습니다.!"));
    // Serial 008 is the copy of row 002 and 009 that of row 001, so new serials do not follow the
    // old ones. Billing state and changer come out empty, though the source 001 had both, while
    // in_wjst is carried over ('1' for the first, empty for the second). The inner ORDER BY gives
    // LIST its row order.
    EXPECT_EQ(text("SELECT LIST(in_ilno || COALESCE(in_cgst, '') || COALESCE(in_mosb, '') || in_wjst || in_indt || in_desc, ';') "
                   "FROM (SELECT * FROM me620t WHERE in_yymm = '202602' AND in_ilno > '007' ORDER BY in_ilno)"),
              "00812026-01-02기존;009" + QDate::currentDate().toString("yyyy-MM-dd") + "1월 정산 수정");

    // The hand-over to the request documents.
    sendNum(f, "MANY_PRINT", 1);
    const TPublicVar &v = PublicVar();
    // The receiving documents read RetInfo by position, so slot 9 must hold this marker and slot 5
    // the code A0001.
    EXPECT_EQ(v.RetInfo[9], "Jung");
    EXPECT_EQ(v.RetInfo[5], "A0001");
    f.show();
    f.resize(1400, 820);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON271F.png")));
}

// Every case starts from a form that could be saved and spoils one thing, so the message shown
// belongs to that one check.
TEST_F(KeywordSettlementTest, EveryCheckShowsItsMessageAndWritesNothing)
{
    // This row serves the "billed" case, which loads serial 005, and gives the before and after
    // comparison something to hold.
    makeRow("202601", "005", "2");
    // The message is matched as a beginning, not in full. An empty focus means the case makes no
    // claim about the cursor, and answerNo queues a No for the question the save asks.
    struct Case {
        const char *why;
        std::function<void(TON271F &)> change;
        const char *message;
        const char *focus;
        bool answerNo = false;
    };
    const Case cases[] = {
        {"month", [](TON271F &f) { f.ac_bmmm->setCurrentText(""); }, "적용년 또는 적용월이 부족 합니다. ", "ac_bmyy"},
        {"locked", [](TON271F &) { lockMonth("202601", "42"); }, "온라인 키워드 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다", ""},
        {"no serial", [](TON271F &f) { f.Group3->setMode("수정"); }, "수정 할 일련번호가 없습니다", ""},
        {"gone", [](TON271F &f) { f.Group3->setMode("수정"); f.ac_ilno->setText("099"); }, "수정 할 데이터가 없습니다.!!", ""},
        {"billed", [](TON271F &f) { f.Group3->setMode("수정"); f.ac_ilno->setText("005"); }, "[청구요청서]를 발행 했습니다. 수정 할 수 없습니다.!!", ""},
        {"kind", [](TON271F &f) { f.ac_kubn->setCurrentText("7.없음"); }, "구분코드 7가 DataBase에 없습니다. ", "ac_kubn"},
        {"issue method", [](TON271F &f) { f.ac_blku->setCurrentText("Z.없음"); }, "발행방법코드 Z가 DataBase에 없습니다. ", "ac_blku"},
        {"advertiser", [](TON271F &f) { f.ac_clcd->clear(); }, "광고주코드가  없습니다. ", "ac_clcd"},
        {"brand", [](TON271F &f) { f.ac_brcd->clear(); }, "브랜드코드가  없습니다. ", "ac_brcd"},
        {"billing party", [](TON271F &f) { f.ac_cgcd->clear(); }, "청구처코드가  없습니다. ", "ac_cgcd"},
        {"settlement party", [](TON271F &f) { f.ac_mscd->clear(); }, "정산금액이 있으면 정산처 코드가 있어야 합니다. ", "ac_mscd"},
        {"re-agency", [](TON271F &f) { f.ac_dhcd->clear(); }, "재대행료가 있으면 재대행처 코드가 있어야 합니다. ", "ac_dhcd"},
        {"account", [](TON271F &f) { f.ac_gjcd->clear(); }, "계정NO가  없습니다. ", "ac_gjcd"},
        {"all zero", [](TON271F &f) { for (QLineEdit *e : {f.ac_wjmt, f.ac_sumt, f.ac_dhmt}) e->clear(); }, "정산금액, 수수료, 재대행료 모두 0 입니다. ", ""},
        {"description", [](TON271F &f) { f.ac_desc->clear(); }, "내용이 없습니다. ", "ac_desc"},
        {"person", [](TON271F &f) { f.ac_aesb->clear(); }, "사원번호가 없습니다. 당당자 성명을 기록한 후 Enter를 눌러 주세요", "ac_aenm"},
        {"team", [](TON271F &f) { f.ac_tmcd->clear(); }, "부서코드가 없습니다. 당당자 성명을 기록한 후 Enter를 눌러 주세요", "ac_aenm"},
        {"division", [](TON271F &f) { f.ac_bncd->clear(); }, "본부코드가 없습니다. 당당자 성명을 기록한 후 Enter를 눌러 주세요", "ac_aenm"},
        {"date", [](TON271F &f) { f.ac_wjdt->setText("2026-13-01"); }, "정산일자가 정확하지 않습니다", "ac_wjdt"},
        {"other month, No", [](TON271F &f) { f.ac_wjdt->setText("2026-02-03"); },
         "적용년월 [2026-01] 과 정산일 [2026-02] 의 년월이\n같지 않습니다. 계속 하시겠습니까?", "ac_wjdt", true},
        {"tax invoice", [](TON271F &f) { f.ac_segm->setCurrentText("Y"); }, "세금계산서는 처음값은 [O or X] 값이어야 합니다.", "ac_segm"},
        {"rate no number", [](TON271F &f) { f.ac_suul->setCurrentText("1a"); }, "처리실패.", ""},
    };
    // Taken once, before the loop: as no case may write, the same text holds for all of them.
    const QString before = rows();
    for (const Case &c : cases) {
        TON271F f;
        f.show();
        fill(f);
        // The change comes after the fill, because the fill would otherwise put the spoiled box
        // right again.
        c.change(f);
        // Puts the cursor on the description first, so that a case expecting another box shows
        // that the check itself moved it there.
        f.ac_desc->setFocus();
        TestMessages::clear();
        // The answer has to be queued before SAVE, because the question comes up and is answered
        // inside that call.
        if (c.answerNo)
            TestMessages::answerNext({false});
        send(f, "SAVE");
        // Exactly one message: the save stops at the first failed check. ASSERT is used because
        // the next line reads element 0, which does not exist if nothing was shown.
        ASSERT_EQ(TestMessages::all().size(), 1u) << c.why << TestMessages::texts().join("|").toStdString();
        EXPECT_TRUE(TestMessages::all()[0].text.startsWith(QString::fromUtf8(c.message))) << c.why << " " << TestMessages::all()[0].text.toStdString();
        if (*c.focus)
            EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), c.focus) << c.why;
        EXPECT_EQ(rows(), before) << c.why;
        // Lifts the lock set by the "locked" case; left in place, it would stop every later case
        // with the lock message.
        Db::exec("DELETE FROM dblock");
    }
    // The other month answered Yes saves; an empty settlement date of a zero amount asks too.
    TON271F f;
    fill(f);
    f.ac_wjdt->setText("2026-02-03");
    TestMessages::clear();
    send(f, "SAVE");
    // No answer is queued, and the save goes through, so an unqueued question counts as Yes. The
    // question itself is message 0, the success message is 1.
    EXPECT_EQ(TestMessages::texts().value(1), "입력 되었습니다.");
    // The save has cleared the form, so it is filled again before the second half.
    fill(f);
    // With no settlement amount the party code may be empty as well. The commission and fee stay
    // filled, which keeps the check for all amounts being zero from stopping the save before the
    // date question.
    f.ac_wjmt->clear();
    f.ac_mscd->clear();
    f.ac_wjdt->clear();
    TestMessages::clear();
    TestMessages::answerNext({false});
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::texts().value(0).startsWith("적용년월 [2026-01] 과 정산일 []"));
}

// Covers two kinds of frozen row, billed and with a payment request issued, and then month locks
// for delete and copy. The count of 3 at each stage shows that nothing was removed or added.
TEST_F(KeywordSettlementTest, BilledRowsStayAndDeleteTestsEachRowsOwnMonth)
{
    makeRow("202601", "001");
    makeRow("202601", "002", "2");
    makeRow("202601", "003");
    TON271F f;
    f.ac_bmyy->setCurrentText("2026");
    f.ac_bmmm->setCurrentText("01");
    tick(f, {"001", "002", "003"});
    send(f, "DELETE");
    // One billed row among the three refuses the whole delete, so 001 and 003 stay too. It is also
    // the only message, which means the refusal comes before any question.
    EXPECT_EQ(TestMessages::texts(), QStringList{"[청구요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"});
    // Swaps the reason row 002 is frozen, from billed to payment requested. The grid was loaded
    // before this update, so the new message shows that the state is read from the table again.
    Db::exec("UPDATE me620t SET in_cgst = NULL, in_wjst = '2' WHERE in_ilno = '002'");
    f.View1CellClick(f.View1->locate({"ILNO"}, {"002"}));
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[지급요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me620t"), 3);

    // The row's own month is locked though the boxes show an open one.
    lockMonth("202601", "42");
    tick(f, {"001"});
    // The month box is changed only after the row of 202601 is ticked. A delete that tested the
    // boxes would find 202603 open and go ahead.
    f.ac_bmmm->setCurrentText("03");
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{Keyword::msgLocked()});
    // ...and no copy into a locked month.
    f.ac_bmmm->setCurrentText("01");
    // The box is back on 01 before this reload, so that row 001 is in the grid to be ticked. The
    // lock on 202601 still stands and now blocks the month as a copy target.
    tick(f, {"001"});
    f.Pop_copyClick();
    f.B_year->setCurrentText("2026");
    f.B_mnth->setCurrentText("01");
    TestMessages::clear();
    f.CopyBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{Keyword::msgLocked()});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me620t"), 3);
}

TEST_F(KeywordSettlementTest, ResolutionNeedsAReagencyOnEveryRowAndPrintsOneDocumentPerRow)
{
    makeRow("202601", "001");
    makeRow("202601", "002");
    makeRow("202601", "003", {}, {});
    // Gives row 002 amounts that no other row has, so the printed 12,345, 1,234 and their sum
    // 13,579 can only come from it.
    Db::exec("UPDATE me620t SET in_dhmt = 12345, in_dhvt = 1234 WHERE in_ilno = '002'");
    QDir().mkpath(TPaths::reportFolder());
    const QString src = QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/ON271FR.fr3");
    // QFile::copy does not overwrite, so a report left by an earlier run must be removed first or
    // the copy fails.
    QFile::remove(TPaths::reportFile("ON271FR"));
    ASSERT_TRUE(QFile::copy(src, TPaths::reportFile("ON271FR")));
    TON271F f;
    f.ac_bmyy->setCurrentText("2026");
    f.ac_bmmm->setCurrentText("01");
    std::vector<QString> pdfs;
    // Takes the place of the real output and saves each finished report as a numbered PDF. It
    // holds a reference to the local list pdfs, so it must be taken out again before this test
    // ends. The page image is made for the first document only.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const QString pdf = TestSupport::grabFile(QStringLiteral("ON271FR-%1.pdf").arg(pdfs.size() + 1));
        EXPECT_TRUE(rep.exportPdf(pdf, 150));
        if (pdfs.empty())
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("ON271FR.png"), 96));
        pdfs.push_back(pdf);
        return true;
    });
    tick(f, {"001", "003"});
    // Row 003 has no re-agency, and that stops the whole print: row 001, which has one, gives no
    // document either.
    sendNum(f, "MANY_PRINT", 2);
    EXPECT_EQ(TestMessages::texts(), QStringList{"Check한 데이터 중 재대행처 코드가 없는 Row가 있습니다.!!"});
    EXPECT_TRUE(pdfs.empty());
    tick(f, {"001", "002"});
    TestMessages::clear();
    sendNum(f, "MANY_PRINT", 3);
    TReport::setOutputHook({});
    EXPECT_EQ(TestMessages::texts(), QStringList{"Check된 데이터 2건을 출력 하시겠습니까 ?"});
    // ASSERT, since the loop below would pass without checking anything if the list were empty.
    ASSERT_EQ(pdfs.size(), 2u);
    for (const QString &p : pdfs)
        EXPECT_GT(QFileInfo(p).size(), 1000);

    // The document's data: the re-agency's bank and the footer sums.
    TReport rep;
    QString error;
    // Builds the document for one row from its month and serial, without form, ticks or question,
    // so its contents can be read directly.
    ASSERT_TRUE(KeywordSettlement::prepareResolution(rep, {"202601", "002"}, &error)) << error.toStdString();
    const TReportDataSet *d = rep.dataSet("FRDSTR");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->rowCount(), 1);
    QStringList texts;
    for (const auto &page : rep.preparedPages())
        texts << page.texts();
    // contains() compares whole text items, so every figure must stand alone on the page with its
    // thousands separators.
    for (const char *want : {"키워드 재대행처 지급결의서", "누리은행", "333-444", "다시대행(주)", "12,345", "1,234", "13,579"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(want))) << want;
}

// Checks the empty workbook that is handed out for filling in. openpyxl reads it back, so the
// styles are tested as stored in the file.
TEST_F(KeywordSettlementTest, UploadFormHasTheSixHeadingsYellowBoldBorderedAndWide)
{
    TON271F f;
    sendNum(f, "MANY_EXCEL", 2);
    const QString file = TExcelFiles::lastOpenedFile();
    ASSERT_TRUE(QFileInfo::exists(file));
    // Seven heading cells are read but only six are checked for style; the seventh shows where the
    // headings end.
    const QJsonObject o = ExcelTestPython::runJson(
        "import sys, json, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "cells = [ws.cell(1, c) for c in range(1, 8)]\n"
        "print(json.dumps({'heads': [c.value for c in cells],"
        " 'fill': [c.fill.fgColor.rgb for c in cells[:6]], 'bold': [c.font.b for c in cells[:6]],"
        " 'size': [c.font.sz for c in cells[:6]], 'border': [c.border.left.style for c in cells[:6]],"
        " 'width': [ws.column_dimensions[l].width for l in 'ABCDEF']}))\n",
        {file});
    // The last element is a JSON null, so a seventh heading would fail the test.
    EXPECT_EQ(o["heads"].toArray(), QJsonArray({"계정코드", "광고비", "부가세", "담당자", "상품코드", "세금", QJsonValue()}));
    for (int c = 0; c < 6; ++c) {
        // The colour is read with its alpha value in front, so only the last six digits are
        // compared.
        EXPECT_TRUE(o["fill"].toArray()[c].toString().endsWith("FFFF00")) << c;
        EXPECT_TRUE(o["bold"].toArray()[c].toBool()) << c;
        EXPECT_EQ(o["size"].toArray()[c].toDouble(), 10.0) << c;
        EXPECT_EQ(o["border"].toArray()[c].toString(), "thin") << c;
        // A stored column width can differ a little from the width asked for, hence the tolerance.
        EXPECT_NEAR(o["width"].toArray()[c].toDouble(), 20.0, 0.8) << c;
    }
}

} // namespace
