/*
 * Runs a table of decimal calculations through TMoney's percent, multiply, divide and round and
 * compares each result with the expected amount. Each row names its operation, and one
 * parameterised body picks the matching call, so a new case usually needs only a new row. The rows
 * gather where binary doubles and decimal rounding part ways: products just under a whole number,
 * exact halves, negative amounts and rounding steps above one.
 */
#include "core/PublicFuncMoney.h"

#include <gtest/gtest.h>
#include <string>

namespace {

enum class Op { Percent, Multiply, Divide, Round };

struct MoneyCase {
    // Also becomes the test's name suffix, so it must be unique and hold only characters gtest
    // accepts there.
    const char *name;
    Op op;
    double amount;
    double rate; // percent, factor or divisor; unused for Round
    TRound mode;
    // Step the result is rounded to: 15 percent of 123456 is 18518.4, and Floor with unit 10 gives
    // 18510.
    long long unit;
    double expected;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of MoneyCase.
void PrintTo(const MoneyCase &c, std::ostream *os) { *os << c.name; }

class MoneyTest : public ::testing::TestWithParam<MoneyCase>
{
};

TEST_P(MoneyTest, ExactDecimalResult)
{
    const MoneyCase &c = GetParam();
    double got = 0;
    // A new Op needs its own case here; without one, got would stay 0.
    switch (c.op) {
    case Op::Percent: got = TMoney::percent(c.amount, c.rate, c.mode, c.unit); break;
    case Op::Multiply: got = TMoney::multiply(c.amount, c.rate, c.mode, c.unit); break;
    case Op::Divide: got = TMoney::divide(c.amount, c.rate, c.mode, c.unit); break;
    case Op::Round: got = TMoney::round(c.amount, c.mode, c.unit); break;
    }
    EXPECT_DOUBLE_EQ(got, c.expected);
}

// 12345 * 0.1 is the half 1234.5: HalfUp gives 1235, HalfEven the even 1234, while 1235.5 goes to
// 1236 under HalfEven. The 2.4999999999 row expects 3, which one direct half-up step would not
// give; the value has to reach 2.5 first.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyTest,
    ::testing::Values(
        // 7000 * 0.13 is 909.999... in binary: a plain floor would give 909.
        MoneyCase{"ThirteenPercentOf7000Floor", Op::Percent, 7000, 13, TRound::Floor, 1, 910},
        MoneyCase{"ThirteenPercentOf7000Trunc", Op::Percent, 7000, 13, TRound::Trunc, 1, 910},
        MoneyCase{"FactorPointThirteenFloor", Op::Multiply, 7000, 0.13, TRound::Floor, 1, 910},
        MoneyCase{"WithholdingThreePointThree", Op::Percent, 1000000, 3.3, TRound::Floor, 1, 33000},
        MoneyCase{"WithholdingFactor", Op::Multiply, 1234567, 0.033, TRound::Floor, 1, 40740},
        MoneyCase{"VatTenPercentFloor", Op::Multiply, 12345, 0.1, TRound::Floor, 1, 1234},
        MoneyCase{"VatTenPercentHalfUp", Op::Multiply, 12345, 0.1, TRound::HalfUp, 1, 1235},
        MoneyCase{"VatTenPercentHalfEvenDown", Op::Multiply, 12345, 0.1, TRound::HalfEven, 1, 1234},
        MoneyCase{"VatTenPercentHalfEvenUp", Op::Multiply, 12355, 0.1, TRound::HalfEven, 1, 1236},
        MoneyCase{"ToTheCent", Op::Percent, 12345, 15, TRound::None, 1, 1851.75},
        MoneyCase{"CeilOfCents", Op::Percent, 12345, 15, TRound::Ceil, 1, 1852},
        MoneyCase{"GrossToNet", Op::Divide, 11000, 1.1, TRound::Floor, 1, 10000},
        MoneyCase{"GrossToNetUneven", Op::Divide, 10000, 1.1, TRound::HalfUp, 1, 9091},
        MoneyCase{"DivideByZero", Op::Divide, 10000, 0, TRound::Floor, 1, 0},
        MoneyCase{"FloorToTenWon", Op::Percent, 123456, 15, TRound::Floor, 10, 18510},
        MoneyCase{"HalfUpToHundredWon", Op::Round, 1250, 0, TRound::HalfUp, 100, 1300},
        MoneyCase{"HalfEvenToHundredWon", Op::Round, 1250, 0, TRound::HalfEven, 100, 1200},
        MoneyCase{"NegativeHalfUpAwayFromZero", Op::Round, -4.5, 0, TRound::HalfUp, 1, -5},
        MoneyCase{"NegativeHalfEven", Op::Round, -4.5, 0, TRound::HalfEven, 1, -4},
        MoneyCase{"NegativeFloor", Op::Percent, -7000, 13, TRound::Floor, 1, -910},
        MoneyCase{"NegativeFloorUneven", Op::Round, -4.2, 0, TRound::Floor, 1, -5},
        MoneyCase{"NegativeTrunc", Op::Round, -4.7, 0, TRound::Trunc, 1, -4},
        MoneyCase{"HalfUpAfterCentStep", Op::Round, 2.4999999999, 0, TRound::HalfUp, 1, 3},
        MoneyCase{"LargeAmount", Op::Percent, 98765432100.0, 13, TRound::Floor, 1, 12839506173}),
    [](const ::testing::TestParamInfo<MoneyCase> &info) { return std::string(info.param.name); });

} // namespace
