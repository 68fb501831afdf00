// Outsourcing vendors by business type: vendor-job, vendor and total rows with the billed and
// settled amounts and the share rates, the type, vendor and brand filters, and the printout.

#include "core/Paths.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/TR1010P.h"
#include "tests/production/ProductionFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Seeds a month of outsourced jobs, then runs the same data through the row builder, the screen
// and the printed report. The fixture writes vendors, codes, jobs and settlement lines before each
// test, and the expected totals are sums over that seed, so a changed amount there moves the
// figures in each test. The first two tests call TR1010::rows directly and compare rows flattened
// to text. The last one drives the form: the search has to succeed before PRINT, and the report
// template has to be in the report folder by then.
class VendorsByTypeTest : public ProdDbTest
{
protected:
    // The base SetUp runs first because the helpers below write to the database it prepares. No
    // job gets a settlement date, so a search by settlement month finds nothing.
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        vendor("C0001", "나래인쇄", "C01");
        vendor("C0002", "다온인쇄", "C01");
        vendor("D0003", "라온영상", "C01"); // the type, but not its first letter
        makeCode("4", "C01", "인쇄");
        // No vendor carries D01, so this type appears in the screen's list yet selects no rows.
        makeCode("4", "D01", "영상");
        job("G201601001", "A0001", "001", "2016-01-10", 2000000);
        job("G201601002", "A0002", "002", "2016-01-15", 0);
        job("G201601003", "A0001", "001", "2016-01-20", -100000);
        job("G201601004", "A0001", "001", "2016-01-25", 500000);
        // Outside January: if the period filter let it in, the billed total would rise by 900,000
        // and the settled total by the single won of its line.
        job("G201602001", "A0001", "001", "2016-02-01", 900000);
        line("G201601001", "01", "C0001", 300000);
        line("G201601001", "02", "C0001", 200000);
        line("G201601001", "03", "C0002", 100000);
        line("G201601002", "01", "C0001", 50000);
        line("G201601003", "01", "D0003", 10000);
        line("G201601004", "01", "", 70000); // no vendor: the job is not listed
        line("G201602001", "01", "C0001", 1);
    }
    // A vendor is an ordinary client row whose ad_prod holds the business type, so it is created
    // as a client and then updated.
    static void vendor(const char *code, const char *name, const char *prod)
    {
        makeClient(QString::fromLatin1(code), QString::fromUtf8(name));
        Db::exec("UPDATE client SET ad_prod = :p_p WHERE ad_clcd = :p_c", {{":p_p", QString::fromLatin1(prod)}, {":p_c", QString::fromLatin1(code)}});
    }
    static void job(const char *krno, const char *clcd, const char *brcd, const QString &cgdt, double cgmt)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.brcd = QString::fromLatin1(brcd);
        s.cgdt = cgdt;
        s.cgmt = cgmt;
        makeJob(s);
    }
    static void line(const char *krno, const char *hmno, const char *clcd, double amnt)
    {
        makeSettlementLine({QString::fromLatin1(krno), QStringLiteral("1000"), QString::fromLatin1(hmno), QString::fromLatin1(clcd), amnt});
    }
    // Flattens one row to nine strings so that a whole row compares at once. Null amounts and
    // rates become "-", which keeps a missing figure apart from a real 0. Labels are trimmed, so
    // padding in them is not tested.
    static QStringList row(const LevelReport::TTable &t, int r)
    {
        QStringList out;
        for (const char *f : {"WJCD", "WJNM", "SRT", "CLNM", "JOBNO", "NEYG"})
            out << t.value(r, QString::fromLatin1(f)).toString().trimmed();
        for (const char *f : {"CGMT", "WJMT"}) {
            const QVariant v = t.value(r, QString::fromLatin1(f));
            out << (v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 0));
        }
        const QVariant rate = t.value(r, "WJYL");
        out << (rate.isNull() ? QStringLiteral("-") : QString::number(rate.toDouble()));
        return out;
    }
};

TEST_F(VendorsByTypeTest, EachVendorsJobsWithTheWholeBillingAndTheRates)
{
    const LevelReport::TTable t = TR1010::rows({QStringLiteral("청구월"), "2016-01-01", "2016-01-31", "000", {}, {}, {}});
    // Two lines of one job and vendor merge: 300,000 + 200,000 = 500,000, or 25% of 2,000,000.
    // That job's billing stands in full under both C0001 and C0002, so the grand total is
    // 2,000,000 + 2,000,000 - 100,000 = 3,900,000, and 660,000 of it is 16.92%. Zero billing gives
    // rate 0, negative billing gives no rate. The code zzzzz puts the total after the vendors.
    const QList<QStringList> want = {
        {"C0001", "나래인쇄", "1", "한빛상사", "G-2016-01-001", "job", "2000000", "500000", "25"},
        {"C0001", "나래인쇄", "1", "가람식품", "G-2016-01-002", "job", "0", "50000", "0"},
        {"C0001", "나래인쇄", "2", "", "", "[외  주  처  계]", "2000000", "550000", "27.5"},
        {"C0002", "다온인쇄", "1", "한빛상사", "G-2016-01-001", "job", "2000000", "100000", "5"},
        {"C0002", "다온인쇄", "2", "", "", "[외  주  처  계]", "2000000", "100000", "5"},
        {"D0003", "라온영상", "1", "한빛상사", "G-2016-01-003", "job", "-100000", "10000", "-"},
        {"D0003", "라온영상", "2", "", "", "[외  주  처  계]", "-100000", "10000", "-"},
        {"zzzzz", "", "3", "", "", "[총          계]", "3900000", "660000", "16.92"},
    };
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(row(t, r), want[r]) << r;
    EXPECT_EQ(t.value(0, "CGDT").toString(), "2016-01-10");
}

TEST_F(VendorsByTypeTest, TypeVendorAndBrandFiltersAndNothingSelected)
{
    // The type keeps C0001 and C0002; D0003 has the type but not its letter.
    LevelReport::TTable t = TR1010::rows({QStringLiteral("청구월"), "2016-01-01", "2016-01-31", "C01", {}, {}, {}});
    // Three job rows, two vendor totals and the grand total; 650,000 / 4,000,000 is 16.25%.
    ASSERT_EQ(t.rowCount(), 6);
    EXPECT_EQ(row(t, 5), (QStringList{"zzzzz", "", "3", "", "", "[총          계]", "4000000", "650000", "16.25"}));
    // A brand alone.
    t = TR1010::rows({QStringLiteral("청구월"), "2016-01-01", "2016-01-31", "000", {}, {}, "002"});
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(row(t, 0)[4], "G-2016-01-002");
    // One vendor and one advertiser together.
    t = TR1010::rows({QStringLiteral("청구월"), "2016-01-01", "2016-01-31", "000", "C0002", "A0001", {}});
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(row(t, 1), (QStringList{"C0002", "다온인쇄", "2", "", "", "[외  주  처  계]", "2000000", "100000", "5"}));
    // Nothing selected: the total row alone, without amounts; a quote is only a value.
    for (const QString &code : {QStringLiteral("D01"), QStringLiteral("C'|")}) {
        t = TR1010::rows({QStringLiteral("청구월"), "2016-01-01", "2016-01-31", code, {}, {}, {}});
        ASSERT_EQ(t.rowCount(), 1);
        EXPECT_EQ(row(t, 0), (QStringList{"zzzzz", "", "3", "", "", "[총          계]", "-", "-", "-"}));
    }
    // By settlement month: no job here has a settlement date.
    EXPECT_EQ(TR1010::rows({QStringLiteral("정산월"), "2016-01-01", "2016-01-31", "000", {}, {}, {}}).rowCount(), 1);
}

TEST_F(VendorsByTypeTest, ScreenListsTypesChecksThePeriodAndPrintsTheType)
{
    // The form is built after SetUp has stored the codes, as its type list is read from them.
    TTR1010F f;
    f.resize(1400, 500);
    QStringList types;
    for (int i = 0; i < f.ac_prod->count(); ++i)
        types << f.ac_prod->itemText(i);
    EXPECT_EQ(types, (QStringList{"000:구분없음", "C01:인쇄", "D01:영상"}));
    EXPECT_EQ(f.ac_kubn->currentText(), "청구월");

    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주십시요."});
    f.ac_year->setEditText("2016");
    // Month 13 has to stop the search before a dataset opens.
    f.ac_mnth->setEditText("13");
    f.ac_year2->setEditText("2016");
    f.ac_mnth2->setEditText("01");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"날짜가 부족 합니다.!"});
    EXPECT_FALSE(f.isOpen());

    f.ac_mnth->setEditText("01");
    f.ac_prod->setCurrentIndex(1);
    f.ProBTN->click();
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), 6);
    // The footer has to equal the grand total row. Adding up the whole column would count the jobs
    // again in each total row and give 12,000,000.
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("CGMT")).toDouble(), 4000000);
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("WJMT")).toDouble(), 650000);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1010F.png")));

    QDir().mkpath(TPaths::reportFolder());
    // QFile::copy does not overwrite, so a template left by an earlier run must go first.
    QFile::remove(TPaths::reportFile("TR1010FR"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/TR1010FR.fr3"), TPaths::reportFile("TR1010FR")));
    int shown = 0;
    // The hook takes the prepared report in place of real output, and its checks run inside the
    // PRINT call.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, "외주처 업종별 외주조회");
        EXPECT_EQ(p.find("FR_titleSub")->text, "(청구월: 2016.01~2016.01)");
        EXPECT_EQ(p.find("FR_upjong")->text, "업종:인쇄");
        EXPECT_TRUE(p.texts().contains("4,000,000 ")) << p.texts().join('|').toStdString();
        EXPECT_TRUE(p.texts().contains("16.25 ")) << p.texts().join('|').toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1010FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    // The hook refers to locals of this test, so it is cleared before they go out of scope.
    TReport::setOutputHook({});
    // Without this count the test would pass even if PRINT never reached the hook.
    EXPECT_EQ(shown, 1);
}

} // namespace
