// Viral payments and billing as a user works them: the payment lines of a project chosen
// from a period paid one by one or ticked together, and billing lines under the project's
// amount with their deposits.

#include "tests/online/OnlineFixture.h"

#include "core/grid/Grid.h"
#include "online/viral/ON2923P.h"
#include "online/viral/ON2924P.h"
#include "online/viral/ViralRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

using namespace OnlineTest;

namespace {

// Drives the payment form TON2923F and the billing form TON2924F against a seeded database,
// setting their widgets and calling their handlers as a user's clicks would. SetUp leaves two
// projects of month 202401 with their payment lines; `choose` then searches the year and clicks
// one project, which must happen before a line can be loaded, ticked or billed. Results are read
// from two places: the stored rows, largely through `states`, and the list of messages shown. That
// list gathers messages until cleared, so tests clear it just before a command whose messages they
// compare exactly.
class ViralPaymentTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        makeKind("6", "1", "블로그");
        // Updates a row that must already exist: were B0001 absent, nothing would change here and
        // the later comparisons of `ac_saup` and `ac_mail` would fail.
        Db::exec("UPDATE client SET ad_saup = '123-45-67890', ad_mail = 'pay@nuri.example' WHERE ad_clcd = 'B0001'");
        project("001", 1000000);
        project("002", 500000);
        // Lines of "001": two with the agency, one without; "002" has none with an agency.
        line("001", "001", "B0001");
        line("001", "002", "B0001");
        line("001", "003", "");
        line("002", "001", "");
    }
    // Inserts a project of month 202401 directly, past the screen's own checks. VAT is a tenth of
    // the amount and the total 1.1 times it, so 1000000 is stored with 100000 and 1100000.
    static void project(const QString &ilno, double amnt, const QString &jsdt = {})
    {
        Db::exec("INSERT INTO me651t (in_yymm, in_ilno, in_kubn, in_clcd, in_brcd, in_amnt, in_vamt, in_amtt, in_sldt, in_desc, in_jsdt) "
                 "VALUES ('202401', :i, '1', 'A0001', '001', :a, :v, :t, '2024-01-20', '봄 바이럴', :j)",
                 {{":i", ilno}, {":a", amnt}, {":v", amnt / 10}, {":t", amnt * 1.1}, {":j", jsdt}});
    }
    // The columns in_jist, in_jiku and in_sgku are left out of the insert, so a new line has no
    // payment state at all; `states` shows that as "---", distinct from a state written empty.
    static void line(const QString &ilno, const QString &lino, const QString &wjcd)
    {
        Db::exec("INSERT INTO me652t (in_yymm, in_ilno, in_lino, in_word, in_amnt, in_wjcd, in_dhmt, in_dhvt, in_dhtt, in_jinh) "
                 "VALUES ('202401', :i, :l, '키워드', 1000, :w, 700, 70, 770, '0')",
                 {{":i", ilno}, {":l", lino}, {":w", wjcd}});
    }
    // Searches January to December 2024, a span that takes in month 202401 of the seeded projects.
    // It is a template because both forms offer the same search fields and handler.
    template <class F> void period(F &f)
    {
        f.Search.fryy->setCurrentText("2024");
        f.Search.frmm->setCurrentText("01");
        f.Search.toyy->setCurrentText("2024");
        f.Search.tomm->setCurrentText("12");
        f.SearchBTNClick();
    }
    // Finds the project by its number alone, which is enough while the year searched holds each
    // number once. A failed ASSERT_GE leaves only this helper, not the calling test, but the test
    // is still marked failed.
    template <class F> void choose(F &f, const QString &ilno)
    {
        period(f);
        const int rec = f.View2->locate({"ILNO"}, {ilno});
        ASSERT_GE(rec, 0);
        f.View2CellClick(rec);
    }
    // Joins number, paid mark, method and invoice of each line of project "001". NULL becomes '-',
    // while an empty string adds nothing: "001*10" is paid with method 1 and invoice 0, "002---"
    // was never touched, and "003" was written empty. The inner select sorts the lines so that the
    // text can be compared whole.
    static QString states() { return text("SELECT LIST(in_lino || COALESCE(in_jist, '-') || COALESCE(in_jiku, '-') || COALESCE(in_sgku, '-'), ',') "
                                          "FROM (SELECT * FROM me652t WHERE in_ilno = '001' ORDER BY in_lino)"); }
};

TEST_F(ViralPaymentTest, PeriodSearchWithAgencyOnlyAndTheBankDataShown)
{
    TON2923F f;
    EXPECT_EQ(f.windowTitle(), "바이럴 지급관리(ON2923F)");
    EXPECT_TRUE(f.ac_agency->isChecked());
    period(f);
    // The agency box starts ticked, so project "002", whose one line has no agency, is missing,
    // and CNT is 2 although "001" has three lines.
    EXPECT_EQ(f.View2->rowCount(), 1);
    EXPECT_EQ(f.View2->value(0, "CNT").toInt(), 2);
    f.View2CellClick(0);
    // Clicking the project clears the agency box, which is why the line grid then shows all three
    // lines, including "003" without an agency.
    EXPECT_FALSE(f.ac_agency->isChecked());
    EXPECT_EQ(f.ac_kubn1->text(), "1.블로그");
    EXPECT_EQ(f.View1->rowCount(), 3);
    f.View1CellClick(f.View1->locate({"LINO"}, {"001"}));
    EXPECT_EQ(f.ac_bknm->text(), "한빛은행");
    EXPECT_EQ(f.ac_bkno->text(), "100-200");
    EXPECT_EQ(f.ac_bklm->text(), "예금주");
    EXPECT_EQ(f.ac_saup->text(), "123-45-67890");
    EXPECT_EQ(f.ac_mail->text(), "pay@nuri.example");
    EXPECT_EQ(f.ac_dhmt->text(), "700");
    f.resize(1500, 800);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("on2923-screen.png")));
    // Typed bank data is never saved.
    f.ac_bknm->setText("다른은행");
    f.ac_jiku->setCurrentText("1.후지급");
    f.ac_sgku->setCurrentText("0.발행");
    f.JIOK->setChecked(true);
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다."));
    // Only the loaded line changed. The method and invoice are stored as the digit before the
    // point: "1.후지급" gives 1 and "0.발행" gives 0.
    EXPECT_EQ(states(), "001*10,002---,003---");
    EXPECT_EQ(text("SELECT ad_bknm FROM client WHERE ad_clcd = 'B0001'"), "한빛은행");
    // Unticked, the same search lists the project without agency lines too.
    period(f);
    EXPECT_EQ(f.View2->rowCount(), 2);
    send(f, "EXCEL");
}

// A line loads as it is stored, and a save of it as loaded changes nothing: a paid line is
// ticked "지급" and stays paid, an unpaid one stays unpaid, its method and invoice kept.
TEST_F(ViralPaymentTest, ALineSavedAsLoadedKeepsItsPaymentState)
{
    Db::exec("UPDATE me652t SET in_jist = '*', in_jiku = '1', in_sgku = '0' WHERE in_ilno = '001' AND in_lino = '001'");
    Db::exec("UPDATE me652t SET in_jist = '', in_jiku = '0', in_sgku = '1' WHERE in_ilno = '001' AND in_lino = '002'");
    const QString stored = states();
    ASSERT_EQ(stored, "001*10,00201,003---");
    const struct {
        const char *lino;
        bool paid;
        const char *method, *invoice;
    } cases[] = {{"001", true, "1.후지급", "0.발행"}, {"002", false, "0.선지급", "1.미발행"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lino);
        // A new form for each case, so nothing loaded or ticked for the paid line can carry over
        // to the unpaid one.
        TON2923F f;
        choose(f, "001");
        f.View1CellClick(f.View1->locate({"LINO"}, {QString::fromLatin1(c.lino)}));
        EXPECT_EQ(f.JIOK->isChecked(), c.paid);
        EXPECT_EQ(f.ac_jiku->currentText(), QString::fromUtf8(c.method));
        EXPECT_EQ(f.ac_sgku->currentText(), QString::fromUtf8(c.invoice));
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_TRUE(TestMessages::contains("수정 되었습니다.")) << TestMessages::texts().join('|').toStdString();
        // Compares the state of all three lines, so a save that reached a neighbouring line would
        // fail here too.
        EXPECT_EQ(states(), stored);
    }
}

TEST_F(ViralPaymentTest, CheckProcessingPaysAllOrNoneAndAClosedProjectRefusesBoth)
{
    TON2923F f;
    choose(f, "001");
    // The button follows the ticks: with a project chosen but no line ticked there is nothing to
    // process.
    EXPECT_FALSE(f.ExecBtn->isEnabled());
    f.View1->setTicked(f.View1->locate({"LINO"}, {"001"}), true);
    EXPECT_TRUE(f.ExecBtn->isEnabled());
    // Refusals in their order.
    struct {
        bool pay, unpay;
        const char *message;
    } cases[] = {{false, false, "지급 or 미지급에 Check 해 주세요"}};
    for (const auto &c : cases) {
        f.JIOK->setChecked(c.pay);
        f.JINO->setChecked(c.unpay);
        TestMessages::clear();
        f.ExecBtnClick();
        // Comparing the whole list also proves that no second message followed the refusal.
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message});
    }
    f.ac_jiku->setCurrentText("0.선지급");
    f.ac_sgku->setCurrentText("1.미발행");
    f.JIOK->setChecked(true);
    f.ExecBtnClick();
    // Only the ticked line is paid; its two neighbours keep their NULL state.
    EXPECT_EQ(states(), "001*01,002---,003---");
    // One ticked line paid already: "지급" refuses all of them.
    f.View1->tickAll(true);
    f.JIOK->setChecked(true);
    f.ac_jiku->setCurrentText("0.선지급");
    f.ac_sgku->setCurrentText("1.미발행");
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리 하고자 하는 Row에 지급처리된 데이터가 있습니다. 확인해 주세요"});
    EXPECT_EQ(states(), "001*01,002---,003---");
    // "미지급" unpays all; empty method and invoice are written empty after Yes.
    f.View1->tickAll(true);
    f.JINO->setChecked(true);
    // Index -1 leaves the box without a choice, so its text is empty. That is stored as an empty
    // string and not as NULL, hence "001,002,003" below without dashes.
    f.ac_jiku->setCurrentIndex(-1);
    f.ac_sgku->setCurrentIndex(-1);
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains("미지급처리 되었습니다."));
    EXPECT_EQ(states(), "001,002,003");
    // A closed project refuses paying and unpaying.
    Db::exec("UPDATE me651t SET in_jsdt = '2024-01-31' WHERE in_ilno = '001'");
    for (bool pay : {true, false}) {
        f.View1->tickAll(true);
        (pay ? f.JIOK : f.JINO)->setChecked(true);
        TestMessages::clear();
        f.ExecBtnClick();
        EXPECT_EQ(TestMessages::texts(), QStringList{Viral::msgClosed()});
    }
    EXPECT_EQ(states(), "001,002,003");
    // Without the save right the routine refuses as well.
    Db::exec("UPDATE me651t SET in_jsdt = '' WHERE in_ilno = '001'");
    Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_ret4) VALUES ('01', 'Y') MATCHING (tr_kubn)");
    // The insert right is empty while print and export are granted. The form was opened before
    // this row existed, so the rights have to be looked at again when the ticks change.
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_prin, ad_exce) VALUES ('S0001', 'ON2923F', '1', '', '*', '*')");
    // Clearing first makes the next call a fresh ticking, whatever the refused attempts left
    // ticked.
    f.View1->tickAll(false);
    f.View1->tickAll(true);
    EXPECT_FALSE(f.ExecBtn->isEnabled());
    f.JIOK->setChecked(true);
    // Calling the handler directly goes round the disabled button, so the unchanged rows show that
    // the processing itself checks the right.
    f.ExecBtnClick();
    EXPECT_EQ(states(), "001,002,003");
}

TEST_F(ViralPaymentTest, BillingUnderTheProjectAmountAndDeposits)
{
    TON2924F f;
    EXPECT_EQ(f.windowTitle(), "바이럴 청구처리(ON2924F)");
    choose(f, "001");
    // Choosing a project proposes a billing line for its full amount, dated with the project's
    // in_sldt, so the save below needs no typing.
    EXPECT_EQ(f.ac_cgmt->text(), "1,000,000");
    EXPECT_EQ(f.ac_cgdt->text(), "2024-01-20");
    f.resize(1500, 800);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("on2924-screen.png")));
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다."));
    EXPECT_EQ(text("SELECT in_lino || in_desc || in_cgdt || CAST(in_cgmt AS INTEGER) || CAST(in_cgvt AS INTEGER) || "
                   "CAST(in_cgtt AS INTEGER) FROM me653t"),
              "001봄 바이럴2024-01-201000000100000" + QString::number(1100000));
    // A second such save is refused by the sum limit.
    choose(f, "001");
    // Choosing the project again proposed the full amount anew: 1,000,000 stored and 1,000,000
    // more would make 2,000,000 under a limit of 1,000,000.
    TestMessages::clear();
    send(f, "SAVE");
    ASSERT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts()[0].contains("원견적금액(1,000,000)")) << TestMessages::texts()[0].toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM me653t"), 1);
    // Checks in their order: amount 0 is refused even with VAT.
    f.ac_cgmt->setText("0");
    f.ac_cgvt->setText("100");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"청구금액이 없습니다. "});

    // Deposit, refused delete, cancelled deposit, delete.
    f.View1CellClick(f.View1->locate({"LINO"}, {"001"}));
    EXPECT_EQ(f.mode(), "수정");
    // Written past the form, so that the save further down can be shown to leave the expected date
    // alone.
    Db::exec("UPDATE me653t SET in_yjdt = '2024-02-15'");
    f.ac_ipdt->setText("2024-02-10");
    f.cxButton1Click();
    // Entering a deposit sets the date and the '*' mark together; the mark is what the row's text
    // ends with.
    EXPECT_EQ(text("SELECT in_ipdt || in_ipst FROM me653t"), "2024-02-10*");
    // A change keeps the deposit and the expected deposit date.
    f.View1CellClick(f.View1->locate({"LINO"}, {"001"}));
    f.ac_desc->setText("1차 청구");
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT in_desc || in_ipdt || in_ipst || in_yjdt FROM me653t"), "1차 청구2024-02-10*2024-02-15");
    f.View1->setTicked(f.View1->locate({"LINO"}, {"001"}), true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입금 처리 한 데이터가 있습니다.삭제 할 수 없습니다."});
    f.View1CellClick(f.View1->locate({"LINO"}, {"001"}));
    // An empty date turns the same button into a cancellation. Both columns must end up empty and
    // not NULL, since a NULL would make the whole concatenated text NULL.
    f.ac_ipdt->clear();
    f.cxButton1Click();
    EXPECT_EQ(text("SELECT in_ipdt || '[' || in_ipst || ']' FROM me653t"), "[]");
    f.View1->setTicked(f.View1->locate({"LINO"}, {"001"}), true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("삭제 되었습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me653t"), 0);
    // A bad deposit date is refused; a closed project takes no billing line.
    f.ac_ipdt->setText("2024-13-40");
    TestMessages::clear();
    f.cxButton1Click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"입금일자가 정확하지 않습니다"});
    // Any non-empty in_jsdt counts as closed, even one that is no date. The billing table is empty
    // by now, so the amount limit cannot be what refuses the save.
    Db::exec("UPDATE me651t SET in_jsdt = 'x' WHERE in_ilno = '001'");
    choose(f, "001");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{Viral::msgClosed()});
}

} // namespace
