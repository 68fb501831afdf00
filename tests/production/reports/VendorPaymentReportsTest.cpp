// Vendor performance per advertiser job (line positions, job, advertiser and grand totals,
// the rates) and the outsourcing cost by payment date (the four bases, the line sources).

#include "core/Paths.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/TR1030P.h"
#include "production/reports/TR1031P.h"
#include "tests/production/ProductionFixture.h"
#include "tests/production/ReportTemplates.h"
#include "tests/production/reports/TableCells.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Each test fills the database through job() and line(), then reads the two reports by way of
// TR1030::rows or TR1031::rows and again through the real screens. SetUp runs before each test and
// supplies the types, clients and codes those rows refer to. The expected tables therefore depend
// on the names given there as much as on the amounts in the tests.
class VendorPaymentReportsTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        // The base SetUp goes first, since the records made here build on what it prepares.
        // Advertisers (A codes) and vendors (C codes) come from the same client maker, so a job
        // and its lines draw their names from one set of records.
        makeType("C", U("전파"));
        makeType("G", U("인쇄"), "02");
        makeClient("A0001", U("한빛상사"));
        makeClient("A0002", U("가람식품"));
        makeClient("C0001", U("나래인쇄"));
        makeClient("C0002", U("다온인쇄"));
        makeClient("C0003", U("라온영상"));
        // The two names differ on purpose: the reports are expected to show the last argument in
        // HMNM, so code 1000 appears as 촬영비 and not as 촬영.
        makeCode("3", "1000", U("촬영"), U("촬영비"));
        makeCode("3", "2000", U("편집"), U("편집비"));
    }
    // Here clcd is the advertiser, while in line() it is the vendor. jsdt decides the settlement
    // month and cgdt the billing month; leaving cgdt out gives a job that no billing month finds.
    // The outsourcing total wjmt is stored as given and may differ from the sum of the job's
    // lines.
    static void job(const char *krno, const char *clcd, QVariant cgmt, QVariant wjmt, const QString &jsdt = QStringLiteral("2016-01-20"),
                    const QString &cgdt = {})
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.jsdt = jsdt;
        s.cgdt = cgdt;
        s.cgmt = cgmt;
        s.wjmt = wjmt;
        makeJob(s);
        // The description is written after makeJob because the row must exist for the update. It
        // contains the job number, so a title in a report row shows which job it came from.
        Db::exec("UPDATE tr110t SET ga_desc = :p_d WHERE ga_krno = :p_k",
                 {{":p_d", QStringLiteral("건 ") + QString::fromLatin1(krno)}, {":p_k", QString::fromLatin1(krno)}});
    }
    // No job is needed for krno, which lets a test make an orphan line. ckcd selects the payment
    // source: the payment test expects empty to read 정산, "*" 가지급 and "#" 선지급.
    static void line(const char *krno, const char *hmcd, const char *hmno, const char *clcd, double amnt, const char *jymd = "2016-01-05",
                     const char *ckcd = "")
    {
        TSettlementLineSpec l{QString::fromLatin1(krno), QString::fromLatin1(hmcd), QString::fromLatin1(hmno), QString::fromLatin1(clcd), amnt};
        l.ckcd = QString::fromLatin1(ckcd);
        makeSettlementLine(l);
        // Job, code and line number together pick out the line, so two lines of a job with the
        // same code need different hmno values, or both would take the later date.
        Db::exec("UPDATE tr140t SET gc_jymd = :p_j WHERE gc_krno = :p_k AND gc_hmcd = :p_h AND gc_hmno = :p_n",
                 {{":p_j", QString::fromLatin1(jymd)}, {":p_k", QString::fromLatin1(krno)}, {":p_h", QString::fromLatin1(hmcd)},
                  {":p_n", QString::fromLatin1(hmno)}});
    }
    static QString cell(const LevelReport::TTable &t, int r, const char *f) { return tableCell(t, r, f); }
    // Shares its name with the line maker above; the argument types select the overload. This one
    // reads the named fields of row r in the order given.
    static QStringList line(const LevelReport::TTable &t, int r, std::initializer_list<const char *> fields) { return tableLine(t, r, fields); }
    void vendorJobs()
    {
        // Three vendor lines and a line without a vendor; a job without billing, one without
        // outsourcing, one whose outsourcing total has no line to show; a credit of another
        // advertiser; a job of another month.
        job("C201601001", "A0001", 1000000, 600000);
        line("C201601001", "1000", "01", "C0001", 300000);
        line("C201601001", "1000", "02", "C0002", 200000);
        line("C201601001", "2000", "01", "C0003", 100000);
        line("C201601001", "1000", "03", "", 50000);
        job("C201601002", "A0001", 0, 100000);
        line("C201601002", "1000", "01", "C0001", 100000);
        job("C201601003", "A0001", 100000, 0);
        // The job holds 70,000 of outsourcing but its single line is worth 0. That makes the job
        // totals and the line totals differ, which the advertiser total and the screen footer then
        // show in opposite ways.
        job("C201601004", "A0001", 50000, 70000);
        line("C201601004", "1000", "01", "C0001", 0);
        job("G201601001", "A0002", -100000, 10000);
        line("G201601001", "1000", "01", "C0002", 10000);
        job("C201602001", "A0001", 900000, 1, "2016-02-10");
        line("C201602001", "1000", "01", "C0001", 1);
    }
};

TEST_F(VendorPaymentReportsTest, VendorLinesPositionsSubtotalsAndAdvertiserTotals)
{
    vendorJobs();
    const LevelReport::TTable t = TR1030::rows({U("정산월"), "2016-01-01", "2016-01-31", {}, {}});
    // The order of these fields is the column order of the expected rows below. The list is kept
    // in a named constant so that its strings stay alive for each pass of the loop.
    const auto f = {"SRT", "SUU", "CLNM", "JOBNO2", "TITL2", "CGMT2", "HMNM", "WJNM", "WJMT", "NASU", "YOUL"};
    const QString sub = U("[소        계]");
    // The first subtotal is 100,000 + 200,000 + 300,000 = 600,000, so the 50,000 line without a
    // vendor is left out. The margin is 1,000,000 - 600,000 = 400,000, a rate of 40. With no
    // billing, the second job gets a rate of -100 instead of a division by zero. For the first
    // advertiser 380,000 / 1,150,000 gives 33.04, and for the whole report 270,000 / 1,050,000
    // gives 25.71.
    const QList<QStringList> want = {
        // The greatest key first, alone with the job's data.
        {"2", "1", U("한빛상사"), "C-2016-01-001", U("건 C201601001"), "1000000", U("편집비"), U("라온영상"), "100000", "0", "-"},
        {"2", "2", "", "", "", "0", U("촬영비"), U("다온인쇄"), "200000", "0", "-"},
        {"2", "3", "", "", "", "0", U("촬영비"), U("나래인쇄"), "300000", "0", "-"},
        {"3", "0", "", "C-2016-01-001", sub, "1000000", "", "", "600000", "400000", "40"},
        {"2", "1", U("한빛상사"), "C-2016-01-002", U("건 C201601002"), "0", U("촬영비"), U("나래인쇄"), "100000", "0", "-"},
        {"3", "0", "", "C-2016-01-002", sub, "0", "", "", "100000", "-100000", "-100"},
        {"3", "0", "", "C-2016-01-003", sub, "100000", "", "", "0", "100000", "100"},
        // An outsourcing total without a line to show: one empty line row.
        {"2", "0", "", "", U("건 C201601004"), "50000", "", "", "-", "0", "-"},
        {"3", "0", "", "C-2016-01-004", sub, "50000", "", "", "0", "50000", "100"},
        // The advertiser's outsourcing from the jobs' totals: 770,000 against 700,000 of lines.
        {"4", "1", U("한빛상사"), "", U("[광 고 주 계]"), "1150000", "", "", "770000", "380000", "33.04"},
        {"2", "1", U("가람식품"), "G-2016-01-001", U("건 G201601001"), "-100000", U("촬영비"), U("다온인쇄"), "10000", "0", "-"},
        {"3", "0", "", "G-2016-01-001", sub, "-100000", "", "", "10000", "-110000", "0"}, // a credit's rate is 0
        {"4", "1", U("가람식품"), "", U("[광 고 주 계]"), "-100000", "", "", "10000", "-110000", "0"},
        {"5", "0", "", "", U("[전   체   계]"), "1050000", "", "", "780000", "270000", "25.71"},
    };
    // Stops the test when the counts differ, because the loop indexes want by the table's row
    // number.
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(line(t, r, f), want[r]) << r;
    // Totals carry the highest job number of their group, the grand total the highest advertiser.
    EXPECT_EQ(cell(t, 9, "JOBNO"), "C201601004");
    EXPECT_EQ(line(t, 13, {"CLCD", "JOBNO"}), (QStringList{"A0002", "G201601001"}));

    // The type and advertiser conditions hold in every member; nothing found gives no row.
    EXPECT_EQ(TR1030::rows({U("정산월"), "2016-01-01", "2016-01-31", {"G"}, {}}).rowCount(), 4);
    // None of these jobs has a billing date, so the billing basis finds nothing, and not even a
    // grand total row appears.
    const LevelReport::TTable a = TR1030::rows({U("청구월"), "2016-01-01", "2016-01-31", {}, {}});
    EXPECT_EQ(a.rowCount(), 0);
    // The range now takes in the job of 2016-02-10, so it is the advertiser condition that keeps
    // that job out. The four rows are line, subtotal, advertiser total and grand total.
    const LevelReport::TTable one = TR1030::rows({U("정산월"), "2016-01-01", "2016-02-31", {}, "A0002"});
    ASSERT_EQ(one.rowCount(), 4);
    EXPECT_EQ(cell(one, 3, "WJMT"), "10000");
}

TEST_F(VendorPaymentReportsTest, VendorScreenFooterColoursNoticeAndPrint)
{
    vendorJobs();
    installReport("TR1030FR");
    TTR1030F f;
    f.resize(1400, 480);
    f.show();
    // Qt reports a focus widget for the active window, so the window is activated before the focus
    // check.
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.ac_tpcd);
    f.ac_year->setEditText("2016");
    f.ac_mnth->setEditText("03");
    f.ac_year2->setEditText("2016");
    f.ac_mnth2->setEditText("03");
    // Drops messages collected earlier, since the whole list is compared with the single notice.
    // No job falls in March.
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("조회결과가 없습니다.")});
    EXPECT_EQ(f.View1->rowCount(), 0);
    f.ac_mnth->setEditText("01");
    f.ac_mnth2->setEditText("01");
    // A typed basis counts as the billing month: no job has a billing date here.
    f.ac_kubn->setEditText(U("마감월"));
    f.ProBTN->click();
    EXPECT_EQ(f.ac_kubn->currentText(), U("청구월"));
    EXPECT_EQ(f.View1->rowCount(), 0);
    f.ac_kubn->setCurrentText(U("정산월"));
    f.ProBTN->click();
    ASSERT_EQ(f.View1->rowCount(), 14);
    // The footer adds the job subtotals alone: the lines' outsourcing, not the jobs' totals.
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("CGMT2")).toDouble(), 1050000);
    // 600,000 + 100,000 + 0 + 0 + 10,000 = 710,000, while the grand total row says 780,000. The
    // 70,000 between them is the job whose line is worth 0.
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("WJMT")).toDouble(), 710000);
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("NASU")).toDouble(), 340000);
    // Reads the colour from the model behind the view, as the cell would be painted.
    auto back = [&f](int r) {
        QAbstractItemModel *m = f.View1->tableView()->model();
        return m->data(m->index(r, f.View1->columnIndex("WJMT")), Qt::BackgroundRole).value<QBrush>().color();
    };
    // The colour does not simply follow the row kind: row 7 is the empty line row. It shares a SUU
    // of 0 with the subtotal in row 3 and the grand total in row 13, whereas the advertiser total
    // in row 9 has 1 and is expected without this colour.
    for (int r : {3, 7, 13})
        EXPECT_EQ(back(r), TfrmRs::style("sumColor2").color) << r;
    for (int r : {0, 1, 9})
        EXPECT_NE(back(r), TfrmRs::style("sumColor2").color) << r;
    // Row 5 is the subtotal of the job without billing. Its rate is -100 in the data, but the grid
    // shows a dash.
    EXPECT_EQ(f.View1->displayText(5, f.View1->columnIndex("YOUL")), "-");
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1030F.png")));

    // Counts the hook's runs. Without the check after printing, a print that produced no output
    // would skip the expectations inside the hook and still pass.
    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, U("광고주별 건별 외주처현황"));
        EXPECT_EQ(p.find("FR_titleSub")->text, U("(정산월: 2016.01~2016.01)"));
        EXPECT_EQ(p.find("FR_kubn")->text, U("제작구분: 전체"));
        EXPECT_TRUE(p.texts().contains(U("[광 고 주 계]")));
        EXPECT_TRUE(p.texts().contains(U("라온영상")));
        const QString pdf = TestSupport::grabFile("TR1030FR.pdf");
        EXPECT_TRUE(rep.exportPdf(pdf, 150));
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1030FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    // The hook is set through a static call and refers to local variables of this test, so it is
    // removed before they go out of scope.
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
}

TEST_F(VendorPaymentReportsTest, PaymentLinesPerBasisSourceAndOrphans)
{
    // The job number, the dates of the job and the dates of its lines are set apart. This job is
    // numbered in January, settled in May and billed in June, with lines dated April and January,
    // so a basis that read the wrong date would return other lines.
    job("C201601001", "A0001", 0, 0, "2016-05-10", "2016-06-10");
    job("C201603001", "A0002", 0, 0, "2016-01-15", "2016-01-20");
    job("G201602001", "A0001", 0, 0, "2016-07-10", "2016-07-20");
    line("C201601001", "1000", "01", "C0001", 300000, "2016-04-01");
    line("C201601001", "1000", "02", "C0002", 200000, "2016-01-05", "*");
    line("C201603001", "2000", "01", "C0003", 100000, "2016-01-31", "#");
    line("G201602001", "1000", "01", "C0001", 70000, "2016-07-01");
    line("X201601009", "1000", "01", "C0001", 5000, "2016-01-10"); // its job is gone
    // Job number and line number identify a row here, and the list keeps the table's order, so the
    // cases below check sorting as well as selection.
    auto krnos = [](const LevelReport::TTable &t) {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "KRNO").toString() + QLatin1Char('/') + t.value(r, "HMNO").toString();
        return out;
    };
    // Basis 3 takes its limits as year and month without a dash, the others as full dates. Rows
    // are expected by advertiser and then job number, with the orphan line first: G201602001 of
    // A0001 comes before C201603001 of A0002. Basis 9 ignores the limits, so the April and July
    // lines appear too.
    const struct {
        const char *basis, *from, *to;
        QStringList want;
    } cases[] = {
        {"1.작성월", "2016-01-01", "2016-03-31", {"X201601009/01", "C201601001/02", "C201603001/01"}},
        {"2.정산(마감)월", "2016-01-01", "2016-03-31", {"C201603001/01"}},
        // The job number's month, whatever the dates of the lines and jobs.
        {"3.Job No 월", "201601", "201603", {"C201601001/01", "C201601001/02", "G201602001/01", "C201603001/01"}},
        {"4.청구월", "2016-01-01", "2016-03-31", {"C201603001/01"}},
        {"9.기타", "2016-01-01", "2016-03-31", {"X201601009/01", "C201601001/01", "C201601001/02", "G201602001/01", "C201603001/01"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(krnos(TR1031::rows({U(c.basis), c.from, c.to, {}, {}})), c.want) << c.basis;
    // The digit alone is enough to choose the basis, and empty limits are accepted. The orphan
    // line drops out under a type or an advertiser condition.
    EXPECT_EQ(krnos(TR1031::rows({U("9"), {}, {}, {"G"}, {}})), QStringList{"G201602001/01"});
    EXPECT_EQ(krnos(TR1031::rows({U("9"), {}, {}, {}, "A0002"})), QStringList{"C201603001/01"});

    const LevelReport::TTable t = TR1031::rows({U("1.작성월"), "2016-01-01", "2016-03-31", {}, {}});
    const auto f = {"JOBNO", "CLNM", "TDESC", "HMNM", "JYMD", "JSDT", "CGDT", "WJNM", "WJMT", "JIKU"};
    // The orphan keeps its own date, vendor and amount, while the fields that come from the job or
    // its advertiser show a dash.
    EXPECT_EQ(line(t, 0, f), (QStringList{"X-2016-01-009", "-", "-", U("촬영비"), "2016-01-10", "-", "-", U("나래인쇄"), "5000", U("정산")}));
    EXPECT_EQ(line(t, 1, f), (QStringList{"C-2016-01-001", U("한빛상사"), U("건 C201601001"), U("촬영비"), "2016-01-05", "2016-05-10",
                                          "2016-06-10", U("다온인쇄"), "200000", U("가지급")}));
    EXPECT_EQ(cell(t, 2, "JIKU"), U("선지급"));
}

TEST_F(VendorPaymentReportsTest, PaymentScreenBasisDefaultSubtitleAndPrint)
{
    job("C201601001", "A0001", 0, 0);
    line("C201601001", "1000", "01", "C0001", 300000, "2016-01-04");
    line("C201601001", "2000", "01", "C0002", 200000, "2016-01-05", "*");
    installReport("TR1031FR");
    TTR1031F f;
    f.resize(1400, 400);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.ac_kubn->currentText(), U("1.작성월"));
    // A blank basis must fall back to the first one when the query runs; the check after the click
    // confirms that the box itself is refilled.
    f.ac_kubn->setEditText("  ");
    f.ac_year->setEditText("2016");
    f.ac_mnth->setEditText("01");
    f.ac_year2->setEditText("2016");
    f.ac_mnth2->setEditText("01");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(f.ac_kubn->currentText(), U("1.작성월"));
    EXPECT_TRUE(TestMessages::texts().isEmpty());
    ASSERT_EQ(f.View1->rowCount(), 2);
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("WJMT")).toDouble(), 500000);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1031F.png")));
    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &p = rep.preparedPages().front();
        // The subtitle carries the basis without its leading number: 1.작성월 becomes 작성월.
        EXPECT_EQ(p.find("FR_titleSub")->text, U("(작성월: 2016.01~2016.01)"));
        EXPECT_EQ(p.find("FR_kubn")->text, U("제작구분: 전체"));
        EXPECT_TRUE(p.texts().contains(U("C-2016-01-001")));
        // The blank after the amount belongs to the expected text.
        EXPECT_TRUE(p.texts().contains(U("500,000 "))); // the summary line
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1031FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
    // Nothing in another basis: the notice, and an empty grid.
    f.ac_kubn->setCurrentText(U("4.청구월"));
    // The job was made without a billing date, so basis 4 finds nothing although the two lines are
    // still there. Clearing first leaves this notice as the one message to compare.
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("조회결과가 없습니다.")});
}

} // namespace
