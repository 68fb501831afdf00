/*
 * Checks the date helpers and the month closing. The first half needs no database: year lists,
 * period presets worked out from the login date in the shared PublicVar, and the check and last
 * day of a date text. The second half writes rows to the dblock table and asks Get_DB_Lock whether
 * a kind of record may still be changed in a month, where true means open. Parameterised tables
 * hold most of the cases, so a new case is usually a new table row.
 */
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "tests/core/FuncTestRows.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QDate>

namespace {

TEST(FirstYear, NextYearThisYearThenBack)
{
    const int y = QDate::currentDate().year();
    const auto n = [](int v) { return QString::number(v); };
    // The argument counts years from the current one backwards, and next year is put in front. In
    // 2024 an argument of 3 gives 2025, 2024, 2023 and 2022, joined by carriage returns.
    EXPECT_EQ(TPublicFUNC::Get_First_year(3), QStringList({n(y + 1), n(y), n(y - 1), n(y - 2)}).join('\r'));
    EXPECT_EQ(TPublicFUNC::Get_First_year(1), n(y + 1) + '\r' + n(y));
    // Zero gives the same list as 1, so the current year is present even then.
    EXPECT_EQ(TPublicFUNC::Get_First_year(0), n(y + 1) + '\r' + n(y));
}

// The field stat is the preset's code as text, and from and to are the expected months as yyyy-MM.
// A code that is not known expects the old values back.
struct PeriodCase {
    const char *name;
    const char *loginDate;
    const char *stat;
    const char *from;
    const char *to;
};

void PrintTo(const PeriodCase &c, std::ostream *os) { *os << c.name; }

class PeriodPresetTest : public ::testing::TestWithParam<PeriodCase>
{
protected:
    // The presets read and write the global PublicVar, so it is cleared before each case.
    void SetUp() override { PublicVar().reset(); }
};

TEST_P(PeriodPresetTest, Months)
{
    const PeriodCase &c = GetParam();
    PublicVar().SessionLoginDate = QString::fromLatin1(c.loginDate);
    // These marker texts could not come from a preset. They show whether a call wrote the period
    // or left it alone.
    PublicVar().PeriodFrom = QStringLiteral("old-from");
    PublicVar().PeriodTo = QStringLiteral("old-to");
    TPublicFUNC::Get_FromToDate(QString::fromLatin1(c.stat));
    EXPECT_EQ(PublicVar().PeriodFrom, QString::fromLatin1(c.from));
    EXPECT_EQ(PublicVar().PeriodTo, QString::fromLatin1(c.to));
}

// Codes 1 to 3 step back from the login month and may cross into the year before: code 3 on
// 2024-02-29 gives 2023-12 to 2024-02. Login dates on the 31st check that a shorter target month
// does not shift the result, as with code 2 on 2024-03-31, which starts at 2024-02. Codes 5 to 7
// depend on the login year alone.
INSTANTIATE_TEST_SUITE_P(
    Presets, PeriodPresetTest,
    ::testing::Values(PeriodCase{"ThisMonth", "2024-05-15", "0", "2024-05", "2024-05"},
                      PeriodCase{"PreviousMonth", "2024-05-15", "1", "2024-04", "2024-04"},
                      PeriodCase{"PreviousMonthInJanuary", "2024-01-10", "1", "2023-12", "2023-12"},
                      PeriodCase{"PreviousToThisInJanuary", "2024-01-31", "2", "2023-12", "2024-01"},
                      PeriodCase{"PreviousToThisAtMonthEnd", "2024-03-31", "2", "2024-02", "2024-03"},
                      PeriodCase{"TwoBackInJanuary", "2024-01-01", "3", "2023-11", "2024-01"},
                      PeriodCase{"TwoBackInFebruary", "2024-02-29", "3", "2023-12", "2024-02"},
                      PeriodCase{"TwoBackInMarch", "2024-03-31", "3", "2024-01", "2024-03"},
                      PeriodCase{"JanuaryToThis", "2024-12-31", "4", "2024-01", "2024-12"},
                      PeriodCase{"FirstHalf", "2024-12-31", "5", "2024-01", "2024-06"},
                      PeriodCase{"SecondHalf", "2024-01-01", "6", "2024-07", "2024-12"},
                      PeriodCase{"WholeYear", "2024-08-08", "7", "2024-01", "2024-12"},
                      PeriodCase{"UnknownStatChangesNothing", "2024-08-08", "8", "old-from", "old-to"},
                      PeriodCase{"EmptyStatChangesNothing", "2024-08-08", "", "old-from", "old-to"}),
    [](const ::testing::TestParamInfo<PeriodCase> &info) { return std::string(info.param.name); });

// An entry's position is the code that Get_FromToDate expects, so the order matters: entry 3 runs
// from two months back to the current month, as code 3 does. The item added beforehand must be
// gone, since the combo is refilled and not extended.
TEST(PeriodPresetCombo, EightNamesInPresetOrder)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("old"));
    TMedia::Set_FromToDT_Value(&combo);
    ASSERT_EQ(combo.count(), 8);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("현재월~ 현재월"));
    EXPECT_EQ(combo.itemText(3), QStringLiteral("전전월~현재월"));
    EXPECT_EQ(combo.itemText(7), QStringLiteral("1월~12월"));
}

// For a text that is no date, lastDay is empty: the last-day helper reports bad input that way.
struct DateCase {
    const char *text;
    bool isDate;
    const char *lastDay;
};

void PrintTo(const DateCase &c, std::ostream *os) { *os << c.text; }

class DateTextTest : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(DateTextTest, CheckAndLastDay)
{
    EXPECT_EQ(TPublicFUNC::Get_date(QString::fromLatin1(GetParam().text)), GetParam().isDate);
    EXPECT_EQ(TPublicFUNC::Get_Last_Date(QString::fromLatin1(GetParam().text)), QString::fromLatin1(GetParam().lastDay));
}

// February gives 29 days in 2024 and 28 in 2023. A month or day of one digit and a time after the
// date are accepted, and the result is still padded to two digits. Two-digit years, slashes, days
// the month does not have and the blank of an edit mask are refused.
INSTANTIATE_TEST_SUITE_P(Dates, DateTextTest,
                         ::testing::Values(DateCase{"2024-02-10", true, "2024-02-29"}, DateCase{"2023-02-10", true, "2023-02-28"},
                                           DateCase{"2024-12-01", true, "2024-12-31"}, DateCase{"2024-4-5", true, "2024-04-30"},
                                           DateCase{"2024-05-15 13:45:00", true, "2024-05-31"},
                                           DateCase{"2023-02-29", false, ""}, DateCase{"2024-13-01", false, ""},
                                           DateCase{"2026-02-31", false, ""}, DateCase{"2026-00-10", false, ""},
                                           DateCase{"0000-00-00", false, ""}, DateCase{"    -  -  ", false, ""},
                                           DateCase{"26-03-05", false, ""}, DateCase{"2026/03/05", false, ""},
                                           DateCase{"abc", false, ""}, DateCase{"", false, ""}));

// ---- month closing

class DbLockTest : public DbTest
{
};

// The parameterised test below runs over a fixed range of 18, so a change in the number of kinds
// has to be made there too. The codes are compared in list order as well.
TEST_F(DbLockTest, EighteenKinds)
{
    const auto &kinds = TPublicFUNC::DbLockKinds();
    ASSERT_EQ(kinds.size(), 18);
    QStringList codes;
    for (const TDbLockKind &k : kinds) {
        codes << k.code;
        EXPECT_TRUE(k.text.startsWith(k.code + ':')) << k.text.toStdString();
    }
    EXPECT_EQ(codes.join(','), QStringLiteral("01,02,03,11,12,21,31,32,33,34,41,42,43,46,51,61,71,81"));
}

// Every kind: its closed month refuses; its other months and the same month of the other
// kinds stay open.
class DbLockKindTest : public DbTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(DbLockKindTest, ClosedMonthRefusesOnlyThatKindAndMonth)
{
    const TDbLockKind kind = TPublicFUNC::DbLockKinds().at(GetParam());
    // A month without a row in dblock is open, so closing needs a row and opening does not.
    EXPECT_TRUE(TPublicFUNC::Get_DB_Lock(kind.code, QStringLiteral("202405")));
    FuncTestRows::put("dblock", {{"tr_kubn", kind.code}, {"tr_yymm", "202405"}, {"tr_lock", "LOCK"}, {"tr_kunm", kind.text}});
    EXPECT_FALSE(TPublicFUNC::Get_DB_Lock(kind.code, QStringLiteral("202405")));
    EXPECT_TRUE(TPublicFUNC::Get_DB_Lock(kind.code, QStringLiteral("202404")));
    EXPECT_TRUE(TPublicFUNC::Get_DB_Lock(kind.code, QStringLiteral("202406")));
    // Checks the closed month against the 17 other kinds, to show that the lookup goes by kind as
    // well as by month.
    for (const TDbLockKind &other : TPublicFUNC::DbLockKinds())
        if (other.code != kind.code) {
            EXPECT_TRUE(TPublicFUNC::Get_DB_Lock(other.code, QStringLiteral("202405"))) << other.code.toStdString();
        }
    // Reopened by the closing screen.
    Db::exec(QStringLiteral("UPDATE dblock SET tr_lock = 'OK' WHERE tr_kubn = :p_tr_kubn"), {{":p_tr_kubn", kind.code}});
    // The row is still there with another word in tr_lock, so it is the word that closes a month
    // and not the row itself.
    EXPECT_TRUE(TPublicFUNC::Get_DB_Lock(kind.code, QStringLiteral("202405")));
}

// GoogleTest calls the name function while it registers the tests, before any fixture's SetUp, so
// DbLockKinds has to work without the fixture's database. The list must also hold at least as many
// entries as the range, because at() needs a valid index.
INSTANTIATE_TEST_SUITE_P(Kinds, DbLockKindTest, ::testing::Range(0, 18), [](const ::testing::TestParamInfo<int> &info) {
    return "Kind" + TPublicFUNC::DbLockKinds().at(info.param).code.toStdString();
});

TEST_F(DbLockTest, OnlyTheExactWordLockCloses)
{
    const std::pair<const char *, bool> values[] = {{"LOCK", false}, {"OK", true}, {"", true}, {"lock", true}, {"LOCKED", true}};
    int month = 1;
    for (const auto &[value, open] : values) {
        // Each value gets a month of its own, padded to two digits, from 202401 to 202405. The
        // rows therefore cannot be mistaken for each other.
        const QString yymm = QStringLiteral("2024%1").arg(month++, 2, 10, QLatin1Char('0'));
        FuncTestRows::put("dblock", {{"tr_kubn", "41"}, {"tr_yymm", yymm}, {"tr_lock", value}});
        EXPECT_EQ(TPublicFUNC::Get_DB_Lock(QStringLiteral("41"), yymm), open) << value;
    }
    // A row written without a tr_lock value leaves the month open too. December is not used by the
    // loop above.
    Db::exec(QStringLiteral("INSERT INTO dblock (tr_kubn, tr_yymm) VALUES ('41', '202412')"));
    EXPECT_TRUE(TPublicFUNC::Get_DB_Lock(QStringLiteral("41"), QStringLiteral("202412")));
}

// A key that is no month is never open, so a path that joined the boxes' texts ("2026" and
// "1") cannot write past a closed January, nor under a month no closing can reach.
TEST_F(DbLockTest, AKeyThatIsNoMonthIsRefused)
{
    FuncTestRows::put("dblock", {{"tr_kubn", "41"}, {"tr_yymm", "202601"}, {"tr_lock", "LOCK"}});
    // The keys fail in different ways: too short, too long, month 13 or 00, a letter among the
    // digits, a year alone, nothing at all, and a leading blank. The last one would name an open
    // month without its blank, so keys are not trimmed.
    for (const char *key : {"20261", "202613", "202600", "2026x1", "2026", "", "2026011", " 202602"})
        EXPECT_FALSE(TPublicFUNC::Get_DB_Lock(QStringLiteral("41"), QString::fromLatin1(key))) << key;
    // The same kind answers true for a well-formed key, so the refusals above come from the form
    // of the key and not from the kind.
    EXPECT_TRUE(TPublicFUNC::Get_DB_Lock(QStringLiteral("41"), QStringLiteral("202602")));
}

} // namespace
