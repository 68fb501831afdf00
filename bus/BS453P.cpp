/*
 * Keeps the billing lines of one contract: a click in the search list loads the contract into the
 * panel and its lines into View2, and a click there brings a line into the entry fields. Saving,
 * deleting and switching a line's state go through BusBilling, after which LoadBillingLines reads
 * the list afresh. The title of LineGroup is the working mode, new line or change, and is handed
 * to the save. m_linesOpen tells whether View2 holds a loaded list, which printing and the bulk
 * hand-over depend on. Database errors are caught in the handlers and shown to the user.
 */
#include "bus/BS453P.h"
#include "core/entry/TypedAmount.h"
#include "bus/BusEntry.h"

#include "bus/BusBilling.h"
#include "bus/BusContract.h"
#include "bus/BusPrint.h"
#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TBS453F);

namespace {
// One value for all the layout calls, so what the destructor stores is looked up under the same
// stamp at the next opening.
const char *kBs453Stamp = "20181226";
// The name under which the right to save is asked, in the constructor and again in both writing
// handlers.
const char *kBs453FormName = "BS453F";




} // namespace

TBS453F::TBS453F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("버스광고청구(BS453F)"));
    auto *root = new QHBoxLayout(this);

    using C = TGridColumn;
    // The cast assigns just the TContractSearch part of this form, which makes box, SearchBtn,
    // View1 and the search fields its own members. They must not be used before this line.
    static_cast<BusUi::TContractSearch &>(*this) = BusUi::contractSearch(this, {BusUi::hiddenColumn(C::text("TKEY", "Tkey")), C::text("BS_YEAR", S("년"), 40), C::text("BS_MNTH", S("월"), 30),
                       C::text("BS_ILNO", "ILNO", 36), C::text("DESCR", S("계약내용"), 150),
                       BusUi::hiddenColumn(C::text("CTOK", S("확정"))), C::text("CGOK", S("청구확정"), 50),
                       C::number("CGCNT", S("수"), "#,##0", 30)});
    root->addWidget(box, 2);

    auto *right = new QVBoxLayout;
    panel = BusUi::contractPanel(this, S("계약내용"));
    ac_cgok = BusUi::lineEdit(panel.box, "ac_cgok", 2, 0, false);
    ac_cgok->setReadOnly(true);
    // The cast is unchecked and relies on contractPanel having given its box a QGridLayout; row 3,
    // columns 4 and 5 must stay free there.
    static_cast<QGridLayout *>(panel.box->layout())->addWidget(new QLabel(S("청구확정"), panel.box), 3, 4);
    static_cast<QGridLayout *>(panel.box->layout())->addWidget(ac_cgok, 3, 5);
    right->addWidget(panel.box);

    auto *buttons = new QHBoxLayout;
    BulkBtn = new QPushButton(S("일괄청구"), this);
    BulkBtn->setToolTip(S("청구확정이면 일괄청구 불가"));
    StateBtn = new QPushButton(S("청구확인"), this);
    StateBtn->setToolTip(S("청구상태를 OK/NO로 합니다"));
    ConfirmBtn = new QPushButton(S("청구확정"), this);
    ConfirmBtn->setToolTip(S("청구확정되면 수정,삭제,청구 할  수없습니다."));
    // Both write: offered only to a user who may save on this screen.
    const bool maySave = BusUi::maySave(QString::fromLatin1(kBs453FormName));
    StateBtn->setVisible(maySave);
    ConfirmBtn->setVisible(maySave);
    buttons->addStretch(1);
    for (QPushButton *b : {BulkBtn, StateBtn, ConfirmBtn})
        buttons->addWidget(b);
    right->addLayout(buttons);

    LineGroup = new QGroupBox(S("입력"), this);
    auto *eg = new QGridLayout(LineGroup);
    cg_cgno = BusUi::lineEdit(LineGroup, "cg_cgno", 3, 1);
    // Filled from the picked row or left empty for a new line; the user cannot type a number and
    // so redirect a change to another line.
    cg_cgno->setEnabled(false);
    cg_desc = BusUi::lineEdit(LineGroup, "cg_desc", 50, 1);
    BusUi::hangulField(cg_desc);
    cg_cgdt = BusUi::dateEdit(LineGroup, "cg_cgdt", 1);
    cg_cgdt->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    cg_amnt = BusUi::moneyEdit(LineGroup, "cg_amnt", 1);
    cg_amvt = BusUi::moneyEdit(LineGroup, "cg_amvt", 1);
    cg_hpmt = BusUi::moneyEdit(LineGroup, "cg_hpmt", 1);
    BusUi::addRow(eg, 0, 0, S("청구번호"), cg_cgno);
    BusUi::addRow(eg, 0, 1, S("청구내용"), cg_desc, 3);
    BusUi::addRow(eg, 1, 0, S("청구일"), cg_cgdt);
    BusUi::addRow(eg, 1, 1, S("청구금액"), cg_amnt);
    BusUi::addRow(eg, 1, 2, S("부가세"), cg_amvt);
    BusUi::addRow(eg, 1, 3, S("합계"), cg_hpmt);
    right->addWidget(LineGroup);

    View2 = new TGridView(this);
    View2->setObjectName("View2");
    TGridColumn cgno = C::text("CGNO", "CGNO", 45);
    cgno.footer = TGridSummary::Count;
    // The field names are the contract with the rest of the form: row clicks, deletion, relocating
    // and the printout all read cells by them, including the hidden TKEY. The tick column feeds
    // DeleteBillingLines.
    View2->setColumns({C::tick(), BusUi::hiddenColumn(C::text("TKEY", "TKEY")), C::text("BS_YEAR", S("년"), 40),
                       C::text("BS_MNTH", S("월"), 30), C::text("BS_ILNO", "ILNO", 36), cgno,
                       C::text("DESCR", S("청구내용"), 200), BusUi::moneyColumn("AMNT", "청구금액"), BusUi::moneyColumn("AMVT", "부가세"),
                       BusUi::moneyColumn("HPMT", "합계"), C::text("CGDT", S("청구일"), 80), C::text("CGST", S("청구상태"), 60)});
    right->addWidget(View2, 1);
    root->addLayout(right, 5);

    // Comes after both grids have their columns, which a stored layout is applied to.
    TPublicFUNC::LoadGridLayouts(this, {View1, View2}, QString::fromLatin1(kBs453Stamp));
    TPublicFUNC::AddGridInitMenu(this, {View1, View2}, QString::fromLatin1(kBs453Stamp));

    connect(SearchBtn, &QPushButton::clicked, this, &TBS453F::SearchContracts);
    connect(BulkBtn, &QPushButton::clicked, this, &TBS453F::BulkClick);
    connect(StateBtn, &QPushButton::clicked, this, &TBS453F::LineStateClick);
    connect(ConfirmBtn, &QPushButton::clicked, this, &TBS453F::ConfirmClick);
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    BusUi::onRowClick(View2, this, [this](int record) { View2CellClick(record); });
    // A new amount proposes its tax and total anew when it is left.
    connect(cg_amnt, &QLineEdit::textEdited, this, [this] {
        // Hangs on textEdited, which Qt emits for typing but not for text set by code, so filling
        // the fields from a picked row does not wipe that row's tax and total.
        BusUi::setMoney(cg_amvt, 0);
        BusUi::setMoney(cg_hpmt, 0);
    });
    // Sets the tax and not the total; the total follows when the tax field is left. A zero amount
    // proposes nothing.
    connect(cg_amnt, &QLineEdit::editingFinished, this, [this] {
        if (BusUi::money(cg_amnt) != 0)
            BusUi::setMoney(cg_amvt, BusRules::proposedVat(BusUi::money(cg_amnt)));
    });
    // An amount of 100,000 with a tax of 10,000 shows 110,000. The total is for display:
    // SaveBillingLine passes on amount and tax.
    connect(cg_amvt, &QLineEdit::editingFinished, this,
            [this] { BusUi::setMoney(cg_hpmt, BusUi::money(cg_amnt) + BusUi::money(cg_amvt)); });
    Keys::enter(cg_hpmt, Keys::saveButton(this));
    setMode(S("입력"));
    ac_styy->setFocus();
}

// The grids are children that Qt deletes after this body has run, so their layouts can still be
// read here.
TBS453F::~TBS453F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}, QString::fromLatin1(kBs453Stamp)); }

// The title is the state itself, not a copy of it: saveLine receives this text, so rewording "입력"
// or "수정" changes what a save is told.
QString TBS453F::mode() const { return LineGroup->title(); }
void TBS453F::setMode(const QString &m) { LineGroup->setTitle(m); }

// An advertiser look-up answer is taken first and ends the handling; other codes go to the toolbar
// steps.
void TBS453F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (advertiserAnswer(code, params))
        return;
    BusEntry::TToolbar steps;
    // Clears just the number, so a picked line's text, date and amounts can serve as the start of
    // a new one.
    steps.add = [this] {
        setMode(S("입력"));
        cg_cgno->clear();
    };
    steps.save = [this] { SaveBillingLine(); };
    steps.cancel = [this] { BusEntry::cancelContract(this, View2, &m_linesOpen); };
    steps.remove = [this] { DeleteBillingLines(); };
    steps.print = [this] { PrintBillingLines(); };
    steps.excel = [this] { ExportBillingLines(); };
    BusEntry::receiveToolbar(this, code, steps);
}

void TBS453F::SearchContracts() { loadContracts(&BusBilling::contracts); }

// Loads the contract first, because the key used for the lines and the bulk check comes from the
// panel, not from the list row. The confirmed state is the one the list row holds.
void TBS453F::View1CellClick(int record)
{
    if (!BusUi::pickContract(this, panel, View1, record, {LineGroup, {View2}, &m_linesOpen}))
        return;
    ac_cgok->setText(BusUi::text(View1, record, "CGOK"));
    const TBusKey k = panel.key();
    try {
        LoadBillingLines();
        // Bulk billing is switched off when the database reports the contract's billing as
        // settled; BulkClick asks the same question again.
        BulkBtn->setEnabled(!TBusLoad::Get_BSDeci_stat("CGNO", k.year, k.mnth, k.ilno));
    } catch (const TDbError &e) {
        // Also reached when the lines were read but the state check failed. Dropping the flag
        // makes printing refuse and the bulk hand-over count no lines.
        View2->clear();
        m_linesOpen = false;
        Db::showReadFailure(e);
    }
}

// Lets TDbError pass to the caller, so each call stands inside a try block. The flag is set after
// the load and so is not raised by a failed one.
void TBS453F::LoadBillingLines()
{
    QSqlQuery q = BusBilling::lines(panel.key());
    View2->loadQuery(q);
    m_linesOpen = true;
}

void TBS453F::View2CellClick(int record)
{
    if (record < 0)
        return;
    setMode(S("수정"));
    // Empties the line fields before they are filled, so nothing typed for another line remains.
    BusUi::clearTag(this, 1);
    cg_cgno->setText(BusUi::text(View2, record, "CGNO"));
    cg_desc->setText(BusUi::text(View2, record, "DESCR"));
    cg_cgdt->setText(BusUi::text(View2, record, "CGDT"));
    BusUi::setMoney(cg_amnt, View2->value(record, "AMNT").toDouble());
    BusUi::setMoney(cg_amvt, View2->value(record, "AMVT").toDouble());
    BusUi::setMoney(cg_hpmt, View2->value(record, "HPMT").toDouble());
}

// Checks the amounts, saves, reloads, then finds the saved line again. The description, date and
// amounts stay in the fields to ease entry of the next line.
void TBS453F::SaveBillingLine()
{
    if (!TypedAmount::readAll({{cg_amnt, S("청구금액")}, {cg_amvt, S("부가세")}}))
        return;
    const TBusKey k = panel.key();
    // Captured by reference in the save below, and its cgno is read again for relocating, so a
    // number that saveLine puts there is the one searched for.
    TBusLine line{cg_cgno->text().trimmed(), cg_desc->text().trimmed(), cg_cgdt->text().trimmed(),
                  BusUi::money(cg_amnt), BusUi::money(cg_amvt)};
    if (!BusEntry::saved(this, [&] { return BusBilling::saveLine(k, ac_cgok->text().trimmed() == u"OK", mode(), line); }))
        return;
    // The line is already stored at this point; a failure here concerns the reading alone, and the
    // fields and mode are left as they were.
    try {
        LoadBillingLines();
    } catch (const TDbError &e) {
        return TfrmRs::Error(e.message);
    }
    BusEntry::relocate(View2, {"BS_YEAR", "BS_MNTH", "BS_ILNO", "CGNO"}, {k.year, k.mnth, k.ilno, line.cgno});
    cg_cgno->clear();
    cg_desc->setFocus();
    setMode(S("입력"));
}

void TBS453F::DeleteBillingLines()
{
    QList<TBusTickedLine> ticked;
    // Each ticked line carries its number and whether its state is OK, as shown in the grid, for
    // deleteLines to judge.
    for (int rec : View2->tickedRecords())
        ticked.push_back({BusUi::text(View2, rec, "CGNO"), BusUi::text(View2, rec, "CGST") == u"OK"});
    TBusOutcome r;
    try {
        r = BusBilling::deleteLines(panel.key(), ac_cgok->text().trimmed() == u"OK", ticked);
        BusUi::showOutcome(this, r);
        if (!r.ok())
            return;
        LoadBillingLines();
    } catch (const TDbError &e) {
        return TfrmRs::Error(e.message);
    }
    // A filter could hide what is left after the deletion, so the full list is shown.
    if (View2->isFiltered())
        View2->clearFilter();
    setMode(S("입력"));
}

void TBS453F::LineStateClick()
{
    // Asked again here: the button is hidden without the right, but the rights may have
    // changed since the screen opened.
    if (!BusUi::maySave(QString::fromLatin1(kBs453FormName)))
        return TfrmRs::Info(S("해당 프로그램에 대한 사용 권한이 없습니다."));
    // Taken before clearTag empties the field, and used after the reload to focus the same line.
    // It is empty when no line is picked; the outcome of toggleLineState then decides.
    const QString cgno = cg_cgno->text().trimmed();
    try {
        const TBusOutcome r = BusBilling::toggleLineState(panel.key(), cgno);
        BusUi::showOutcome(this, r);
        if (!r.ok())
            return;
        const TBusKey k = panel.key();
        LoadBillingLines();
        View2->locateAndFocus({"BS_YEAR", "BS_MNTH", "BS_ILNO", "CGNO"}, {k.year, k.mnth, k.ilno, cgno});
        BusUi::clearTag(this, 1);
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
}

// Sends the state on show along with the key. A finished switch is reported with its own message,
// anything else through showOutcome.
void TBS453F::ConfirmClick()
{
    if (!BusUi::maySave(QString::fromLatin1(kBs453FormName)))
        return TfrmRs::Info(S("해당 프로그램에 대한 사용 권한이 없습니다."));
    // The shown state, the list and "일괄청구" change when the contract is picked again.
    try {
        const TBusOutcome r = BusBilling::toggleConfirmation(panel.key(), ac_cgok->text().trimmed() == u"OK");
        if (r.kind == TBusOutcome::Done)
            TfrmRs::Info(r.message);
        else
            BusUi::showOutcome(this, r);
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
}

// Stops at the first obstacle: no contract, confirmed on screen, settled in the database, or the
// user declining because lines exist.
void TBS453F::BulkClick()
{
    const TBusKey k = panel.key();
    if (k.ilno.isEmpty())
        return TfrmRs::Info(S("계약 일련번호가 없습니다. 아래 Grid에서 선택 후 Click 하세요."));
    if (ac_cgok->text().trimmed() == u"OK")
        return TfrmRs::Info(S("현재 계약번호는 청구 확정 되었습니다."));
    try {
        // The panel shows the state as of the last pick, so the database is asked as well.
        if (TBusLoad::Get_BSDeci_stat("CGNO", k.year, k.mnth, k.ilno))
            return TfrmRs::Info(S("해당 데이터는 청구확정되었습니다. 처리 할 수 없습니다"));
    } catch (const TDbError &e) {
        return TfrmRs::Error(e.message);
    }
    // Without an open list the count is 0 and no question is asked; with 3 lines the user is told
    // of 3 and must agree.
    const int lines = m_linesOpen ? View2->rowCount() : 0;
    if (lines != 0 && !TfrmRs::Question(S("해당계약번호에는 청구건이 ") + QString::number(lines) + S("건이 있습니다. ") +
                                        QStringLiteral("\n\r") + S("계속 하시겠습니까?")))
        return;
    BusUi::openBulkBilling(this, k);
}

void TBS453F::ExportBillingLines()
{
    BusEntry::exportAsked(View2, S("현재 입력되어 있는 계정코드 Data를 Excel로 내리시겠습니까?"), S("청구등록현황"));
}

// The two lists belong together by position: the seventh source, AMNT, fills the seventh field,
// "청구금액". Add or move entries in both.
bool TBS453F::prepareReport(TReport &rep, QString *error)
{
    const QStringList fields = {"TKEY", S("년"), S("월"), "ILNO", "CGNO", S("청구내용"), S("청구금액"), S("부가세"),
                                S("합계"), S("청구일"), S("청구상태")};
    const QStringList sources = {"TKEY", "BS_YEAR", "BS_MNTH", "BS_ILNO", "CGNO", "DESCR", "AMNT", "AMVT", "HPMT", "CGDT", "CGST"};
    TReportDataSet data(fields);
    BusEntry::addShownRows(data, View2, sources);
    return BusPrint::prepareContractSheet(rep, "BS453FR", S("계약별 청구현황"), panel.key(), panel.values(), std::move(data),
                                          error);
}

void TBS453F::PrintBillingLines()
{
    if (!m_linesOpen)
        return TfrmRs::Info(S("먼저 조회를 한신 후 Click해 주세요.!!"));
    // Holds the grid's repainting while its rows are read for the sheet; the matching endUpdate is
    // handed to preview as its closing step.
    View2->beginUpdate();
    if (!BusUi::preview(this, [this](TReport &rep, QString *error) { return prepareReport(rep, error); },
                        [this] { View2->endUpdate(); }))
        return;
    if (View2->recordCount() > 0)
        View2->setFocusedRecord(View2->recordAt(0));
}
