// TME222F, ad cost and net payable by media company: the amount kinds of each medium as a
// table over one fixture, the net rule, the rate, the rows left out, the rep company of a
// digital placement, the footer over the detail rows, the checks of a search, and the
// printout from the template and from the layout built in code.

#include "tests/media/MediaFixture.h"

#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "media/MediaChoice.h"
#include "media/reports/ME222P.h"

#include <QComboBox>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

MediaReport::TFilter me222Filter(const QStringList &ticked)
{
    MediaReport::TFilter f;
    f.kinds = tickedKinds(ticked);
    f.from = "202403";
    f.to = "202403";
    return f;
}

QString me222Num(const QVariant &v, int places) { return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', places); }

// "SRT SRT2 매체사명 매체명 | 광고비 광부가세 광고비계 요율 수수료 수부가세 수수료계 실지급액" of every row.
QStringList me222Lines(const LevelReport::TTable &t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList a;
        for (const char *c : {"AMNT", "AMVT", "AMSUM", "YOUL", "SUSU", "SUVT", "SUSUM", "NETAMT"})
            a << me222Num(t.value(r, c), QLatin1String(c) == QLatin1String("YOUL") ? 2 : 0);
        out << QStringLiteral("%1%2 %3 %4 | %5")
                   .arg(t.value(r, "SRT").toString(), t.value(r, "SRT2").toString(), t.value(r, "MSNM").toString(),
                        t.value(r, "MENM").toString().trimmed(), a.join(' '));
    }
    return out;
}

class ME222Test : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        PublicVar().SessionLoginDate = "2024-03-05";
        makeClient("B0001", "나래방송");
        Db::exec("UPDATE client SET ad_saup = '123-45-67890' WHERE ad_clcd = 'B0001'");
        makeClient("B0002", "다온미디어");
        makeClient("R0001", "한결랩");
        Db::exec("UPDATE client SET ad_saup = '555-55-55555' WHERE ad_clcd = 'R0001'");
        makeMediaCode("10001", "나래TV", "B0001");
        makeMediaCode("10002", "나래FM", "B0001");
        makeMediaCode("30001", "다온채널", "B0002");
        auto bm = [](const char *ilno, const char *mscd, const char *mecd, const QVariant &jick, double amnt, double amvt,
                     double susu, double suvt) {
            insertRow("me110t", "bm", {{"yymm", "202403"}, {"ilno", ilno}, {"mscd", mscd}, {"mecd", mecd}, {"jick", jick},
                                         {"amnt", amnt}, {"amvt", amvt}, {"susu", susu}, {"suvt", suvt}});
        };
        // The agency's own broadcast placements: two TV rows with fractions, one radio row.
        bm("0001", "B0001", "10001", QVariant(), 1000.6, 100.7, 150.5, 15.9);
        bm("0002", "B0001", "10001", "", 2000.2, 200.1, 300.2, 30.0);
        bm("0003", "B0001", "10002", QVariant(), 500, 50, 75, 7.5);
        // Without ad cost but with its VAT: the net amount is the commission with its VAT.
        bm("0004", "B0002", "30001", QVariant(), 0, 100, 40, 4);
        // Commission only: ad cost with VAT is 0, so the row is left out.
        bm("0005", "B0002", "10002", QVariant(), 0, 0, 10, 1);
        // A direct deal of the same company: rounded to the nearest won.
        bm("0006", "B0001", "10001", "1", 1000.5, 100.4, 100.5, 10.4);
        // Another mark is neither the agency's own nor a direct deal.
        bm("0007", "B0001", "10001", "2", 99999, 0, 0, 0);
        // CATV: every column floored; a commission above the ad cost shows its rate.
        insertRow("me130t", "ca", {{"yymm", "202403"}, {"ilno", "0001"}, {"mscd", "B0002"}, {"mecd", "30001"},
                                     {"amnt", 100.9}, {"amvt", 10.9}, {"susu", 150}, {"suvt", QVariant()}});
        insertRow("me130t", "ca", {{"yymm", "202404"}, {"ilno", "0001"}, {"mscd", "B0002"}, {"mecd", "30001"}, {"amnt", 7777}});
        // Digital: through a rep company, and directly; the markup is the advertiser's, not
        // the media company's commission.
        insertRow("me170t", "dt", {{"yymm", "202403"}, {"ilno", "0001"}, {"mscd", "B0002"}, {"rpcd", "R0001"}, {"mecd", "30001"},
                                     {"amnt", 1000}, {"amvt", 100}, {"susu", 100}, {"mksu", QVariant()}, {"suvt", 10}});
        insertRow("me170t", "dt", {{"yymm", "202403"}, {"ilno", "0002"}, {"mscd", "B0002"}, {"rpcd", ""}, {"mecd", "30001"},
                                     {"amnt", 2000}, {"amvt", 200}, {"susu", 100}, {"mksu", 50}, {"suvt", 15}});
        // AOR: a media-agency fee lowers the commission, a production-agency fee raises it; a
        // fee without its VAT counts that VAT as 0.
        insertRow("me180t", "bm", {{"yymm", "202403"}, {"ilno", "0001"}, {"gucd", "B0001"}, {"kubn", "M"},
                                     {"amnt", 500}, {"amvt", 50}, {"susu", 300}, {"suvt", 30}});
        insertRow("me180t", "bm", {{"yymm", "202403"}, {"ilno", "0002"}, {"gucd", "B0001"}, {"kubn", "J"},
                                     {"amnt", 0}, {"amvt", 10}, {"susu", 100}, {"suvt", QVariant()}});
        // A negative commission shows no rate.
        insertRow("me150t", "oy", {{"yymm", "202403"}, {"ilno", "0001"}, {"mscd", "B0002"}, {"mecd", "30001"},
                                     {"amnt", 1000}, {"amvt", 100}, {"susu", -50}, {"suvt", -5}});
    }
};

TEST_F(ME222Test, AmountKindsNetRuleAndRatePerMedium)
{
    const QStringList lines = me222Lines(ME222::rows(me222Filter({"전체"})));
    // 전파: detail rows floor each sum, 기타전파 rounds its detail rows, every other medium
    // floors; every company subtotal and medium total adds up the whole won of the rows shown
    // above it (a row left out for having no ad cost with VAT adds nothing), its rate taken
    // from those sums.
    const QStringList expected = {
        "11 나래방송 나래TV | 3000 300 3301 15.00 450 45 496 2805",
        "11 나래방송 나래FM | 500 50 550 15.00 75 7 82 467",
        "12 나래방송 [합계]  | 3500 350 3851 15.00 525 52 578 3272",
        "11 다온미디어 다온채널 | 0 100 100 0.00 40 4 44 44",
        "12 다온미디어 [합계]  | 0 100 100 0.00 40 4 44 44",
        "13 [공사분전파소계]  | 3500 450 3951 16.14 565 56 622 3316",
        "21 나래방송 나래TV | 1001 100 1100 10.08 101 10 110 990",
        "22 나래방송 [합계]  | 1001 100 1100 10.08 101 10 110 990",
        "23 [기타전파소계]  | 1001 100 1100 10.08 101 10 110 990",
        "31 다온미디어 다온채널 | 100 10 111 150.00 150 0 150 -39",
        "32 다온미디어 [합계]  | 100 10 111 150.00 150 0 150 -39",
        "33 [CATV소계]  | 100 10 111 150.00 150 0 150 -39",
        "61 다온미디어 다온채널 | 1000 100 1100 - -50 -5 -55 1155",
        "62 다온미디어 [합계]  | 1000 100 1100 - -50 -5 -55 1155",
        "63 [옥외소계]  | 1000 100 1100 - -50 -5 -55 1155",
        "81 다온미디어 다온채널 | 2000 200 2200 5.00 100 15 115 2085",
        "82 다온미디어 [합계]  | 2000 200 2200 5.00 100 15 115 2085",
        "81 한결랩 다온채널 | 1000 100 1100 10.00 100 10 110 990",
        "82 한결랩 [합계]  | 1000 100 1100 10.00 100 10 110 990",
        "83 [디지털소계]  | 3000 300 3300 6.66 200 25 225 3075",
        "91 나래방송  | 500 60 560 - -200 -30 -230 230",
        "92 나래방송[합계]  | 500 60 560 - -200 -30 -230 230",
        "93 [AOR소계]  | 500 60 560 - -200 -30 -230 230",
    };
    EXPECT_EQ(lines, expected) << lines.join('\n').toStdString();

    // The business number on the company subtotals alone, a rep company's its own.
    const LevelReport::TTable t = ME222::rows(me222Filter({"전체"}));
    EXPECT_EQ(t.value(2, "SAUP").toString(), "123-45-67890");
    EXPECT_EQ(t.value(0, "SAUP").toString(), "");
    EXPECT_EQ(t.value(18, "SAUP").toString(), "555-55-55555");
    EXPECT_EQ(t.value(18, "MSCD").toString(), "R0001");

    // A medium alone; a medium without rows gives no rows at all.
    EXPECT_EQ(me222Lines(ME222::rows(me222Filter({"AOR"}))), expected.mid(20));
    EXPECT_TRUE(ME222::rows(me222Filter({"인터넷"})).rows.empty());
}

TEST_F(ME222Test, FooterAddsTheDetailRowsAndTheChecksOfASearch)
{
    TME222F f;
    // Nothing ticked.
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"매체구분을 선택 Check 해 주세요"});

    // An empty year takes the login month, even over a chosen month; a month outside the year is refused.
    f.ac_mekb->clickItem(0);
    f.ac_mnth->setEditText("11");
    f.ac_year2->setEditText("2024");
    f.ac_mnth2->setEditText("13");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(f.ac_year->currentText(), "2024");
    EXPECT_EQ(f.ac_mnth->currentText(), "03");
    EXPECT_EQ(TestMessages::texts(), QStringList{"종료년월이 잘못 되었습니다."});
    EXPECT_FALSE(f.isOpen());
    f.ac_mnth2->setEditText("03");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    ASSERT_TRUE(f.isOpen());

    // The footer adds the detail rows alone: subtotals and totals never double it.
    double detail = 0;
    for (int r = 0; r < f.table().rowCount(); ++r)
        if (f.table().value(r, "SRT2").toString() == "1")
            detail += f.table().value(r, "NETAMT").toDouble();
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("NETAMT")).toDouble(), detail);
    EXPECT_EQ(detail, 2805 + 467 + 44 + 990 - 39 + 1155 + 2085 + 990 + 230);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ME222F-screen.png")));

    // Another choice of media closes the result.
    f.ac_mekb->clickItem(0);
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.View1->rowCount(), 0);
    f.ac_mekb->clickItem(0);

    // A period without rows: the notice, and print and Excel say there is nothing.
    f.ac_year->setEditText("2020");
    f.ac_year2->setEditText("2020");
    TestMessages::clear();
    f.ProBTN->click();
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"조회결과가 없습니다.", "출력할 내용이 없습니다.",
                                                  "Excel 로 Down Load 할 자료가 존재하지 않습니다."}));
}

TEST_F(ME222Test, PrintsFromTheTemplateAndFromTheLayoutBuiltIn)
{
    TME222F f;
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."});
    f.ac_mekb->clickItem(0);
    for (QComboBox *c : {f.ac_year, f.ac_year2})
        c->setEditText("2024");
    for (QComboBox *c : {f.ac_mnth, f.ac_mnth2})
        c->setEditText("03");
    f.ProBTN->click();
    for (bool withTemplate : {false, true}) {
        if (withTemplate)
            ASSERT_TRUE(installReport("ME222FR"));
        else
            QFile::remove(TPaths::reportFile("ME222FR"));
        int shown = 0;
        TReport::setOutputHook([&](TReport &rep, TReportOutput) {
            ++shown;
            const TPreparedPage &p = rep.preparedPages().front();
            EXPECT_EQ(p.find("FR_title")->text, "매체별 광고료 및 지불현황");
            EXPECT_EQ(p.find("FR_titleSub")->text, "(조회월: 2024.03~2024.03)");
            const QStringList texts = p.texts();
            EXPECT_TRUE(texts.contains("[공사분전파소계]")) << texts.join('|').toStdString();
            // The right boxes as designed; the list "%%" hides the left ones.
            EXPECT_TRUE(texts.contains("대표이사"));
            EXPECT_FALSE(texts.contains("사장"));
            // The footer adds the detail lines alone.
            EXPECT_TRUE(texts.contains("8,727 ")) << texts.join('|').toStdString();
            // The digital line without the markup: the media company's commission and what
            // it is paid.
            EXPECT_TRUE(texts.contains("115 ") && texts.contains("2,085 ")) << texts.join('|').toStdString();
            EXPECT_NE(rep.findPicture("Flogo"), nullptr);
            EXPECT_TRUE(TestSupport::reportFits(rep));
            const QString name = withTemplate ? "ME222FR-template.png" : "ME222FR-builtin.png";
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile(name), 110));
            return true;
        });
        TestMessages::clear();
        send(f, "PRINT");
        TReport::setOutputHook({});
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    }
}

} // namespace
