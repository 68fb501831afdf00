// Performance per item class (job and class views, rates, prints) and the analysis per
// advertiser across the media groups in thousands of won.

#include "core/Paths.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/TR1028P.h"
#include "production/reports/TR1029P.h"
#include "tests/production/ProductionFixture.h"
#include "tests/production/ReportTemplates.h"
#include "tests/production/reports/TableCells.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Works on two levels: the table tests call the row functions of TR1028 and TR1029 directly and
// compare cells as text, while the screen tests drive the forms through their boxes, search button
// and PRINT, and catch the report in an output hook.
class ItemClassAnalysesTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeClient("A0001", U("한빛상사"));
        makeClient("A0002", U("가람식품"));
        makeCode("1", "C01", U("TV"));
        makeCode("1", "C02", U("라디오"));
        makeCode("1", "C03", U("CATV"));
    }
    // The amounts are QVariants so that a job can be stored with none, by passing {}. Without jsdt
    // a job has no settlement date and is found by its billing date alone.
    static void job(const char *krno, const char *jbcd, const char *clcd, const QString &cgdt, QVariant cgmt, QVariant wjmt,
                    const QString &jsdt = {})
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.cgdt = cgdt;
        s.jsdt = jsdt;
        s.cgmt = cgmt;
        s.wjmt = wjmt;
        makeJob(s);
        // Class and description are written over the row makeJob has just stored. The description
        // repeats the job number, so an expected row names the job it came from.
        Db::exec("UPDATE tr110t SET ga_jbcd = :p_j, ga_desc = :p_d WHERE ga_krno = :p_k",
                 {{":p_j", QString::fromLatin1(jbcd)}, {":p_d", QStringLiteral("건 ") + QString::fromLatin1(krno)}, {":p_k", QString::fromLatin1(krno)}});
    }
    static TR1028::TFilter jan(const QString &basis = QStringLiteral("청구월"))
    {
        // The last member, the class, stays empty, which leaves the jobs of all classes in.
        return {basis, QStringLiteral("2016-01-01"), QStringLiteral("2016-01-31"), {}};
    }
    static QString cell(const LevelReport::TTable &t, int r, const char *f) { return tableCell(t, r, f); }
    static QStringList line(const LevelReport::TTable &t, int r, std::initializer_list<const char *> fields) { return tableLine(t, r, fields); }
};

// Rates come from the sums of a row, not from the rates above it: the total has 130001 / 900003 =
// 14.444 %, shown as 14.44. SRT tells the rows apart: 1 a job, 2 a class subtotal, 3 the grand
// total.
TEST_F(ItemClassAnalysesTest, JobViewRatesPerRuleAndClassSubtotals)
{
    // Each rate rule once: billed and outsourced, nothing billed, nothing at all, a credit.
    job("C201601001", "C01", "A0002", "2016-01-10", 1000000, 700000);
    // Cost without billing: there is nothing to divide by, and the rate is expected as -100.
    job("C201601002", "C01", "A0001", "2016-01-11", 0, 50000);
    // Missing amounts count as zero: the row shows 0 in its three amounts and its rate.
    job("C201601003", "C02", "A0001", "2016-01-12", {}, {});
    // With a credit, plain division of -120000 by -100000 would give a gain of 120; the expected
    // rate is -100.
    job("C201601004", "C02", "A0001", "2016-01-13", -100000, 20000);
    job("C201601005", "C01", "A0001", "2016-01-14", 3, 2); // 33.33 cut, not rounded to 33.34
    job("C201602001", "C01", "A0001", "2016-02-01", 999, 0);   // outside the period
    const LevelReport::TTable t = TR1028::jobRows(jan());
    const auto f = {"SRT", "JOBNO", "JBCD", "JBNM", "CLNM", "NEYG", "CGMT", "WJMT", "NSMT", "YOUL"};
    // Inside a class the rows follow the advertiser's code, not the job number: jobs 002 and 005
    // of A0001 stand before job 001 of A0002.
    const QList<QStringList> want = {
        {"1", "C-2016-01-002", "C01", "TV", U("한빛상사"), U("건 C201601002"), "0", "50000", "-50000", "-100"},
        {"1", "C-2016-01-005", "C01", "TV", U("한빛상사"), U("건 C201601005"), "3", "2", "1", "33.33"},
        {"1", "C-2016-01-001", "C01", "TV", U("가람식품"), U("건 C201601001"), "1000000", "700000", "300000", "30"},
        {"2", "", "C01", "TV", "", U("[종 별 계]"), "1000003", "750002", "250001", "25"},
        {"1", "C-2016-01-003", "C02", U("라디오"), U("한빛상사"), U("건 C201601003"), "0", "0", "0", "0"},
        {"1", "C-2016-01-004", "C02", U("라디오"), U("한빛상사"), U("건 C201601004"), "-100000", "20000", "-120000", "-100"},
        {"2", "", "C02", U("라디오"), "", U("[종 별 계]"), "-100000", "20000", "-120000", "-100"},
        {"3", "", "ZZZ", "-", "", U("[전 체 계]"), "900003", "770002", "130001", "14.44"},
    };
    // Stops the test on a different count, as the loop below would otherwise read past the end of
    // want.
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(line(t, r, f), want[r]) << r;

    // Another basis text places jobs by their settlement date; the class filter holds in every member.
    Db::exec("UPDATE tr110t SET ga_jsdt = '2016-01-20' WHERE ga_krno = 'C201602001'");
    for (const QString &basis : {U("정산월"), U("아무거나")}) {
        const LevelReport::TTable s = TR1028::jobRows(jan(basis));
        // One job, its class subtotal and the grand total. The January jobs have no settlement
        // date and drop out, while the February job comes in with its 999.
        ASSERT_EQ(s.rowCount(), 3) << basis.toStdString();
        EXPECT_EQ(cell(s, 0, "JOBNO"), "C-2016-02-001");
        EXPECT_EQ(cell(s, 2, "CGMT"), "999");
    }
    TR1028::TFilter onlyC02 = jan();
    onlyC02.jbcd = QStringLiteral("C02");
    const LevelReport::TTable c = TR1028::jobRows(onlyC02);
    // Two jobs, their subtotal and the grand total, which now covers class C02 alone: -100000
    // instead of 900003.
    ASSERT_EQ(c.rowCount(), 4);
    EXPECT_EQ(cell(c, 3, "CGMT"), "-100000");

    // The class view: one row per class and the total, the same rule for the rates.
    const LevelReport::TTable h = TR1028::classRows(jan());
    // SRT means something else in this view: 1 is a class and 2 already the grand total, which is
    // 3 in the job view.
    ASSERT_EQ(h.rowCount(), 3);
    EXPECT_EQ(line(h, 0, {"SRT", "JBCD", "JBNM", "CGMT", "WJMT", "NSMT", "YOUL"}), (QStringList{"1", "C01", "TV", "1000003", "750002", "250001", "25"}));
    EXPECT_EQ(line(h, 1, {"SRT", "JBNM", "YOUL"}), (QStringList{"1", U("라디오"), "-100"}));
    EXPECT_EQ(line(h, 2, {"SRT", "JBCD", "JBNM", "CGMT", "YOUL"}), (QStringList{"2", "ZZZ", U("[전 체 계]"), "900003", "14.44"}));
    // No job: the grand totals alone.
    TR1028::TFilter none = jan();
    none.from = none.to = QStringLiteral("2030-01-01");
    EXPECT_EQ(TR1028::jobRows(none).rowCount(), 1);
    EXPECT_EQ(TR1028::classRows(none).rowCount(), 1);
}

// Follows one form through its states: no view ticked, the job view searched and printed, then the
// class view empty, searched and printed. The steps build on each other, so their order matters.
TEST_F(ItemClassAnalysesTest, ScreenModesColoursFooterAndBothPrints)
{
    job("C201601001", "C01", "A0002", "2016-01-10", 1000000, 700000);
    job("C201601002", "C02", "A0001", "2016-01-11", 0, 50000);
    installReport("TR1028GFR");
    installReport("TR1028HFR");
    TTR1028F f;
    f.resize(1300, 420);
    f.show();
    // focusWidget() answers only for the active window, so the form has to be made active before
    // the focus checks.
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.CB_gun);
    f.ac_year->setEditText("2016");
    // Emptied here so that the counts below cover just the messages this form raises.
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("건별, 합계 중 한 곳은 Check 해야 합니다.")});
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts().size(), 1); // neither view ticked: nothing else

    // F1 ticks the per-job box and goes on to the basis; Enter on an unticked box goes to 합계.
    QTest::keyClick(f.CB_gun, Qt::Key_F1);
    EXPECT_TRUE(f.CB_gun->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), f.ac_kubn);
    // The empty boxes take the current month on the search; the period is then set.
    f.ac_mnth->setEditText("");
    f.ProBTN->click();
    EXPECT_FALSE(f.ac_mnth->currentText().isEmpty());
    // Both ends are set to January 2016 after the search above filled in the current month; from
    // here on the result no longer depends on the day the test runs.
    for (QComboBox *c : {f.ac_year, f.ac_year2})
        c->setEditText("2016");
    for (QComboBox *c : {f.ac_mnth, f.ac_mnth2})
        c->setEditText("01");
    f.ProBTN->click();
    // Job, class subtotal, job, class subtotal, grand total: hence rows 1 and 4 in the colour
    // checks below.
    ASSERT_EQ(f.View1->rowCount(), 5);
    // Reads the background from the grid's model, where the row's colour can be compared without
    // looking at pixels.
    auto back = [](TGridView *v, int r) {
        QAbstractItemModel *m = v->tableView()->model();
        return m->data(m->index(r, v->columnIndex("CGMT")), Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(back(f.View1, 1), TfrmRs::style("sumColor1").color);
    EXPECT_EQ(back(f.View1, 4), TfrmRs::style("sumColor2").color);
    EXPECT_NE(back(f.View1, 0), TfrmRs::style("sumColor1").color);
    // The footer adds the jobs alone and equals the grand total.
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("CGMT")).toDouble(), 1000000);
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("NSMT")).toDouble(), 250000);
    EXPECT_EQ(f.View1->displayText(2, f.View1->columnIndex("YOUL")), "-"); // -100 shows a bare minus
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1028F_gun.png")));

    int shown = 0;
    // The hook receives the prepared report in place of a real output. It holds shown by
    // reference, so it has to be taken out again before this test body ends.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        EXPECT_TRUE(TestSupport::reportFits(rep));
        // front() needs at least one prepared page; the header, the total and the first job are
        // all looked for on that page.
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, U("종목별 건별 실적현황"));
        EXPECT_EQ(p.find("FR_titleSub")->text, U("(청구월: 2016.01~2016.01)"));
        EXPECT_TRUE(p.texts().contains(U("[전 체 계]")));
        // The margin of the first job, 1,000,000 - 700,000; the blank at the end belongs to the
        // printed text and contains() matches whole entries.
        EXPECT_TRUE(p.texts().contains(U("300,000 ")));
        const QString pdf = TestSupport::grabFile("TR1028GFR.pdf");
        EXPECT_TRUE(rep.exportPdf(pdf, 150));
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1028GFR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    EXPECT_EQ(shown, 1);

    // 합계 shows its own grid, empty until searched there; the job grid keeps its rows.
    f.CB_hap->setChecked(true);
    EXPECT_FALSE(f.CB_gun->isChecked());
    EXPECT_TRUE(f.View2->isVisible());
    EXPECT_FALSE(f.View1->isVisible());
    TestMessages::clear();
    // PRINT goes by the visible view: it refuses the empty class grid although the job grid still
    // holds five rows.
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("출력 할 자료가 존재하지 않습니다.")});
    f.ProBTN->click();
    // Two classes and the grand total. The total stands in row 2 and takes sumColor1 here, the
    // colour of the subtotals in the job grid.
    ASSERT_EQ(f.View2->rowCount(), 3);
    EXPECT_EQ(f.View1->rowCount(), 5);
    EXPECT_EQ(back(f.View2, 2), TfrmRs::style("sumColor1").color);
    // 700000 + 50000 from the class rows; with the total row added as well it would be 1500000.
    EXPECT_DOUBLE_EQ(f.View2->footerValue(f.View2->columnIndex("WJMT")).toDouble(), 750000);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1028F_hap.png")));
    // Takes the place of the first hook but goes on with the same counter, which is why the final
    // count is 2.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, U("종목별 합계 실적현황"));
        EXPECT_TRUE(p.texts().contains(U("라디오")));
        EXPECT_FALSE(p.texts().contains(U("가람식품"))); // the class rows, not the jobs shown before
        const QString pdf = TestSupport::grabFile("TR1028HFR.pdf");
        EXPECT_TRUE(rep.exportPdf(pdf, 150));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1028HFR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 2);
}

// Amounts go to columns by class, and the sums by type and overall are cut to thousands of won on
// their own. A dash means no job in a column, while 0 means an amount below one thousand.
TEST_F(ItemClassAnalysesTest, AdvertiserColumnsByTypeAndClassInThousands)
{
    job("C201601001", "C01", "A0001", "2016-01-10", 1234567, 0);
    job("C201601002", "C03", "A0001", "2016-01-10", 2000, 0);
    // 999 won is cut to 0 in its own column, yet still counts in the type's sum, 1234567 + 2000 +
    // 999 = 1237566.
    job("C201601003", "C04", "A0001", "2016-01-10", 999, 0);
    job("G201601001", "G05", "A0001", "2016-01-10", 5000, 0);
    job("G201601002", "G03", "A0001", "2016-01-10", 3000, 0);
    job("P201601001", "P01", "A0002", "2016-01-10", 7500, 0);
    job("X201601001", "X01", "A0002", "2016-01-10", 1500, 0);
    job("R201601001", "R01", "A0002", "2016-01-10", 4000, 0);
    // Its column must stay a dash in each row, which shows that the period is applied before the
    // amounts are spread.
    job("O201601001", "O01", "A0002", "2016-03-10", 4000, 0); // outside the period
    const LevelReport::TTable t = TR1029::rows({QStringLiteral("청구월"), QStringLiteral("2016-01-01"), QStringLiteral("2016-01-31"), {}});
    const auto f = {"CLCD", "CLNM", "TV", "RD", "GUKJ", "JPGT", "JPGY", "SINM", "JAPJ", "POP", "ISGT", "ISGY", "PROM", "OKOE", "JOSA", "GITA", "GTGY", "JJBG"};
    ASSERT_EQ(t.rowCount(), 3);
    // The thousands are floored after the sums: 1,237,566 of type C shows 1,237 in 전파계, not 1,234 + 0 + 2.
    EXPECT_EQ(line(t, 0, f), (QStringList{"A0001", U("한빛상사"), "1234", "-", "0", "2", "1237", "-", "-", "5", "3", "8", "-", "-", "-", "-", "-", "1245"}));
    // 7500 + 1500 + 4000 = 13000 gives 13, although the single columns 7, 1 and 4 add up to only
    // 12.
    EXPECT_EQ(line(t, 1, f), (QStringList{"A0002", U("가람식품"), "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "7", "-", "4", "1", "13", "13"}));
    // The grand total also starts from won: 1245566 + 13000 = 1258566, shown as 1258.
    EXPECT_EQ(line(t, 2, f), (QStringList{"zzzzz", U("[전 체 계]"), "1234", "-", "0", "2", "1237", "-", "-", "5", "3", "8", "7", "-", "4", "1", "13", "1258"}));

    // One advertiser: its row and a total of the same values.
    const LevelReport::TTable one = TR1029::rows({QStringLiteral("청구월"), QStringLiteral("2016-01-01"), QStringLiteral("2016-01-31"), QStringLiteral("A0002")});
    ASSERT_EQ(one.rowCount(), 2);
    // The first two cells, code and name, differ between an advertiser and the total; mid(2)
    // leaves them out of the comparison.
    EXPECT_EQ(line(one, 0, f).mid(2), line(one, 1, f).mid(2));
    // No job: the total row alone, every column empty.
    const LevelReport::TTable none = TR1029::rows({QStringLiteral("정산월"), QStringLiteral("2016-01-01"), QStringLiteral("2016-01-31"), {}});
    ASSERT_EQ(none.rowCount(), 1);
    EXPECT_EQ(cell(none, 0, "JJBG"), "-");
}

TEST_F(ItemClassAnalysesTest, AnalysisScreenTypedBasisFooterAndPrint)
{
    job("C201601001", "C01", "A0001", "2016-01-10", 1234567, 0);
    // Billed in February but settled in January, while the job above is billed in January and
    // never settled: for the same period each basis finds exactly one of the two.
    job("G201601001", "G01", "A0002", "2016-02-10", 50000, 0, "2016-01-20");
    installReport("TR1029FR");
    TTR1029F f;
    f.resize(1500, 400);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.ac_kubn);
    for (QComboBox *c : {f.ac_year, f.ac_year2})
        c->setEditText("2016");
    for (QComboBox *c : {f.ac_mnth, f.ac_mnth2})
        c->setEditText("01");
    // A typed basis counts as the billing month.
    f.ac_kubn->setEditText(U("작성월"));
    f.ProBTN->click();
    EXPECT_EQ(f.ac_kubn->currentText(), U("청구월"));
    // One advertiser and the total row; the footer below must leave the total out, or TV would
    // show 2468.
    ASSERT_EQ(f.View1->rowCount(), 2);
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("TV")).toDouble(), 1234);
    f.ac_kubn->setCurrentText(U("정산월"));
    f.ProBTN->click();
    ASSERT_EQ(f.View1->rowCount(), 2);
    // The newly chosen basis brings the other job: 50000 won shows as 50 under SINM, and the TV
    // amount of the first search is gone.
    EXPECT_EQ(f.View1->displayText(0, f.View1->columnIndex("SINM")), "50");
    // On the screen a column without jobs is blank, where the table helper of the test above gives
    // a dash.
    EXPECT_EQ(f.View1->displayText(0, f.View1->columnIndex("TV")), "");
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("JJBG")).toDouble(), 50);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1029F.png")));
    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &p = rep.preparedPages().front();
        // The subtitle must name the basis of the last search, not the billing month the form fell
        // back to earlier.
        EXPECT_EQ(p.find("FR_titleSub")->text, U("(정산월: 2016.01~2016.01)"));
        EXPECT_TRUE(p.texts().contains(U("가람식품")));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1029FR.png"), 110));
        return true;
    });
    // Emptied so that a failed count below lists only what this PRINT reported, such as the reason
    // it was refused.
    TestMessages::clear();
    send(f, "PRINT");
    // The hook refers to the local counter, so it is removed before that goes out of scope and
    // before another test prints.
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1) << TestMessages::texts().join("|").toStdString();
}

} // namespace
