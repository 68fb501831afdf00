/*
 * Runs the screen that registers viral projects for a month, with project entry boxes and grid in
 * the upper half and the selected project's keyword lines in the lower half. Clicking a project
 * row fills the boxes, remembers its month in m_loadedYymm and lists its lines; line saves, line
 * deletes and the close then work on the key that project() returns. Writes go through perform()
 * to the Viral functions, and the lists are mostly read again afterwards. m_projectsOpen and
 * m_linesOpen tell whether a grid holds a list that may be acted on. Toolbar commands and the
 * answers of lookup windows both arrive in ReceiveMsg.
 */
#include "online/viral/ON2921P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/banner/BannerPayScreen.h"
#include "online/OnlineUi.h"
#include "online/viral/ViralUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON2921F);

using namespace OnlineUi;
using namespace BannerPayColumns;
using ViralUi::showAmount;

namespace {

// Loading, saving and resetting the grid layouts all pass this one stamp, so change it here and
// not in a single call.
const QString kOn2921Stamp = QStringLiteral("20160819");

// Columns of the project grid. The hidden ones are working data: View1CellClick and tickedProjects
// read codes such as YYMM, CLCD and AESB by field name, so a column that looks unused on screen
// may still feed an entry box or a key.
QList<TGridColumn> on2921ProjectColumns()
{
    // Built apart from the list because its footer has to be set first; the footer under the
    // number then counts the projects.
    TGridColumn no = text("ILNO", "NO", 40);
    no.footer = TGridSummary::Count;
    return {TGridColumn::tick(), text("YYMM_NM", "년월", 64), no, text("CNT", "수", 30), text("KUBN_NM", "구분", 60),
            text("YGYK_NM", "영역", 70), text("CLNM", "광고주명", 110), text("BRNM", "브랜드명", 90), amount("AMNT", "청구비"),
            amount("VAMT", "부가세"), amount("AMTT", "합계"), amount("OUTS", "외주금액"), amount("NASU", "내수(청-외주)"),
            text("AENM", "담당자", 60), text("TMNM", "담당부서", 80), text("SLNM", "영업자", 60), text("SLTN", "영업팀", 80),
            text("SLDT", "영업일", 80), text("IN_DESC", "내용", 150), text("BIGO", "비고", 100), text("JSDT", "마감일", 80),
            hidden("TKEY"), hidden("YYMM"), hidden("KUBN"), hidden("YGYK"), hidden("CLCD"), hidden("BRCD"), hidden("AESB"),
            hidden("AETM"), hidden("AEBN"), hidden("SLSB"), hidden("SLTM"), hidden("SLBN"), hidden("STDT")};
}

// Columns of the line grid. WJCD and DYYK stay hidden but are read by View2CellClick, which puts
// the agency code and the agency area back into the entry boxes.
QList<TGridColumn> on2921LineColumns()
{
    TGridColumn no = text("LINO", "No", 40);
    no.footer = TGridSummary::Count;
    return {TGridColumn::tick(), no, text("WORD", "키워드", 110), amount("AMNT", "견적금액"), amount("AMVT", "견적부가세"),
            amount("AMTT", "견적합계"), text("WJNM", "대행처", 100), text("DYNM", "대행영역", 70), amount("DHMT", "대견적"),
            amount("DHVT", "대부가세"), amount("DHTT", "대합계"), amount("SUSU", "내수"), text("IN_DESC", "내용", 140),
            text("JINH_NM", "진행", 50), text("STDT", "시작일", 80), text("DSDT", "대행시작", 80), text("JIST", "지급", 36),
            hidden("WJCD"), hidden("DYYK"), hidden("JINH")};
}

// Hands back the box it was given, so that creating and locking a box fit in one expression.
// Read-only stops typing only; setText from a loaded row or a lookup still fills the box.
QLineEdit *readOnly(QLineEdit *e)
{
    e->setReadOnly(true);
    return e;
}

} // namespace

// Builds the widgets first, then fills the lists, applies the rights and connects the signals. The
// saved grid layouts are loaded near the end, after both grids have received their columns.
TON2921F::TON2921F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("바이럴 ProjectNo생성(ON2921F)"));
    setWindowState(Qt::WindowMaximized);
    auto *outer = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    outer->addWidget(split);
    auto *top = new QWidget(split);
    auto *topLay = new QVBoxLayout(top);
    topLay->setContentsMargins(0, 0, 0, 0);

    // ---- entry group
    Group1 = new TBannerEntryGroup(top);
    auto *g = new QGridLayout(Group1);
    ac_prku = readOnly(edit(Group1, "ac_prku", 1));
    ac_prku->setText(QStringLiteral("P"));
    ac_bmyy = combo(Group1, "ac_bmyy", {});
    fillYear(ac_bmyy);
    ac_bmmm = combo(Group1, "ac_bmmm", {});
    PeriodBoxes::limit(ac_bmyy, ac_bmmm);
    fillMonth(ac_bmmm);
    ac_ilno = readOnly(edit(Group1, "ac_ilno", 4));
    // The project number is not typed: it comes from a clicked row or from the number a save hands
    // back.
    ac_ilno->setEnabled(false);
    ac_clcd = edit(Group1, "ac_clcd", 5);
    ac_clnm = readOnly(edit(Group1, "ac_clnm"));
    ac_brcd = edit(Group1, "ac_brcd", 3);
    ac_brnm = readOnly(edit(Group1, "ac_brnm"));
    ac_desc = edit(Group1, "ac_desc", 100);
    ac_aenm = edit(Group1, "ac_aenm", 20);
    ac_aesb = readOnly(edit(Group1, "ac_aesb", 6));
    ac_tmnm = readOnly(edit(Group1, "ac_tmnm"));
    ac_tmcd = readOnly(edit(Group1, "ac_tmcd", 4));
    ac_bncd = readOnly(edit(Group1, "ac_bncd", 4));
    ac_slnm = edit(Group1, "ac_slnm", 20);
    ac_slsb = readOnly(edit(Group1, "ac_slsb", 6));
    ac_sltn = readOnly(edit(Group1, "ac_sltn"));
    ac_sltm = readOnly(edit(Group1, "ac_sltm", 4));
    ac_slbn = readOnly(edit(Group1, "ac_slbn", 4));
    ac_kubn = combo(Group1, "ac_kubn", {"블로그", "카페", "지식인", "모바일", "동영상", "이미지"});
    ac_ygyk = combo(Group1, "ac_ygyk", {});
    ac_amnt = ViralUi::amountBox(Group1, "ac_amnt", QStringLiteral("청구비"));
    ac_vamt = ViralUi::amountBox(Group1, "ac_vamt", QStringLiteral("부가세"));
    ac_amtt = ViralUi::amountBox(Group1, "ac_amtt", QStringLiteral("합계"));
    ac_sldt = dateBox(Group1, "ac_sldt");
    ac_bigo = edit(Group1, "ac_bigo", 200);
    ac_jsdt = dateBox(Group1, "ac_jsdt");
    // Stays locked until View1CellClick has loaded a project, since a closing date belongs to an
    // existing one; ADD locks it again.
    ac_jsdt->setEnabled(false);
    cxButton1 = new QToolButton(Group1);
    cxButton1->setText(QStringLiteral("부가처리"));
    cxButton1->setToolTip(QStringLiteral("마감, 복사이동,그리드초기화"));
    cxButton1->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(cxButton1);
    Pop_close = menu->addAction(QStringLiteral("마감처리"));
    Pop_copy = menu->addAction(QStringLiteral("복사이동"));
    Pop_init = menu->addAction(QStringLiteral("Grid초기화"));
    cxButton1->setMenu(menu);
    row(g, 0, "Pro-No", {ac_prku, ac_bmyy, ac_bmmm, ac_ilno}, 0);
    row(g, 0, "광고주", {ac_clcd, ac_clnm}, 2);
    row(g, 0, "브랜드", {ac_brcd, ac_brnm}, 4);
    row(g, 1, "내   용", {ac_desc}, 0);
    row(g, 1, "담당자", {ac_aenm, ac_aesb, ac_tmnm, ac_tmcd, ac_bncd}, 2);
    row(g, 1, "영업자", {ac_slnm, ac_slsb, ac_sltn, ac_sltm, ac_slbn}, 4);
    row(g, 2, "구   분", {ac_kubn, new QLabel(QStringLiteral("영역")), ac_ygyk}, 0);
    row(g, 2, "청구비", {ac_amnt, new QLabel(QStringLiteral("부가세")), ac_vamt, new QLabel(QStringLiteral("합계")), ac_amtt}, 2);
    row(g, 3, "영업일", {ac_sldt}, 0);
    row(g, 3, "    비 고", {ac_bigo}, 2);
    row(g, 3, "    마감일", {ac_jsdt, cxButton1}, 4);
    topLay->addWidget(Group1);

    // ---- filter row
    auto *bar = new QHBoxLayout;
    // The filter boxes carry tag 2, while the clears on this screen use 0 and 1. Loading a project
    // or emptying the line boxes therefore leaves the search conditions standing.
    ac_clcd2 = edit(top, "ac_clcd2", 5, 2);
    ac_clnm2 = readOnly(edit(top, "ac_clnm2", 0, 2));
    ac_kubn2 = combo(top, "ac_kubn2", {}, 2);
    ac_ygyk2 = combo(top, "ac_ygyk2", {}, 2);
    SearchBtn = new QPushButton(QStringLiteral("조회"), top);
    bar->addWidget(new QLabel(QStringLiteral("광고주명")));
    for (QWidget *w : std::initializer_list<QWidget *>{ac_clcd2, ac_clnm2})
        bar->addWidget(w);
    bar->addWidget(new QLabel(QStringLiteral("구분")));
    bar->addWidget(ac_kubn2);
    bar->addWidget(new QLabel(QStringLiteral("영역")));
    bar->addWidget(ac_ygyk2);
    bar->addWidget(SearchBtn);
    bar->addStretch(1);
    topLay->addLayout(bar);
    View1 = new TGridView(top);
    View1->setObjectName("View1");
    View1->setColumns(on2921ProjectColumns());
    topLay->addWidget(View1, 1);

    // ---- "세부설정"
    Group2 = new QGroupBox(QStringLiteral("세부설정"), split);
    auto *dl = new QVBoxLayout(Group2);
    auto *d = new QGridLayout;
    ac_word = edit(Group2, "ac_word", 100, 1);
    ac_lamt = ViralUi::amountBox(Group2, "ac_lamt", QStringLiteral("견적금액"));
    ac_lavt = ViralUi::amountBox(Group2, "ac_lavt", QStringLiteral("견적부가세"));
    ac_latt = ViralUi::amountBox(Group2, "ac_latt", QStringLiteral("견적합계"));
    // The amount boxes are created without a tag, so they get by hand the 1 that the other boxes
    // of this group are given at creation. clearLineFields empties by that tag and would pass over
    // them otherwise.
    for (QLineEdit *e : {ac_lamt, ac_lavt, ac_latt})
        e->setProperty("Tag", 1);
    ac_stdt = dateBox(Group2, "ac_stdt", 1);
    ac_stdt->setToolTip(QStringLiteral("키워드 시작일"));
    ac_wjcd = edit(Group2, "ac_wjcd", 5, 1);
    ac_wjnm = readOnly(edit(Group2, "ac_wjnm", 0, 1));
    ac_dyyk = combo(Group2, "ac_dyyk", {}, 1);
    ac_dhmt = ViralUi::amountBox(Group2, "ac_dhmt", QStringLiteral("대견적"));
    ac_dhvt = ViralUi::amountBox(Group2, "ac_dhvt", QStringLiteral("대부가세"));
    ac_dhtt = ViralUi::amountBox(Group2, "ac_dhtt", QStringLiteral("대합계"));
    ac_susu = ViralUi::amountBox(Group2, "ac_susu", QStringLiteral("내수"));
    // Same tag as above, for the agency amounts and the margin.
    for (QLineEdit *e : {ac_dhmt, ac_dhvt, ac_dhtt, ac_susu})
        e->setProperty("Tag", 1);
    ac_susu->setToolTip(QStringLiteral("견적 - 대견적"));
    ac_dsdt = dateBox(Group2, "ac_dsdt", 1);
    ac_dsdt->setToolTip(QStringLiteral("대대행 시작일"));
    ac_ldesc = edit(Group2, "ac_ldesc", 100, 1);
    ac_lino = readOnly(edit(Group2, "ac_lino", 3, 1));
    ac_jist = readOnly(edit(Group2, "ac_jist", 2, 1));
    InsBtn = new QPushButton(QStringLiteral("입력"), Group2);
    UpdBtn = new QPushButton(QStringLiteral("수정"), Group2);
    DelBtn = new QPushButton(QStringLiteral("삭제"), Group2);
    row(d, 0, "키워드", {ac_word}, 0);
    row(d, 0, "견적", {ac_lamt, new QLabel(QStringLiteral("부가세")), ac_lavt, new QLabel(QStringLiteral("합계")), ac_latt}, 2);
    row(d, 0, "시작일", {ac_stdt}, 4);
    row(d, 1, "대대행", {ac_wjcd, ac_wjnm, new QLabel(QStringLiteral("대영역")), ac_dyyk}, 0);
    row(d, 1, "대견적", {ac_dhmt, new QLabel(QStringLiteral("부가세")), ac_dhvt, new QLabel(QStringLiteral("합계")), ac_dhtt}, 2);
    row(d, 1, "내수", {ac_susu, new QLabel(QStringLiteral("시작일")), ac_dsdt}, 4);
    row(d, 2, "내   용", {ac_ldesc}, 0);
    row(d, 2, "", {InsBtn, UpdBtn, DelBtn, new QLabel(QStringLiteral("ilno")), ac_lino, new QLabel(QStringLiteral("jist")), ac_jist}, 2);
    dl->addLayout(d);
    View2 = new TGridView(Group2);
    View2->setObjectName("View2");
    View2->setColumns(on2921LineColumns());
    dl->addWidget(View2, 1);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    // ---- copy box
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setAutoFillBackground(true);
    auto *cp = new QHBoxLayout(Panel1);
    B_year = combo(Panel1, "B_year", {}, 2);
    fillYear(B_year);
    B_mnth = combo(Panel1, "B_mnth", {}, 2);
    PeriodBoxes::limit(B_year, B_mnth);
    fillMonth(B_mnth);
    CopyBTN = new QPushButton(QStringLiteral("처리"), Panel1);
    cxCheckBox1 = new QCheckBox(QStringLiteral("박스닫기"), Panel1);
    cp->addWidget(new QLabel(QStringLiteral("복사년월")));
    cp->addWidget(B_year);
    cp->addWidget(B_mnth);
    cp->addWidget(CopyBTN);
    cp->addWidget(cxCheckBox1);
    Panel1->adjustSize();
    Panel1->hide();

    // ---- lists, rights, wiring
    ViralUi::fillKinds({ac_kubn, ac_kubn2});
    ViralUi::fillAreas({ac_ygyk, ac_ygyk2, ac_dyyk});
    ViralUi::sessionDateOnEntry(this, {ac_sldt, ac_jsdt, ac_stdt, ac_dsdt});
    ViralUi::hangulOnEntry(this, {ac_desc, ac_aenm, ac_slnm, ac_bigo, ac_word, ac_ldesc});
    // Drops the leading T: "TON2921F" becomes "ON2921F", the name under which the rights are asked
    // for.
    const QString form = className().mid(1);
    // The right is asked once, while the form is built. The action is shared with the context
    // menus of both grids, so it is greyed there too.
    Pop_close->setEnabled(Viral::mayClose());
    // Buttons outside the toolbar follow the toolbar's rights.
    const bool save = ViralUi::maySave(form);
    CopyBTN->setEnabled(save);
    InsBtn->setEnabled(save);
    UpdBtn->setEnabled(save);
    DelBtn->setEnabled(ViralUi::mayDelete(form));

    // A click in the tick column only marks the row. Loading it as well would overwrite the entry
    // boxes each time a project is ticked for deletion or copying.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            read([&] { View1CellClick(rec); });
    });
    // The same rule for ticks as above. This handler only copies values that the grid already
    // holds and queries nothing.
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View2->tickColumn())
            View2CellClick(rec);
    });
    connect(SearchBtn, &QPushButton::clicked, this, [this] { SearchProjects(); });
    // The same menu is the right-click menu of both grids.
    for (TGridView *v : {View1, View2}) {
        // With this policy Qt builds the context menu from the widget's own actions. The button's
        // actions are added themselves, not copies, so one connection below serves the button and
        // both grids.
        v->tableView()->setContextMenuPolicy(Qt::ActionsContextMenu);
        v->tableView()->addActions(cxButton1->menu()->actions());
    }
    connect(Pop_close, &QAction::triggered, this, [this] { CloseProject(); });
    connect(Pop_copy, &QAction::triggered, this, [this] { OpenCopyBox(); });
    connect(Pop_init, &QAction::triggered, this, [this] { TPublicFUNC::GridInitReset(this, {View1, View2}, kOn2921Stamp); });
    connect(CopyBTN, &QPushButton::clicked, this, [this] { CopyBTNClick(); });
    // Hides the panel on ticking and on unticking alike. The box keeps its state while hidden, so
    // the next time the panel is open one click must close it from either state.
    connect(cxCheckBox1, &QCheckBox::toggled, this, [this] { Panel1->hide(); });
    connect(InsBtn, &QPushButton::clicked, this, [this] { ProcessLine(QStringLiteral("입력")); });
    connect(UpdBtn, &QPushButton::clicked, this, [this] { ProcessLine(QStringLiteral("수정")); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { ProcessLine(QStringLiteral("삭제")); });
    // Enter in the month box starts a new list. The lower half is emptied with it, because the
    // lines on show belong to a project picked from the previous list.
    onEnter(ac_bmmm, [this] {
        SearchProjects();
        View2->clear();
        m_linesOpen = false;
        clearLineFields();
    });
    ViralUi::checkDateOnEnter({ac_sldt, ac_stdt, ac_dsdt});
    onEnter(ac_clcd, [this] { ClientEnter(); });
    // The 1 passed here is the lookup slot and matches the ending of VCLCD1 in ReceiveMsg, which
    // fills these filter boxes; ClientEnter uses 0 and AgencyEnter 2.
    onEnter(ac_clcd2, [this] {
        if (clientEnter(this, ac_clcd2, ac_clnm2, 1, QStringLiteral("A")))
            ac_kubn2->setFocus();
    });
    onEnter(ac_brcd, [this] { BrandEnter(); });
    onEnter(ac_aenm, [this] { PersonEnter(0); });
    onEnter(ac_slnm, [this] { PersonEnter(1); });
    onEnter(ac_amnt, [this] { AmountEnter(); });
    // The total follows when the tax box is left, not when the amount is entered, so a tax figure
    // corrected by hand is the one that counts.
    onLeave(ac_vamt, [this] { showAmount(ac_amtt, Viral::total(amount(ac_amnt), amount(ac_vamt))); });
    // The closing date is the next stop only while it is open, that is, once a project has been
    // loaded; otherwise entry ends at the save button.
    onEnter(ac_bigo, [this] {
        if (ac_jsdt->isEnabled())
            ac_jsdt->setFocus();
        else
            saveButtonFocus(this);
    });
    onEnter(ac_jsdt, [this] { saveButtonFocus(this); });
    onEnter(ac_wjcd, [this] { AgencyEnter(); });
    // The line amounts work in the same two steps as the project amounts: Enter on the amount
    // proposes the tax, and leaving the tax box forms the total.
    onEnter(ac_lamt, [this] {
        showAmount(ac_lavt, Viral::vat(amount(ac_lamt)));
        THelp::focusNext(ac_lamt);
    });
    onLeave(ac_lavt, [this] { showAmount(ac_latt, Viral::total(amount(ac_lamt), amount(ac_lavt))); });
    onEnter(ac_dhmt, [this] { AgencyAmountEnter(); });
    onLeave(ac_dhvt, [this] { showAmount(ac_dhtt, Viral::total(amount(ac_dhmt), amount(ac_dhvt))); });
    // Works the margin out again at the end of the agency amounts, so that a quote changed after
    // the agency amount was entered is taken in.
    onEnter(ac_dhtt, [this] {
        showAmount(ac_susu, Viral::margin(amount(ac_lamt), amount(ac_dhmt), amount(ac_susu)));
        THelp::focusNext(ac_dhtt);
    });
    onEnter(ac_ldesc, [this] { InsBtn->setFocus(); });
    // Another name typed is another person: the found employee's codes no longer hold.
    connect(ac_aenm, &QLineEdit::textEdited, this, [this] {
        for (QLineEdit *e : {ac_aesb, ac_tmcd, ac_tmnm, ac_bncd})
            e->clear();
    });
    connect(ac_slnm, &QLineEdit::textEdited, this, [this] {
        for (QLineEdit *e : {ac_slsb, ac_sltm, ac_sltn, ac_slbn})
            e->clear();
    });
    // Must come after setColumns() on both grids, since a saved layout can only be applied to
    // columns that exist.
    TPublicFUNC::LoadGridLayouts(this, {View1, View2}, kOn2921Stamp);
    Group1->setMode(Banner::kModeInsert);
    ac_bmyy->setFocus();
}

// The grids are still alive here: Qt deletes child widgets in the base class destructor, which
// runs after this body.
TON2921F::~TON2921F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}, kOn2921Stamp); }

// Key of the project that the lines and the close refer to. With a row of "201608" loaded and the
// boxes retyped to 2016 and 09, the month in the key is still "201608". ADD and a successful save
// empty m_loadedYymm, and from then on the month comes from the boxes.
Viral::TKey TON2921F::project() const
{
    // The month boxes of a loaded project may be retyped (its own save then refuses the other
    // month); its lines and its close stay with the project they were read for, never with one
    // the boxes name now.
    if (!m_loadedYymm.isEmpty())
        return {m_loadedYymm, ac_ilno->text().trimmed()};
    return {TypedPeriod::keyOf(PeriodBoxes::text(ac_bmyy), PeriodBoxes::text(ac_bmmm)), ac_ilno->text().trimmed()};
}

// Lists the projects of the month in the boxes, narrowed by the filter row. The outcome is kept in
// m_projectsOpen, which delete, copy and export look at.
void TON2921F::SearchProjects()
{
    // An empty month box is filled with the current month in two digits, so March shows as "03".
    if (ac_bmmm->currentText().trimmed().isEmpty())
        ac_bmmm->setCurrentText(QDate::currentDate().toString(QStringLiteral("MM")));
    // The month is read from its boxes ("3" is March); boxes that hold none list nothing and say so.
    const auto month = PeriodBoxes::read(ac_bmyy, ac_bmmm);
    // The flag must fall before returning, or delete, copy and export would go on treating the
    // grid as a valid list.
    if (!month) {
        m_projectsOpen = false;
        refuseMonth({View1}, ac_bmyy, ac_bmmm);
        return;
    }
    const QString yymm = TypedPeriod::key(*month);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    list(
        View1,
        [&] {
            // Kind and area texts begin with their one-character code, so the first character is
            // the filter value. An empty box gives an empty filter.
            return Viral::projects(yymm, ac_clcd2->text().trimmed(), ac_kubn2->currentText().trimmed().left(1),
                                   ac_ygyk2->currentText().trimmed().left(1));
        },
        &m_projectsOpen);
    QApplication::restoreOverrideCursor();
}

// Empties the line entry boxes, which carry tag 1, and leaves the project boxes alone.
void TON2921F::clearLineFields()
{
    TPublicFUNC::FormClear(className(), 1);
    // Drops the chosen item as well as the text. ProcessLine sends the text of this box, so a
    // leftover would go into the next line.
    ac_dyyk->setCurrentIndex(-1);
    ac_dyyk->setCurrentText(QString());
}

// Loads one project row into the entry boxes and switches the entry to update mode. The old
// contents are cleared first, and the lines are read last, once the key of the new project is in
// place.
void TON2921F::View1CellClick(int record)
{
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)).toString(); };
    TPublicFUNC::FormClear(className(), 0);
    Group1->setMode(Banner::kModeUpdate);
    ac_prku->setText(QStringLiteral("P"));
    const QString yymm = v("YYMM");
    // Has to be set, together with ac_ilno, before LoadLines runs, because project() builds the
    // key from these two.
    m_loadedYymm = yymm;
    // The key is year then month: "201608" gives "2016" here and "08" for the month box.
    ac_bmyy->setCurrentText(yymm.left(4));
    ac_bmmm->setCurrentText(yymm.mid(4, 2));
    ac_ilno->setText(v("ILNO"));
    ac_kubn->setCurrentText(ViralUi::codeText(v("KUBN"), v("KUBN_NM")));
    ac_ygyk->setCurrentText(ViralUi::codeText(v("YGYK"), v("YGYK_NM")));
    ac_clcd->setText(v("CLCD"));
    ac_clnm->setText(v("CLNM"));
    ac_brcd->setText(v("BRCD"));
    ac_brnm->setText(v("BRNM"));
    ac_desc->setText(v("IN_DESC"));
    showAmount(ac_amnt, View1->value(record, "AMNT").toDouble());
    showAmount(ac_vamt, View1->value(record, "VAMT").toDouble());
    showAmount(ac_amtt, View1->value(record, "AMTT").toDouble());
    ac_aenm->setText(v("AENM"));
    ac_aesb->setText(v("AESB"));
    ac_tmnm->setText(v("TMNM"));
    ac_tmcd->setText(v("AETM"));
    ac_bncd->setText(v("AEBN"));
    ac_slnm->setText(v("SLNM"));
    ac_slsb->setText(v("SLSB"));
    ac_sltn->setText(v("SLTN"));
    ac_sltm->setText(v("SLTM"));
    ac_slbn->setText(v("SLBN"));
    ac_sldt->setText(v("SLDT"));
    ac_bigo->setText(v("BIGO"));
    ac_jsdt->setText(v("JSDT"));
    ac_jsdt->setEnabled(true);
    // The line in the lower boxes belonged to the project shown before; its number must not stay
    // behind under the new one.
    clearLineFields();
    LoadLines();
}

// Lists the projects again and puts the focus on one of them. The search takes its month from the
// boxes; yymm and ilno only pick the row. Both are needed because together they form the project's
// key.
void TON2921F::reloadAndSelect(const QString &yymm, const QString &ilno)
{
    SearchProjects();
    // A filter set on the grid could hide the very row that is looked for, so it is lifted first.
    if (View1->isFiltered())
        View1->clearFilter();
    View1->locateAndFocus({"YYMM", "ILNO"}, {yymm, ilno});
}

// Saves the project boxes as a new project or as a change to the loaded one, depending on the mode
// of Group1. If a box cannot be read or the save does not go through, it returns early and leaves
// the typed values for correction.
void TON2921F::SaveProject()
{
    Viral::TProjectEntry e;
    e.mode = Group1->mode();
    e.year = ac_bmyy->currentText().trimmed();
    e.month = ac_bmmm->currentText().trimmed();
    e.ilno = ac_ilno->text().trimmed();
    // Only an update has an original month. It is sent beside the month in the boxes so that a
    // changed month can be told apart and refused.
    if (e.mode == Banner::kModeUpdate)
        e.loadedYymm = m_loadedYymm;
    e.kubnText = ac_kubn->currentText();
    e.ygykText = ac_ygyk->currentText();
    e.clcd = ac_clcd->text().trimmed();
    e.brcd = ac_brcd->text().trimmed();
    e.desc = ac_desc->text();
    e.bigo = ac_bigo->text();
    // Every amount is read before anything is checked or written; a box that holds none says so.
    if (!read([&] {
            e.amnt = amount(ac_amnt);
            e.vamt = amount(ac_vamt);
            e.amtt = amount(ac_amtt);
        }))
        return;
    e.aesb = ac_aesb->text().trimmed();
    e.aetm = ac_tmcd->text().trimmed();
    e.aebn = ac_bncd->text().trimmed();
    e.slsb = ac_slsb->text().trimmed();
    e.sltm = ac_sltm->text().trimmed();
    e.slbn = ac_slbn->text().trimmed();
    e.sldt = ac_sldt->text().trimmed();
    // Receives the project number from the save; for a new project this is the first time the
    // screen learns it.
    QString ilno;
    if (!perform(this, [&] { return Viral::saveProject(e, &ilno); }))
        return;
    ac_ilno->setText(ilno);
    read([&] { reloadAndSelect(e.yymm(), ilno); });
    // Back to a new entry: number and loaded month are forgotten, so the next save does not write
    // over the project just saved. The other boxes are not cleared here.
    ac_ilno->clear();
    m_loadedYymm.clear();
    Group1->setMode(Banner::kModeInsert);
    ac_bmyy->setFocus();
}

// Keys of the ticked rows, taken from the rows themselves. The project in the entry boxes plays no
// part, so deleting and copying may concern quite different projects from the one on show.
QList<Viral::TKey> TON2921F::tickedProjects() const
{
    QList<Viral::TKey> keys;
    for (int rec : View1->tickedRecords())
        keys << Viral::TKey{View1->value(rec, "YYMM").toString(), View1->value(rec, "ILNO").toString()};
    return keys;
}

void TON2921F::DeleteProjects()
{
    // Without a valid list no keys are collected; removeProjects is still called and receives an
    // empty list.
    const QList<Viral::TKey> keys = m_projectsOpen ? tickedProjects() : QList<Viral::TKey>{};
    if (!perform(this, [&] { return Viral::removeProjects(keys, ask); }))
        return;
    read([&] { SearchProjects(); });
}

// Closes the loaded project with the date in its box; ticks are not looked at. The key is taken
// once at the start, so the row focused afterwards is the one that was closed.
void TON2921F::CloseProject()
{
    const Viral::TKey p = project();
    if (!perform(this, [&] { return Viral::closeProject(p, ac_jsdt->text(), ask); }))
        return;
    read([&] { reloadAndSelect(p.yymm, p.ilno); });
}

// Opens the copy box only when a list is there and at least one project is ticked. The copying
// itself happens in CopyBTNClick.
void TON2921F::OpenCopyBox()
{
    if (!m_projectsOpen) {
        TfrmRs::Info(QStringLiteral("Project No 데이터를 먼저 조회 해 주세요"));
        return;
    }
    if (View1->tickCount() == 0) {
        TfrmRs::Info(QStringLiteral("복사이동 할 Data를 Check 해 주세요"));
        return;
    }
    Panel1->move(0, 0);
    Panel1->raise();
    Panel1->show();
}

// Reads the ticks at the moment of copying, so ticks changed while the box was open count. The box
// closes only after a copy that went through; otherwise it stays open for another month. The
// project list is not read again here.
void TON2921F::CopyBTNClick()
{
    const QList<Viral::TKey> keys = tickedProjects();
    if (!perform(this, [&] {
            return Viral::copyProjects(className().mid(1), keys, B_year->currentText().trimmed(), B_mnth->currentText().trimmed(), ask);
        }))
        return;
    Panel1->hide();
}

// Lists the lines of the project that project() names, so a key must be in place first. Called
// after a row click and after each line change.
void TON2921F::LoadLines()
{
    list(View2, [&] { return Viral::paymentLines(project()); }, &m_linesOpen);
}

// Copies a line into the entry boxes. Its number goes into ac_lino, which ProcessLine sends along
// as the line to work on.
void TON2921F::View2CellClick(int record)
{
    auto v = [&](const char *f) { return View2->value(record, QString::fromLatin1(f)).toString(); };
    auto n = [&](const char *f) { return View2->value(record, QString::fromLatin1(f)).toDouble(); };
    clearLineFields();
    ac_lino->setText(v("LINO"));
    ac_word->setText(v("WORD"));
    ac_ldesc->setText(v("IN_DESC"));
    showAmount(ac_lamt, n("AMNT"));
    showAmount(ac_lavt, n("AMVT"));
    showAmount(ac_latt, n("AMTT"));
    ac_wjcd->setText(v("WJCD"));
    ac_wjnm->setText(v("WJNM"));
    ac_dyyk->setCurrentText(ViralUi::codeText(v("DYYK"), v("DYNM")));
    showAmount(ac_dhmt, n("DHMT"));
    showAmount(ac_dhvt, n("DHVT"));
    showAmount(ac_dhtt, n("DHTT"));
    showAmount(ac_susu, n("SUSU"));
    ac_stdt->setText(v("STDT"));
    ac_jist->setText(v("JIST"));
    ac_dsdt->setText(v("DSDT"));
}

// Serves the three line buttons; action is the Korean word for insert, update or delete. Delete
// takes the ticked lines, while the other two send the entry boxes and leave it to saveLine to
// tell them apart by the action.
void TON2921F::ProcessLine(const QString &action)
{
    const QString form = className().mid(1);
    // Fixed before anything is written, so the write and the reload that follows speak of the same
    // project.
    const Viral::TKey p = project();
    QString lino;
    if (action == QStringLiteral("삭제")) {
        // The button is disabled without the right; the routine asks again itself.
        if (!ViralUi::mayDelete(form)) {
            TfrmRs::Info(QStringLiteral("삭제 권한이 없습니다."));
            return;
        }
        // Ticks count only while a line list is open; the line shown in the entry boxes is not
        // deleted unless it is ticked.
        QStringList linos;
        if (m_linesOpen)
            for (int rec : View2->tickedRecords())
                linos << View2->value(rec, "LINO").toString();
        if (!perform(this, [&] { return Viral::removeLines(p, linos, ask); }))
            return;
    } else {
        if (!ViralUi::maySave(form)) {
            TfrmRs::Info(QStringLiteral("저장 권한이 없습니다."));
            return;
        }
        Viral::TLineEntry e;
        e.action = action;
        e.project = p;
        e.lino = ac_lino->text().trimmed();
        e.word = ac_word->text();
        e.desc = ac_ldesc->text();
        e.wjcd = ac_wjcd->text().trimmed();
        e.dyykText = ac_dyyk->currentText();
        // The amounts are read together before saveLine is called, the project's own amount among
        // them. If one cannot be read, nothing is written.
        if (!read([&] {
                e.projectAmount = amount(ac_amnt);
                e.amnt = amount(ac_lamt);
                e.amvt = amount(ac_lavt);
                e.amtt = amount(ac_latt);
                e.dhmt = amount(ac_dhmt);
                e.dhvt = amount(ac_dhvt);
                e.dhtt = amount(ac_dhtt);
                e.susu = amount(ac_susu);
            }))
            return;
        e.stdt = ac_stdt->text();
        e.dsdt = ac_dsdt->text();
        if (!perform(this, [&] { return Viral::saveLine(e, &lino); }))
            return;
    }
    // The project list is read again along with the lines. lino is filled by saveLine only, so
    // after a delete it is empty and no line is looked for.
    read([&] {
        if (View2->isFiltered())
            View2->clearFilter();
        reloadAndSelect(p.yymm, p.ilno);
        LoadLines();
        if (!lino.isEmpty())
            View2->locateAndFocus({"LINO"}, {lino});
    });
    // Clears the line number and sets the amounts to 0 but keeps keyword, agency and dates, so a
    // similar line can follow without typing them again.
    for (QLineEdit *e : {ac_lino, ac_lamt, ac_lavt, ac_latt, ac_dhmt, ac_dhvt, ac_dhtt, ac_susu})
        e->setText(e == ac_lino ? QString() : QStringLiteral("0"));
    ac_word->setFocus();
}

// The focus moves on to the brand whenever a client name stands in its box, whatever clientEnter
// returned.
void TON2921F::ClientEnter()
{
    if (clientEnter(this, ac_clcd, ac_clnm, 0, QStringLiteral("A")) && !ac_clnm->text().isEmpty())
        ac_brcd->setFocus();
    else if (!ac_clnm->text().isEmpty())
        ac_brcd->setFocus();
}

// A brand code has meaning only within a client, so the client code is required first. An empty
// brand code opens the lookup window, whose choice arrives as VBRCD0; a typed code is resolved to
// its name directly.
void TON2921F::BrandEnter()
{
    const QString clcd = ac_clcd->text().trimmed();
    if (clcd.isEmpty()) {
        TfrmRs::Info(QStringLiteral("광고주코드가 있어야 합니다."));
        return;
    }
    const QString brcd = ac_brcd->text().trimmed();
    if (brcd.isEmpty())
        openPopup(QStringLiteral("TSRbrcdF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, clcd, QString()); });
    else
        ac_brnm->setText(TPublicFUNC::Get_brnm(clcd, brcd));
    if (!ac_brnm->text().isEmpty())
        ac_desc->setFocus();
}

// One routine for both employees: slot 0 is the person in charge, slot 1 the salesperson. The slot
// matches the ending of VSANM0 and VSANM1, so an answer finds the same set of boxes.
void TON2921F::PersonEnter(int slot)
{
    const bool first = slot == 0;
    QLineEdit *name = first ? ac_aenm : ac_slnm;
    ViralUi::personEnter(this, slot, name, first ? ac_aesb : ac_slsb, first ? ac_tmcd : ac_sltm, first ? ac_tmnm : ac_sltn,
                         first ? ac_bncd : ac_slbn);
    if (!name->text().isEmpty())
        (first ? static_cast<QWidget *>(ac_slnm) : ac_sldt)->setFocus();
}

// Looks up the agency with type "B", where the client lookups use "A". The amount is selected so
// that typing replaces it.
void TON2921F::AgencyEnter()
{
    clientEnter(this, ac_wjcd, ac_wjnm, 2, QStringLiteral("B"));
    if (!ac_wjnm->text().isEmpty()) {
        ac_dhmt->setFocus();
        ac_dhmt->selectAll();
    }
}

// Proposes the tax only; the total is formed when the tax box is left.
void TON2921F::AmountEnter()
{
    showAmount(ac_vamt, Viral::vat(amount(ac_amnt)));
    THelp::focusNext(ac_amnt);
}

// Also sets the margin, which by its tooltip is the quote less the agency quote: 500,000 against
// 300,000 leaves 200,000. The margin now in the box is handed over as well.
void TON2921F::AgencyAmountEnter()
{
    showAmount(ac_dhvt, Viral::vat(amount(ac_dhmt)));
    showAmount(ac_susu, Viral::margin(amount(ac_lamt), amount(ac_dhmt), amount(ac_susu)));
    THelp::focusNext(ac_dhmt);
}

// Takes toolbar commands and lookup answers alike, told apart by the code; a code not listed here
// does nothing. The final digit of a lookup code names the boxes that asked.
void TON2921F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vAll();
        BtnShow(1, 1, 1, 1, 0, 1);
    } else if (code == QLatin1String("ADD")) {
        // Turns the entry into a new project by dropping number, loaded month and closing date.
        // The other boxes keep their contents, so a loaded project can serve as the start of the
        // next.
        ac_ilno->clear();
        ac_ilno->setEnabled(false);
        Group1->setMode(Banner::kModeInsert);
        m_loadedYymm.clear();
        ac_jsdt->clear();
        ac_jsdt->setEnabled(false);
        ac_bmyy->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        SaveProject();
    } else if (code == QLatin1String("CANCEL")) {
        // Both flags fall together with the grids. After this, delete collects no keys, and copy
        // and export ask for a search first.
        clearLineFields();
        View1->clear();
        View2->clear();
        m_projectsOpen = false;
        m_linesOpen = false;
    } else if (code == QLatin1String("DELETE")) {
        DeleteProjects();
    } else if (code == QLatin1String("EXCEL")) {
        if (m_projectsOpen)
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("바일럴 프로젝트 생성 현황"), QString());
        else
            TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요."));
    } else if (code == QLatin1String("VCLCD0")) {
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VCLCD1")) {
        ac_clcd2->setText(params.Values("CLCD"));
        ac_clnm2->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VCLCD2")) {
        ac_wjcd->setText(params.Values("CLCD"));
        ac_wjnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VBRCD0")) {
        ac_brcd->setText(params.Values("BRCD"));
        ac_brnm->setText(params.Values("BRNM"));
    } else if (code == QLatin1String("VSANM0") || code == QLatin1String("VSANM1")) {
        // The last digit chooses the set of boxes: 0 fills the person in charge, 1 the
        // salesperson, from the same five fields.
        const bool first = code.endsWith(QLatin1Char('0'));
        (first ? ac_aenm : ac_slnm)->setText(params.Values("SANM"));
        (first ? ac_aesb : ac_slsb)->setText(params.Values("SABN"));
        (first ? ac_tmnm : ac_sltn)->setText(params.Values("TMNM"));
        (first ? ac_tmcd : ac_sltm)->setText(params.Values("TMCD"));
        (first ? ac_bncd : ac_slbn)->setText(params.Values("BNCD"));
    }
}
