// TME257F, digital media performance: lines, subtotals per media company and advertiser and
// the grand total over one fixture, the code filters after the sums deciding which summary
// lines stay, "대상", the invoice exclusion, the footer over the lines, and Excel only.

#include "tests/media/MediaFixture.h"
#include "core/PublicFuncMedia.h"

#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "media/reports/ME257P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

// Inserts one placement of July 2024 on medium 30001 through rep R0001, with the other amounts
// derived from the ad cost: VAT a tenth plus 0.7, media cost 80 percent, commission a twentieth.
// The extra 0.7 exposes the rounding. The four fixture lines store 1002.8 VAT in all, yet the
// grand total is expected as 1000, so the fraction must be dropped on each line before the sums.
void me257Row(const char *ilno, const char *mscd, const char *clcd, const char *brcd, double amnt, const QVariant &mksu,
              const QVariant &exec = {}, const QVariant &invo = {})
{
    Db::exec("INSERT INTO me170t (dt_yymm, dt_ilno, dt_mscd, dt_clcd, dt_brcd, dt_mecd, dt_rpcd, dt_sjnm, dt_amnt, dt_amvt, "
             "dt_wjmt, dt_mksu, dt_susu, dt_exec, dt_invo) VALUES ('202407', :p_ilno, :p_mscd, :p_clcd, :p_brcd, '30001', "
             "'R0001', '가을', :p_amnt, :p_amvt, :p_wjmt, :p_mksu, :p_susu, :p_exec, :p_invo)",
             {{":p_ilno", ilno}, {":p_mscd", mscd}, {":p_clcd", clcd}, {":p_brcd", brcd}, {":p_amnt", amnt},
              {":p_amvt", amnt / 10 + 0.7}, {":p_wjmt", amnt * 0.8}, {":p_mksu", mksu}, {":p_susu", amnt / 20},
              {":p_exec", exec}, {":p_invo", invo}});
}

// Starts from the fixture's month with target "A", which keeps executed, service and unmarked
// lines alike. Each case narrows from here.
ME257::TFilter me257Filter()
{
    ME257::TFilter f;
    f.media.from = "202407";
    f.media.to = "202407";
    f.media.target = "A";
    return f;
}

// "SRT 매체사 광고주 소재명 광고비 부가세 매체비 마크업 수수료" of every row.
QStringList me257Lines(const LevelReport::TTable &t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList a;
        for (const char *c : {"AMNT", "AMVT", "WJMT", "MARKSU", "SUSU"})
            a << QString::number(t.value(r, c).toDouble());
        // Empty names keep their separating spaces, which is why the grand total is expected as
        // "Z" followed by three spaces.
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(t.value(r, "SRT").toString(), t.value(r, "MSNM").toString(), t.value(r, "CLNM").toString(),
                        t.value(r, "SJNM").toString(), a.join(' '));
    }
    return out;
}

// SetUp runs before each test, so both start from the same four lines, worth 10000 together. Only
// 0002 is a service, only 0004 has an invoice mark and only 0003 uses brand 002; the expected rows
// of the filter cases rest on these differences.
class ME257Test : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        PublicVar().SessionLoginDate = "2024-07-05";
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        makeClient("B0001", "나래포털");
        makeClient("B0002", "다온앱");
        makeClient("R0001", "한결랩");
        makeMediaCode("30001", "나래배너", "B0001");
        // Two media companies with two advertisers each; an empty markup shows 0.
        me257Row("0001", "B0001", "A0001", "001", 1000, 30, "집행");
        me257Row("0002", "B0001", "A0002", "001", 2000, QVariant(), "서비스");
        me257Row("0003", "B0002", "A0001", "002", 3000, 10);
        me257Row("0004", "B0002", "A0002", "001", 4000, 20, QVariant(), "I");
    }
};

TEST_F(ME257Test, SubtotalsPerCompanyAndAdvertiserAndTheFiltersAfterTheSums)
{
    const QStringList all = me257Lines(ME257::rows(me257Filter()));
    // Advertisers follow their codes, not their names: A0001 한빛상사 comes before A0002 가람식품. Markup
    // is added like the amounts, 30 + 0 + 10 + 20 = 60.
    EXPECT_EQ(all, (QStringList{"1 나래포털 한빛상사 가을 1000 100 800 30 50", "9 나래포털 한빛상사 소    계 1000 100 800 30 50",
                                "1 나래포털 가람식품 가을 2000 200 1600 0 100", "9 나래포털 가람식품 소    계 2000 200 1600 0 100",
                                "1 다온앱 한빛상사 가을 3000 300 2400 10 150", "9 다온앱 한빛상사 소    계 3000 300 2400 10 150",
                                "1 다온앱 가람식품 가을 4000 400 3200 20 200", "9 다온앱 가람식품 소    계 4000 400 3200 20 200",
                                "Z   전 체 계 10000 1000 8000 60 500"}))
        << all.join('\n').toStdString();
    const LevelReport::TTable t = ME257::rows(me257Filter());
    EXPECT_EQ(t.value(0, "RPNM").toString(), "한결랩");
    EXPECT_EQ(t.value(0, "MENM").toString(), "나래배너");

    struct {
        const char *name;
        std::function<void(ME257::TFilter &)> set;
        QStringList srt;
    } cases[] = {
        // An advertiser keeps its subtotals and loses the grand total.
        {"advertiser", [](ME257::TFilter &f) { f.media.clcd = "A0001"; }, {"1", "9", "1", "9"}},
        {"company", [](ME257::TFilter &f) { f.media.mscd = "B0002"; }, {"1", "9", "1", "9"}},
        // A brand or a medium keeps the lines alone.
        {"brand", [](ME257::TFilter &f) { f.media.clcd = "A0002"; f.media.brcd = "001"; }, {"1", "1"}},
        {"medium", [](ME257::TFilter &f) { f.media.mecd = "30001"; }, {"1", "1", "1", "1"}},
        {"service", [](ME257::TFilter &f) { f.media.target = "2"; }, {"1", "9", "Z"}},
        {"executed", [](ME257::TFilter &f) { f.media.target = "1"; }, {"1", "9", "1", "9", "1", "9", "Z"}},
        {"no invoices", [](ME257::TFilter &f) { f.noInvoice = true; }, {"1", "9", "1", "9", "1", "9", "Z"}},
    };
    for (const auto &c : cases) {
        // A fresh filter for each case, so that no setting carries over into the next.
        ME257::TFilter f = me257Filter();
        c.set(f);
        const LevelReport::TTable r = ME257::rows(f);
        QStringList srt;
        for (int i = 0; i < r.rowCount(); ++i)
            srt << r.value(i, "SRT").toString();
        EXPECT_EQ(srt, c.srt) << c.name;
    }
}

TEST_F(ME257Test, ScreenFooterExcelOnlyAndNoPrint)
{
    TME257F f;
    EXPECT_FALSE(f.ac_mekb->isVisible() && f.isVisible());
    TestMessages::clear();
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리할 내용이 없습니다."});
    for (QComboBox *c : {f.ac_year, f.ac_year2})
        c->setEditText("2024");
    for (QComboBox *c : {f.ac_mnth, f.ac_mnth2})
        c->setEditText("07");
    f.ac_clcd->setText("A0001");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    ASSERT_EQ(f.View1->rowCount(), 4);
    // Without the grand total the footer still adds the lines shown.
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("AMNT")).toDouble(), 4000);
    // Markup 30 + 10; counting the subtotal rows as well would give 80.
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("MARKSU")).toDouble(), 40);
    // Of the two lines of A0002, the invoiced 0004 goes, leaving 0002 and its subtotal.
    f.CB_invo->setChecked(true);
    f.ac_clcd->setText("A0002");
    f.ProBTN->click();
    EXPECT_EQ(f.View1->rowCount(), 2);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ME257F-screen.png")));
    // Printing does nothing here.
    int shown = 0;
    TReport::setOutputHook([&](TReport &, TReportOutput) { return ++shown > 0; });
    TestMessages::clear();
    send(f, "PRINT");
    // The hook refers to the local counter, so it must be removed before the test returns.
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(TestMessages::texts().isEmpty());
}

} // namespace
