// The cross-tab per division, team and advertiser over the fixture of every kind: an
// advertiser under each team that served it, a placement of an unknown team with an empty team
// name, the closing pair counting everything, and the agreement with the advertiser cross-tab:
// per kind, the sum over an advertiser's teams is the advertiser's row.

#include "tests/media/reports/MediaPerformanceFixture.h"

#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "media/reports/ME218P.h"
#include "media/reports/Me231P.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace MediaPerformance;

namespace {

// The figure columns of a row, the sums TOTAL, BCSUM and PRSUM among them. The agreement test
// compares all of them on the closing pair, but leaves those three out when it adds teams
// together.
const QStringList kMe231Columns = {"TOTAL", "TV", "RD", "BCSUM", "NP", "MG", "PRSUM", "CA", "IT", "OD", "IP", "DT", "AOR"};

class Me231Test : public MediaPerformanceTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to be in place first, since the placement below is added to it. Its
        // amount of 250.5 is a half won on purpose: the row keeps 250.5 under IP but shows 251
        // under TOTAL.
        MediaPerformanceTest::SetUp();
        // An IPTV placement of a team no team row names.
        mpInsert("me160t", "ip", {{"yymm", "202402"}, {"ilno", "0002"}, {"clcd", "A0001"}, {"amnt", 250.5}, {"susu", 25},
                                  {"exec", "집행"}, {"bncd", "99"}, {"tmcd", "99"}});
    }
};

TEST_F(Me231Test, PairsPerTeamAndAdvertiser)
{
    // With true the rows are split by team and advertiser, with false by advertiser alone; the
    // agreement test relies on both forms.
    const LevelReport::TTable t = TME218F::crossTab("202402", "202402", true);
    QStringList got;
    for (int r = 0; r < t.rowCount(); ++r)
        got << QStringList{t.value(r, "BNCD").toString(), t.value(r, "TMCD").toString(), t.value(r, "TMNM").toString(),
                           t.value(r, "CLCD").toString(), t.value(r, "KUBN").toString(), num(t.value(r, "TOTAL")),
                           num(t.value(r, "CA")), num(t.value(r, "IP")), num(t.value(r, "AOR"))}
                   .join('|');
    // The closing TOTAL is not the sum of the TOTALs above it. The six 광고비 rows add up to 16601 +
    // 3000 + 4100 + 110000 + 20000 + 251 = 153952, while the closing row has 153951, because each
    // row is rounded by itself. The unrounded IP column does add up: 1100 + 250.5 = 1350.5.
    const QStringList expected = {
        "10|11|매체1팀|A0001|광고비|16601|0|1100|7000", "10|11|매체1팀|A0001|수수료|50960|0|110|50000",
        // The same advertiser under its second team.
        "10|12|매체2팀|A0001|광고비|3000|3000|0|0", "10|12|매체2팀|A0001|수수료|300|300|0|0",
        "10|12|매체2팀|A0002|광고비|4100|0|0|3400", "10|12|매체2팀|A0002|수수료|140|0|0|70",
        "20|21|디지털팀|A0002|광고비|110000|0|0|0", "20|21|디지털팀|A0002|수수료|22000|0|0|0",
        "20|21|디지털팀|A0003|광고비|20000|0|0|20000", "20|21|디지털팀|A0003|수수료|-100000|0|0|-100000",
        // A team no team row names: an empty name.
        "99|99||A0001|광고비|251|0|250.5|0", "99|99||A0001|수수료|25|0|25|0",
        "ZZZZ|ZZZZ||ZZZZZ|광고비|153951|3000|1350.5|30400", "ZZZZ|ZZZZ||ZZZZZ|수수료|-26575|300|135|-49930"};
    EXPECT_EQ(got.join('\n').toStdString(), expected.join('\n').toStdString());
    // Six pairs fill rows 0 to 11, so row 12 is the first of the closing pair.
    EXPECT_EQ(t.value(12, "CLNM").toString(), "전체계");
}

TEST_F(Me231Test, AgreesWithTheAdvertiserCrossTab)
{
    for (const auto &[from, to] : {std::pair{"202402", "202402"}, std::pair{"202401", "202403"}}) {
        const LevelReport::TTable byTeam = TME218F::crossTab(from, to, true);
        const LevelReport::TTable byAdvertiser = TME218F::crossTab(from, to, false);
        // Two empty tables would agree with each other, so an empty result has to stop the test
        // here.
        ASSERT_GT(byAdvertiser.rowCount(), 0);
        std::map<QString, double> teams, advertisers;
        // The key is advertiser, KUBN and column, so an advertiser's teams run together: for
        // February, IP of A0001 is 1100 + 0 + 250.5 = 1350.5. The three sum columns stay out
        // because figures rounded per team need not add up to one rounded per advertiser.
        for (int r = 0; r < byTeam.rowCount(); ++r)
            for (const QString &c : kMe231Columns)
                if (c != "TOTAL" && c != "BCSUM" && c != "PRSUM")
                    teams[byTeam.value(r, "CLCD").toString() + byTeam.value(r, "KUBN").toString() + c] += byTeam.value(r, c).toDouble();
        // Plain assignment is enough here, as an advertiser has one row per KUBN in this form.
        for (int r = 0; r < byAdvertiser.rowCount(); ++r)
            for (const QString &c : kMe231Columns)
                if (c != "TOTAL" && c != "BCSUM" && c != "PRSUM")
                    advertisers[byAdvertiser.value(r, "CLCD").toString() + byAdvertiser.value(r, "KUBN").toString() + c] =
                        byAdvertiser.value(r, c).toDouble();
        // Looking up a missing key in teams inserts a 0, which would pass for an advertiser figure
        // of 0. Comparing the sizes first catches keys that only one side has.
        ASSERT_EQ(teams.size(), advertisers.size());
        for (const auto &[key, value] : advertisers)
            EXPECT_NEAR(teams[key], value, 1e-6) << key.toStdString() << " " << from;
        // The closing pair is the same in both.
        for (const QString &c : kMe231Columns)
            for (int back : {1, 2})
                EXPECT_DOUBLE_EQ(byTeam.value(byTeam.rowCount() - back, c).toDouble(),
                                 byAdvertiser.value(byAdvertiser.rowCount() - back, c).toDouble())
                    << c.toStdString();
    }
}

TEST_F(Me231Test, ScreenMergesTeamNamesAndPrints)
{
    TME231F f;
    TestMessages::clear();
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"먼저 조회를 해 주세요.", "처리할 내용이 없습니다."}));
    mpPeriod(f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2);
    f.ProBTN->click();
    TGridView *v = f.View1;
    // The row indexes used for the spans below hold only for these 14 rows: six pairs and the
    // closing pair.
    ASSERT_EQ(v->rowCount(), 14);
    const int team = v->columnIndex("TMNM");
    // 매체1팀 has a single advertiser, so its name spans just that advertiser's pair of rows.
    EXPECT_EQ(v->tableView()->rowSpan(0, team), 2);
    EXPECT_EQ(v->tableView()->rowSpan(2, team), 4); // 매체2팀 over its two advertisers
    EXPECT_EQ(v->column(v->columnIndex("RD")).caption, "Radio");
    f.resize(1400, 420);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ME231F.png")));

    int shown = 0;
    // The expectations on the printed page run inside the hook, so they would be skipped silently
    // if it were not called; the counter shows that it ran exactly once.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_Title")->text, "팀별 광고주별 광고료수수료 조회");
        EXPECT_EQ(p.find("FR_Titlesub")->text, "(조회월: 2024.02~2024.02)");
        EXPECT_TRUE(p.texts().contains("디지털팀"));
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("ME231F-print.png"), 110));
        return true;
    });
    send(f, "PRINT");
    // The hook is static and holds a reference to the local counter, so it must be cleared before
    // this test returns.
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
}

} // namespace
