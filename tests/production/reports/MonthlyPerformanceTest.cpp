// The production report frame through the monthly performance per advertiser: the rows and
// their level rows, the rates, the boxes, the printout, the export and the stored layout.

#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/excel/Workbook.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"
#include "production/reports/TR1011P.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/production/ProductionFixture.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QComboBox>
#include <QTableView>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// One call of the rate function with its expected result. An empty rate stands for a case in which
// the rule gives no percentage at all, which is a different outcome from a rate of 0.
struct TRateCase {
    ProdMeasures::TRateRule rule;
    qint64 billed, outsourced;
    std::optional<double> rate;
};

// The cases the screens' rules give, with the cut at two places from the exact quotient.
TEST(ProductionRates, EveryRuleAndTheCutAtTwoPlaces)
{
    using R = ProdMeasures::TRateRule;
    // Internal works on billed minus outsourced: 1,000 and 977 leave 23, and 23 * 100 / 1,000 is
    // 2.30. With nothing billed there is no divisor, so -100 is expected if something was
    // outsourced and 0 if nothing was. A negative billing gives a flat -100 here, while
    // InternalSigned still divides: (-500 - 100) / -500 is 1.2, hence 120. Outsourcing divides the
    // outsourced amount by the billed one and gives no rate in the two cases with a negative
    // amount.
    const TRateCase cases[] = {
        {R::Internal, 1000, 977, 2.30},          // 23 of 1,000: 2.30, never 2.29
        {R::Internal, 1000000, 1200000, -20.0},  // internal revenue -200,000
        {R::Internal, 0, 50000, -100.0},
        {R::Internal, 0, 0, 0.0},
        {R::Internal, -500, 100, -100.0},        // a credit note
        {R::Internal, 3, 1, 66.66},              // 66.666... cut, not rounded
        {R::InternalSigned, -500, 100, 120.0},   // the quotient for a negative billing too
        {R::InternalSigned, 0, 10, -100.0},
        {R::InternalSigned, 0, 0, 0.0},
        {R::Outsourcing, 1000, 184, 18.40},
        {R::Outsourcing, 3, 2, 66.66},
        {R::Outsourcing, 1000, 0, 0.0},
        {R::Outsourcing, 0, 500, 0.0},
        {R::Outsourcing, -100, 50, std::nullopt},
        {R::Outsourcing, 100, -50, std::nullopt},
    };
    for (const TRateCase &c : cases) {
        const std::optional<double> got = ProdMeasures::rate(c.rule, c.billed, c.outsourced);
        // This has to stop the test, not just record a failure: once both sides agree that a rate
        // exists, got can be dereferenced below.
        ASSERT_EQ(got.has_value(), c.rate.has_value()) << c.billed << " " << c.outsourced;
        if (c.rate)
            EXPECT_DOUBLE_EQ(*got, *c.rate) << int(c.rule) << ": " << c.billed << " " << c.outsourced;
    }
}

TEST(ProductionRates, QuotientCutOrRoundedFromTheExactIntegers)
{
    // The wanted values tell the modes apart. -200/3 is -66.666..., so Trunc moves toward zero to
    // -66.66 and Floor away from it to -66.67. 1/8 is 0.125, a tie at two places, which HalfUp
    // takes to 0.13 and HalfEven to the even digit, 0.12. A zero divisor is expected to give 0.
    struct {
        qint64 n, d;
        TRound mode;
        double want;
    } cases[] = {
        {200, 3, TRound::Trunc, 66.66}, {200, 3, TRound::HalfUp, 66.67}, {-200, 3, TRound::Trunc, -66.66},
        {-200, 3, TRound::HalfUp, -66.67}, {-200, 3, TRound::Floor, -66.67}, {200, -3, TRound::Trunc, -66.66},
        {1, 8, TRound::HalfUp, 0.13}, {1, 8, TRound::HalfEven, 0.12}, {5, 0, TRound::Trunc, 0},
        // 13-digit amounts times 100 stay exact.
        {9999999999999LL * 100, 9999999999999LL, TRound::Trunc, 100.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TMoney::quotient(c.n, c.d, c.mode), c.want) << c.n << "/" << c.d;
}

// Gives each test the same six jobs, five of them billed in the first quarter of 2016 and one just
// after it. Their billed sum for the quarter, 2,501,000, comes back in the total row, the footer
// and the printout, so a changed amount here means changed expectations in several tests.
class MonthlyPerformanceTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        // This override replaces the base method, so the base set-up has to be called explicitly,
        // and before the first row is made.
        ProdDbTest::SetUp();
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        // A0001: two jobs billed in January, one in March that is settled in May.
        job("G201601001", "A0001", "2016-01-10", "2016-01-28", 1000000, 400000);
        // Without a settlement date this job counts by billing month but not by settlement month,
        // so January holds 1,500,000 for A0001 on the first basis and 1,000,000 on the second.
        job("G201601002", "A0001", "2016-01-20", "", 500000, 0);
        job("G201603001", "A0001", "2016-03-05", "2016-05-02", 1000, 977);
        // A0002: a loss in February; a job of A0003, which has no client row.
        job("G201602001", "A0002", "2016-02-14", "2016-02-20", 1000000, 1200000);
        job("G201602002", "A0003", "2016-02-15", "2016-02-15", 0, 50000);
        // Outside the quarter.
        job("G201604001", "A0001", "2016-04-01", "2016-04-30", 7777, 0);
    }
    static void job(const char *krno, const char *clcd, const QString &cgdt, const QString &jsdt, double cgmt, double wjmt)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.cgdt = cgdt;
        s.jsdt = jsdt;
        s.cgmt = cgmt;
        s.wjmt = wjmt;
        makeJob(s);
    }
    // Flattens a row into text so that a whole row compares in one step. The amounts print without
    // decimals, while the rate uses the default number format, which drops trailing zeros: 2.30
    // reads "2.3".
    static QStringList row(const LevelReport::TTable &t, int r)
    {
        QStringList out;
        for (const char *f : {"CLCD", "CLNM", "SRT", "CGDT"})
            out << t.value(r, QString::fromLatin1(f)).toString();
        for (const char *f : {"CGMT", "WJMT", "NSMT"})
            out << QString::number(t.value(r, QString::fromLatin1(f)).toDouble(), 'f', 0);
        out << QString::number(t.value(r, "NSYL").toDouble());
        return out;
    }
    static void setPeriod(TTR1011F &f, const char *y1, const char *m1, const char *y2, const char *m2)
    {
        f.ac_year->setEditText(QString::fromLatin1(y1));
        f.ac_mnth->setEditText(QString::fromLatin1(m1));
        f.ac_year2->setEditText(QString::fromLatin1(y2));
        f.ac_mnth2->setEditText(QString::fromLatin1(m2));
    }
};

TEST_F(MonthlyPerformanceTest, MonthAdvertiserAndTotalRowsByBillingMonth)
{
    // The rates of the level rows come from the summed amounts, not from the rates above them, and
    // are cut: 850,023 of 2,501,000 is 33.987..., expected as 33.98. The job billed on 1 April
    // falls just past the upper bound.
    const LevelReport::TTable t = TR1011::rows({QStringLiteral("청구월"), "2016-01-01", "2016-03-31", {}});
    const QList<QStringList> want = {
        {"A0001", "한빛상사", "1", "2016-01", "1500000", "400000", "1100000", "73.33"},
        {"A0001", "한빛상사", "1", "2016-03", "1000", "977", "23", "2.3"},
        {"A0001", "한빛상사", "2", "[광고주계]", "1501000", "400977", "1100023", "73.28"},
        {"A0002", "가람식품", "1", "2016-02", "1000000", "1200000", "-200000", "-20"},
        {"A0002", "가람식품", "2", "[광고주계]", "1000000", "1200000", "-200000", "-20"},
        {"A0003", "", "1", "2016-02", "0", "50000", "-50000", "-100"},
        {"A0003", "", "2", "[광고주계]", "0", "50000", "-50000", "-100"},
        {"ZZZZZ", " ", "3", "[전 체 계]", "2501000", "1650977", "850023", "33.98"},
    };
    // The loop indexes want by the table's row numbers, so differing counts must end the test
    // here.
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(row(t, r), want[r]) << r;
}

TEST_F(MonthlyPerformanceTest, SettlementMonthBasisOneAdvertiserAndAnEmptyPeriod)
{
    // By settlement month the March job counts in May, the unsettled one not at all.
    LevelReport::TTable t = TR1011::rows({QStringLiteral("정산월"), "2016-05-01", "2016-05-31", "A0001"});
    // One job makes three rows: its month, the advertiser's subtotal and the total.
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(row(t, 0), (QStringList{"A0001", "한빛상사", "1", "2016-05", "1000", "977", "23", "2.3"}));
    t = TR1011::rows({QStringLiteral("정산월"), "2016-01-01", "2016-01-31", {}});
    EXPECT_EQ(t.value(0, "CGMT").toDouble(), 1000000); // G201601002 has no settlement date
    // An advertiser code is bound, never spliced; a period without jobs: the total row alone.
    for (const QString &code : {QStringLiteral("A9999"), QStringLiteral("A'||'")}) {
        t = TR1011::rows({QStringLiteral("청구월"), "2016-01-01", "2016-03-31", code});
        ASSERT_EQ(t.rowCount(), 1);
        EXPECT_EQ(row(t, 0), (QStringList{"ZZZZZ", " ", "3", "[전 체 계]", "0", "0", "0", "0"}));
    }
}

TEST_F(MonthlyPerformanceTest, ScreenSearchesAQuarterColoursLevelsAndFootsMonthRowsOnly)
{
    TTR1011F f;
    f.resize(1200, 500);
    // The first focus and the boxes' defaults on entry: this year and month.
    f.show();
    // Focus reaches a widget only in the active window, and the checks below rely on the boxes
    // filling in as they get it.
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.ac_kubn->currentText(), "정산월");
    f.ac_year->setFocus();
    EXPECT_EQ(f.ac_year->currentText(), QString::number(QDate::currentDate().year()));
    f.ac_mnth->setFocus();
    EXPECT_EQ(f.ac_mnth->currentText(), QDate::currentDate().toString("MM"));

    f.ac_kubn->setCurrentText("청구월");
    setPeriod(f, "2016", "01", "2016", "03");
    f.ProBTN->click();
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), 8);
    // Takes the colour from the model's background role, so the check does not depend on what is
    // painted.
    auto back = [v](int r) {
        QAbstractItemModel *m = v->tableView()->model();
        return m->data(m->index(r, v->columnIndex("CGMT")), Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(back(2), TfrmRs::style("sumColor1").color);
    EXPECT_EQ(back(7), TfrmRs::style("sumColor2").color);
    EXPECT_NE(back(1), TfrmRs::style("sumColor1").color);
    // Each job of the quarter sits in a month row, in a subtotal and in the total. Adding up all
    // eight rows would give 7,503,000, three times the amount.
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("CGMT")).toDouble(), 2501000);
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("WJMT")).toDouble(), 1650977);
    // The amounts with thousands separators, a zero as "0" (A0003 billed nothing).
    EXPECT_EQ(v->displayText(0, v->columnIndex("CGMT")), "1,500,000");
    EXPECT_EQ(v->displayText(5, v->columnIndex("CGMT")), "0");
    EXPECT_EQ(v->displayText(0, v->columnIndex("NSMT")), "1,100,000");
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1011F.png")));

    // The printout from the shipped template: the search's header, the rows, shaded levels.
    QDir().mkpath(TPaths::reportFolder());
    // QFile::copy does not overwrite, so a template left from an earlier run has to go first.
    QFile::remove(TPaths::reportFile("TR1011FR"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/TR1011FR.fr3"), TPaths::reportFile("TR1011FR")));
    f.ac_kubn->setCurrentText("정산월"); // typed after the search: the printout keeps the search's
    int shown = 0;
    // The expectations run inside the hook while the report is put out. It captures locals by
    // reference, so it is taken off again straight after the print. The count checked afterwards
    // proves that it ran, since expectations in a hook that is not called cannot fail.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, "광고주별 월별 실적");
        EXPECT_EQ(p.find("FR_titleSub")->text, "(청구월: 2016.01~2016.03)");
        EXPECT_EQ(p.find("FR_upjong")->text, "조회광고주: 전체광고주");
        EXPECT_TRUE(p.texts().contains("[전 체 계]"));
        EXPECT_TRUE(p.texts().contains("2,501,000 ")) << p.texts().join('|').toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1011FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);

    // The export reads back with its title and the month rows' figures.
    auto book = TPublicFUNC::GridDownWorkbook(v, "광고주별 월별 실적", "No");
    const QString file = TestSupport::grabFile("TR1011F.xlsx");
    QString error;
    ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
    // Reads the file back with openpyxl, independently of the code that wrote it. default=str
    // turns cell values that JSON cannot hold, such as dates, into text.
    const QJsonObject o = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                   "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                   "rows = [[c.value for c in r] for r in ws.iter_rows()]\n"
                                                   "print(json.dumps({'title': rows[0][0], 'head': rows[1], 'n': len(rows)}, default=str))\n",
                                                   {file});
    EXPECT_EQ(o["title"].toString(), "광고주별 월별 실적");
    EXPECT_EQ(o["n"].toInt(), 2 + 8);
    EXPECT_TRUE(o["head"].toArray().contains(QJsonValue("내수율")));
}

TEST_F(MonthlyPerformanceTest, RefusalsBeforeAndWithoutRights)
{
    TTR1011F f;
    // A month outside the year is no date.
    setPeriod(f, "2016", "13", "2016", "03");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"날짜가 부족 합니다.!"});
    EXPECT_FALSE(f.isOpen());
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 하셔야 합니다.!!"});

    // Without the print right a "PRINT" does nothing at all, even after a search.
    setPeriod(f, "2016", "01", "2016", "03");
    // The search comes before the change of login, so the form already holds rows and the silence
    // below cannot be put down to an empty list.
    f.ProBTN->click();
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_dele, ad_prin, ad_exce) "
             "VALUES ('200009', 'TR1011F', '2', '', '', '', '')");
    TestSupport::loginAs("200009", "", "이조회");
    int shown = 0;
    TReport::setOutputHook([&](TReport &, TReportOutput) { return ++shown, true; });
    TestMessages::clear();
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(TestMessages::texts().isEmpty());
}

TEST_F(MonthlyPerformanceTest, GridResetClosesStoresNoLayoutAndReopensDesigned)
{
    const QString layout = QDir(TPaths::gridFolder()).filePath("TTR1011FView1.ini");
    QFile::remove(layout);
    {
        // The layout is written when the form is destroyed, hence the inner block: the file is
        // looked for only after it ends.
        TTR1011F f;
        f.View1->setColumnWidth(f.View1->columnIndex("CLNM"), 333);
    }
    ASSERT_TRUE(QFile::exists(layout));
    {
        TTR1011F f;
        EXPECT_EQ(f.View1->column(f.View1->columnIndex("CLNM")).width, 333);
        TestMessages::answerNext({false});
        EXPECT_FALSE(TPublicFUNC::GridInitReset(&f, {f.View1}));
        EXPECT_TRUE(QFile::exists(layout));
        // The form is still alive after the confirmed reset, and destroying it would normally
        // store the layout again. The file is therefore checked after the block, where the reset
        // must have held back that write too.
        TestMessages::answerNext({true});
        EXPECT_TRUE(TPublicFUNC::GridInitReset(&f, {f.View1}));
    }
    EXPECT_FALSE(QFile::exists(layout));
    TTR1011F again;
    EXPECT_EQ(again.View1->column(again.View1->columnIndex("CLNM")).width, 160);
}

} // namespace
