/*
 * Keeps the charge payments of one banner project: picking a project lists its lines in View1,
 * clicking a line copies it into Group3 and switches that group to update mode, and SAVE hands the
 * fields and the mode to BannerCharge. Deleting works on ticked rows, the payment stamp on the
 * listed ones. After a write the project list and the lines are read again, and the project is
 * selected anew. m_chargesOpen records that lines have been loaded; printing and export depend on
 * it, and the stamp is told about it.
 */
#include "online/ON265P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/OnlineUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON265F);

using namespace OnlineUi;
using namespace BannerPayColumns;

namespace {

QList<TGridColumn> chargeColumns()
{
    TGridColumn ilno = text("ILNO", "ILNO", 40);
    ilno.footer = TGridSummary::Count;
    // The hidden columns are not spare: View1CellClick() reads MSCD, VTSA, BKNO and BKLM from
    // them, so they must stay although the user does not see them.
    return {TGridColumn::tick(), ilno, text("YYMM", "적용년월", 64), text("KUBN_NM", "지급구분"), text("MSNM", "거래처명", 100),
            text("IN_DESC", "내용", 160), amount("WJMT", "충전금액"), amount("WJVT", "충부가세"), amount("HAP", "합계"),
            text("JIDT", "지급일", 80), text("INDT", "입력일", 80), text("JIST", "지급", 36), text("SETT", "결제", 40),
            amount("JSMT", "정산금액"), text("BKNM", "은행명", 80), hidden("KUBN"), hidden("MSCD"), hidden("VTSA"),
            hidden("SGKU"), hidden("SGUL"), hidden("SEQN"), hidden("BKNO"), hidden("BKLM"), hidden("TKEY"), hidden("DTNO")};
}

} // namespace

TON265F::TON265F(QWidget *parent) : TBannerPayScreen(Banner::TProjectListKind::ChargeCount, parent)
{
    setWindowTitle(QStringLiteral("배너 가지급(충전)(ON265F)"));
    auto *outer = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    outer->addWidget(split);
    JIOK = box(nullptr, "JIOK", "지급OK");
    JINO = box(nullptr, "JINO", "지급 취소");
    cxButton1 = new QPushButton(QStringLiteral("처리"));
    cxButton1->setMaximumWidth(70);
    buildProjectSearch(split, QStringLiteral("가지급(충전) 건수"), {JIOK, JINO, cxButton1});
    ac_prku->setEnabled(false);
    exclusive(JIOK, JINO);

    Group3 = new TBannerEntryGroup(split);
    auto *g = new QGridLayout(Group3);
    ac_ilno = edit(Group3, "ac_ilno", 3);
    // The serial is not typed: it comes from a clicked line or from a completed save.
    ac_ilno->setEnabled(false);
    ac_bmyy = combo(Group3, "ac_bmyy", {});
    ac_bmmm = combo(Group3, "ac_bmmm", {});
    fillMonth(ac_bmmm);
    ac_bmmm->setCurrentIndex(-1);
    ac_kubn = combo(Group3, "ac_kubn", {});
    ac_desc = edit(Group3, "ac_desc", 100);
    ac_mscd = edit(Group3, "ac_mscd", 5);
    ac_msnm = edit(Group3, "ac_msnm");
    ac_msnm->setReadOnly(true);
    ac_bknm = edit(Group3, "ac_bknm", 50);
    ac_bklm = edit(Group3, "ac_bklm", 50);
    ac_bkno = edit(Group3, "ac_bkno", 30);
    ac_vtsa = box(Group3, "ac_vtsa", "부가세포함");
    ac_wjmt = edit(Group3, "ac_wjmt");
    ac_wjvt = edit(Group3, "ac_wjvt");
    for (QLineEdit *e : {ac_wjmt, ac_wjvt}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(140);
    }
    ac_wjdt = edit(Group3, "ac_wjdt", 10);
    ac_indt = edit(Group3, "ac_indt", 10);
    ac_sett = combo(Group3, "ac_sett", {"1.현금", "2.카드", "9."});
    ac_sett->setToolTip(QStringLiteral("지급액이 없으면 9번이 저장됨"));
    ac_sett->setMaximumWidth(110);
    row(g, 0, "일련번호", {ac_ilno}, 0);
    row(g, 0, "적용년월", {ac_bmyy, ac_bmmm}, 2);
    row(g, 0, "지급구분", {ac_kubn}, 4);
    row(g, 1, "내      용", {ac_desc}, 0);
    row(g, 1, "지급처", {ac_mscd, ac_msnm}, 2);
    row(g, 1, "", {ac_vtsa}, 4);
    row(g, 2, "은 행 명", {ac_bknm, ac_bklm}, 0);
    row(g, 2, "계좌번호", {ac_bkno}, 2);
    row(g, 2, "결제", {ac_sett}, 4);
    row(g, 3, "지급액", {ac_wjmt}, 0);
    row(g, 3, "부가세", {ac_wjvt}, 2);
    row(g, 4, "지급일", {ac_wjdt}, 0);
    row(g, 4, "입력일", {ac_indt}, 2);

    View1 = new TGridView(split);
    View1->setObjectName("View1");
    View1->setColumns(chargeColumns());
    split->setStretchFactor(2, 1);

    watchYears({ac_pryy, ac_bmyy});
    watchKinds({ac_kubn});
    watchDates({ac_wjdt, ac_indt});
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        // A click in the tick column only marks the row and must not overwrite the entry fields.
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    connect(cxButton1, &QPushButton::clicked, this, &TON265F::cxButton1Click);
    // toggled also fires when View1CellClick() changes the box, so that method has to place the
    // focus last.
    connect(ac_vtsa, &QCheckBox::toggled, this, [this] { ac_wjmt->setFocus(); });
    onEnter(ac_pryy, [this] { Search_Project(); });
    onEnter(ac_prmm, [this] { Search_Project(); });
    onEnter(ac_clcd, [this] {
        // Slot 1 is answered by "VCLCD1" and slot 0, used for the payee below, by "VCLCD0"; the
        // numbers keep the two look-ups apart in ReceiveMsg().
        if (clientEnter(this, ac_clcd, ac_clnm, 1, QStringLiteral("A")))
            ac_pryy->setFocus();
    });
    onEnter(ac_mscd, [this] {
        clientEnter(this, ac_mscd, ac_msnm, 0, QString());
        fillBank(ac_mscd->text().trimmed(), ac_bknm, ac_bkno, ac_bklm);
        ac_bknm->setFocus();
    });
    onEnter(ac_wjmt, [this] { AmountEnter(); });
    onEnter(ac_sett, [this] { saveButtonFocus(this); });
    TPublicFUNC::LoadGridLayouts(this, {View1, View2});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2});
    ac_clcd->setFocus();
}

TON265F::~TON265F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}); }

BannerPayment::TDocument TON265F::document()
{
    return {QStringLiteral("ON265FR"), QStringLiteral("가지급금 지출 결의서"), QStringLiteral("1G"), QStringLiteral("FR_aenm")};
}

// Clears the entry before filling in the project, then loads the lines; ChargeSearch() asks
// projectNo(), so it must follow takeProject().
void TON265F::Select_Project(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    ac_prku->setText(QStringLiteral("P"));
    takeProject(record);
    ChargeSearch();
}

void TON265F::ChargeSearch()
{
    read([&] {
        // The query runs before the grid is cleared, so an exception from it leaves the old rows
        // and m_chargesOpen as they were. A project without lines still counts as open.
        QSqlQuery q = BannerCharge::charges(projectNo());
        View1->clear();
        View1->loadQuery(q);
        m_chargesOpen = true;
    });
}

void TON265F::View1CellClick(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    Group3->setMode(Banner::kModeUpdate);
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)); };
    const QString yymm = v("YYMM").toString();
    ac_ilno->setText(v("ILNO").toString());
    // YYMM is "yyyy-mm": "2024-05" gives "2024" and, skipping the dash at position 4, "05".
    ac_bmyy->setCurrentText(yymm.left(4));
    ac_bmmm->setCurrentText(yymm.mid(5, 2));
    ac_kubn->setCurrentText(kindText(View1, record));
    ac_desc->setText(v("IN_DESC").toString());
    ac_mscd->setText(v("MSCD").toString());
    ac_msnm->setText(v("MSNM").toString());
    ac_vtsa->setChecked(v("VTSA").toString() == QLatin1String("*"));
    setAmount(ac_wjmt, v("WJMT").toDouble());
    setAmount(ac_wjvt, v("WJVT").toDouble());
    ac_wjdt->setText(v("JIDT").toString());
    ac_indt->setText(v("INDT").toString());
    ac_sett->setCurrentText(settText(v("SETT").toString()));
    ac_bknm->setText(v("BKNM").toString());
    ac_bkno->setText(v("BKNO").toString());
    ac_bklm->setText(v("BKLM").toString());
    ac_bmyy->setFocus();
}

void TON265F::AmountEnter()
{
    const double a = amount(ac_wjmt);
    // A zero amount leaves the VAT field alone; any other amount replaces it with the computed
    // proposal, which can still be edited before saving.
    if (a != 0)
        setAmount(ac_wjvt, Banner::vat(a));
    THelp::focusNext(ac_wjmt);
}

// Rereads the project list, whose counts the write may have changed, then reselects the project
// and its lines. The filter goes first, since it could hide the project that is to be selected. An
// empty ilno, as after a delete, focuses no line.
void TON265F::reloadAfterWrite(const QString &ilno)
{
    if (View2->isFiltered())
        View2->clearFilter();
    Search_Project();
    projects().select(Banner::shownPrno(projectNo()));
    ChargeSearch();
    if (!ilno.isEmpty())
        View1->locateAndFocus({"ILNO"}, {ilno});
}

void TON265F::DataSave()
{
    TChargeEntry e;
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
    e.vtsa = ac_vtsa->isChecked();
    e.wjmt = amount(ac_wjmt);
    e.wjvt = amount(ac_wjvt);
    e.wjdt = ac_wjdt->text().trimmed();
    e.indt = ac_indt->text().trimmed();
    e.sett = ac_sett->currentText();
    QString ilno;
    // On refusal or failure the fields stay as typed, so the entry can be corrected and saved
    // again.
    if (!perform(this, [&] { return BannerCharge::save(e, &ilno); }))
        return;
    ac_ilno->setText(ilno);
    reloadAfterWrite(ilno);
    // Only the serial and the amounts are emptied here; with insert mode set, the next line can
    // reuse the month, payee and bank.
    ac_ilno->clear();
    ac_wjmt->clear();
    ac_wjvt->clear();
    Group3->setMode(Banner::kModeInsert);
    ac_bmyy->setFocus();
}

void TON265F::DataDelete()
{
    // Joined without a dash, so 2024 and 05 become "202405", unlike the "2024-05" shown in the
    // grid.
    const QString yymm = ac_bmyy->currentText().trimmed() + ac_bmmm->currentText().trimmed();
    const QList<TTickedRow> ticked = tickedRows(View1);
    if (!perform(this, [&] { return BannerCharge::remove(projectNo(), yymm, ticked, ask); }))
        return;
    reloadAfterWrite({});
}

void TON265F::cxButton1Click()
{
    // Takes the serials of all loaded lines, ticked or not; stamp() receives them with
    // m_chargesOpen and the state of both boxes.
    QStringList listed;
    for (int r = 0; r < View1->rowCount(); ++r)
        listed << View1->value(r, "ILNO").toString();
    Banner::TResult r;
    if (!read([&] { r = BannerCharge::stamp(projectNo(), JIOK->isChecked(), JINO->isChecked(), m_chargesOpen, listed); }))
        return;
    showRefusal(this, r);
    // Failed reloads as well as Done, so the screen shows what the database holds afterwards;
    // other outcomes leave the list untouched.
    if (r.outcome == Banner::TOutcome::Done || r.outcome == Banner::TOutcome::Failed) {
        Search_Project();
        projects().select(Banner::shownPrno(projectNo()));
        ChargeSearch();
    }
}

void TON265F::DataPrint()
{
    if (!m_chargesOpen) {
        TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요.!!"));
        return;
    }
    printDocument(document(), View1, BannerCharge::chargeFields());
}

void TON265F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vAll();
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (code == QLatin1String("ADD")) {
        // ADD empties only the serial, so a line loaded by a click can serve as the start of a new
        // one.
        Group3->setMode(Banner::kModeInsert);
        ac_ilno->clear();
        ac_ilno->setEnabled(false);
        ac_bmyy->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        DataSave();
    } else if (code == QLatin1String("CANCEL")) {
        // With m_chargesOpen cleared, printing and export ask for a listing again.
        View1->clear();
        m_chargesOpen = false;
        projects().close();
        ac_pryy->setCurrentText(QString());
        ac_prmm->setCurrentText(QString());
        ac_prno->clear();
        TPublicFUNC::FormClear(className(), 0);
        ac_prmm->setFocus();
    } else if (code == QLatin1String("DELETE")) {
        DataDelete();
    } else if (code == QLatin1String("PRINT")) {
        DataPrint();
    } else if (code == QLatin1String("EXCEL")) {
        if (m_chargesOpen)
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("배너 충전(가지급)현황"), QString());
        else
            TfrmRs::Info(Banner::msgNotListed());
    } else if (code == QLatin1String("VCLCD0")) {
        // setText() does not trigger the Enter handler, so the bank fields have to be filled here
        // as they are there.
        ac_mscd->setText(params.Values("CLCD"));
        ac_msnm->setText(params.Values("CLNM"));
        fillBank(ac_mscd->text().trimmed(), ac_bknm, ac_bkno, ac_bklm);
        ac_bknm->setFocus();
    } else if (code == QLatin1String("VCLCD1")) {
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    }
}
