/*
 * Lists, edits, deletes, stamps and prints the advance payments of one banner project at a time.
 * Select_Project takes a project from the base screen's list and Search_Data loads its rows into
 * View1; a row click copies the row into the Group3 inputs. Saving and deleting go through
 * BannerAdvance and then list everything again by way of reloadAfterWrite. m_listOpen records that
 * a list has been loaded and gates printing and export. Toolbar commands and look-up replies both
 * arrive in ReceiveMsg as text codes.
 */
#include "online/ON267P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/OnlineUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON267F);

using namespace OnlineUi;
using namespace BannerPayColumns;

namespace {

// The hidden columns are part of the contract with View1CellClick, which reads MSCD, VTSA, SURA,
// BKNO and BKLM from them to fill inputs that no visible column could supply.
QList<TGridColumn> advanceColumns()
{
    TGridColumn ilno = text("ILNO", "ILNO", 40);
    ilno.footer = TGridSummary::Count;
    TGridColumn dnga = TGridColumn::number("DNGA", "단가", "###,###", 70);
    return {TGridColumn::tick(), ilno, text("YYMM", "적용년월", 64), text("KUBN_NM", "선급구분"), text("MSNM", "거래처명", 100),
            text("IN_DESC", "내용", 150), text("JIDT", "지급일", 80), text("INDT", "입력일", 80), dnga, amount("WJMT", "선급금액"),
            amount("WJVT", "선부가세"), amount("HAP", "합계"), text("JIST", "지급", 36), text("SETT", "결제", 40),
            text("BKNM", "은행명", 80), hidden("KUBN"), hidden("MSCD"), hidden("SGDT"), hidden("SGGT"), hidden("VTSA"),
            hidden("SGKU"), hidden("SGUL"), hidden("SURA"), hidden("SEQN"), hidden("BKNO"), hidden("BKLM"), hidden("HMCD"),
            hidden("HMNM")};
}

} // namespace

TON267F::TON267F(QWidget *parent) : TBannerPayScreen(Banner::TProjectListKind::AdvanceCount, parent)
{
    setWindowTitle(QStringLiteral("배너 선지급관리(ON267F)"));
    auto *outer = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    outer->addWidget(split);
    buildProjectSearch(split, QStringLiteral("선지급 건수"));
    // Locked for the user; Select_Project and CANCEL write "P" into it themselves after clearing
    // the form.
    ac_prku->setEnabled(false);

    // A widget created with the splitter as its parent becomes a pane at once, so the order of
    // creation is the order from top to bottom.
    Group3 = new TBannerEntryGroup(split);
    auto *g = new QGridLayout(Group3);
    ac_ilno = edit(Group3, "ac_ilno", 3);
    // The serial number is never typed: a row click fills it, and ADD or a finished save empties
    // it.
    ac_ilno->setEnabled(false);
    ac_bmyy = combo(Group3, "ac_bmyy", {});
    ac_bmmm = combo(Group3, "ac_bmmm", {});
    fillMonth(ac_bmmm);
    // Index -1 leaves no month selected, so none is preset for a new entry.
    ac_bmmm->setCurrentIndex(-1);
    ac_kubn = combo(Group3, "ac_kubn", {});
    ac_desc = edit(Group3, "ac_desc", 100);
    ac_mscd = edit(Group3, "ac_mscd", 5);
    ac_msnm = edit(Group3, "ac_msnm");
    ac_msnm->setReadOnly(true);
    ac_bknm = edit(Group3, "ac_bknm", 50);
    ac_bknm->setToolTip(QStringLiteral("거래처를 선택하면 은행명,예금주,계좌번호를 불러 옵니다"));
    ac_bklm = edit(Group3, "ac_bklm", 50);
    ac_bkno = edit(Group3, "ac_bkno", 30);
    ac_indt = edit(Group3, "ac_indt", 10);
    ac_jidt = edit(Group3, "ac_jidt", 10);
    ac_jist = combo(Group3, "ac_jist", {"OK", "NO"}, 0, false);
    ac_jist->setMaximumWidth(60);
    ac_wjmt = edit(Group3, "ac_wjmt");
    ac_wjvt = edit(Group3, "ac_wjvt");
    ac_srng = edit(Group3, "ac_srng");
    ac_dnga = edit(Group3, "ac_dnga");
    for (QLineEdit *e : {ac_wjmt, ac_wjvt, ac_srng, ac_dnga}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(140);
    }
    ac_sett = combo(Group3, "ac_sett", {"1.현금", "2.카드", "9."});
    ac_sett->setMaximumWidth(110);
    ac_vtsa = box(Group3, "ac_vtsa", "부가세포함");
    row(g, 0, "일련번호", {ac_ilno}, 0);
    row(g, 0, "적용년월", {ac_bmyy, ac_bmmm}, 2);
    row(g, 0, "선급구분", {ac_kubn}, 4);
    row(g, 1, "내      용", {ac_desc}, 0);
    row(g, 1, "거래처", {ac_mscd, ac_msnm}, 2);
    row(g, 1, "", {ac_vtsa}, 4);
    row(g, 2, "은 행 명", {ac_bknm, ac_bklm}, 0);
    row(g, 2, "계좌번호", {ac_bkno}, 2);
    row(g, 2, "지급", {ac_jist}, 4);
    row(g, 3, "수량", {ac_srng}, 0);
    row(g, 3, "단   가", {ac_dnga}, 2);
    row(g, 3, "결제", {ac_sett}, 4);
    row(g, 4, "지급액", {ac_wjmt}, 0);
    row(g, 4, "부가세", {ac_wjvt}, 2);
    row(g, 5, "입력일", {ac_indt}, 0);
    row(g, 5, "지급일", {ac_jidt}, 2);

    auto *filters = new QGroupBox(split);
    auto *fl = new QHBoxLayout(filters);
    ac_sryy = combo(filters, "ac_sryy", {}, 2);
    ac_srmm = combo(filters, "ac_srmm", {}, 2);
    fillMonth(ac_srmm);
    ac_srmm->setCurrentIndex(-1);
    ac_srkb = combo(filters, "ac_srkb", {}, 2);
    ac_srdt = edit(filters, "ac_srdt", 10, 2);
    ac_frno = edit(filters, "ac_frno", 3, 2);
    ac_tono = edit(filters, "ac_tono", 3, 2);
    SearchBtn = new QPushButton(QStringLiteral("조회"), filters);
    CB_ok = box(filters, "CB_ok", "지급OK포함");
    JIOK = box(filters, "JIOK", "지급OK");
    JINO = box(filters, "JINO", "지급취소");
    ExecBtn = new QPushButton(QStringLiteral("처리"), filters);
    exclusive(JIOK, JINO);
    line(fl, {{"적용년월", ac_sryy}, {"", ac_srmm}, {"지급구분", ac_srkb},
                              {"지급일", ac_srdt}, {"일련번호", ac_frno}, {"~", ac_tono}, {"", SearchBtn}, {"", CB_ok},
                              {"", JIOK}, {"", JINO}, {"", ExecBtn}});

    View1 = new TGridView(split);
    View1->setObjectName("View1");
    View1->setColumns(advanceColumns());
    // The index counts panes from zero, so adding or moving a pane above View1 means changing this
    // number too.
    split->setStretchFactor(3, 1);

    watchYears({ac_pryy, ac_bmyy, ac_sryy});
    watchKinds({ac_kubn, ac_srkb});
    watchDates({ac_indt, ac_jidt});
    // Lets eventFilter see the price input lose focus, which is what starts PriceExit.
    ac_dnga->installEventFilter(this);
    // Clicks in the tick column are left out, so ticking rows for a stamp or a delete does not
    // overwrite what is being entered in Group3.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    // The signal carries a bool of its own, false for a plain button. The lambda keeps it away
    // from Search_Data, which would otherwise take the click for a listing and include paid rows.
    connect(SearchBtn, &QPushButton::clicked, this, [this] { Search_Data(true); });
    connect(ExecBtn, &QPushButton::clicked, this, &TON267F::ExecBtnClick);
    onEnter(ac_pryy, [this] { Search_Project(); });
    onEnter(ac_prmm, [this] { Search_Project(); });
    // Slot 1 belongs to the client input and slot 0 to the payee input below; ReceiveMsg uses the
    // same numbers in VCLCD1 and VCLCD0, so both places must change together.
    onEnter(ac_clcd, [this] {
        clientEnter(this, ac_clcd, ac_clnm, 1, QStringLiteral("A"));
        ac_pryy->setFocus();
    });
    // fillBank has to follow clientEnter, because it reads the code the look-up may just have put
    // into ac_mscd.
    onEnter(ac_mscd, [this] {
        clientEnter(this, ac_mscd, ac_msnm, 0, QString());
        fillBank(ac_mscd->text().trimmed(), ac_bknm, ac_bkno, ac_bklm);
        ac_bknm->setFocus();
    });
    onEnter(ac_wjmt, [this] { AmountEnter(); });
    onEnter(ac_sett, [this] { saveButtonFocus(this); });
    TPublicFUNC::LoadGridLayouts(this, {View1, View2});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2});
    // A newly opened form starts at "1.현금" and "OK"; Save_Data reads "OK" as paid.
    ac_sett->setCurrentIndex(0);
    ac_jist->setCurrentIndex(0);
    ac_clcd->setFocus();
}

// Child widgets are destroyed after this body has run, so both grids still exist when their
// layouts are saved.
TON267F::~TON267F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}); }

BannerPayment::TDocument TON267F::document()
{
    return {QStringLiteral("ON267FR"), QStringLiteral("선지급금 지출 결의서"), QStringLiteral("1I"), QStringLiteral("FR_aenm")};
}

// The event is passed on to the base in every case. Returning true here would keep the input from
// handling its own loss of focus.
bool TON267F::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ac_dnga && event->type() == QEvent::FocusOut)
        PriceExit();
    return TBannerPayScreen::eventFilter(watched, event);
}

// The form is cleared before takeProject, so nothing of the former project's entry stays behind,
// and takeProject comes before Search_Data, which asks projectNo() for the project to list.
void TON267F::Select_Project(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    ac_prku->setText(QStringLiteral("P"));
    takeProject(record);
    Search_Data(false);
}

void TON267F::Search_Data(bool search)
{
    TAdvanceFilter f;
    f.prno = projectNo();
    f.year = ac_sryy->currentText().trimmed();
    f.month = ac_srmm->currentText().trimmed();
    // Only the first character of the chosen kind is used as the key; with nothing chosen the key
    // is empty.
    f.kubn = ac_srkb->currentText().left(1).trimmed();
    f.jidt = ac_srdt->text();
    f.frno = ac_frno->text().trimmed();
    f.tono = ac_tono->text().trimmed();
    f.includePaid = !search || CB_ok->isChecked();
    // Remembered so that ExecBtnClick can list again under the same rule for paid rows.
    m_lastSearch = search;
    read([&] {
        QSqlQuery q = BannerAdvance::advances(f);
        View1->clear();
        View1->loadQuery(q);
        // Set after the load has run, even when it brought no rows, so "open" does not mean "has
        // rows". CANCEL is the one place that sets it back to false.
        m_listOpen = true;
        if (View1->rowCount() == 0)
            TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
    });
}

// Turns a listed row into an edit: the inputs are cleared, the mode becomes update, and the row's
// ILNO goes into ac_ilno so that the next Save_Data carries both the mode and the number.
void TON267F::View1CellClick(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    Group3->setMode(Banner::kModeUpdate);
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)); };
    const QString yymm = v("YYMM").toString();
    ac_ilno->setText(v("ILNO").toString());
    // The month is read from position 5, after a separator: "2016-09" gives "2016" and "09".
    ac_bmyy->setCurrentText(yymm.left(4));
    ac_bmmm->setCurrentText(yymm.mid(5, 2));
    ac_kubn->setCurrentText(kindText(View1, record));
    ac_mscd->setText(v("MSCD").toString());
    ac_msnm->setText(v("MSNM").toString());
    ac_desc->setText(v("IN_DESC").toString());
    ac_jidt->setText(v("JIDT").toString());
    ac_indt->setText(v("INDT").toString());
    ac_vtsa->setChecked(v("VTSA").toString() == QLatin1String("*"));
    setAmount(ac_srng, v("SURA").toDouble());
    setAmount(ac_dnga, v("DNGA").toDouble());
    setAmount(ac_wjmt, v("WJMT").toDouble());
    setAmount(ac_wjvt, v("WJVT").toDouble());
    // Any stored value other than "OK", blank included, is shown as "NO".
    ac_jist->setCurrentText(v("JIST").toString() == QLatin1String("OK") ? QStringLiteral("OK") : QStringLiteral("NO"));
    ac_sett->setCurrentText(settText(v("SETT").toString()));
    ac_bknm->setText(v("BKNM").toString());
    ac_bkno->setText(v("BKNO").toString());
    ac_bklm->setText(v("BKLM").toString());
}

// Leaving the price input replaces the amount with the one worked out from quantity and price,
// even if another had been typed by hand. The VAT is left alone; AmountEnter handles it.
void TON267F::PriceExit() { setAmount(ac_wjmt, BannerPayment::lineAmount(amount(ac_srng), amount(ac_dnga))); }

// Enter on the amount works out the VAT from it. A zero amount keeps the VAT that is already
// there, and the focus moves on either way.
void TON267F::AmountEnter()
{
    const double a = amount(ac_wjmt);
    if (a != 0)
        setAmount(ac_wjvt, Banner::vat(a));
    THelp::focusNext(ac_wjmt);
}

// Brings both lists up to date after a write while staying on the same project. A filter on the
// project list could hide that project's row, so it is removed first and not put back.
void TON267F::reloadAfterWrite(const QString &ilno)
{
    if (View2->isFiltered())
        View2->clearFilter();
    Search_Project();
    // Search_Project has just rebuilt the list, so the current project must be found again by its
    // number as shown.
    projects().select(Banner::shownPrno(projectNo()));
    // Listed with paid rows included; otherwise an entry just saved as paid could be missing when
    // it is looked up below.
    Search_Data(false);
    // Delete_Data passes an empty number, as there is no row left to return to.
    if (!ilno.isEmpty())
        View1->locateAndFocus({"ILNO"}, {ilno});
}

// Collects the inputs into one entry and leaves the choice between insert and update to
// BannerAdvance::save, which gets the mode. The number of the saved row comes back through the
// pointer and is used to find it in the list.
void TON267F::Save_Data()
{
    TAdvanceEntry e;
    e.mode = Group3->mode();
    e.prno = projectNo();
    e.ilno = ac_ilno->text().trimmed();
    e.year = ac_bmyy->currentText().trimmed();
    e.month = ac_bmmm->currentText().trimmed();
    e.kubnText = ac_kubn->currentText();
    e.desc = ac_desc->text();
    e.mscd = ac_mscd->text().trimmed();
    e.bknm = ac_bknm->text();
    e.bkno = ac_bkno->text();
    e.bklm = ac_bklm->text();
    e.sura = amount(ac_srng);
    e.dnga = amount(ac_dnga);
    e.wjmt = amount(ac_wjmt);
    e.wjvt = amount(ac_wjvt);
    e.jidt = ac_jidt->text().trimmed();
    e.indt = ac_indt->text().trimmed();
    e.paid = ac_jist->currentText() == QLatin1String("OK");
    e.sett = ac_sett->currentText();
    QString ilno;
    // When the save does not go through, the inputs and the mode stay as they are, so the user can
    // correct and try again.
    if (!perform(this, [&] { return BannerAdvance::save(e, &ilno); }))
        return;
    reloadAfterWrite(ilno);
    // Only the number and the two amounts are reset here; month, payee and bank inputs are not
    // touched, which helps when similar entries follow. Without insert mode the next save would go
    // out as an update.
    ac_ilno->clear();
    setAmount(ac_wjmt, 0);
    setAmount(ac_wjvt, 0);
    Group3->setMode(Banner::kModeInsert);
    ac_bmyy->setFocus();
}

// Passes on the month from the entry inputs together with the rows ticked in View1. Year and month
// are joined without a separator, so "2016" and "09" become "201609".
void TON267F::Delete_Data()
{
    const QString yymm = ac_bmyy->currentText().trimmed() + ac_bmmm->currentText().trimmed();
    const QList<TTickedRow> ticked = tickedRows(View1);
    if (!perform(this, [&] { return BannerAdvance::remove(projectNo(), yymm, ticked, ask); }))
        return;
    reloadAfterWrite({});
    ac_bmyy->setFocus();
    Group3->setMode(Banner::kModeInsert);
}

// There are two ways to stop: read returns false when the call itself fails, while a refusal comes
// back inside r and is shown. The list is loaded again only when the outcome is Done.
void TON267F::ExecBtnClick()
{
    QStringList ticked;
    for (int rec : View1->tickedRecords())
        ticked << View1->value(rec, "ILNO").toString();
    Banner::TResult r;
    if (!read([&] { r = BannerAdvance::stamp(projectNo(), JIOK->isChecked(), JINO->isChecked(), m_listOpen, ticked, ask); }))
        return;
    showRefusal(this, r);
    // Uses the rule of the last load, so after a search without "지급OK포함" the rows just marked paid
    // drop out of the list.
    if (r.outcome == Banner::TOutcome::Done)
        Search_Data(m_lastSearch);
}

void TON267F::Print_Data()
{
    // Tells a list that was never loaded from one that was loaded but is empty; each gets its own
    // message.
    if (!m_listOpen) {
        TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요.!!"));
        return;
    }
    if (View1->recordCount() == 0) {
        TfrmRs::Info(QStringLiteral("출력 할 내용이 없습니다.!!"));
        return;
    }
    printDocument(document(), View1, BannerAdvance::advanceFields());
}

void TON267F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vAll();
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (code == QLatin1String("ADD")) {
        // Starts a new entry but keeps the other inputs, so a row that was clicked can serve as a
        // template.
        ac_ilno->clear();
        ac_ilno->setEnabled(false);
        Group3->setMode(Banner::kModeInsert);
        ac_bmyy->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        Save_Data();
    } else if (code == QLatin1String("CANCEL")) {
        // Lists and flag are reset together; if m_listOpen stayed true, export would go ahead on
        // the emptied grid.
        projects().close();
        View1->clear();
        m_listOpen = false;
        ac_pryy->setCurrentText(QString());
        ac_prmm->setCurrentText(QString());
        ac_prno->clear();
        for (int tag : {0, 1, 2})
            TPublicFUNC::FormClear(className(), tag);
        // Has to come after the FormClear calls, which could blank it.
        ac_prku->setText(QStringLiteral("P"));
        ac_prmm->setFocus();
    } else if (code == QLatin1String("DELETE")) {
        Delete_Data();
    } else if (code == QLatin1String("PRINT")) {
        Print_Data();
    } else if (code == QLatin1String("EXCEL")) {
        if (m_listOpen)
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("배너 매출/청구 조회현황"), QString());
        else
            TfrmRs::Info(Banner::msgNotListed());
    } else if (code == QLatin1String("VCLCD0")) {
        // Fills only code and name; the bank inputs are filled by the Enter handler of ac_mscd.
        ac_mscd->setText(params.Values("CLCD"));
        ac_msnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VCLCD1")) {
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    }
}
