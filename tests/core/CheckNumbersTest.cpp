/*
 * Checks the number rules and the amount wording of TPublicFUNC against tables of cases: business
 * numbers, resident numbers, card numbers and amounts spelled out in Korean. A table row becomes
 * one test that calls one function and compares its result. The card check may ask the user, so
 * its tests first install TestMessages and settle the answer; earlier messages are cleared because
 * the tests count them.
 */
#include "core/PublicFunc.h"
#include "tests/support/TestSupport.h"

#include <stdexcept>

namespace {

struct NumberCase {
    const char *name;
    const char *number;
    bool valid;
};

void PrintTo(const NumberCase &c, std::ostream *os) { *os << c.name; }

// gtest makes the returned text part of the test's name, so the names in one table must be unique
// and free of blanks and dashes.
std::string caseName(const ::testing::TestParamInfo<NumberCase> &info) { return info.param.name; }

class SaupNoTest : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(SaupNoTest, CheckDigit)
{
    EXPECT_EQ(TPublicFUNC::Get_saupNo(QString::fromUtf8(GetParam().number)), GetParam().valid);
}

// Worked for 1234567891: the weights 1, 3, 7, 1, 3, 7, 1, 3, 5 give 165, the tens of the last
// product 9 x 5 = 45 add 4, and 169 ends in 9, so the check digit is 10 - 9 = 1. Dashes are
// refused here, unlike in the card numbers below.
INSTANTIATE_TEST_SUITE_P(
    BusinessNumbers, SaupNoTest,
    ::testing::Values(NumberCase{"Valid", "1234567891", true}, NumberCase{"WrongCheckDigit", "1234567892", false},
                      // d9 x 5 = 15 adds 1 + 5; check digit 8
                      NumberCase{"NinthDigitCarries", "1018101238", true}, NumberCase{"RemainderZeroGivesZero", "0000000000", true},
                      NumberCase{"WithDashes", "123-45-67891", false}, NumberCase{"NineDigits", "123456789", false},
                      NumberCase{"ElevenDigits", "12345678910", false}, NumberCase{"LetterInFirstNine", "12345A7891", false},
                      NumberCase{"LetterAsCheckDigit", "123456789X", false}, NumberCase{"Empty", "", false}),
    caseName);

class JuminNoTest : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(JuminNoTest, CheckDigit)
{
    EXPECT_EQ(TPublicFUNC::Get_juminNo(QString::fromUtf8(GetParam().number)), GetParam().valid);
}

// The first twelve digits are weighted 2 to 9, then 2 to 5. For 8001011000008 the sum is 16 + 5 +
// 7 + 8 = 36, which leaves 3 when divided by 11, so the check digit is 11 - 3 = 8. A twelfth digit
// of 6 makes the sum 66, and 4 makes it 56: the two edge cases below.
INSTANTIATE_TEST_SUITE_P(
    ResidentNumbers, JuminNoTest,
    ::testing::Values(NumberCase{"Valid", "8001011000008", true}, NumberCase{"WrongCheckDigit", "8001011000009", false},
                      // weighted sum a multiple of 11 -> check digit 1
                      NumberCase{"SumMultipleOfElevenNeedsOne", "8001011000061", true},
                      NumberCase{"SumMultipleOfElevenNotZero", "8001011000060", false},
                      // remainder 1 -> 11 - 1 = 10 -> check digit 0
                      NumberCase{"RemainderOneNeedsZero", "8001011000040", true},
                      NumberCase{"RemainderOneNotTen", "8001011000041", false},
                      NumberCase{"WithDash", "800101-1000008", false}, NumberCase{"TwelveDigits", "800101100000", false},
                      NumberCase{"LetterInside", "80010110A0008", false}),
    caseName);

struct CardCase {
    const char *name;
    const char *number;
    bool valid;
    // Tells a refusal by length, which comes without a question, from a failed check that the user
    // was asked about.
    bool asks; // the user is asked (and answers no)
};

void PrintTo(const CardCase &c, std::ostream *os) { *os << c.name; }

class CardNoTest : public ::testing::TestWithParam<CardCase>
{
protected:
    void SetUp() override
    {
        TestMessages::install();
        TestMessages::clear();
        TestMessages::setDefaultAnswer(false);
    }
};

TEST_P(CardNoTest, LuhnAndLength)
{
    const CardCase &c = GetParam();
    EXPECT_EQ(TPublicFUNC::Get_CardNo_stat(QString::fromUtf8(c.number)), c.valid);
    EXPECT_EQ(TestMessages::all().size(), c.asks ? 1u : 0u);
}

// 4111111111111111 has the Luhn sum 8 + 14 + 8 = 30, a multiple of ten; with a last digit of 2 it
// is 31 and the user is asked. Twelve and twenty digits are refused although their sums pass,
// while 13 and 19 are still taken.
INSTANTIATE_TEST_SUITE_P(
    CardNumbers, CardNoTest,
    ::testing::Values(CardCase{"SixteenDigits", "4111111111111111", true, false},
                      CardCase{"GroupsWithDashes", "4111-1111-1111-1111", true, false},
                      CardCase{"GroupsWithBlanks", "4111 1111 1111 1111", true, false},
                      CardCase{"ThirteenDigits", "4222222222222", true, false},
                      CardCase{"NineteenDigits", "4111111111111111110", true, false},
                      CardCase{"TwelveDigitsEvenIfLuhnPasses", "411111111117", false, false},
                      CardCase{"TwentyDigitsEvenIfLuhnPasses", "41111111111111111115", false, false},
                      CardCase{"AcceptedIssuerFailingLuhn", "9410-8512-3456-7891", true, false},
                      CardCase{"FailingLuhnAsksUser", "4111111111111112", false, true}),
    [](const ::testing::TestParamInfo<CardCase> &info) { return std::string(info.param.name); });

TEST(CardNoQuestion, YesKeepsTheNumberAndTheQuestionQuotesItAsTyped)
{
    TestMessages::install();
    TestMessages::clear();
    // Has to be queued before the call that asks. The expected text keeps the dashes, although the
    // check itself passes over them.
    TestMessages::answerNext({true});
    EXPECT_TRUE(TPublicFUNC::Get_CardNo_stat(QStringLiteral("4111-1111-1111-1112")));
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_EQ(TestMessages::all()[0].kind, TMsgKind::Question);
    EXPECT_EQ(TestMessages::all()[0].text, QStringLiteral("[4111-1111-1111-1112] 카드번호가 맞지 않습니다 \n계속 하시겠습니까 ?"));
}

struct WordsCase {
    const char *name;
    // A double holds whole numbers exactly up to 2^53, about 9.0e15, so amounts below 1e15 lose
    // nothing.
    double amount;
    bool hanja;
    const char *words;
};

void PrintTo(const WordsCase &c, std::ostream *os) { *os << c.name; }

class NumHangulTest : public ::testing::TestWithParam<WordsCase>
{
};

TEST_P(NumHangulTest, Words)
{
    EXPECT_EQ(TPublicFUNC::NumHangul(GetParam().amount, GetParam().hanja), QString::fromUtf8(GetParam().words));
}

// Digits are read in groups of four: 1234567 is 123 and 4567, so 일백이십삼 with 만, then 사천오백육십칠. A
// group of zeros drops its unit as well, so 100010000 (1, 0001, 0000) is 일억일만원.
INSTANTIATE_TEST_SUITE_P(
    Amounts, NumHangulTest,
    ::testing::Values(WordsCase{"Zero", 0, false, "영 원 整"}, WordsCase{"ZeroHanja", 0, true, "영 원 整"},
                      WordsCase{"Ten", 10, false, "일십원 整"}, WordsCase{"TenThousand", 10000, false, "일만원 整"},
                      WordsCase{"HundredTenThousand", 110000, false, "일십일만원 整"},
                      WordsCase{"MillionAndOne", 1000001, false, "일백만일원 整"},
                      WordsCase{"Digits", 1234567, false, "일백이십삼만사천오백육십칠원 整"},
                      WordsCase{"DigitsHanja", 1234567, true, "壹百貳拾參萬四千五百六拾七원 整"},
                      WordsCase{"HundredMillion", 1e8, false, "일억원 整"},
                      WordsCase{"HundredMillionTenThousand", 100010000, false, "일억일만원 整"},
                      WordsCase{"HundredFiftyMillion", 150000000, false, "일억오천만원 整"},
                      WordsCase{"BillionAndOne", 1000000001, false, "일십억일원 整"},
                      WordsCase{"TwentyBillion", 20000000000.0, false, "이백억원 整"},
                      WordsCase{"Trillion", 1e12, false, "일조원 整"},
                      WordsCase{"TrillionHanja", 1e12, true, "壹兆원 整"},
                      WordsCase{"Negative", -5000, false, "-오천원 整"},
                      WordsCase{"Largest", 999999999999999.0, false,
                                "구백구십구조구천구백구십구억구천구백구십구만구천구백구십구원 整"}),
    [](const ::testing::TestParamInfo<WordsCase> &info) { return std::string(info.param.name); });

TEST(NumHangulErrors, FractionsAndHugeAmountsAreNoWholeAmount)
{
    EXPECT_THROW(TPublicFUNC::NumHangul(1234.5, false), std::invalid_argument);
    // The first whole amount refused for its size, one above the Largest case. The NaN below needs
    // a check of its own kind, since it compares false with any bound and amount >= 1e15 alone
    // would let it through.
    EXPECT_THROW(TPublicFUNC::NumHangul(1e15, false), std::invalid_argument);
    EXPECT_THROW(TPublicFUNC::NumHangul(std::nan(""), false), std::invalid_argument);
}

} // namespace
