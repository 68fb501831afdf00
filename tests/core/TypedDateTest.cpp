// Dates as typed into a date box: read as calendar dates, stored "yyyy-mm-dd", their lock
// month taken from the date read; and the date box's calendar as the keyboard opens it.

#include "core/entry/DateBox.h"
#include "core/entry/PeriodBoxes.h"
#include "core/entry/TypedDate.h"
#include "core/keys/Keys.h"
#include "tests/support/DateBoxes.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct TypedCase {
    const char *typed;
    const char *stored; // nullptr: refused
};

TEST(TypedDate, ReadsCalendarDatesAndStoresThemWithTwoDigits)
{
    const TypedCase cases[] = {
        {"2026-03-05", "2026-03-05"}, {"2026-3-5", "2026-03-05"},   {" 2026-3-05 ", "2026-03-05"},
        {"2024-02-29", "2024-02-29"}, {"20261231", nullptr},   {"2024-05-15 13:45:00", "2024-05-15"},
        {"", ""},                     {"    -  -  ", ""},           {"--", ""},
        {"2026-02-31", nullptr},      {"2026-13-01", nullptr},      {"2026-00-10", nullptr},
        {"0000-00-00", nullptr},      {"2023-02-29", nullptr},      {"2026-3", nullptr},
        {"26-03-05", nullptr},        {"2026/03/05", nullptr},      {"2026-003-05", nullptr},
        {"x", nullptr},               {"이천이십육년", nullptr},    {"2026-1-1", "2026-01-01"},
        {"2026-+3-05", nullptr},
    };
    for (const TypedCase &c : cases) {
        const std::optional<QString> n = TypedDate::normalized(QString::fromUtf8(c.typed));
        if (!c.stored) {
            EXPECT_FALSE(n.has_value()) << c.typed;
            EXPECT_FALSE(TypedDate::read(QString::fromUtf8(c.typed)).has_value()) << c.typed;
            EXPECT_TRUE(TypedDate::lockMonth(QString::fromUtf8(c.typed)).isEmpty()) << c.typed;
        } else {
            ASSERT_TRUE(n.has_value()) << c.typed;
            EXPECT_EQ(*n, QString::fromLatin1(c.stored)) << c.typed;
        }
    }
    EXPECT_FALSE(TypedDate::normalized(QString(200, QLatin1Char('9'))).has_value());
    // The lock month of a one-digit date is its month, not characters 6-7 of the text.
    EXPECT_EQ(TypedDate::lockMonth(QStringLiteral("2026-3-5")), QStringLiteral("202603"));
    EXPECT_EQ(TypedDate::lockMonth(QStringLiteral("2026-4-10")), QStringLiteral("202604"));
    EXPECT_EQ(TypedDate::refusal(QStringLiteral("청구일자")), QString::fromUtf8("[청구일자] 날짜를 확인해 주세요."));
}

// Page Down or Down opens the calendar, declared through the key layer or not; a day
// chosen lands in the box as "yyyy-mm-dd"; typing works as in any text box.
TEST(DateBox, PageDownOrDownOpensTheCalendarAndADayChosenLandsInTheBox)
{
    for (const bool declared : {false, true})
        for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_Down}) {
            QWidget w;
            auto *l = new QVBoxLayout(&w);
            auto *box = new TDateBox(&w);
            auto *next = new QLineEdit(&w);
            l->addWidget(box);
            l->addWidget(next);
            if (declared)
                Keys::fields(&w);
            w.show();
            QApplication::setActiveWindow(&w);
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("2026-3-5"));
            EXPECT_EQ(box->text(), QStringLiteral("2026-3-5"));
            QTest::keyClick(box, key);
            QCalendarWidget *cal = box->calendar();
            ASSERT_NE(cal, nullptr) << declared;
            // The calendar opens on the box's date.
            EXPECT_EQ(cal->selectedDate(), QDate(2026, 3, 5));
            cal->setSelectedDate(QDate(2026, 2, 28));
            emit cal->activated(cal->selectedDate());
            EXPECT_EQ(box->text(), QStringLiteral("2026-02-28"));
            EXPECT_EQ(box->calendar(), nullptr);
            EXPECT_EQ(box->date(), QDate(2026, 2, 28));
            if (declared) {
                // The focus is back in the box, and Enter still moves on after the calendar.
                QApplication::processEvents();
                EXPECT_EQ(QApplication::focusWidget(), box);
                QTest::keyClick(box, Qt::Key_Return);
                EXPECT_TRUE(next->hasFocus());
            }
        }
}

TEST(DateBox, AnEmptyBoxStaysEmptyAndAReadOnlyOneOpensNothing)
{
    QWidget w;
    auto *box = new TDateBox(&w);
    w.show();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_PageDown);
    ASSERT_NE(box->calendar(), nullptr);
    EXPECT_EQ(box->calendar()->selectedDate(), QDate::currentDate());
    QTest::keyClick(box->calendar(), Qt::Key_Escape);
    EXPECT_EQ(box->text(), QString());
    box->setReadOnly(true);
    QTest::keyClick(box, Qt::Key_PageDown);
    EXPECT_EQ(box->calendar(), nullptr);
}

} // namespace

namespace {

// A box laid out narrow for a date (90 px on the production screens) shows the date whole:
// the arrow gives way to the text there, and stays where there is room for both.
TEST(DateBox, ANarrowBoxShowsTheWholeDate)
{
    for (const auto [width, arrow] : {std::pair{90, false}, std::pair{200, true}}) {
        QWidget w;
        auto *box = new TDateBox(&w);
        box->setFixedWidth(width);
        box->setText(QStringLiteral("2026-12-28"));
        w.show();
        QApplication::processEvents();
        bool shown = false;
        for (QAction *a : box->actions())
            shown = shown || a->isVisible();
        EXPECT_EQ(shown, arrow) << width;
    }
}

} // namespace

namespace {

bool arrowShown(const TDateBox *box)
{
    for (QAction *a : box->actions())
        if (a->isVisible())
            return true;
    return false;
}

// A box that shows a date it does not take offers no calendar: its arrow goes while it is
// read-only or disabled and comes back with the box.
TEST(DateBox, AReadOnlyBoxShowsNoArrow)
{
    QWidget w;
    auto *box = new TDateBox(&w);
    box->setFixedWidth(200);
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(arrowShown(box));
    box->setReadOnly(true);
    EXPECT_FALSE(arrowShown(box));
    box->setReadOnly(false);
    EXPECT_TRUE(arrowShown(box));
    box->setEnabled(false);
    EXPECT_FALSE(arrowShown(box));
}

// A box of another form: the day chosen is written in it, and its text read back as a date.
TEST(DateBox, ABoxOfEightDigitsTakesTheDayInItsForm)
{
    QWidget w;
    auto *box = new TDateBox(&w);
    box->setShownForm(QStringLiteral("yyyyMMdd"));
    w.show();
    box->setText(QStringLiteral("20260315"));
    box->showCalendar();
    ASSERT_NE(box->calendar(), nullptr);
    EXPECT_EQ(box->calendar()->selectedDate(), QDate(2026, 3, 15));
    emit box->calendar()->clicked(QDate(2024, 2, 29));
    EXPECT_EQ(box->text(), QStringLiteral("20240229"));
}

// Entering the box is an entry; the focus coming back from its calendar is not.
TEST(DateBox, TheCalendarClosingIsNoEntry)
{
    QWidget w;
    auto *other = new QLineEdit(&w);
    auto *box = new TDateBox(&w);
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(other);
    lay->addWidget(box);
    int entries = 0;
    QObject::connect(box, &TDateBox::entered, box, [&] { ++entries; });
    w.show();
    QApplication::setActiveWindow(&w);
    other->setFocus(Qt::OtherFocusReason);
    box->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(entries, 1);
    QTest::keyClick(box, Qt::Key_PageDown);
    ASSERT_NE(box->calendar(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(entries, 1);
    other->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(entries, 2);
}

} // namespace

namespace {

// Year and month boxes drop the blanks around what is typed or pasted before they cut it to
// their size, in a line edit and in an editable combo alike.
TEST(PeriodBoxes, BlanksGoBeforeTheTextIsCut)
{
    const struct {
        const char *year, *month;
        const char *shownYear, *shownMonth;
        bool read;
    } cases[] = {
        {" 2026", " 3", "2026", "3", true},
        {"2026 ", "03 ", "2026", "03", true},
        {"  2026  ", "\t12", "2026", "12", true},
        {"20261", "123", "2026", "12", true},
        {" 202", "3", "202", "3", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        QLineEdit year;
        QComboBox month;
        month.setEditable(true);
        PeriodBoxes::limit(&year, &month);
        // Pasting is inserting the clipboard's text at the cursor.
        year.insert(QString::fromLatin1(c.year));
        month.lineEdit()->insert(QString::fromLatin1(c.month));
        EXPECT_EQ(year.text(), QString::fromLatin1(c.shownYear));
        EXPECT_EQ(month.currentText(), QString::fromLatin1(c.shownMonth));
        EXPECT_EQ(PeriodBoxes::read(&year, &month).has_value(), c.read);
    }
}

// The box builders set every length through setLength: a box named as a year or month box
// drops the blanks of a paste before it cuts, even where its length was set before; any
// other box cuts as a line edit does and still takes a blank between words as it is typed.
TEST(PeriodBoxes, ABuiltBoxNamedAsAPeriodDropsBlanksBeforeItCuts)
{
    const struct {
        const char *name;
        int size;
        const char *pasted, *shown;
    } cases[] = {
        {"ac_year", 4, " 2026", "2026"},   {"ac_year2", 4, " 2026", "2026"}, {"ac_styy", 4, " 2026", "2026"},
        {"Syear", 4, " 2026 ", "2026"},    {"ac_tyer", 4, " 2026", "2026"},  {"ac_mnth", 2, " 03", "03"},
        {"ac_mnth2", 2, " 03", "03"},      {"ac_enmm", 2, " 03", "03"},      {"ac_stym", 2, " 03", "03"},
        {"B_mnth", 2, "\t03", "03"},       {"ac_yymm", 7, " 2026-03", " 2026-0"},
        {"ac_tmcd", 4, " 1234", " 123"},   {"ac_name", 20, " a b ", " a b "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit edit;
        QComboBox combo;
        combo.setEditable(true);
        for (QWidget *box : {static_cast<QWidget *>(&edit), static_cast<QWidget *>(&combo)}) {
            box->setObjectName(QString::fromLatin1(c.name));
            QLineEdit *e = box == &edit ? &edit : combo.lineEdit();
            e->setMaxLength(c.size);
            PeriodBoxes::setLength(box, c.size);
            e->insert(QString::fromUtf8(c.pasted));
            EXPECT_EQ(e->text().toStdString(), std::string(c.shown));
        }
    }
    QLineEdit name;
    name.setObjectName(QStringLiteral("ac_clnm"));
    PeriodBoxes::setLength(&name, 20);
    QTest::keyClicks(&name, QStringLiteral("a b"));
    EXPECT_EQ(name.text(), "a b");
}

// A date box drops the blanks before it cuts to ten characters as well.
TEST(PeriodBoxes, ADateBoxDropsBlanksBeforeItCuts)
{
    for (const char *pasted : {" 2026-03-01", "2026-03-01 ", "\t2026-03-01  ", "2026-03-0123"}) {
        SCOPED_TRACE(pasted);
        TDateBox *box = TDateBox::make(nullptr, QStringLiteral("ac_date"), 0);
        box->insert(QString::fromLatin1(pasted));
        EXPECT_EQ(box->text(), "2026-03-01");
        delete box;
    }
}

} // namespace

namespace {

// At its fit width a box shows the arrow and the whole date and hint beside it; a pixel less
// and the arrow gives way to the date.
TEST(DateBox, AtItsFitWidthTheArrowAndTheWholeDateShow)
{
    for (const char *hint : {"", "yyyy-mm-dd", "yyyymmdd"}) {
        QWidget w;
        auto *box = new TDateBox(&w);
        box->setPlaceholderText(QString::fromLatin1(hint));
        w.show();
        for (const int less : {0, 1}) {
            box->setFixedWidth(box->fitWidth() - less);
            QApplication::processEvents();
            EXPECT_EQ(arrowShown(box), less == 0) << hint << " " << box->width();
            EXPECT_TRUE(DateBoxes::showsWhole(box, QStringLiteral("2026-12-28"))) << hint << " " << box->width();
            EXPECT_TRUE(DateBoxes::showsWhole(box, box->placeholderText())) << hint;
        }
    }
}

} // namespace
