#pragma once
// What the media screens share: names and media companies of media codes, the list of
// commission rates, the tax-exempt test behind the VAT rule of the entry screens, the
// period presets, and the media-kind check combo of the media reports.

#include <QComboBox>
#include <QList>
#include <QString>
#include <functional>

class QKeyEvent;

// A drop-down of check items. Each item has a text and a Tag; items can be disabled.
// A click on an item (or toggleItem) first asks the click-check handler, which may refuse,
// then toggles the item; the list stays open. Keys go through the key-down handler before
// the combo's own handling; a handler that turns a key into Tab moves the focus on.
class TCheckComboBox : public QComboBox
{
    Q_OBJECT
public:
    using ClickCheckHandler = std::function<void(QObject *sender, int itemIndex, bool &allowToggle)>;
    using KeyDownHandler = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)>;

    explicit TCheckComboBox(QWidget *parent = nullptr);

    void clearItems();
    void addCheckItem(const QString &text, int tag);
    int itemTag(int index) const;
    bool isChecked(int index) const;
    void setChecked(int index, bool checked);
    bool isItemEnabled(int index) const;
    void setItemEnabled(int index, bool enabled);
    QList<int> checkedTags() const;
    // The texts of the checked items, as the closed combo shows them.
    QString checkedText() const;
    // The item under the keyboard: the highlighted row while the list is open, else the current item.
    int selectedIndex() const;
    // What a click on the item does.
    void clickItem(int index);
    // What a key press does (tests drive it; the widget routes its own keys here).
    void pressKey(int key, Qt::KeyboardModifiers shift = Qt::NoModifier);

    void setOnClickCheck(ClickCheckHandler handler) { m_onClickCheck = std::move(handler); }
    void setOnKeyDown(KeyDownHandler handler) { m_onKeyDown = std::move(handler); }

    void showPopup() override;
    void hidePopup() override;
    bool isPopupOpen() const { return m_popupOpen; }
    // Repaints the open list, so changed enabled states show at once.
    void repaintList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // True when the key was dealt with here.
    bool handleKey(int key, Qt::KeyboardModifiers shift, bool fromList);

    ClickCheckHandler m_onClickCheck;
    KeyDownHandler m_onKeyDown;
    bool m_popupOpen = false;
};

class TMedia
{
public:
    static QString Get_menm(const QString &mecd);
    static QString Get_mecd_mscd(const QString &mecd);
    static bool Get_mecd_Exist(const QString &mecd);
    // The client has the tax class "면세". kubn ("A" billed client, "B" media company) is not used.
    static bool Get_vamt(const QString &kubn, const QString &clcd);
    // The rates of kind kubn of ME020T, greatest text first; a kind without rows leaves the combo alone.
    static void Get_ME_susuYoul(const QString &kubn, QComboBox *Tyoul);

    // The media kinds "전체" (Tag 0) .. "AOR" (Tag 8); "전체" excludes the others.
    static void Set_mekb_value(TCheckComboBox *CKCombo);
    static void CheckComboOnClickCheck(QObject *Sender, int ItemIndex, bool &AllowToggle);
    static void CheckComboOnKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

    // The eight period presets; the chosen index is the stat of TPublicFUNC::Get_FromToDate.
    static void Set_FromToDT_Value(QComboBox *CKCombo);
};
