// Keyword expenses as a user works them: documents and lines numbered, the tax boxes, one
// billing party and one payment state per document, the delete, the payment toggle and the
// printed resolution.

#include "tests/online/OnlineFixture.h"
#include "tests/online/EntryFills.h"

#include "core/Paths.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/keyword/KeywordExpense.h"
#include "online/keyword/ON274P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

using namespace OnlineTest;

namespace {

class KeywordExpenseTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        makeClient("A0002", "다른광고주");
        makeClient("C0001", "바른인쇄");
    }
    void fill(TON274F &f, double amnt = 1000, const QString &cgcd = QStringLiteral("A0001"))
    {
        fillExpense(f, amnt, cgcd);
    }
    static void manyAdd(TON274F &f, int num)
    {
        TValueList p;
        p.setValues("NUM", QString::number(num));
        f.ReceiveMsg("MANY_ADD", p);
    }
    static QString keys() { return text("SELECT LIST(in_ilno || '/' || in_lino, ',') FROM (SELECT * FROM me638t ORDER BY in_ilno, in_lino)"); }
};

TEST(KeywordExpenseTax, ProposalsAreExact)
{
    struct {
        double a;
        const char *kind;
        double tax;
    } cases[] = {{1000, "2", -33},  {1001, "2", -34},   {100, "2", -4},          {12345, "1", 1234},
                 {-1001, "1", -101}, {5000, "0", 0},    {9e12, "2", -297e9},     {3e12 + 7, "1", 3e11},
                 {697, "2", -24},    {-697, "2", 23},   {3000000001.0, "1", 300000000}};
    for (const auto &c : cases)
        EXPECT_EQ(KeywordExpense::proposedTax(c.a, c.kind, 77), c.tax) << c.a << " " << c.kind;
    // No box ticked: the tax stays as it was.
    EXPECT_EQ(KeywordExpense::proposedTax(1000, "", 77), 77);
}

TEST_F(KeywordExpenseTest, DocumentsAndLinesAreNumberedAndTheTaxBoxesFillTheAmounts)
{
    TON274F f;
    EXPECT_EQ(f.windowTitle(), "키워드 경비관리(ON274F)");
    fill(f, 1001);
    EXPECT_EQ(f.lb_vamt->text(), "원천세");
    EXPECT_EQ(f.ac_vamt->text(), "-34");
    EXPECT_EQ(f.ac_hamt->text(), "967");
    EXPECT_EQ(f.ac_bknm->text(), "한빛은행");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다."));
    EXPECT_EQ(keys(), "001/001");
    EXPECT_EQ(text("SELECT in_clcd || in_cgcd || in_jubn || in_vtkb || in_wjst || '[' || in_wjkb || ']' || CAST(in_vamt AS INTEGER) || "
                   "CAST(in_hamt AS INTEGER) || in_bknm FROM me638t"),
              "A0001A0001121[]-34967한빛은행");
    EXPECT_EQ(f.mode(), "입력");
    EXPECT_EQ(f.ac_ilno->text(), "001");
    EXPECT_TRUE(f.ac_lino->text().isEmpty());
    // "추가입력" adds line 002 to the document; "신규입력" starts document 002.
    manyAdd(f, 2);
    fill(f, 12345);
    QTest::keyClick(f.CB_vat, Qt::Key_F1); // F1 ticks the box as a click does
    EXPECT_TRUE(f.CB_vat->isChecked());
    EXPECT_FALSE(f.CB_on1->isChecked());
    EXPECT_EQ(f.lb_vamt->text(), "부가세 ");
    f.ac_amntExit();
    f.ac_vamtExit();
    EXPECT_EQ(f.ac_vamt->text(), "1,234");
    EXPECT_EQ(f.ac_hamt->text(), "13,579");
    send(f, "SAVE");
    manyAdd(f, 1);
    fill(f, 5000);
    send(f, "SAVE");
    EXPECT_EQ(keys(), "001/001,001/002,002/001");
    EXPECT_EQ(f.View2->rowCount(), 2);
    f.resize(1400, 800);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("on274-screen.png")));
    EXPECT_EQ(f.View2->value(0, "ILNO").toString(), "002");

    // A line with another billing party is refused for document 001.
    f.View2CellClick(f.View2->locate({"ILNO"}, {"001"}));
    EXPECT_EQ(f.View3->rowCount(), 2);
    fill(f, 2000, "A0002");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당일련번호에 입력된 청구처와 지금입력되는 청구처가 서로 다릅니다. "});
    // No tax box: the tax stays and the save is refused.
    fill(f, 2000);
    f.CB_on1->setChecked(false);
    f.ac_amnt->setText("3000");
    f.ac_amntExit();
    EXPECT_EQ(f.ac_vamt->text(), "-66");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[부가세,원천세,비과세] 중 한 곳은 Check 하셔야 합니다. "});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me638t"), 3);

    // A changed line keeps its key; another month in the boxes is refused.
    f.View3CellClick(f.View3->locate({"LINO"}, {"002"}));
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_TRUE(f.CB_vat->isChecked());
    f.ac_desc->setText("바뀐 내용");
    f.ac_bmmm->setCurrentText("02");
    TestMessages::clear();
    send(f, "SAVE");
    ASSERT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts()[0].startsWith("적용년월이 불러온 Row의 년월")) << TestMessages::texts()[0].toStdString();
    f.ac_bmmm->setCurrentText("01");
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT in_desc FROM me638t WHERE in_ilno = '001' AND in_lino = '002'"), "바뀐 내용");
    EXPECT_EQ(keys(), "001/001,001/002,002/001");
}

TEST_F(KeywordExpenseTest, PaymentToggleDeleteAndLock)
{
    TON274F f;
    fill(f);
    send(f, "SAVE");
    manyAdd(f, 2);
    fill(f);
    send(f, "SAVE");
    // Paid: new and changed lines are refused, naming the mode.
    TestMessages::clear();
    f.ExecBTNClick();
    EXPECT_TRUE(TestMessages::contains("처리 되었습니다."));
    EXPECT_EQ(text("SELECT LIST(DISTINCT in_wjst) FROM me638t"), "2");
    // The lines show their state as it reads, without the blanks of a padded text.
    ASSERT_EQ(f.View3->rowCount(), 2);
    for (int r = 0; r < f.View3->rowCount(); ++r)
        EXPECT_EQ(f.View3->value(r, "STAT").toString(), "지급");
    manyAdd(f, 2);
    fill(f);
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당일련번호에 입력된 데이터가 지급처리 되었습니다. 입력 할 수 없습니다. "});
    f.View3CellClick(f.View3->locate({"LINO"}, {"001"}));
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당일련번호에 입력된 데이터가 지급처리 되었습니다. 수정 할 수 없습니다. "});
    // Again: the question names the cancellation and the lines are unpaid.
    TestMessages::clear();
    f.ExecBTNClick();
    ASSERT_FALSE(TestMessages::all().empty());
    EXPECT_TRUE(TestMessages::all()[0].text.contains("2 건을 취소처리  하시겠습니까?")) << TestMessages::all()[0].text.toStdString();
    EXPECT_EQ(text("SELECT LIST(DISTINCT in_wjst) FROM me638t"), "1");
    f.ac_ilno->clear();
    TestMessages::clear();
    f.ExecBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리 할 데이터가 없습니다."});

    // DELETE with nothing ticked deletes nothing and says so.
    f.View2CellClick(f.View2->locate({"ILNO"}, {"001"}));
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"삭제할 Data를 Check 해 주세요"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me638t"), 2);
    // A locked month refuses saves and deletes of its lines, not the toggle.
    lockMonth("202601", "42");
    f.View3->setTicked(f.View3->locate({"LINO"}, {"002"}), true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"온라인 키워드 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"});
    // Another month typed closes the shown document: its ticked lines go, and "처리" waits
    // for a document chosen again, even after the month is typed back.
    f.ac_bmmm->setCurrentText("03");
    EXPECT_EQ(f.View3->rowCount(), 0);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"삭제할 Data를 Check 해 주세요"});
    f.ac_bmmm->setCurrentText("01");
    TestMessages::clear();
    f.ExecBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리 할 데이터가 없습니다."});
    EXPECT_EQ(text("SELECT LIST(DISTINCT in_wjst) FROM me638t"), "1");
    f.View2CellClick(f.View2->locate({"ILNO"}, {"001"}));
    f.ExecBTNClick();
    EXPECT_EQ(text("SELECT LIST(DISTINCT in_wjst) FROM me638t"), "2");
    Db::exec("DELETE FROM dblock");
    // Paid lines can be deleted in an open month.
    f.View3->setTicked(f.View3->locate({"LINO"}, {"002"}), true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("삭제 되었습니다."));
    EXPECT_EQ(keys(), "001/001");
    // Without the save right the toggle is off and refused.
    Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_ret4) VALUES ('01', 'Y') MATCHING (tr_kubn)");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_prin, ad_exce) VALUES ('S0001', 'ON274F', '1', '', '*', '*')");
    TON274F g;
    EXPECT_FALSE(g.ExecBTN->isEnabled());
    EXPECT_FALSE(KeywordExpense::toggle("ON274F", "202601", "001", [](const QString &) { return true; }).done());
    EXPECT_EQ(text("SELECT LIST(DISTINCT in_wjst) FROM me638t"), "2");
}

TEST_F(KeywordExpenseTest, TheResolutionRenders)
{
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_list) VALUES ('15', '담당,팀장,본부장')");
    QDir().mkpath(TPaths::reportFolder());
    const QString src = QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/ON274FR.fr3");
    QFile::remove(TPaths::reportFile("ON274FR"));
    ASSERT_TRUE(QFile::copy(src, TPaths::reportFile("ON274FR")));
    TON274F f;
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 출력 할 데이터를 조회 해 주세요..출력단위는 일련번호 입니다."});
    fill(f, 1000);
    send(f, "SAVE");
    manyAdd(f, 2);
    fill(f, 20000);
    send(f, "SAVE");
    TReport rep;
    QString error;
    ASSERT_TRUE(f.prepareDocument(rep, &error)) << error.toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    ASSERT_EQ(rep.pageCount(), 1);
    const TPreparedPage &page = rep.preparedPages()[0];
    auto shown = [&](const QString &name) {
        const TPreparedObject *o = page.find(name);
        return o ? o->text : QStringLiteral("<none>");
    };
    EXPECT_EQ(shown("FR_title"), "키워드 지출 결의서");
    EXPECT_EQ(shown("FR_TTamnt"), "21,000");
    EXPECT_EQ(shown("FR_TTvamt"), "-693");
    EXPECT_EQ(shown("FR_TThpmt"), "20,307");
    EXPECT_TRUE(page.texts().contains("2026-01")) << page.texts().join('|').toStdString();
    EXPECT_TRUE(page.texts().contains("바른인쇄"));
    EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile("ON274FR.pdf")));
    EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("ON274FR.png"), 110));
    send(f, "EXCEL");
}

} // namespace
