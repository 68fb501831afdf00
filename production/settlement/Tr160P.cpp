/*
 * Runs the entry screen for provisional payments of production jobs: View2 lists the jobs, View1
 * the payments of one job, and the panel below edits a single payment. A job is chosen by a click
 * in View2 or by Enter in the serial box; both ways open its payments, and save, delete and print
 * then take the job from jobNo(). The current mode decides whether a save inserts or updates. A
 * write that went through ends in relocate, which reloads both lists and returns to the job.
 * m_paymentsOpen records that a payment list was loaded, and printing depends on it.
 */
#include "production/settlement/Tr160P.h"

#include "core/ClassRegistry.h"
#include "production/LineEditorBase.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/StaffCommon.h"
#include "master/StaffUi.h"
#include "production/JobRecord.h"
#include "production/settlement/PaymentEntry.h"
#include "production/settlement/ProvisionalPayment.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTr160F);

namespace {
using PaymentEntry::failText;
} // namespace

TTr160F::TTr160F(QWidget *parent) : TPaymentEntryForm(parent, &Provisional::JobsSql)
{
    setWindowTitle(S("가지급관리(Tr160F)"));
    auto *root = new QVBoxLayout(this);

    auto *top = new QWidget(this);
    auto *tv = new QVBoxLayout(top);
    tv->setContentsMargins(0, 0, 0, 0);
    auto *keys = new QHBoxLayout;
    keys->addWidget(buildJobBoxes());
    ac_clnm = ClientUi::edit(this, QStringLiteral("ac_clnm"), 0, 0, 1);
    ac_desc = ClientUi::edit(this, QStringLiteral("ac_desc"), 0, 0, 1);
    // Neither box can be typed in, yet Enter in one of them reopens the job named in the job
    // boxes, just as Enter in the serial box does.
    for (QLineEdit *e : {ac_clnm, ac_desc}) {
        e->setReadOnly(true);
        connect(e, &QLineEdit::returnPressed, this, [this] { onSerialEnter(); });
    }
    ac_clnm->setFixedWidth(160);
    keys->addWidget(ac_clnm);
    keys->addWidget(ac_desc, 1);
    tv->addLayout(keys);

    auto money = [](const char *field, const char *caption) { return PaymentEntry::moneyColumn(field, S(caption)); };
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setColumns(Provisional::JobGridColumns());
    tv->addWidget(View2, 1);

    auto *bottom = new QWidget(this);
    auto *bv = new QVBoxLayout(bottom);
    bv->setContentsMargins(0, 0, 0, 0);
    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    TGridColumn no = TGridColumn::text(QStringLiteral("REVN"), QStringLiteral("No"), 36);
    no.footer = TGridSummary::Count;
    TGridColumn tick = TGridColumn::tick();
    tick.footerFormat = QStringLiteral(",0;");
    View1->setColumns({tick, TGridColumn::text(QStringLiteral("JOBNO"), QStringLiteral("JOB NO"), 100), no,
                       TGridColumn::text(QStringLiteral("GNNM"), S("내용"), 220), TGridColumn::text(QStringLiteral("CODE"), QStringLiteral("CODE"), 60),
                       TGridColumn::text(QStringLiteral("GANM"), S("가지급처(직원)"), 90), TGridColumn::text(QStringLiteral("CLDT"), S("가지급일"), 80),
                       money("CLMT", "가지급금액"), money("JSMT", "정산금액")});
    bv->addWidget(View1, 1);

    QGroupBox *panel = buildEntryPanel();
    auto *g = new QGridLayout(panel);
    ac_wjnm = ClientUi::edit(this, QStringLiteral("ac_wjnm"), 0, 20, 0);
    ac_wjnm->setPlaceholderText(S("직원성명"));
    StaffUi::hangulField(ac_wjnm);
    ac_wjcd = ClientUi::edit(this, QStringLiteral("ac_wjcd"), 6, 0, 0);
    ac_wjcd->setPlaceholderText(S("사번"));
    ac_wjcd->setReadOnly(true);
    ac_cldt = LineEditor::dateBox(this, QStringLiteral("ac_cldt"), 0);
    // With a mask set, text() of an empty box still returns the separators ("--"), so a test for
    // an empty string would miss it. The save and print steps read the box through
    // LineEditor::dateText.
    ac_cldt->setInputMask(QStringLiteral("9999-99-99"));
    ac_cldt->setFixedWidth(90);
    todayOnFocus(ac_cldt);
    ac_neyg = ClientUi::edit(this, QStringLiteral("ac_neyg"), 0, 30, 0);
    ac_neyg->setPlaceholderText(S("가지급내용"));
    StaffUi::hangulField(ac_neyg);
    ac_clmt = PaymentEntry::amountBox(this, "ac_clmt", 0);
    // Last stop of the Enter chain: from the amount the key leads on to the save button.
    Keys::enter(ac_clmt, Keys::saveButton(this));
    ac_revn = ClientUi::edit(this, QStringLiteral("ac_revn"), 2, 0, 0);
    ac_revn->setReadOnly(true);
    ac_revn->setFixedWidth(40);
    ClientUi::row(g, 0, S("가지급처"), {ac_wjnm, ac_wjcd, new QLabel(S("가지급일"), panel), ac_cldt, new QLabel(S("No"), panel), ac_revn});
    ClientUi::row(g, 1, S("내용"), {ac_neyg, new QLabel(S("가지급액"), panel), ac_clmt});
    bv->addWidget(panel);

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(top);
    split->addWidget(bottom);
    split->setChildrenCollapsible(false);
    root->addWidget(split);
    // The columns must be set before this point, since the stored layouts are applied to the grids
    // as they stand now.
    TPublicFUNC::LoadGridLayouts(this, {View2, View1});
    TPublicFUNC::AddGridInitMenu(this, {View2, View1});

    connect(ac_wjnm, &QLineEdit::returnPressed, this, &TTr160F::wjnmEnter);
    Keys::enter(ac_neyg);
    Keys::enter(ac_cldt);
    connect(View2, &TGridView::cellClicked, this, [this](int, int) { Grid_Click_List(); });
    // A click in the tick column must not load the row: ticking payments for deletion would
    // otherwise replace what is being typed in the panel and switch the mode to edit.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    ac_tpcd->setFocus();
}

TTr160F::~TTr160F()
{
    // After a layout reset nothing is written back, or closing the form would store the layout on
    // screen again and undo the reset.
    if (!TPublicFUNC::GridLayoutWasReset(this))
        TPublicFUNC::SaveGridLayouts(this, {View2, View1});
}

void TTr160F::ReceiveMsg(const QString &code, TValueList &params)
{
    // Answer of the staff popup that wjnmEnter opens for an empty name. It fills name and number
    // together and returns before the toolbar handling.
    if (code == QLatin1String("VSANM0")) {
        ac_wjnm->setText(params.Values(QStringLiteral("SANM")));
        ac_wjcd->setText(params.Values(QStringLiteral("SABN")));
        return;
    }
    TEntryToolbar steps;
    // Choice 1 starts over from the job boxes and drops the open payment list. Choice 2 stays on
    // the job and empties the payment number alone, so the other boxes keep their contents as a
    // pattern for the next payment.
    steps.manyAdd = [this](int num) {
        if (num == 1) {
            TPublicFUNC::FormClear(className(), 1);
            View1->clear();
            m_paymentsOpen = false;
            setMode(S("입력"));
            ac_tpcd->setFocus();
        } else if (num == 2) {
            ac_revn->clear();
            setMode(S("입력"));
            ac_wjnm->setFocus();
        }
    };
    steps.save = [this] { SavePayment(); };
    steps.cancel = [this] {
        TPublicFUNC::FormClear(className(), 0);
        TPublicFUNC::FormClear(className(), 1);
        closeJobs();
        View1->clear();
        m_paymentsOpen = false;
        ac_tpcd->setFocus();
    };
    steps.remove = [this] { DeleteTickedPayments(); };
    steps.manyPrint = [this](int num) { PrintStatement(num); };
    steps.excel = View1;
    steps.excelTitle = S("가지급 현황");
    receiveEntryToolbar(code, params, steps);
}

// ---- lists ----

void TTr160F::OpenPayments(const QString &krno)
{
    // The flags go up only after a successful load. A failed load leaves them as they were, so a
    // caller that needs them down has to lower them itself.
    if (!PaymentEntry::loadList(View1, Provisional::PaymentsSql(), {{":p_ga_krno", krno}}))
        return;
    m_paymentsOpen = true;
    m_linesOpen = true;
}

void TTr160F::ShowJobHeader(const QString &krno) { PaymentEntry::showJobHeader(krno, ac_clnm, ac_desc); }

void TTr160F::clearBelowJobs()
{
    // The payments belong to a job of the list above, so they go with it; lowering the flag makes
    // PrintStatement refuse until a job is opened again.
    View1->clear();
    m_paymentsOpen = false;
}

void TTr160F::onSerialEnter()
{
    const QString krno = jobNo();
    // A row hidden by the filter could not be located, so the filter is dropped first. The header
    // and payments are opened by the typed number, not by the focused row, and so open even if the
    // list lacks the job.
    if (View2->isFiltered())
        View2->clearFilter();
    View2->locateAndFocus({QStringLiteral("JOBNO")}, {JobRecord::displayForm(krno)});
    ShowJobHeader(krno);
    OpenPayments(krno);
    ac_wjnm->setFocus();
}

void TTr160F::Grid_Click_List()
{
    const int rec = View2->focusedRecord();
    if (View2->rowCount() == 0 || rec < 0)
        return;
    // The number is read before the clears and put into the job boxes after them, because jobNo()
    // below reads those boxes. The grid holds the display form, hence the conversion back.
    const QString display = View2->value(rec, QStringLiteral("JOBNO")).toString();
    TPublicFUNC::FormClear(className(), 1);
    TPublicFUNC::FormClear(className(), 0);
    View1->clear();
    setJobBoxes(JobRecord::fromDisplay(display));
    OpenPayments(jobNo());
    ShowJobHeader(jobNo());
}

void TTr160F::View1CellClick(int record)
{
    if (record < 0)
        return;
    // The panel is emptied before the row is copied in, so nothing of an earlier entry stays
    // behind. Edit mode together with the number in ac_revn makes the next save an update of this
    // payment.
    TPublicFUNC::FormClear(className(), 0);
    setMode(S("수정"));
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)); };
    ac_revn->setText(v("REVN").toString());
    ac_wjcd->setText(v("CODE").toString());
    ac_wjnm->setText(v("GANM").toString());
    ac_neyg->setText(v("GNNM").toString());
    ac_clmt->setValue(v("CLMT").toDouble());
    ac_cldt->setText(v("CLDT").toString());
}

void TTr160F::wjnmEnter()
{
    const QString name = ac_wjnm->text().trimmed();
    try {
        // With no name typed the popup opens and its answer arrives later in ReceiveMsg; the code
        // box is normally still empty at the end of this call, so the focus stays here.
        if (name.isEmpty()) {
            StaffUi::openPopup(QStringLiteral("TSRnameF"), className(), 0);
        } else {
            TPublicFUNC::Get_sanm(name, className(), 0);
            const TPublicVar &pv = PublicVar();
            // Get_sanm leaves its result in the shared PublicVar, where EmpRet[1] is the number
            // and EmpRet[2] the name. They are copied only while the code box is empty; a code
            // already there stays.
            if (pv.SanmCount != 2 && ac_wjcd->text().trimmed().isEmpty()) {
                ac_wjnm->setText(pv.EmpRet[2]);
                ac_wjcd->setText(pv.EmpRet[1]);
            }
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return;
    }
    if (!ac_wjcd->text().trimmed().isEmpty())
        ac_cldt->setFocus();
}

// ---- writes ----

void TTr160F::relocate(const QString &krno, const QString &revn)
{
    // The job list is opened by the first seven characters of the job number: for the ten
    // characters ABCDEFGHIJ that is ABCDEFG. The last three pick the job within that list.
    OpenJobList(krno.left(7));
    if (View2->isFiltered())
        View2->clearFilter();
    View2->locateAndFocus({QStringLiteral("JOBNO")}, {JobRecord::displayForm(krno)});
    OpenPayments(krno);
    // After a deletion there is no payment to return to; the caller passes an empty number and
    // View1 is just reloaded.
    if (!revn.isEmpty())
        View1->locateAndFocus({QStringLiteral("JOBNO"), QStringLiteral("REVN")}, {JobRecord::displayForm(krno), revn});
}

void TTr160F::SavePayment()
{
    // Has to pass before ac_clmt->value() is read below, so that an amount the box could not read
    // is not saved as some other number.
    if (!LineEditor::amountsRead({{ac_clmt, S("가지급액")}}))
        return;
    TProvisionalPayment p;
    p.krno = jobNo();
    p.cldt = LineEditor::dateText(ac_cldt);
    p.revn = ac_revn->text().trimmed();
    p.gnnm = ac_neyg->text();
    p.clcd = ac_wjcd->text().trimmed();
    p.clmt = ac_clmt->value();
    p.sabn = PublicVar().SessionSabn;
    if (!TPublicFUNC::Get_date(p.cldt)) {
        TfrmRs::Warning(S("가지급일자가 정확하지 않습니다"));
        return;
    }
    if (!PaymentEntry::jobWritable(p.krno))
        return;
    // Read once, so that the check for a missing number and the choice between Insert and Update
    // cannot disagree.
    const bool insert = insertMode();
    if (!insert && p.revn.isEmpty()) {
        TfrmRs::Warning(S("ilno가 없습니다."));
        ac_tpcd->setFocus();
        return;
    }
    // p is captured by reference and p.revn is read again after the write, so relocate looks for
    // the number p holds by then. The message is built from the mode text, for example "입력 되었습니다."
    const TStaffOutcome r = staffWrite(
        [&](TWriteTx &tx) {
            if (insert)
                Provisional::Insert(tx, p);
            else
                Provisional::Update(tx, p);
        },
        mode() + S(" 되었습니다."));
    showStaffOutcome(r);
    // On failure the panel keeps its contents and mode, so the user can correct the entry and save
    // again.
    if (!r.ok())
        return;
    relocate(p.krno, p.revn);
    setMode(S("입력"));
    // The payment date is left out on purpose of the boxes emptied here: it stays for the next
    // payment of the same day.
    for (QLineEdit *e : {ac_revn, ac_wjcd, ac_wjnm, ac_neyg})
        e->clear();
    ac_clmt->setValue(0);
    ac_wjnm->setFocus();
}

void TTr160F::DeleteTickedPayments()
{
    const QString krno = jobNo();
    QStringList revns;
    for (int rec : View1->tickedRecords())
        revns << View1->value(rec, QStringLiteral("REVN")).toString();
    try {
        if (!TTraffic::Get_Job_Exist_check(krno))
            return;
        // One settled payment among the ticked ones stops the whole deletion: with 1, 2 and 3
        // ticked and settlement lines on 2 alone, none of the three is deleted.
        if (!Provisional::WithSettlementLines(krno, revns).isEmpty()) {
            TfrmRs::Warning(S("이 JOB NO 에는 정산한 항목이 있으므로 삭제를 할 수 없습니다!!"));
            return;
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return;
    }
    if (PaymentEntry::confirmDelete(S("가지급"), revns.size(), [&](TWriteTx &tx) { Provisional::Delete(tx, krno, revns); }))
        relocate(krno, {});
}

void TTr160F::PrintStatement(int choice)
{
    const QString krno = jobNo();
    // A complete job number has ten characters; anything else means that no job has been chosen
    // yet.
    if (krno.size() != 10) {
        TfrmRs::Info(S("위쪽 Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요."));
        return;
    }
    if (!jobListOpen() || !m_paymentsOpen) {
        TfrmRs::Info(S("먼저 조회를 해 주세요.!!"));
        return;
    }
    QString date;
    // Choice 2 prints with the date in the payment date box, which must be valid. Choice 1 passes
    // an empty date on, and other choices end without a message.
    if (choice == 2) {
        date = LineEditor::dateText(ac_cldt);
        if (!TPublicFUNC::Get_date(date)) {
            TfrmRs::Warning(S("지급일자가 정확하지 않습니다"));
            ac_cldt->selectAll();
            return;
        }
    } else if (choice != 1) {
        return;
    }
    PaymentEntry::preview(this, [&](TReport &rep) { return Provisional::PrepareStatement(rep, krno, date); });
}
