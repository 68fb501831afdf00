/*
 * Bills viral projects: it lists the projects of a period in View2 and the billing lines of the
 * chosen one in View1, and adds, changes and deletes those lines or sets their deposit date.
 * Picking a project prepares a new line from the project's own amounts, while picking a line loads
 * it for change. The mode of Group1 carries that difference to SaveBilling, so whatever fills the
 * boxes must also set the mode. After a successful write the lines are read again, and m_linesOpen
 * tells whether View1 holds a loaded list.
 */
#include "online/viral/ON2924P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/banner/BannerPayScreen.h"
#include "online/OnlineUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TON2924F);

using namespace OnlineUi;
using namespace BannerPayColumns;
using ViralUi::showAmount;

namespace {

const QString kOn2924Stamp = QStringLiteral("20160328");

// Hidden SLDT, VAMT and AMTT are the defaults for a new billing line, taken by View2CellClick
// together with AMNT. TKEY is the key used by locateProject.
QList<TGridColumn> on2924ProjectColumns()
{
    return {text("YY", "년", 40),         text("MM", "월", 30),          text("ILNO", "No", 36),       text("CNT", "수", 30),
            text("KUBN_NM", "구분명", 60), text("CLNM", "광고주명", 100), text("IN_DESC", "내용", 140), amount("AMNT", "견적금액"),
            hidden("TKEY"),                hidden("KUBN"),                hidden("CLCD"),                hidden("SLDT"),
            hidden("VAMT"),                hidden("AMTT")};
}

QList<TGridColumn> billingColumns()
{
    TGridColumn no = text("LINO", "No", 36);
    no.footer = TGridSummary::Count;
    return {TGridColumn::tick(),        no,                         text("IN_DESC", "내용", 160), text("CGDT", "청구일", 80),
            amount("CGMT", "청구금액"), amount("CGVT", "부가세"),   amount("CGTT", "청구합계"),  text("IPDT", "입금일", 80),
            hidden("YJDT"),             hidden("INDT")};
}

} // namespace

TON2924F::TON2924F(QWidget *parent) : TViralPeriodScreen(QStringLiteral("조회"), on2924ProjectColumns(), kOn2924Stamp, parent)
{
    setWindowTitle(QStringLiteral("바이럴 청구처리(ON2924F)"));
    searchBar->addWidget(Search.search);
    // The screen starts in insert mode, since no billing line has been picked yet.
    Group1->setMode(Banner::kModeInsert);
    auto *g = new QGridLayout;
    ac_gamt = ViralUi::amountBox(Group1, "ac_gamt", QStringLiteral("광고비"));
    // This is the project's amount, kept for comparison beside the billed one and sent along when
    // saving; it is filled from the project's row, not typed.
    ac_gamt->setReadOnly(true);
    ac_desc = edit(Group1, "ac_desc", 100);
    ac_cgdt = dateBox(Group1, "ac_cgdt");
    ac_cgmt = ViralUi::amountBox(Group1, "ac_cgmt", QStringLiteral("청구금액"));
    ac_cgvt = ViralUi::amountBox(Group1, "ac_cgvt", QStringLiteral("부가세"));
    ac_cgtt = ViralUi::amountBox(Group1, "ac_cgtt", QStringLiteral("합계"));
    ac_ipdt = dateBox(Group1, "ac_ipdt");
    cxButton1 = new QPushButton(QStringLiteral("입금처리"), Group1);
    row(g, 0, "  P.NO", {ac_pryy, ac_prmm, ac_prno, new QLabel(QStringLiteral("lino")), ac_lino}, 0);
    row(g, 0, "광고비", {ac_gamt}, 2);
    row(g, 1, "내용", {ac_desc}, 0);
    row(g, 1, "청구일", {ac_cgdt}, 2);
    row(g, 2, "청구금액", {ac_cgmt, new QLabel(QStringLiteral("부가세")), ac_cgvt, new QLabel(QStringLiteral("합계")), ac_cgtt}, 0);
    row(g, 3, "입금일", {ac_ipdt, cxButton1}, 0);
    editLayout->addLayout(g);
    editLayout->addWidget(new QLabel(QStringLiteral("※ 입금일은 입금처리 시에만 적용. 입금일이 있어야 실적으로 반영됨")));
    editLayout->addWidget(new QLabel(QStringLiteral("※ 날짜가 있으면 입금일, 없으면 취소 됩니다")));
    View1 = new TGridView(Group1);
    View1->setObjectName("View1");
    View1->setColumns(billingColumns());
    editLayout->addWidget(View1, 1);

    ViralUi::sessionDateOnEntry(this, {ac_cgdt, ac_ipdt});
    // The deposit button follows the toolbar's save right.
    cxButton1->setEnabled(ViralUi::maySave(className().mid(1)));
    // Enter on the billed amount works out the VAT before the focus moves on, and leaving the VAT
    // box then adds up the total. The steps depend on that order: the total uses whatever the VAT
    // box holds, so a VAT corrected by hand is included.
    onEnter(ac_cgmt, [this] {
        showAmount(ac_cgvt, Viral::vat(amount(ac_cgmt)));
        THelp::focusNext(ac_cgmt);
    });
    onLeave(ac_cgvt, [this] { showAmount(ac_cgtt, Viral::total(amount(ac_cgmt), amount(ac_cgvt))); });
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int) { View2CellClick(rec); });
    // Ticking a line for deletion leaves the entry boxes and the mode as they are.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    finish({View1, View2});
}

QSqlQuery TON2924F::searchProjects(const QString &from, const QString &to)
{
    return Viral::billingProjects(from, to, Search.clcd->text().trimmed(), Search.kubn->currentText().trimmed().left(1));
}

// Starts a new billing for the whole project. Both tag groups, the grid and its flag are reset
// before loading, so lines of the former project cannot remain beside the new project number,
// where they could be ticked and deleted under the wrong key.
void TON2924F::View2CellClick(int record)
{
    auto v = [&](const char *f) { return View2->value(record, QString::fromLatin1(f)).toString(); };
    TPublicFUNC::FormClear(className(), 0);
    TPublicFUNC::FormClear(className(), 3);
    View1->clear();
    m_linesOpen = false;
    ac_pryy->setText(v("YY"));
    ac_prmm->setText(v("MM"));
    ac_prno->setText(v("ILNO"));
    // AMNT goes into two boxes. A project with AMNT 100000, VAMT 10000 and AMTT 110000 shows
    // 100000 as project amount and as billed amount, then 10000 and 110000; the VAT and total are
    // copied, not calculated. The user can lower the billed amount for a partial billing while the
    // project amount stays.
    showAmount(ac_gamt, View2->value(record, "AMNT").toDouble());
    // A new billing line for the whole project, ready to save.
    showAmount(ac_cgmt, View2->value(record, "AMNT").toDouble());
    showAmount(ac_cgvt, View2->value(record, "VAMT").toDouble());
    showAmount(ac_cgtt, View2->value(record, "AMTT").toDouble());
    ac_desc->setText(v("IN_DESC"));
    ac_cgdt->setText(v("SLDT"));
    Group1->setMode(Banner::kModeInsert);
    LoadBillingLines();
}

void TON2924F::LoadBillingLines()
{
    list(View1, [&] { return Viral::billingLines(project()); }, &m_linesOpen);
}

void TON2924F::View1CellClick(int record)
{
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)).toString(); };
    // Only the line's own boxes are emptied. The project number and ac_gamt must stay, because
    // saving this line still needs them.
    for (QLineEdit *e : {ac_lino, ac_desc, ac_cgdt, ac_cgmt, ac_cgvt, ac_cgtt, ac_ipdt})
        e->clear();
    // From here a save changes the line in ac_lino instead of adding one.
    Group1->setMode(Banner::kModeUpdate);
    ac_lino->setText(v("LINO"));
    ac_desc->setText(v("IN_DESC"));
    ac_cgdt->setText(v("CGDT"));
    showAmount(ac_cgmt, View1->value(record, "CGMT").toDouble());
    showAmount(ac_cgvt, View1->value(record, "CGVT").toDouble());
    showAmount(ac_cgtt, View1->value(record, "CGTT").toDouble());
    ac_ipdt->setText(v("IPDT"));
}

// A column filter could hide the wanted row, so it is lifted before the row is sought by its key.
void TON2924F::locateProject()
{
    if (View2->isFiltered())
        View2->clearFilter();
    View2->locateAndFocus({"TKEY"}, {project().tkey()});
}

// Works in four steps: collect the entries, save, reload and find the saved row, then prepare the
// boxes for the next line. A failure in either of the first two ends the method with the entries
// untouched.
void TON2924F::SaveBilling()
{
    Viral::TBillingEntry e;
    e.mode = Group1->mode();
    e.project = project();
    e.lino = ac_lino->text().trimmed();
    e.desc = ac_desc->text();
    e.cgdt = ac_cgdt->text();
    // The amounts are parsed inside read, so one that cannot be read stops the save before
    // anything is written.
    if (!read([&] {
            e.projectAmount = amount(ac_gamt);
            e.cgmt = amount(ac_cgmt);
            e.cgvt = amount(ac_cgvt);
            e.cgtt = amount(ac_cgtt);
        }))
        return;
    // saveBilling gets the address of this local, and the value it leaves there locates the row. A
    // new line has no number in ac_lino, so that box could not serve for this.
    QString lino;
    if (!perform(this, [&] { return Viral::saveBilling(e, &lino); }))
        return;
    read([&] {
        if (!projectsOpen())
            SearchBTNClick();
        locateProject();
        LoadBillingLines();
        View1->locateAndFocus({"LINO"}, {lino});
    });
    // With the number cleared, the amounts at 0 and insert mode set, another save adds a line
    // instead of overwriting the one just saved. Description and dates are not cleared here.
    ac_lino->clear();
    for (QLineEdit *a : {ac_cgmt, ac_cgvt, ac_cgtt})
        a->setText(QStringLiteral("0"));
    Group1->setMode(Banner::kModeInsert);
    ac_desc->setFocus();
}

void TON2924F::DeleteBillings()
{
    // The ticked numbers are collected before the reload, which replaces the rows. If no list is
    // loaded, the list passed on is empty.
    QStringList linos;
    if (m_linesOpen)
        for (int rec : View1->tickedRecords())
            linos << View1->value(rec, "LINO").toString();
    if (!perform(this, [&] { return Viral::removeBillings(project(), linos, ask); }))
        return;
    read([&] {
        // Reopened so that its line counts are current.
        SearchBTNClick();
        // The search has rebuilt the project list, so the project's row must be found again before
        // its lines are loaded.
        locateProject();
        LoadBillingLines();
    });
}

// Sends just the line number and the deposit date; changes typed in the other boxes are not saved
// by this button. An empty date cancels the deposit, as the note on the screen says. Only the
// lines are reloaded, and the project list stays as it was.
void TON2924F::cxButton1Click()
{
    const QString lino = ac_lino->text().trimmed();
    if (!perform(this, [&] { return Viral::deposit(className().mid(1), project(), lino, ac_ipdt->text()); }))
        return;
    read([&] {
        LoadBillingLines();
        View1->locateAndFocus({"LINO"}, {lino});
    });
}

void TON2924F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vAll();
        BtnShow(1, 1, 1, 1, 0, 1);
    } else if (code == QLatin1String("ADD")) {
        // Only the line number is cleared, so the description, dates and amounts of a picked line
        // remain as the starting point for a new one.
        Group1->setMode(Banner::kModeInsert);
        ac_lino->clear();
        ac_desc->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        SaveBilling();
    } else if (code == QLatin1String("CANCEL")) {
        closeProjects();
        View1->clear();
        m_linesOpen = false;
        TPublicFUNC::FormClear(className(), 0);
        TPublicFUNC::FormClear(className(), 3);
        ac_desc->setFocus();
    } else if (code == QLatin1String("DELETE")) {
        DeleteBillings();
    } else if (code == QLatin1String("EXCEL")) {
        // The export takes the billing lines of the chosen project, not the project list, so it
        // needs a project to have been picked first.
        if (m_linesOpen)
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("바이럴 청구현황"), QString());
        else
            TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요."));
    } else {
        searchAnswer(code, params);
    }
}
