// The shared bus functions: contract flags and their setter, code look-ups with their
// defaults, the route list, and the money, month and date rules every entry screen uses.

#include "BusFixture.h"

#include "bus/BusLoad.h"

#include <QComboBox>

using namespace BusTest;

namespace {

// Calls the shared bus functions directly, without a screen, and checks both what they return and
// what they leave in the tables. The database tests start from the masters set up by BusDbTest,
// add their own rows through Db::exec, call TBusLoad and read the columns back with text(). The
// BusRules tests use plain TEST without that fixture and run tables of input and expected result.
class BusLoadTest : public BusDbTest
{
};

TEST_F(BusLoadTest, FlagsReadNullAsUnsetAndTheSetterStoresStarOrEmpty)
{
    // The helper's INSERT names neither bs_ctok nor bs_cgok, so the flags are read before anything
    // has set them.
    insertContract("2015", "01", "001");
    for (const char *kind : {"CTNO", "CGNO", "BSNO"})
        EXPECT_FALSE(TBusLoad::Get_BSDeci_stat(kind, "2015", "01", "001")) << kind;
    ASSERT_TRUE(TBusLoad::Set_BSDeci_stat("CGNO", "OK", "2015", "01", "001"));
    EXPECT_TRUE(TBusLoad::Get_BSDeci_stat("CGNO", "2015", "01", "001"));
    // Each kind has its own column, bs_cgok for CGNO and bs_ctok for CTNO, so setting one must not
    // show up in the other.
    EXPECT_FALSE(TBusLoad::Get_BSDeci_stat("CTNO", "2015", "01", "001"));
    ASSERT_TRUE(TBusLoad::Set_BSDeci_stat("CGNO", "NO", "2015", "01", "001"));
    EXPECT_FALSE(TBusLoad::Get_BSDeci_stat("CGNO", "2015", "01", "001"));
    // The brackets make the difference visible: a null flag would turn the whole concatenation
    // null, and text() would then give no brackets at all.
    EXPECT_EQ(text("SELECT '[' || bs_cgok || ']' FROM bs110t"), "[]"); // empty, not null
    EXPECT_TRUE(TBusLoad::Set_BSDeci_stat("CTNO", "OK", "2015", "01", "001"));
    EXPECT_EQ(text("SELECT bs_ctok FROM bs110t"), "*");
    // Unknown kinds and contracts read false; an undefined pair writes nothing.
    EXPECT_FALSE(TBusLoad::Get_BSDeci_stat("XXNO", "2015", "01", "001"));
    EXPECT_FALSE(TBusLoad::Get_BSDeci_stat("CTNO", "2015", "01", "002"));
    // The star stored by the preceding OK must still be there afterwards, which shows that an
    // undefined value does not clear the flag either.
    EXPECT_FALSE(TBusLoad::Set_BSDeci_stat("CTNO", "MAYBE", "2015", "01", "001"));
    EXPECT_EQ(text("SELECT bs_ctok FROM bs110t"), "*");
    EXPECT_TRUE(TestMessages::all().empty());
}

TEST_F(BusLoadTest, SetterReportsItsOwnFailure)
{
    // Without the table the update fails: rolled back, "실패." with the error, false.
    Db::exec("DROP TABLE bs110t");
    EXPECT_FALSE(TBusLoad::Set_BSDeci_stat("CGNO", "OK", "2015", "01", "001"));
    // The ASSERT stops the test here if no message came, since the next line indexes the first
    // one.
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_TRUE(TestMessages::all()[0].text.startsWith("실패.")) << TestMessages::all()[0].text.toStdString();
}

TEST_F(BusLoadTest, CodeLookupsGiveTheirDefaults)
{
    Db::exec("INSERT INTO bs304t (bs_kubn, bs_code, bs_name) VALUES ('A', '010', '식품')");
    Db::exec("INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '100', '측면그룹')");
    Db::exec("INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '110', '좌측면')");
    Db::exec("INSERT INTO bs307t (bs_kubn, bs_code, bs_name) VALUES ('A', '001', '서울')");
    // Only the first bus is given a bs_bsku; the second leaves it out to reach the default kind.
    Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bsku) VALUES ('B0001', '100', '01', '1234', '좌석버스')");
    Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01) VALUES ('B0001', '100', '02', '2222')");
    Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01) VALUES ('B0001', '200', '01', '3333')");
    EXPECT_EQ(TBusLoad::Get_BSujnm("010"), "식품");
    EXPECT_EQ(TBusLoad::Get_BSujnm("999"), "업종명 없음");
    EXPECT_EQ(TBusLoad::Get_BSponm("110"), "좌측면");
    EXPECT_EQ(TBusLoad::Get_BSponm("100"), ""); // a group row
    EXPECT_EQ(TBusLoad::Get_BSarnm("001"), "서울");
    EXPECT_EQ(TBusLoad::Get_BSarnm("002"), "지역명 없음");
    EXPECT_EQ(TBusLoad::Get_BSbuku_value("B0001", "100", "1234"), "좌석버스");
    EXPECT_EQ(TBusLoad::Get_BSbuku_value("B0001", "100", "2222"), "시내버스");
    QComboBox combo;
    // A leftover item shows that the combo is emptied before it is filled, even when the company
    // has no routes.
    combo.addItem("old");
    TBusLoad::Get_NSNO_Combo("B0001", &combo);
    ASSERT_EQ(combo.count(), 3); // route 100 once per sub-number
    EXPECT_EQ(combo.itemText(0), "100");
    EXPECT_EQ(combo.itemText(1), "100");
    EXPECT_EQ(combo.itemText(2), "200");
    TBusLoad::Get_NSNO_Combo("B0009", &combo);
    EXPECT_EQ(combo.count(), 0);
}

TEST(BusRulesTest, ProposedVatIsOneTenthRoundedDown)
{
    // Rounding goes down, not towards zero: 19 gives 1.9 and so 1, while -15 gives -1.5 and so -2.
    const std::pair<double, double> cases[] = {{9, 0},     {10, 1},       {19, 1},          {-15, -2},
                                               {12345, 1234}, {333333, 33333}, {1000000, 100000}, {0, 0}};
    for (const auto &[amount, vat] : cases)
        EXPECT_EQ(BusRules::proposedVat(amount), vat) << amount;
}

TEST(BusRulesTest, MonthCountRoundsDaysOverAverageMonthHalfToEven)
{
    // The day counts run from the first day of the start month to the last day of the end month:
    // 15 January to 20 December counts as 1 January to 31 December, 364 days, and at about 30.4
    // days a month that is 11.97, so 12. A missing or impossible date gives an empty result.
    const struct {
        const char *st, *en, *months;
    } cases[] = {
        {"2015-01-15", "2015-12-20", "12"}, // 364 days
        {"2015-02-10", "2015-02-20", "1"},  // 27 days
        {"2015-01-01", "2015-03-31", "3"},  // 89 days
        {"2015-01-01", "2016-12-31", "24"}, // 730 days
        {"2015-01-01", "2015-01-31", "1"},
        {"2015-01-01", "", ""},
        {"2015-13-01", "2015-12-31", ""},
        {"2015-1-15", "2015-12-20", "12"}, // one-digit months and days are those dates
        {"2015-2-10", "2015-2-20", "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BusRules::monthCount(c.st, c.en), QString::fromLatin1(c.months)) << c.st << " " << c.en;
}

TEST(BusRulesTest, BillingDayPastMonthEndTakesTheLastDay)
{
    // Day 0 asks for the last day of the month. The day inside the month argument is ignored:
    // 2015-02-10 with day 25 gives 2015-02-25.
    const struct {
        const char *month;
        int day;
        const char *date;
    } cases[] = {{"2015-01-15", 0, "2015-01-31"},  {"2015-02-01", 0, "2015-02-28"},  {"2016-02-01", 0, "2016-02-29"},
                 {"2015-02-10", 25, "2015-02-25"}, {"2015-04-10", 31, "2015-04-30"}, {"2015-02-10", 30, "2015-02-28"},
                 {"2015-03-01", 5, "2015-03-05"}};
    for (const auto &c : cases)
        EXPECT_EQ(BusRules::billingDate(c.month, c.day), QString::fromLatin1(c.date)) << c.month << " " << c.day;
}

} // namespace
