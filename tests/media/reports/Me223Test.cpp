// Performance by advertiser and by advertiser and billing party over the fixture of every
// kind: executed placements only (broadcast and AOR always), a subtotal per kind after its
// placements, the digital commission with its markup in the first mode and without it in the
// second, the code on the billing party in the second mode, and the screen's two views.

#include "tests/media/reports/MediaPerformanceFixture.h"

#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "media/reports/ME223P.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace MediaPerformance;

namespace {

// "구분|SRT|매체구분|CLCD[|CGCD]|BILLING|SUSU|MSCD|MENM" per row.
QStringList me223Lines(const LevelReport::TTable &t, bool party)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList l{t.value(r, "GUBN").toString(), t.value(r, "SRT").toString(), t.value(r, "MEKBNM").toString(),
                      t.value(r, "CLCD").toString()};
        if (party)
            l << t.value(r, "CGCD").toString();
        l << MediaPerformanceTest::num(t.value(r, "BILLING")) << MediaPerformanceTest::num(t.value(r, "SUSU"))
          << t.value(r, "MSCD").toString() << t.value(r, "MENM").toString();
        out << l.join('|');
    }
    return out;
}

using Me223Test = MediaPerformanceTest;

TEST_F(Me223Test, PlacementsAndSubtotalsPerKindByAdvertiser)
{
    const LevelReport::TTable t = TME223F::rows(mpFilter(), false);
    const QStringList expected = {
        // A broadcast row of another sub-kind: no kind, its own subtotal, first.
        "|1||A0002|300|30|B0001|나래TV", "|2|| |300|30| | ",
        // TV with its DMB row; the subtotal to the nearest won of the sum (1,000.4 + 5,000).
        "1|1|TV|A0001|1000|100|B0001|나래TV", "1|1|TV|A0002|5000|500|B0001|나래TV", "1|2|TV| |6000|600| | ",
        // The service radio row counts (broadcast is never filtered).
        "2|1|Radio|A0001|2000|200|B0001|나래TV", "2|2|Radio| |2000|200| | ",
        "3|1|CATV|A0001|3000|300|B0001|나래TV", "3|1|CATV|A0002|800|80|B0001|나래TV", "3|2|CATV| |3800|380| | ",
        // The magazine row without an execution kind and the service internet row are left out.
        "4|1|신문|A0001|4000|400|B0002|다온일보", "4|1|신문|A0002|700|70|B0002|다온일보", "4|2|신문| |4700|470| | ",
        // Outdoor: its own medium name, no medium code.
        "7|1|옥외|A0001|1500|150|B0002|강남역 전광판", "7|2|옥외| |1500|150| | ",
        "8|1|IPTV|A0001|1100|110|B0001|나래TV", "8|2|IPTV| |1100|110| | ",
        // Digital through a rep company shows the rep; the markup counts.
        "9|1|디지털|A0002|50000|10000|R0001|다온일보", "9|1|디지털|A0002|60000|12000|B0001|다온일보", "9|2|디지털| |110000|22000| | ",
        "A|1|AOR|A0001|7000|50000|B0001|", "A|1|AOR|A0002|3000|30|B0002|", "A|1|AOR|A0002|400|40|B0001|",
        "A|1|AOR|A0003|20000|-100000|B0001|", "A|2|AOR| |30400|-49930| | "};
    EXPECT_EQ(me223Lines(t, false).join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(t.value(1, "CLNM").toString(), "    [소    계]");
    EXPECT_EQ(t.value(2, "TMNM").toString(), "매체1팀");
    EXPECT_EQ(t.value(2, "BRNM").toString(), "봄신상");
}

TEST_F(Me223Test, ModesCodesAndTheDigitalMarkup)
{
    struct {
        const char *what;
        bool party;
        QString code;
        QStringList ticked;
        QStringList rows; // 구분:SRT:CLCD[:CGCD]:SUSU
    } cases[] = {
        // By billing party the markup is left out of the digital commission.
        {"digital by billing party", true, "", {"디지털"},
         {"9:1:A0002:A0001:10000", "9:1:A0002:A0002:10000", "9:2: : :20000"}},
        {"digital by advertiser", false, "", {"디지털"}, {"9:1:A0002:10000", "9:1:A0002:12000", "9:2: :22000"}},
        // The billing-party code: print to digital by their billing party, broadcast and AOR
        // by their advertiser.
        {"billing party A0002", true, "A0002", {"전체"},
         {":1:A0002:A0002:30", ":2: : :30", "1:1:A0002:A0002:500", "1:2: : :500", "3:1:A0002:A0002:80", "3:2: : :80",
          "4:1:A0001:A0002:400", "4:1:A0002:A0002:70", "4:2: : :470", "9:1:A0002:A0002:10000", "9:2: : :10000",
          "A:1:A0002:A0002:30", "A:1:A0002:A0002:40", "A:2: : :70"}},
        {"advertiser A0001", false, "A0001", {"인쇄", "AOR"}, {"4:1:A0001:400", "4:2: :400", "A:1:A0001:50000", "A:2: :50000"}},
        {"nothing found", false, "A'||'", {"전체"}, {}},
    };
    for (const auto &c : cases) {
        MediaReport::TFilter f = mpFilter(c.ticked);
        f.clcd = c.code;
        const LevelReport::TTable t = TME223F::rows(f, c.party);
        QStringList got;
        for (int r = 0; r < t.rowCount(); ++r) {
            QStringList l{t.value(r, "GUBN").toString(), t.value(r, "SRT").toString(), t.value(r, "CLCD").toString()};
            if (c.party)
                l << t.value(r, "CGCD").toString();
            l << num(t.value(r, "SUSU"));
            got << l.join(':');
        }
        EXPECT_EQ(got, c.rows) << c.what << ": " << got.join(' ').toStdString();
    }
}

TEST_F(Me223Test, ScreenSwitchesViewsAndPrintsEachMode)
{
    TME223F f;
    TestMessages::clear();
    send(f, "EXCEL");
    send(f, "PRINT"); // without a mode: nothing
    EXPECT_EQ(TestMessages::texts(), QStringList{"[광고주별] or [광고주별+청구처별] 에 Check 후 조회 해 주세요"});

    // A search without a mode takes the first; an empty result shows no notice.
    f.ac_mekb->clickItem(0);
    mpPeriod(f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2, "202001", "202001");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    EXPECT_TRUE(f.CB1->isChecked());
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리할 내용이 없습니다."});

    mpPeriod(f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2);
    f.ProBTN->click();
    EXPECT_EQ(f.View1->rowCount(), 25);
    // The footer adds the placements alone.
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("BILLING")).toDouble(), 159800);

    // The second mode: its label and view; the first result is closed.
    f.CB2->click();
    EXPECT_FALSE(f.CB1->isChecked());
    EXPECT_EQ(f.ac_Lnm->text(), "청구처명");
    EXPECT_TRUE(f.View2->isVisibleTo(&f));
    EXPECT_FALSE(f.View1->isVisibleTo(&f));
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."});
    f.ProBTN->click();
    TGridView *v = f.View2;
    ASSERT_EQ(v->rowCount(), 25);
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("SUSU")).toDouble(), -27990);
    EXPECT_GE(v->columnIndex("CGNM"), 0);
    f.resize(1300, 600);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ME223F-party.png")));

    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, "광고주 실적조회");
        EXPECT_EQ(p.find("FR_titleSub")->text, "(조회월: 2024.02~2024.02)");
        const QStringList texts = p.texts();
        EXPECT_EQ(texts.contains("청구처"), shown == 1); // the second mode's layout first
        EXPECT_TRUE(texts.contains("합계"));
        EXPECT_TRUE(texts.contains("159,800 ")) << texts.join('|').toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile(QStringLiteral("ME223F-print%1.png").arg(shown)), 110));
        return true;
    });
    send(f, "PRINT");
    f.CB1->click();
    EXPECT_EQ(f.ac_Lnm->text(), "광고주명");
    f.ProBTN->click();
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 2);
}

} // namespace
