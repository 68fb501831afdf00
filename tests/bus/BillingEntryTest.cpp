// Billing entry: lines entered one by one are billed at once, their state switched, the
// contract's billing confirmed (and what that then refuses), the rights behind the two
// writing buttons, the hand-off to bulk billing, and the printed sheet.

#include "BusFixture.h"

#include "bus/BS452P.h"
#include "bus/BS453P.h"
#include "bus/BusBilling.h"

#include <QFileInfo>
#include "core/Load.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace BusTest;

namespace {

// The two helpers drive the screen through its own widgets and handlers, so the screen tests read
// as a sequence of picks, entries and button presses whose result is looked up in the tables.
class BillingEntryTest : public BusDbTest
{
protected:
    // The contract is found by its serial alone, so a test must not hold the same serial in two
    // months. A failed ASSERT leaves only this helper: the calling test goes on with nothing
    // picked.
    void pick(TBS453F &f, const QString &ilno = "001")
    {
        f.SearchContracts();
        const int rec = f.View1->locate({"BS_ILNO"}, {ilno});
        ASSERT_GE(rec, 0);
        f.View1->setFocusedRecord(rec);
        f.View1CellClick(rec);
    }
    void enterLine(TBS453F &f, const QString &desc, const QString &date, const QString &amount)
    {
        f.cg_desc->setText(desc);
        f.cg_cgdt->setText(date);
        f.cg_amnt->setText(amount);
        // setText does not emit editingFinished, so both signals are sent by hand, the amount
        // before the tax that is worked out from it.
        emit f.cg_amnt->editingFinished();
        emit f.cg_amvt->editingFinished();
    }
};

TEST_F(BillingEntryTest, LineEnteredHereIsOkAtOnceAndCannotBeDeletedUntilTakenBack)
{
    insertContract("2015", "01", "001");
    TBS453F f;
    EXPECT_EQ(f.windowTitle(), "버스광고청구(BS453F)");
    pick(f);
    EXPECT_EQ(f.panel.ac_clnm->text(), "한빛제과");
    EXPECT_EQ(f.panel.ac_hpmt->text(), "1,100,000");
    // A tenth of -15 is -1.5 and the tax goes down to -2, not towards zero, so the total is -15 -
    // 2 = -17.
    enterLine(f, "1월 광고료", "2015-01-31", "-15");
    EXPECT_EQ(f.cg_amvt->text(), "-2");
    EXPECT_EQ(f.cg_hpmt->text(), "-17");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다"));
    // The table holds '*' for a billed line; the grid shows the same state as OK.
    EXPECT_EQ(text("SELECT bs_cgst FROM bs120t WHERE bs_cgno = '001'"), "*");
    ASSERT_EQ(f.View2->rowCount(), 1);
    EXPECT_EQ(f.View2->value(0, "CGST").toString(), "OK");

    f.View2->setTicked(0, true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("[001] 청구 OK 된 데이터가 있습니다. 삭제불가 !!"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs120t"), 1);

    // "청구확인" on an OK line asks and takes the state back; then the delete goes through.
    f.View2CellClick(0);
    // The answer has to be queued before the click, because the question is asked and answered
    // inside it.
    TestMessages::answerNext({true});
    f.StateBtn->click();
    EXPECT_TRUE(TestMessages::contains("[청구취소] 처리를 하시겠습니까 ?"));
    // The brackets tell an empty state from NULL: joined with NULL the whole text would be NULL,
    // so [] proves that an empty string is stored.
    EXPECT_EQ(text("SELECT '[' || bs_cgst || ']' FROM bs120t"), "[]");
    f.View2->setTicked(0, true);
    TestMessages::clear();
    TestMessages::answerNext({true});
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("Check한 항목 데이터 1건을 삭제 하시겠습니까 ?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs120t"), 0);
    // A line state of nothing picked is refused.
    TestMessages::clear();
    // The picked line went with the delete, so the button has no billing number to work on.
    f.StateBtn->click();
    EXPECT_TRUE(TestMessages::contains("청구처리 할 코드가 없습니다. 청구처리 할 Data를 선택한 후 처리 하세요!"));
}

TEST_F(BillingEntryTest, LineChecksRefuseInOrderWithNothingWritten)
{
    insertContract("2015", "01", "001");
    const TBusKey key{"2015", "01", "001"};
    // Each row breaks one value and keeps the others valid, so the message shows which check
    // refused. A new line (입력) may lack a billing number, a change (수정) may not; contents of a
    // single blank count as missing, and 2015-01-32 is no day of the calendar.
    const struct {
        TBusKey key;
        const char *mode, *cgno, *desc, *date;
        double amnt;
        const char *message;
    } cases[] = {
        {{"", "01", "001"}, "입력", "", "a", "2015-01-31", 10, "계약내용의 년도가 없습니다. 왼쪽 Grid에서 선택 해 주세요."},
        {{"2015", "", "001"}, "입력", "", "a", "2015-01-31", 10, "계약내용의 월이 없습니다. 왼쪽 Grid에서 선택 해 주세요."},
        {{"2015", "01", ""}, "입력", "", "a", "2015-01-31", 10, "계약내용의 ilno가 없습니다. 왼쪽 Grid에서 선택 해 주세요."},
        {key, "수정", "", "a", "2015-01-31", 10, "청구번호가 없습니다. 아래 Grid에서 선택 해 주세요."},
        {key, "입력", "", " ", "2015-01-31", 10, "청구내용 없습니다. 기록 해 주세요."},
        {key, "입력", "", "a", "2015-01-32", 10, "청구일자가 정확하지 않습니다"},
        {key, "입력", "", "a", "2015-01-31", 0, "청구금액이 없습니다. 기록 해 주세요."},
    };
    for (const auto &c : cases) {
        TBusLine line{c.cgno, c.desc, c.date, c.amnt, 1};
        const TBusOutcome r = BusBilling::saveLine(c.key, false, QString::fromUtf8(c.mode), line);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(snapshot(), "1/0/0") << c.message;
    }
    // Fifty-one characters are one more than a line's contents may hold; only the kind of outcome
    // is compared here, not its wording.
    TBusLine line{"", QString(51, QLatin1Char('x')), "2015-01-31", 10, 1};
    EXPECT_EQ(BusBilling::saveLine(key, false, "입력", line).kind, TBusOutcome::Refused);
    EXPECT_EQ(snapshot(), "1/0/0");
}

TEST_F(BillingEntryTest, ConfirmedBillingRefusesLineSavesDeletesAndBulkBillingButNotTheLineState)
{
    insertContract("2015", "01", "001");
    // The key is year, month and serial run together. The empty state matters: on an OK line the
    // delete further down could be refused for that reason and would say nothing about the
    // confirmation.
    insertLine("201501001", "001", 100, 10, "");
    TBS453F f;
    pick(f);
    TestMessages::answerNext({true});
    f.ConfirmBtn->click();
    EXPECT_TRUE(TestMessages::contains("현재 선택된 [2015-01-001]번을 청구확정 하시겠습니까?"));
    EXPECT_TRUE(TestMessages::contains("확정 하였습니다."));
    EXPECT_EQ(text("SELECT bs_cgok FROM bs110t"), "*");
    // The shown state stays until the contract is picked again: a second press asks to confirm again.
    EXPECT_TRUE(f.ac_cgok->text().trimmed().isEmpty());
    TestMessages::clear();
    // Answered no, so the second press writes nothing and the contract stays confirmed for the
    // refusals that follow.
    TestMessages::answerNext({false});
    f.ConfirmBtn->click();
    EXPECT_TRUE(TestMessages::contains("번을 청구확정 하시겠습니까?"));

    TestMessages::clear();
    enterLine(f, "추가", "2015-02-28", "100");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("해당 데이터는 청구확정되었습니다. 처리 할 수 없습니다"));
    f.View2->setTicked(0, true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("해당 데이터는 청구확정되었습니다. 처리 할 수 없습니다"));
    TestMessages::clear();
    f.BulkClick();
    EXPECT_TRUE(TestMessages::contains("해당 데이터는 청구확정되었습니다. 처리 할 수 없습니다"));
    EXPECT_FALSE(TLoad::IsShowForm("TBS452F"));
    // The row is complete and the callback answers yes to whatever it is asked, so only the
    // confirmation is left to refuse it. The rule thus holds in the saving itself and not just
    // behind the screen's button.
    std::vector<TBusProposedLine> rows{{1, "2015-02-28", 10, 1, 11, "x"}};
    EXPECT_EQ(BusBilling::saveProposed({"2015", "01", "001"}, rows, [](const QString &) { return true; }).message,
              "해당 데이터는 청구확정되었습니다. 처리 할 수 없습니다");
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs120t"), 1);
    // Setting a line's state is still allowed.
    f.View2CellClick(0);
    f.StateBtn->click();
    EXPECT_EQ(text("SELECT bs_cgst FROM bs120t"), "*");

    // Picked again, the state shows and the confirmation can be taken back.
    pick(f);
    EXPECT_EQ(f.ac_cgok->text(), "OK");
    EXPECT_FALSE(f.BulkBtn->isEnabled());
    TestMessages::clear();
    TestMessages::answerNext({true});
    f.ConfirmBtn->click();
    EXPECT_TRUE(TestMessages::contains("현재 선택된 [2015-01-001]번의 청구확정을 취소 하시겠습니까?"));
    EXPECT_TRUE(TestMessages::contains("취소 하였습니다."));
    EXPECT_EQ(text("SELECT '[' || bs_cgok || ']' FROM bs110t"), "[]");
}

TEST_F(BillingEntryTest, WritingButtonsNeedTheSaveRightAndAreAskedAgain)
{
    insertContract("2015", "01", "001");
    insertLine("201501001", "001", 100, 10, "");
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    // ad_inse is left empty here and is the one column set later, so it decides whether the two
    // buttons are offered.
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_powe, ad_inse, ad_dele, ad_prin, ad_exce) "
             "VALUES ('200002', 'BS453F', '7', '453', '1', '', '', '*', '*', '*')");
    TestSupport::loginAs("200002", "", "이조회");
    TBS453F f;
    EXPECT_TRUE(f.StateBtn->isHidden());
    EXPECT_TRUE(f.ConfirmBtn->isHidden());
    pick(f);
    f.View2CellClick(0);
    TestMessages::answerNext({true});
    // The buttons are hidden from the user, so the handlers are called directly; they have to ask
    // for the right themselves. The queued yes makes sure that an unanswered question is not what
    // stops the write.
    f.ConfirmClick();
    f.LineStateClick();
    EXPECT_TRUE(TestMessages::contains("해당 프로그램에 대한 사용 권한이 없습니다."));
    EXPECT_TRUE(text("SELECT COALESCE(bs_cgok, '') FROM bs110t").isEmpty());
    EXPECT_TRUE(text("SELECT COALESCE(bs_cgst, '') FROM bs120t").isEmpty());

    // With the right the buttons are offered and work.
    Db::exec("UPDATE ad102t SET ad_inse = '*'");
    // The right is changed without a new login, and f was built under the old one, so a second
    // screen is made to show the buttons offered.
    TBS453F g;
    EXPECT_FALSE(g.StateBtn->isHidden());
    pick(g);
    g.View2CellClick(0);
    g.LineStateClick();
    EXPECT_EQ(text("SELECT bs_cgst FROM bs120t"), "*");
}

TEST_F(BillingEntryTest, BulkButtonHandsTheContractToAnOpenBulkBillingScreen)
{
    insertContract("2015", "01", "001", 300, "3");
    insertContract("2015", "01", "002", 600, "6");
    insertLine("201501002", "001", 100, 10);
    TBS453F f;
    pick(f);
    f.BulkClick();
    TMsgForm *bulk = TLoad::xGetForm("TBS452F");
    ASSERT_NE(bulk, nullptr);
    auto *b = static_cast<TBS452F *>(bulk);
    EXPECT_EQ(b->ac_ilno->text(), "001");
    EXPECT_EQ(b->ac_hisu->text(), "3");
    pick(f, "002");
    // Contract 002 has one line already, which brings up the question; 001 had none, so the first
    // hand-off needed no answer.
    TestMessages::answerNext({true});
    f.BulkClick();
    EXPECT_TRUE(TestMessages::contains("해당계약번호에는 청구건이 1건이 있습니다. \n\r계속 하시겠습니까?"));
    EXPECT_EQ(TLoad::xGetForm("TBS452F"), bulk); // the same screen, reloaded
    EXPECT_EQ(b->ac_ilno->text(), "002");
    EXPECT_EQ(b->ac_hisu->text(), "6");
    delete bulk;
}

TEST_F(BillingEntryTest, SheetPrintsTheContractHeadAndItsLines)
{
    installTemplate("BS453FR");
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('51', '버스', '담당,팀장,본부장')");
    insertContract("2015", "01", "001", 1000000, "3");
    // The sheet's total is 333,333 + 333,333 - 5,000 = 661,666: the negative line lowers it, and
    // the line without the OK state counts as well.
    insertLine("201501001", "001", 333333, 33333);
    insertLine("201501001", "002", 333333, 33333, "");
    insertLine("201501001", "003", -5000, -500);
    TBS453F f;
    send(f, "PRINT");
    EXPECT_TRUE(TestMessages::contains("먼저 조회를 한신 후 Click해 주세요.!!"));
    pick(f);
    QStringList texts;
    QString pdf = TestSupport::grabFile("BS453FR.pdf");
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(rep));
        for (const TPreparedPage &p : rep.preparedPages())
            texts += p.texts();
        rep.exportPdf(pdf);
        rep.exportPng(0, TestSupport::grabFile("BS453FR.png"));
        return true;
    });
    send(f, "PRINT");
    // The hook holds references to texts and pdf, which end with this test, so it has to be
    // removed before they do.
    TReport::setOutputHook({});
    for (const char *t : {"계약별 청구현황", "2015-01-001", "한빛제과", "초코칩", "2015-01-15~2015-12-20", "1,000,000", "1,100,000",
                          "김담당", "광고1팀", "담당", "본부장", "333,333", "-5,000", "661,666", "OK"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.join("|").toStdString();
    EXPECT_TRUE(QFileInfo(pdf).size() > 1000);
    f.resize(1400, 800);
    f.grab().save(TestSupport::grabFile("BS453F.png"));
}

} // namespace
