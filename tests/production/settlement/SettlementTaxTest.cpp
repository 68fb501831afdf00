// The tax arithmetic of a settlement line: options applied to an amount, hand corrections,
// vendor presets, the restore of a stored line and the signed values the lists show.

#include "production/settlement/SettlementTax.h"

#include <gtest/gtest.h>

namespace {

// The literals are read as UTF-8 whatever the system's locale, so the Korean kinds and segments
// match only if this source is saved as UTF-8.
QString U(const char *s) { return QString::fromUtf8(s); }

struct ApplyCase {
    const char *name;
    TTaxOption option;
    double amount;
    TTaxAmounts expected;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ApplyCase.
// Failures then print the case name instead of raw bytes.
void PrintTo(const ApplyCase &c, std::ostream *os) { *os << c.name; }

class TaxApply : public ::testing::TestWithParam<ApplyCase>
{
};

TEST_P(TaxApply, GivesTheExactTruncatedTaxes)
{
    const ApplyCase &c = GetParam();
    const TTaxAmounts a = TTaxCalc::apply(c.option, c.amount);
    EXPECT_DOUBLE_EQ(a.tax, c.expected.tax);
    EXPECT_DOUBLE_EQ(a.local, c.expected.local);
    EXPECT_DOUBLE_EQ(a.total, c.expected.total);
}

// A withholding is cut to tens at both steps: 3 % of 7,000 is 210, its tenth 21 becomes 20, and
// 7,000 - 230 leaves 6,770. VAT is cut to whole units toward zero, so -100.5 becomes -100. The
// names turn into test names and must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaxApply,
    ::testing::Values(ApplyCase{"Vat", TTaxOption::Vat, 1234567, {123456, 0, 1358023}},
                      ApplyCase{"Withholding33", TTaxOption::W33, 1234567, {37030, 3700, 1193837}},
                      ApplyCase{"Withholding88", TTaxOption::W88, 1234567, {98760, 9870, 1125937}},
                      ApplyCase{"NegativeCutsTowardZero", TTaxOption::W33, -1234567, {-37030, -3700, -1193837}},
                      ApplyCase{"NegativeVat", TTaxOption::Vat, -1005, {-100, 0, -1105}},
                      // 13 % style traps: 0.1 x 7,000 and 0.03 x 7,000 are exact, never 699.99.. or 209.99..
                      ApplyCase{"VatOfAnExactTenth", TTaxOption::Vat, 7000, {700, 0, 7700}},
                      ApplyCase{"WithholdingOfAnExactTen", TTaxOption::W33, 7000, {210, 20, 6770}},
                      ApplyCase{"Withholding44", TTaxOption::W44, 1000000, {40000, 4000, 956000}},
                      ApplyCase{"Withholding66", TTaxOption::W66, 1000000, {60000, 6000, 934000}},
                      ApplyCase{"TaxFree", TTaxOption::Free, 1234567, {0, 0, 1234567}},
                      ApplyCase{"NoBox", TTaxOption::None, 5000, {0, 0, 5000}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TaxCorrection, HandCorrectionsFollowTheTickedBox)
{
    // A withholding typed by hand gives the local tax of a tenth, cut to tens.
    EXPECT_EQ(TTaxCalc::correctTax(TTaxOption::W33, 1000000, 50000), (TTaxAmounts{50000, 5000, 945000}));
    // The typed tax is kept to the unit; only the local tax is cut, from 5,009.9 to 5,000. The
    // parentheses around the expected value keep the macro from splitting it at the commas.
    EXPECT_EQ(TTaxCalc::correctTax(TTaxOption::W33, 1000000, 50099), (TTaxAmounts{50099, 5000, 944901}));
    EXPECT_EQ(TTaxCalc::correctTax(TTaxOption::Vat, 1000000, 99999), (TTaxAmounts{99999, 0, 1099999}));
    EXPECT_EQ(TTaxCalc::correctTax(TTaxOption::Free, 1000000, 99999), (TTaxAmounts{0, 0, 1000000}));
    // With no box ticked the typed tax is kept and added like VAT, while the tax-free option above
    // throws it away.
    EXPECT_EQ(TTaxCalc::correctTax(TTaxOption::None, 1000000, 10), (TTaxAmounts{10, 0, 1000010}));
    // The typed local tax stays only under a withholding.
    EXPECT_EQ(TTaxCalc::correctLocal(TTaxOption::W88, 1000000, 80000, 7777), (TTaxAmounts{80000, 7777, 912223}));
    EXPECT_EQ(TTaxCalc::correctLocal(TTaxOption::Vat, 1000000, 100000, 7777), (TTaxAmounts{100000, 0, 1100000}));
    EXPECT_EQ(TTaxCalc::correctLocal(TTaxOption::Free, 1000000, 100000, 7777), (TTaxAmounts{0, 0, 1000000}));
}

TEST(TaxPreset, VendorDataTicksOneBox)
{
    struct Case {
        const char *chek, *segm, *youl;
        TTaxOption expected;
    };
    // The segment "면세" gives tax-free for both vendor sorts. For sort "2" the withholding kind
    // picks the rate, and its codes do not follow the order of the rates: "1" is 4.4 and "2" is
    // 3.3. An empty sort ticks nothing, whatever the other two say.
    const Case cases[] = {{"1", "일반", "", TTaxOption::Vat},   {"1", "", "", TTaxOption::Vat},
                          {"1", "면세", "", TTaxOption::Free},  {"1", "간이", "", TTaxOption::None},
                          {"2", "", "2", TTaxOption::W33},      {"2", "", "1", TTaxOption::W44},
                          {"2", "", "3", TTaxOption::W66},      {"2", "", "4", TTaxOption::W88},
                          {"2", "면세", "", TTaxOption::Free},  {"", "일반", "2", TTaxOption::None}};
    for (const Case &c : cases)
        EXPECT_EQ(TTaxCalc::preset(U(c.chek), U(c.segm), U(c.youl)), c.expected) << c.chek << "/" << c.segm << "/" << c.youl;
}

TEST(TaxStored, KindRateRestoreAndShownValuesRoundTrip)
{
    // Kind and rate are what a stored line keeps of its option, so the pair has to lead back to
    // the same box. None is left out here and checked below.
    for (TTaxOption o : {TTaxOption::Vat, TTaxOption::W33, TTaxOption::W44, TTaxOption::W66, TTaxOption::W88, TTaxOption::Free}) {
        EXPECT_EQ(TTaxCalc::restore(TTaxCalc::kind(o), TTaxCalc::storedRate(o)), o) << TTaxCalc::caption(o).toStdString();
        EXPECT_EQ(TTaxCalc::fromCaption(TTaxCalc::caption(o)), o);
    }
    EXPECT_EQ(TTaxCalc::kind(TTaxOption::None), QString());
    // A withholding with a rate that has no box restores to none rather than to the nearest one.
    EXPECT_EQ(TTaxCalc::restore(U("원"), 5.5), TTaxOption::None);
    EXPECT_EQ(TTaxCalc::restore(QString(), 0), TTaxOption::None);
    // A withholding is shown as a deduction; VAT on top; anything else adds nothing.
    EXPECT_EQ(TTaxCalc::shownTax(U("원"), 37030), -37030);
    EXPECT_EQ(TTaxCalc::shownLocal(U("원"), 3700), -3700);
    EXPECT_EQ(TTaxCalc::payable(U("원"), 1234567, 37030, 3700), 1193837);
    EXPECT_EQ(TTaxCalc::shownTax(U("부"), 123456), 123456);
    EXPECT_EQ(TTaxCalc::payable(U("부"), 1234567, 123456, 0), 1358023);
    // Taxes stored under "비" are ignored, so the 99 and 9 below leave the payable amount at
    // 1,234,567.
    EXPECT_EQ(TTaxCalc::shownTax(U("비"), 99), 0);
    EXPECT_EQ(TTaxCalc::payable(U("비"), 1234567, 99, 9), 1234567);
}

} // namespace
