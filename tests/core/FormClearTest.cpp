/*
 * Checks the shared helpers that clear a screen's fields, turn variants into text and numbers,
 * strip separators and read the value behind a combo choice. The clearing tests each build their
 * own prefilled form on the stack; the clear calls receive only a class or its name, so the form
 * has to be alive before they run. The converter and separator tests run from tables of named
 * cases, and the combo tests use bare combo boxes. The moc include at the end is needed because a
 * Q_OBJECT class is declared in a .cpp file.
 */
#include "core/ComBoX.h"
#include "core/Load.h"
#include "core/MsgForm.h"
#include "core/PublicFunc.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A screen with a search area (tag 1) and an entry area (tag 0, the default).
class TFC901F : public TMsgForm
{
    Q_OBJECT
public:
    // Fills every field with a value that differs from its cleared state, so that a test can tell
    // a cleared field from an untouched one.
    explicit TFC901F(QWidget *p = nullptr) : TMsgForm(p)
    {
        auto *lay = new QVBoxLayout(this);
        search = new QLineEdit("검색", this);
        search->setProperty("Tag", 1);
        searchKind = new QComboBox(this);
        searchKind->setEditable(true);
        searchKind->addItems({"A.광고주", "B.매체사"});
        searchKind->setCurrentIndex(1);
        searchKind->setProperty("Tag", 1);
        date = new QDateTimeEdit(QDateTime(QDate(2024, 5, 1), QTime(13, 45)), this);
        date->setDisplayFormat("yyyy-MM-dd hh:mm");
        date->setProperty("Tag", 1);

        auto *panel = new QGroupBox(this);
        // Tpanel_Clear finds the group by this object name.
        panel->setObjectName("Lay1");
        auto *pl = new QVBoxLayout(panel);
        name = new QLineEdit("가람상사", panel); // inside a panel: still the form's control
        amount = new QDoubleSpinBox(panel);
        // The maximum has to be raised before the value is set: a QDoubleSpinBox stops at 99.99 by
        // default and would cut 1500 down to that.
        amount->setMaximum(1e9);
        amount->setValue(1500);
        tick = new QCheckBox("사업자", panel);
        tick->setChecked(true);
        memo = new QPlainTextEdit("첫줄\n둘째줄", panel);
        kind = new QComboBox(panel);
        kind->addItems({"일반", "면세"});
        kind->setCurrentIndex(1);
        masked = new QLineEdit(panel);
        // With the mask set first, the ten digits are laid out as 123-45-67890. The separators
        // belong to the mask, so they remain in text() even when no digit is left.
        masked->setInputMask("999-99-99999");
        masked->setText("1234567890");
        hinted = new QLineEdit("x", panel);
        hinted->setToolTip("힌트");
        // The casts give the braced list a single element type; without them the pointers to
        // different widget classes could not be deduced as one list.
        for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(amount), static_cast<QWidget *>(tick),
                           static_cast<QWidget *>(memo), static_cast<QWidget *>(kind),
                           static_cast<QWidget *>(masked), static_cast<QWidget *>(hinted)})
            pl->addWidget(w);
        for (QWidget *w : {static_cast<QWidget *>(search), static_cast<QWidget *>(searchKind),
                           static_cast<QWidget *>(date), static_cast<QWidget *>(panel)})
            lay->addWidget(w);
    }
    // Plain pointers without a delete: the widgets are children of the form or of its group box,
    // and Qt destroys them with the form.
    QLineEdit *search, *name, *masked, *hinted;
    QComboBox *searchKind, *kind;
    QDateTimeEdit *date;
    QDoubleSpinBox *amount;
    QCheckBox *tick;
    QPlainTextEdit *memo;
};

TEST(FormClear, ClearsOnlyTheAreaOfTheTag)
{
    TFC901F f;
    TPublicFUNC::FormClear<TFC901F>(1);
    EXPECT_EQ(f.search->text(), "");
    EXPECT_EQ(f.searchKind->currentText(), "");
    EXPECT_EQ(f.searchKind->count(), 2); // the items stay
    // A QDateTimeEdit always holds some date, so emptiness is asked of the helper instead of being
    // compared with a value.
    EXPECT_TRUE(TPublicFUNC::isDateEditEmpty(f.date));
    EXPECT_EQ(f.date->text().trimmed(), ""); // no time shown either
    // Area 0 untouched.
    EXPECT_EQ(f.name->text(), "가람상사");
    EXPECT_EQ(f.amount->value(), 1500);
    EXPECT_TRUE(f.tick->isChecked());
    EXPECT_EQ(f.kind->currentText(), "면세");

    TPublicFUNC::FormClear(formClassOf<TFC901F>(), 0);
    EXPECT_EQ(f.name->text(), "");
    EXPECT_EQ(f.amount->value(), 0);
    EXPECT_FALSE(f.tick->isChecked());
    EXPECT_EQ(f.memo->toPlainText(), "");
    // Index -1 means nothing is chosen; index 0 would still show the first item.
    EXPECT_EQ(f.kind->currentIndex(), -1);
    EXPECT_EQ(f.kind->count(), 2);
    // Only the two mask separators are left once the digits are gone.
    EXPECT_EQ(f.masked->text(), "--");
}

TEST(FormClear, InnerPartsOfABoxAreNotAnAreaOfTheirOwn)
{
    // The line edit inside the tag-1 combo has no tag; clearing area 0 must leave it.
    TFC901F f;
    f.searchKind->setEditText("직접입력");
    TPublicFUNC::FormClear<TFC901F>(0);
    EXPECT_EQ(f.searchKind->currentText(), "직접입력");
    EXPECT_EQ(f.search->text(), "검색");
}

TEST(FormClear, FormNotOpenDoesNothing)
{
    // Another screen is open: a clear addressed to a screen that is not touches none of its
    // fields and says nothing.
    TFC901F f;
    // Messages are captured from here on, and the list is emptied so that the final check sees
    // only what these three calls produce.
    TestMessages::install();
    TestMessages::clear();
    TPublicFUNC::FormClear("TNoSuchF", 0);
    TPublicFUNC::FormClear("TNoSuchF", 1);
    TPublicFUNC::Tpanel_Clear("TNoSuchF", "Lay1");
    EXPECT_EQ(f.search->text(), "검색");
    EXPECT_EQ(f.searchKind->currentText(), "B.매체사");
    EXPECT_EQ(f.name->text(), "가람상사");
    EXPECT_EQ(f.amount->value(), 1500);
    EXPECT_TRUE(f.tick->isChecked());
    EXPECT_EQ(f.hinted->text(), "x");
    EXPECT_TRUE(TestMessages::all().empty());
}

TEST(FormClear, PanelClearPutsHints)
{
    TFC901F f;
    // The hinted field has a tooltip, which becomes its text; the name field has none and ends up
    // empty.
    TPublicFUNC::Tpanel_Clear("TFC901F", "Lay1");
    EXPECT_EQ(f.hinted->text(), "힌트");
    EXPECT_EQ(f.name->text(), "");
    EXPECT_EQ(f.search->text(), "검색"); // outside the group
    TPublicFUNC::Tpanel_Clear("TFC901F", "lay1"); // names compare exactly
}

// ---------------------------------------------------------------- converters

struct VCase {
    // Also becomes the suffix of the generated test name, so it must be unique in the table and
    // use only characters googletest accepts there.
    const char *name;
    QVariant value;
    QString asText;
    double asFloat;
    int asInt;
};

// googletest finds this through argument-dependent lookup, so it must stay in the namespace of the
// struct; failures then show the case name instead of raw bytes.
void PrintTo(const VCase &c, std::ostream *os) { *os << c.name; }

class VariantConverters : public ::testing::TestWithParam<VCase>
{
};

// Zero in any form reads as empty text. Text that is no number gives 0 for both numeric results,
// and the integer is also 0 when the value is not whole or does not fit: 3.5 gives 0, not 3, and
// 3000000000 keeps its float value but exceeds the int range.
TEST_P(VariantConverters, NeverRaiseAndGiveTheDefaults)
{
    const VCase &c = GetParam();
    EXPECT_EQ(TPublicFUNC::VtoS(c.value), c.asText);
    EXPECT_DOUBLE_EQ(TPublicFUNC::VtoF(c.value), c.asFloat);
    EXPECT_EQ(TPublicFUNC::VtoI(c.value), c.asInt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VariantConverters,
    ::testing::Values(VCase{"Null", QVariant(), "", 0, 0}, VCase{"NumberZero", QVariant(0), "", 0, 0},
                      VCase{"TextZeroWithBlanks", QVariant(" 0 "), "", 0, 0},
                      VCase{"NumberTen", QVariant(10), "10", 10, 10},
                      VCase{"FloatWithDecimals", QVariant(3.5), "3.5", 3.5, 0},
                      VCase{"WholeFloat", QVariant(3.0), "3", 3, 3},
                      VCase{"NotANumber", QVariant("12a"), "12a", 0, 0},
                      VCase{"PaddedText", QVariant("  가람  "), "가람", 0, 0},
                      VCase{"NegativeText", QVariant("-42"), "-42", -42, -42},
                      VCase{"TooBigForInt", QVariant("3000000000"), "3000000000", 3e9, 0},
                      VCase{"NullText", QVariant(QMetaType(QMetaType::QString)), "", 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

struct TrimCase {
    const char *name;
    // Selects the separator to remove: 1 for blanks, 2 for hyphens, 3 for slashes. Another kind,
    // or an empty one, yields empty text.
    const char *kubn;
    const char *in;
    const char *out;
};

void PrintTo(const TrimCase &c, std::ostream *os) { *os << c.name; }

class SetTrim : public ::testing::TestWithParam<TrimCase>
{
};

// Kind 2 also trims the outer blanks but keeps inner ones: " a - b " loses its hyphen and its
// ends, leaving "a  b" with two blanks.
TEST_P(SetTrim, RemovesOneSeparator)
{
    const TrimCase &c = GetParam();
    EXPECT_EQ(TPublicFUNC::Set_Trim(c.kubn, QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
}

INSTANTIATE_TEST_SUITE_P(Cases, SetTrim,
                         ::testing::Values(TrimCase{"Blanks", "1", " 가 나 다 ", "가나다"},
                                           TrimCase{"BusinessNumber", "2", "  123-45-67890 ", "1234567890"},
                                           TrimCase{"Slashes", "3", "2024/05/01", "20240501"},
                                           TrimCase{"HyphenKindKeepsBlanksInside", "2", " a - b ", "a  b"},
                                           TrimCase{"UnknownKind", "9", "123-45", ""},
                                           TrimCase{"EmptyKind", "", "123", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FormUtil, SearchTest)
{
    EXPECT_EQ(TPublicFUNC::SearchTest(), "TpublicFunc");
}

// ---------------------------------------------------------------- choice combos

TEST(ImageCombo, ValuesBehindTheShownText)
{
    QComboBox c;
    EXPECT_EQ(TComBoX::ImgComboxGetValue(&c), "");
    TComBoX::ImgComboxAdd(&c, "청구월", "0");
    TComBoX::ImgComboxAdd(&c, "정산월", "1");
    TComBoX::ImgComboxAdd(&c, "의뢰월", "2");
    c.setCurrentIndex(1);
    EXPECT_EQ(c.currentText(), "정산월");
    EXPECT_EQ(TComBoX::ImgComboxGetValue(&c), "1");
    c.setCurrentIndex(-1);
    EXPECT_EQ(TComBoX::ImgComboxGetValue(&c), "");

    // The last argument is the index returned when no item carries the value: "7" falls back to 0
    // and the empty value to 1, while "2" is found at index 2.
    EXPECT_EQ(TComBoX::ImgComboxGetIndex(&c, "2", 0), 2);
    EXPECT_EQ(TComBoX::ImgComboxGetIndex(&c, "7", 0), 0);
    EXPECT_EQ(TComBoX::ImgComboxGetIndex(&c, "", 1), 1);
}

TEST(ImageCombo, TypedTextIsNoChoice)
{
    QComboBox c;
    c.setEditable(true);
    TComBoX::ImgComboxAdd(&c, "청구월", "0");
    c.setCurrentIndex(-1);
    c.setEditText("정산월");
    EXPECT_EQ(TComBoX::ImgComboxGetValue(&c), "");
    c.setCurrentIndex(0);
    // Setting the edit text leaves the current index at 0, so a lookup by index alone would still
    // return "0". The shown text has to match the item as a whole; a leading part of it is not
    // enough.
    c.setEditText("청구");
    EXPECT_EQ(TComBoX::ImgComboxGetValue(&c), "");
}

} // namespace

#include "FormClearTest.moc"
