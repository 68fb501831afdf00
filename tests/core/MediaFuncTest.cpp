/*
 * Checks the media lookups against rows written to the test database, and the behaviour of the
 * media-kind check combo. The lookup cases share two clients and one medium inserted by SetUp, and
 * the commission case adds its own rate rows. For the combo cases SetUp fills a combo through
 * Set_mekb_value; the tests then drive it by click, key or mouse and read back the checked tags,
 * the enabled flags and the popup state.
 */
#include "core/PublicFuncMedia.h"
#include "tests/core/FuncTestRows.h"
#include "tests/support/TestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

using FuncTestRows::put;

namespace {

class MediaTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The two clients carry different ad_segm values so that Get_vamt has a true and a false
        // case; the medium refers to B0001 through mc_mscd.
        put("client", {{"ad_clcd", "B0001"}, {"ad_clnm", "면세매체"}, {"ad_segm", "면세"}});
        put("client", {{"ad_clcd", "B0002"}, {"ad_clnm", "일반매체"}, {"ad_segm", "일반"}});
        put("me010t", {{"mc_mecd", "10001"}, {"mc_menm", "KBS1"}, {"mc_mscd", "B0001"}});
    }
};

TEST_F(MediaTest, MediaCodeLookups)
{
    EXPECT_EQ(TMedia::Get_menm("10001"), QStringLiteral("KBS1"));
    EXPECT_EQ(TMedia::Get_menm("99999"), QString());
    EXPECT_EQ(TMedia::Get_mecd_mscd("10001"), QStringLiteral("B0001"));
    EXPECT_EQ(TMedia::Get_mecd_mscd("99999"), QString());
    EXPECT_TRUE(TMedia::Get_mecd_Exist("10001"));
    EXPECT_FALSE(TMedia::Get_mecd_Exist("99999"));
    // A trailing blank makes it another code, so the lookup must not trim its argument.
    EXPECT_FALSE(TMedia::Get_mecd_Exist("10001 "));
    // An empty code counts as existing although no such row was put in, so a caller that requires
    // a code has to test for empty itself.
    EXPECT_TRUE(TMedia::Get_mecd_Exist(""));
}

TEST_F(MediaTest, TaxExemptIgnoresKind)
{
    // The kind varies while the client alone decides the answer; an unknown client such as B9999
    // gives false.
    for (const char *kubn : {"A", "B", ""}) {
        EXPECT_TRUE(TMedia::Get_vamt(kubn, "B0001"));
        EXPECT_FALSE(TMedia::Get_vamt(kubn, "B0002"));
        EXPECT_FALSE(TMedia::Get_vamt(kubn, "B9999"));
    }
}

TEST_F(MediaTest, CommissionRatesInDescendingTextOrder)
{
    // Rates are compared as text: 9 comes before 15 and 15 before 10, where descending numbers
    // would give 15, 10, 9.
    put("me020t", {{"me_kubn", "11"}, {"me_code", "1"}, {"me_name", "10"}});
    put("me020t", {{"me_kubn", "11"}, {"me_code", "2"}, {"me_name", "15"}});
    put("me020t", {{"me_kubn", "11"}, {"me_code", "3"}, {"me_name", "9"}});
    QComboBox combo;
    combo.setEditable(true);
    TMedia::Get_ME_susuYoul("11", &combo);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    EXPECT_EQ(items, QStringList({"9", "15", "10"}));
    EXPECT_EQ(combo.currentText(), QStringLiteral("9"));

    // 12 is not among the rates, so the refill must keep the edit text, and it must replace the
    // items: three remain, not six.
    combo.setEditText(QStringLiteral("12"));
    TMedia::Get_ME_susuYoul("11", &combo);
    EXPECT_EQ(combo.currentText(), QStringLiteral("12")); // typed rate kept
    EXPECT_EQ(combo.count(), 3);

    TMedia::Get_ME_susuYoul("05", &combo); // no rows: untouched
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), QStringLiteral("12"));
}

// ---- media-kind check combo

class MediaKindComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This leftover item lets the count of nine prove that Set_mekb_value empties the combo
        // before filling it.
        combo.addCheckItem(QStringLiteral("old"), 99);
        TMedia::Set_mekb_value(&combo);
    }
    QList<bool> enabled() const
    {
        QList<bool> e;
        for (int i = 0; i < combo.count(); ++i)
            e << combo.isItemEnabled(i);
        return e;
    }
    TCheckComboBox combo;
};

TEST_F(MediaKindComboTest, NineKindsWithTags)
{
    ASSERT_EQ(combo.count(), 9);
    const QStringList texts = {"전체", "전파", "인쇄", "CATV", "인터넷", "옥외", "IPTV", "디지털", "AOR"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(combo.itemText(i), texts[i]);
        EXPECT_EQ(combo.itemTag(i), i);
        EXPECT_FALSE(combo.isChecked(i));
        EXPECT_TRUE(combo.isItemEnabled(i));
    }
}

TEST_F(MediaKindComboTest, AllExcludesTheSingleKinds)
{
    combo.clickItem(2);
    combo.clickItem(4);
    EXPECT_EQ(combo.checkedTags(), QList<int>({2, 4}));
    combo.showPopup();
    combo.clickItem(0);
    EXPECT_EQ(combo.checkedTags(), QList<int>({0}));
    EXPECT_EQ(enabled(), QList<bool>({true, false, false, false, false, false, false, false, false}));
    EXPECT_FALSE(combo.isPopupOpen());
    // A disabled row ignores the click, so tag 0 stays the sole checked one.
    combo.clickItem(3); // greyed out
    EXPECT_EQ(combo.checkedTags(), QList<int>({0}));
    // Unchecking row 0 enables the other rows again but does not bring back the earlier checks of
    // 2 and 4.
    combo.clickItem(0);
    EXPECT_TRUE(combo.checkedTags().isEmpty());
    EXPECT_EQ(enabled(), QList<bool>(9, true));
}

TEST_F(MediaKindComboTest, F1TogglesTheSelectedItem)
{
    // F1 acts on the current row, so the index has to be set before each key press.
    combo.setCurrentIndex(5);
    combo.pressKey(Qt::Key_F1);
    EXPECT_EQ(combo.checkedTags(), QList<int>({5}));
    combo.setCurrentIndex(0);
    combo.pressKey(Qt::Key_F1);
    EXPECT_EQ(combo.checkedTags(), QList<int>({0}));
    EXPECT_EQ(enabled().count(false), 8);
    combo.setCurrentIndex(5);
    combo.pressKey(Qt::Key_F1); // greyed-out item: nothing
    EXPECT_EQ(combo.checkedTags(), QList<int>({0}));
    combo.setCurrentIndex(0);
    combo.pressKey(Qt::Key_F1);
    EXPECT_TRUE(combo.checkedTags().isEmpty());
    EXPECT_EQ(enabled(), QList<bool>(9, true));
}

TEST_F(MediaKindComboTest, KeysOpenTheListAndEnterMovesOn)
{
    QWidget form;
    auto *first = new TCheckComboBox(&form);
    auto *next = new QComboBox(&form);
    TMedia::Set_mekb_value(first);
    // Keyboard focus needs a shown and active window; without it the hasFocus check at the end
    // could not hold.
    form.show();
    first->setFocus();
    QApplication::setActiveWindow(&form);
    QTest::keyClick(first, Qt::Key_Down);
    EXPECT_TRUE(first->isPopupOpen());
    // Closed between the keys, so that the next check cannot pass on the popup that Key_Down
    // opened.
    first->hidePopup();
    QTest::keyClick(first, Qt::Key_PageDown);
    EXPECT_TRUE(first->isPopupOpen());
    first->hidePopup();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
}

TEST_F(MediaKindComboTest, MouseClickInTheListTogglesAndKeepsItOpen)
{
    combo.show();
    combo.showPopup();
    QAbstractItemView *list = combo.view();
    const QPoint at = list->visualRect(list->model()->index(3, 0)).center();
    // The viewport, not the view itself, receives mouse events, and visualRect is in viewport
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(combo.checkedTags(), QList<int>({3}));
    EXPECT_TRUE(combo.isPopupOpen());
    EXPECT_EQ(combo.checkedText(), QStringLiteral("CATV"));
}

} // namespace
