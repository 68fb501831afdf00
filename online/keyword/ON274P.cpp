/*
 * Runs the keyword expense screen as two linked grids: View2 lists a month's documents, View3 the
 * lines of the chosen one, and the boxes between them enter or change a single line. Enter in the
 * month lists the documents, a click on one loads its lines, and a click on a line switches the
 * entry group to update mode. m_linesOpen tells whether View3 holds lines that were really read,
 * and printing, export and deletion depend on it. m_document remembers which document is shown.
 * Saving, deleting and the processing button go through KeywordExpense and then reload both grids.
 */
#include "online/keyword/ON274P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/banner/BannerPayScreen.h"
#include "core/keys/Keys.h"
#include "online/banner/BannerPayScreen.h"
#include "online/OnlineUi.h"
#include "online/viral/ViralUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON274F);

using namespace OnlineUi;
using namespace BannerPayColumns;
using namespace KeywordExpense;

namespace {

// YY, MM and ILNO together name a document: LoadDocuments locates by them, and View2CellClick
// copies them to the top boxes along with the hidden CGCD.
QList<TGridColumn> documentColumns()
{
    return {text("YY", "년", 40),         text("MM", "월", 30),        text("ILNO", "ILNO", 40), text("CGNM", "청구처명", 110),
            text("TMNM", "팀명", 80),     text("AENM", "담당자", 60),  amount("AMNT", "금액"),    amount("VAMT", "부가세"),
            amount("HAMT", "합계"),       text("CNT", "수", 30),       hidden("CLCD"),           hidden("CGCD"),
            hidden("BNCD"),               hidden("TMCD"),              hidden("SABN")};
}

// LINO added to YY, MM and ILNO names one line, the key used for deleting and for finding a saved
// line. Hidden columns are still read: View3CellClick fills boxes from them, and IN_DATE and REDT
// are also printed through kPrinted.
QList<TGridColumn> on274LineColumns()
{
    return {TGridColumn::tick(),          text("YY", "년", 40),          text("MM", "월", 30),           text("ILNO", "ILNO", 40),
            text("LINO", "LINO", 40),     text("CGNM", "청구처명", 100), text("TMNM", "팀명", 80),       text("AENM", "담당자", 60),
            text("WJNM", "지급처명", 100), text("IN_DESC", "내용", 140), text("STAT", "상태", 40),      amount("AMNT", "금액"),
            amount("VAMT", "부가세"),     amount("HAMT", "합계"),        text("VTKB", "세금구분", 50),   text("BKNM", "은행명", 80),
            text("BKNO", "계좌번호", 100), text("BKLM", "예금주", 70),   hidden("CLCD"),                 hidden("CGCD"),
            hidden("BNCD"),               hidden("TMCD"),                hidden("SABN"),                 hidden("IN_DATE"),
            hidden("REDT"),               hidden("JUBN"),                hidden("WJKB"),                 hidden("WJCD"),
            hidden("TXYL")};
}

// The printed fields: the grid's field and its name in the report's data set.
const QList<std::pair<const char *, const char *>> kPrinted = {
    {"ILNO", "ilno"},     {"LINO", "lino"},     {"CGNM", "청구처명"}, {"TMNM", "팀명"},     {"AENM", "담당자"},
    {"IN_DATE", "처리일"}, {"REDT", "요청일"},  {"WJNM", "지급처명"}, {"IN_DESC", "내용"},  {"AMNT", "금액"},
    {"VAMT", "부가세"},   {"HAMT", "합계"},     {"BKNM", "은행명"},   {"BKNO", "계좌번호"}, {"BKLM", "예금주"}};

} // namespace

TON274F::TON274F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("키워드 경비관리(ON274F)"));
    auto *outer = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    outer->addWidget(split);

    auto *top = new QWidget(split);
    auto *tl = new QVBoxLayout(top);
    tl->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    // The last argument 1 puts the top boxes in a group of their own, while the entry boxes below
    // take the default. FormClear can then empty the entry boxes and leave the chosen document in
    // place, as View3CellClick does.
    ac_bmyy = combo(top, "ac_bmyy", {}, 1);
    fillYear(ac_bmyy);
    ac_bmmm = combo(top, "ac_bmmm", {}, 1);
    PeriodBoxes::limit(ac_bmyy, ac_bmmm);
    fillMonth(ac_bmmm);
    ac_ilno = edit(top, "ac_ilno", 3, 1);
    ac_lino = edit(top, "ac_lino", 3, 1);
    // Both numbers come from a clicked row or from a save, so neither can be typed.
    for (QLineEdit *e : {ac_ilno, ac_lino})
        e->setEnabled(false);
    ac_cgcd = edit(top, "ac_cgcd", 5, 1);
    ac_cgnm = edit(top, "ac_cgnm", 0, 1);
    ac_cgnm->setReadOnly(true);
    ExecBTN = new QPushButton(QStringLiteral("처리"), top);
    for (auto [caption, w] : std::initializer_list<std::pair<const char *, QWidget *>>{
             {"적용년월", ac_bmyy}, {nullptr, ac_bmmm}, {"일련번호", ac_ilno}, {nullptr, ac_lino}, {"청구처", ac_cgcd},
             {nullptr, ac_cgnm}, {nullptr, ExecBTN}}) {
        if (caption)
            bar->addWidget(new QLabel(QString::fromUtf8(caption)));
        bar->addWidget(w);
    }
    bar->addStretch(1);
    tl->addLayout(bar);
    View2 = new TGridView(top);
    View2->setObjectName("View2");
    View2->setColumns(documentColumns());
    tl->addWidget(View2, 1);

    auto *bottom = new QWidget(split);
    auto *bl = new QVBoxLayout(bottom);
    bl->setContentsMargins(0, 0, 0, 0);
    Group4 = new TBannerEntryGroup(bottom);
    Group4->setMode(Banner::kModeInsert);
    auto *g = new QGridLayout(Group4);
    ac_aenm = edit(Group4, "ac_aenm", 20);
    ac_sabn = edit(Group4, "ac_sabn", 6);
    ac_tmcd = edit(Group4, "ac_tmcd", 4);
    ac_tmnm = edit(Group4, "ac_tmnm");
    ac_bncd = edit(Group4, "ac_bncd", 4);
    ac_date = dateBox(Group4, "ac_date");
    ac_desc = edit(Group4, "ac_desc", 100);
    ac_desc->setToolTip(QStringLiteral("내용"));
    ac_wjcd = edit(Group4, "ac_wjcd", 5);
    ac_wjnm = edit(Group4, "ac_wjnm");
    ac_wjnm->setReadOnly(true);
    ac_redt = dateBox(Group4, "ac_redt");
    ac_blku = combo(Group4, "ac_blku", {"1.법인카드", "2.세금계산서", "3.영수증"});
    ac_bknm = edit(Group4, "ac_bknm", 50);
    ac_bkno = edit(Group4, "ac_bkno", 50);
    ac_bklm = edit(Group4, "ac_bklm", 50);
    CB_vat = new QCheckBox(QStringLiteral("부가세"), Group4);
    CB_on1 = new QCheckBox(QStringLiteral("원천세"), Group4);
    CB_no = new QCheckBox(QStringLiteral("비과세"), Group4);
    ac_amnt = ViralUi::amountBox(Group4, "ac_amnt", QStringLiteral("금액"));
    ac_vamt = ViralUi::amountBox(Group4, "ac_vamt", QStringLiteral("부가세"));
    ac_hamt = ViralUi::amountBox(Group4, "ac_hamt", QStringLiteral("합계"));
    ac_amnt->setText(QStringLiteral("0"));
    lb_vamt = new QLabel(QStringLiteral("부가세 "), Group4);
    row(g, 0, "담   당   자", {ac_aenm, ac_sabn, ac_tmcd, ac_tmnm, ac_bncd}, 0);
    row(g, 0, "지 급 일 자", {ac_date}, 2);
    row(g, 1, "지급내용", {ac_desc}, 0);
    row(g, 1, "지 급 처", {ac_wjcd, ac_wjnm}, 2);
    row(g, 2, "지급요청일", {ac_redt}, 0);
    row(g, 2, "증      빙", {ac_blku}, 2);
    row(g, 3, "은행명", {ac_bknm, new QLabel(QStringLiteral("계좌번호")), ac_bkno, new QLabel(QStringLiteral("예금주")), ac_bklm}, 0);
    row(g, 3, "", {CB_vat, CB_on1, CB_no}, 2);
    row(g, 4, "금액", {ac_amnt, lb_vamt, ac_vamt, new QLabel(QStringLiteral("합     계")), ac_hamt}, 0);
    bl->addWidget(Group4);
    View3 = new TGridView(bottom);
    View3->setObjectName("View3");
    View3->setColumns(on274LineColumns());
    bl->addWidget(View3, 1);

    ViralUi::sessionDateOnEntry(this, {ac_date, ac_redt});
    ViralUi::hangulOnEntry(this, {ac_cgcd, ac_cgnm, ac_aenm, ac_sabn, ac_tmcd, ac_tmnm, ac_bncd, ac_wjcd, ac_desc});
    // At most one tax box; each click names the tax box's caption.
    for (QCheckBox *c : {CB_vat, CB_on1, CB_no})
        connect(c, &QCheckBox::clicked, this, [this, c](bool on) {
            // Unticking a box does not tick another, so there may be none, and taxKind is then
            // empty. setChecked does not emit clicked, so clearing the others does not run this
            // handler again.
            if (on)
                for (QCheckBox *o : {CB_vat, CB_on1, CB_no})
                    if (o != c)
                        o->setChecked(false);
            lb_vamt->setText(c == CB_on1 ? QStringLiteral("원천세") : QStringLiteral("부가세 "));
            OnlineUi::amountField(ac_vamt, lb_vamt->text().trimmed());
        });
    // A tax box: Enter on a ticked box goes to the amount, on an unticked one moves on; F1
    // clicks the box and, when it ticks it, goes to the amount.
    for (QCheckBox *c : {CB_vat, CB_on1, CB_no})
        Keys::tick(c, ac_amnt, {}, Keys::TF1::WhenTicked);
    // The screen's name is the class name without its leading T: TON274F gives ON274F. The button
    // is enabled only where maySave allows saving under that name.
    ExecBTN->setEnabled(ViralUi::maySave(className().mid(1)));
    // The order of the watched boxes is the order in which ExecBTNClick reads the values back: 0
    // the year, 1 the month, 2 the document number.
    m_document = new TLoadedKey(this);
    m_document->watch({ac_bmyy, ac_bmmm, ac_ilno});
    // Another month typed: the shown document's lines go, and a line entered now starts a new
    // document instead of joining one of that month under the old number. A loaded line keeps
    // its change: its save refuses a month other than its own.
    connect(m_document, &TLoadedKey::dropped, this, [this] {
        View3->clear();
        m_linesOpen = false;
        if (Group4->mode() != Banner::kModeUpdate)
            ac_ilno->clear();
    });
    connect(ExecBTN, &QPushButton::clicked, this, [this] { ExecBTNClick(); });
    // The amounts are worked out in a chain: leaving the amount box proposes the tax, and leaving
    // the tax box writes the total. The total is therefore renewed at the second step, not at the
    // first.
    onLeave(ac_amnt, [this] { ac_amntExit(); });
    onLeave(ac_vamt, [this] { ac_vamtExit(); });
    onEnter(ac_bmmm, [this] {
        // Boxes that hold no month list nothing and say so.
        if (yymm().isEmpty()) {
            m_documentsOpen = false;
            m_linesOpen = false;
            refuseMonth({View2, View3}, ac_bmyy, ac_bmmm);
            return;
        }
        LoadDocuments(yymm());
        // The lines belonged to a document picked earlier, perhaps of another month, so they go
        // until a document is clicked in the new list.
        View3->clear();
        m_linesOpen = false;
        THelp::focusNext(ac_bmmm);
    });
    onEnter(ac_cgcd, [this] { BillingPartyEnter(); });
    onEnter(ac_aenm, [this] { PersonEnter(); });
    for (QLineEdit *e : {ac_wjcd, ac_sabn, ac_tmcd, ac_tmnm, ac_bncd, ac_cgnm})
        onEnter(e, [this] { PayeeEnter(); });
    onEnter(ac_hamt, [this] { saveButtonFocus(this); });
    // textEdited reports typing only, not setText, so a name filled in from a row or from the
    // person search keeps its codes, while a name changed by hand loses the codes of the person
    // before.
    connect(ac_aenm, &QLineEdit::textEdited, this, [this] {
        for (QLineEdit *e : {ac_sabn, ac_tmcd, ac_tmnm, ac_bncd})
            e->clear();
    });
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int) { read([&] { View2CellClick(rec); }); });
    // Ticking a line for deletion leaves the entry boxes alone, and a line is loaded only while
    // the grid holds lines that were read.
    connect(View3, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View3->tickColumn() && m_linesOpen)
            View3CellClick(rec);
    });
    TPublicFUNC::LoadGridLayouts(this, {View3, View2});
    TPublicFUNC::AddGridInitMenu(this, {View3, View2});
    ac_bmyy->setFocus();
}

// Runs before Qt deletes the child widgets, so both grids can still be read.
TON274F::~TON274F() { TPublicFUNC::SaveGridLayouts(this, {View3, View2}); }

// Joins year and month into one key, 2024 and 05 to 202405, or returns an empty text when the
// boxes hold no month. LoadDocuments and reload split the key again after the fourth character.
QString TON274F::yymm() const { return TypedPeriod::keyOf(PeriodBoxes::text(ac_bmyy), PeriodBoxes::text(ac_bmmm)); }

// Turns the tax boxes into the kind that is stored, empty when none is ticked. View3CellClick
// ticks them from the same three constants, so a loaded line gives back the kind it came with.
QString TON274F::taxKind() const
{
    if (CB_no->isChecked())
        return kTaxFree;
    if (CB_vat->isChecked())
        return kVat;
    if (CB_on1->isChecked())
        return kWithholding;
    return {};
}

void TON274F::ac_amntExit()
{
    // The tax now in the box is passed along with the amount and the kind, so the proposal can
    // take it into account. A result of 0 is then shown as an empty box.
    ViralUi::showAmount(ac_vamt, proposedTax(amount(ac_amnt), taxKind(), amount(ac_vamt)));
    if (amount(ac_vamt) == 0)
        ac_vamt->clear();
}

// The tax is added whatever its kind, so its sign decides the direction: 100000 and 10000 give
// 110000, 100000 and -3300 give 96700. Rounding removes the remainder that adding doubles can
// leave, as when 0.1 and 0.2 give 0.30000000000000004.
void TON274F::ac_vamtExit() { ViralUi::showAmount(ac_hamt, TMoney::roundCents(amount(ac_amnt) + amount(ac_vamt))); }

void TON274F::LoadDocuments(const QString &ym)
{
    if (!list(View2, [&] { return documents(ym); }, &m_documentsOpen))
        return;
    // With no document number the first row shown gets the focus, or none when the list is empty.
    // Otherwise the document is looked up by its three key fields, 202405 being split into 2024
    // and 05, and the focus stays put when it is not in the list.
    const int rec = ac_ilno->text().isEmpty() ? (View2->recordCount() > 0 ? View2->recordAt(0) : -1)
                                              : View2->locate({"YY", "MM", "ILNO"}, {ym.left(4), ym.mid(4), ac_ilno->text()});
    if (rec >= 0)
        View2->setFocusedRecord(rec);
}

void TON274F::LoadLines(const QString &ym, const QString &ilno)
{
    list(View3, [&] { return lines(ym, ilno); }, &m_linesOpen);
}

// Shows the clicked document: forgets the old one, empties both groups of boxes, fills the top
// ones and reads the lines.
void TON274F::View2CellClick(int record)
{
    auto v = [&](const char *f) { return View2->value(record, QString::fromLatin1(f)).toString(); };
    // Has to come first. The month and number boxes are watched, and writing another document's
    // key into them would otherwise count as a change to the loaded one.
    m_document->clear();
    View3->clear();
    m_linesOpen = false;
    TPublicFUNC::FormClear(className(), 1);
    TPublicFUNC::FormClear(className(), 0);
    ac_bmyy->setCurrentText(v("YY"));
    ac_bmmm->setCurrentText(v("MM"));
    ac_ilno->setText(v("ILNO"));
    ac_cgcd->setText(v("CGCD"));
    ac_cgnm->setText(v("CGNM"));
    LoadLines(v("YY") + v("MM"), v("ILNO"));
    // The document counts as shown only when its lines were read, so ExecBTNClick does not act on
    // one whose lines failed to load.
    if (m_linesOpen)
        m_document->load();
}

void TON274F::View3CellClick(int record)
{
    auto v = [&](const char *f) { return View3->value(record, QString::fromLatin1(f)).toString(); };
    auto n = [&](const char *f) { return View3->value(record, QString::fromLatin1(f)).toDouble(); };
    TPublicFUNC::FormClear(className(), 0);
    Group4->setMode(Banner::kModeUpdate);
    // The month and number under which the line is stored, kept apart from the boxes because the
    // month can still be changed there. SaveInput sends both along in update mode.
    m_loadedYymm = v("YY") + v("MM");
    m_loadedIlno = v("ILNO");
    ac_lino->setText(v("LINO"));
    ac_aenm->setText(v("AENM"));
    ac_bncd->setText(v("BNCD"));
    ac_tmcd->setText(v("TMCD"));
    ac_tmnm->setText(v("TMNM"));
    ac_sabn->setText(v("SABN"));
    ac_date->setText(v("IN_DATE"));
    ac_redt->setText(v("REDT"));
    const QString jubn = v("JUBN");
    // Codes 1 to 3 map to list positions 0 to 2, so 2 selects "2.세금계산서". Any other code, an empty
    // one included, leaves nothing selected.
    ac_blku->setCurrentIndex(jubn == QLatin1String("1") ? 0 : jubn == QLatin1String("2") ? 1 : jubn == QLatin1String("3") ? 2 : -1);
    ac_wjcd->setText(v("WJCD"));
    ac_wjnm->setText(v("WJNM"));
    ac_desc->setText(v("IN_DESC"));
    // Tax and total are shown as stored, not worked out again, so a tax that was entered by hand
    // is kept.
    ViralUi::showAmount(ac_amnt, n("AMNT"));
    ViralUi::showAmount(ac_vamt, n("VAMT"));
    ViralUi::showAmount(ac_hamt, n("HAMT"));
    const QString vtkb = v("VTKB");
    CB_no->setChecked(vtkb == kTaxFree);
    CB_vat->setChecked(vtkb == kVat);
    CB_on1->setChecked(vtkb == kWithholding);
    // Ticking a box in code does not run the click handler, so the tax caption is set here as
    // well.
    lb_vamt->setText(vtkb == kWithholding ? QStringLiteral("원천세") : QStringLiteral("부가세 "));
    OnlineUi::amountField(ac_vamt, lb_vamt->text().trimmed());
    ac_bknm->setText(v("BKNM"));
    ac_bkno->setText(v("BKNO"));
    ac_bklm->setText(v("BKLM"));
    ac_aenm->setFocus();
    ac_aenm->selectAll();
}

// Reads both grids again for the document in the top boxes, so the caller must have put the right
// number there. An empty line number leaves the focus in View3 alone, as after a deletion.
void TON274F::reload(const QString &lino)
{
    const QString ym = yymm(), ilno = ac_ilno->text();
    LoadDocuments(ym);
    LoadLines(ym, ilno);
    if (!lino.isEmpty())
        View3->locateAndFocus({"YY", "MM", "ILNO", "LINO"}, {ym.left(4), ym.mid(4), ilno, lino});
}

// Saves the entry boxes as one line, new or changed, then gets ready for the next. If an amount
// cannot be read or the save does not succeed, it returns with the boxes, the mode and the loaded
// key as they were.
void TON274F::SaveInput()
{
    TEntry e;
    e.mode = Group4->mode();
    e.year = ac_bmyy->currentText().trimmed();
    e.month = ac_bmmm->currentText().trimmed();
    e.ilno = ac_ilno->text().trimmed();
    e.lino = ac_lino->text().trimmed();
    // A new line has no stored key, so these two stay empty in insert mode.
    if (e.mode == Banner::kModeUpdate) {
        e.loadedYymm = m_loadedYymm;
        e.loadedIlno = m_loadedIlno;
    }
    e.cgcd = ac_cgcd->text().trimmed();
    e.sabn = ac_sabn->text().trimmed();
    e.tmcd = ac_tmcd->text().trimmed();
    e.bncd = ac_bncd->text().trimmed();
    e.date = ac_date->text();
    e.redt = ac_redt->text();
    e.jubnText = ac_blku->currentText();
    e.wjcd = ac_wjcd->text().trimmed();
    e.desc = ac_desc->text();
    if (!read([&] {
            e.amnt = amount(ac_amnt);
            e.vamt = amount(ac_vamt);
            e.hamt = amount(ac_hamt);
        }))
        return;
    e.vtkb = taxKind();
    e.bknm = ac_bknm->text();
    e.bkno = ac_bkno->text();
    e.bklm = ac_bklm->text();
    QString ilno, lino;
    if (!perform(this, [&] { return save(e, &ilno, &lino); }))
        return;
    // The first line of a new document gets its number from save. It must be in the box before
    // reload, which reads it there to list the lines.
    ac_ilno->setText(ilno);
    ac_lino->setText(lino);
    read([&] { reload(lino); });
    // Takes the saved document as the one shown, so the processing button works on it and typing
    // another month drops its lines.
    if (m_linesOpen)
        m_document->load();
    // The line number goes but the document number stays, so the next save adds another line to
    // the same document.
    ac_lino->clear();
    for (QLineEdit *a : {ac_amnt, ac_vamt, ac_hamt})
        a->setText(QStringLiteral("0"));
    m_loadedYymm.clear();
    m_loadedIlno.clear();
    Group4->setMode(Banner::kModeInsert);
    ac_date->setFocus();
    ac_date->selectAll();
}

// Without open lines the key list stays empty and is still handed to remove, which gives the
// answer. Each key joins YY and MM, 2024 and 05 to 202405, followed by the document and line
// numbers.
void TON274F::DeleteTicked()
{
    QList<TLineKey> keys;
    if (m_linesOpen)
        for (int rec : View3->tickedRecords())
            keys << TLineKey{View3->value(rec, "YY").toString() + View3->value(rec, "MM").toString(), View3->value(rec, "ILNO").toString(),
                             View3->value(rec, "LINO").toString()};
    if (!perform(this, [&] { return remove(keys, ask); }))
        return;
    read([&] { reload({}); });
    // The line in the boxes may have been deleted, so the group leaves update mode.
    Group4->setMode(Banner::kModeInsert);
}

void TON274F::ExecBTNClick()
{
    Banner::TResult r;
    // The document shown, with its lines: not a month or number typed since.
    const QString ym = m_document->value(0) + m_document->value(1), ilno = m_document->value(2);
    if (!read([&] { r = toggle(className().mid(1), ym, ilno, ask); }))
        return;
    showRefusal(this, r);
    // After success and after failure alike the stored state may differ from what the grids show,
    // so both are read again. A refusal leaves them as they are.
    if (r.outcome == Banner::TOutcome::Done || r.outcome == Banner::TOutcome::Failed)
        read([&] { reload({}); });
}

// Fills the report from the template file, the approval boxes, the logo and the lines in View3. On
// false, *error holds the report's own message when loading the template or preparing the pages
// failed.
bool TON274F::prepareDocument(TReport &rep, QString *error)
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("ON274FR")))) {
        *error = rep.lastError();
        return false;
    }
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("키워드 지출 결의서"));
    rep.setMemoText(QStringLiteral("FR_titlesub"), QString());
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("15"), 994.0, 0);
    TPublicFUNC::Set_FRFm_ApprovalL(rep, TPublicFUNC::Get_sub_gulje(QStringLiteral("1E")) ? QStringLiteral("1E") : QStringLiteral("%%"),
                                    26.46, 0);
    const QString logo = PublicVar().LogoFile;
    // The logo is optional: with no setting, no such file or no picture of that name in the
    // template, the document is prepared without loading one.
    if (TPictureView *pic = rep.findPicture(QStringLiteral("FR_logo")); pic && !logo.isEmpty() && QFileInfo::exists(logo))
        pic->loadFromFile(logo);
    // The names and the values below follow the same order, year and month first and then
    // kPrinted, so a column added to that table reaches both.
    QStringList names{QStringLiteral("년월")};
    for (const auto &[field, name] : kPrinted)
        names << QString::fromUtf8(name);
    TReportDataSet rows(names);
    // Goes through the lines by their position in the grid and turns each into a record number, so
    // the printed order is the order on the screen.
    for (int pos = 0; pos < View3->recordCount(); ++pos) {
        const int rec = View3->recordAt(pos);
        QVariantList values{View3->value(rec, "YY").toString() + QLatin1Char('-') + View3->value(rec, "MM").toString()};
        for (const auto &[field, name] : kPrinted)
            values << View3->value(rec, QString::fromLatin1(field));
        rows.addRow(values);
    }
    // The rows are moved into the report and must not be used after this. Texts and data have to
    // be in place before prepare builds the pages.
    rep.setDataSet(QStringLiteral("FRDSTR"), std::move(rows));
    if (!rep.prepare()) {
        *error = rep.lastError();
        return false;
    }
    return true;
}

// Prints the lines now in View3, which belong to one document, and opens the preview. Without open
// lines it only asks for a search.
void TON274F::PrintDocument()
{
    if (!m_linesOpen) {
        TfrmRs::Info(QStringLiteral("먼저 출력 할 데이터를 조회 해 주세요..출력단위는 일련번호 입니다."));
        return;
    }
    TReport rep;
    QString error;
    bool ok = false;
    // Holds back redrawing while the lines are read; the call has to stay paired with endUpdate
    // below, before any return.
    View3->beginUpdate();
    read([&] { ok = prepareDocument(rep, &error); });
    View3->endUpdate();
    if (View3->recordCount() > 0)
        View3->setFocusedRecord(View3->recordAt(0));
    if (!ok) {
        // An empty text means prepareDocument did not get as far as setting one, for example
        // because read stopped on a failure, so no template message is shown.
        if (!error.isEmpty())
            TfrmRs::Info(QStringLiteral("출력 양식을 읽을 수 없습니다.\r\n") + error);
        return;
    }
    rep.showPreview(this);
}

// The 0 matches the VCLCD0 code in ReceiveMsg, and the 1 in PayeeEnter matches VCLCD1, so a picked
// party lands in the boxes it was asked for.
void TON274F::BillingPartyEnter()
{
    clientEnter(this, ac_cgcd, ac_cgnm, 0, QStringLiteral("A"));
    if (!ac_cgnm->text().isEmpty())
        ac_aenm->setFocus();
}

void TON274F::PersonEnter()
{
    if (ViralUi::personEnter(this, 0, ac_aenm, ac_sabn, ac_tmcd, ac_tmnm, ac_bncd))
        ac_date->setFocus();
}

void TON274F::PayeeEnter()
{
    clientEnter(this, ac_wjcd, ac_wjnm, 1, QStringLiteral("C"));
    // The code decides here, not the name: with a code the bank boxes are filled from it, without
    // one they keep what was typed and the focus stays.
    if (!ac_wjcd->text().trimmed().isEmpty()) {
        ac_redt->setFocus();
        fillBank(ac_wjcd->text().trimmed(), ac_bknm, ac_bkno, ac_bklm);
    }
}

void TON274F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vAll();
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (code == QLatin1String("MANY_ADD")) {
        const int num = params.Values("NUM").toInt();
        // A line added next must not carry the key of the line loaded before.
        m_loadedYymm.clear();
        m_loadedIlno.clear();
        // 1 starts a new document and clears both numbers. 2 adds a line to the document shown, so
        // only the line number goes. The entry boxes keep their contents either way.
        if (num == 1) {
            ac_ilno->clear();
            ac_lino->clear();
            Group4->setMode(Banner::kModeInsert);
            ac_bmyy->setFocus();
        } else if (num == 2) {
            ac_lino->clear();
            Group4->setMode(Banner::kModeInsert);
            ac_aenm->setFocus();
            ac_aenm->selectAll();
        }
    } else if (code == QLatin1String("SAVE")) {
        SaveInput();
    } else if (code == QLatin1String("CANCEL")) {
        TPublicFUNC::FormClear(className(), 0);
        TPublicFUNC::FormClear(className(), 1);
        // Clearing the form empties the amounts too, so they are set back to 0, as after a save.
        for (QLineEdit *a : {ac_amnt, ac_vamt, ac_hamt})
            a->setText(QStringLiteral("0"));
        View2->clear();
        View3->clear();
        m_documentsOpen = false;
        m_linesOpen = false;
        ac_bmyy->setFocus();
    } else if (code == QLatin1String("DELETE")) {
        DeleteTicked();
    } else if (code == QLatin1String("PRINT")) {
        PrintDocument();
    } else if (code == QLatin1String("EXCEL")) {
        if (m_linesOpen)
            TPublicFUNC::Excel_GridDown(View3, QStringLiteral("키워드 경비관리 입력현황"), QStringLiteral(" "));
        else
            TfrmRs::Info(QStringLiteral("먼저 조회 해 주세요."));
    } else if (code == QLatin1String("VCLCD0")) {
        ac_cgcd->setText(params.Values("CLCD"));
        ac_cgnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VCLCD1")) {
        ac_wjcd->setText(params.Values("CLCD"));
        ac_wjnm->setText(params.Values("CLNM"));
        // A payee picked in the pop-up arrives by message and not through PayeeEnter, so the bank
        // boxes have to be filled here as well.
        fillBank(ac_wjcd->text().trimmed(), ac_bknm, ac_bkno, ac_bklm);
    } else if (code == QLatin1String("VSANM0")) {
        ac_aenm->setText(params.Values("SANM"));
        ac_sabn->setText(params.Values("SABN"));
        ac_tmcd->setText(params.Values("TMCD"));
        ac_tmnm->setText(params.Values("TMNM"));
        ac_bncd->setText(params.Values("BNCD"));
    }
}
