// The input utilities of THelp: telephone numbers, e-mail addresses, byte-limited text,
// check-box columns and exclusive boxes, converters and period presets.

#include "core/Help.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct TelCase {
    const char *name;
    QString in, out;
};

// GoogleTest finds this by argument-dependent lookup, so it must sit in the same namespace as the
// struct. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const TelCase &c, std::ostream *os) { *os << c.name; }

class HelpTel : public ::testing::TestWithParam<TelCase>
{
};

TEST_P(HelpTel, GroupsKoreanNumbers) { EXPECT_EQ(THelp::TEL_Fromat(GetParam().in), GetParam().out); }

// The case names become part of the test names, so they must be unique and hold only letters and
// digits. The number of digits and the prefix pick the grouping: ten digits from 02 split 2-4-4,
// ten from 031 split 3-3-4, and twelve from 0505 split 4-4-4. Five digits fit no grouping and come
// back as they are. Text without digits gives an empty string, yet a blank input keeps its blanks.
// Sixteen digits are cut to the first thirteen and get no dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpTel,
    ::testing::Values(TelCase{"SeoulNine", "021234567", "02-123-4567"}, TelCase{"SeoulTen", "0212345678", "02-1234-5678"},
                      TelCase{"SeoulThree", "021", "02-1"}, TelCase{"AreaCode031Eleven", "03112345678", "031-1234-5678"},
                      TelCase{"Mobile010Eleven", "01012345678", "010-1234-5678"},
                      TelCase{"FirstListEntryCounts", "03198765432", "031-9876-5432"},
                      TelCase{"Service0505Eleven", "05051234567", "0505-123-4567"},
                      TelCase{"TenDigits", "0311234567", "031-123-4567"}, TelCase{"TwelveDigits", "050512345678", "0505-1234-5678"},
                      TelCase{"LocalEight", "12345678", "1234-5678"}, TelCase{"LocalFour", "1588", "158-8"},
                      TelCase{"DashKeepsTheText", "02-123-4567", "02-123-4567"},
                      TelCase{"DigitsAmongText", "tel 02 123 4567", "02-123-4567"},
                      TelCase{"OddCountUnchanged", "02123", "02123"}, TelCase{"NoDigits", "abc", ""},
                      TelCase{"Blank", "  ", "  "}, TelCase{"ThirteenOrMoreCut", "0212345678901234", "0212345678901"}),
    [](const ::testing::TestParamInfo<TelCase> &i) { return std::string(i.param.name); });

struct MailCase {
    const char *name;
    QString address;
    bool valid;
};

void PrintTo(const MailCase &c, std::ostream *os) { *os << c.name; }

class HelpEmail : public ::testing::TestWithParam<MailCase>
{
};

TEST_P(HelpEmail, ChecksTheAddress) { EXPECT_EQ(THelp::IsValidEmail(GetParam().address), GetParam().valid); }

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpEmail,
    ::testing::Values(MailCase{"LettersAndUnderscore", "kim_ab@ab.cd", true}, MailCase{"ShortDomain", "kim@a.b", false},
                      MailCase{"DotLast", "kim@abcde.", false}, MailCase{"DotNextToLast", "kim@abcd.e", false},
                      MailCase{"PlusInLocalPart", "kim+1@abc.de", false}, MailCase{"NoAt", "kim.abc.de", false},
                      MailCase{"EmptyLocalPart", "@abc.de", false}, MailCase{"SecondAt", "a@b@cde.fg", false},
                      MailCase{"NoDot", "kim@abcdef", false}),
    [](const ::testing::TestParamInfo<MailCase> &i) { return std::string(i.param.name); });

TEST(HelpText, ByteLimitCutsKoreanButNotLatin)
{
    QLineEdit e;
    // The field's own maximum length doubles as the byte limit. Qt counts characters, so six
    // Korean letters get past it, but at two bytes each they make 12 and TextChange cuts them to
    // five, which is 10.
    e.setMaxLength(10);
    e.setText(QStringLiteral("가나다라마바"));
    THelp::TextChange(&e);
    EXPECT_EQ(e.text(), QStringLiteral("가나다라마"));
    // Setting the text again moves the cursor, so its place after the last kept letter is part of
    // the contract.
    EXPECT_EQ(e.cursorPosition(), 5);
    e.setText("abcdefghij");
    THelp::TextChange(&e);
    EXPECT_EQ(e.text(), "abcdefghij");
    // A letter that would straddle the limit is dropped whole.
    e.setText(QStringLiteral("a가나다라마"));
    // One Latin byte and four Korean letters make 9 bytes; the fifth would end at 11, so the
    // result stays one byte under the limit.
    THelp::TextChange(&e);
    EXPECT_EQ(e.text(), QStringLiteral("a가나다라"));
}

TEST(HelpGrid, HeaderClickTogglesTheWholeColumn)
{
    QStandardItemModel m(3, 2);
    for (int r = 0; r < 3; ++r)
        m.setData(m.index(r, 0), r == 1);
    // GridHeadCheck takes the tag by reference and flips it on each click that finds rows. The
    // tag, not the cells, decides the new state: 0 clears the column and becomes 1, and 1 ticks
    // the column and becomes 0.
    int tag = 0;
    THelp::GridHeadCheck(&m, 0, tag);
    EXPECT_EQ(tag, 1);
    for (int r = 0; r < 3; ++r)
        EXPECT_FALSE(m.data(m.index(r, 0)).toBool());
    THelp::GridHeadCheck(&m, 0, tag);
    EXPECT_EQ(tag, 0);
    int ticked = 0;
    // GridFooterCheck turns a cell value into a number that can be summed, so three ticked rows
    // add up to 3.
    for (int r = 0; r < 3; ++r)
        ticked += THelp::GridFooterCheck(m.data(m.index(r, 0)));
    EXPECT_EQ(ticked, 3);
    QStandardItemModel empty(0, 1);
    THelp::GridHeadCheck(&empty, 0, tag);
    EXPECT_EQ(tag, 0); // no rows: nothing happens
}

TEST(HelpBoxes, ATickedBoxStaysTheOnlyOne)
{
    QWidget panel;
    auto *a = new QCheckBox(&panel);
    auto *b = new QCheckBox(&panel);
    auto *fixed = new QCheckBox(&panel);
    fixed->setProperty("Tag", 5);
    fixed->setChecked(true);
    a->setChecked(true);
    // No signal is connected here, so the test calls AutoCheckBox itself after each change, as a
    // click handler would.
    THelp::AutoCheckBox(a, &panel);
    b->setChecked(true);
    THelp::AutoCheckBox(b, &panel);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(fixed->isChecked()); // a box with its own tag is never touched
    // Unticking must not tick another box in exchange: having none ticked is allowed.
    b->setChecked(false);
    THelp::AutoCheckBox(b, &panel);
    EXPECT_FALSE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
}

TEST(HelpConverters, SmallConversions)
{
    // The minus sign is dropped with the other non-digits, so the result never carries a sign.
    EXPECT_EQ(THelp::EXT_INT("a1-2 3b"), "123");
    // The result is a zero-based place in the comma list and letter case is ignored: "ME" matches
    // the second entry and gives 1.
    EXPECT_EQ(THelp::FUNC_StrCase("ME", "tr,me,bs"), 1);
    EXPECT_EQ(THelp::FUNC_StrCase("xx", "tr,me,bs"), -1);
    EXPECT_EQ(THelp::ReTrim(" a b  c "), "abc");
    EXPECT_EQ(THelp::VarToIntDef(QVariant(), 7), 7);
    EXPECT_EQ(THelp::VarToIntDef(QVariant("12"), 7), 12);
    // Text that is not a whole number falls back to the default; it is not rounded or cut to 1.
    EXPECT_EQ(THelp::VarToIntDef(QVariant("1.5"), 7), 7);
    EXPECT_FALSE(THelp::GetNotNum('5'));
    // Character 8 is backspace. It has to count as acceptable next to the digits, or a key filter
    // built on this would block correcting.
    EXPECT_FALSE(THelp::GetNotNum(QChar(8)));
    EXPECT_TRUE(THelp::GetNotNum('a'));
    EXPECT_TRUE(THelp::IntToBool(-1));
    EXPECT_EQ(THelp::Ifthen(false, 1, 2), 2);
    EXPECT_EQ(THelp::Ifthen(true, "a", "b"), "a");
    // Only the shape is checked, four parts with three dots, so a new version number does not
    // break the test.
    EXPECT_EQ(THelp::GetProgramVersion().count('.'), 3);
}

struct HelpPeriodCase {
    const char *name;
    int mode;
    QDate start, end;
};

void PrintTo(const HelpPeriodCase &c, std::ostream *os) { *os << c.name; }

class HelpPeriod : public ::testing::TestWithParam<HelpPeriodCase>
{
};

TEST_P(HelpPeriod, GivesTheModesPeriod)
{
    const HelpPeriodCase &c = GetParam();
    // The moment is passed in, so the expected dates do not depend on the day the test runs. Only
    // dates are compared below; the time of day at either end is not covered.
    const QDateTime now(QDate(2026, 5, 20), QTime(14, 30));
    EXPECT_EQ(THelp::startOf(c.mode, now).date(), c.start);
    EXPECT_EQ(THelp::endOf(c.mode, now).date(), c.end);
}

// With 20 May 2026 as now, mode 4 runs from seven days back up to today and is not a calendar
// week. Mode 5 steps back to the whole of April, and mode 16 ends in December, after now. A mode
// without a period, such as 99, gives today for both ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpPeriod,
    ::testing::Values(HelpPeriodCase{"ThisMonth", 1, {2026, 5, 1}, {2026, 5, 31}},
                      HelpPeriodCase{"Today", 2, {2026, 5, 20}, {2026, 5, 20}},
                      HelpPeriodCase{"LastWeek", 4, {2026, 5, 13}, {2026, 5, 20}},
                      HelpPeriodCase{"LastMonth", 5, {2026, 4, 1}, {2026, 4, 30}},
                      HelpPeriodCase{"LastYear", 8, {2025, 1, 1}, {2025, 12, 31}},
                      HelpPeriodCase{"SecondQuarter", 12, {2026, 4, 1}, {2026, 6, 30}},
                      HelpPeriodCase{"SecondHalf", 16, {2026, 7, 1}, {2026, 12, 31}},
                      HelpPeriodCase{"February", 22, {2026, 2, 1}, {2026, 2, 28}},
                      HelpPeriodCase{"LastYearsFourthQuarter", 44, {2025, 10, 1}, {2025, 12, 31}},
                      HelpPeriodCase{"UnknownIsNow", 99, {2026, 5, 20}, {2026, 5, 20}}),
    [](const ::testing::TestParamInfo<HelpPeriodCase> &i) { return std::string(i.param.name); });

} // namespace
