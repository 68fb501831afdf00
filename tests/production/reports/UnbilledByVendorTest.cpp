// Outsourcing per advertiser, vendor and job: the jobs and vendors, their subtotals with the
// advance parts of their jobs, the two billing kinds, the screen, its printout and export.

#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/TR1003P.h"
#include "tests/production/ProductionFixture.h"
#include "tests/production/ReportTemplates.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Jobs from January to May 2016 with lines of two vendors, laid out so that the billing state, the
// request month, the type letter and a missing vendor each leave something out of a listing.
class UnbilledByVendorTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        makeClient("C0001", "대한인쇄");
        makeClient("C0002", "서울영상");
        makeCode("1", "01", "인쇄물");
        // Two vendors on one job, one of its lines paid in advance.
        job("G201601001", "A0001", "");
        // 100,000 in advance and 50,000 on the same job and vendor become one row of 150,000 with
        // an advance part of 100,000.
        line("G201601001", "C0001", 100000, "1");
        line("G201601001", "C0001", 50000);
        line("G201601001", "C0002", 30000);
        job("G201601002", "A0001", "");
        line("G201601002", "C0001", 20000);
        job("K201601001", "A0001", "");
        // The only job of another type letter: a search for G loses just this row.
        line("K201601001", "C0001", 1000);
        // A line without a vendor is left out, and a job with no other line is not listed.
        job("G201602001", "A0002", "");
        line("G201602001", "C0002", 7000, "1");
        // If the 999 were counted, the job's 7,000 would not stay 7,000 in the row, the subtotal
        // and the totals.
        line("G201602001", "", 999);
        job("G201603001", "A0002", "");
        line("G201603001", "", 5555);
        // Billed in February; a job outside the request months.
        job("G201601003", "A0001", "2016-02-10");
        line("G201601003", "C0001", 5000, "1");
        job("G201605001", "A0001", "");
        line("G201605001", "C0001", 8888);
        // Runs after the jobs are in, since it updates the rows that exist: 01 is the item class
        // behind the name 인쇄물 in the listings.
        Db::exec("UPDATE tr110t SET ga_jbcd = '01', ga_desc = 'desc ' || ga_krno");
    }
    static void job(const char *krno, const char *clcd, const char *cgdt)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.cgdt = QString::fromLatin1(cgdt);
        makeJob(s);
    }
    static void line(const char *krno, const char *clcd, double amnt, const char *sngb = "")
    {
        // Counts on over all tests of the run; the remainder gives 01 to 99, then 00. Two lines of
        // one job could share a number only 100 calls apart, far more than one fixture makes.
        static int no = 0;
        TSettlementLineSpec l;
        l.krno = QString::fromLatin1(krno);
        l.clcd = QString::fromLatin1(clcd);
        l.amnt = amnt;
        l.hmno = QString::number(++no % 100).rightJustified(2, QLatin1Char('0'));
        l.sngb = QString::fromLatin1(sngb);
        makeSettlementLine(l);
    }
    // Null prints as a dash, so a null cell cannot pass for an empty one.
    static QString cell(const QVariant &v) { return v.isNull() ? QStringLiteral("-") : v.toString(); }
    static QStringList row(const LevelReport::TTable &t, int r)
    {
        QStringList out;
        for (const char *f : {"SRT", "CLNM", "WJCD", "WJNM", "SRT2", "JOBNO", "JBNM"})
            out << cell(t.value(r, QString::fromLatin1(f)));
        for (const char *f : {"WJMT", "SNMT"}) {
            const QVariant v = t.value(r, QString::fromLatin1(f));
            // Keeps a job without an advance, null and shown as a dash, apart from a subtotal that
            // adds up to 0.
            out << (v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 0));
        }
        return out;
    }
    static void expectRows(const LevelReport::TTable &t, const QList<QStringList> &want)
    {
        // Leaves the helper on a wrong count, so want[r] stays in range below.
        ASSERT_EQ(t.rowCount(), want.size());
        for (int r = 0; r < t.rowCount(); ++r)
            EXPECT_EQ(row(t, r).join('|').toStdString(), want[r].join('|').toStdString()) << r;
    }
};

// The first quarter of 2016, unbilled. Vendor code zzzzz sorts an advertiser's total behind its
// vendors, and SRT 2 puts the grand total last. Advertisers follow their codes, as 가람식품 would come
// first by name. 171,000 and 30,000 make 201,000, with 7,000 more 208,000; the advances are
// 100,000 and 7,000.
const QList<QStringList> kUnbilledQuarter = {
    {"1", "한빛상사", "C0001", "대한인쇄", "1", "G-2016-01-001", "인쇄물", "150000", "100000"},
    {"1", "한빛상사", "C0001", "대한인쇄", "1", "G-2016-01-002", "인쇄물", "20000", "-"},
    {"1", "한빛상사", "C0001", "대한인쇄", "1", "K-2016-01-001", "인쇄물", "1000", "-"},
    {"1", "한빛상사", "C0001", "대한인쇄", "2", "[외주처 계]", " ", "171000", "100000"},
    {"1", "한빛상사", "C0002", "서울영상", "1", "G-2016-01-001", "인쇄물", "30000", "-"},
    {"1", "한빛상사", "C0002", "서울영상", "2", "[외주처 계]", " ", "30000", "0"},
    {"1", "한빛상사", "zzzzz", " ", "3", "[광고주 계]", " ", "201000", "100000"},
    {"1", "가람식품", "C0002", "서울영상", "1", "G-2016-02-001", "인쇄물", "7000", "7000"},
    {"1", "가람식품", "C0002", "서울영상", "2", "[외주처 계]", " ", "7000", "7000"},
    {"1", "가람식품", "zzzzz", " ", "3", "[광고주 계]", " ", "7000", "7000"},
    {"2", " ", " ", " ", "4", "[전 체 계]", " ", "208000", "107000"},
};

TEST_F(UnbilledByVendorTest, JobsPerVendorWithAdvanceSubtotalsAndTheFilters)
{
    expectRows(TR1003::rows({true, "201601", "201603", {}, {}, {}}), kUnbilledQuarter);

    // One type, one vendor, one advertiser: each bound, a quote stays a value.
    LevelReport::TTable t = TR1003::rows({true, "201601", "201603", "G", {}, {}});
    // Without the K job one row goes and the totals are formed anew: 150,000 and 20,000 give
    // 170,000 for the vendor.
    EXPECT_EQ(t.rowCount(), kUnbilledQuarter.size() - 1);
    EXPECT_EQ(row(t, 2).mid(5), (QStringList{"[외주처 계]", " ", "170000", "100000"}));
    // One vendor alone: the advertiser's total falls from 201,000 to 30,000, so totals cover the
    // rows found, not all of the advertiser's lines.
    expectRows(TR1003::rows({true, "201601", "201603", {}, {}, "C0002"}),
               {kUnbilledQuarter[4], kUnbilledQuarter[5], {"1", "한빛상사", "zzzzz", " ", "3", "[광고주 계]", " ", "30000", "0"},
                kUnbilledQuarter[7], kUnbilledQuarter[8], kUnbilledQuarter[9],
                {"2", " ", " ", " ", "4", "[전 체 계]", " ", "37000", "7000"}});
    // Finding nothing gives no rows at all, not even a grand total of 0.
    EXPECT_EQ(TR1003::rows({true, "201601", "201603", {}, "A0002' OR 'x'='x", {}}).rowCount(), 0);

    // Billed: the billing dates of the period, whatever the job number's month.
    expectRows(TR1003::rows({false, "2016-02-01", "2016-02-31", {}, {}, {}}),
               {{"1", "한빛상사", "C0001", "대한인쇄", "1", "G-2016-01-003", "인쇄물", "5000", "5000"},
                {"1", "한빛상사", "C0001", "대한인쇄", "2", "[외주처 계]", " ", "5000", "5000"},
                {"1", "한빛상사", "zzzzz", " ", "3", "[광고주 계]", " ", "5000", "5000"},
                {"2", " ", " ", " ", "4", "[전 체 계]", " ", "5000", "5000"}});
}

TEST_F(UnbilledByVendorTest, ScreenFillsItsBoxesColoursLevelsPrintsAndExports)
{
    // The period the empty boxes are expected to take comes from this date, so it is set before
    // the form is made.
    PublicVar().SessionLoginDate = QStringLiteral("2016-02-15");
    TTR1003F f;
    f.resize(1300, 500);
    EXPECT_EQ(f.ac_kubn->currentText(), "미청구");
    TestMessages::clear();
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"Excel 로 Down Load 할 자료가 존재하지 않습니다."});

    // Empty boxes take the session's month: February alone has one unbilled job.
    f.ac_tpcd->setEditText({});
    f.ProBTN->click();
    EXPECT_EQ(f.ac_year->currentText(), "2016");
    EXPECT_EQ(f.ac_mnth2->currentText(), "02");
    EXPECT_EQ(f.ac_tpcd->currentText(), "T. 전체");
    // The February job, its vendor's subtotal, the advertiser's total and the grand total.
    EXPECT_EQ(f.View1->rowCount(), 4);

    f.ac_year->setEditText("2016");
    f.ac_mnth->setEditText("01");
    f.ac_mnth2->setEditText("03");
    f.ProBTN->click();
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), kUnbilledQuarter.size());
    auto back = [v](int r) {
        QAbstractItemModel *m = v->tableView()->model();
        return m->data(m->index(r, v->columnIndex("WJMT")), Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(back(3), TfrmRs::style("sumColor1").color);
    EXPECT_EQ(back(6), TfrmRs::style("sumColor2").color);
    EXPECT_EQ(back(10), TfrmRs::style("sumColor3").color);
    EXPECT_EQ(back(0), back(1));
    // The grand total, not the sum of the column: the jobs and three levels of totals add up to
    // 208,000 each, 832,000 together.
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("WJMT")).toDouble(), 208000);
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("SNMT")).toDouble(), 107000);
    f.show();
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1003F.png")));

    ASSERT_TRUE(installReport("TR1003FR"));
    // The expectations inside the hook run only if a page is printed; the count makes a print that
    // does not happen fail.
    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, "광고주/거래처/건별 미청구현황");
        EXPECT_EQ(p.find("FR_titleSub")->text, "(의뢰기간: 2016.01~2016.03)");
        EXPECT_EQ(p.find("FR_jgku")->text, "※제작구분: 전체");
        EXPECT_TRUE(p.texts().contains("[외주처 계]"));
        EXPECT_TRUE(p.texts().contains("208,000 ")) << p.texts().join('|').toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1003FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);

    // Nothing found: the notice, an empty grid.
    f.ac_kubn->setCurrentText("청구");
    // The fixture has no job in 2015. Both years change, so the period stays January to March.
    f.ac_year->setEditText("2015");
    f.ac_year2->setEditText("2015");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회결과가 없습니다."});
    EXPECT_EQ(f.View1->rowCount(), 0);
}

} // namespace
