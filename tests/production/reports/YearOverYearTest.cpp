// The year-over-year reports: the monthly rows with their cut to thousands and their rates,
// the cumulative groups with their bounds, captions and absolute rates, the printouts, and
// the monthly workbook read back by openpyxl.

#include "core/ClassRegistry.h"
#include "core/MenuTree.h"
#include "core/Paths.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"
#include "production/reports/TR1023P.h"
#include "production/reports/TR1024P.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/production/ProductionFixture.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Checks two reports that set a year against the one before, from the arithmetic up to the printed
// page and the saved workbook. The first tests call the rate, change and rounding rules and the
// month bounds without a database. The fixture then seeds jobs over three years, and the row tests
// compare both reports with sums worked out by hand from that seed. The screen tests search, read
// the grid and capture the printout through a hook, which needs the report template copied
// beforehand. The monthly report shows thousands, the cumulative one whole won, so expected
// figures differ in scale between them.
TEST(YearOverYearMeasures, MonthRateChangeRatesAndThousands)
{
    using R = ProdMeasures::TRateRule;
    // The month rate: 0 where nothing was billed or nothing was earned, signed otherwise.
    const struct {
        qint64 b, w;
        // The rate is (billed - outsourced) / billed, cut rather than rounded to two decimals:
        // 601,999 / 1,001,999 is 60.079...% and gives 60.07. With both parts negative the sign
        // turns: -600 / -500 is 120. The last case is exactly 45.99 and must not slip to 45.98
        // through floating point.
        double want;
    } rates[] = {{1001999, 400000, 60.07}, {300000, 100000, 66.66}, {500, 1000, -100.0}, {0, 5000, 0.0},
                 {7000, 7000, 0.0},       {-500, 100, 120.0},      {10000, 5401, 45.99}};
    for (const auto &c : rates)
        EXPECT_DOUBLE_EQ(*ProdMeasures::rate(R::InternalOrZero, c.b, c.w), c.want) << c.b << " " << c.w;

    using C = ProdMeasures::TChangeRule;
    const struct {
        C rule;
        std::optional<qint64> current, previous;
        // Signed divides the difference by the previous value as it stands: (50 + 100) / -100 is
        // -150%. Absolute drops the signs first: (50 - 100) / 100 is -50%, and -300 against 100 is
        // +200%. A missing or zero value on either side gives 0, and the result is not cut to two
        // decimals.
        double want;
    } changes[] = {
        {C::Signed, 1302499, 1000000, 30.2499},  {C::Signed, 0, 1000, 0.0},   // a fall to nothing is not -100
        {C::Signed, 500, std::nullopt, 0.0},     {C::Signed, std::nullopt, 500, 0.0},
        {C::Signed, 500, 0, 0.0},                {C::Signed, 700, 700, 0.0},
        {C::Signed, 50, -100, -150.0},           {C::Absolute, 50, -100, -50.0}, // sizes compared
        {C::Absolute, -300, 100, 200.0},         {C::Absolute, 0, -100, 0.0},
    };
    for (const auto &c : changes)
        EXPECT_DOUBLE_EQ(ProdMeasures::change(c.rule, c.current, c.previous), c.want) << int(c.rule);

    // Rounding goes down, not toward zero, so -500 is -1 and -1,001 is -2. Plain integer division
    // would give 0 and -1 and change the figures of loss-making months.
    const std::pair<qint64, qint64> thousands[] = {{1999, 1}, {-500, -1}, {-1000, -1}, {-1001, -2}, {999, 0}, {0, 0}, {2000, 2}};
    for (const auto &[won, want] : thousands)
        EXPECT_EQ(ProdMeasures::floorThousands(won), want) << won;

    // A lone T becomes the empty list, which the report rows take as no type filter. Beside
    // another letter it stays in the list.
    EXPECT_EQ(ProdMeasures::typeLetters("T"), QStringList());
    EXPECT_EQ(ProdMeasures::typeLetters("A,C"), (QStringList{"A", "C"}));
    EXPECT_EQ(ProdMeasures::typeLetters("A,T"), (QStringList{"A", "T"}));
}

// The cumulative range ends the month before the chosen one. January has no month before it, so
// the range falls back to January itself instead of running from 01 to 00, and it then coincides
// with the single month.
TEST(YearOverYearMeasures, CumulativeBoundsOfJuneAndJanuary)
{
    const TR1024::TBounds june = TR1024::bounds(2020, 6);
    EXPECT_EQ((QStringList{june.prevFrom, june.prevTo, june.prevMonth, june.curFrom, june.curTo, june.curMonth}),
              (QStringList{"2019-01", "2019-05", "2019-06", "2020-01", "2020-05", "2020-06"}));
    const TR1024::TBounds jan = TR1024::bounds(2020, 1);
    EXPECT_EQ((QStringList{jan.prevFrom, jan.prevTo, jan.prevMonth, jan.curFrom, jan.curTo, jan.curMonth}),
              (QStringList{"2019-01", "2019-01", "2019-01", "2020-01", "2020-01", "2020-01"}));
}

// Shared seed and helpers for the database tests. The jobs are placed at the edges of the periods:
// the last day of March, early April, a year too far back, a missing settlement date and a
// settlement that falls in a later month than the billing.
class YearOverYearTest : public ProdDbTest
{
protected:
    // The base SetUp comes first, since the inserts need its database. January to March 2020 bills
    // 1,001,999, 300,000 and 500; the same months of 2019 bill 1,000,000. Changing one of these
    // jobs means reworking the hand sums in the tests below.
    void SetUp() override
    {
        ProdDbTest::SetUp();
        // These three types fill the screen's type list after its "전체" item. Job types follow the
        // first letter of the job number, because job() passes no type of its own.
        for (const auto &[code, name] : {std::pair{"A", "인쇄"}, std::pair{"B", "영상"}, std::pair{"C", "행사"}})
            Db::exec("INSERT INTO tr050t (cd_code, cd_cdnm, cd_sort) VALUES (:p_c, :p_n, :p_c)", {{":p_c", code}, {":p_n", QString::fromUtf8(name)}});
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        // A0001 and A0002 over January to March of two years, and after it.
        job("A200001001", "A0001", "2020-01-10", "2020-02-05", 1000000, 400000, "2");
        job("A200001002", "A0001", "2020-01-20", "", 1999, 0);
        job("C200003001", "A0001", "2020-03-05", "2020-03-06", 500, 1000);
        job("B200005001", "A0001", "2020-05-15", "2020-05-15", 90000, 0);
        job("B200002001", "A0002", "2020-02-14", "2020-02-20", 300000, 100000, "");
        job("A190002001", "A0001", "2019-02-01", "2019-02-01", 800000, 300000);
        job("C190003001", "A0002", "2019-03-31", "2019-04-01", 200000, 250000);
        job("A190004001", "A0001", "2019-04-02", "2019-04-02", 70000, 0);
        job("A180003001", "A0001", "2018-03-02", "2018-03-02", 123000, 0);
    }
    // An empty jsdt leaves the job without a settlement date. The order class defaults to "1"; the
    // filter test depends on the seed having one job of class "2" and one with an empty class.
    static void job(const char *krno, const char *clcd, const QString &cgdt, const QString &jsdt, double cgmt, double wjmt,
                    const QString &jjak = QStringLiteral("1"), const char *brcd = "001")
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.brcd = QString::fromLatin1(brcd);
        s.cgdt = cgdt;
        s.jsdt = jsdt;
        s.cgmt = cgmt;
        s.wjmt = wjmt;
        s.jjak = jjak;
        makeJob(s);
    }
    // Billing month is the default here, while the screen itself starts on settlement month. The
    // other filters keep their defaults, so the jobs of both advertisers count.
    static TR1023::TFilter monthly(int year, int month, const QString &basis = QStringLiteral("청구월"))
    {
        TR1023::TFilter f;
        f.jobs.basis = basis;
        f.year = year;
        f.month = month;
        return f;
    }
    // A row's cells from M01 on as text: blank for Null.
    static QStringList cells(const LevelReport::TTable &t, int r)
    {
        QStringList out;
        for (int c = t.field("M01"); c < t.fields.size(); ++c) {
            const QVariant v = t.rows[size_t(r)].value(c);
            out << (v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 12));
        }
        return out;
    }
};

TEST_F(YearOverYearTest, MonthlyRowsOverTwoYearsMatchHandSums)
{
    const LevelReport::TTable t = TR1023::rows(monthly(2020, 3));
    // Four rows come back even when no job matches, so tests can address them by index: billed,
    // outsourced, internal, internal rate.
    ASSERT_EQ(t.rowCount(), 4);
    QStringList labels;
    for (int r = 0; r < 4; ++r)
        labels << t.value(r, "SRT").toString() + t.value(r, "KUBN").toString();
    EXPECT_EQ(labels, (QStringList{"1매출액", "2외주비", "3내수액", "4내수율"}));
    // Jan 1,001,999 / 400,000; Feb 300,000 / 100,000; Mar 500 / 1,000; the year before
    // 1,000,000 / 550,000 over January to March (April and 2018 stay out).
    const QStringList zeros(9, QStringLiteral("0"));
    // Sums and rates are taken in won, and the cut to thousands comes last. The change 302,499
    // shows as 302, but its rate is 302,499 / 1,000,000 = 30.2499%, not 30.2.
    EXPECT_EQ(cells(t, 0), (QStringList({"1001", "300", "0"}) + zeros + QStringList{"1302", "1000", "302", "30.2499"}));
    EXPECT_EQ(cells(t, 1), (QStringList({"400", "100", "1"}) + zeros + QStringList{"501", "550", "-49", "-8.90909090909"}));
    // -500 won is -1; the total 801,499 shows 801 against the months' 800.
    EXPECT_EQ(cells(t, 2), (QStringList({"601", "200", "-1"}) + zeros + QStringList{"801", "450", "351", "78.1108888889"}));
    // The total rate comes from the totals, 801,499 / 1,302,499 = 61.53, not from averaging the
    // months. The change and its rate stay 0 in this row.
    EXPECT_EQ(cells(t, 3), (QStringList({"60.07", "66.66", "-100"}) + zeros + QStringList{"61.53", "45", "0", "0"}));

    // By settlement month the January job without one drops out and the first moves to February.
    const LevelReport::TTable s = TR1023::rows(monthly(2020, 3, QStringLiteral("정산월")));
    // February holds 1,000,000 + 300,000, hence 1300. March's 500 won falls below one thousand and
    // shows 0.
    EXPECT_EQ(cells(s, 0).mid(0, 3), (QStringList{"0", "1300", "0"}));
    EXPECT_EQ(s.value(0, "JM").toDouble(), 800); // the 2019-03-31 job was settled in April
}

// Each case names one cell of one search, and its name is printed on failure. The two added
// advertisers have jobs in June, so they stay out of the cases that end in March or January.
TEST_F(YearOverYearTest, MonthlyEdgeCasesInOneTable)
{
    makeClient("A0003", "다솜");
    makeClient("A0004", "누리");
    job("A200006003", "A0003", "2020-06-10", "2020-06-10", 1999, 2499);
    job("A190006003", "A0003", "2019-06-10", "2019-06-10", 5000, 0);
    job("A200006004", "A0004", "2020-06-11", "2020-06-11", 0, 0);
    job("A190006004", "A0004", "2019-06-11", "2019-06-11", 10000, 0);
    struct {
        const char *name;
        int year, month;
        const char *clcd;
        int row;
        const char *field;
        // An invalid QVariant stands for a cell that has to be blank, as distinct from 0.0. An
        // empty clcd searches all advertisers.
        QVariant want;
    } cases[] = {
        // No job in 2021 up to March: blank amounts and change, rate 0, the year before shown.
        {"empty year M01", 2021, 3, "", 0, "M01", QVariant()},
        {"empty year M13", 2021, 3, "", 0, "M13", QVariant()},
        {"empty year JGA", 2021, 3, "", 2, "JGA", QVariant()},
        {"empty year JGYL", 2021, 3, "", 0, "JGYL", 0.0},
        {"empty year JM", 2021, 3, "", 0, "JM", 1302.0},
        {"empty year rate row", 2021, 3, "", 3, "M02", 0.0},
        // Month 01: January alone, against January of the year before (no job there).
        {"month 01 M01", 2020, 1, "", 0, "M01", 1001.0},
        {"month 01 M13", 2020, 1, "", 0, "M13", 1001.0},
        {"month 01 M02", 2020, 1, "", 0, "M02", 0.0},
        {"month 01 JM", 2020, 1, "", 0, "JM", QVariant()},
        {"month 01 JGA", 2020, 1, "", 0, "JGA", QVariant()},
        {"month 01 JGYL", 2020, 1, "", 0, "JGYL", 0.0},
        // 1,999 won is 1 thousand, -500 is -1.
        {"1,999", 2020, 6, "A0003", 0, "M06", 1.0},
        {"2,499", 2020, 6, "A0003", 1, "M06", 2.0},
        {"-500", 2020, 6, "A0003", 2, "M06", -1.0},
        {"-500 total", 2020, 6, "A0003", 2, "M13", -1.0},
        // A current total of 0 against a positive year before: 0.00, not -100.
        {"fall to 0", 2020, 6, "A0004", 0, "JGYL", 0.0},
        {"fall to 0 change", 2020, 6, "A0004", 0, "JGA", -10.0},
        {"fall to 0 rate", 2020, 6, "A0004", 3, "M06", 0.0},
    };
    for (const auto &c : cases) {
        TR1023::TFilter f = monthly(c.year, c.month);
        f.jobs.clcd = QString::fromLatin1(c.clcd);
        const LevelReport::TTable t = TR1023::rows(f);
        ASSERT_EQ(t.rowCount(), 4) << c.name;
        const QVariant got = t.value(c.row, QString::fromLatin1(c.field));
        EXPECT_EQ(got.isNull(), c.want.isNull()) << c.name;
        if (!c.want.isNull())
            EXPECT_DOUBLE_EQ(got.toDouble(), c.want.toDouble()) << c.name;
    }
}

TEST_F(YearOverYearTest, MonthlyFiltersTypesOrderClassAndBoundAdvertiser)
{
    TR1023::TFilter f = monthly(2020, 3);
    f.jobs.types = {"A", "C"}; // February's job is of type B
    EXPECT_EQ(TR1023::rows(f).value(0, "M02").toDouble(), 0);
    EXPECT_EQ(TR1023::rows(f).value(0, "M01").toDouble(), 1001);
    f.jobs.types = {};
    f.jobs.orderClass = YearOverYear::TOrderClass::Only; // only A200001001
    LevelReport::TTable t = TR1023::rows(f);
    // A200001001 alone has class "2", so 1,000,000 shows as 1000.
    EXPECT_EQ(t.value(0, "M13").toDouble(), 1000);
    EXPECT_TRUE(t.value(0, "JM").isNull()); // no order class '2' the year before
    // A NULL class must drop out along with class "2". January then keeps just the 1,999 won job,
    // shown as 1, and February is left with nothing.
    Db::exec("UPDATE tr110t SET ga_jjak = NULL WHERE ga_krno = 'B200002001'");
    f.jobs.orderClass = YearOverYear::TOrderClass::Excluded; // neither '2' nor the job without one
    t = TR1023::rows(f);
    EXPECT_EQ(t.value(0, "M01").toDouble(), 1);
    EXPECT_EQ(t.value(0, "M02").toDouble(), 0);
    f.jobs.orderClass = YearOverYear::TOrderClass::Any;
    // The quote has to reach the database as part of a value. Spliced into the SQL text, the
    // condition would match every job; as a value it matches no advertiser, and both years come
    // back blank.
    f.jobs.clcd = QStringLiteral("A' OR 1=1");
    t = TR1023::rows(f);
    EXPECT_TRUE(t.value(0, "M13").isNull());
    EXPECT_TRUE(t.value(0, "JM").isNull());
}

TEST_F(YearOverYearTest, MonthlyScreenSearchPrintAndRefusals)
{
    // The menu's codes open these screens.
    for (int code : {1023, 1024})
        EXPECT_TRUE(TClassRegistry::instance().IsRegistered(MenuTree::dispatchTarget(code).className)) << code;
    QDir().mkpath(TPaths::reportFolder());
    // QFile::copy refuses to overwrite, so an older template has to be removed before the copy.
    QFile::remove(TPaths::reportFile("TR1023FR"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/TR1023FR.fr3"), TPaths::reportFile("TR1023FR")));
    TTR1023F f;
    f.resize(1500, 400);
    f.show();
    EXPECT_EQ(f.ac_kubn->currentText(), "정산월");
    // "전체" plus the three types that SetUp inserted.
    ASSERT_EQ(f.ac_tpcd->count(), 4);
    EXPECT_EQ(f.ac_tpcd->itemText(0), "전체");

    TestMessages::clear();
    send(f, "PRINT");
    // With no search done, both commands refuse, each with its own message and in the order sent.
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"먼저 조회를 해 주세요", "Excel 로 Down Load 할 자료가 존재하지 않습니다."}));

    // A year that is no number stops the search with a message.
    f.ac_styy->setEditText("20a0");
    f.ac_stmm->setEditText("03");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회년월은 숫자로 입력해 주세요."});
    EXPECT_FALSE(f.isOpen());

    // Nothing ticked ticks "전체"; the empty basis item searches by billing month.
    f.ac_styy->setEditText("2020");
    f.ac_kubn->setCurrentText("");
    // The two order class boxes exclude each other: ticking the second clears the first. Clearing
    // the second as well leaves neither ticked, so the search below covers every order class.
    f.CB_pt->setChecked(true);
    f.CB_ptNot->setChecked(true);
    EXPECT_FALSE(f.CB_pt->isChecked());
    f.CB_ptNot->setChecked(false);
    f.ProBTN->click();
    EXPECT_EQ(f.ac_kubn->currentText(), "청구월");
    EXPECT_TRUE(f.ac_tpcd->isChecked(0));
    // While "전체" is ticked the single types are disabled.
    EXPECT_FALSE(f.ac_tpcd->isItemEnabled(1));
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), 4);
    // The figure also proves the basis: by settlement month the total would be 1,300,500 won and
    // show 1300.
    EXPECT_DOUBLE_EQ(v->value(0, "M13").toDouble(), 1302);
    EXPECT_DOUBLE_EQ(v->value(3, "M01").toDouble(), 60.07);
    // Asks the view's model for the brush as painting does, so the row colours are checked without
    // reading pixels.
    auto back = [v](int r) {
        QAbstractItemModel *m = v->tableView()->model();
        return m->data(m->index(r, v->columnIndex("M01")), Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(back(1), TfrmRs::style("sumColor1").color);
    EXPECT_EQ(back(3), TfrmRs::style("sumColor3").color);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1023F.png")));

    // Types A and C: the February job of type B leaves.
    f.ac_tpcd->clickItem(0);
    f.ac_tpcd->clickItem(1);
    f.ac_tpcd->clickItem(3);
    f.ProBTN->click();
    EXPECT_DOUBLE_EQ(v->value(0, "M02").toDouble(), 0);

    int shown = 0;
    // The hook receives the prepared report in place of real output. It has to be cleared after
    // PRINT, because it captures locals by reference.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("F_Title")->text, "제작 전년대비 월별 매출 및 내수");
        EXPECT_EQ(p.find("F_TitleSub")->text, "(조회기간: 2020.01 ~03)");
        EXPECT_EQ(p.find("F_mekb")->text, "구분: 인쇄, 행사");
        const QStringList texts = p.texts();
        // The printout follows the last search, so its type caption names the two ticked types.
        // January holds jobs of type A alone, so 1,001 and 60.07 are unchanged from the search
        // over all types.
        EXPECT_TRUE(texts.contains("내수율"));
        EXPECT_TRUE(texts.contains("1,001")) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains("60.07")) << texts.join('|').toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1023FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    // Proves that the hook ran; otherwise the checks inside it could be skipped unnoticed.
    EXPECT_EQ(shown, 1);

    // The workbook is asked for first; declined, nothing is built.
    TestMessages::clear();
    TestMessages::answerNext({false});
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"현 Data를 Excel로 내리시겠습니까?"});
    TestMessages::clear();
    // Sent again without queueing an answer for it; the question must still be the sole message.
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"현 Data를 Excel로 내리시겠습니까?"});
}

// Saves the workbook with and without a logo and lets Python read each file back, so the checks
// cover what was written to disk and not the objects in memory.
TEST_F(YearOverYearTest, MonthlyWorkbookReadsBackWithFormatsPageAndLogo)
{
    TR1023::TFilter f = monthly(2020, 1);
    const LevelReport::TTable t = TR1023::rows(f); // JM blank: written as 0
    const QString logo = QDir(TestSupport::newTempFolder()).filePath("logo.png");
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(logo));
    // Cell values and styles come through openpyxl, but the logo's position is read from the
    // drawing XML inside the zip. Each images entry holds five numbers: column, row, row offset,
    // width and height, the last three in EMU. The column offset is left out by the pattern.
    const QString script = QStringLiteral(
        "import sys, json, openpyxl, re, zipfile\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "drawings = [z.read(n).decode() for n in z.namelist() if n.startswith('xl/drawings/drawing')]\n"
        "c = lambda a: ws[a]\n"
        "out = {'merges': sorted(str(m) for m in ws.merged_cells.ranges),\n"
        " 'a1': [c('A1').value, c('A1').font.sz, c('A1').font.b, c('A1').alignment.horizontal],\n"
        " 'a3': c('A3').value, 'g3': [c('G3').value, c('G3').alignment.horizontal],\n"
        " 'l3': [c('L3').value, c('L3').alignment.horizontal],\n"
        " 'head': [c(x + '4').value for x in 'ABNOPQ'], 'fill': c('H4').fill.fgColor.rgb,\n"
        " 'head_border': [c('C4').border.left.style, c('C4').border.top.style],\n"
        " 'fmt': [c(a).number_format for a in ('B5', 'P7', 'B8', 'O8', 'Q5', 'Q7', 'P8', 'Q8')],\n"
        " 'rows': [[c('A%d' % r).value, c('B%d' % r).value, c('O%d' % r).value] for r in range(5, 9)],\n"
        " 'hair': [c('C6').border.left.style, c('Q8').border.bottom.style],\n"
        " 'outline': [c('A1').border.top.style, c('A3').border.left.style, c('Q3').border.right.style, c('H3').border.bottom.style,\n"
        "             c('Q1').border.right.style, c('B4').border.bottom.style],\n"
        " 'font': [c('B6').font.name, c('B6').font.sz], 'width': ws.column_dimensions['Q'].width,\n"
        " 'landscape': ws.page_setup.orientation, 'grid': ws.sheet_view.showGridLines,\n"
        " 'margins': [round(ws.page_margins.left * 72), round(ws.page_margins.right * 72), round(ws.page_margins.top * 72)],\n"
        " 'images': [[int(v) for v in re.findall(r'<xdr:(?:col|row|rowOff)>(\\d+)<', re.search(r'<xdr:from>(.*?)</xdr:from>', d).group(1))]\n"
        "            + [int(v) for v in re.search(r'<a:ext cx=\"(\\d+)\" cy=\"(\\d+)\"', d).groups()] for d in drawings]}\n"
        "print(json.dumps(out, default=str))\n");
    TR1023::TSheetHeader h{QStringLiteral("T"), QStringLiteral("조회기간 :2020-01~01"), QStringLiteral("2026-12-27")};
    for (bool withLogo : {true, false}) {
        TestMessages::clear();
        // The second pass names a logo file that does not exist. The workbook still has to build
        // and save, without a picture and without a message.
        auto book = TR1023::monthlyWorkbook(t, h, withLogo ? logo : QDir(TestSupport::newTempFolder()).filePath("none.png"));
        const QString file = TestSupport::grabFile(withLogo ? "TR1023F.xlsx" : "TR1023F_nologo.xlsx");
        QString error;
        ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
        EXPECT_TRUE(TestMessages::texts().isEmpty());
        const QJsonObject o = ExcelTestPython::runJson(script, {file});
        // The layout is checked in the pass with the logo, so this pass ends once the absence of a
        // picture is confirmed.
        if (!withLogo) {
            EXPECT_TRUE(o["images"].toArray().isEmpty());
            continue;
        }
        // The script sorts the ranges as text, which puts A27 before A3.
        EXPECT_EQ(o["merges"].toArray(), QJsonArray({"A1:Q2", "A27:Q29", "A3:F3", "G3:K3", "L3:Q3"}));
        EXPECT_EQ(o["a1"].toArray(), QJsonArray({"제작 전년대비 월별 매출 및 내수", 22, true, "center"}));
        EXPECT_EQ(o["a3"].toString(), "구분:T");
        EXPECT_EQ(o["g3"].toArray(), QJsonArray({"조회기간 :2020-01~01", "center"}));
        EXPECT_EQ(o["l3"].toArray(), QJsonArray({"출력일 : 2026-12-27 (단위:천원)", "right"}));
        EXPECT_EQ(o["head"].toArray(), QJsonArray({"구분", "1월", "합계", "전년실적", "증감액", "증감률"}));
        EXPECT_EQ(o["fill"].toString(), "FFEFEFEF");
        EXPECT_EQ(o["head_border"].toArray(), QJsonArray({"thin", "thin"}));
        const QString rate = QStringLiteral("_-* #,##0.00_-;-* #,##0.00_-;_-* \"-\"???_-;_-@_-");
        // Same order as the cells in the script. Rows 5 to 7 hold amounts and row 8 the rates, so
        // B8 and O8 take the two-decimal format. P8 and Q8, the change cells of the rate row, keep
        // the General format.
        EXPECT_EQ(o["fmt"].toArray(), QJsonArray({"###,###", "###,###", rate, rate, "###.##; ", "###.##; ", "General", "General"}));
        // A blank previous year is written as 0; the labels are text.
        EXPECT_EQ(o["rows"].toArray(), QJsonArray({QJsonArray{"매출액", 1001, 0}, QJsonArray{"외주비", 400, 0},
                                                   QJsonArray{"내수액", 601, 0}, QJsonArray{"내수율", 60.07, 0}}));
        EXPECT_EQ(o["hair"].toArray(), QJsonArray({"hair", "hair"}));
        EXPECT_EQ(o["outline"].toArray(), QJsonArray({"thin", "thin", "thin", "thin", "thin", "thin"})) << QJsonDocument(o["outline"].toArray()).toJson().toStdString();
        EXPECT_EQ(o["font"].toArray(), QJsonArray({"굴림체", 8}));
        EXPECT_NEAR(o["width"].toDouble(), 9.5 + 0.78, 0.05); // the file adds the cell's padding
        EXPECT_EQ(o["landscape"].toString(), "landscape");
        EXPECT_FALSE(o["grid"].toBool());
        // openpyxl gives margins in inches; times 72 they are the points expected here: left 30,
        // right 20, top 35.
        EXPECT_EQ(o["margins"].toArray(), QJsonArray({30, 20, 35}));
        // The logo at H27, 3 pixels (2 points) below the cell's top, 100 x 50 points (12,700 EMU a point).
        const QJsonArray images = o["images"].toArray();
        ASSERT_EQ(images.size(), 1);
        const QJsonArray logoAt = images[0].toArray();
        // Anchors count from zero, so column 7 is H and row 26 is the sheet's row 27.
        EXPECT_EQ((QList<int>{logoAt[0].toInt(), logoAt[1].toInt(), logoAt[2].toInt()}), (QList<int>{7, 26, 3 * 9525}));
        EXPECT_NEAR(logoAt[3].toDouble() / 12700, 100, 0.5);
        EXPECT_NEAR(logoAt[4].toDouble() / 12700, 50, 0.5)
            << QJsonDocument(images).toJson().toStdString();
    }
}

TEST_F(YearOverYearTest, CumulativeJuneGroupsAbsoluteRatesAndEmptySets)
{
    // This advertiser has its own small amounts, since this report shows whole won. The July 2019
    // job lies past the chosen month and the 777 won job belongs to brand 002, so neither may
    // reach a group.
    makeClient("A0005", "새봄");
    job("A190003005", "A0005", "2019-03-03", "2019-03-03", 1000, 400);
    job("A190006005", "A0005", "2019-06-03", "2019-06-03", -100, 0); // a credit note
    job("A190007005", "A0005", "2019-07-03", "2019-07-03", 99999, 0);
    job("A200002005", "A0005", "2020-02-03", "2020-02-03", 3000, 1000);
    job("A200006005", "A0005", "2020-06-03", "2020-06-03", 50, 0);
    job("A200006006", "A0005", "2020-06-04", "2020-06-04", 777, 0, "1", "002"); // another brand
    TR1024::TFilter f;
    f.jobs.basis = QStringLiteral("청구월");
    f.jobs.clcd = QStringLiteral("A0005");
    f.jobs.brcd = QStringLiteral("001");
    f.year = 2020;
    f.month = 6;
    const LevelReport::TTable t = TR1024::rows(f);
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.fields, (QStringList{"SRT", "KUBN", "PCUM", "CCUM", "YRATE", "PMON", "CMON", "MRATE", "PSUM", "CSUM", "GAP", "TRATE"}));
    // Shadows nothing in the fixture: labels pass through as text, numbers keep ten significant
    // digits and Null becomes "-".
    auto row = [&t](int r) {
        QStringList out;
        for (const QVariant &v : t.rows[size_t(r)])
            out << (v.isNull() ? QStringLiteral("-") : v.typeId() == QMetaType::QString ? v.toString() : QString::number(v.toDouble(), 'g', 10));
        return out;
    };
    // The three groups are January to May, June, and their sum. For June the sizes are compared:
    // (50 - 100) / 100 is -50%, although the amount rose from -100. The sum group takes its rate
    // from its own totals, 2,150 / 900 = 238.9%.
    EXPECT_EQ(row(0), (QStringList{"1", "매 출 액", "1000", "3000", "200", "-100", "50", "-50", "900", "3050", "2150", "238.8888889"}));
    EXPECT_EQ(row(1), (QStringList{"2", "외 주 비", "400", "1000", "150", "0", "0", "0", "400", "1000", "600", "150"}));
    // The internal amount is subtracted within each group before its rate is taken: 600 to 2,000
    // is 233.3%, and 500 to 2,050 is 310%.
    EXPECT_EQ(row(2), (QStringList{"3", "내 수 액", "600", "2000", "233.3333333", "-100", "50", "-50", "500", "2050", "1550", "310"}));

    // No job at all: blank amounts, rates 0, no change amount.
    f.jobs.clcd = QStringLiteral("A9999");
    const LevelReport::TTable e = TR1024::rows(f);
    ASSERT_EQ(e.rowCount(), 3);
    EXPECT_EQ(e.rows[0].size(), 12);
    for (const char *a : {"PCUM", "CCUM", "PMON", "CMON", "PSUM", "CSUM", "GAP"})
        EXPECT_TRUE(e.value(2, a).isNull()) << a;
    for (const char *a : {"YRATE", "MRATE", "TRATE"})
        EXPECT_EQ(e.value(0, a).toDouble(), 0.0) << a;

    // January: every group is January.
    f.jobs.clcd = QStringLiteral("A0001");
    f.jobs.brcd.clear();
    f.month = 1;
    const LevelReport::TTable j = TR1024::rows(f);
    // The range and the month are both January here, and the sum counts it once: 1,001,999 and not
    // 2,003,998.
    for (const char *a : {"CCUM", "CMON", "CSUM"})
        EXPECT_EQ(j.value(0, a).toDouble(), 1001999) << a;
    // The advertiser's first job of 2019 is in February, so the year before is blank.
    EXPECT_TRUE(j.value(0, "PSUM").isNull());
}

TEST_F(YearOverYearTest, CumulativeScreenCaptionsPrintoutAndRefusals)
{
    QDir().mkpath(TPaths::reportFolder());
    QFile::remove(TPaths::reportFile("TR1024FR"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/TR1024FR.fr3"), TPaths::reportFile("TR1024FR")));
    TTR1024F f;
    f.resize(1400, 300);
    f.show();
    TestMessages::clear();
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"출력 할 자료가 존재하지 않습니다.", "Excel 로 Down Load 할 자료가 존재하지 않습니다."}));

    // A brand needs its advertiser, at Enter and at the search.
    f.ac_brcd->setText("001");
    TestMessages::clear();
    // Enter in the brand field and the search button each refuse, with different messages, and the
    // search leaves the dataset closed.
    QTest::keyClick(f.ac_brcd, Qt::Key_Return);
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), (QStringList{"광고주코드가 있어야 합니다.", "광고주코드없이 브랜드코드만 선택 할 수 없습니다. !!!"}));
    EXPECT_FALSE(f.isOpen());
    f.ac_brcd->clear();

    f.ac_styy->setEditText("2020");
    f.ac_stmm->setEditText("x6");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회년월은 숫자로 입력해 주세요."});

    f.ac_stmm->setEditText("03");
    f.ac_kubn->setCurrentText("청구월");
    f.ProBTN->click();
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), 3);
    // Looks the caption up at each call, so the same helper sees the new text after the second
    // search.
    auto caption = [v](const char *field) { return v->column(v->columnIndex(field)).caption; };
    // The period captions are built from the searched year and month, while YRATE keeps a fixed
    // one. The leading blanks are part of the expected text.
    EXPECT_EQ(caption("PCUM"), "2019-01~2019-02");
    EXPECT_EQ(caption("CMON"), "    2020-03");
    EXPECT_EQ(caption("PSUM"), "    2019합계");
    EXPECT_EQ(caption("YRATE"), "년증감률");
    // Current January and February 1,301,999 against February 2019's 800,000.
    EXPECT_DOUBLE_EQ(v->value(0, "CCUM").toDouble(), 1301999);
    EXPECT_DOUBLE_EQ(v->value(0, "PCUM").toDouble(), 800000);
    // The gap covers the whole period including March: 1,302,499 - 1,000,000.
    EXPECT_DOUBLE_EQ(v->value(0, "GAP").toDouble(), 302499);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1024F.png")));

    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, "전년대비 누계 매출 및 내수");
        EXPECT_EQ(p.find("FR_titleSub")->text, "(청구월: 2020.03)");
        EXPECT_EQ(p.find("FR_kubn")->text, "제작구분: 전체");
        // The printed headings name the same ranges as the grid captions but in their own form,
        // with months and years in separate fields.
        EXPECT_EQ(p.find("FR_mn01")->text, "01월~02월");
        EXPECT_EQ(p.find("FR_mn02")->text, "03월");
        EXPECT_EQ(p.find("FR_fromY01")->text, "2019년");
        EXPECT_EQ(p.find("FR_SumY02")->text, "2020년");
        EXPECT_TRUE(p.texts().contains("1,301,999")) << p.texts().join('|').toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1024FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    // Cleared before the locals it captured go out of scope.
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);

    // Searched again for June, the captions follow.
    f.ac_stmm->setEditText("06");
    f.ProBTN->click();
    EXPECT_EQ(caption("PCUM"), "2019-01~2019-05");
    EXPECT_EQ(caption("CCUM"), "2020-01~2020-05");
    EXPECT_EQ(caption("PMON"), "    2019-06");
    EXPECT_EQ(caption("CSUM"), "    2020합계");
}

} // namespace
