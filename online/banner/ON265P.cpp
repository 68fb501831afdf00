/*
 * Builds and drives the screen where provisional payments are entered for a project, listed,
 * stamped as paid or cancelled, and printed. The constructor creates the widgets, partly through
 * builders inherited from the base, and then wires keys and clicks. ChargeSearch() fills the list
 * and records whether it is open, and the stamping step passes that state on. Saving and deleting
 * hand the form or the ticked rows to BannerCharge and reload only when perform() reports success,
 * so after a refused write the typed entry is not cleared here.
 */
#include "online/banner/ON265P.h"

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

// The hidden columns keep codes such as KUBN and MSCD in the row without showing them; the ILNO
// footer holds a count.
QList<TGridColumn> on265ChargeColumns()
{
    TGridColumn ilno = text("ILNO", "ILNO", 40);
    ilno.footer = TGridSummary::Count;
    return {TGridColumn::tick(), ilno, text("YYMM", "적용년월", 64), text("KUBN_NM", "지급구분"), text("MSNM", "거래처명", 100),
            text("IN_DESC", "내용", 160), amount("WJMT", "충전금액"), amount("WJVT", "충부가세"), amount("HAP", "합계"),
            text("JIDT", "지급일", 80), text("INDT", "입력일", 80), text("JIST", "지급", 36), text("SETT", "결제", 40),
            amount("JSMT", "정산금액"), text("BKNM", "은행명", 80), hidden("KUBN"), hidden("MSCD"), hidden("VTSA"),
            hidden("SGKU"), hidden("SGUL"), hidden("SEQN"), hidden("BKNO"), hidden("BKLM"), hidden("TKEY"), hidden("DTNO")};
}

} // namespace

TON265F::TON265F(QWidget *parent) : TBannerPaymentEntryScreen(Banner::TProjectListKind::ChargeCount, parent)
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

    QGridLayout *g = buildEntryHead(split);
    ac_vtsa = box(Group3, "ac_vtsa", "부가세포함");
    ac_wjmt = amountField("ac_wjmt", QStringLiteral("지급액"));
    ac_wjvt = amountField("ac_wjvt", QStringLiteral("부가세"));
    ac_wjdt = dateBox(Group3, "ac_wjdt");
    ac_indt = dateBox(Group3, "ac_indt");
    settCombo()->setToolTip(QStringLiteral("지급액이 없으면 9번이 저장됨"));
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

    buildList(split, on265ChargeColumns());
    // Index 2 is the third pane of the splitter, counted in the order of adding, so a pane
    // inserted earlier would move the stretch to a different widget.
    split->setStretchFactor(2, 1);

    watchYears({ac_pryy, ac_bmyy});
    watchKinds({ac_kubn});
    watchDates({ac_wjdt, ac_indt});
    connect(cxButton1, &QPushButton::clicked, this, &TON265F::cxButton1Click);
    // toggled also fires when code changes the check state, so loading a row may pull the focus
    // here; View1CellClick() sets its own focus last and so wins.
    connect(ac_vtsa, &QCheckBox::toggled, this, [this] { ac_wjmt->setFocus(); });
    onEnter(ac_clcd, [this] {
        if (clientEnter(this, ac_clcd, ac_clnm, 1, QStringLiteral("A")))
            ac_pryy->setFocus();
    });
    wireEntry();
    ac_clcd->setFocus();
}

// The layouts are saved while the grids still exist, since Qt deletes child widgets only in the
// base destructors that run after this body.
TON265F::~TON265F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}); }

BannerPayment::TDocument TON265F::document()
{
    return {QStringLiteral("ON265FR"), QStringLiteral("가지급금 지출 결의서"), QStringLiteral("1G"), QStringLiteral("FR_aenm")};
}

void TON265F::ChargeSearch()
{
    setListOpen(list(View1, [&] { return BannerCharge::charges(projectNo()); }));
}

void TON265F::View1CellClick(int record)
{
    showRow(record);
    ac_wjdt->setText(View1->value(record, "JIDT").toString());
    ac_indt->setText(View1->value(record, "INDT").toString());
    ac_bmyy->setFocus();
}

void TON265F::DataSave()
{
    TChargeEntry e;
    if (!read([&] { fillEntry(e); }))
        return;
    e.vtsa = ac_vtsa->isChecked();
    e.wjdt = ac_wjdt->text().trimmed();
    e.indt = ac_indt->text().trimmed();
    QString ilno;
    if (!perform(this, [&] { return BannerCharge::save(e, &ilno); }))
        return;
    ac_ilno->setText(ilno);
    reloadAfterWrite(ilno);
    // Number and amounts are emptied and the mode returns to insert, so that the next save adds a
    // payment instead of changing the one just written.
    ac_ilno->clear();
    ac_wjmt->clear();
    ac_wjvt->clear();
    Group3->setMode(Banner::kModeInsert);
    ac_bmyy->setFocus();
}

void TON265F::DataDelete()
{
    // Month and ticked rows are read before the call, and ask goes along so that the removal can
    // question the user.
    const QString yymm = entryMonth();
    const QList<TTickedRow> ticked = tickedRows(View1);
    if (!perform(this, [&] { return BannerCharge::remove(projectNo(), yymm, ticked, ask); }))
        return;
    reloadAfterWrite({});
}

void TON265F::cxButton1Click()
{
    QStringList listed;
    for (int r = 0; r < View1->rowCount(); ++r)
        listed << View1->value(r, "ILNO").toString();
    Banner::TResult r;
    if (!read([&] { r = BannerCharge::stamp(projectNo(), JIOK->isChecked(), JINO->isChecked(), listOpen(), listed); }))
        return;
    showRefusal(this, r);
    // Done and Failed both refresh the screen, while other outcomes leave the lists alone. The
    // project is selected again before ChargeSearch(), because that search goes by the project
    // number.
    if (r.outcome == Banner::TOutcome::Done || r.outcome == Banner::TOutcome::Failed) {
        Search_Project();
        projects().select(Banner::shownPrno(projectNo()));
        ChargeSearch();
    }
}

void TON265F::DataPrint()
{
    if (!listedForPrint())
        return;
    printDocument(document(), View1, BannerCharge::chargeFields());
}

void TON265F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("CANCEL")) {
        cancelEntry({0});
    } else if (code == QLatin1String("VCLCD0")) {
        // The chosen payee brings its bank details along: the code must be in the field before
        // fillBank() reads it from there.
        ac_mscd->setText(params.Values("CLCD"));
        ac_msnm->setText(params.Values("CLNM"));
        fillBank(ac_mscd->text().trimmed(), ac_bknm, ac_bkno, ac_bklm);
        ac_bknm->setFocus();
    } else {
        TBannerPaymentEntryScreen::ReceiveMsg(code, params);
    }
}
