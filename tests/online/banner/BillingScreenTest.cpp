// Banner sales billing as a user works it: a chosen project's billing lines with their
// first purchase row, the ordered checks, the billing request lock, the month locks, the
// proposed VAT and commission, and the hand-over to the request screen.

#include "tests/online/OnlineFixture.h"
#include "tests/online/EntryFills.h"

#include "core/grid/Grid.h"
#include "online/banner/BannerBilling.h"
#include "core/Load.h"
#include "core/Main.h"
#include <QCoreApplication>
#include <QPushButton>
#include <QTabBar>
#include "online/banner/ON262P.h"
#include "online/banner/ON263P.h"

#include <QComboBox>
#include <QLineEdit>

using namespace OnlineTest;

namespace {

class BillingScreenTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        makeProject(kPrno);
    }
    void choose(TON262F &f, const QString &prno = kPrno)
    {
        f.ac_pryy->setCurrentText(prno.left(4));
        f.ac_prmm->setCurrentText(prno.mid(4, 2));
        f.ac_prno->setText(prno.mid(6));
        f.SelectTypedProject();
    }
    // A line billed and settled in January, as a user enters it.
    void fill(TON262F &f)
    {
        fillBilling(f);
    }
    void clickLine(TON262F &f, const QString &ilno)
    {
        f.Search_Line();
        const int rec = f.View1->locate({"ILNO"}, {ilno});
        ASSERT_GE(rec, 0);
        f.View1CellClick(rec);
    }
    QString row(const QString &ilno, const QString &dtno)
    {
        return text("SELECT in_yymm || '|' || in_kubn || '|' || COALESCE(in_cgcd, '-') || '|' || COALESCE(in_mscd, '-') || '|' || "
                    "CAST(in_cgmt AS INTEGER) || '|' || CAST(in_cgvt AS INTEGER) || '|' || CAST(in_wjmt AS INTEGER) || '|' || "
                    "CAST(in_wjvt AS INTEGER) || '|' || CAST(in_sumt AS INTEGER) || '|' || CAST(in_suvt AS INTEGER) || '|' || "
                    "in_sett || '|' || COALESCE(in_jubn, 'null') || '|' || in_seqn || '|' || in_cgdt "
                    "FROM me530t WHERE in_prno = :p AND in_ilno = :i AND in_dtno = :d",
                    {{":p", kPrno}, {":i", ilno}, {":d", dtno}});
    }
};

TEST_F(BillingScreenTest, NewUserSavesALineWithItsPurchaseRowChangesItUntilTheRequestIsIssued)
{
    TON262F f;
    EXPECT_EQ(f.windowTitle(), "배너 매출청구관리(ON262F)");
    choose(f);
    EXPECT_EQ(f.View2->focusedValue("PRO_NO").toString(), "P-2026-01-001");
    fill(f);
    // The proposals: VAT floored, commission by the money rule (13 % of 900 is 117).
    EXPECT_EQ(f.ac_cgvt->text(), "100");
    EXPECT_EQ(f.ac_wjvt->text(), "90");
    EXPECT_EQ(f.ac_susu->text(), "117");
    EXPECT_EQ(f.ac_suvt->text(), "11");
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입력 되었습니다."});
    EXPECT_EQ(row("001", "00"), "202601|A|A0001|B0001|1005|100|900|90|117|11|1||01|2026-01-31");
    EXPECT_EQ(row("001", "01"), "202601|A|A0001|B0001|1005|100|900|90|117|11|1|null|01|2026-01-31");
    EXPECT_EQ(text("SELECT in_insb FROM me530t WHERE in_dtno = '01'"), "S0001");
    EXPECT_EQ(f.mode(), "입력");
    EXPECT_TRUE(f.ac_ilno->text().isEmpty());
    EXPECT_EQ(f.ac_cgmt->text(), "0");
    EXPECT_EQ(f.View1->focusedValue("ILNO").toString(), "001");
    EXPECT_EQ(f.View2->focusedValue("CNT").toInt(), 1);

    clickLine(f, "001");
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_EQ(f.ac_kubn->currentText(), "A.광고비");
    EXPECT_EQ(f.View1->value(f.View1->locate({"ILNO"}, {"001"}), "SETT").toString(), "현금");
    EXPECT_EQ(f.ac_sett->currentText(), "1.현금");
    EXPECT_EQ(f.ac_suul->currentText(), "13");
    f.ac_wjmt->setText("800");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList({"수정 되었습니다.", "연결된 정산금액이 정산관리에 있다면 수정 해 주세요."}));
    EXPECT_EQ(text("SELECT CAST(in_wjmt AS INTEGER) || in_mosb FROM me530t WHERE in_dtno = '00'"), "800S0001");
    // The purchase row keeps its amounts and no second one is added.
    EXPECT_EQ(count("SELECT COUNT(*) FROM me530t"), 2);
    EXPECT_EQ(text("SELECT CAST(in_wjmt AS INTEGER) FROM me530t WHERE in_dtno = '01'"), "900");

    f.show();
    f.resize(1200, 800);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON262F.png")));

    Db::exec("UPDATE me530t SET in_cgst = '*' WHERE in_dtno = '00'");
    clickLine(f, "001");
    f.ac_desc->setText("바뀜");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[청구요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"});
    f.Search_Line();
    f.View1->setTicked(0, true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[청구요청서]를 발행 했습니다. 삭제 할 수 없습니다.!!"});
    EXPECT_EQ(text("SELECT in_desc FROM me530t WHERE in_dtno = '00'"), "메인 배너");

    // Cancelled (flag empty): the line is open again; its delete leaves the purchase row.
    Db::exec("UPDATE me530t SET in_cgst = '' WHERE in_dtno = '00'");
    f.Search_Line();
    f.View1->setTicked(0, true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList({"Check된 데이터 1건을 삭제 하시겠습니까 ?", "삭제 되었습니다."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me530t WHERE in_dtno = '00'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM me530t WHERE in_dtno = '01'"), 1);
}

TEST_F(BillingScreenTest, ZeroAmountsSettleTheirPartiesAndALaterSettlementAddsOnePurchaseRow)
{
    TON262F f;
    choose(f);
    fill(f);
    // Commission only: billing party and vendor go empty, payment method "9", no purchase row.
    f.ac_cgmt->setText("0");
    f.ac_cgvt->setText("0");
    f.ac_wjmt->setText("0");
    f.ac_wjvt->setText("0");
    f.ac_susu->setText("50");
    f.ac_sett->setCurrentText("");
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입력 되었습니다."});
    EXPECT_EQ(text("SELECT COALESCE(in_cgcd, '-') || '|' || COALESCE(in_mscd, '-') || '|' || in_sett FROM me530t"), "||9");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me530t"), 1);
    clickLine(f, "001");
    f.ac_mscd->setText("B0001");
    f.ac_wjmt->setText("300");
    f.ac_sett->setCurrentText("2.카드");
    f.ac_cgdt->setText("2026-01-15");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me530t WHERE in_dtno = '01' AND in_wjmt = 300"), 1);
    clickLine(f, "001");
    f.ac_wjmt->setText("400");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me530t WHERE in_dtno <> '00'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM me530t WHERE in_dtno = '01' AND in_wjmt = 300"), 1);
    // A purchase-only line needs a vendor, no billing party.
    send(f, "ADD");
    fill(f);
    f.ac_cgcd->clear();
    f.ac_cgmt->setText("0");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me530t WHERE in_ilno = '002'"), 2);
}

TEST_F(BillingScreenTest, EveryRefusalInItsOrderWritesNothing)
{
    makeProject("202601002", "A0001", "2026-01-31");
    makeLine(kPrno, "005", "00", 100, 0);
    makeLine(kPrno, "006", "00", 100, 0, {}, "*");
    lockMonth("202512");
    struct Case {
        const char *why;
        std::function<void(TON262F &)> set;
        QString message;
        QString prno = kPrno; // the project chosen in the list before the line is entered
    };
    auto month = [](TON262F &f, const QString &y, const QString &m) {
        f.ac_bmyy->setCurrentText(y);
        f.ac_bmmm->setCurrentText(m);
    };
    const std::vector<Case> cases = {
        {"locked applied month", [&](TON262F &f) { month(f, "2025", "12"); f.ac_cgdt->setText("2025-12-31"); f.ac_desc->clear(); },
         "온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"},
        {"no project", [](TON262F &f) { f.ac_prno->setText("009"); }, "해당 Project 번호가 DataBase에 없습니다."},
        {"eight-character number", [](TON262F &f) { f.ac_prno->setText("01"); }, "해당 Project 번호가 DataBase에 없습니다."},
        {"change without line", [](TON262F &f) { f.entry->setMode("수정"); }, "수정 할 일련번호가 부족합니다. Grid에서 선택 후 처리 하세요"},
        {"change of a missing line", [](TON262F &f) { f.entry->setMode("수정"); f.ac_ilno->setText("077"); }, "수정 할 데이터가 없습니다.!!"},
        {"change of a requested line", [](TON262F &f) { f.entry->setMode("수정"); f.ac_ilno->setText("006"); },
         "[청구요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"},
        // Another project is chosen in the list, as a user must: a number typed over the
        // chosen one names no project.
        {"new line of a closed project", [](TON262F &) {}, "해당 Project 번호가 마감 되었습니다. 처리 할 수 없습니다.", "202601002"},
        {"number typed over the chosen project", [](TON262F &f) { f.ac_prno->setText("002"); }, "해당 Project 번호가 DataBase에 없습니다."},
        {"unknown kind", [](TON262F &f) { f.ac_kubn->setCurrentText("Q.없음"); }, "구분코드 Q가 DataBase에 없습니다. "},
        {"no applied month", [&](TON262F &f) { month(f, "2026", ""); }, "적용년 또는 적용월이 부족 합니다. "},
        {"applied month outside the year", [&](TON262F &f) { month(f, "2026", "13"); }, "적용년 또는 적용월이 부족 합니다. "},
        {"unknown billing party", [](TON262F &f) { f.ac_cgcd->setText("Z9999"); }, "청구처 코드가 DataBase에 없습니다"},
        {"billing without party", [](TON262F &f) { f.ac_cgcd->clear(); }, "청구금액이 있으면 청구처 코드가 있어야 합니다. "},
        {"settlement without vendor", [](TON262F &f) { f.ac_mscd->clear(); }, "지급금액이 있으면 거래처 코드가 있어야 합니다. "},
        {"all zero", [](TON262F &f) { for (QLineEdit *e : {f.ac_cgmt, f.ac_wjmt, f.ac_susu}) e->setText("0"); },
         "청구금액, 지급금액, 수수료가 모두 0 입니다. "},
        {"no content", [](TON262F &f) { f.ac_desc->setText("  "); }, "내용이 없습니다. "},
        {"bad input date", [](TON262F &f) { f.ac_indt->setText("2026-02-30"); }, "입력일자가 정확하지 않습니다"},
        {"bad billing date", [](TON262F &f) { f.ac_cgdt->setText("2026-01-32"); }, "청구일자가 정확하지 않습니다"},
        {"billing date in another month", [](TON262F &f) { f.ac_cgdt->setText("2026-02-01"); },
         "적용년월 [2026-01] 과 청구년월 [2026-02] 이 같지 않습니다"},
        {"empty billing date is today", [](TON262F &f) { f.ac_cgdt->clear(); },
         "적용년월 [2026-01] 과 청구년월 [" + QDate::currentDate().toString("yyyy-MM") + "] 이 같지 않습니다"},
        {"payment method 9 with settlement", [](TON262F &f) { f.ac_sett->setCurrentText("9."); }, "결제값은 [1.현금 or 2.카드]이어야 합니다."},
        {"no payment method", [](TON262F &f) { f.ac_sett->setCurrentText(""); }, "결제값 [1.현금 or 2.카드]를 선택해 주세요."},
    };
    const QString before = snapshot();
    for (const Case &c : cases) {
        TON262F f;
        choose(f, c.prno);
        fill(f);
        c.set(f);
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message}) << c.why;
        EXPECT_EQ(snapshot(), before) << c.why;
    }
    // Deletes: nothing ticked, a closed project, a locked project month.
    TON262F f;
    choose(f);
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("삭제할 Data를 Check 해 주세요"));
    TestMessages::clear();
    choose(f, "202601002");
    makeLine("202601002", "001", "00", 1, 0);
    f.Search_Line();
    f.View1->setTicked(0, true);
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당 Project 번호가 마감 되었습니다. 처리 할 수 없습니다."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me530t WHERE in_prno = '202601002'"), 1);
}

TEST_F(BillingScreenTest, LineOfALockedAppliedMonthStaysWhileTheProjectMonthIsOpen)
{
    makeLine(kPrno, "001", "00", 100, 0, "202512");
    makeLine(kPrno, "002", "00", 100, 0, "202601");
    lockMonth("202512");
    TON262F f;
    choose(f);
    for (int i = 0; i < f.View1->rowCount(); ++i)
        f.View1->setTicked(i, true);
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me530t"), 2);
    // Nor can it be moved out of the locked month by a change.
    clickLine(f, "001");
    f.ac_desc->setText("옮김");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"});
    EXPECT_EQ(text("SELECT in_yymm FROM me530t WHERE in_ilno = '001'"), "202512");
}

// An applied month typed with one digit is that month: its lock refuses, and once open the
// line is stored under "yyyymm".
TEST_F(BillingScreenTest, OneDigitAppliedMonthIsThatMonth)
{
    lockMonth("202601");
    TON262F f;
    choose(f);
    fill(f);
    f.ac_bmmm->setCurrentText("1");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me530t"), 0);
    Db::exec("DELETE FROM dblock");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입력 되었습니다."});
    EXPECT_GT(count("SELECT COUNT(*) FROM me530t WHERE in_yymm = '202601'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM me530t WHERE in_yymm <> '202601'"), 0);
}

TEST_F(BillingScreenTest, PrintLeavesTheProjectForTheRequestScreenAndExcelNeedsALineList)
{
    TON262F f;
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."});
    choose(f);
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(PublicVar().CodeRet[1], "2026");
    EXPECT_EQ(PublicVar().CodeRet[2], "01");
    EXPECT_EQ(PublicVar().CodeRet[3], "001");
    // The request screen opens on that project.
    TMsgForm *request = TLoad::xGetForm("TON263F");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(static_cast<TON263F *>(request)->projectNo(), kPrno);
    request->close();
    send(f, "CANCEL");
    EXPECT_FALSE(f.linesOpen());
    EXPECT_TRUE(f.ac_prno->text().isEmpty());
}

TEST_F(BillingScreenTest, TheRequestScreenHandedOverShowsTheButtonsOfTheUsersRightsOnIt)
{
    // Rights apply: every button on the billing screen, print withheld on the request screen.
    Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_ret4) VALUES ('01', 'Y') MATCHING (tr_kubn)");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_dele, ad_prin, ad_exce) "
             "VALUES ('S0001', 'ON262F', '6', '*', '*', '*', '*')");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_dele, ad_prin, ad_exce) "
             "VALUES ('S0001', 'ON263F', '6', '', '', '', '*')");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // screens closed before
    TfrmMain main;
    auto *f = qobject_cast<TON262F *>(main.openScreen("TON262F"));
    ASSERT_NE(f, nullptr);
    main.refreshButtons();
    ASSERT_TRUE(main.BtnPrint->isEnabled());
    choose(*f);
    TestMessages::clear();
    send(*f, "PRINT");
    ASSERT_EQ(main.activeClassName(), "TON263F");
    EXPECT_FALSE(main.BtnPrint->isEnabled());
    EXPECT_TRUE(main.BtnExcel->isEnabled());
    EXPECT_TRUE(main.BtnCancel->isEnabled());
    EXPECT_FALSE(main.BtnAdd->isEnabled());
    // As the menu would show it.
    main.refreshButtons();
    EXPECT_FALSE(main.BtnPrint->isEnabled());
    EXPECT_TRUE(main.BtnExcel->isEnabled());
}

} // namespace
