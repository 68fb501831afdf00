// Years and months typed into period boxes: read as numbers or refused, never joined as text.

#include "core/report/TypedPeriod.h"

#include <gtest/gtest.h>

namespace {

// Feeds TypedPeriod raw strings as a user might type them and checks what comes back. The first
// test runs single year and month pairs through read, the second the keys, day bounds and display
// forms built from a month, then the overloads for a range and a stored key. Refusal shows in two
// ways: the read functions return an empty optional, keyOf an empty string.
TEST(TypedPeriod, MonthsAndYearsAsTyped)
{
    struct {
        const char *year, *month;
        int y, m; // 0: refused
    } cases[] = {
        {"2016", "3", 2016, 3},  {"2016", "03", 2016, 3}, {" 2016 ", " 3 ", 2016, 3}, {"2016", "12", 2016, 12},
        {"2016", "1", 2016, 1},  {"2016", "13", 0, 0},    {"2016", "0", 0, 0},        {"2016", "00", 0, 0},
        {"2016", "x", 0, 0},     {"2016", "", 0, 0},      {"2016", "-3", 0, 0},       {"2016", "+3", 0, 0},
        {"2016", "003", 0, 0},   {"2016", "3a", 0, 0},    {"20x6", "03", 0, 0},       {"216", "03", 0, 0},
        {"20160", "03", 0, 0},   {"", "03", 0, 0},        {"0000", "03", 0, 0},       {"2016", "1 2", 0, 0},
        {"２０１６", "03", 0, 0},
    };
    for (const auto &c : cases) {
        // The strings go through fromUtf8 because one case holds full-width digits, which must be
        // refused although they look like 2016.
        const auto got = TypedPeriod::read(QString::fromUtf8(c.year), QString::fromUtf8(c.month));
        if (c.y == 0) {
            EXPECT_FALSE(got.has_value()) << c.year << "/" << c.month;
            continue;
        }
        // A fatal check, because the next lines dereference the optional and an empty one must not
        // get that far.
        ASSERT_TRUE(got.has_value()) << c.year << "/" << c.month;
        EXPECT_EQ(got->year, c.y) << c.year << "/" << c.month;
        EXPECT_EQ(got->month, c.m) << c.year << "/" << c.month;
    }
}

TEST(TypedPeriod, BoundsFromNumbers)
{
    const TypedPeriod::TMonth march{2016, 3};
    EXPECT_EQ(TypedPeriod::key(march), "201603");
    EXPECT_EQ(TypedPeriod::firstDay(march), "2016-03-01");
    EXPECT_EQ(TypedPeriod::lastDay(march), "2016-03-31");
    EXPECT_EQ(TypedPeriod::dotted(march), "2016.03");
    EXPECT_EQ(TypedPeriod::dashed(march), "2016-03");
    EXPECT_EQ(TypedPeriod::key({2016, 11}), "201611");
    // A one-digit month no longer sorts after October as text.
    EXPECT_LT(TypedPeriod::lastDay(march), QStringLiteral("2016-10-01"));

    // Both ends must be readable: month 13 at the end or x at the start refuses the whole range,
    // not just that end.
    const auto p = TypedPeriod::read("2016", "1", "2016", "3");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->from, (TypedPeriod::TMonth{2016, 1}));
    EXPECT_EQ(p->to, march);
    EXPECT_FALSE(TypedPeriod::read("2016", "1", "2016", "13").has_value());
    EXPECT_FALSE(TypedPeriod::read("2016", "x", "2016", "3").has_value());

    // A key is exactly six digits with a month from 01 to 12, so five or seven digits fail as
    // surely as 201613.
    EXPECT_EQ(TypedPeriod::readKey("201603"), march);
    for (const char *bad : {"20163", "2016033", "201613", "2016x3", ""})
        EXPECT_FALSE(TypedPeriod::readKey(QString::fromLatin1(bad)).has_value()) << bad;
    // An entry key: the month as a number, and no key at all from boxes that hold no month.
    EXPECT_EQ(TypedPeriod::keyOf("2016", "3"), "201603");
    EXPECT_EQ(TypedPeriod::keyOf("2016", "03"), "201603");
    EXPECT_EQ(TypedPeriod::keyOf(" 2016 ", " 3 "), "201603");
    const std::pair<const char *, const char *> noMonth[] = {
        {"2016", "13"}, {"2016", "0"}, {"2016", "x"}, {"2016", ""}, {"2016", "  "}, {"2016", "삼월"},
        {"20x4", "03"}, {"이천", "03"}, {"201", "03"}, {"20166", "03"}, {"2016", "003"}, {"2016", "-3"}};
    for (const auto &[y, m] : noMonth)
        EXPECT_TRUE(TypedPeriod::keyOf(QString::fromUtf8(y), QString::fromUtf8(m)).isEmpty()) << y << "/" << m;
    // Two hundred nines must be refused as well, a length that would overflow an integer if it
    // were converted unchecked.
    EXPECT_TRUE(TypedPeriod::keyOf(QString(200, QLatin1Char('9')), "03").isEmpty());
    EXPECT_EQ(TypedPeriod::refusal(), QString::fromUtf8("조회년월을 확인해 주세요."));
}

} // namespace
