/*
 * Runs the entry, search, paid-stamping and printing of advance payments on top of a shared
 * payment entry screen. The constructor builds four panes in a splitter, and the filters and grid
 * then feed each other: a search fills View1, a click copies a row into the entry fields, and a
 * save or delete writes and reloads. Ticked rows are stamped in bulk by ExecBtnClick, which
 * repeats the last listing. Whether a list is open is shared state: Search_Data sets it, and
 * stamping is told of it.
 */
#include "online/banner/ON267P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/OnlineUi.h"
#include "core/entry/PeriodBoxes.h"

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

// The hidden columns still carry data the form works with: SURA is never shown, yet View1CellClick
// reads it to refill the quantity. Removing a hidden column can therefore break a click without
// changing how the grid looks.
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

// Panes join the splitter in the order search, entry, filters, list. The stretch factor further
// down addresses the list by its position, so the order matters.
TON267F::TON267F(QWidget *parent) : TBannerPaymentEntryScreen(Banner::TProjectListKind::AdvanceCount, parent)
{
    setWindowTitle(QStringLiteral("배너 선지급관리(ON267F)"));
    auto *outer = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    outer->addWidget(split);
    buildProjectSearch(split, QStringLiteral("선지급 건수"));
    ac_prku->setEnabled(false);

    QGridLayout *g = buildEntryHead(split);
    ac_bknm->setToolTip(QStringLiteral("거래처를 선택하면 은행명,예금주,계좌번호를 불러 옵니다"));
    ac_indt = dateBox(Group3, "ac_indt");
    ac_jidt = dateBox(Group3, "ac_jidt");
    ac_jist = combo(Group3, "ac_jist", {"OK", "NO"}, 0, false);
    ac_jist->setMaximumWidth(60);
    ac_wjmt = amountField("ac_wjmt", QStringLiteral("지급액"));
    ac_wjvt = amountField("ac_wjvt", QStringLiteral("부가세"));
    // Quantity and price are typed as decimals, while the two amounts above keep the default kind.
    ac_srng = amountField("ac_srng", QStringLiteral("수량"), TypedAmount::TKind::Decimal);
    ac_dnga = amountField("ac_dnga", QStringLiteral("단가"), TypedAmount::TKind::Decimal);
    settCombo();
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
    PeriodBoxes::limit(ac_sryy, ac_srmm);
    fillMonth(ac_srmm);
    // Leaves no month chosen, so the first search does not silently narrow to whichever month the
    // combo would have selected.
    ac_srmm->setCurrentIndex(-1);
    ac_srkb = combo(filters, "ac_srkb", {}, 2);
    ac_srdt = dateBox(filters, "ac_srdt", 2);
    ac_frno = edit(filters, "ac_frno", 3, 2);
    ac_tono = edit(filters, "ac_tono", 3, 2);
    SearchBtn = new QPushButton(QStringLiteral("조회"), filters);
    CB_ok = box(filters, "CB_ok", "지급OK포함");
    JIOK = box(filters, "JIOK", "지급OK");
    JINO = box(filters, "JINO", "지급취소");
    ExecBtn = new QPushButton(QStringLiteral("처리"), filters);
    // The two ticks ask for opposite stamps, and ExecBtnClick passes both on, so they are paired
    // here to exclude each other.
    exclusive(JIOK, JINO);
    line(fl, {{"적용년월", ac_sryy}, {"", ac_srmm}, {"지급구분", ac_srkb},
                              {"지급일", ac_srdt}, {"일련번호", ac_frno}, {"~", ac_tono}, {"", SearchBtn}, {"", CB_ok},
                              {"", JIOK}, {"", JINO}, {"", ExecBtn}});

    buildList(split, advanceColumns());
    // Index 3 is the list, the fourth pane. It takes the spare height when the window grows.
    split->setStretchFactor(3, 1);

    watchYears({ac_pryy, ac_bmyy, ac_sryy});
    watchKinds({ac_kubn, ac_srkb});
    watchDates({ac_indt, ac_jidt});
    // Without this filter eventFilter would not see the price field lose focus, and the amount
    // would not be worked out.
    ac_dnga->installEventFilter(this);
    connect(SearchBtn, &QPushButton::clicked, this, [this] { Search_Data(true); });
    connect(ExecBtn, &QPushButton::clicked, this, &TON267F::ExecBtnClick);
    onEnter(ac_clcd, [this] {
        clientEnter(this, ac_clcd, ac_clnm, 1, QStringLiteral("A"));
        ac_pryy->setFocus();
    });
    wireEntry();
    ac_sett->setCurrentIndex(0);
    // Index 0 is "OK", so the form opens with the entry marked as paid.
    ac_jist->setCurrentIndex(0);
    ac_clcd->setFocus();
}

// Saving has to happen in the destructor body: the grids are child widgets, and Qt deletes them
// later, in the base class destructor.
TON267F::~TON267F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}); }

BannerPayment::TDocument TON267F::document()
{
    return {QStringLiteral("ON267FR"), QStringLiteral("선지급금 지출 결의서"), QStringLiteral("1I"), QStringLiteral("FR_aenm")};
}

// The price is handled before the field gets its own focus-out event. The event is then passed on
// to the base, because swallowing it would leave the line edit unaware that it lost focus.
bool TON267F::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ac_dnga && event->type() == QEvent::FocusOut)
        quietly([this] { PriceExit(); });
    return TBannerPaymentEntryScreen::eventFilter(watched, event);
}

void TON267F::Search_Data(bool search)
{
    // The list is of the number the fields show, which is the chosen project from now on.
    chooseTypedProject();
    TAdvanceFilter f;
    f.prno = projectNo();
    f.year = ac_sryy->currentText().trimmed();
    f.month = ac_srmm->currentText().trimmed();
    // Only the first character of the kind text is used as the filter. An empty combo gives an
    // empty filter.
    f.kubn = ac_srkb->currentText().left(1).trimmed();
    f.jidt = ac_srdt->text();
    f.frno = ac_frno->text().trimmed();
    f.tono = ac_tono->text().trimmed();
    // With search false this is true whatever the tick says. With search true it follows CB_ok, so
    // an unticked box leaves paid rows out.
    f.includePaid = !search || CB_ok->isChecked();
    // Kept so that ExecBtnClick can reload the list in the same way after stamping.
    m_lastSearch = search;
    // A year or month typed that is none lists nothing and says so, never "no result".
    if (!filterReads(f.year, f.month)) {
        // Closed before the refusal is shown, so the emptied grid does not count as a listing.
        setListOpen(false);
        refuseMonth({View1}, ac_sryy, ac_srmm);
        return;
    }
    // A failed read closes the list and skips the "no result" message, which is meant for a read
    // that worked and found no rows.
    const bool listed = list(View1, [&] { return BannerAdvance::advances(f); });
    setListOpen(listed);
    if (listed && View1->rowCount() == 0)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

// showRow goes first, then this method fills the fields that this screen adds to the shared entry
// head.
void TON267F::View1CellClick(int record)
{
    showRow(record);
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)); };
    ac_jidt->setText(v("JIDT").toString());
    ac_indt->setText(v("INDT").toString());
    setAmount(ac_srng, v("SURA").toDouble());
    setAmount(ac_dnga, v("DNGA").toDouble());
    // Anything other than "OK", a blank or null included, is shown as "NO".
    ac_jist->setCurrentText(v("JIST").toString() == QLatin1String("OK") ? QStringLiteral("OK") : QStringLiteral("NO"));
}

// Overwrites the payment amount from quantity and price whenever the price field loses focus, so
// an amount typed earlier is replaced. The tax field is left as it is.
void TON267F::PriceExit() { setAmount(ac_wjmt, BannerPayment::lineAmount(amount(ac_srng), amount(ac_dnga))); }

void TON267F::Save_Data()
{
    TAdvanceEntry e;
    // The fields are read into the entry under read(). If that reports failure, the method ends
    // before anything is saved.
    if (!read([&] {
            fillEntry(e);
            e.sura = amount(ac_srng);
            e.dnga = amount(ac_dnga);
        }))
        return;
    e.jidt = ac_jidt->text().trimmed();
    e.indt = ac_indt->text().trimmed();
    e.paid = ac_jist->currentText() == QLatin1String("OK");
    QString ilno;
    // save() hands the row's number back through ilno, and the reload below needs it, so a failed
    // save must return here.
    if (!perform(this, [&] { return BannerAdvance::save(e, &ilno); }))
        return;
    reloadAfterWrite(ilno);
    // Clearing comes after the reload, so nothing the reload puts in these fields survives. With
    // the mode set to insert, the form is ready for another new entry.
    ac_ilno->clear();
    setAmount(ac_wjmt, 0);
    setAmount(ac_wjvt, 0);
    Group3->setMode(Banner::kModeInsert);
    ac_bmyy->setFocus();
}

// The month and the ticked rows are taken before the removal, since the reload afterwards replaces
// the grid contents. A removal that is refused or fails leaves the list and the mode untouched.
void TON267F::Delete_Data()
{
    const QString yymm = entryMonth();
    const QList<TTickedRow> ticked = tickedRows(View1);
    if (!perform(this, [&] { return BannerAdvance::remove(projectNo(), yymm, ticked, ask); }))
        return;
    reloadAfterWrite({});
    ac_bmyy->setFocus();
    Group3->setMode(Banner::kModeInsert);
}

void TON267F::ExecBtnClick()
{
    QStringList ticked;
    for (int rec : View1->tickedRecords())
        ticked << View1->value(rec, "ILNO").toString();
    Banner::TResult r;
    // The ticked numbers go along even when there are none, together with the list state, so the
    // checks lie with stamp(). A false from read() means there is no result to report.
    if (!read([&] { r = BannerAdvance::stamp(projectNo(), JIOK->isChecked(), JINO->isChecked(), listOpen(), ticked, ask); }))
        return;
    showRefusal(this, r);
    // Only a finished stamping reloads; any other outcome keeps the grid and its ticks for another
    // try.
    if (r.outcome == Banner::TOutcome::Done)
        Search_Data(m_lastSearch);
}

void TON267F::Print_Data()
{
    if (!listedForPrint())
        return;
    if (View1->recordCount() == 0) {
        TfrmRs::Info(QStringLiteral("출력 할 내용이 없습니다.!!"));
        return;
    }
    printDocument(document(), View1, BannerAdvance::advanceFields());
}

void TON267F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("CANCEL")) {
        cancelEntry({0, 1, 2});
        // The field is disabled, so the user could not type the letter back after the entry is
        // cancelled.
        ac_prku->setText(QStringLiteral("P"));
    } else if (code == QLatin1String("VCLCD0")) {
        // The client picked in the lookup goes into the entry fields, not into the project search.
        ac_mscd->setText(params.Values("CLCD"));
        ac_msnm->setText(params.Values("CLNM"));
    } else {
        TBannerPaymentEntryScreen::ReceiveMsg(code, params);
    }
}
