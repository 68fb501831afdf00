/*
 * Keeps the progress expenses of a job, which the notice on the form describes as reference costs
 * only. A job picked in View2 or typed by its serial opens its lines in View1, and a clicked line
 * moves to the entry panel with its key boxes locked. Saving and deleting write through a
 * transaction and then read both lists again by way of relocate. Separately, ExecBtnClick switches
 * the whole job between confirmed and unconfirmed, and DeleteTickedLines refuses to touch a
 * confirmed job.
 */
#include "production/settlement/Tr190P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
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
#include "production/LineEditorBase.h"
#include "production/settlement/PaymentEntry.h"
#include "production/settlement/ProgressExpense.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR190F);

namespace {
// The layouts are kept under the form class alone, with no version of their own.
const QString kTr190LayoutStamp;
using PaymentEntry::failText;
} // namespace

TTR190F::TTR190F(QWidget *parent) : TPaymentEntryForm(parent)
{
    setWindowTitle(S("진행비관리(Tr190F)"));
    auto *root = new QVBoxLayout(this);
    auto *notes = new QVBoxLayout;
    for (const char *t : {"※ 진행비는 내수에 반영 되지 않습니다. 참고용 비용만 입력 관리 합니다.", " 내수에 반영 하고자 하면 실행정산관리에서 처리 해야  합니다."}) {
        auto *l = new QLabel(S(t), this);
        l->setStyleSheet(QStringLiteral("color: #C00000;"));
        notes->addWidget(l);
    }
    auto *keys = new QHBoxLayout;
    keys->addWidget(buildJobBoxes(), 0, Qt::AlignLeft);
    ac_date = LineEditor::dateBox(this, QStringLiteral("ac_date"), 1);
    ac_date->setInputMask(QStringLiteral("9999-99-99"));
    ac_date->setFixedWidth(90);
    todayOnFocus(ac_date);
    keys->addWidget(new QLabel(S("사용일"), this));
    keys->addWidget(ac_date);
    keys->addLayout(notes);
    keys->addStretch(1);
    ExecBtn = new QPushButton(S("확정/취소"), this);
    ExecBtn->setObjectName(QStringLiteral("ExecBtn"));
    CloseBtn = new QPushButton(S("종료"), this);
    keys->addWidget(ExecBtn);
    keys->addWidget(CloseBtn);
    root->addLayout(keys);

    // This constructor does not create View2 itself but relies on the base for it, so the job list
    // is built before View2 goes into the splitter and is connected.
    buildJobList(ProgressExpense::JobColumns());

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    TGridColumn tick = TGridColumn::tick();
    tick.footerFormat = QStringLiteral(",###");
    TGridColumn amnt = PaymentEntry::moneyColumn("AMNT", S("금액"));
    // The method code stays in the row unseen, because View1CellClick needs it to set the combo
    // while the user reads the name in JGNM.
    TGridColumn jigb = TGridColumn::text(QStringLiteral("JIGB"), QStringLiteral("JIGB"), 30);
    jigb.visible = false;
    View1->setColumns({tick, TGridColumn::text(QStringLiteral("NO"), QStringLiteral("No"), 30),
                       TGridColumn::text(QStringLiteral("JOBNO"), QStringLiteral("JOB NO"), 100),
                       TGridColumn::text(QStringLiteral("ILNO"), QStringLiteral("ILNO"), 44),
                       TGridColumn::text(QStringLiteral("GDATE"), S("사용일"), 80), TGridColumn::text(QStringLiteral("CLNM"), S("사용처"), 140),
                       TGridColumn::text(QStringLiteral("DESCR"), S("내용"), 220), amnt, jigb,
                       TGridColumn::text(QStringLiteral("JGNM"), S("결재방법"), 70), TGridColumn::text(QStringLiteral("CDNO"), S("카드번호"), 140),
                       TGridColumn::text(QStringLiteral("BIGO"), S("비고"), 160), TGridColumn::text(QStringLiteral("OKNM"), S("확정"), 40)});

    QGroupBox *panel = buildEntryPanel();
    auto *g = new QGridLayout(panel);
    ac_srno = ClientUi::edit(this, QStringLiteral("ac_srno"), 4, 0, 0);
    ac_srno->setFixedWidth(50);
    ac_wjnm = ClientUi::edit(this, QStringLiteral("ac_wjnm"), 0, 100, 0);
    ac_wjnm->setPlaceholderText(S("사용처이름"));
    ac_desc = ClientUi::edit(this, QStringLiteral("ac_desc"), 0, 100, 0);
    ac_desc->setPlaceholderText(S("진행비내용"));
    ac_jigb = ClientUi::combo(this, QStringLiteral("ac_jigb"), {S("1.법인카드"), S("2.개인카드"), S("3.현금"), S("4.기타")}, 0, true);
    ac_amnt = PaymentEntry::amountBox(this, "ac_amnt", 0);
    ac_cdno = ClientUi::edit(this, QStringLiteral("ac_cdno"), 30, 0, 0);
    ac_cdno->setPlaceholderText(QStringLiteral("0000-0000-0000-0000"));
    ac_bigo = ClientUi::edit(this, QStringLiteral("ac_bigo"), 0, 100, 0);
    for (QLineEdit *e : {ac_wjnm, ac_desc, ac_bigo})
        StaffUi::hangulField(e);
    ClientUi::row(g, 0, QStringLiteral("lino"), {ac_srno, new QLabel(S("사용처"), panel), ac_wjnm, new QLabel(S("내용"), panel), ac_desc});
    ClientUi::row(g, 1, S("결재방법"), {ac_jigb, new QLabel(S("금액"), panel), ac_amnt, new QLabel(S("카드번호"), panel), ac_cdno,
                                        new QLabel(S("비고"), panel), ac_bigo});

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(View2);
    split->addWidget(View1);
    split->setChildrenCollapsible(false);
    root->addWidget(split, 1);
    root->addWidget(panel);

    // The menu action and the button run the same slot, so the confirmation follows one path
    // wherever it is started.
    Pop_1 = new QAction(S("확정/취소"), this);
    useLayouts(kTr190LayoutStamp, {Pop_1});
    connect(Pop_1, &QAction::triggered, this, &TTR190F::ExecBtnClick);
    connect(ExecBtn, &QPushButton::clicked, this, &TTR190F::ExecBtnClick);
    PaymentEntry::connectClose(this, CloseBtn);
    // The remark is the last box of the panel, so Enter there leads to the save button.
    Keys::enter(ac_bigo, Keys::saveButton(this));
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int) { View2CellClick(rec); });
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        // Ticking a row for deletion must not load it into the panel and lock the job boxes.
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    setMode(S("입력"));
    ac_tpcd->setFocus();
}

TTR190F::~TTR190F()
{
    // The base stores only versioned layouts; these go under the class name alone.
    if (!TPublicFUNC::GridLayoutWasReset(this))
        TPublicFUNC::SaveGridLayouts(this, {View2, View1}, kTr190LayoutStamp);
}

void TTR190F::ReceiveMsg(const QString &code, TValueList &params)
{
    TEntryToolbar steps;
    // Only the serial is emptied, so the other boxes of a line on show can serve as the start of a
    // new one. The job boxes are enabled again because clicking a line had locked them.
    steps.add = [this] {
        setMode(S("입력"));
        EnableJobFields();
        ac_srno->clear();
        ac_srno->setFocus();
    };
    steps.save = [this] { SaveLine(); };
    steps.cancel = [this] {
        closeJobs();
        closeLines();
        View1->clear();
        TPublicFUNC::FormClear(className(), 0);
        TPublicFUNC::FormClear(className(), 1);
        EnableJobFields();
        ac_tpcd->setFocus();
    };
    steps.remove = [this] { DeleteTickedLines(); };
    steps.print = [this] { PrintSheet(); };
    steps.excel = View1;
    steps.excelTitle = S("진행비 현황");
    receiveEntryToolbar(code, params, steps);
}

void TTR190F::EnableJobFields()
{
    // The serial belongs to this group as well, since job and serial together identify a line.
    for (QWidget *w : std::initializer_list<QWidget *>{ac_tpcd, ac_year, ac_mnth, ac_ilno, ac_srno})
        w->setEnabled(true);
}

// Used while an existing line is edited. SaveLine builds the key of the update from these boxes,
// so a change to one of them would address a different line.
void TTR190F::DisableJobFields()
{
    for (QWidget *w : std::initializer_list<QWidget *>{ac_tpcd, ac_year, ac_mnth, ac_ilno, ac_srno})
        w->setEnabled(false);
}

// ---- lists ----

void TTR190F::OpenLines(const QString &krno)
{
    if (!PaymentEntry::loadList(View1, ProgressExpense::LinesSql(), {{":p_gc_krno", krno}}))
        return;
    // NO is the position in the list and not the key: serials 1, 3 and 4 listed in that order show
    // as 1, 2 and 3. Updates and deletes go by ILNO.
    for (int r = 0; r < View1->rowCount(); ++r)
        View1->setValue(r, QStringLiteral("NO"), QString::number(r + 1));
    // Reached only after a successful load, so a failed one never marks the lines as open.
    m_linesOpen = true;
}

void TTR190F::onSerialEnter()
{
    try {
        // Type, year and month are checked before anything is listed, so a refused combination
        // leaves both grids unchanged.
        if (!TTraffic::Get_JOB_check(ac_tpcd->currentText(), ac_year->currentText(), ac_mnth->currentText()))
            return;
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return;
    }
    // A job not in the list leaves the selection where it was; its lines open all the same.
    relistAndLocate(jobNo());
    OpenLines(jobNo());
    ac_date->setFocus();
}

void TTR190F::View2CellClick(int record)
{
    if (record < 0)
        return;
    // The job number is taken from the row before the boxes are cleared and is written back after
    // the clears, which would otherwise wipe it.
    const QString display = View2->value(record, QStringLiteral("JOBNO")).toString();
    TPublicFUNC::FormClear(className(), 0);
    TPublicFUNC::FormClear(className(), 1);
    EnableJobFields();
    // Closing first matters when the load fails: OpenLines then returns early, and View1CellClick
    // goes on ignoring the old rows.
    closeLines();
    setJobBoxes(JobRecord::fromDisplay(display));
    OpenLines(jobNo());
}

void TTR190F::View1CellClick(int record)
{
    if (record < 0 || !linesOpen())
        return;
    // Only the entry boxes are cleared here, not the second group that View2CellClick also
    // empties, because the job stays the same.
    TPublicFUNC::FormClear(className(), 0);
    DisableJobFields();
    setMode(S("수정"));
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)).toString(); };
    ac_srno->setText(v("ILNO"));
    ac_date->setText(v("GDATE"));
    ac_wjnm->setText(v("CLNM"));
    ac_desc->setText(v("DESCR"));
    ac_cdno->setText(v("CDNO"));
    ac_amnt->setValue(View1->value(record, QStringLiteral("AMNT")).toDouble());
    ac_bigo->setText(v("BIGO"));
    // The text is built to begin with the code, like the combo's own entries. SaveLine takes the
    // first character back, so an unchanged method is stored under the same code.
    ac_jigb->setCurrentText(v("JIGB") + ProgressExpense::MethodName(v("JIGB")));
}

// ---- writes ----

void TTR190F::relocate(const QString &krno, const QString &ilno)
{
    // The job is selected before its lines are read, and the line is searched for last, once the
    // new rows are there.
    relistAndLocate(krno);
    OpenLines(krno);
    // The JOBNO column holds the display form, so the raw number is converted before the
    // comparison. After a delete ilno is empty and no line is selected.
    if (!ilno.isEmpty())
        View1->locateAndFocus({QStringLiteral("JOBNO"), QStringLiteral("ILNO")}, {JobRecord::displayForm(krno), ilno});
}

void TTR190F::SaveLine()
{
    // An amount that cannot be read stops the save here, before value() is used below.
    if (!LineEditor::amountsRead({{ac_amnt, S("금액")}}))
        return;
    if (!TPublicFUNC::Get_date(LineEditor::dateText(ac_date))) {
        TfrmRs::Warning(S("작성일자가 정확하지 않습니다"));
        return;
    }
    // Blanks alone count as no payee. The trimming serves this test only; the record takes the
    // text as typed.
    if (ac_wjnm->text().trimmed().isEmpty()) {
        TfrmRs::Warning(S("거래처가 있어야 합니다."));
        ac_wjnm->setFocus();
        return;
    }
    if (ac_amnt->value() == 0) {
        TfrmRs::Warning(S("금액이  있어야 합니다."));
        ac_amnt->setFocus();
        return;
    }
    const QString krno = jobNo();
    // The job is looked up after the cheaper checks of the boxes, so an incomplete entry causes no
    // query.
    if (!PaymentEntry::jobExists(krno))
        return;
    TProgressLine l;
    l.krno = krno;
    l.ilno = ac_srno->text().trimmed();
    l.date = LineEditor::dateText(ac_date);
    l.clnm = ac_wjnm->text();
    l.desc = ac_desc->text();
    l.amnt = ac_amnt->value();
    // Only the leading code is kept, so "2.개인카드" is stored as 2.
    l.jigb = ac_jigb->currentText().trimmed().left(1);
    l.cdno = ac_cdno->text();
    l.bigo = ac_bigo->text();
    l.sabn = PublicVar().SessionSabn;
    // The notice follows the commit: staffWrite shows nothing before the transaction ends.
    if (!PaymentEntry::saveByMode(
            *this, [&](TWriteTx &tx) { ProgressExpense::InsertLine(tx, l); },
            [&](TWriteTx &tx) { ProgressExpense::UpdateLine(tx, l); }))
        return;
    // l was shared with the write by reference, so a serial set during an insert is the one
    // searched for here.
    relocate(krno, l.ilno);
    ac_srno->clear();
    // The next save inserts again, and the serial box was emptied so that the stored line is not
    // addressed twice.
    setMode(S("입력"));
    ac_date->setFocus();
}

void TTR190F::DeleteTickedLines()
{
    const QList<int> ticked = View1->tickedRecords();
    if (ticked.isEmpty()) {
        TfrmRs::Warning(S("삭제할 진행비 Data를 Check 해 주세요"));
        return;
    }
    const QString krno = jobNo();
    try {
        // The state is read from the database at this moment, not from the grid, whose
        // confirmation column may be out of date. It is tested before the user is asked to confirm
        // the delete.
        if (ProgressExpense::IsConfirmed(krno)) {
            TfrmRs::Warning(S("확정된 건 입니다. 삭제 할 수 없습니다."));
            return;
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return;
    }
    // The serials are copied out of the grid first, so the delete depends on keys and not on row
    // positions. All of them go through the one transaction handed to the callback.
    QStringList serials;
    for (int rec : ticked)
        serials << View1->value(rec, QStringLiteral("ILNO")).toString();
    if (!PaymentEntry::confirmDelete(S("진행비"), ticked.size(), [&](TWriteTx &tx) {
            for (const QString &ilno : serials)
                ProgressExpense::DeleteLine(tx, krno, ilno);
        }))
        return;
    relocate(krno, {});
    ac_srno->clear();
    ac_date->setFocus();
}

void TTR190F::ExecBtnClick()
{
    // The toggle writes every line of the job: it takes the user's save right.
    if (!mayWrite())
        return;
    const QString krno = jobNo();
    // Holds the state before the switch. The question, the value written and the closing message
    // all derive from it: a job found confirmed is asked about cancelling, written as false and
    // reported as cancelled.
    bool confirmed = false;
    try {
        if (!TTraffic::Get_Job_Exist_check(krno))
            return;
        confirmed = ProgressExpense::IsConfirmed(krno);
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return;
    }
    const QString shown = JobRecord::displayForm(krno);
    if (!TfrmRs::Question(confirmed ? shown + S(" 진행비의 확정을 취소 하시겠습니까 ?") : shown + S(" 의 진행비를 확정 하시겠습니까 ?")))
        return;
    const TStaffOutcome r = staffWrite([&](TWriteTx &tx) { ProgressExpense::SetConfirmed(tx, krno, !confirmed); }, QString());
    showStaffOutcome(r);
    // After a failed write the lists are not read again and no success message appears.
    if (!r.ok())
        return;
    relistAndLocate(krno);
    TfrmRs::DevMsg(confirmed ? S("[확정] 취소가 되었습니다. 이후 반드시 [확정] 작업을 해 주셔야 합니다.!")
                             : S("진행비를 [확정]했습니다. 이후 이 Job No 진행비에서는 입력,수정,삭제를 할 수 없습니다.!"),
                   S("안내메시지"));
    // The lines are read again so that their confirmation column shows the new state.
    OpenLines(krno);
}

void TTR190F::PrintSheet()
{
    // An empty grid is refused, yet the sheet itself is prepared for the job number in the boxes
    // and not from the grid's rows.
    if (View1->rowCount() == 0) {
        TfrmRs::Info(S("먼저 조회를 해 주세요."));
        return;
    }
    PaymentEntry::preview(this, [&](TReport &rep) { return ProgressExpense::PrepareSheet(rep, jobNo()); });
    // The focus returns to the top of the list. recordAt turns the first position into a record
    // number, which needs at least one row.
    if (View1->rowCount() > 0)
        View1->setFocusedRecord(View1->recordAt(0));
}
