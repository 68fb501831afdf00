// Banner project status: the five grids and the totals against hand sums, the print data
// set's sections, the printed page, the exported workbook, and what "CANCEL" leaves.

#include "tests/online/OnlineFixture.h"

#include "core/Paths.h"
#include "core/Resource.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/banner/ON268P.h"
#include "tests/core/ExcelTestPython.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>

using namespace OnlineTest;

namespace {

// Seeds two projects with hand-picked amounts and compares what the status form and
// BannerProjectStatus::rows make of them: grids, totals, printed page and workbook. SetUp runs the
// base fixture first and then writes billing, purchase, provisional and advance rows; show enters
// a project number and searches, which "PRINT" and "EXCEL" depend on. Tests that print call
// installReport first, catch the report in an output hook and remove the hook afterwards. The
// expected figures rest on the amounts in SetUp, so changing one there changes sums in several
// tests.
class ProjectStatusTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        // Exports open no desktop program, yet the Excel test can still ask lastOpenedFile() for
        // the path.
        TExcelFiles::setDesktopOpenEnabled(false);
        makeProject(kPrno);
        makeProject("202601002");
        makeLine(kPrno, "001", "00", 1000, 0, {}, "*");
        makeLine(kPrno, "002", "00", 500, 0);
        makeLine(kPrno, "001", "01", 0, 300);
        makeLine(kPrno, "001", "02", 0, 0); // an agency fee without settlement: left out
        Db::exec("UPDATE me530t SET in_cgvt = 100 WHERE in_ilno = '001' AND in_dtno = '00'");
        // Matches on the detail number alone, so it must run before 202601002 gets its own "01"
        // row below. Otherwise that project would also carry 50 and 20, and its net would be 0 -
        // 70 + 50 - 20 = -40 instead of -70.
        Db::exec("UPDATE me530t SET in_wjvt = 30, in_dhmt = 20, in_sumt = 50, in_suvt = 5, in_sett = '1', in_jist = '*' "
                 "WHERE in_dtno = '01'");
        // A marker amount on the row to be left out: if it counted, the DHMT total would be 60
        // instead of 20.
        Db::exec("UPDATE me530t SET in_dhmt = 40 WHERE in_dtno = '02'");
        // All three rows carry 160 in in_wjmt, while in_wjmt2 splits it into 0, 100 and 60. View3
        // lists the 100 and the 60 without row "00", and View2 shows a single 160, not 480.
        for (auto [dtno, amount] : {std::pair{"00", 0}, {"01", 100}, {"02", 60}})
            Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd2, in_desc2, in_wjmt, in_wjmt2, in_wjvt2) "
                     "VALUES (:p, '001', :d, '202601', 'A', 'B0001', '가정산', 160, :a, 0)",
                     {{":p", kPrno}, {":d", QString::fromLatin1(dtno)}, {":a", amount}});
        Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_wjvt, in_sett) "
                 "VALUES (:p, '001', '202601', 'B', 'B0001', '선금', 200, 20, '2')",
                 {{":p", kPrno}});
        makeLine("202601002", "001", "01", 0, 70); // purchase without billing
    }
    // Splits "202601001" into "2026", "01" and "001". mid(6) takes whatever is left, so a short
    // serial reaches the field unpadded.
    void show(TON268F &f, const QString &prno)
    {
        f.ac_pryy->setCurrentText(prno.left(4));
        f.ac_prmm->setCurrentText(prno.mid(4, 2));
        f.ac_prno->setText(prno.mid(6));
        f.SearcBtn2Click();
    }
    // Renders each row, total row included, as "ILNO:description:amount". QString::number keeps
    // six significant digits, so 1000 reads "1000" but a million would read "1e+06".
    static QStringList keys(const TGridView *v, const char *desc, const char *amount)
    {
        QStringList out;
        for (int r = 0; r < v->rowCount(); ++r)
            out << v->value(r, "ILNO").toString() + ':' + v->value(r, desc).toString() + ':' +
                       QString::number(v->value(r, amount).toDouble());
        return out;
    }
    static void installReport()
    {
        QDir().mkpath(TPaths::reportFolder());
        const QString src = QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/ON268FR.fr3");
        // QFile::copy does not overwrite, so a report left by an earlier run has to go first. A
        // failed ASSERT below ends this helper only, not the test that called it.
        QFile::remove(TPaths::reportFile("ON268FR"));
        ASSERT_TRUE(QFile::copy(src, TPaths::reportFile("ON268FR")));
    }
};

TEST_F(ProjectStatusTest, GridsAndTotalsEqualHandSums)
{
    TON268F f;
    show(f, kPrno);
    EXPECT_EQ(keys(f.View1, "IN_DESC", "CGMT"), (QStringList{"001:배너:1000", "002:배너:500", "xxx:[합  계]:1500"}));
    // Provisional rows of one line merge in "매입"; the fee row without settlement is left out.
    EXPECT_EQ(keys(f.View2, "GUBN", "WJMT"), (QStringList{"001:정산지급:300", "001:가지급정산:160", "001:선지급:200", "xxx:합 계:660"}));
    // Row 3 is the total row, and its 20 comes from detail "01" alone.
    EXPECT_EQ(f.View2->value(3, "DHMT").toDouble(), 20);
    EXPECT_EQ(f.View2->value(0, "SETT").toString(), "현금");
    EXPECT_EQ(f.View2->value(0, "JIST").toString(), "OK");
    EXPECT_EQ(keys(f.View3, "IN_DESC", "WJMT"), (QStringList{"001:가정산:100", "001:가정산:60", "xxx:[합  계]:160"}));
    EXPECT_EQ(keys(f.View4, "IN_DESC", "WJMT"), (QStringList{"001:선금:200", "xxx:[합 계]:200"}));
    EXPECT_EQ(f.View4->value(0, "SETT").toString(), "카드");
    EXPECT_EQ(keys(f.View5, "IN_DESC", "SUMT"), (QStringList{"001:배너:50", "xxx:[합  계]:50"}));
    const auto &t = f.totals();
    EXPECT_EQ(t.cgmt, 1500);
    EXPECT_EQ(t.wjmt, 660);
    EXPECT_EQ(t.sumt, 50);
    EXPECT_EQ(t.dhmt, 20);
    // Net is billing less purchases plus SUMT less DHMT: 1500 - 660 + 50 - 20 = 870, where 660 is
    // 300 + 160 + 200. The rate is 870 / 1500 = 58 percent.
    EXPECT_EQ(t.nasu, 870);
    EXPECT_DOUBLE_EQ(t.youl, 58);
    EXPECT_EQ(f.t_nasu->text(), "870");
    EXPECT_EQ(f.ac_clnm->text(), "한빛전자");
    f.resize(1500, 1000);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON268F.png")));

    // Without billing the rate stays 0 whatever the net; every grid shows its total row.
    show(f, "202601002");
    EXPECT_EQ(f.totals().cgmt, 0);
    EXPECT_EQ(f.totals().nasu, -70);
    EXPECT_EQ(f.totals().youl, 0);
    // View2 is not in this list because it holds the purchase of 70; the other four have nothing
    // but their total row.
    for (TGridView *v : {f.View1, f.View3, f.View4, f.View5})
        EXPECT_EQ(v->rowCount(), 1);
}

TEST_F(ProjectStatusTest, PrintRowsHoldFiveSectionsEachEndingWithItsTotal)
{
    QSqlQuery q = BannerProjectStatus::rows({kPrno});
    QStringList got;
    while (q.next())
        got << q.value("JUNG").toString() + '/' + q.value("SRT").toString() + '/' + q.value("IN_DESC").toString() + '/' +
                   QString::number(q.value("AMT").toDouble()) + '/' + QString::number(q.value("TOT").toDouble()) + '/' +
                   QString::number(q.value("DHMT").toDouble());
    // TOT is the amount plus its second column, as in 1000 + 100 = 1100 and 50 + 5 = 55. SRT "9"
    // puts each total after its rows. Section 2 totals 300, not the 660 of View2, because
    // provisional and advance amounts have sections of their own.
    EXPECT_EQ(got, (QStringList{"1.매출/1/배너/1000/1100/0", "1.매출/1/배너/500/500/0", "1.매출/9/[합  계]/1500/1600/0",
                                "2.매입/1/배너/300/330/20", "2.매입/9/[합  계]/300/330/20", "3.가지급/1/가정산/100/100/0",
                                "3.가지급/1/가정산/60/60/0", "3.가지급/9/[합  계]/160/160/0", "4.선지급/1/선금/200/220/0",
                                "4.선지급/9/[합  계]/200/220/0", "5.수수료/1/배너/50/55/0", "5.수수료/9/[합  계]/50/55/0"}));
    // A project without rows: five sections of a zero total each.
    QSqlQuery none = BannerProjectStatus::rows({QStringLiteral("209912999")});
    int n = 0;
    while (none.next()) {
        ++n;
        EXPECT_EQ(none.value("SRT").toString(), "9");
        EXPECT_EQ(none.value("TOT").toDouble(), 0);
    }
    // The loop body would pass unnoticed if no row came back, so the count is checked as well.
    EXPECT_EQ(n, 5);
}

TEST_F(ProjectStatusTest, PrintsTheStatusWithTotalRowsColouredAndCancelClosesIt)
{
    installReport();
    TON268F f;
    show(f, kPrno);
    QStringList texts;
    std::vector<QColor> totalFills;
    std::vector<double> backgroundTops;
    // The checks on the pages run inside the hook, while the prepared report is at hand; texts and
    // fills are collected for the checks after "PRINT".
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile("ON268FR.pdf"), 150));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("ON268FR.png"), 96));
        for (const auto &page : rep.preparedPages()) {
            texts << page.texts();
            // The band rule's backgrounds: unnamed shapes under the total rows only.
            std::vector<double> totalTops;
            // A total row is recognised by its memo text and a background by being a shape without
            // a name, so their top edges can be compared.
            for (const TPreparedObject &o : page.objects) {
                if (o.kind == TReportObject::Kind::Memo && o.text == u"[합  계]")
                    totalTops.push_back(o.rect.top());
                if (o.kind == TReportObject::Kind::Shape && o.name.isEmpty()) {
                    totalFills.push_back(o.fill);
                    backgroundTops.push_back(o.rect.top());
                }
            }
            EXPECT_EQ(totalTops, backgroundTops);
        }
        return true;
    });
    send(f, "PRINT");
    // "1,500", "660", "870" and "58 %" are the totals of the first test, while "1,600" is the
    // billing total with the extra 100 included.
    for (const char *want : {"Project 현황조회", "P-2026-01-001", "한빛전자", "1,500", "660", "870", "58 %", "누리미디어", "1,600"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(want))) << want;
    // One background for the total row of each of the five sections.
    EXPECT_EQ(totalFills.size(), 5u);
    for (const QColor &c : totalFills)
        EXPECT_EQ(c, QColor("#FFFFE1"));

    // After "CANCEL" nothing prints the project no longer shown.
    texts.clear();
    TestMessages::clear();
    send(f, "CANCEL");
    send(f, "PRINT");
    send(f, "EXCEL");
    // The hook refers to local variables of this test, so it is removed before they go out of
    // scope.
    TReport::setOutputHook({});
    EXPECT_TRUE(texts.isEmpty());
    // The first message answers "PRINT", the second "EXCEL". Only the hook fills texts, so its
    // being empty shows that no report was put out.
    EXPECT_EQ(TestMessages::texts(), (QStringList{"먼저 조회를 한신 후 Click해 주세요.!!", "관련 데이터를 먼저 조회 해 주세요."}));
    EXPECT_TRUE(f.ac_clnm->text().isEmpty());
    EXPECT_EQ(f.View1->rowCount(), 0);
}

TEST_F(ProjectStatusTest, ExcelHasKoreanCaptionsTitleAndRows)
{
    TON268F f;
    show(f, kPrno);
    TestMessages::answerNext({true});
    send(f, "EXCEL");
    // Reads the saved file back through openpyxl from row 3 on, so element 0 of rows is the
    // caption row. str() turns every cell into text, which is why the total below is compared as
    // "1600".
    const QJsonObject wb = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                    "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                    "print(json.dumps({'a2': ws['A2'].value, 'n': ws.max_row,"
                                                    " 'rows': [[str(c.value) for c in r] for r in ws.iter_rows(min_row=3)]}))\n",
                                                    {TExcelFiles::lastOpenedFile()});
    EXPECT_EQ(wb["a2"].toString(), "배너 Project 현황조회");
    // Captions stand in row 3 and the 12 rows of the print data set follow, which makes 15 rows in
    // the sheet and 13 in the array.
    EXPECT_EQ(wb["n"].toInt(), 3 + 12);
    const QJsonArray rows = wb["rows"].toArray();
    ASSERT_EQ(rows.size(), 13);
    QStringList heads;
    for (const auto &v : rows.at(0).toArray())
        heads << v.toString();
    EXPECT_EQ(heads, BannerProjectStatus::captions());
    // Index 3 comes after the captions and the two billing rows of 1000 and 500, so it is the
    // total of the first section.
    const QJsonArray total = rows.at(3).toArray();
    EXPECT_EQ(total.at(0).toString(), "1.매출");
    EXPECT_EQ(total.at(6).toString(), "[합  계]");
    EXPECT_EQ(total.at(12).toString(), "1600");
}

// The printout and the export write the rows read with the project, as often as asked:
// EXCEL twice, PRINT after EXCEL and PRINT twice each give the rows of the first.
TEST_F(ProjectStatusTest, ExcelAndPrintRepeatTheRowsOfTheFirst)
{
    installReport();
    TON268F f;
    show(f, kPrno);
    int sections = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        // Starts from zero for each report, so the count is that of one printout and not the sum
        // of both rounds.
        sections = 0;
        for (const auto &page : rep.preparedPages())
            sections += int(page.texts().count("[합  계]"));
        return true;
    });
    TestMessages::setDefaultAnswer(true);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto book = f.excelWorkbook();
        ASSERT_TRUE(book);
        EXPECT_EQ(book->activeSheet()->lastRow(), 3 + 12);
        // Without this, a second "PRINT" that never reached the hook would still show the 5 of the
        // round before.
        sections = 0;
        send(f, "PRINT");
        EXPECT_EQ(sections, 5);
    }
    TReport::setOutputHook({});
}

// A short serial joins to a number of fewer digits, which is not in the database.
TEST_F(ProjectStatusTest, ShortSerialIsNotFound)
{
    TON268F f;
    for (const char *serial : {"1", "01"}) {
        TestMessages::clear();
        // "1" makes "2026011" and "01" makes "20260101". Neither is filled up to 202601001,
        // although that project exists.
        show(f, QStringLiteral("202601") + QString::fromLatin1(serial));
        EXPECT_EQ(TestMessages::texts(), QStringList{"해당 Project 번호가 DataBase에 없습니다."});
        EXPECT_FALSE(f.printOpen());
    }
}

} // namespace

namespace {

// The month list: its refusals, the advertiser filter, and a click showing the project.
TEST_F(ProjectStatusTest, ListsTheMonthByAdvertiserAndShowsTheClickedProject)
{
    // A third January project under another advertiser: the open list then has 3 rows and the one
    // filtered by B0001 has 1.
    makeProject("202601003", "B0001");
    TON268F f;
    const struct {
        const char *year, *month, *clcd, *message;
        int rows;
    } cases[] = {{"", "01", "", "년도가 없습니다.", 0}, {"2026", "", "", "월이 없습니다.", 0}, {"2026", "01", "", "", 3},
                 {"2026", "01", "B0001", "", 1}, {"2026", "02", "", "", 0}};
    for (const auto &c : cases) {
        TestMessages::clear();
        // Empties the list so that the row count belongs to this search and not to the case
        // before.
        f.View0->clear();
        f.ac_year->setCurrentText(QString::fromLatin1(c.year));
        f.ac_mnth->setCurrentText(QString::fromLatin1(c.month));
        f.ac_clcd2->setText(QString::fromLatin1(c.clcd));
        f.SearchBtnClick();
        // An empty message text means that none is expected. That includes February, where a valid
        // month without projects gives 0 rows and no message.
        EXPECT_EQ(TestMessages::texts(), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.year << c.month << c.clcd;
        EXPECT_EQ(f.View0->rowCount(), c.rows) << c.year << c.month << c.clcd;
    }
    // The last case left the month at "02", which lists nothing; the year is still "2026" and
    // needs no resetting.
    f.ac_clcd2->clear();
    f.ac_mnth->setCurrentText("01");
    f.SearchBtnClick();
    int row = -1;
    for (int r = 0; r < f.View0->rowCount(); ++r)
        if (f.View0->value(r, "PRNO").toString() == kPrno)
            row = r;
    ASSERT_GE(row, 0);
    // One click fills in the project number and runs its search as well, so totals and printing
    // are ready without show().
    f.View0CellClick(row);
    EXPECT_EQ(f.ac_prno->text(), "001");
    EXPECT_EQ(f.totals().cgmt, 1500);
    EXPECT_TRUE(f.printOpen());
}

} // namespace
