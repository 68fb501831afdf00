// Budget against cost of a year: the rows of every level over a fixture of two divisions and
// three teams, the screen's refusals, its level colours and the printed page.

#include "tests/expense/ExpenseFixture.h"

#include "core/Paths.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/grid/GridModel.h"

#include <QBrush>
#include "core/report/Report.h"
#include "expense/AE3711P.h"
#include "expense/AE373P.h"
#include "expense/AE374P.h"
#include "expense/BudgetCost.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

using namespace ExpenseFixture;
using namespace ExpenseFixture::Screen;

namespace {

// A row as "STR TMCD ACCD HMCD YESN | months that are not 0 | TSUM"; empty amounts show "-".
QString shown(const TBudgetCostRow &r)
{
    // A null amount and a zero amount are told apart: null adds a bare "-" with no month number,
    // while zero adds nothing. A row of twelve nulls therefore reads as twelve dashes, and a row
    // of twelve zeros leaves the middle part empty.
    QStringList months;
    for (int i = 0; i < 12; ++i)
        if (r.M[i].isNull())
            months << QStringLiteral("-");
        else if (r.M[i].toDouble() != 0)
            months << QStringLiteral("%1:%2").arg(i + 1).arg(r.M[i].toDouble());
    // The multi-string arg() fills the markers in one pass, so a "%" inside a value is not
    // expanded again. Account and item are trimmed and joined without a space, so "101" and "01"
    // read "10101"; a blank team becomes "_" to keep its place.
    return QStringLiteral("%1 %2 %3%4 %5 | %6 | %7")
        .arg(r.STR, r.TMCD.trimmed().isEmpty() ? QStringLiteral("_") : r.TMCD, r.ACCD.trimmed(), r.HMCD.trimmed(), r.YESN.trimmed(),
             months.join(u','), r.TSUM.isNull() ? QStringLiteral("-") : QString::number(r.TSUM.toDouble()));
}

// Keeps the order in which BudgetCost::rows returns the rows, so comparing the list with an
// expected one checks the sorting as well as the amounts. Rounding is Floor unless the caller
// passes another.
QStringList shownRows(const TBudgetCostFilter &f, TThousands rounding = TThousands::Floor)
{
    QStringList out;
    for (const TBudgetCostRow &r : BudgetCost::rows(f, rounding))
        out << shown(r);
    return out;
}

// The amounts are chosen so that rounding shows: 1,500, 400 and -1,500 won leave different
// thousands when rounded one by one than when summed first. The expected rows and the row indexes
// in the tests below all depend on this data, so a changed or added budget or voucher shifts them.
class BudgetCostTest : public ExpenseDbTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, as the items, divisions, teams and amounts below are
        // written into the database it prepares.
        ExpenseDbTest::SetUp();
        makeItem("10100", "여비교통비", QString());
        makeItem("10101", "시내교통비", "0");
        makeItem("10200", "접대비", QString());
        makeItem("10201", "식대", "0");
        makeHq("1000", "영업본부");
        makeHq("2000", "관리본부");
        makeTeam("1000", "1100", "영업1팀");
        makeTeam("1000", "1200", "영업2팀");
        makeTeam("2000", "2100", "총무팀");
        budget("2025", "01", "1000", "1100", "10101", 1500);
        budget("2025", "02", "1000", "1100", "10101", 2000);
        // The extra last argument is the line number, which makes this an additional budget (추가예산)
        // beside the general one of the same month and item.
        budget("2025", "01", "1000", "1100", "10101", 400, "01");
        // A stored zero, not a missing month. With January's 400 won it gives a row that exists
        // although its months and its total all show 0.
        budget("2025", "02", "1000", "1100", "10101", 0, "01");
        budget("2025", "03", "1000", "1200", "10101", 2500, "01");
        budget("2025", "01", "1000", "1200", "10201", -1500);
        budget("2024", "01", "1000", "1100", "10101", 9000000); // another year
        Line k;
        k.yymm = "202501";
        k.amnt = 1200;
        voucher(k);
        // Runs before the next vouchers are written, so of the vouchers made here only the first
        // one receives this amount.
        Db::exec("UPDATE kb210t SET kb_vamt = 120 WHERE kb_yymm = '202501'");
        Line j = k;
        j.ilno = "002";
        j.kubn = "J";
        j.amnt = 5000000; // progress cost never counts
        voucher(j);
        Line old = k;
        old.yymm = "202412";
        old.amnt = 7000000;
        voucher(old);
        // Team 2100 has no budget at all, so this voucher yields a cost row and cost subtotals
        // without any budget rows beside them, and February appears in the company's cost.
        Line other = k;
        other.yymm = "202502";
        other.bncd = "2000";
        other.tmcd = "2100";
        other.accd = "10201";
        other.amnt = 3000;
        voucher(other);
    }
};

// Sums are taken in won and rounded last. Team 1200 has -1,500 in January and 2,500 in March,
// shown as -2 and 2, yet its total is 1 because 1,000 won is rounded, not the two shown months
// added. Division 1000 has 1,500 + 400 + 2,000 + 2,500 - 1,500 = 4,900 won, shown as 4.
TEST_F(BudgetCostTest, EveryLevelOfTheCompanyView)
{
    const QStringList expected = {
        "1 1100 10101 일반예산 | 1:1,2:2 | 3",
        "1 1100 10101 추가예산 |  | 0",
        "1 1100 10101 사용경비 | 1:1 | 1",
        "2 1100  예산부서계 | 1:1,2:2 | 3",
        "2 1100  경비부서계 | 1:1 | 1",
        "1 1200 10101 추가예산 | 3:2 | 2",
        "1 1200 10201 일반예산 | 1:-2 | -2", // -1,500 won rounds down to -2
        "1 1200 10201 사용경비 |  | 0",      // general budget, nothing spent
        "2 1200  예산부서계 | 1:-2,3:2 | 1",
        "2 1200  경비부서계 |  | 0",
        "3 _  예산본부계 | 2:2,3:2 | 4",      // 400 + 1,500 - 1,500 won in January: 0
        "3 _  경비본부계 | 1:1 | 1",
        "1 2100 10201 사용경비 | 2:3 | 3",   // cost without budget
        "2 2100  경비부서계 | 2:3 | 3",
        "3 _  경비본부계 | 2:3 | 3",
        "4 9999  예산총계 | 2:2,3:2 | 4",
        "4 9999  경비총계 | 1:1,2:3 | 4",
    };
    EXPECT_EQ(shownRows({"2025", "", "", "", ""}), expected);
    // Names and the division rows' layout.
    const auto rows = BudgetCost::rows({"2025", "", "", "", ""});
    // The indexes follow the expected list above: 0 is an item row, 3 a team subtotal, 10 a
    // division subtotal and 15 the company's budget row.
    EXPECT_EQ(rows[0].BNNM, "영업본부");
    EXPECT_EQ(rows[0].TMNM, "영업1팀");
    EXPECT_EQ(rows[0].ACNM, "여비교통비");
    EXPECT_EQ(rows[0].HMNM, "시내교통비");
    EXPECT_EQ(rows[3].HMNM, "[부 서 계]");
    EXPECT_EQ(rows[10].BNSTR, "B");
    EXPECT_EQ(rows[10].HMNM, "[본 부 계]");
    EXPECT_EQ(rows[15].BNCD, "9999");
    EXPECT_EQ(rows[15].BNNM, "");
    EXPECT_EQ(rows[15].HMNM, "[전 체 계]");
}

TEST_F(BudgetCostTest, FiltersNarrowEveryLevel)
{
    // The filter's braces hold year, division, team, account and item. Naming a team drops the
    // division and company rows, and naming a division drops the company rows, while account and
    // item keep every level and only narrow what is summed. The last case has a team and matches
    // no account, so nothing at all is returned.
    const struct {
        const char *name;
        TBudgetCostFilter filter;
        QStringList rows;
    } cases[] = {
        {"team: no division or company rows",
         {"2025", "1000", "1200", "", ""},
         {"1 1200 10101 추가예산 | 3:2 | 2", "1 1200 10201 일반예산 | 1:-2 | -2", "1 1200 10201 사용경비 |  | 0",
          "2 1200  예산부서계 | 1:-2,3:2 | 1", "2 1200  경비부서계 |  | 0"}},
        {"division: no company rows",
         {"2025", "2000", "", "", ""},
         {"1 2100 10201 사용경비 | 2:3 | 3", "2 2100  경비부서계 | 2:3 | 3", "3 _  경비본부계 | 2:3 | 3"}},
        {"account and item",
         {"2025", "", "", "102", "01"},
         {"1 1200 10201 일반예산 | 1:-2 | -2", "1 1200 10201 사용경비 |  | 0", "2 1200  예산부서계 | 1:-2 | -2",
          "2 1200  경비부서계 |  | 0", "3 _  예산본부계 | 1:-2 | -2", "3 _  경비본부계 |  | 0", "1 2100 10201 사용경비 | 2:3 | 3",
          "2 2100  경비부서계 | 2:3 | 3", "3 _  경비본부계 | 2:3 | 3", "4 9999  예산총계 | 1:-2 | -2", "4 9999  경비총계 | 2:3 | 3"}},
        {"an empty year keeps the company rows, empty",
         {"2030", "", "", "", ""},
         {"4 9999  예산총계 | -,-,-,-,-,-,-,-,-,-,-,- | -", "4 9999  경비총계 | -,-,-,-,-,-,-,-,-,-,-,- | -"}},
        {"the no-items text filters on its first characters", {"2025", "1000", "1100", "조건의", "", }, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shownRows(c.filter), c.rows) << c.name;
}

TEST_F(BudgetCostTest, TowardZeroRoundingForTheViewsThatAskIt)
{
    // The same -1,500 won that Floor shows as -2 becomes -1 here, in the month and in the total.
    const QStringList rows = shownRows({"2025", "1000", "1200", "102", ""}, TThousands::TowardZero);
    EXPECT_EQ(rows.value(0), "1 1200 10201 일반예산 | 1:-1 | -1");
}

TEST_F(BudgetCostTest, AccountViewOfADivisionAndOfTheCompany)
{
    // The division code is put in front because these rows carry no team: it tells a division's
    // rows from the company rows (9999) and from the company-wide view (xxxx).
    auto shownAll = [](const std::vector<TBudgetCostRow> &rows) {
        QStringList out;
        for (const TBudgetCostRow &r : rows)
            out << r.BNCD + u' ' + shown(r);
        return out;
    };
    // One division: its items, its subtotals and the company rows (the same sums).
    EXPECT_EQ(shownAll(BudgetCost::accountRows("2025", "2000")),
              (QStringList{"2000 3 _ 10201 사용경비 | 2:3 | 3", "2000 9 _  경비본부계 | 2:3 | 3",
                           "9999 8 _  예산총계 | -,-,-,-,-,-,-,-,-,-,-,- | -", "9999 9 _  경비총계 | 2:3 | 3"}));
    // The company: items summed over divisions and teams, no division rows.
    const auto rows = BudgetCost::accountRows("2025", "");
    // The additional budget of 10101 adds 400 won of team 1100 to 2,500 of team 1200: January
    // shows 0, March 2, and the total of 2,900 won shows 2.
    EXPECT_EQ(shownAll(rows), (QStringList{"xxxx 1 _ 10101 일반예산 | 1:1,2:2 | 3", "xxxx 2 _ 10101 추가예산 | 3:2 | 2",
                                           "xxxx 3 _ 10101 사용경비 | 1:1 | 1", "xxxx 1 _ 10201 일반예산 | 1:-2 | -2",
                                           "xxxx 3 _ 10201 사용경비 | 2:3 | 3", "xxxx 8 _  예산총계 | 2:2,3:2 | 4",
                                           "xxxx 9 _  경비총계 | 1:1,2:3 | 4"}));
    EXPECT_EQ(rows.front().BNNM, "회사전체");
    // A year without anything still has its two company rows.
    EXPECT_EQ(BudgetCost::accountRows("2030", "").size(), 2u);
}

TEST_F(BudgetCostTest, BudgetViewCutsTowardZeroAndShowsTheGreatestReason)
{
    // A second additional line in the same month and item: 400 + 300 = 700 won still shows 0 in
    // the additional row, but lifts the team's January to 1,500 + 700 = 2,200 won, shown as 2.
    budget("2025", "01", "1000", "1100", "10101", 300, "02");
    Db::exec("UPDATE kb120t SET kb_sauu = CASE kb_lino WHEN '01' THEN '가 행사' ELSE '나 행사' END");
    QStringList out;
    for (const TBudgetCostRow &r : BudgetCost::budgetRows("2025", "1000", ""))
        out << shown(r) + QStringLiteral(" ") + r.SAUU.trimmed();
    EXPECT_EQ(out, (QStringList{"1 1100 10101 일반예산 | 1:1,2:2 | 3 ", "1 1100 10101 추가예산 |  | 0 나 행사",
                                "2 1100   | 1:2,2:2 | 4 ", "1 1200 10101 추가예산 | 3:2 | 2 가 행사", "1 1200 10201 일반예산 | 1:-1 | -1 ",
                                "2 1200   | 1:-1,3:2 | 1 ", "3 _   | 2:2,3:2 | 5 "})); // 5,200 won
    // A team given: its rows only; neither: the company row, empty for an empty year.
    EXPECT_EQ(BudgetCost::budgetRows("2025", "1000", "1100").size(), 3u);
    // One company row, not two as in the views with cost, since this view holds budgets only. Its
    // total is null rather than 0 when nothing was summed.
    const auto empty = BudgetCost::budgetRows("2030", "", "");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0].TSUM.isNull());
}

TEST_F(BudgetCostTest, ScreenRefusesAndColoursTheLevels)
{
    // Logged in with "A", this user may search the whole company; the login without it further
    // down is refused for the same search.
    TestSupport::loginAs("100001", "A");
    TAE373F f;
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"먼저 조회를 해 주세요.!", "먼저 조회를 해 주세요."}));
    TestMessages::clear();
    // The checks come in order: the missing year is reported alone, and the team without a
    // division only once the year is filled in. A refused search leaves the screen not open.
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"년도가 있어야 합니다.!"});
    TestMessages::clear();
    f.team.ac_year->setEditText("2025");
    f.team.ac_tmcd->setText("1100");
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"팀코드가 있으면 본부코드도 같이 있어야 합니다.!!"});
    EXPECT_FALSE(f.isOpen());

    f.team.ac_tmcd->clear();
    TestMessages::clear();
    f.ExecBtnClick();
    ASSERT_TRUE(f.isOpen());
    ASSERT_EQ(f.View1->recordCount(), 17);
    // Reads the colour the model hands to the view for the YESN cell. A value that holds no brush
    // converts to a default QBrush, which is black, so an uncoloured row is tested by inequality
    // with the subtotal colour.
    auto back = [&](int rec) {
        return f.View1->model()->data(f.View1->model()->index(rec, f.View1->columnIndex("YESN")), Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_NE(back(0), TfrmRs::style("sumColor1").color);
    EXPECT_EQ(back(3), TfrmRs::style("sumColor1").color);
    EXPECT_EQ(back(10), TfrmRs::style("sumColor2").color);
    EXPECT_EQ(back(15), TfrmRs::style("sumColor3").color);
    // Subtotal rows are left out of the grid's own summary; counted in, they would add the item
    // rows' amounts a second time.
    EXPECT_TRUE(f.View1->summarySkip(3));
    EXPECT_FALSE(f.View1->summarySkip(0));
    // Record 6 is the general budget of team 1200 for 10201, the -1,500 won that rounds down.
    EXPECT_EQ(f.View1->displayText(6, f.View1->columnIndex("M1")), "-2");

    // An ordinary user may not look at the whole company.
    TestSupport::loginAs("100001");
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"담당자와 임원 이외에는 전체조회를 할 수 없습니다.!!"});
    f.View1->tableView()->selectRow(1);
    f.resize(1300, 620);
    f.show();
    f.grab().save(TestSupport::grabFile("ae373-screen.png"));
}

// A search that loses its connection leaves no rows of the one before to print or export.
TEST_F(BudgetCostTest, FailedSearchLeavesNothingToPrintOrExport)
{
    TestSupport::loginAs("100001", "A");
    TAE373F f;
    f.team.ac_year->setEditText("2025");
    f.ExecBtnClick();
    ASSERT_EQ(f.View1->recordCount(), 17);
    // The first search has filled the grid with 17 rows, so the checks below prove that the
    // failing search emptied it and closed the result, with exactly one message. Print and export
    // then refuse just as on a screen that was never searched.
    TestSupport::disconnect();
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::all().size(), 1u) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(f.View1->recordCount(), 0);
    EXPECT_FALSE(f.isOpen());
    TestMessages::clear();
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"먼저 조회를 해 주세요.!", "먼저 조회를 해 주세요."}));
}

TEST_F(BudgetCostTest, PrintedPageShowsTheLevelColoursAndTheBlueLabel)
{
    // The template has to be in place before prepareReport, which lays the page out from it.
    installTemplate("AE373FR");
    TestSupport::loginAs("100001", "A");
    TAE373F f;
    f.team.ac_year->setEditText("2025");
    f.ExecBtnClick();
    TReport rep;
    ASSERT_TRUE(f.prepareReport(rep)) << rep.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    ASSERT_GE(rep.pageCount(), 1);
    const TPreparedPage &page = rep.preparedPages().front();
    EXPECT_EQ(page.find("F_subTitle")->text, "(2025년도)");
    // These pointers lead into page.objects, which belongs to rep, so they hold only while rep
    // lives and keeps its prepared pages unchanged. Labels are gathered in page order, so their
    // index equals the row index of the search; backgrounds are recognised as shapes without a
    // name.
    std::vector<const TPreparedObject *> labels, backs;
    for (const auto &o : page.objects) {
        if (o.name == u"D_YESN")
            labels.push_back(&o);
        if (o.kind == TReportObject::Kind::Shape && o.name.isEmpty())
            backs.push_back(&o);
    }
    ASSERT_EQ(labels.size(), 17u);
    EXPECT_EQ(labels[1]->text, "추가예산");
    EXPECT_EQ(labels[1]->color, QColor(0, 0, 255));
    EXPECT_EQ(labels[0]->color, QColor(Qt::black));
    // The five team, three division and two company rows carry a background.
    ASSERT_EQ(backs.size(), 10u);
    // At 96 dpi the prepared coordinates are used directly as pixels. The sample is taken 2 across
    // and 3 down from the label's corner, where the row's background is visible instead of text.
    const QImage img = rep.renderImage(0, 96);
    auto pixelBeside = [&](const TPreparedObject *label) {
        return img.pixelColor((label->rect.topLeft() + QPointF(2, 3)).toPoint());
    };
    EXPECT_EQ(pixelBeside(labels[3]), QColor("#FFFFEE"));
    EXPECT_EQ(pixelBeside(labels[10]), QColor("#F9FCCB"));
    EXPECT_EQ(pixelBeside(labels[16]), QColor("#F7F99B"));
    EXPECT_EQ(pixelBeside(labels[0]), QColor(Qt::white));
    img.save(TestSupport::grabFile("ae373-page.png"));
}

TEST_F(BudgetCostTest, AccountScreenOnlyForTheManagerCompanyWide)
{
    TAE374F f;
    f.team.ac_year->setEditText("2025");
    // An ordinary user without a division is refused; with one, the division is shown.
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"담당자 이외에는 전체조회를 할 수 없습니다.!!"});
    EXPECT_FALSE(f.isOpen());
    f.team.ac_bncd->setText("2000");
    f.ExecBtnClick();
    // An item row, the division's subtotal and the two company rows, as accountRows returns them
    // for division 2000.
    EXPECT_EQ(f.View1->rowCount(), 4);
    // The expense manager may look at the whole company.
    options(QString(), "100001");
    // The division must be emptied again, otherwise the search would repeat the permitted division
    // view and not test the company-wide right.
    f.team.ac_bncd->clear();
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    ASSERT_EQ(f.View1->rowCount(), 7);
    // The additional budget's label: blue, on light green while its row is selected.
    const int yesn = f.View1->columnIndex("YESN");
    // Row 1 is the additional budget of 10101, and row 0 above it the general budget, which on
    // this screen has the first subtotal colour although it is an item row.
    const QModelIndex cell = f.View1->model()->index(1, yesn);
    EXPECT_EQ(f.View1->model()->data(cell, Qt::ForegroundRole).value<QBrush>().color(), TfrmRs::style("cxFontBlue").textColor);
    EXPECT_EQ(f.View1->model()->data(cell, TGridModel::SelectedBackRole).value<QColor>(), QColor("#E8F3DA"));
    EXPECT_EQ(f.View1->model()->data(f.View1->model()->index(0, yesn), Qt::BackgroundRole).value<QBrush>().color(),
              TfrmRs::style("sumColor1").color);
}

TEST_F(BudgetCostTest, BudgetScreenPrintsItsLevelsAndReasons)
{
    installTemplate("AE3711FR");
    TestSupport::loginAs("100001");
    // Sets the reason on the additional lines of both teams, so two detail rows carry it; general
    // budget rows and subtotals have none. That is why exactly two texts are expected on the
    // printed page.
    Db::exec("UPDATE kb120t SET kb_sauu = '행사'");
    TAE3711F f;
    f.team.ac_year->setEditText("2025");
    f.team.ac_tmcd->setText("1100");
    f.searchBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"팀 코드가 있으면 본부코드도 있어야 합니다."});
    f.team.ac_tmcd->clear();
    f.searchBtnClick(); // no view rule: an ordinary user sees the company
    ASSERT_TRUE(f.isOpen());
    // The last row being level 4 shows that the company total was included, which a search limited
    // to a division would not have.
    EXPECT_EQ(f.View1->value(f.View1->rowCount() - 1, "STR").toString(), "4");
    ASSERT_GE(f.View1->rowCount(), 2);
    EXPECT_EQ(f.View1->value(1, "SAUU").toString(), "행사");
    TReport rep;
    ASSERT_TRUE(f.prepareReport(rep)) << rep.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    const TPreparedPage &page = rep.preparedPages().front();
    EXPECT_EQ(page.find("F_Title")->text, "경비예산현황");
    QStringList reasons;
    for (const auto &o : page.objects)
        if (o.name == u"D_SAUU" && !o.text.trimmed().isEmpty())
            reasons << o.text.trimmed();
    EXPECT_EQ(reasons, (QStringList{"행사", "행사"}));
    rep.renderImage(0, 96).save(TestSupport::grabFile("ae3711-page.png"));
}

} // namespace
