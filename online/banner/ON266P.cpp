/*
 * Runs the screen that settles provisional payments. Picking a project fills View3 with its
 * charges, picking a charge fills View1 with the settlements made against it, and the entry group
 * between the two grids adds or changes one settlement. The project number and ac_ilno together
 * select the lower list, so a charge has to be picked before its settlements can be searched.
 * Every write goes through BannerCharge and is followed by a reload that walks the same chain
 * again. Printing is handed to another screen through shared return slots and messages.
 */
#include "online/banner/ON266P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/OnlineUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON266F);

using namespace OnlineUi;
using namespace BannerPayColumns;

namespace {

// There is no tick column here, unlike in settleColumns(): a charge is only picked on this screen,
// while settlements are ticked for deletion.
QList<TGridColumn> on266ChargeColumns()
{
    return {text("ILNO", "ILNO", 40),       text("DTNO", "DTNO", 36),     text("YYMM", "적용년월", 64), text("KUBN_NM", "충전구분"),
            text("MSNM", "거래처명", 100),  text("IN_DESC", "내용", 160), amount("WJMT", "충전금액"),  amount("WJVT", "충부가세"),
            amount("HAP", "충전합계"),      text("JIDT", "지급일", 80),   text("JIST", "지급", 36),     text("JS2", "정산", 36),
            hidden("KUBN"),                 hidden("MSCD"),               hidden("VTSA"),               hidden("SGKU"),
            hidden("SGUL"),                 hidden("INDT"),               hidden("SEQN"),               hidden("TKEY")};
}

// The field names must match the strings that View1CellClick() and DataDelete() ask for. Hidden
// fields count too: the payee code and the VAT mark are read back from MSCD and VTSA.
QList<TGridColumn> settleColumns()
{
    TGridColumn ilno = text("ILNO", "ILNO", 40);
    ilno.footer = TGridSummary::Count;
    return {TGridColumn::tick(),        ilno,                          text("DTNO", "DTNO", 36),     text("YYMM", "적용년월", 64),
            text("KUBN_NM", "충전구분"), text("IN_DESC2", "내용", 160), text("MSNM", "정산처명", 100), amount("WJMT", "정산금액"),
            amount("WJVT", "정부가세"), amount("HAP", "정산합계"),      text("JIDT", "정산일", 80),   text("INDT", "입력일", 80),
            text("SETT", "결제", 40),    text("JIST2", "정산", 40),     hidden("KUBN"),               hidden("MSCD"),
            hidden("VTSA"),             hidden("SGKU"),                hidden("SGUL"),               hidden("SGST"),
            hidden("SGDT"),             hidden("TKEY")};
}

} // namespace

TON266F::TON266F(QWidget *parent) : TBannerPayScreen(Banner::TProjectListKind::ChargeCount, parent)
{
    setWindowTitle(QStringLiteral("배너 가지급(충전)정산(ON266F)"));
    auto *outer = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    outer->addWidget(split);
    buildProjectSearch(split, QStringLiteral("가지급(충전) 건수"));
    ac_prku->setEnabled(false);

    View3 = new TGridView(split);
    View3->setObjectName("View3");
    View3->setColumns(on266ChargeColumns());

    auto *middle = new QWidget(split);
    auto *mv = new QVBoxLayout(middle);
    mv->setContentsMargins(0, 0, 0, 0);
    auto *chosen = new QHBoxLayout;
    // The final argument 2 puts the fields of the picked charge in clear group 2. FormClear with 0
    // therefore leaves them standing, which View1CellClick() and DataSave() depend on, and
    // FormClear with 2 empties them when the project changes.
    ac_bmyy = combo(middle, "ac_bmyy", {}, 2);
    ac_bmmm = combo(middle, "ac_bmmm", {}, 2);
    fillMonth(ac_bmmm);
    // No month is preselected; View3CellClick() fills it from the charge.
    ac_bmmm->setCurrentIndex(-1);
    PeriodBoxes::limit(ac_bmyy, ac_bmmm);
    ac_kubn = combo(middle, "ac_kubn", {"A.광고비", "B.제작비", "C.경품비"}, 2);
    ac_kubn->setCurrentIndex(-1);
    ac_ilno = edit(middle, "ac_ilno", 3, 2);
    ac_dtno = edit(middle, "ac_dtno", 2, 2);
    // Both numbers identify the picked charge, so they are filled by row clicks and cannot be
    // typed.
    ac_ilno->setEnabled(false);
    ac_dtno->setEnabled(false);
    line(chosen, {{"적용년월", ac_bmyy}, {"", ac_bmmm}, {"충전구분", ac_kubn},
                              {"일련번호", ac_ilno}, {"DataNo", ac_dtno}});
    mv->addLayout(chosen);
    Group3 = new TBannerEntryGroup(middle);
    auto *g = new QGridLayout(Group3);
    ac_desc = edit(Group3, "ac_desc", 100);
    ac_dtno2 = edit(Group3, "ac_dtno2", 2);
    ac_dtno2->setEnabled(false);
    ac_mscd = edit(Group3, "ac_mscd", 5);
    ac_msnm = edit(Group3, "ac_msnm");
    ac_msnm->setReadOnly(true);
    ac_vtsa = box(Group3, "ac_vtsa", "부가세포함");
    ac_srng = edit(Group3, "ac_srng");
    ac_dnga = edit(Group3, "ac_dnga");
    ac_wjmt = edit(Group3, "ac_wjmt");
    ac_wjvt = edit(Group3, "ac_wjvt");
    // Quantity and unit price take the Decimal kind, while the two money fields below keep the
    // default one.
    amountField(ac_srng, QStringLiteral("수량"), TypedAmount::TKind::Decimal);
    amountField(ac_dnga, QStringLiteral("단가"), TypedAmount::TKind::Decimal);
    amountField(ac_wjmt, QStringLiteral("정산금액"));
    amountField(ac_wjvt, QStringLiteral("부가세"));
    for (QLineEdit *e : {ac_srng, ac_dnga, ac_wjmt, ac_wjvt})
        e->setMaximumWidth(140);
    ac_jsdt = dateBox(Group3, "ac_jsdt");
    ac_indt = dateBox(Group3, "ac_indt");
    ac_sett = combo(Group3, "ac_sett", {"1.현금", "2.카드", "9."});
    ac_sett->setMaximumWidth(110);
    row(g, 0, "내   용", {ac_desc, ac_dtno2}, 0);
    row(g, 0, "정산처", {ac_mscd, ac_msnm}, 2);
    row(g, 0, "", {ac_vtsa}, 4);
    row(g, 1, "수량", {ac_srng}, 0);
    row(g, 1, "단가", {ac_dnga}, 2);
    row(g, 2, "정산금액", {ac_wjmt}, 0);
    row(g, 2, "부가세", {ac_wjvt}, 2);
    row(g, 2, "결제", {ac_sett}, 4);
    row(g, 3, "정산일", {ac_jsdt}, 0);
    row(g, 3, "입력일", {ac_indt}, 2);
    mv->addWidget(Group3);

    View1 = new TGridView(split);
    View1->setObjectName("View1");
    View1->setColumns(settleColumns());

    watchYears({ac_pryy, ac_bmyy});
    watchKinds({ac_kubn});
    watchDates({ac_jsdt, ac_indt});
    // eventFilter() must see this field lose the focus, as that is what starts the calculation
    // from quantity and price.
    ac_dnga->installEventFilter(this);
    connect(View3, &TGridView::cellClicked, this, [this](int rec, int) { View3CellClick(rec); });
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        // A click on the tick box only marks the row for deletion. Without this test it would also
        // load the row and switch the entry group to update mode.
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    // Fires on a change made by code as well, so View1CellClick() can move the focus to the
    // quantity when it restores the VAT mark.
    connect(ac_vtsa, &QCheckBox::toggled, this, [this] { ac_srng->setFocus(); });
    for (QComboBox *c : {ac_pryy, ac_prmm, ac_bmyy, ac_bmmm, ac_kubn})
        onEnter(c, [this] { Search_Project(); });
    onEnter(ac_clcd, [this] {
        // The number 1 here and the 0 for the payee below correspond to the VCLCD1 and VCLCD0
        // branches of ReceiveMsg(), which fill the same pairs of fields.
        if (clientEnter(this, ac_clcd, ac_clnm, 1, QStringLiteral("A")))
            ac_pryy->setFocus();
    });
    onEnter(ac_mscd, [this] {
        // The focus moves on only when a name stands beside the code, so a code without a name
        // keeps the user in the field.
        if (clientEnter(this, ac_mscd, ac_msnm, 0, QString()) && !ac_msnm->text().isEmpty())
            ac_vtsa->setFocus();
    });
    onEnter(ac_wjmt, [this] { AmountEnter(); });
    onEnter(ac_sett, [this] { saveButtonFocus(this); });
    // Runs after the columns of the grids are defined, as a stored layout can only be applied to
    // columns that exist. The destructor saves the same three grids.
    TPublicFUNC::LoadGridLayouts(this, {View1, View2, View3});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2, View3});
    ac_clcd->setFocus();
}

TON266F::~TON266F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2, View3}); }

bool TON266F::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ac_dnga && event->type() == QEvent::FocusOut)
        quietly([this] { PriceExit(); });
    // The event is passed on even after the calculation, so the base class still sees this focus
    // change.
    return TBannerPayScreen::eventFilter(watched, event);
}

// Clears the entry and the picked charge before taking over the new project, so nothing from the
// old one can be saved under the new number. An unknown project number ends with a message before
// any charges are searched.
void TON266F::Select_Project(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    TPublicFUNC::FormClear(className(), 2);
    takeProject(record);
    read([&] {
        if (!TOnline::Get_prno_stat(projectNo())) {
            TfrmRs::Info(QStringLiteral("Project No가 해당 DataBase에 없습니다"));
            return;
        }
        ChargeSearch();
        // No charge is picked yet in the new project, so there are no settlements to show.
        View1->clear();
    });
}

void TON266F::projectDropped()
{
    View3->clear();
    View1->clear();
    // With the flag down, EXCEL answers with the not-listed message until the next charge search.
    m_chargesOpen = false;
    // The billing line picked in the old project's list goes in any mode.
    TPublicFUNC::FormClear(className(), 2);
    endUpdate(Group3, {0});
}

void TON266F::typedProjectMissing() { TfrmRs::Info(QStringLiteral("Project No가 해당 DataBase에 없습니다")); }

// list() gets the address of m_chargesOpen, so the search itself updates the flag that the export
// checks. SettleSearch() passes no flag, and the state therefore describes the charges alone.
void TON266F::ChargeSearch()
{
    list(View3, [&] { return BannerCharge::charges(projectNo()); }, &m_chargesOpen);
}

void TON266F::SettleSearch()
{
    list(View1, [&] { return BannerCharge::settlements(projectNo(), ac_ilno->text().trimmed()); });
}

void TON266F::View3CellClick(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    auto v = [&](const char *f) { return View3->value(record, QString::fromLatin1(f)).toString(); };
    const QString yymm = v("YYMM");
    ac_ilno->setText(v("ILNO"));
    ac_dtno->setText(v("DTNO"));
    // The month is cut by position: a value shaped like "2024-03" gives "2024" from the first four
    // characters and "03" from index 5, skipping the separator at index 4.
    ac_bmyy->setCurrentText(yymm.left(4));
    ac_bmmm->setCurrentText(yymm.mid(5, 2));
    ac_kubn->setCurrentText(kindText(View3, record));
    // The charge's payee and description are proposed for its settlement.
    ac_desc->setText(v("IN_DESC"));
    ac_mscd->setText(v("MSCD"));
    ac_msnm->setText(v("MSNM"));
    // Reads the charge number back from ac_ilno, so it has to come after that field is set above.
    SettleSearch();
    ac_bmyy->setFocus();
}

// Loads a settlement for changing. Its own number goes to ac_dtno2, while ac_dtno keeps the number
// of the charge, and DataSave() sends both. Quantity and price are not restored because the row
// has no such fields; only the resulting amount is shown.
void TON266F::View1CellClick(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    Group3->setMode(Banner::kModeUpdate);
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)); };
    ac_ilno->setText(v("ILNO").toString());
    ac_dtno2->setText(v("DTNO").toString());
    ac_desc->setText(v("IN_DESC2").toString());
    ac_mscd->setText(v("MSCD").toString());
    ac_msnm->setText(v("MSNM").toString());
    // The row marks an amount that includes VAT with an asterisk; other values leave the box
    // unchecked.
    ac_vtsa->setChecked(v("VTSA").toString() == QLatin1String("*"));
    setAmount(ac_wjmt, v("WJMT").toDouble());
    setAmount(ac_wjvt, v("WJVT").toDouble());
    ac_jsdt->setText(v("JIDT").toString());
    ac_indt->setText(v("INDT").toString());
    ac_sett->setCurrentText(settText(v("SETT").toString()));
}

// Derives the amount from quantity and price, and then the VAT from that same value, so the two
// fields agree without the amount being read back from its field.
void TON266F::PriceExit()
{
    const double a = BannerPayment::lineAmount(amount(ac_srng), amount(ac_dnga));
    setAmount(ac_wjmt, a);
    if (a != 0)
        setAmount(ac_wjvt, Banner::vat(a));
}

void TON266F::AmountEnter()
{
    const double a = amount(ac_wjmt);
    // A zero amount leaves the VAT field as it is, so a VAT typed by hand is not overwritten.
    if (a != 0)
        setAmount(ac_wjvt, Banner::vat(a));
    THelp::focusNext(ac_wjmt);
}

// Rebuilds the lists from the top down, since each search needs the choice made in the one before.
// ac_ilno must still hold the charge number, as it is used to find the charge again and to list
// its settlements.
void TON266F::reloadAfterWrite(const QString &dtno)
{
    // A filter left on could hide the row just written, and the search for it at the end would
    // then miss.
    if (View1->isFiltered())
        View1->clearFilter();
    Search_Project();
    projects().select(Banner::shownPrno(projectNo()));
    ChargeSearch();
    // The charge's own row carries DTNO "00". After saving settlement "01" under charge "003", for
    // example, View3 is searched for "003" with "00" and View1 for "003" with "01". After a
    // deletion dtno is empty and the second search is skipped.
    View3->locateAndFocus({"ILNO", "DTNO"}, {ac_ilno->text().trimmed(), QStringLiteral("00")});
    SettleSearch();
    if (!dtno.isEmpty())
        View1->locateAndFocus({"ILNO", "DTNO"}, {ac_ilno->text().trimmed(), dtno});
}

void TON266F::DataSave()
{
    TSettleEntry e;
    e.mode = Group3->mode();
    e.prno = projectNo();
    e.ilno = ac_ilno->text().trimmed();
    e.dtno = ac_dtno->text().trimmed();
    e.dtno2 = ac_dtno2->text().trimmed();
    e.year = ac_bmyy->currentText().trimmed();
    e.month = ac_bmmm->currentText().trimmed();
    e.kubnText = ac_kubn->currentText();
    e.desc = ac_desc->text();
    e.mscd = ac_mscd->text().trimmed();
    e.vtsa = ac_vtsa->isChecked();
    // Only the amounts have to be converted from text, so only they are read inside read(); if
    // that fails, the method ends before anything is written.
    if (!read([&] {
            e.wjmt = amount(ac_wjmt);
            e.wjvt = amount(ac_wjvt);
        }))
        return;
    e.jsdt = ac_jsdt->text().trimmed();
    e.indt = ac_indt->text().trimmed();
    e.sett = ac_sett->currentText();
    QString dtno;
    if (!perform(this, [&] { return BannerCharge::saveSettle(e, &dtno); }))
        return;
    reloadAfterWrite(dtno);
    // The settlement number goes but the charge number stays, so with the mode back on insert the
    // next save adds another settlement to the same charge.
    ac_dtno2->clear();
    ac_wjmt->clear();
    ac_wjvt->clear();
    ac_desc->setFocus();
    Group3->setMode(Banner::kModeInsert);
}

void TON266F::DataDelete()
{
    // The numbers are collected before the call, because the reload afterwards replaces the rows
    // they come from. An empty selection is passed on unchanged.
    QStringList dtnos;
    for (int rec : View1->tickedRecords())
        dtnos << View1->value(rec, "DTNO").toString();
    const QString yymm = TypedPeriod::keyOf(PeriodBoxes::text(ac_bmyy), PeriodBoxes::text(ac_bmmm));
    if (!perform(this, [&] { return BannerCharge::removeSettle(projectNo(), ac_ilno->text().trimmed(), yymm, dtnos, ask); }))
        return;
    reloadAfterWrite({});
    // The settlement loaded for changing may be among those removed, so the next save must not be
    // an update.
    Group3->setMode(Banner::kModeInsert);
}

// Opens TON280F for the current project instead of printing here. Year, month and project number
// are put in the shared slots first, so they are in place when the screen opens and when the
// REACTIVE message reaches it.
void TON266F::HandOver()
{
    TPublicVar &v = PublicVar();
    v.CodeRet[1] = ac_pryy->currentText().trimmed();
    v.CodeRet[2] = ac_prmm->currentText().trimmed();
    v.CodeRet[3] = ac_prno->text().trimmed();
    TfrmMain *m = TfrmMain::instance();
    try {
        const TFormClass cls = registeredClass(QStringLiteral("TON280F"));
        // With a main form the screen opens in its tabs, otherwise on its own.
        if (m)
            TLoad::GetObj().ShowForm(m->MainPanel, m->MainTab, cls, 0);
        else
            TLoad::GetObj().ShowForm(cls);
    } catch (const EClassNotFound &) {
        TfrmRs::Info(QStringLiteral("RegisterClasses 해당폼 클래스가 메인폼에서 등록되지 않았습니다."));
        return;
    }
    // Sent after ShowForm(), as the target has to exist to receive it. Params is cleared first so
    // that no values of an earlier message travel along.
    Params.Clear();
    Params.setValues(QStringLiteral("Code"), QStringLiteral("REACTIVE"));
    SendMsgTo(QStringLiteral("TON280F"));
    // The toolbar shows the buttons of the screen now in front.
    if (m && m->MainTab->count() > 0) {
        Params.Clear();
        Params.setValues(QStringLiteral("Code"), QStringLiteral("BTNREFRESH"));
        SendMsgTo(m->activeClassName());
    } else {
        // With no tab to answer a refresh, the button states held in TMbtn are shown again.
        BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
    }
}

void TON266F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vAll();
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (code == QLatin1String("ADD")) {
        Group3->setMode(Banner::kModeInsert);
        // Only the settlement number is dropped, so the new entry still belongs to the picked
        // charge.
        ac_dtno2->clear();
        ac_desc->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        DataSave();
    } else if (code == QLatin1String("CANCEL")) {
        for (int tag : {0, 1, 2})
            TPublicFUNC::FormClear(className(), tag);
        // Set after the clearing loop, which could otherwise empty it; the field is disabled, so
        // the user could not type it back.
        ac_prku->setText(QStringLiteral("P"));
        projects().close();
        View3->clear();
        View1->clear();
        m_chargesOpen = false;
        ac_pryy->setFocus();
    } else if (code == QLatin1String("DELETE")) {
        DataDelete();
    } else if (code == QLatin1String("PRINT")) {
        HandOver();
    } else if (code == QLatin1String("EXCEL")) {
        if (m_chargesOpen)
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("배너 매출/청구 조회현황"), QString());
        else
            TfrmRs::Info(Banner::msgNotListed());
    } else if (code == QLatin1String("VCLCD0")) {
        ac_mscd->setText(params.Values("CLCD"));
        ac_msnm->setText(params.Values("CLNM"));
        ac_vtsa->setFocus();
    } else if (code == QLatin1String("VCLCD1")) {
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    }
}
