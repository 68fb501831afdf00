// TME232F, media performance by advertiser: lines, advertiser subtotals and the grand total
// over one fixture, the code filters on all three, "대상" and the agency fees, the digital
// commission with an empty part, the footer, Excel refusal and the printout.

#include "tests/media/MediaFixture.h"

#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "media/MediaChoice.h"
#include "media/reports/ME232P.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

MediaReport::TFilter me232Filter(const QStringList &ticked = {"전체"})
{
    MediaReport::TFilter f;
    f.kinds = tickedKinds(ticked);
    f.from = "202406";
    f.to = "202406";
    f.target = "A";
    return f;
}

// "AA SRT 광고주명 매체구분 매체명 소재명 광고비 부가세 수수료" of every row.
QStringList me232Lines(const LevelReport::TTable &t)
{
    QStringList out;
    auto n = [&](int r, const char *c) { return t.value(r, c).isNull() ? QStringLiteral("-") : QString::number(t.value(r, c).toDouble()); };
    for (int r = 0; r < t.rowCount(); ++r)
        out << QStringLiteral("%1%2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(t.value(r, "AA").toString(), t.value(r, "SRT").toString(), t.value(r, "CLNM").toString().trimmed(),
                        t.value(r, "MEKB").toString().trimmed(), t.value(r, "MENM").toString().trimmed(),
                        t.value(r, "SJNM").toString(), n(r, "AMNT"), n(r, "AMVT"), n(r, "SUSU"));
    return out;
}

class ME232Test : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        PublicVar().SessionLoginDate = "2024-06-05";
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        makeClient("B0001", "나래방송");
        makeMediaCode("10001", "나래TV", "B0001");
        auto row = [](const char *table, const char *p, const char *ilno, const char *clcd, const QMap<QString, QVariant> &more) {
            QMap<QString, QVariant> c{{"yymm", "202406"}, {"ilno", ilno}, {"clcd", clcd}, {"brcd", "001"}, {"sjnm", "여름"}};
            for (auto it = more.begin(); it != more.end(); ++it)
                c.insert(it.key(), it.value());
            insertRow(table, p, c);
        };
        // Broadcast VAT to the nearest won, every other medium's VAT floored.
        row("me110t", "bm", "0001", "A0001", {{"mekb", "1"}, {"mscd", "B0001"}, {"mecd", "10001"}, {"amnt", 1000.4},
                                              {"amvt", 100.6}, {"susu", 150}, {"exec", "집행"}});
        row("me130t", "ca", "0001", "A0001", {{"mscd", "B0001"}, {"mecd", "10001"}, {"amnt", 500}, {"amvt", 50.9}, {"susu", 60},
                                              {"exec", "서비스"}});
        // A digital line with an empty markup keeps its commission.
        row("me170t", "dt", "0001", "A0002", {{"mscd", "B0001"}, {"mecd", "10001"}, {"amnt", 2000}, {"amvt", 200},
                                              {"susu", 300}, {"mksu", QVariant()}});
        row("me150t", "oy", "0001", "A0002", {{"mscd", "B0001"}, {"mecd", "10001"}, {"menm", "역사 광고판"}, {"amnt", 700},
                                              {"amvt", 70}, {"susu", 70}});
        // A media-agency fee lowers the advertiser's commission.
        row("me180t", "bm", "0001", "A0002", {{"gucd", "B0001"}, {"kubn", "M"}, {"mekb", "A"}, {"amnt", 100}, {"amvt", 10.5},
                                              {"susu", 40}});
    }
};

TEST_F(ME232Test, LinesSubtotalsAndTotalUnderTheSameFilters)
{
    EXPECT_EQ(me232Lines(ME232::rows(me232Filter())),
              (QStringList{"A1 한빛상사 TV 나래TV 여름 1000 101 150", "A3 한빛상사 CATV 나래TV 여름 500 50 60",
                           "BY 한빛상사   [광고주계] 1500 151 210", "A7 가람식품 옥외 역사 광고판 여름 700 70 70",
                           "A9 가람식품 디지털 나래TV 여름 2000 200 300", "AA 가람식품 AOR 매체대행_TV 여름 100 10 -40",
                           "BY 가람식품   [광고주계] 2800 280 330", "ZZ    [전 체 계] 4300 431 540"}));
    struct {
        const char *name;
        std::function<void(MediaReport::TFilter &)> set;
        QStringList sjnm; // the 소재명 column, which tells the levels apart
        double total;     // 광고비 of the last row
    } cases[] = {
        // The advertiser's lines, its subtotal and a total of it alone.
        {"advertiser", [](MediaReport::TFilter &f) { f.clcd = "A0001"; }, {"여름", "여름", "[광고주계]", "[전 체 계]"}, 1500},
        // A medium code drops every agency-fee line, from the sums too.
        {"medium", [](MediaReport::TFilter &f) { f.mecd = "10001"; },
         {"여름", "여름", "[광고주계]", "여름", "여름", "[광고주계]", "[전 체 계]"}, 4200},
        // "서비스" keeps the agency fees, whatever it says.
        {"service", [](MediaReport::TFilter &f) { f.target = "2"; }, {"여름", "[광고주계]", "여름", "[광고주계]", "[전 체 계]"}, 600},
    };
    for (const auto &c : cases) {
        MediaReport::TFilter f = me232Filter();
        c.set(f);
        const LevelReport::TTable t = ME232::rows(f);
        QStringList sjnm;
        for (int r = 0; r < t.rowCount(); ++r)
            sjnm << t.value(r, "SJNM").toString();
        EXPECT_EQ(sjnm, c.sjnm) << c.name;
        EXPECT_EQ(t.value(t.rowCount() - 1, "AMNT").toDouble(), c.total) << c.name;
    }
}

TEST_F(ME232Test, FooterExcelAndPrintout)
{
    TME232F f;
    TestMessages::clear();
    send(f, "EXCEL");
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"처리할 내용이 없습니다.", "먼저 조회를 해 주십시요."}));
    f.ac_mekb->clickItem(0);
    for (QComboBox *c : {f.ac_year, f.ac_year2})
        c->setEditText("2024");
    for (QComboBox *c : {f.ac_mnth, f.ac_mnth2})
        c->setEditText("06");
    f.ProBTN->click();
    ASSERT_EQ(f.View1->rowCount(), 8);
    // The footer repeats the grand total.
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("AMNT")).toDouble(), 4300);
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("SUSU")).toDouble(), 540);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ME232F-screen.png")));
    for (bool withTemplate : {false, true}) {
        if (withTemplate)
            ASSERT_TRUE(installReport("ME232FR"));
        else
            QFile::remove(TPaths::reportFile("ME232FR"));
        int shown = 0;
        TReport::setOutputHook([&](TReport &rep, TReportOutput) {
            ++shown;
            const TPreparedPage &p = rep.preparedPages().front();
            EXPECT_EQ(p.find("FR_title")->text, "광고주별 실적조회");
            EXPECT_EQ(p.find("FR_titleSub")->text, "(조회월 : 2024.06~2024.06)");
            EXPECT_TRUE(p.texts().contains("[전 체 계]"));
            EXPECT_TRUE(p.texts().contains("4,300 ")) << p.texts().join('|').toStdString();
            EXPECT_TRUE(TestSupport::reportFits(rep));
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile(withTemplate ? "ME232FR-template.png" : "ME232FR-builtin.png"), 110));
            return true;
        });
        send(f, "PRINT");
        TReport::setOutputHook({});
        EXPECT_EQ(shown, 1);
    }
}

} // namespace
