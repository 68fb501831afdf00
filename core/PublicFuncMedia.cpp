/*
 * Implements a combo box with checkable rows, and the media look-ups and list fillers that use it.
 * Check state and tag live in the items of a QStandardItemModel; the event filter and
 * keyPressEvent catch clicks and keys and offer them to the installed handlers before acting.
 * TMedia::Set_mekb_value fills such a combo and installs the two handlers that keep the "전체" row
 * and the single kinds exclusive. Those handlers call back into the combo, so the order of handler
 * and toggle matters.
 */
#include "core/PublicFuncMedia.h"

#include "core/Db.h"
#include "core/PublicFuncDate.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

namespace {

// One above Qt::UserRole, which QComboBox uses by default for its own item data, so tag and user
// data cannot overwrite each other.
constexpr int kItemTagRole = Qt::UserRole + 1;

} // namespace

TCheckComboBox::TCheckComboBox(QWidget *parent) : QComboBox(parent)
{
    // The model must stay a QStandardItemModel: itemOf finds no items in another type, and
    // addCheckItem uses the cast pointer unchecked.
    setModel(new QStandardItemModel(this));
    // Installed after the combo's own list filter, so it sees clicks and keys first.
    view()->viewport()->installEventFilter(this);
    // Mouse events arrive at the viewport and key events at the view, hence two filters. Both
    // belong to the present view; a view set later would need them installed again.
    view()->installEventFilter(this);
}

// Returns null for any index outside the list, including the -1 of "nothing selected", so the
// accessors below can take selectedIndex() unchecked.
static QStandardItem *itemOf(const QComboBox *combo, int index)
{
    auto *m = qobject_cast<QStandardItemModel *>(combo->model());
    return m && index >= 0 && index < m->rowCount() ? m->item(index) : nullptr;
}

void TCheckComboBox::clearItems() { clear(); }

void TCheckComboBox::addCheckItem(const QString &text, int tag)
{
    auto *item = new QStandardItem(text);
    // Not user-checkable: the list toggles items itself, so the handler always comes first.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    item->setData(tag, kItemTagRole);
    qobject_cast<QStandardItemModel *>(model())->appendRow(item);
}

int TCheckComboBox::itemTag(int index) const
{
    const QStandardItem *item = itemOf(this, index);
    return item ? item->data(kItemTagRole).toInt() : -1;
}

bool TCheckComboBox::isChecked(int index) const
{
    const QStandardItem *item = itemOf(this, index);
    return item && item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Does not call the click handler, which lets the handlers change rows without re-entering
// themselves. The update() is needed because the closed field paints the checked texts.
void TCheckComboBox::setChecked(int index, bool checked)
{
    if (QStandardItem *item = itemOf(this, index))
        item->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    update();
}

bool TCheckComboBox::isItemEnabled(int index) const
{
    const QStandardItem *item = itemOf(this, index);
    return item && item->isEnabled();
}

void TCheckComboBox::setItemEnabled(int index, bool enabled)
{
    if (QStandardItem *item = itemOf(this, index))
        item->setEnabled(enabled);
}

// Follows list order, not click order. With "전파" and "CATV" checked in the list of Set_mekb_value
// the result is 1, 3, and checkedText gives "전파;CATV".
QList<int> TCheckComboBox::checkedTags() const
{
    QList<int> tags;
    for (int i = 0; i < count(); ++i)
        if (isChecked(i))
            tags << itemTag(i);
    return tags;
}

QString TCheckComboBox::checkedText() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        if (isChecked(i))
            texts << itemText(i);
    return texts.join(QLatin1Char(';'));
}

// While the list is open the highlighted row counts, since moving in it does not yet change
// currentIndex(). The result can be -1.
int TCheckComboBox::selectedIndex() const
{
    if (m_popupOpen && view()->currentIndex().isValid())
        return view()->currentIndex().row();
    return currentIndex();
}

// The handler runs before the toggle, sees the old state and can veto by setting allow to false.
// Disabled rows stop before the handler is called.
void TCheckComboBox::clickItem(int index)
{
    if (!isItemEnabled(index))
        return;
    bool allow = true;
    if (m_onClickCheck)
        m_onClickCheck(this, index, allow);
    if (allow)
        setChecked(index, !isChecked(index));
}

void TCheckComboBox::pressKey(int key, Qt::KeyboardModifiers shift) { handleKey(key, shift, m_popupOpen); }

// True means the key is used up and must not reach QComboBox. The handler gets the key by
// reference and may rewrite it, so the original is kept for comparison.
bool TCheckComboBox::handleKey(int key, Qt::KeyboardModifiers shift, bool fromList)
{
    const int original = key;
    if (m_onKeyDown)
        m_onKeyDown(this, key, shift);
    // Only a key rewritten to Tab is handled here: Enter becomes Tab in CheckComboOnKeyDown,
    // closes the list and moves the focus on. A real Tab falls through to the normal Qt handling.
    if (key == Qt::Key_Tab && original != Qt::Key_Tab) {
        hidePopup();
        focusNextChild();
        return true;
    }
    if (original == Qt::Key_F1)
        return true;
    // The handler opened the list: the key has done its work; inside the list it still moves.
    if ((original == Qt::Key_Down || original == Qt::Key_PageDown) && m_popupOpen && !fromList)
        return true;
    return false;
}

void TCheckComboBox::showPopup()
{
    // selectedIndex and handleKey rely on this flag to tell the open list from the closed field,
    // so showPopup and hidePopup both have to maintain it.
    m_popupOpen = true;
    QComboBox::showPopup();
}

void TCheckComboBox::hidePopup()
{
    m_popupOpen = false;
    QComboBox::hidePopup();
}

void TCheckComboBox::repaintList() { view()->viewport()->update(); }

bool TCheckComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // Left to itself, QComboBox would select the row and close the list on release. The release is
    // therefore consumed even when it hits no row.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QModelIndex index = view()->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (index.isValid())
            clickItem(index.row());
        return true; // the list stays open for the next click
    }
    if (watched == view() && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (handleKey(ke->key(), ke->modifiers(), true))
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void TCheckComboBox::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event->key(), event->modifiers(), false))
        return;
    QComboBox::keyPressEvent(event);
}

// Draws the joined checked texts in place of the current item's text, and drops the icon that
// initStyleOption took from that item.
void TCheckComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = checkedText();
    opt.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

// ---------------------------------------------------------------------------------------

QString TMedia::Get_menm(const QString &mecd)
{
    return Db::scalar(QStringLiteral("SELECT mc_menm FROM me010t WHERE mc_mecd = :p_mc_mecd"), {{":p_mc_mecd", mecd}}).toString();
}

QString TMedia::Get_mecd_mscd(const QString &mecd)
{
    return Db::scalar(QStringLiteral("SELECT mc_mscd FROM me010t WHERE mc_mecd = :p_mc_mecd"), {{":p_mc_mecd", mecd}}).toString();
}

bool TMedia::Get_mecd_Exist(const QString &mecd)
{
    // The code read back must be the code typed (the database compares blank-padded).
    const QString found =
        Db::scalar(QStringLiteral("SELECT mc_mecd FROM me010t WHERE mc_mecd = :p_mc_mecd"), {{":p_mc_mecd", mecd}}).toString();
    return found == mecd;
}

// The first argument takes no part; the client's segment alone decides, and any value but "면세"
// gives false.
bool TMedia::Get_vamt(const QString &, const QString &clcd)
{
    return Db::scalar(QStringLiteral("SELECT ad_segm FROM client WHERE ad_clcd = :p_ad_clcd"), {{":p_ad_clcd", clcd}}).toString() ==
           QStringLiteral("면세");
}

void TMedia::Get_ME_susuYoul(const QString &kubn, QComboBox *Tyoul)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT me_name FROM me020t WHERE me_kubn = :p_me_kubn ORDER BY me_name DESC"),
                           {{":p_me_kubn", kubn}});
    QStringList rates;
    while (Db::next(q))
        rates << q.value(0).toString();
    // Without rates the combo keeps its old list and text, because nothing has been cleared yet.
    if (rates.isEmpty() || !Tyoul)
        return;
    // A rate the user had already typed stays; an empty field shows the first rate read.
    QString typed = Tyoul->currentText();
    Tyoul->clear();
    Tyoul->addItems(rates);
    if (typed.isEmpty())
        typed = rates.first();
    // A fixed list can only show one of its own entries: if the earlier text is not among the new
    // rates, findText gives -1 and nothing is selected. An editable field keeps the text
    // regardless.
    if (Tyoul->isEditable())
        Tyoul->setEditText(typed);
    else
        Tyoul->setCurrentIndex(Tyoul->findText(typed));
}

void TMedia::Set_mekb_value(TCheckComboBox *CKCombo)
{
    // "전체" must stay in row 0, because both handlers and applyAllItem recognize it by position,
    // not by tag.
    static const std::pair<const char16_t *, int> kinds[] = {
        {u"전체", 0}, {u"전파", 1}, {u"인쇄", 2}, {u"CATV", 3}, {u"인터넷", 4},
        {u"옥외", 5}, {u"IPTV", 6}, {u"디지털", 7}, {u"AOR", 8},
    };
    const bool blocked = CKCombo->blockSignals(true);
    CKCombo->setUpdatesEnabled(false);
    CKCombo->clearItems();
    for (const auto &[text, tag] : kinds)
        CKCombo->addCheckItem(QString::fromUtf16(text), tag);
    CKCombo->setUpdatesEnabled(true);
    // Restores the earlier state instead of plain false, so a caller that had already blocked
    // signals keeps them blocked.
    CKCombo->blockSignals(blocked);
    CKCombo->setOnClickCheck(&TMedia::CheckComboOnClickCheck);
    CKCombo->setOnKeyDown(&TMedia::CheckComboOnKeyDown);
}

// "전체" stands for every kind: while it is checked the single kinds are off and greyed.
static void applyAllItem(TCheckComboBox *combo, bool allChecked)
{
    // Starts at 1 and leaves the check mark of row 0 to the caller, which sets it before or after
    // this call.
    for (int i = 1; i < combo->count(); ++i) {
        if (allChecked)
            combo->setChecked(i, false);
        combo->setItemEnabled(i, !allChecked);
    }
    if (allChecked)
        combo->hidePopup();
}

// Example: with "전파" and "인쇄" checked, a click on "전체" unchecks and disables rows 1 to 8 and
// closes the list; clickItem then checks row 0, so checkedTags() gives just 0. The veto argument
// is left alone.
void TMedia::CheckComboOnClickCheck(QObject *Sender, int ItemIndex, bool &)
{
    auto *combo = qobject_cast<TCheckComboBox *>(Sender);
    if (!combo)
        return;
    // Runs before the item toggles: a checked "전체" is about to be unchecked.
    if (ItemIndex == 0)
        applyAllItem(combo, !combo->isChecked(0));
    combo->repaintList();
}

void TMedia::CheckComboOnKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers)
{
    auto *combo = qobject_cast<TCheckComboBox *>(Sender);
    switch (Key) {
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        if (combo)
            combo->showPopup();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Compares the exact class, so a subclass with its own meta-object skips the selection,
        // yet Enter still becomes Tab.
        if (combo && Sender->metaObject() == &TCheckComboBox::staticMetaObject && combo->selectedIndex() >= 0)
            combo->setCurrentIndex(combo->selectedIndex());
        Key = Qt::Key_Tab;
        break;
    case Qt::Key_F1: {
        if (!combo)
            break;
        const int i = combo->selectedIndex();
        if (!combo->isItemEnabled(i))
            break;
        // F1 toggles the row itself, without clickItem. applyAllItem therefore runs afterwards
        // with the new state, whereas the click handler has to predict it.
        combo->setChecked(i, !combo->isChecked(i));
        if (i == 0)
            applyAllItem(combo, combo->isChecked(0));
        break;
    }
    default: break;
    }
}

// Signals are blocked so that clearing and refilling do not trigger the screen's change handlers;
// the previous blocking state is put back afterwards.
void TMedia::Set_FromToDT_Value(QComboBox *CKCombo)
{
    const bool blocked = CKCombo->blockSignals(true);
    CKCombo->clear();
    CKCombo->addItems(TPublicFUNC_Date::periodPresetNames());
    CKCombo->blockSignals(blocked);
}
