/*
 * Maintains the item texts in tr1103t, whose key is type letter, kind letter (A or B) and a
 * two-digit serial. View1 lists one row per type and kind; clicking one loads its texts into
 * View2, and clicking a text there brings it into the panel for change. The caption of Group1 is
 * the mode shared by the methods: "입력" inserts, "수정" changes the item held in m_loaded. Saving and
 * deleting go through OrderItems inside a staffWrite transaction, after which refresh() reloads
 * both grids and puts the panel back to insert mode.
 */
#include "production/jobs/TR1103P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/StaffCommon.h"
#include "master/StaffUi.h"
#include "production/ListLoad.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR1103F);

namespace {
// Loading, the reset menu and saving of the grid layouts all take this value, so the three calls
// must keep passing the same one.
const QString kTr1103LayoutStamp = QStringLiteral("20180321");
} // namespace

namespace OrderItems {

// Expects the bare upper-case letter; anything else, "a" included, gives an empty name.
QString kindName(const QString &hmku)
{
    return hmku == QLatin1String("A") ? S("정가항목") : hmku == QLatin1String("B") ? S("외주항목") : QString();
}

// Takes the highest serial plus one, not the row count, so gaps left by deletes are not filled:
// 01, 02 and 05 give 06. A type and kind without rows start at 01, because COALESCE turns the
// missing maximum into 0.
QString newSerial(TWriteTx &tx, const QString &tpcd, const QString &hmku)
{
    // The cast makes MAX compare numbers rather than text.
    const int next = tx.scalar(QStringLiteral("SELECT COALESCE(MAX(CAST(ga_ilno AS INTEGER)), 0) + 1 FROM tr1103t "
                                              "WHERE ga_tpcd = :p_ga_tpcd AND ga_hmku = :p_ga_hmku"),
                               {{":p_ga_tpcd", tpcd}, {":p_ga_hmku", hmku}})
                         .toInt();
    // Pads to two digits, 7 becoming "07", but does not cut: 100 comes out as three characters,
    // which is how save() notices that the range is used up.
    return QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
}

// A change touches the text alone, never the key, and hands back the serial it was given. An
// insert ignores key.ilno and takes a new serial in the same transaction as the INSERT.
QString save(TWriteTx &tx, bool insert, const TItemKey &key, const QString &text)
{
    if (!insert) {
        tx.execExpect(QStringLiteral("UPDATE tr1103t SET ga_desc = :p_ga_desc WHERE ga_tpcd = :p_ga_tpcd AND ga_hmku = :p_ga_hmku AND ga_ilno = :p_ga_ilno"),
                {{":p_ga_desc", text}, {":p_ga_tpcd", key.tpcd}, {":p_ga_hmku", key.hmku}, {":p_ga_ilno", key.ilno}}, staffNoRowUpdated());
        return key.ilno;
    }
    const QString ilno = newSerial(tx, key.tpcd, key.hmku);
    // Thrown before the INSERT, so nothing is written. As serials follow the maximum, a stored 99
    // blocks further inserts even when lower numbers are free.
    if (ilno.size() > 2) // the key holds two digits
        throw TStaffRefusal(S("항목 일련번호가 99를 넘습니다. 더 입력 할 수 없습니다."));
    tx.exec(QStringLiteral("INSERT INTO tr1103t (ga_tpcd, ga_hmku, ga_ilno, ga_desc) VALUES (:p_ga_tpcd, :p_ga_hmku, :p_ga_ilno, :p_ga_desc)"),
            {{":p_ga_tpcd", key.tpcd}, {":p_ga_hmku", key.hmku}, {":p_ga_ilno", ilno}, {":p_ga_desc", text}});
    return ilno;
}

// Deletes key by key in the caller's transaction; an exception ends the loop at that key, and an
// empty list does nothing.
void remove(TWriteTx &tx, const QList<TItemKey> &keys)
{
    for (const TItemKey &k : keys)
        tx.execExpect(QStringLiteral("DELETE FROM tr1103t WHERE ga_tpcd = :p_ga_tpcd AND ga_hmku = :p_ga_hmku AND ga_ilno = :p_ga_ilno"),
                {{":p_ga_tpcd", k.tpcd}, {":p_ga_hmku", k.hmku}, {":p_ga_ilno", k.ilno}}, Db::msgNoRowToDelete());
}

} // namespace OrderItems

TTR1103F::TTR1103F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("발주의뢰서 항목관리(TR1103F)"));
    auto *root = new QVBoxLayout(this);
    Group1 = new QGroupBox(S("입력"), this);
    Group1->setObjectName(QStringLiteral("Group1"));
    auto *g = new QGridLayout(Group1);
    ac_tpcd = ClientUi::combo(this, QStringLiteral("ac_tpcd"), {}, 0, true);
    ac_tpcd->lineEdit()->setMaxLength(1);
    ac_tpcd->setFixedWidth(50);
    ac_ilno = ClientUi::edit(this, QStringLiteral("ac_ilno"), 2, 0, 0);
    // For display only: the serial comes from newSerial() or from the row clicked, not from
    // typing.
    ac_ilno->setEnabled(false);
    ac_ilno->setFixedWidth(40);
    // The entries must begin with their kind letter, since kindLetter() reads just the first
    // character.
    ac_hmku = ClientUi::combo(this, QStringLiteral("ac_hmku"), {S("A.정가항목"), S("B.외주항목")}, 0, true);
    ac_hmku->setFixedWidth(110);
    ac_desc = ClientUi::edit(this, QStringLiteral("ac_desc"), 50, 0, 0);
    ac_desc->setMinimumWidth(300);
    StaffUi::hangulField(ac_desc);
    ClientUi::row(g, 0, S("구분"), {ac_tpcd, new QLabel(QStringLiteral("ilno"), Group1), ac_ilno, new QLabel(S("항목"), Group1), ac_hmku,
                                   new QLabel(S("항목내용"), Group1), ac_desc});
    root->addWidget(Group1);

    auto *sum = new QGroupBox(S("조회"), this);
    auto *sv = new QVBoxLayout(sum);
    View1 = new TGridView(sum);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns({TGridColumn::text(QStringLiteral("TPCD"), S("구분"), 40), TGridColumn::text(QStringLiteral("HMNM"), S("항목구분"), 80),
                       TGridColumn::text(QStringLiteral("DESCR"), S("내용"), 260),
                       TGridColumn::number(QStringLiteral("CNT"), QStringLiteral("CNT"), QStringLiteral("0"), 40),
                       [] {
                           // Hidden but needed: View1CellClick reads the kind letter from here, as
                           // the visible HMNM column holds only the name.
                           TGridColumn c = TGridColumn::text(QStringLiteral("HMKU"), QStringLiteral("HMKU"));
                           c.visible = false;
                           return c;
                       }()});
    sv->addWidget(View1);
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    TGridColumn key = TGridColumn::text(QStringLiteral("KEYNO"), QStringLiteral("KEY"));
    key.visible = false;
    TGridColumn hmku = TGridColumn::text(QStringLiteral("HMKU"), QStringLiteral("HMKU"));
    hmku.visible = false;
    View2->setColumns({TGridColumn::tick(), key, TGridColumn::text(QStringLiteral("TPCD"), S("구분"), 40), hmku,
                       TGridColumn::text(QStringLiteral("HMNM"), S("항목구분"), 80), TGridColumn::text(QStringLiteral("ILNO"), QStringLiteral("ILNO"), 40),
                       TGridColumn::text(QStringLiteral("DESCR"), S("항목내용"), 320)});
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(sum);
    split->addWidget(View2);
    root->addWidget(split, 1);

    TPublicFUNC::LoadGridLayouts(this, {View1, View2}, kTr1103LayoutStamp);
    TPublicFUNC::AddGridInitMenu(this, {View1, View2}, kTr1103LayoutStamp);

    connect(View1, &TGridView::cellClicked, this, [this](int rec, int) { View1CellClick(rec); });
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int col) {
        // A click on the tick box must only tick. Without this test, marking rows for deletion
        // would also load them into the panel and switch it to change mode.
        if (col != View2->tickColumn())
            View2CellClick(rec);
    });
    Keys::enter(ac_desc, Keys::saveButton(this));
    // Both boxes report to eventFilter(): the type box to refill its list on entry, the kind box
    // to load the texts when it is left.
    for (QWidget *w : std::initializer_list<QWidget *>{ac_tpcd, ac_hmku}) {
        w->installEventFilter(this);
        Keys::field(w);
    }
    // Index 1 is "B.외주항목", so the form opens with the outsourcing kind chosen.
    ac_hmku->setCurrentIndex(1);
    LoadItemGroups();
    ac_tpcd->setFocus();
}

// The grids are children of the form and still exist here; Qt deletes them after this body has
// run.
TTR1103F::~TTR1103F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}, kTr1103LayoutStamp); }

// The mode is read from the visible caption, so each setTitle() on Group1 must use exactly "입력" or
// "수정"; any other wording would count as change mode.
bool TTR1103F::insertMode() const { return Group1->title() == S("입력"); }
// Works on a typed letter as well as a list entry: "b" and "B.외주항목" both give "B". An empty box
// gives an empty string.
QString TTR1103F::kindLetter() const { return ac_hmku->currentText().trimmed().left(1).toUpper(); }

bool TTR1103F::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == ac_tpcd && ev->type() == QEvent::FocusIn) {
        try {
            // clear() also empties the edit text of an editable combo, so what the user had typed
            // is kept and put back after the refill. An empty box gets "G".
            const QString keep = ac_tpcd->currentText();
            // Keeps the combo from signalling the passing empty state while its list is rebuilt.
            const QSignalBlocker b(ac_tpcd);
            ac_tpcd->clear();
            ac_tpcd->addItems(TTraffic::Get_TPCD(0).split(u'\r', Qt::SkipEmptyParts));
            ac_tpcd->setEditText(keep.isEmpty() ? QStringLiteral("G") : keep);
        } catch (const TDbError &e) {
            TfrmRs::Error(S("처리실패.\r\r") + e.message);
        }
    }
    // Leaving the kind box shows the texts already stored for that type and kind before a new one
    // is typed. The event still goes to the base class, so the focus change itself runs normally.
    if (obj == ac_hmku && ev->type() == QEvent::FocusOut)
        LoadItemTexts(ac_tpcd->currentText().trimmed(), kindLetter());
    return TMsgForm::eventFilter(obj, ev);
}

// Groups the table to one row per type and kind. DESCR is MAX(ga_desc), the text that sorts last,
// and serves as a sample: texts "가" and "나" show "나" with CNT 2.
void TTR1103F::LoadItemGroups()
{
    ProdList::load(View1, [] {
        return Db::exec(QStringLiteral("SELECT ga_tpcd AS TPCD, ga_hmku AS HMKU, "
                                              "CAST(CASE ga_hmku WHEN 'A' THEN '정가항목' WHEN 'B' THEN '외주항목' ELSE '' END AS VARCHAR(20)) AS HMNM, "
                                              "MAX(ga_desc) AS DESCR, COUNT(*) AS CNT FROM tr1103t GROUP BY ga_tpcd, ga_hmku ORDER BY ga_tpcd, ga_hmku"));
    });
}

// Keeps the result of the load in m_itemsOpen, which DeleteTickedItems() checks before it looks at
// ticks.
void TTR1103F::LoadItemTexts(const QString &tpcd, const QString &hmku)
{
    m_itemsOpen = ProdList::load(View2, [&] {
        // KEYNO joins the three key parts, so type G, kind A, serial 01 reads "GA01".
        return Db::exec(QStringLiteral("SELECT ga_tpcd || ga_hmku || ga_ilno AS KEYNO, ga_tpcd AS TPCD, ga_hmku AS HMKU, "
                                              "CAST(CASE ga_hmku WHEN 'A' THEN '정가항목' WHEN 'B' THEN '외주항목' ELSE '' END AS VARCHAR(20)) AS HMNM, "
                                              "ga_ilno AS ILNO, ga_desc AS DESCR FROM tr1103t WHERE ga_tpcd = :p_ga_tpcd AND ga_hmku = :p_ga_hmku "
                                              "ORDER BY ga_ilno"),
                               {{":p_ga_tpcd", tpcd}, {":p_ga_hmku", hmku}});
    });
}

// Empties the boxes only; the caption and m_loaded stay, so callers set the mode themselves.
void TTR1103F::clearPanel()
{
    ac_tpcd->setEditText(QString());
    ac_ilno->clear();
    ac_hmku->setEditText(QString());
    ac_desc->clear();
}

void TTR1103F::View1CellClick(int record)
{
    if (record < 0)
        return;
    // Drops the serial and text of an item from another group before this group's type and kind go
    // in.
    clearPanel();
    const QString tpcd = View1->value(record, QStringLiteral("TPCD")).toString();
    const QString hmku = View1->value(record, QStringLiteral("HMKU")).toString();
    ac_tpcd->setEditText(tpcd);
    // Rebuilds the form of the list entries, "A.정가항목", so that kindLetter() finds the letter in
    // front.
    ac_hmku->setEditText(hmku + u'.' + OrderItems::kindName(hmku));
    LoadItemTexts(tpcd, hmku);
}

void TTR1103F::View2CellClick(int record)
{
    if (record < 0)
        return;
    Group1->setTitle(S("수정"));
    clearPanel();
    // The key is taken from the grid row and remembered apart from the boxes, because the user can
    // still edit those before saving.
    m_loaded = {View2->value(record, QStringLiteral("TPCD")).toString(), View2->value(record, QStringLiteral("HMKU")).toString(),
                View2->value(record, QStringLiteral("ILNO")).toString()};
    ac_tpcd->setEditText(m_loaded.tpcd);
    ac_hmku->setEditText(m_loaded.hmku + u'.' + OrderItems::kindName(m_loaded.hmku));
    ac_ilno->setText(m_loaded.ilno);
    ac_desc->setText(View2->value(record, QStringLiteral("DESCR")).toString());
}

// Runs after a successful save or delete. The boxes for type and kind are left alone and the focus
// goes to the text, so several texts of one group can be entered in a row. An empty ilno, as after
// a delete, skips the search for a row in View2.
void TTR1103F::refresh(const QString &tpcd, const QString &hmku, const QString &ilno)
{
    LoadItemTexts(tpcd, hmku);
    // A filter that hides rows could also hide the row just saved, and the search below would miss
    // it. A filter that hides nothing stays.
    if (View2->isFiltered() && View2->recordCount() < View2->rowCount())
        View2->clearFilter();
    if (!ilno.isEmpty())
        View2->locateAndFocus({QStringLiteral("TPCD"), QStringLiteral("HMKU"), QStringLiteral("ILNO")}, {tpcd, hmku, ilno});
    LoadItemGroups();
    View1->locateAndFocus({QStringLiteral("TPCD"), QStringLiteral("HMKU")}, {tpcd, hmku});
    ac_desc->clear();
    Group1->setTitle(S("입력"));
    ac_desc->setFocus();
}

void TTR1103F::SaveItemText()
{
    const QString tpcd = ac_tpcd->currentText().trimmed().toUpper();
    const QString hmku = kindLetter();
    const QString text = ac_desc->text().trimmed();
    if (tpcd.isEmpty()) {
        TfrmRs::Warning(S("제작 구분값(G,C..등)이 있어야 합니다"));
        return;
    }
    if (ac_hmku->currentText().trimmed().isEmpty()) {
        TfrmRs::Warning(S("항목구분값이 있어야 합니다"));
        return;
    }
    if (text.isEmpty()) {
        TfrmRs::Warning(S("항목내용이 있어야 합니다"));
        return;
    }
    if (hmku != QLatin1String("A") && hmku != QLatin1String("B")) {
        TfrmRs::Warning(S("항목구분값의 시작은 [ A or B ]이어야 합니다"));
        return;
    }
    const bool insert = insertMode();
    try {
        if (insert) {
            // The count is taken before the new row is added: with 2 list-price items the third is
            // accepted, with 3 the next is refused, and for kind B the fifteenth is the last.
            // Changes skip this, as they add no row.
            const int n = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM tr1103t WHERE ga_tpcd = :p_ga_tpcd AND ga_hmku = :p_ga_hmku"),
                                     {{":p_ga_tpcd", tpcd}, {":p_ga_hmku", hmku}})
                              .toInt();
            if (hmku == QLatin1String("A") && n >= 3) {
                TfrmRs::Warning(S("정가항목은 3건이상 입력 할 수없습니다."));
                return;
            }
            if (hmku == QLatin1String("B") && n >= 15) {
                TfrmRs::Warning(S("외주항목은 15건이상 입력 할 수없습니다."));
                return;
            }
        }
        // Checked for inserts and changes alike; a false result ends the save with nothing
        // written.
        if (!TTraffic::Get_TPCD_check(tpcd.left(1)))
            return;
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return;
    }
    // The update addresses the item last loaded, whatever the type and kind boxes show now.
    const TItemKey key = insert ? TItemKey{tpcd, hmku, {}} : m_loaded;
    QString ilno;
    // save() returns the serial through the captured ilno. The message is built from the caption
    // here, "입력 되었습니다." or "수정 되었습니다.", before refresh() resets it.
    const TStaffOutcome r = staffWrite([&](TWriteTx &tx) { ilno = OrderItems::save(tx, insert, key, text); },
                                       Group1->title() + S(" 되었습니다."));
    showStaffOutcome(r);
    // After a failure the panel keeps its text and mode, so the user can correct it and save
    // again.
    if (!r.ok())
        return;
    ac_ilno->setText(ilno);
    // Uses the key written rather than the boxes, so after a change the grids show the group the
    // item really belongs to.
    refresh(key.tpcd, key.hmku, ilno);
}

void TTR1103F::DeleteTickedItems()
{
    if (!m_itemsOpen || View2->rowCount() == 0) {
        TfrmRs::Warning(S("먼저 발주의뢰서 항목 Data를 조회 해 주세요"));
        return;
    }
    const int n = View2->tickCount();
    if (n == 0) {
        TfrmRs::Warning(S("삭제할 발주의뢰서 항목 Data를 Check 해 주세요"));
        return;
    }
    if (!TfrmRs::Question(S("Check한 발주의뢰서 항목 Data ") + QString::number(n) + S("건을 삭제 하시겠습니까 ?")))
        return;
    // The keys come from the ticked rows themselves, not from the panel, and are collected before
    // the write begins.
    QList<TItemKey> keys;
    for (int rec : View2->tickedRecords())
        keys.append({View2->value(rec, QStringLiteral("TPCD")).toString(), View2->value(rec, QStringLiteral("HMKU")).toString(),
                     View2->value(rec, QStringLiteral("ILNO")).toString()});
    const TStaffOutcome r = staffWrite([&](TWriteTx &tx) { OrderItems::remove(tx, keys); }, S("삭제 되었습니다."));
    showStaffOutcome(r);
    if (r.ok())
        refresh(ac_tpcd->currentText().trimmed().toUpper(), kindLetter(), {});
}

// 1 starts over: boxes and View2 are emptied and the user picks a type again. 2 adds another text
// to the same group, keeping type, kind and the list. Any other number only sets insert mode.
void TTR1103F::ManyAdd(int num)
{
    Group1->setTitle(S("입력"));
    if (num == 1) {
        clearPanel();
        View2->clear();
        m_itemsOpen = false;
        ac_tpcd->setFocus();
    } else if (num == 2) {
        ac_ilno->clear();
        ac_desc->clear();
        ac_desc->setFocus();
    }
}

// Goes further than ManyAdd(1) by emptying the group list too; LoadItemGroups() fills it again on
// the next refresh().
void TTR1103F::CancelAll()
{
    View1->clear();
    View2->clear();
    m_itemsOpen = false;
    clearPanel();
    Group1->setTitle(S("입력"));
    ac_tpcd->setFocus();
}

void TTR1103F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(1, 1, 1, 1, 0, 0);
    else if (code == QLatin1String("MANY_ADD"))
        ManyAdd(params.GetIntegers(QStringLiteral("NUM")));
    else if (code == QLatin1String("SAVE"))
        SaveItemText();
    else if (code == QLatin1String("CANCEL"))
        CancelAll();
    else if (code == QLatin1String("DELETE"))
        DeleteTickedItems();
}
