/*
 * Runs the entry form, search bar and grid shared by the keyword row screens, leaving amounts,
 * extra boxes and grid columns to hooks such as amountRows(), columns(), loadOwn() and
 * fillEntry(). The constructor makes the widgets, and build() must follow it to lay them out and
 * connect them. Enter walks the user from box to box, resolving codes to names; a look-up opened
 * for an empty code answers later through ReceiveMsg(), which also takes the toolbar commands. A
 * clicked row is loaded in update mode, and saveRow() gathers the boxes into one entry for
 * Keyword::save(). The mode of Group3, m_loadedYymm and m_gridOpen tie these steps together: which
 * kind of write is due, which month the loaded row came from, and whether a list is there to copy
 * or export.
 */
#include "online/keyword/KeywordFrame.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "online/OnlineUi.h"
#include "core/entry/Entered.h"
#include "core/entry/PeriodBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace OnlineUi;

TKeywordEntryScreen::TKeywordEntryScreen(const TKeywordScreenOptions &options, QWidget *parent) : TMsgForm(parent), m_opt(options)
{
    setWindowTitle(options.caption);
    Group3 = new TBannerEntryGroup(this);
    ac_ilno = edit(Group3, "ac_ilno", 3);
    // The number is never typed: View1CellClick() puts it in from the grid, and saveRow() sends it
    // back with the entry.
    ac_ilno->setReadOnly(true);
    ac_ilno->setEnabled(false);
    ac_bmyy = combo(Group3, "ac_bmyy", {});
    ac_bmmm = combo(Group3, "ac_bmmm", {});
    PeriodBoxes::limit(ac_bmyy, ac_bmmm);
    fillYear(ac_bmyy);
    fillMonth(ac_bmmm);
    ac_kubn = combo(Group3, "ac_kubn", {});
    ac_kubn->setMinimumWidth(130);
    ac_kubn->setMaximumWidth(160);
    ac_clcd = edit(Group3, "ac_clcd", 5);
    ac_clnm = edit(Group3, "ac_clnm", 40);
    ac_brcd = edit(Group3, "ac_brcd", 3);
    ac_brnm = edit(Group3, "ac_brnm", 40);
    ac_cgcd = edit(Group3, "ac_cgcd", 5);
    ac_cgnm = edit(Group3, "ac_cgnm", 40);
    ac_mecd = edit(Group3, "ac_mecd", 5);
    ac_menm = edit(Group3, "ac_menm", 40);
    ac_mscd = edit(Group3, "ac_mscd", 5);
    ac_msnm = edit(Group3, "ac_msnm", 40);
    ac_gjcd = edit(Group3, "ac_gjcd", 20);
    ac_gjcd->setToolTip(QStringLiteral("팝업창을 이용해 불러 옵니다"));
    ac_gjnm = edit(Group3, "ac_gjnm", 40);
    ac_desc = edit(Group3, "ac_desc", 100);
    ac_aenm = edit(Group3, "ac_aenm", 20);
    ac_tmcd = edit(Group3, "ac_tmcd", 4);
    ac_bncd = edit(Group3, "ac_bncd", 6);
    ac_aesb = edit(Group3, "ac_aesb", 6);
    ac_tmnm = edit(Group3, "ac_tmnm", 30);
    ac_blku = combo(Group3, "ac_blku", {});
    ac_blku->setMinimumWidth(130);
    ac_blku->setMaximumWidth(160);
    for (QLineEdit *n : {ac_gjnm, ac_tmnm})
        n->setReadOnly(true);

    // The search boxes belong to the screen and not to Group3, as they filter the list and are no
    // part of the row being entered.
    ac_clcd2 = edit(this, "ac_clcd2", 5);
    ac_clnm2 = edit(this, "ac_clnm2", 40);
    ac_mscd2 = edit(this, "ac_mscd2", 5);
    ac_msnm2 = edit(this, "ac_msnm2", 40);
    SearchBtn = new QPushButton(QStringLiteral("조회"), this);
    SearchBtn->setObjectName("SearchBtn");
    cxButton1 = new QToolButton(this);
    cxButton1->setObjectName("cxButton1");
    cxButton1->setText(QStringLiteral("부가처리"));
    cxButton1->setPopupMode(QToolButton::InstantPopup);

    View1 = new TGridView(this);
    View1->setObjectName("View1");

    // The copy panel is put in no layout. It floats over the screen, so Pop_copyClick() has to
    // place, size and raise it itself.
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setAutoFillBackground(true);
    B_year = combo(Panel1, "B_year", {});
    B_mnth = combo(Panel1, "B_mnth", {});
    PeriodBoxes::limit(B_year, B_mnth);
    fillYear(B_year);
    fillMonth(B_mnth);
    CopyBTN = new QPushButton(QStringLiteral("처리"), Panel1);
    CopyBTN->setObjectName("CopyBTN");
    cxCheckBox1 = new QCheckBox(QStringLiteral("박스닫기"), Panel1);
    cxCheckBox1->setObjectName("cxCheckBox1");
    auto *ph = new QHBoxLayout(Panel1);
    ph->addWidget(new QLabel(QStringLiteral("복사년월"), Panel1));
    ph->addWidget(B_year);
    ph->addWidget(B_mnth);
    ph->addWidget(CopyBTN);
    ph->addWidget(cxCheckBox1);
    Panel1->hide();
}

// The destructor body runs before Qt deletes the child widgets, so View1 can still be read here.
// The stamp must be the one build() loads with, or the stored layout would not be found again.
TKeywordEntryScreen::~TKeywordEntryScreen() { TPublicFUNC::SaveGridLayouts(this, {View1}, m_opt.layoutStamp); }

// Hooks for the amount rows, search bar, columns and month-end dates are called from here and not
// from the constructor, where a derived class does not exist yet and its overrides would not be
// reached.
void TKeywordEntryScreen::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *g = new QGridLayout(Group3);
    row(g, 0, "일련번호", {ac_ilno}, 0);
    row(g, 0, "적용년월", {ac_bmyy, ac_bmmm}, 2);
    row(g, 0, "구      분", {ac_kubn}, 4);
    row(g, 1, "광고주명", {ac_clcd, ac_clnm}, 0);
    row(g, 1, "브랜드명", {ac_brcd, ac_brnm}, 2);
    row(g, 1, "청구처명", {ac_cgcd, ac_cgnm}, 4);
    row(g, 2, "매체명 ", {ac_mecd, ac_menm}, 0);
    row(g, 2, m_opt.mediaCompanyCaption, {ac_mscd, ac_msnm}, 2);
    row(g, 2, "계정No", {ac_gjcd, ac_gjnm}, 4);
    row(g, 3, "내용", {ac_desc}, 0);
    row(g, 3, "담당자", {ac_aenm, ac_tmcd, ac_bncd, ac_aesb, ac_tmnm}, 2);
    amountRows(g, 4);
    // rowCount() is read after amountRows() has run, so this row lands below however many rows the
    // screen added there.
    row(g, g->rowCount(), "발행방법", {ac_blku}, 0);
    outer->addWidget(Group3);

    auto *bar = new QHBoxLayout;
    buildSearchBar(bar);
    bar->addWidget(SearchBtn);
    bar->addWidget(cxButton1);
    bar->addStretch(1);
    outer->addLayout(bar);
    outer->addWidget(View1, 1);

    // The list must not be empty, since its first entry is changed by index. The columns are set
    // before the stored layout is loaded, because the layout applies to columns that already
    // exist.
    QList<TGridColumn> cols = columns();
    // The header of "S" unticks first, then ticks, alternately.
    cols[0].tag = 0;
    View1->setColumns(cols);
    TPublicFUNC::LoadGridLayouts(this, {View1}, m_opt.layoutStamp);
    Pop_6 = TPublicFUNC::AddGridInitMenu(this, {View1}, m_opt.layoutStamp);
    Pop_6->setObjectName("Pop_6");
    // One action serves both the table view and the button menu, so the single connection below
    // covers both ways in.
    Pop_copy = new QAction(QStringLiteral("복사이동"), this);
    Pop_copy->setObjectName("Pop_copy");
    View1->tableView()->addAction(Pop_copy);
    auto *APop = new QMenu(cxButton1);
    APop->setObjectName("APop");
    APop->addAction(Pop_6);
    APop->addAction(Pop_copy);
    cxButton1->setMenu(APop);

    connect(Pop_copy, &QAction::triggered, this, [this] { Pop_copyClick(); });
    connect(CopyBTN, &QPushButton::clicked, this, [this] { CopyBTNClick(); });
    // The check box works as a close button. It is unticked again for the next opening, and
    // setChecked() does not emit clicked(), so the handler does not call itself.
    connect(cxCheckBox1, &QCheckBox::clicked, this, [this] {
        Panel1->hide();
        cxCheckBox1->setChecked(false);
    });
    connect(SearchBtn, &QPushButton::clicked, this, [this] { LoadGrid(); });
    // Clicks in the tick column are left out, so ticking rows for a delete or copy does not
    // overwrite what is being typed in the boxes.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    onEnter(ac_bmmm, [this] {
        LoadGrid();
        ac_kubn->setFocus();
    });
    onEnter(ac_clcd, [this] { ClientEnter(); });
    onEnter(ac_brcd, [this] { BrandEnter(); });
    onEnter(ac_cgcd, [this] { BillingPartyEnter(); });
    for (QLineEdit *e : {ac_clnm, ac_brnm, ac_clnm2})
        onEnter(e, [this] { BillingPartyEnter(); });
    onEnter(ac_mecd, [this] { MediumEnter(); });
    onEnter(ac_mscd, [this] { MediaCompanyEnter(); });
    onEnter(ac_gjcd, [this] { AccountEnter(); });
    onEnter(ac_aenm, [this] { PersonEnter(); });
    onEnter(ac_blku, [this] { saveButtonFocus(this); });
    // Another name typed is another person: the found employee's codes no longer hold.
    connect(ac_aenm, &QLineEdit::textEdited, this, [this] {
        // textEdited comes from typing only, not from setText(). That is why takePerson() and
        // View1CellClick() can fill the name and the codes in any order without the codes being
        // wiped here.
        for (QLineEdit *e : {ac_aesb, ac_tmcd, ac_tmnm, ac_bncd})
            e->clear();
    });
    // Each box that eventFilter() handles on focus must be in this list. ac_kubn is watched in
    // either case, and the filter itself checks whether its list is to be reloaded.
    QList<QWidget *> watched{ac_bmyy, ac_bmmm, ac_kubn, ac_blku, B_year, B_mnth};
    for (QLineEdit *e : hangulBoxes())
        watched << e;
    for (QWidget *w : watched)
        w->installEventFilter(this);
    for (QLineEdit *d : monthEndDates())
        Entry::onEntered(d, [this, d] {
            // Without monthEndAlways a date already in the box stays, and only an empty box gets
            // the proposal. With it, the date is set again on each entry.
            if (!m_opt.monthEndAlways && !d->text().isEmpty())
                return;
            // The last day of the applied month as read; none while the boxes hold no month.
            const auto m = PeriodBoxes::read(ac_bmyy, ac_bmmm);
            d->setText(m ? TPublicFUNC::Get_Last_Date(TypedPeriod::firstDay(*m)) : QString());
            d->selectAll();
        });
    // The kinds are read once here, or on each entry into the box by eventFilter(), depending on
    // the option. The first kind is chosen only when none is set.
    if (!m_opt.kindsOnEveryEntry)
        read([&] {
            loadList(ac_kubn, m_opt.kindList);
            if (ac_kubn->currentText().isEmpty() && ac_kubn->count() > 0)
                ac_kubn->setCurrentIndex(0);
        });
    Keys::firstFocus(this, ac_bmyy);
}

// The slots 3 and 4 passed here are the positions of these two pairs in clientSlots(). A changed
// number would send the look-up's answer to other boxes.
void TKeywordEntryScreen::buildSearchBar(QHBoxLayout *bar)
{
    bar->addWidget(new QLabel(QStringLiteral("광고주")));
    bar->addWidget(ac_clcd2);
    bar->addWidget(ac_clnm2);
    bar->addWidget(new QLabel(QStringLiteral("매체사")));
    bar->addWidget(ac_mscd2);
    bar->addWidget(ac_msnm2);
    onEnter(ac_clcd2, [this] {
        codeName(ac_clcd2, ac_clnm2, 3, QStringLiteral("A"));
        ac_mscd2->setFocus();
    });
    onEnter(ac_mscd2, [this] {
        codeName(ac_mscd2, ac_msnm2, 4, QStringLiteral("B"));
        SearchBtn->setFocus();
    });
}

// The position in this list is the slot number given to codeName() and returned as the last digit
// of the "VCLCD" message. For example "VCLCD2" fills ac_mscd and ac_msnm. Add new pairs at the
// end, since a reordering would break the numbers used by the callers.
QList<std::pair<QLineEdit *, QLineEdit *>> TKeywordEntryScreen::clientSlots() const
{
    return {{ac_clcd, ac_clnm}, {ac_cgcd, ac_cgnm}, {ac_mscd, ac_msnm}, {ac_clcd2, ac_clnm2}, {ac_mscd2, ac_msnm2}};
}

// The box MediumEnter() moves to once the medium has a name.
QWidget *TKeywordEntryScreen::afterMedium() const { return ac_mscd; }

// Asked by build() to install the filter and again by eventFilter() on focus, so the answer has to
// stay the same after build().
QList<QLineEdit *> TKeywordEntryScreen::hangulBoxes() const
{
    QList<QLineEdit *> boxes{ac_desc, ac_aenm};
    if (m_opt.hangulPersonCodes)
        boxes << ac_tmcd << ac_bncd << ac_aesb;
    return boxes;
}

QString TKeywordEntryScreen::value(int record, const char *field) const
{
    return View1->value(record, QString::fromLatin1(field)).toString();
}

QList<TGridColumn> TKeywordEntryScreen::leadColumns()
{
    return {TGridColumn::tick(),
            TGridColumn::text("YYMM", "적용년월", 60),
            TGridColumn::text("ILNO", "ILNO", 36),
            TGridColumn::text("KUBN_NM", "구분", 60),
            TGridColumn::text("CLNM", "광고주명", 100),
            TGridColumn::text("BRNM", "브랜드명", 90),
            TGridColumn::text("CGNM", "청구처명", 100),
            TGridColumn::text("MSNM", "매체사명", 90),
            TGridColumn::text("GJNM", "계정명", 90)};
}

// These columns carry codes that the visible ones show as names. TKEY matters most: tickedKeys()
// builds the keys for delete and copy from it, and View1CellClick() takes the stored month from
// it.
QList<TGridColumn> TKeywordEntryScreen::hiddenColumns()
{
    QList<TGridColumn> cols;
    const std::pair<const char *, const char *> hidden[] = {
        {"TKEY", "TKEY"}, {"KUBN", "KUBN"}, {"CLCD", "CLCD"}, {"BRCD", "BRCD"}, {"CGCD", "CGCD"}, {"MSCD", "MSCD"}, {"GJCD", "GJCD"},
        {"MECD", "MECD"}, {"AESB", "AESB"}, {"AETM", "AETM"}, {"AEBN", "AEBN"}, {"BLKU", "BLKU"}, {"INSB", "입력자"}, {"MOSB", "수정자"}};
    for (const auto &[field, caption] : hidden) {
        TGridColumn c = TGridColumn::text(field, caption, 60);
        c.visible = false;
        cols << c;
    }
    return cols;
}

TGridColumn TKeywordEntryScreen::amountColumn(const char *field, const char *caption, bool sum)
{
    // The mask has sections for positive, negative and zero values, the last one left empty:
    // 1234567 reads 1,234,567 and -5000 reads -5,000.
    TGridColumn c = TGridColumn::number(field, caption, QStringLiteral("#,##0;-#,##0;"), 90);
    if (sum)
        c.footer = TGridSummary::Sum;
    return c;
}

// The box is parsed and written back on leaving, so 1500000 becomes 1,500,000, and a typed 0 ends
// as an empty box because showAmount() clears on zero.
QLineEdit *TKeywordEntryScreen::amountBox(const char *name, const QString &caption)
{
    QLineEdit *e = OnlineUi::amountBox(Group3, QString::fromLatin1(name), caption);
    e->setMaximumWidth(130);
    // Typed digits get their separators when the box is left.
    onLeave(e, [e] { showAmount(e, amount(e)); });
    return e;
}

void TKeywordEntryScreen::showAmount(QLineEdit *box, double value)
{
    if (value == 0)
        box->clear();
    else
        setAmount(box, value);
}

// Refills the list without losing the choice: clear() also drops the current text, so it is kept
// first and set again at the end. Callers pick the first item themselves if nothing is set
// afterwards.
void TKeywordEntryScreen::loadList(QComboBox *box, const QString &kind)
{
    const QString keep = box->currentText();
    box->clear();
    const QString items = TOnline::Get_ON_kubn_Result(kind);
    // Splitting an empty string yields one empty item, which would add a blank line to the list.
    if (!items.isEmpty())
        box->addItems(items.split(QLatin1Char('\r')));
    box->setCurrentText(keep);
}

// Prepares a box at the moment it gets the focus: year, month and kind lists get a default and the
// text boxes their input mode. The event is then passed to the base class and not swallowed, so
// normal focus handling goes on.
bool TKeywordEntryScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == ac_bmyy || watched == B_year) {
            // The years are rebuilt on each entry, so a screen left open past New Year still
            // offers the right ones. The text is saved before clear() and replaced by the current
            // year only if it was empty.
            auto *year = static_cast<QComboBox *>(watched);
            const QString keep = year->currentText();
            year->clear();
            year->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r')));
            year->setCurrentText(keep.isEmpty() ? QString::number(QDate::currentDate().year()) : keep);
        } else if (watched == ac_bmmm || watched == B_mnth) {
            auto *month = static_cast<QComboBox *>(watched);
            // Written with two digits, such as 03 for March, and only into an empty box, so a
            // month already chosen is not moved to the current one.
            if (month->currentText().isEmpty())
                month->setCurrentText(QDate::currentDate().toString(QStringLiteral("MM")));
        } else if ((watched == ac_kubn && m_opt.kindsOnEveryEntry) || watched == ac_blku) {
            auto *box = static_cast<QComboBox *>(watched);
            read([&] {
                loadList(box, watched == ac_kubn ? m_opt.kindList : QStringLiteral("4"));
                if (box->currentText().isEmpty() && box->count() > 0)
                    box->setCurrentIndex(0);
            });
        } else if (hangulBoxes().contains(watched)) {
            // The input mode is switched only if the user's configuration asks for it.
            if (THelp::F_GETBOOL(QStringLiteral("srconfigf"), QStringLiteral("ckkeyboard")))
                THelp::SetImeInputMode(static_cast<QWidget *>(watched), imHangul);
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

// The class name and slot go with the request so that the answer finds its way back as "VCLCD"
// plus the slot, which ReceiveMsg() resolves through clientSlots().
void TKeywordEntryScreen::openClientLookup(int slot, const QString &kind)
{
    openPopup(QStringLiteral("TSRclcdF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), slot, kind); });
}

// With an empty code the look-up is opened and the name is left to its answer; otherwise the name
// is fetched for the trimmed code. Callers test the name box afterwards and move on only if it
// holds something.
void TKeywordEntryScreen::codeName(QLineEdit *code, QLineEdit *name, int slot, const QString &kind)
{
    if (code->text().trimmed().isEmpty())
        openClientLookup(slot, kind);
    else
        name->setText(TPublicFUNC::Get_clnm(code->text().trimmed()));
}

// The billing party is set again on each Enter in the advertiser code, so one chosen earlier gives
// way to the advertiser. Only the move to the brand depends on a name being present.
void TKeywordEntryScreen::ClientEnter()
{
    codeName(ac_clcd, ac_clnm, 0, QStringLiteral("A"));
    // The advertiser is proposed as the billing party.
    ac_cgcd->setText(ac_clcd->text());
    ac_cgnm->setText(ac_clnm->text());
    if (!ac_clnm->text().isEmpty())
        ac_brcd->setFocus();
}

// A brand code is looked up together with its advertiser, so the advertiser code must be there
// first; without it nothing is opened or changed.
void TKeywordEntryScreen::BrandEnter()
{
    const QString clcd = ac_clcd->text().trimmed();
    if (clcd.isEmpty()) {
        TfrmRs::Info(QStringLiteral("광고주코드가 있어야 합니다."));
        return;
    }
    const QString brcd = ac_brcd->text().trimmed();
    if (brcd.isEmpty())
        openPopup(QStringLiteral("TSRbrcdF"),
                  [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, clcd, ac_brcd->text()); });
    else
        ac_brnm->setText(TPublicFUNC::Get_brnm(clcd, brcd));
    if (!ac_brnm->text().isEmpty())
        ac_cgcd->setFocus();
}

void TKeywordEntryScreen::BillingPartyEnter()
{
    codeName(ac_cgcd, ac_cgnm, 1, QStringLiteral("A"));
    if (!ac_cgnm->text().isEmpty())
        ac_mecd->setFocus();
}

void TKeywordEntryScreen::MediumEnter()
{
    const QString mecd = ac_mecd->text().trimmed();
    if (mecd.isEmpty())
        openPopup(QStringLiteral("TSRmecdF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, QStringLiteral("6")); });
    else
        ac_menm->setText(TMedia::Get_menm(mecd));
    // The code is read from the box again, since the look-up may have filled it after mecd was
    // taken. Only the media company's code is proposed here; its name comes when Enter is pressed
    // in ac_mscd.
    if (!ac_mecd->text().trimmed().isEmpty())
        ac_mscd->setText(TMedia::Get_mecd_mscd(ac_mecd->text().trimmed()));
    if (!ac_menm->text().isEmpty())
        afterMedium()->setFocus();
}

// mediaCompanyChosen() runs after codeName(), so it sees the boxes as just updated, and it runs
// even if no name was found.
void TKeywordEntryScreen::MediaCompanyEnter()
{
    codeName(ac_mscd, ac_msnm, 2, m_opt.mediaCompanyKind);
    mediaCompanyChosen();
    if (!ac_msnm->text().isEmpty())
        ac_gjcd->setFocus();
}

// An account is looked up within its media company, so that code has to be present before either
// the look-up or the name query can run.
void TKeywordEntryScreen::AccountEnter()
{
    const QString mscd = ac_mscd->text().trimmed();
    if (mscd.isEmpty()) {
        TfrmRs::Info(m_opt.noMediaCompany);
        return;
    }
    if (ac_gjcd->text().trimmed().isEmpty())
        openPopup(QStringLiteral("TSRONgjcdF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, mscd); });
    else
        ac_gjnm->setText(TOnline::Get_ON_gjnm(mscd, ac_gjcd->text().trimmed()));
    // The result is left in the shared PublicVar().CodeRet, so it has to be read right after the
    // call, before another query can overwrite it. The account code is read anew because the
    // look-up may have supplied it.
    TOnline::Get_KLGU_BLKU_Result(mscd, ac_gjcd->text().trimmed());
    ac_blku->setCurrentText(PublicVar().CodeRet[3]);
    if (!ac_gjnm->text().isEmpty())
        ac_desc->setFocus();
}

// Sets the name and its codes together, so a name is not left with another employee's number or
// team. Both the name search and the "VSANM0" answer end here.
void TKeywordEntryScreen::takePerson(const QString &name, const QString &sabn, const QString &tmcd, const QString &tmnm,
                                     const QString &bncd)
{
    ac_aenm->setText(name);
    ac_aesb->setText(sabn);
    ac_tmcd->setText(tmcd);
    ac_tmnm->setText(tmnm);
    ac_bncd->setText(bncd);
}

void TKeywordEntryScreen::PersonEnter()
{
    const QString name = ac_aenm->text().trimmed();
    if (name.isEmpty()) {
        openPopup(QStringLiteral("TSRnameF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, QString()); });
    } else {
        TPublicFUNC::Get_sanm(name, className(), 0);
        // An employee number already in the box wins: the shared EmpRet values are taken only
        // while ac_aesb is empty, which typing a new name makes sure of. The indexes follow the
        // parameter order of takePerson(): name 2, number 1, team code 4, team name 6, then 3 for
        // ac_bncd.
        const TPublicVar &v = PublicVar();
        // Several matches: the employee look-up has answered already.
        if (v.SanmCount != 2 && ac_aesb->text().isEmpty())
            takePerson(v.EmpRet[2], v.EmpRet[1], v.EmpRet[4], v.EmpRet[6], v.EmpRet[3]);
    }
    if (!ac_aesb->text().isEmpty())
        afterPerson()->setFocus();
}

void TKeywordEntryScreen::LoadGrid()
{
    // The month listed is read from its boxes ("3" is March); boxes that hold no month list
    // nothing and say so.
    if (!PeriodBoxes::read(ac_bmyy, ac_bmmm)) {
        // list() gets the flag to maintain, but it is not reached on this path. Without this reset
        // the copy and the export would still take the screen as listed.
        m_gridOpen = false;
        refuseMonth({View1}, ac_bmyy, ac_bmmm);
        return;
    }
    list(View1, [&] { return listRows(); }, &m_gridOpen);
}

// Relies on LoadGrid() having checked the month boxes first, since the key is built from their
// text without a check here. The same m_opt.chng goes into the save and the copy.
QSqlQuery TKeywordEntryScreen::listRows()
{
    return Keyword::list(m_opt.chng, TypedPeriod::keyOf(PeriodBoxes::text(ac_bmyy), PeriodBoxes::text(ac_bmmm)), ac_clcd2->text().trimmed(),
                         ac_mscd2->text().trimmed());
}

QList<Keyword::TKey> TKeywordEntryScreen::tickedKeys() const
{
    QList<Keyword::TKey> keys;
    for (int rec : View1->tickedRecords())
        keys << Keyword::TKey::of(value(rec, "TKEY"));
    return keys;
}

// The form is cleared before anything is filled, so nothing of the previous row remains. loadOwn()
// comes last for the same reason: values the screen sets itself would otherwise be wiped.
void TKeywordEntryScreen::View1CellClick(int record)
{
    if (record < 0)
        return;
    TPublicFUNC::FormClear(className(), 0);
    Group3->setMode(Banner::kModeUpdate);
    const QString yymm = value(record, "YYMM");
    // Keeps the month the row is stored under, the first six characters of TKEY such as 202403.
    // The user may change the month boxes before saving, and saveRow() still has to name the row's
    // old month.
    m_loadedYymm = value(record, "TKEY").left(6);
    // YYMM holds a separator after the year: from 2024-03, left(4) gives 2024 and mid(5, 2) gives
    // 03.
    ac_bmyy->setCurrentText(yymm.left(4));
    ac_bmmm->setCurrentText(yymm.mid(5, 2));
    ac_ilno->setText(value(record, "ILNO"));
    // The text is put together in the "code.name" form used by the combo boxes, with blanks
    // removed from the name: code 1 and name "A B" give "1.AB".
    ac_kubn->setCurrentText(value(record, "KUBN") + QLatin1Char('.') + value(record, "KUBN_NM").remove(QLatin1Char(' ')));
    const std::pair<QLineEdit *, const char *> boxes[] = {
        {ac_clcd, "CLCD"}, {ac_clnm, "CLNM"}, {ac_brcd, "BRCD"}, {ac_brnm, "BRNM"}, {ac_cgcd, "CGCD"},   {ac_cgnm, "CGNM"},
        {ac_mecd, "MECD"}, {ac_menm, "MENM"}, {ac_mscd, "MSCD"}, {ac_msnm, "MSNM"}, {ac_gjcd, "GJCD"},   {ac_gjnm, "GJNM"},
        {ac_desc, "IN_DESC"}, {ac_aenm, "AENM"}, {ac_bncd, "AEBN"}, {ac_tmcd, "AETM"}, {ac_tmnm, "TMNM"}, {ac_aesb, "AESB"}};
    for (const auto &[box, field] : boxes)
        box->setText(value(record, field));
    const QString blku = value(record, "BLKU");
    // Without the test for an empty code the box would show a lone dot.
    ac_blku->setCurrentText(blku.isEmpty() ? QString() : blku + QLatin1Char('.') + value(record, "BLKU_NM").remove(QLatin1Char(' ')));
    loadOwn(record);
}

// Gathers the shared boxes, then lets fillEntry() add or replace values, so it has to come after
// the common fields. The codes are trimmed, while the description goes as typed.
Banner::TResult TKeywordEntryScreen::saveRow(QString *savedIlno)
{
    Keyword::TRowEntry e;
    e.mode = mode();
    e.chng = m_opt.chng;
    e.ilno = ac_ilno->text().trimmed();
    // Only an update names an earlier month. For a new row it stays empty, even if m_loadedYymm
    // still holds a value from a row clicked before "ADD".
    e.loadedYymm = e.mode == Banner::kModeUpdate ? m_loadedYymm : QString();
    e.year = ac_bmyy->currentText().trimmed();
    e.month = ac_bmmm->currentText().trimmed();
    e.kubnText = ac_kubn->currentText();
    e.blkuText = ac_blku->currentText();
    e.clcd = ac_clcd->text().trimmed();
    e.brcd = ac_brcd->text().trimmed();
    e.cgcd = ac_cgcd->text().trimmed();
    e.mscd = ac_mscd->text().trimmed();
    e.gjcd = ac_gjcd->text().trimmed();
    e.mecd = ac_mecd->text().trimmed();
    e.desc = ac_desc->text();
    e.aebn = ac_bncd->text().trimmed();
    e.aetm = ac_tmcd->text().trimmed();
    e.aesb = ac_aesb->text().trimmed();
    fillEntry(e);
    return Keyword::save(e, savedIlno);
}

Banner::TResult TKeywordEntryScreen::removeRows(const QList<Keyword::TKey> &keys) { return Keyword::remove(keys, mode(), ask); }

Banner::TResult TKeywordEntryScreen::copyRows(const QList<Keyword::TKey> &keys, const QString &year, const QString &month)
{
    // mid(1) drops the leading letter of the class name, so TON272F would become ON272F.
    // Pop_copyClick() asks mayWrite() with the same form of the name, and the two must agree.
    return Keyword::copy(className().mid(1), keys, year, month, m_opt.chng, ask);
}

// On failure everything stays as typed, mode included, so the user can correct it and save again.
// On success the list is reloaded from the month still in the boxes before the form returns to
// insert mode.
void TKeywordEntryScreen::SaveInput()
{
    QString ilno;
    if (!perform(this, [&] { return saveRow(&ilno); }))
        return;
    // A filter could hide the row just saved, and locateAndFocus() would then have nothing to go
    // to.
    if (View1->isFiltered())
        View1->clearFilter();
    LoadGrid();
    View1->locateAndFocus({"ILNO"}, {ilno});
    ac_ilno->clear();
    clearAfterSave();
    Keys::firstFocus(this, ac_bmyy);
    // Back to insert mode with no loaded month, so the next save starts a new row and does not
    // write over this one.
    Group3->setMode(Banner::kModeInsert);
    m_loadedYymm.clear();
}

void TKeywordEntryScreen::DeleteTicked()
{
    // The keys are collected before the question is asked, and the list is reloaded only if the
    // delete went through, so a refusal leaves the ticks in place.
    const QList<Keyword::TKey> keys = tickedKeys();
    if (perform(this, [&] { return removeRows(keys); }))
        LoadGrid();
}

// Only opens the panel; the copy itself runs from CopyBTNClick(). It needs an open list and at
// least one tick, and the write right is checked at each opening.
void TKeywordEntryScreen::Pop_copyClick()
{
    if (!m_gridOpen) {
        TfrmRs::Info(QStringLiteral("데이터를 먼저 조회 해 주세요"));
        return;
    }
    if (View1->tickCount() == 0) {
        TfrmRs::Info(QStringLiteral("복사이동 할 Data를 Check 해 주세요"));
        return;
    }
    // The copy writes rows as "SAVE" does: without the add/save right it stays off.
    CopyBTN->setEnabled(Keyword::mayWrite(className().mid(1)));
    // Raised because the panel shares its parent with the grid and the entry group, which could
    // otherwise cover it.
    Panel1->move(8, 8);
    Panel1->adjustSize();
    Panel1->raise();
    Panel1->show();
}

void TKeywordEntryScreen::CopyBTNClick()
{
    // The ticks are read now and not when the panel was opened, so changes made in the grid
    // meanwhile count. After a failure the panel stays open for another month to be chosen.
    const QList<Keyword::TKey> keys = tickedKeys();
    if (!perform(this, [&] { return copyRows(keys, B_year->currentText().trimmed(), B_mnth->currentText().trimmed()); }))
        return;
    Panel1->hide();
    // Lists the month in the entry boxes again, not the target month in B_year and B_mnth.
    LoadGrid();
    if (View1->isFiltered())
        View1->clearFilter();
}

void TKeywordEntryScreen::PrintHandOver()
{
    TOnline::SET_RET_info();
    TPublicVar &v = PublicVar();
    // The order is an agreement with the print screen, which finds the values by position:
    // handed[0], the year, goes to RetInfo[1] and handed[8], the print kind, to RetInfo[9]. A
    // value added here also needs the loop bound of 11 raised.
    const QString handed[] = {ac_bmyy->currentText().trimmed(), ac_bmmm->currentText().trimmed(), ac_cgcd->text().trimmed(),
                             ac_cgnm->text(), ac_clcd->text().trimmed(), ac_clnm->text(), ac_brcd->text().trimmed(),
                             ac_brnm->text(), m_opt.printKind, ac_mscd->text().trimmed(), ac_msnm->text()};
    for (int i = 0; i < 11; ++i)
        v.RetInfo[i + 1] = handed[i];
    showScreen(QStringLiteral("TON272F"));
}

// Takes two sorts of messages: toolbar commands by their plain name, and look-up answers whose
// code starts with V and ends in the slot the request was sent with. A code that matches none of
// them has no effect.
void TKeywordEntryScreen::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (code == QLatin1String("ADD")) {
        // The other boxes keep their contents, so a new row can be entered starting from the last
        // one; the number is cleared because it belongs to the old row.
        Group3->setMode(Banner::kModeInsert);
        ac_ilno->clear();
        ac_ilno->setEnabled(false);
        ac_bmyy->setFocus();
        if (ac_bmyy->lineEdit())
            ac_bmyy->lineEdit()->selectAll();
    } else if (code == QLatin1String("SAVE")) {
        SaveInput();
    } else if (code == QLatin1String("CANCEL")) {
        // The flag is reset along with the grid, so copy and export ask for a new list first.
        View1->clear();
        m_gridOpen = false;
        TPublicFUNC::FormClear(className(), 0);
        ac_bmyy->setFocus();
    } else if (code == QLatin1String("DELETE")) {
        DeleteTicked();
    } else if (code == QLatin1String("PRINT")) {
        PrintHandOver();
    } else if (code == QLatin1String("EXCEL")) {
        if (m_gridOpen)
            TPublicFUNC::Excel_GridDown(View1, m_opt.excelTitle, QString());
        else
            TfrmRs::Info(Banner::msgNotListed());
    } else if (code.startsWith(QLatin1String("VCLCD")) && code.size() == 6) {
        const auto boxes = clientSlots();
        // digitValue() gives -1 for a character that is no digit, so the range test below drops
        // both "VCLCDx" and a slot beyond the list.
        const int slot = code.at(5).digitValue();
        if (slot < 0 || slot >= boxes.size())
            return;
        boxes[slot].first->setText(params.Values("CLCD"));
        boxes[slot].second->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VBRCD0")) {
        ac_brcd->setText(params.Values("BRCD"));
        ac_brnm->setText(params.Values("BRNM"));
    } else if (code == QLatin1String("VMECD0")) {
        ac_mecd->setText(params.Values("MECD"));
        ac_menm->setText(params.Values("MENM"));
    } else if (code == QLatin1String("VGJCD0")) {
        ac_gjcd->setText(params.Values("GJCD"));
        ac_gjnm->setText(params.Values("GJNM"));
    } else if (code == QLatin1String("VSANM0")) {
        takePerson(params.Values("SANM"), params.Values("SABN"), params.Values("TMCD"), params.Values("TMNM"), params.Values("BNCD"));
    }
}
