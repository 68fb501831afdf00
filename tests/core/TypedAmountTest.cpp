// Amounts as typed or pasted into an amount box or cell: read as the number they are, or
// refused; never 0 for a text that is no number, a fraction of a won, or 1e20.

#include "core/entry/TypedAmount.h"
#include "core/grid/Grid.h"
#include "core/grid/GridModel.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

namespace {

using TypedAmount::TKind;

struct AmountCase {
    const char *typed;
    TKind kind;
    double value; // NAN: refused
};

TEST(TypedAmount, ReadsTheNumberTypedOrRefusesIt)
{
    const AmountCase cases[] = {
        {"660000", TKind::Won, 660000},        {"660,000", TKind::Won, 660000},
        {" 1,234,567 ", TKind::Won, 1234567},  {"", TKind::Won, 0},
        {"   ", TKind::Won, 0},                {"0", TKind::Won, 0},
        {"-5,000", TKind::Won, -5000},         {"１２３", TKind::Won, 123},
        {"１，２００", TKind::Won, 1200},      {"－３００", TKind::Won, -300},
        {"12.0", TKind::Won, 12},              {"12.7", TKind::Decimal, 12.7},
        {"0.5", TKind::Decimal, 0.5},          {"1O0000", TKind::Won, NAN},
        {"abc", TKind::Won, NAN},              {"6OO000", TKind::Won, NAN},
        {"1,2O0", TKind::Won, NAN},            {"5OO", TKind::Won, NAN},
        {"12.7", TKind::Won, NAN},             {"1e3", TKind::Won, NAN},
        {"1e3", TKind::Decimal, NAN},          {"12345678901234567890", TKind::Won, NAN},
        {"90071992547409", TKind::Won, 90071992547409}, {"90071992547410", TKind::Won, NAN},
        {"1 000", TKind::Won, NAN},            {"-", TKind::Won, NAN},
        {"1.2.3", TKind::Decimal, NAN},        {"inf", TKind::Decimal, NAN},
        {"nan", TKind::Decimal, NAN},          {"0x10", TKind::Won, NAN},
        {"--5", TKind::Won, NAN},              {"5-", TKind::Won, NAN},
        {"+5", TKind::Won, NAN},               {"백만", TKind::Won, NAN},
    };
    for (const AmountCase &c : cases) {
        const std::optional<double> v = TypedAmount::read(QString::fromUtf8(c.typed), c.kind);
        if (std::isnan(c.value)) {
            EXPECT_FALSE(v.has_value()) << c.typed << " read as " << v.value_or(0);
        } else {
            ASSERT_TRUE(v.has_value()) << c.typed;
            EXPECT_EQ(*v, c.value) << c.typed;
            EXPECT_FALSE(std::signbit(*v) && *v == 0) << c.typed;
        }
    }
    EXPECT_EQ(TypedAmount::refusal(QStringLiteral("청구비")), QString::fromUtf8("[청구비] 금액을 확인해 주세요."));
}

TEST(TypedAmount, ValueThrowsTheBoxsRefusalNamingTheBox)
{
    QLineEdit box;
    box.setText(QStringLiteral("1O0000"));
    try {
        TypedAmount::value(&box, QStringLiteral("청구비"));
        FAIL() << "no refusal";
    } catch (const TypedAmount::TAmountRefused &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("[청구비] 금액을 확인해 주세요."));
        EXPECT_EQ(e.box, &box);
    }
    box.setText(QStringLiteral("1,500"));
    EXPECT_EQ(TypedAmount::value(&box, QStringLiteral("청구비")), 1500);
}

// A limited box takes no letter as it is typed or pasted, and full-width digits arrive as
// ASCII ones.
TEST(TypedAmount, ALimitedBoxTakesNoLetters)
{
    QLineEdit box;
    TypedAmount::limit(&box);
    box.show();
    QTest::keyClicks(&box, QStringLiteral("1O00,000"));
    EXPECT_EQ(box.text(), QStringLiteral("100,000"));
    box.clear();
    QApplication::clipboard()->setText(QStringLiteral("1e3"));
    box.paste();
    EXPECT_EQ(box.text(), QString());
    QApplication::clipboard()->setText(QString::fromUtf8("１２３"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    EXPECT_EQ(TypedAmount::read(&box), 123.0);

    // A box of eight places refuses a longer paste whole instead of keeping its first eight
    // digits, and a longer text set by the programme reads as no amount.
    QLineEdit eight;
    eight.setMaxLength(8);
    TypedAmount::limit(&eight);
    eight.show();
    QApplication::clipboard()->setText(QStringLiteral("12345678901234567890"));
    eight.paste();
    EXPECT_EQ(eight.text(), QString());
    QApplication::clipboard()->setText(QStringLiteral(" 1234567 "));
    eight.paste();
    EXPECT_EQ(TypedAmount::read(&eight), 1234567.0);
    eight.setText(QStringLiteral("123456789"));
    EXPECT_FALSE(TypedAmount::read(&eight).has_value());
}

// An editable number cell refuses a text that is no number and keeps its value.
TEST(TypedAmount, AGridNumberCellKeepsItsValueForATextThatIsNoNumber)
{
    TGridView grid;
    TGridColumn amt = TGridColumn::number("AMT", "금액");
    amt.readOnly = false;
    grid.setColumns({amt});
    grid.setRows({{500.0}});
    TGridModel *m = grid.model();
    EXPECT_FALSE(m->setData(m->index(0, 0), QStringLiteral("1O0"), Qt::EditRole));
    EXPECT_EQ(m->data(m->index(0, 0), Qt::EditRole).toDouble(), 500.0);
    EXPECT_TRUE(m->setData(m->index(0, 0), QStringLiteral("1,200"), Qt::EditRole));
    EXPECT_EQ(m->data(m->index(0, 0), Qt::EditRole).toDouble(), 1200.0);
}

} // namespace
