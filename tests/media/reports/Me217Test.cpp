// The media rows of a period over the fixture of every kind: order, labels, the rounding of
// each amount, the AOR and digital commissions, "대상", the codes applied to the named rows
// (a medium code leaves out AOR), "Invoice 제외", and the screen's Excel, print and messages.

#include "tests/media/reports/MediaPerformanceFixture.h"

#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "media/reports/ME217P.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace MediaPerformance;

namespace {

// "SRT|MEKB|CLCD|BRCD|MENM|AMNT|AMVT|SUSU" per row.
QStringList me217Lines(const LevelReport::TTable &t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << QStringList{t.value(r, "SRT").toString(), t.value(r, "MEKB").toString(), t.value(r, "CLCD").toString(),
                           t.value(r, "BRCD").toString(), t.value(r, "MENM").toString(), MediaPerformanceTest::num(t.value(r, "AMNT")),
                           MediaPerformanceTest::num(t.value(r, "AMVT")), MediaPerformanceTest::num(t.value(r, "SUSU"))}
                   .join('|');
    return out;
}

using Me217Test = MediaPerformanceTest;

TEST_F(Me217Test, EveryKindInItsOrderWithItsRoundingAndCommission)
{
    const LevelReport::TTable t = TME217F::rows(mpFilter(), false);
    const QStringList expected = {
        // A broadcast row of another sub-kind: no sort code or label, first.
        "||A0002||나래TV|300|-|30",
        // TV VAT to the nearest won; the DMB row is listed.
        "1|TV|A0001|001|나래TV|1000|1235|100", "1|TV|A0002||나래TV|5000|500|500",
        "2|Radio|A0001|001|나래TV|2000|200|200",
        // CATV VAT floored.
        "3|CATV|A0001||나래TV|3000|1234|300", "3|CATV|A0002||나래TV|800|-|80",
        "4|신문|A0001|002|다온일보|4000|400|400", "4|신문|A0002||다온일보|700|-|70",
        "5|잡지|A0001||다온일보|600|-|60",
        "6|인터넷|A0002||다온일보|900|-|90",
        // Outdoor shows its own medium name.
        "7|옥외|A0001||강남역 전광판|1500|-|150",
        "8|IPTV|A0001||나래TV|1100|-|110",
        // Digital: the markup with the commission, a missing one as 0.
        "9|디지털|A0002||다온일보|50000|-|10000", "9|디지털|A0002|005|다온일보|60000|-|12000",
        // AOR: 'J' as stored, 'K', another kind without commission, 'M' negated.
        "A|AOR|A0001||제작대행_TV|7000|700|50000", "A|AOR|A0002||기타청구_인터넷|3000|-|30",
        "A|AOR|A0002|009|_|400|-|-", "A|AOR|A0003||매체대행_TV|20000|-|-100000"};
    EXPECT_EQ(me217Lines(t).join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(t.value(1, "YYMM").toString(), "2024-02");
    EXPECT_EQ(t.value(1, "CLNM").toString(), "한빛상사");
    EXPECT_EQ(t.value(1, "BRNM").toString(), "봄신상");
    EXPECT_EQ(t.value(1, "MSNM").toString(), "나래방송");
    EXPECT_EQ(t.value(2, "BRNM").toString(), "");
    EXPECT_EQ(t.value(14, "MSNM").toString(), "나래방송"); // AOR: the fee's counterparty
    EXPECT_EQ(t.value(14, "MECD").toString(), " ");
    EXPECT_EQ(t.value(12, "MSNM").toString(), "다온미디어"); // digital: its own media company, not the rep
}

TEST_F(Me217Test, FiltersAsTheUserSetsThem)
{
    struct {
        const char *what;
        std::function<void(MediaReport::TFilter &)> set;
        bool noInvoice;
        QStringList rows; // MEKB:CLCD:AMNT
    } cases[] = {
        {"executed or empty; AOR never filtered", [](auto &f) { f.target = "1"; }, false,
         {":A0002:300", "TV:A0001:1000", "TV:A0002:5000", "CATV:A0001:3000", "CATV:A0002:800", "신문:A0001:4000",
          "신문:A0002:700", "잡지:A0001:600", "옥외:A0001:1500", "IPTV:A0001:1100", "디지털:A0002:50000",
          "디지털:A0002:60000", "AOR:A0001:7000", "AOR:A0002:3000", "AOR:A0002:400", "AOR:A0003:20000"}},
        {"service", [](auto &f) { f.target = "2"; }, false,
         {"Radio:A0001:2000", "인터넷:A0002:900", "AOR:A0001:7000", "AOR:A0002:3000", "AOR:A0002:400", "AOR:A0003:20000"}},
        {"a medium code leaves out AOR", [](auto &f) { f.mecd = "10001"; }, false,
         {":A0002:300", "TV:A0001:1000", "TV:A0002:5000", "Radio:A0001:2000", "CATV:A0001:3000", "CATV:A0002:800",
          "IPTV:A0001:1100"}},
        {"AOR matches its counterparty", [](auto &f) { f.mscd = "B0001"; f.kinds = mpFilter({"디지털", "AOR"}).kinds; }, false,
         {"디지털:A0002:60000", "AOR:A0001:7000", "AOR:A0002:400", "AOR:A0003:20000"}},
        {"advertiser and brand", [](auto &f) { f.clcd = "A0001"; f.brcd = "001"; }, false,
         {"TV:A0001:1000", "Radio:A0001:2000"}},
        {"print and digital", [](auto &f) { f.kinds = mpFilter({"인쇄", "디지털"}).kinds; }, true,
         {"신문:A0001:4000", "잡지:A0001:600", "디지털:A0002:50000", "디지털:A0002:60000"}},
        {"two months", [](auto &f) { f.to = "202403"; f.kinds = mpFilter({"CATV"}).kinds; }, false,
         {"CATV:A0001:3000", "CATV:A0002:800", "CATV:A0001:9"}},
        {"quoted codes are values", [](auto &f) { f.clcd = "A'||'"; f.mecd = "1' OR "; }, false, {}},
    };
    for (const auto &c : cases) {
        MediaReport::TFilter f = mpFilter();
        c.set(f);
        const LevelReport::TTable t = TME217F::rows(f, c.noInvoice);
        QStringList got;
        for (int r = 0; r < t.rowCount(); ++r)
            got << t.value(r, "MEKB").toString() + ":" + t.value(r, "CLCD").toString() + ":" + num(t.value(r, "AMNT"));
        EXPECT_EQ(got, c.rows) << c.what << ": " << got.join(' ').toStdString();
    }
}

TEST_F(Me217Test, ScreenSearchesExportsAndPrintsPerKind)
{
    TME217F f;
    TestMessages::clear();
    send(f, "EXCEL");
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"처리할 내용이 없습니다.", "먼저 조회를 해 주십시요."}));

    f.ac_mekb->clickItem(0);
    mpPeriod(f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2);
    f.CB_invo->setChecked(true);
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), 17); // the invoice row left out
    // The footer adds every row.
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("AMNT")).toDouble(), 161300 - 700);
    EXPECT_FALSE(v->column(v->columnIndex("SRT")).visible);
    EXPECT_EQ(v->column(v->columnIndex("MENM")).caption, "매체명");

    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, "매체실적조회");
        EXPECT_EQ(p.find("FR_titleSub")->text, "(2024.02~2024.02)");
        const QStringList texts = p.texts();
        EXPECT_EQ(texts.count("소  계"), 11) << texts.join('|').toStdString(); // one per kind, the empty one too
        EXPECT_TRUE(texts.contains("합  계"));
        EXPECT_TRUE(texts.contains("매체대행_TV"));
        EXPECT_TRUE(texts.contains("-100,000 ")) << texts.join('|').toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("ME217F-print.png"), 110));
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ME217F.png")));

    // A period without rows: the notice.
    mpPeriod(f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2, "202001", "202001");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회결과가 없습니다."});
}

} // namespace
