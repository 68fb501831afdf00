// The advertiser cross-tab over the fixture of every kind: which rows count (no DMB, print to
// digital only when executed, AOR always), the kind columns as plain sums, the three total
// columns to the nearest won, the closing pair of every advertiser, the merged name cells, and
// the printout with the approval boxes of list "51".

#include "tests/media/reports/MediaPerformanceFixture.h"

#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "media/reports/ME218P.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace MediaPerformance;

namespace {

const QStringList kMe218Columns = {"TOTAL", "TV", "RD", "BCSUM", "NP", "MG", "PRSUM", "CA", "IT", "OD", "IP", "DT", "AOR"};

// "CLCD|CLNM|KUBN|합계|TV|RD|전파계|NP|MG|인쇄계|CA|IT|OD|IP|DT|AOR" per row.
QStringList me218Lines(const LevelReport::TTable &t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList l{t.value(r, "CLCD").toString(), t.value(r, "CLNM").toString(), t.value(r, "KUBN").toString()};
        for (const QString &c : kMe218Columns)
            l << MediaPerformanceTest::num(t.value(r, c));
        out << l.join('|');
    }
    return out;
}

using Me218Test = MediaPerformanceTest;

TEST_F(Me218Test, PairsPerAdvertiserWithKindColumnsAndTotals)
{
    const QStringList expected = {
        // TV 1,000.4 and radio 2,000.4: 전파계 3,001; the service radio row counts; the
        // magazine row without an execution kind does not.
        "A0001|한빛상사|광고비|19601|1000.4|2000.4|3001|4000|0|4000|3000|0|1500|1100|0|7000",
        "A0001|한빛상사|수수료|51260|100|200|300|400|0|400|300|0|150|110|0|50000",
        // The DMB row, the service internet row and the CATV row of another sub-kind add
        // nothing (the broadcast row of another sub-kind neither); the digital commission
        // counts the markup, a missing one as 0; the AOR fee of another kind as stored.
        "A0002|가람식품|광고비|114100|0|0|0|700|0|700|0|0|0|0|110000|3400",
        "A0002|가람식품|수수료|22140|0|0|0|70|0|70|0|0|0|0|22000|70",
        // Only a media-agency fee: its commission negated.
        "A0003|다솜제약|광고비|20000|0|0|0|0|0|0|0|0|0|0|0|20000",
        "A0003|다솜제약|수수료|-100000|0|0|0|0|0|0|0|0|0|0|0|-100000",
        "ZZZZZ|전체계|광고비|153701|1000.4|2000.4|3001|4700|0|4700|3000|0|1500|1100|110000|30400",
        "ZZZZZ|전체계|수수료|-26600|100|200|300|470|0|470|300|0|150|110|22000|-49930"};
    EXPECT_EQ(me218Lines(TME218F::crossTab("202402", "202402", false)).join('\n').toStdString(), expected.join('\n').toStdString());

    // Only an advertiser with a row of a sub-kind no column counts: a pair of zeros.
    const LevelReport::TTable two = TME218F::crossTab("202402", "202403", false);
    EXPECT_EQ(two.value(0, "CA").toDouble(), 3009);
    // Nothing in the period: no row at all, not even the totals.
    EXPECT_EQ(TME218F::crossTab("202001", "202012", false).rowCount(), 0);
}

TEST_F(Me218Test, ScreenMergesNamesAndPrintsTheApprovalBoxes)
{
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_list) VALUES ('51', '담당,과장,부장,,이사')");
    TME218F f;
    EXPECT_FALSE(f.ac_mekb->isVisible() || f.ac_clcd->isVisibleTo(&f));
    ASSERT_TRUE(f.S_select);
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."});

    // A preset fills the period; the search completes nothing else.
    f.S_select->setCurrentIndex(0);
    emit f.S_select->activated(0);
    EXPECT_FALSE(f.ac_year->currentText().isEmpty());
    mpPeriod(f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2);
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), 8);
    const int name = v->columnIndex("CLNM");
    for (int r = 0; r < 8; r += 2) {
        EXPECT_EQ(v->tableView()->rowSpan(r, name), 2) << r;
        EXPECT_EQ(v->tableView()->rowSpan(r, v->columnIndex("KUBN")), 1) << r;
    }
    EXPECT_EQ(v->column(v->columnIndex("NP")).caption, "신문");
    f.resize(1400, 420);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ME218F.png")));

    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, "광고주별 광고료 및 수수료");
        EXPECT_EQ(p.find("FR_titleSub")->text, "(조회월 : 2024.02~2024.02)");
        // The list's titles from the right, the empty place closed up.
        EXPECT_EQ(p.find("RM_6")->text, "이사");
        EXPECT_EQ(p.find("RM_3")->text, "부장");
        EXPECT_EQ(p.find("RM_1")->text, "담당");
        const QStringList texts = p.texts();
        EXPECT_TRUE(texts.contains("전체계"));
        EXPECT_TRUE(texts.contains("153,701 ")) << texts.join('|').toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile("ME218F.pdf")));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("ME218F-print.png"), 110));
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
}

} // namespace
