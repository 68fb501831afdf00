// The banner frame: project numbers shown and parsed back, every numbering rule read through
// the writing transaction, numbers that outgrow their digits, the derived amounts, and the
// project list with its sums from BANNER_AD2 or its line count.

#include "tests/online/OnlineFixture.h"

#include "core/grid/Grid.h"
#include "online/banner/BannerFrame.h"

using namespace OnlineTest;

namespace {

class BannerFrameTest : public BannerTest
{
};

TEST_F(BannerFrameTest, ShownNumberRoundTrips)
{
    EXPECT_EQ(Banner::shownPrno("202002002"), "P-2020-02-002");
    const Banner::TPrnoParts p = Banner::partsOfShown("P-2020-02-002");
    EXPECT_EQ(p.year, "2020");
    EXPECT_EQ(p.month, "02");
    EXPECT_EQ(p.serial, "002");
    EXPECT_EQ(p.prno(), "202002002");
    EXPECT_EQ(Banner::partsOfPrno("202002002").prno(), "202002002");
}

TEST_F(BannerFrameTest, EveryNumberIsHighestPlusOneWithinItsParentSeenThroughTheWrite)
{
    makeProject("202601009");
    makeProject("202602001");
    makeLine("202601009", "002", "00", 100, 0);
    makeLine("202601009", "002", "03", 0, 50);
    Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno) VALUES ('202601009', '004', '02')"); // a settlement of a deleted charge
    Db::exec("INSERT INTO me550t (in_prno, in_ilno) VALUES ('202601009', '007')");
    struct Case {
        const char *what;
        std::function<QString(TWriteTx &)> next;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"after 009 comes 010", [](TWriteTx &tx) { return Banner::nextProjectNo(tx, "202601"); }, "202601010"},
        {"first of a month", [](TWriteTx &tx) { return Banner::nextProjectNo(tx, "202603"); }, "202603001"},
        {"line", [](TWriteTx &tx) { return Banner::nextLineNo(tx, "202601009"); }, "003"},
        {"first line", [](TWriteTx &tx) { return Banner::nextLineNo(tx, "202602001"); }, "001"},
        {"purchase row", [](TWriteTx &tx) { return Banner::nextPurchaseRowNo(tx, "202601009", "002"); }, "04"},
        {"first purchase row", [](TWriteTx &tx) { return Banner::nextPurchaseRowNo(tx, "202601009", "001"); }, "01"},
        {"charge counts settlements", [](TWriteTx &tx) { return Banner::nextChargeNo(tx, "202601009"); }, "005"},
        {"settlement", [](TWriteTx &tx) { return Banner::nextSettlementNo(tx, "202601009", "004"); }, "03"},
        {"advance", [](TWriteTx &tx) { return Banner::nextAdvanceNo(tx, "202601009"); }, "008"},
        {"first advance", [](TWriteTx &tx) { return Banner::nextAdvanceNo(tx, "202602001"); }, "001"},
    };
    for (const Case &c : cases) {
        QString got;
        EXPECT_TRUE(runWrite([&](TWriteTx &tx) { got = c.next(tx); }, false)) << c.what;
        EXPECT_EQ(got, c.expected) << c.what;
    }
    // A row written earlier in the same save counts for the next number.
    QStringList numbers;
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) {
        for (int i = 0; i < 2; ++i) {
            const QString ilno = Banner::nextLineNo(tx, "202602001");
            tx.exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno) VALUES ('202602001', :p_i, '00')", {{":p_i", ilno}});
            numbers << ilno;
        }
    }));
    EXPECT_EQ(numbers, QStringList({"001", "002"}));
}

TEST_F(BannerFrameTest, NumberOutgrowingItsDigitsIsRefusedAndNothingIsWritten)
{
    makeProject("202601999");
    makeLine("202601999", "999", "00", 1, 0);
    makeLine("202601999", "999", "99", 0, 1);
    const QString before = snapshot();
    for (const auto &next : std::vector<std::function<QString(TWriteTx &)>>{
             [](TWriteTx &tx) { return Banner::nextProjectNo(tx, "202601"); },
             [](TWriteTx &tx) { return Banner::nextLineNo(tx, "202601999"); },
             [](TWriteTx &tx) { return Banner::nextPurchaseRowNo(tx, "202601999", "999"); }}) {
        TestMessages::clear();
        EXPECT_FALSE(runWrite([&](TWriteTx &tx) {
            tx.exec("INSERT INTO me510t (in_prno) VALUES ('209912001')");
            tx.exec("INSERT INTO me510t (in_prno) VALUES (:p)", {{":p", next(tx)}});
        }));
        ASSERT_EQ(TestMessages::all().size(), 1u);
        EXPECT_TRUE(TestMessages::all()[0].text.startsWith("처리실패."));
        EXPECT_TRUE(TestMessages::contains("자리 번호는"));
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(BannerFrameTest, VatAndCommissionAreWholeWonFloored)
{
    struct Case {
        double amount, rate, vat, commission;
    };
    const Case cases[] = {
        {1005, 13, 100, 130}, {-1005, 13, -101, -131}, {900, 13, 90, 117}, {7000, 13, 700, 910},
        {999, 9, 99, 89},     {0, 20, 0, 0},           {123456, 15, 12345, 18518},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Banner::vat(c.amount), c.vat) << c.amount;
        EXPECT_EQ(Banner::commission(c.amount, c.rate), c.commission) << c.amount << " " << c.rate;
    }
}

TEST_F(BannerFrameTest, ProjectListCarriesTheViewSumsOrTheLineCountAndFilters)
{
    Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0001', '001', '스마트폰')");
    makeProject("202601001");
    makeProject("202601002", "B0001");
    makeProject("202602001");
    makeLine("202601001", "001", "00", 1000, 0);
    makeLine("202601001", "002", "00", 500, 0);
    Db::exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_sumt, in_suvt, in_dhmt, in_dhvt) "
             "VALUES ('202601001', '001', '01', 0, 0, 300, 30, 50, 5, 20, 2)");
    Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_wjmt2, in_wjvt2) VALUES ('202601001', '001', '01', 100, 10)");
    Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_wjmt, in_wjvt) VALUES ('202601001', '001', 200, 20)");

    TGridView view;
    view.setColumns(Banner::projectColumns(Banner::TProjectListKind::Sums, true));
    Banner::TProjectGrid grid(&view, Banner::TProjectListKind::Sums);
    grid.load({"2026", "01", {}, {}, {}, {}});
    ASSERT_EQ(view.rowCount(), 2);
    EXPECT_EQ(view.value(0, "PRO_NO").toString(), "P-2026-01-002"); // number descending
    const int rec = view.locate({"PRNO"}, {"202601001"});
    EXPECT_EQ(view.value(rec, "CLNM").toString(), "한빛전자");
    EXPECT_EQ(view.value(rec, "BRNM").toString(), "스마트폰");
    EXPECT_EQ(view.value(rec, "AENM").toString(), "김담당");
    EXPECT_EQ(view.value(rec, "TMNM").toString(), "온라인1팀");
    EXPECT_EQ(view.value(rec, "CGMT").toDouble(), 1500);
    EXPECT_EQ(view.value(rec, "JSMT").toDouble(), 600);
    EXPECT_EQ(view.value(rec, "NASU").toDouble(), 1500 - 600 + 50 - 20);
    EXPECT_EQ(view.value(view.locate({"PRNO"}, {"202601002"}), "NASU").toDouble(), 0);

    grid.load({"2026", {}, "A0001", "001", "B1", "T1"});
    EXPECT_EQ(view.rowCount(), 2);
    EXPECT_TRUE(grid.select("P-2026-02-001"));
    EXPECT_EQ(grid.partsAt(view.focusedRecord()).prno(), "202602001");
    EXPECT_FALSE(grid.select("P-2026-01-002"));

    TGridView counted;
    counted.setColumns(Banner::projectColumns(Banner::TProjectListKind::BillingCount, false));
    Banner::TProjectGrid byCount(&counted, Banner::TProjectListKind::BillingCount);
    byCount.load({{}, {}, "A0001", {}, {}, {}});
    EXPECT_EQ(counted.value(counted.locate({"PRNO"}, {"202601001"}), "CNT").toInt(), 2);
    EXPECT_EQ(counted.value(counted.locate({"PRNO"}, {"202602001"}), "CNT").toInt(), 0);
}

} // namespace
