// The budget screens: the yearly budget of a team in thousands (kb110t) and the additional
// budget lines (kb120t), driven through their fields, keys and command messages.

#include "tests/expense/ExpenseFixture.h"

#include "core/Paths.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "expense/AE371P.h"
#include "expense/AE372P.h"

#include <cmath>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>

using namespace ExpenseFixture;
using namespace ExpenseFixture::Screen;

namespace {

QString stored(const QString &bncd, const QString &tmcd)
{
    return Db::scalar("SELECT LIST(kb_accd || ':' || kb_mnth || '=' || CAST(kb_amnt AS INTEGER), ' ') FROM "
                      "(SELECT * FROM kb110t WHERE kb_year = '2025' AND kb_bncd = :p_b AND kb_tmcd = :p_t ORDER BY kb_accd, kb_mnth)",
                      {{":p_b", bncd}, {":p_t", tmcd}})
        .toString();
}

class BudgetEntryTest : public ExpenseDbTest
{
protected:
    void SetUp() override
    {
        ExpenseDbTest::SetUp();
        makeItem("10100", "여비교통비", QString());
        makeItem("10101", "시내교통비", "0");
        makeItem("10102", "출장비", "0");
        makeHq("1000", "영업본부");
        makeTeam("1000", "1100", "영업1팀");
        makeTeam("1000", "1200", "영업2팀");
        for (const char *t : {"1100", "1200"}) {
            assign("2025", "1000", t, "10101");
            assign("2025", "1000", t, "10102");
        }
    }
    void pickTeam(TAE371F &f, const QString &bncd, const QString &tmcd)
    {
        f.team.ac_year->setEditText("2025");
        f.team.ac_bncd->setText(bncd);
        f.team.ac_bnnm->setText(bncd.isEmpty() ? "" : "영업본부");
        f.team.ac_tmcd->setText(tmcd);
        f.team.ac_tmnm->setText(tmcd.isEmpty() ? "" : "영업1팀");
        f.searchBtnClick();
    }
    static constexpr int M1 = 4;
};

TEST_F(BudgetEntryTest, DivisionViewFloorsEachRowAndCannotBeSaved)
{
    budget("2025", "01", "1000", "1100", "10101", 1500);
    budget("2025", "01", "1000", "1200", "10101", 1600);
    TAE371F f;
    pickTeam(f, "1000", "");
    ASSERT_EQ(f.View1->rowCount(), 2);
    EXPECT_EQ(f.View1->value(0, "hmnm").toString(), "시내교통비");
    EXPECT_DOUBLE_EQ(f.View1->value(0, "m1").toDouble(), 2); // 1 + 1
    EXPECT_DOUBLE_EQ(f.View1->value(0, "sum").toDouble(), 3); // floor of 3,100 / 1,000
    EXPECT_DOUBLE_EQ(f.View1->value(1, "sum").toDouble(), 0);
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"팀코드가 없습니다.!!"});

    // A team typed after the division's search: the grid is not that team's.
    f.team.ac_tmcd->setText("1100");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회한 년도/본부/팀과 다릅니다. 다시 조회 후 저장 해 주세요."});
    EXPECT_EQ(stored("1000", "1100"), "10101:01=1500");

    // Print shows the last search, not later edits nor the boxes retyped since.
    installTemplate("AE371FR");
    f.View1->setValue(0, "m2", 99.0);
    f.team.ac_tmnm->setText("영업1팀");
    f.team.ac_year->setEditText("2026");
    TReport rep;
    ASSERT_TRUE(f.prepareReport(rep)) << rep.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    const auto &page = rep.preparedPages().front();
    EXPECT_EQ(page.find("F_bnnm")->text, "영업본부");
    EXPECT_EQ(page.find("F_tmnm")->text, "본부전체");
    EXPECT_EQ(page.find("F_subTitle")->text, "(2025년도)");
    EXPECT_EQ(page.find("D_M1")->text, "2");
    EXPECT_EQ(page.find("D_M2")->text, "");
}

TEST_F(BudgetEntryTest, SaveReplacesTheYearAndKeepsMonthsTypedWithoutEnter)
{
    budget("2025", "05", "1000", "1100", "10102", 7000);
    budget("2025", "05", "1000", "1200", "10102", 8000); // another team stays
    TAE371F f;
    pickTeam(f, "1000", "1100");
    ASSERT_EQ(f.View1->rowCount(), 2);
    // Typed, no Enter or F1: the total cell still shows the old value.
    f.View1->setValue(0, M1, 1.5);
    f.View1->setValue(0, M1 + 2, -2.0);
    f.View1->setValue(1, M1 + 4, 0.0); // May of the other item set to 0
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("저장 되었습니다."));
    EXPECT_EQ(stored("1000", "1100"), "10101:01=1500 10101:03=-2000");
    EXPECT_EQ(stored("1000", "1200"), "10102:05=8000");
    // Twice: the same rows, no duplicates (the key would refuse them anyway).
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("의 2025 년도 경비예산금액이 있습니다 무시하시고 계속 하시겠습니까?"));
    EXPECT_EQ(stored("1000", "1100"), "10101:01=1500 10101:03=-2000");
    // No at the question writes nothing.
    f.View1->setValue(0, M1, 9.0);
    TestMessages::answerNext({false});
    send(f, "SAVE");
    EXPECT_EQ(stored("1000", "1100"), "10101:01=1500 10101:03=-2000");
}

TEST_F(BudgetEntryTest, F1CopiesToTheNextMonthAndEnterWalksTheRows)
{
    TAE371F f;
    pickTeam(f, "1000", "1100");
    // An empty cell copies nothing.
    f.View1->setValue(0, M1, QVariant());
    f.CopyToNextMonth(0, M1);
    EXPECT_TRUE(f.View1->value(0, M1 + 1).toDouble() == 0);
    EXPECT_EQ(f.View1->focusedColumn(), M1 + 1);
    // November into December; the total follows.
    f.View1->setValue(0, M1 + 10, 4.0);
    f.CopyToNextMonth(0, M1 + 10);
    EXPECT_DOUBLE_EQ(f.View1->value(0, M1 + 11).toDouble(), 4);
    EXPECT_DOUBLE_EQ(f.View1->value(0, "sum").toDouble(), 8);
    // December behaves as Enter: the next row's January.
    f.CopyToNextMonth(0, M1 + 11);
    EXPECT_EQ(f.View1->focusedRecord(), 1);
    EXPECT_EQ(f.View1->focusedColumn(), M1);
    // The last row stays current.
    f.NextCell(1, M1 + 11);
    EXPECT_EQ(f.View1->focusedRecord(), 1);
    // The keys arrive from the grid itself.
    f.View1->setValue(1, M1 + 3, 2.0);
    f.View1->setFocusedCell(1, M1 + 3);
    emit f.View1->cellKeyPressed(1, M1 + 3, Qt::Key_F1);
    EXPECT_DOUBLE_EQ(f.View1->value(1, M1 + 4).toDouble(), 2);
    EXPECT_DOUBLE_EQ(f.View1->value(1, "sum").toDouble(), 4);
}

class AddBudgetTest : public BudgetEntryTest
{
protected:
    void fill(TAE372F &f, double perMonth, const QString &item = "02 출장비")
    {
        f.team.ac_year->setEditText("2025");
        f.team.ac_bncd->setText("1000");
        f.team.ac_tmcd->setText("1100");
        f.ac_accd->setEditText("101 여비교통비");
        f.ac_hmcd->setEditText(item);
        f.ac_sauu->setText("행사 추가");
        for (int m = 0; m < 12; ++m)
            f.a[m]->setText(QString::number(perMonth));
    }
    QString lines() const
    {
        return Db::scalar("SELECT LIST(kb_lino || ':' || n, ' ') FROM (SELECT kb_lino, COUNT(*) AS n FROM kb120t GROUP BY kb_lino "
                          "ORDER BY kb_lino)")
            .toString();
    }
};

TEST_F(AddBudgetTest, LinesNumberOnFromTheHighestAndStopAt99)
{
    TAE372F f;
    fill(f, 1);
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다"));
    send(f, "SAVE"); // unchanged fields: a second line
    EXPECT_EQ(lines(), "01:12 02:12");
    EXPECT_EQ(f.mode(), "입력");
    ASSERT_EQ(f.View1->rowCount(), 2);
    EXPECT_DOUBLE_EQ(f.View1->value(0, "TSUM").toDouble(), 12);

    // The deleted last number is given again.
    f.View1->setTicked(f.View1->locate({"ILNO"}, {"02"}), true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"Check된 데이터 1건을 삭제 하시겠습니까 ?", "삭제 되었습니다."}));
    fill(f, 1);
    send(f, "SAVE");
    EXPECT_EQ(lines(), "01:12 02:12");

    Db::exec("UPDATE kb120t SET kb_lino = '99' WHERE kb_lino = '02'");
    TestMessages::clear();
    fill(f, 1);
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"추가예산 일련번호는 99번까지만 입력 할 수 있습니다."});
    EXPECT_EQ(lines(), "01:12 99:12");
}

// A line loaded for a change belongs to its keys: any key box typed over (even back to the
// same text) ends "수정", so the save adds a line and the loaded one keeps its months.
TEST_F(AddBudgetTest, AKeyTypedOverTheLoadedLineEndsItsChange)
{
    TAE372F f;
    fill(f, 1);
    send(f, "SAVE");
    ASSERT_EQ(lines(), "01:12");
    const struct {
        const char *why;
        std::function<void(TAE372F &)> type;
    } cases[] = {
        {"item", [](TAE372F &x) { x.ac_hmcd->setEditText("0"); x.ac_hmcd->setEditText("02 출장비"); }},
        {"team", [](TAE372F &x) { x.team.ac_tmcd->setText("1"); x.team.ac_tmcd->setText("1100"); }},
        {"year", [](TAE372F &x) { x.team.ac_year->setEditText("2026"); x.team.ac_year->setEditText("2025"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Db::exec("DELETE FROM kb120t WHERE kb_lino <> '01'");
        f.SearchAddBudget();
        f.View1CellClick(f.View1->locate({"ILNO"}, {"01"}));
        ASSERT_EQ(f.mode(), "수정");
        for (int m = 0; m < 12; ++m)
            f.a[m]->setText("5");
        c.type(f);
        EXPECT_EQ(f.mode(), "입력");
        EXPECT_TRUE(f.ac_ilno->text().isEmpty());
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_TRUE(TestMessages::contains("입력 되었습니다")) << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(lines(), "01:12 02:12");
        EXPECT_EQ(Db::scalar("SELECT SUM(kb_amnt) FROM kb120t WHERE kb_lino = '01'").toDouble(), 12000);
    }
}

TEST_F(AddBudgetTest, ChangeRewritesTheMonthsAndRefusalsWriteNothing)
{
    TAE372F f;
    const struct {
        const char *message;
        std::function<void(TAE372F &)> spoil;
    } cases[] = {
        {"팀코드가 없습니다.!!", [](TAE372F &x) { x.team.ac_tmcd->clear(); }},
        {"항목코드가 없습니다.!!", [](TAE372F &x) { x.ac_hmcd->setEditText(""); }},
        {"없는 계정항목 입니다. !", [](TAE372F &x) { x.ac_hmcd->setEditText("09 없음"); }},
        {"해당팀의 계정항목에 배정 되지 않은 항목입니다. 먼저 배정 후 처리 해 주세요!!", [](TAE372F &x) { x.ac_hmcd->setEditText("00 계정"); }},
    };
    for (const auto &c : cases) {
        fill(f, 1);
        c.spoil(f);
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(lines(), "");
    }
    // 400 won in three months: 0 in each, 1 in the total.
    fill(f, 0);
    for (int m : {0, 1, 2})
        f.a[m]->setText("0.4");
    send(f, "SAVE");
    ASSERT_EQ(f.View1->rowCount(), 1);
    EXPECT_DOUBLE_EQ(f.View1->value(0, "M01").toDouble(), 0);
    EXPECT_DOUBLE_EQ(f.View1->value(0, "TSUM").toDouble(), 1);
    EXPECT_EQ(f.View1->value(0, "SAUU").toString(), "행사 추가");

    // A change after a row click rewrites all twelve months; the fields are cleared.
    f.View1CellClick(0);
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_EQ(f.ac_ilno->text(), "01");
    f.a[5]->setText("3");
    f.ac_sauu->setText("변경");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다"));
    EXPECT_EQ(Db::scalar("SELECT SUM(kb_amnt) FROM kb120t").toDouble(), 3000); // shown thousands, truncated
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM kb120t WHERE kb_sauu = '변경'").toInt(), 12);
    EXPECT_TRUE(f.ac_ilno->text().isEmpty());

    // A line deleted by another user meanwhile stops the delete of all ticked lines.
    fill(f, 1);
    send(f, "SAVE");
    fill(f, 1);
    send(f, "SAVE");
    ASSERT_EQ(f.View1->rowCount(), 3);
    f.View1->tickAll(true);
    Db::exec("DELETE FROM kb120t WHERE kb_lino = '02'");
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"삭제 할 항목 일련번호가 없습니다."});
    EXPECT_EQ(lines(), "01:12 03:12");

    // Opening the account list with a short year.
    f.team.ac_year->setEditText("25");
    TestMessages::clear();
    f.ac_accd->showPopup();
    EXPECT_EQ(TestMessages::texts(), QStringList{"년도가 없습니다. 기록해 주세요.!!"});
}

TEST_F(AddBudgetTest, AChangeOfALineAnotherUserCutMeanwhileIsRefusedAndWritesNothing)
{
    TAE372F f;
    fill(f, 1);
    send(f, "SAVE");
    ASSERT_EQ(f.View1->rowCount(), 1);
    f.View1CellClick(0);
    ASSERT_EQ(f.mode(), "수정");
    TestSupport::asOtherUser("DELETE FROM kb120t WHERE kb_mnth = '06'");
    const QString before = TestSupport::snapshot({"kb120t"});
    f.a[0]->setText("3");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{Db::msgNoRowToUpdate()});
    EXPECT_EQ(TestSupport::snapshot({"kb120t"}), before);
}

TEST_F(AddBudgetTest, PrintedLinesCarryTheirReason)
{
    installTemplate("AE372FR");
    TAE372F f;
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요.!"});
    fill(f, 2);
    send(f, "SAVE");
    // The boxes retyped without a search: the printout stays the search's.
    f.team.ac_year->setEditText("2030");
    f.team.ac_tmcd->setText("1200");
    TReport rep;
    ASSERT_TRUE(f.prepareReport(rep)) << rep.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    const auto &page = rep.preparedPages().front();
    EXPECT_EQ(page.find("D_SAUU")->text, "행사 추가");
    EXPECT_EQ(page.find("D_TSUM")->text, "24");
    EXPECT_EQ(page.find("F_Title")->text, "경비예산추가배정현황");
    EXPECT_EQ(page.find("F_subTitle")->text, "(2025년도)");
}

} // namespace

namespace {

// The months of an added budget, in thousands of won, typed or pasted and saved without
// Enter: refused with the month's name and nothing written, or stored as the number they
// are ("12.7" thousand is 12,700 won).
TEST_F(AddBudgetTest, TypedMonthAmountsAreReadOrRefusedAtTheSave)
{
    const struct {
        const char *typed;
        double stored; // won; NAN: refused
    } typed[] = {{"1O0000", NAN}, {"abc", NAN},     {"6OO000", NAN},       {"1,2O0", NAN},   {"1e3", NAN},
                 {"12345678901234567890", NAN},      {"12.7", 12700},       {"１２３", 123000}, {" 1,200 ", 1200000}};
    for (int month : {1, 6, 12}) {
        for (const auto &t : typed) {
            const std::string at = std::to_string(month) + "월 \"" + t.typed + "\"";
            Db::exec("DELETE FROM kb120t");
            TAE372F f;
            fill(f, 0);
            f.a[month - 1]->setText(QString::fromUtf8(t.typed));
            TestMessages::clear();
            send(f, "SAVE");
            if (std::isnan(t.stored)) {
                EXPECT_EQ(TestMessages::texts(), QStringList{QStringLiteral("[%1월] 금액을 확인해 주세요.").arg(month)}) << at;
                EXPECT_EQ(lines(), "") << at;
            } else {
                EXPECT_TRUE(TestMessages::contains("입력 되었습니다")) << at << ": " << TestMessages::texts().join('|').toStdString();
                EXPECT_DOUBLE_EQ(Db::scalar("SELECT kb_amnt FROM kb120t WHERE kb_mnth = :p_m", {{":p_m", QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'))}})
                                     .toDouble(),
                                 t.stored)
                    << at;
            }
        }
    }
}

} // namespace
