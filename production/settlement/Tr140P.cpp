/*
 * Runs the settlement sheet of a job: a job list above, the job's lines below it and an entry
 * panel for a single line. Choosing a job fills the job boxes, and jobNo(), read from those boxes,
 * then decides what is loaded, saved, deleted or completed. Writes run their checks and questions
 * first, go through staffWrite in a transaction, and after success the list is read again. The
 * mode decides whether saving inserts or updates: a click on a job sets insert, a click on a line
 * sets update. Lines of a completed job are refused until ExecBtnClick reopens it.
 */
#include "production/settlement/Tr140P.h"

#include "core/entry/DateBox.h"
#include "core/entry/PeriodBoxes.h"
#include "core/entry/TypedDate.h"
#include "core/report/TypedPeriod.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/StaffCommon.h"
#include "master/StaffUi.h"
#include "production/estimate/EstimateLogic.h"
#include "production/JobRecord.h"
#include "production/LineEditorBase.h"
#include "production/settlement/PaymentEntry.h"
#include "production/settlement/SettlementSheet.h"
#include "production/settlement/SettlementTax.h"

#include <QCheckBox>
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

TOVANEL_REGISTER_FORM(TTr140F);

namespace {

const QString kTr140LayoutStamp = QStringLiteral("20220224");
using PaymentEntry::failText;

// The range is symmetric, so negative amounts can be entered down to minus TMoney::maxWon. Tag 0
// is the same number clearEntry hands to FormClear, which puts these boxes in the group that is
// emptied after each saved line.
QDoubleSpinBox *decimalBox(QWidget *parent, const char *name, int decimals)
{
    auto *s = new QDoubleSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setDecimals(decimals);
    s->setRange(-TMoney::maxWon, TMoney::maxWon);
    s->setGroupSeparatorShown(true);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setAlignment(Qt::AlignRight);
    s->setMinimumWidth(100);
    ClientUi::setTag(s, 0);
    return s;
}

const QString kClosedJob = S("해당 Job No 는 정산완료 되었습니다. 입력,수정,삭제 할 수 없습니다.");
const QString kNeedLines = S("정산서 데이터가 아래 화면에 조회되어 있어야 합니다 .!!");

// Refuses, inside the writing transaction, a job another user completed meanwhile.
void refuseClosed(TWriteTx &tx, const QString &krno)
{
    // A completion date of blanks counts as none and leaves the job open. The throw leaves the
    // write callback before its insert, update or delete is reached, so this call has to stay the
    // first statement in those callbacks.
    if (!tx.scalar(QStringLiteral("SELECT COALESCE(ga_jsdt, '') FROM tr110t WHERE ga_krno = :p_ga_krno"), {{":p_ga_krno", krno}})
             .toString()
             .trimmed()
             .isEmpty())
        throw TStaffRefusal(kClosedJob);
}

} // namespace

// Builds both halves and connects them at the end, once the widgets exist. The base class supplies
// the job boxes, the two grids and the entry panel; from then on View2 is the job list and View1
// the line grid.
TTr140F::TTr140F(QWidget *parent) : TLineEditorBase(parent)
{
    setWindowTitle(S("정산서관리(Tr140F)"));
    auto *root = new QVBoxLayout(this);

    // ---- upper half: job, closing and dates, job list ----
    auto *top = new QWidget(this);
    auto *tv = new QVBoxLayout(top);
    tv->setContentsMargins(0, 0, 0, 0);
    // Tag 1 keeps the dates out of clearEntry, which handles group 0 alone, so they survive the
    // saving of a line. CancelAll and View2CellClick clear both groups.
    auto dateBox = [this](const char *name) {
        QLineEdit *e = new TDateBox(this);
        e->setObjectName(QString::fromLatin1(name));
        ClientUi::setTag(e, 1);
        e->setInputMask(QStringLiteral("9999-99-99"));
        e->setFixedWidth(90);
        return e;
    };
    ac_jsdt = dateBox("ac_jsdt");
    ac_jsdt->setToolTip(S("정산완료일은 해당 Job의 최종 완료(마감)을 의미 합니다.\r\n완료후 입력,수정,삭제가 안됩니다"));
    ga_mjdt = dateBox("ga_mjdt");
    ga_mjdt->setToolTip(S("목적물수령일은 하도급계약서에 사용, 시사일(+1, 검수완료일(+9)에 사용됩니다"));
    ga_yydt = dateBox("ga_yydt");
    ga_yydt->setToolTip(S("용역계약일은 하도급계약서에 사용됩니다"));
    ExecBtn = new QPushButton(S("마감/취소"), this);
    ExecBtn->setObjectName(QStringLiteral("ExecBtn"));
    mjdtBTN = new QPushButton(S("저장"), this);
    mjdtBTN->setObjectName(QStringLiteral("mjdtBTN"));
    mjdtBTN->setToolTip(S(" 하도급계약서에 필요합니다"));
    CloseBtn = new QPushButton(S("종료"), this);
    auto *keys = new QHBoxLayout;
    keys->addWidget(buildJobBoxes());
    keys->addWidget(new QLabel(S("정산(마감)일"), this));
    keys->addWidget(ac_jsdt);
    keys->addWidget(ExecBtn);
    keys->addSpacing(12);
    keys->addWidget(new QLabel(S("목적물수령일"), this));
    keys->addWidget(ga_mjdt);
    keys->addWidget(new QLabel(S("용역계약일"), this));
    keys->addWidget(ga_yydt);
    keys->addWidget(mjdtBTN);
    keys->addStretch();
    keys->addWidget(CloseBtn);
    tv->addLayout(keys);
    auto *grey = new QLabel(S("용역계약일,목적물수령일은 하도급계약시 사용됩니다. 붉은색이면 저장되지 않은 상태입니다 "), this);
    grey->setStyleSheet(QStringLiteral("color: grey"));
    tv->addWidget(grey);

    TGridView *jobs = buildJobList(Settlement::JobColumns());
    {
        // Percentages of different jobs cannot be added up, so this column gets no footer.
        const int rate = jobs->columnIndex(QStringLiteral("NSYL"));
        jobs->columnRef(rate).displayFormat = QStringLiteral(",##0.##");
        jobs->columnRef(rate).footer = TGridSummary::None;
        jobs->columnRef(rate).width = 60;
        jobs->columnsChanged();
        // JSDT is hidden but has to stay in the list: View2CellClick copies it into the completion
        // date box.
        for (const char *hidden : {"JBDT", "JSDT"})
            jobs->setColumnVisible(jobs->columnIndex(QString::fromLatin1(hidden)), false);
    }
    tv->addWidget(jobs, 1);

    // ---- lower half: lines and the entry panel ----
    auto *bottom = new QWidget(this);
    auto *bv = new QVBoxLayout(bottom);
    bv->setContentsMargins(0, 0, 0, 0);
    // The footer adds up the rows that finishLines leaves in; rows without a vendor are taken out
    // there with setSummarySkip.
    auto money = [](const char *field, const char *caption) {
        TGridColumn c = TGridColumn::number(QString::fromLatin1(field), S(caption), QStringLiteral(",##0"));
        c.footer = TGridSummary::Sum;
        c.footerFormat = QStringLiteral(",###");
        return c;
    };
    TGridColumn jigb = TGridColumn::text(QStringLiteral("JIGB"), S("지급"), 50);
    jigb.alignment = Qt::AlignCenter;
    TGridColumn vtkb = TGridColumn::text(QStringLiteral("VTKB"), QStringLiteral("V"), 24);
    vtkb.alignment = Qt::AlignCenter;
    TGridColumn clcd = TGridColumn::text(QStringLiteral("CLCD"), QStringLiteral("CLCD"), 50);
    TGridColumn segm = TGridColumn::text(QStringLiteral("SEGM"), S("세"), 24);
    // The vendor code is not shown but is needed in the row: finishLines decides by it which rows
    // count in the footer, and View1CellClick loads it into the entry panel.
    clcd.visible = segm.visible = false;
    TGridView *lines = buildLineGrid({TGridColumn::text(QStringLiteral("DESCR"), S("내용"), 180),
                                      TGridColumn::text(QStringLiteral("JYMD"), S("지불일"), 80), jigb,
                                      TGridColumn::text(QStringLiteral("SNDT"), S("선급입력일"), 80),
                                      TGridColumn::text(QStringLiteral("JSDT"), S("정산(마감)일"), 80),
                                      TGridColumn::number(QStringLiteral("SRNG"), S("수량"), QStringLiteral(",###.##"), 50),
                                      TGridColumn::number(QStringLiteral("DNKA"), S("단가"), QStringLiteral(",##0")),
                                      money("AMNT", "금액"), vtkb, money("VAMT", "부가/원천세"),
                                      TGridColumn::number(QStringLiteral("YOUL"), S("세율"), QStringLiteral("###.##"), 44),
                                      money("JUMT", "주민세"), money("GIMT", "정산합계"),
                                      TGridColumn::text(QStringLiteral("CLNM"), S("거래처명"), 110),
                                      TGridColumn::text(QStringLiteral("SANM"), S("입력자"), 60),
                                      TGridColumn::text(QStringLiteral("JSNM"), S("완료자"), 60), clcd, segm});
    {
        const int amnt = lines->columnIndex(QStringLiteral("AMNT"));
        lines->columnRef(amnt).footerFormat = QStringLiteral(",###");
        lines->columnRef(lines->tickColumn()).footerFormat = QStringLiteral(",0;");
        lines->columnsChanged();
    }
    bv->addWidget(lines, 1);
    Info_Label = new QLabel(this);
    Info_Label->setObjectName(QStringLiteral("Info_Label"));
    Info_Label->setText(S("※아래 합계금액은 외주처가 있는 Row의 합계 입니다."));
    bv->addWidget(Info_Label);

    QGroupBox *panel = buildEntryPanel();
    auto *g = new QGridLayout(panel);
    ac_hmcd = ClientUi::edit(this, QStringLiteral("ac_hmcd"), 4, 0, 0);
    ac_hmcd->setPlaceholderText(S("코드"));
    ac_hmcd->setFixedWidth(60);
    // The line number is never typed. A new line gets it from nextLineNo while it is saved, and an
    // existing line brings its own from the grid.
    ac_hmno = ClientUi::edit(this, QStringLiteral("ac_hmno"), 5, 0, 0);
    ac_hmno->setReadOnly(true);
    ac_hmno->setFixedWidth(40);
    ac_hmnm = ClientUi::edit(this, QStringLiteral("ac_hmnm"), 0, 0, 0);
    ac_hmnm->setReadOnly(true);
    ac_desc = ClientUi::edit(this, QStringLiteral("ac_desc"), 0, 200, 0);
    ac_desc->setPlaceholderText(S("정산내용"));
    StaffUi::hangulField(ac_desc);
    ac_wjcd = ClientUi::edit(this, QStringLiteral("ac_wjcd"), 5, 0, 0);
    ac_wjcd->setFixedWidth(60);
    ac_wjnm = ClientUi::edit(this, QStringLiteral("ac_wjnm"), 50, 0, 0);
    ac_wjnm->setReadOnly(true);
    // The quantity takes one decimal, such as 2.5, while unit price and amount are whole numbers.
    ac_srng = decimalBox(this, "ac_srng", 1);
    ac_srng->setMinimumWidth(60);
    ac_dnga = decimalBox(this, "ac_dnga", 0);
    ac_amnt = decimalBox(this, "ac_amnt", 0);
    ac_srng->setMaximumWidth(80);
    ac_dnga->setMaximumWidth(140);
    ac_amnt->setMaximumWidth(140);
    ac_hmnm->setMaximumWidth(220);
    tax = new TTaxPanel(this, ac_amnt, QStringLiteral("ac_hpmt"), {QStringLiteral("4.4"), QStringLiteral("6.6")});
    CB_jbcd = ClientUi::check(this, QStringLiteral("CB_jbcd"), S("지불일 입력"), 1);
    ac_jbdt = dateBox("ac_jbdt");
    // Starts disabled to match the unticked CB_jbcd; after this CB_jbcdClick switches the box
    // along with the check mark.
    ac_jbdt->setEnabled(false);
    auto *jbNote = new QLabel(S("지불일은 필요한경우만 입력합니다."), this);
    ClientUi::row(g, 0, S("항목"), {ac_hmcd, ac_hmno, ac_hmnm, new QLabel(S("내용"), panel), ac_desc});
    ClientUi::row(g, 1, S("외주처"), {ac_wjcd, ac_wjnm});
    ClientUi::row(g, 2, S("수량"), {ac_srng, new QLabel(S("단가"), panel), ac_dnga, new QLabel(S("금액"), panel), ac_amnt});
    ClientUi::row(g, 3, S("세금"), {tax->boxes});
    ClientUi::row(g, 4, QString(), {tax->fields});
    ClientUi::row(g, 5, QString(), {CB_jbcd, ac_jbdt, jbNote});
    bv->addWidget(panel);

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(top);
    split->addWidget(bottom);
    split->setChildrenCollapsible(false);
    root->addWidget(split);
    useLayouts(kTr140LayoutStamp, {});

    // ---- reactions ----
    connect(ExecBtn, &QPushButton::clicked, this, &TTr140F::ExecBtnClick);
    connect(mjdtBTN, &QPushButton::clicked, this, &TTr140F::mjdtBTNClick);
    // When the form sits inside a parent, the main form is told with TABCLEAR before the form
    // closes. Without a parent there is no such message, only the close.
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        if (parentWidget()) {
            Params.Clear();
            Params.setValues(QStringLiteral("Code"), QStringLiteral("TABCLEAR"));
            SendMsgTo(QStringLiteral("TfrmMain"));
        }
        close();
    });
    connect(ac_hmcd, &QLineEdit::returnPressed, this, &TTr140F::hmcdEnter);
    connect(ac_wjcd, &QLineEdit::returnPressed, this, &TTr140F::wjcdEnter);
    // textChanged also fires on setText, so any code that fills both boxes must set the vendor
    // code before the name, or the name is wiped again. ReceiveMsg and View1CellClick keep to this
    // order.
    connect(ac_wjcd, &QLineEdit::textChanged, ac_wjnm, &QLineEdit::clear);
    // textEdited fires on typing and not on setText, so the correction to upper case does not call
    // itself. The test skips text that is already in upper case.
    connect(ac_wjcd, &QLineEdit::textEdited, ac_wjcd, [this](const QString &t) {
        if (t != t.toUpper())
            ac_wjcd->setText(t.toUpper());
    });
    Keys::enter(ac_desc);
    connect(CB_jbcd, &QCheckBox::toggled, this, &TTr140F::CB_jbcdClick);
    connect(tax, &TTaxPanel::leaveBoxes, this, [this] { tax->ac_vat->setFocus(); });
    // The unit price computes; the tax panel's total and the dates end on the save button.
    for (QWidget *w : std::initializer_list<QWidget *>{ac_srng, ac_amnt, tax->ac_vat, tax->ac_givt})
        Keys::enter(w);
    Keys::enter(ac_dnga, [this] { dngaEnter(); });
    for (QWidget *w : std::initializer_list<QWidget *>{tax->total, ac_jbdt, ga_mjdt, ga_yydt})
        Keys::enter(w, Keys::saveButton(this));
    Keys::enter(ac_jsdt);

    connect(View2, &TGridView::cellClicked, this, [this](int rec, int) { View2CellClick(rec); });
    connect(View2, &TGridView::cellDoubleClicked, this, &TTr140F::View2DblClick);
    // A click in the tick column only marks the row for deletion; loading the line as well would
    // switch the form to update mode and replace what is in the entry panel.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    ac_tpcd->setFocus();
}

TTr140F::~TTr140F() = default;

// Takes the answers of the item and vendor lookups, the toolbar commands and the choices of the
// print and Excel menus. receiveToolbar gets its four actions in the order add, save, cancel,
// delete; when it returns true the message is used up, which is why that branch is empty.
void TTr140F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VHMCD0")) {
        SetItemFromLookup(params.Values(QStringLiteral("HMCD")), params.Values(QStringLiteral("HMNM")));
    } else if (code == QLatin1String("VCLCD0")) {
        ac_wjcd->setText(params.Values(QStringLiteral("CLCD")));
        ac_wjnm->setText(params.Values(QStringLiteral("CLNM")));
    } else if (receiveToolbar(code, {[this] { AddMode(); }, [this] { SaveLine(); }, [this] { CancelAll(); },
                                     [this] { DeleteTickedLines(); }})) {
    } else if (code == QLatin1String("MANY_PRINT")) {
        // NUM picks the printout. 2 and 4 share one branch, because the number itself is passed on
        // as the statement kind; a number without a branch does nothing.
        const int num = params.GetIntegers(QStringLiteral("NUM"));
        if (!manyPrecondition(false))
            return;
        if (num == 1)
            PrintCompletionReport(jobNo());
        else if (num == 2 || num == 4)
            PrintStatement(jobNo(), QString::number(num));
        else if (num == 3)
            PrintCompletionReportAsShown(jobNo());
        else if (num == 5)
            PrintServiceOrderRequest();
    } else if (code == QLatin1String("MANY_EXCEL")) {
        const int num = params.GetIntegers(QStringLiteral("NUM"));
        if (!manyPrecondition(true))
            return;
        if (num == 1)
            ExportSettlementSheet();
        else if (num == 2)
            TPublicFUNC::Excel_GridDown(View1, S("정산서 현황"), QStringLiteral(" "));
    }
}

// Guards printouts and exports, which work on the job in the boxes. A complete job number has 10
// characters: 1 for the type, 4 for the year, 2 for the month and 3 for the serial. Each refusal
// shows its own message, so callers just return.
bool TTr140F::manyPrecondition(bool excel)
{
    if (jobNo().size() != 10) {
        TfrmRs::Info(S("위쪽 Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요."));
        return false;
    }
    if (!linesOpen()) {
        TfrmRs::Info(S("먼저 조회를 해 주세요.!!"));
        return false;
    }
    // A printout may go ahead with an open but empty line list; an Excel export needs at least one
    // row.
    if (excel && View1->rowCount() == 0) {
        TfrmRs::Info(S("Excel로 Down Load 할 데이터가 없습니다.!!"));
        return false;
    }
    return true;
}

// ---- fields ----

void TTr140F::EnableJobFields()
{
    for (QWidget *w : std::initializer_list<QWidget *>{ac_tpcd, ac_year, ac_mnth, ac_ilno, ac_hmcd, ac_hmno})
        w->setEnabled(true);
}
void TTr140F::DisableJobFields()
{
    // An existing line is found again by job, item code and line number, so these boxes are locked
    // while it is edited. AddMode, CancelAll, afterWrite and a click on a job unlock them.
    for (QWidget *w : std::initializer_list<QWidget *>{ac_tpcd, ac_year, ac_mnth, ac_ilno, ac_hmcd, ac_hmno})
        w->setEnabled(false);
}

void TTr140F::SetItemFromLookup(const QString &hmcd, const QString &hmnm)
{
    ac_hmcd->setText(hmcd);
    ac_hmnm->setText(hmnm);
}

// Empties the entry panel for the next line. The dates and the payment date check mark carry tag 1
// and keep their values, and the tax panel is cleared through its own method.
void TTr140F::clearEntry()
{
    TPublicFUNC::FormClear(className(), 0);
    tax->clearAll();
}

// Clears just the item code, number and name. Description, vendor, quantity and amounts stay in
// the panel, so a similar line can be added by choosing another item.
void TTr140F::AddMode()
{
    setMode(S("입력"));
    EnableJobFields();
    ac_hmcd->clear();
    ac_hmno->clear();
    ac_hmnm->clear();
    ac_hmcd->setFocus();
}

void TTr140F::CancelAll()
{
    {
        // The blocker stops a change of the check mark during clearing from running CB_jbcdClick
        // in the middle of it. That method is called once afterwards, when the check box has its
        // final state, to bring the payment date box into line.
        const QSignalBlocker b(CB_jbcd);
        TPublicFUNC::FormClear(className(), 0);
        TPublicFUNC::FormClear(className(), 1);
    }
    tax->clearAll();
    CB_jbcdClick();
    setReceiptProposed(false);
    closeJobs();
    closeLines();
    EnableJobFields();
    ac_tpcd->setFocus();
}

// The focus moves on to the description when itemEnter returns true; otherwise this method leaves
// it where it is.
void TTr140F::hmcdEnter()
{
    if (PaymentEntry::itemEnter(this, ac_hmcd, ac_hmnm))
        ac_desc->setFocus();
}

// Enter on an empty code opens the vendor search, and on a filled one looks up the name. The
// search answers through ReceiveMsg with the code VCLCD0.
void TTr140F::wjcdEnter()
{
    const QString code = ac_wjcd->text().trimmed();
    try {
        if (code.isEmpty())
            StaffUi::openPopup(QStringLiteral("TSRclcdF"), className(), 0, QStringLiteral("C"));
        else
            ac_wjnm->setText(TPublicFUNC::Get_clnm(code));
        // The box is read again instead of reusing the text from the start, since the search may
        // have filled it in the meantime. If it is still empty, the focus stays here and the tax
        // panel gets no preset.
        if (ac_wjcd->text().trimmed().isEmpty())
            return;
        THelp::focusNext(ac_wjcd);
        tax->presetFromVendor(ac_wjcd->text().trimmed());
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
    }
}

// Enter in the unit price box works out the amount from quantity and price. When the result is out
// of range, the old amount stays, the message is shown and the focus does not move on. A quantity
// changed afterwards needs Enter on the unit price again.
void TTr140F::dngaEnter()
{
    try {
        ac_amnt->setValue(Estimate::LineAmount(ac_srng->value(), ac_dnga->value()));
    } catch (const TMoneyRangeError &e) {
        TfrmRs::Warning(QString::fromUtf8(e.what()));
        return;
    }
    THelp::focusNext(ac_dnga);
}

// Runs from the check box's signal and also directly after a clearing with signals blocked, so it
// must give the right state whichever way it was reached. Unticking empties the date, and SaveLine
// then stores the line without one.
void TTr140F::CB_jbcdClick()
{
    const bool on = CB_jbcd->isChecked();
    ac_jbdt->setEnabled(on);
    if (!on) {
        ac_jbdt->clear();
        return;
    }
    // The login date is only proposed for an empty box; a date that is already there is kept.
    if (LineEditor::dateText(ac_jbdt).isEmpty())
        ac_jbdt->setText(PublicVar().SessionLoginDate);
    ac_jbdt->setFocus();
    ac_jbdt->selectAll();
}

// Keeps the flag and the colour together: red means the receipt date on screen is a proposal that
// has not been saved. Set both through this method, so that they cannot drift apart.
void TTr140F::setReceiptProposed(bool proposed)
{
    m_receiptProposed = proposed;
    ga_mjdt->setStyleSheet(proposed ? QStringLiteral("color: red") : QString());
}

QString TTr140F::focusedJob(const QString &field) const
{
    // The list's row of the job whose lines are shown, wherever the list's focus has moved
    // since: another job's completion or name must not steer this job's command.
    const QString krno = jobNo();
    // The list holds job numbers in display form, so the number from the boxes is converted before
    // the search. No job or no matching row gives an empty text, which ExecBtnClick reads as
    // neither a stored date nor a completion mark.
    const int rec = krno.isEmpty() ? -1 : View2->locate({QStringLiteral("JOBNO")}, {JobRecord::displayForm(krno)});
    return rec < 0 ? QString() : View2->value(rec, field).toString().trimmed();
}

// ---- lists ----

void TTr140F::OpenJobList(const QString &prefix7) { ListJobs(prefix7); }

void TTr140F::onJobsListed()
{
    // The due date is worked out here, so that no stored text is ever cast to a date.
    int term = 59;
    try {
        // If the payment term cannot be read, the 59 set above stays in force and the due dates
        // are still filled, without a message.
        term = Settlement::PaymentTerm();
    } catch (const TDbError &) {
    }
    const int mjdt = View2->columnIndex(QStringLiteral("MJDT")), due = View2->columnIndex(QStringLiteral("DUEDT"));
    View2->beginUpdate();
    for (int r = 0; r < View2->rowCount(); ++r)
        View2->setValue(r, due, Settlement::DueDate(View2->value(r, mjdt).toString(), term));
    View2->endUpdate();
}

// Loads the lines of one job and revision into the grid. finishLines has to come after showLines,
// because it works on the rows that are already there, and both lie inside one update block so
// that the grid is not redrawn for each cell.
void TTr140F::OpenLines(const QString &krno, const QString &revn)
{
    try {
        QSqlQuery q = Settlement::OpenLines(krno, revn);
        View1->beginUpdate();
        showLines(q);
        finishLines();
        View1->endUpdate();
    } catch (const TDbError &e) {
        View1->endUpdate();
        TfrmRs::Error(failText(e));
    }
}

// Turns the stored values of each row into the shown ones: tax, local tax and total depend on the
// tax kind in VTKB, and CKCD becomes the payment text. RVAMT and RGIVT are read but not changed,
// so the derived columns can be worked out again at any time.
void TTr140F::finishLines()
{
    const int jigb = View1->columnIndex(QStringLiteral("JIGB"));
    const QColor selected(QStringLiteral("#E8F3DA"));
    for (int r = 0; r < View1->rowCount(); ++r) {
        const QString kind = View1->value(r, QStringLiteral("VTKB")).toString();
        const double amnt = View1->value(r, QStringLiteral("AMNT")).toDouble();
        const double vamt = View1->value(r, QStringLiteral("RVAMT")).toDouble();
        const double givt = View1->value(r, QStringLiteral("RGIVT")).toDouble();
        View1->setValue(r, QStringLiteral("VAMT"), TTaxCalc::shownTax(kind, vamt));
        View1->setValue(r, QStringLiteral("JUMT"), TTaxCalc::shownLocal(kind, givt));
        View1->setValue(r, QStringLiteral("GIMT"), TTaxCalc::payable(kind, amnt, vamt, givt));
        const QString ckcd = View1->value(r, QStringLiteral("CKCD")).toString();
        const bool advance = ckcd == QLatin1String("#"), provisional = ckcd == QLatin1String("*");
        // This text is more than a caption: View1CellClick compares it to recognise rows that may
        // not be edited here. Change the wording in both places or the lock is lost.
        View1->setValue(r, jigb, advance ? S("선지급") : provisional ? S("가지급") : QString());
        if (advance || provisional)
            View1->setCellStyle(r, jigb, advance ? QStringLiteral("cxFontRed") : QStringLiteral("cxFontBlue"), selected);
        // The footer sums are those of the lines with a vendor.
        View1->setSummarySkip(r, View1->value(r, QStringLiteral("CLCD")).toString().isEmpty());
    }
}

// Shows the receipt and contract dates of the job. When ReadJobDates reports the receipt date as
// proposed, it turns red until mjdtBTNClick has saved it.
void TTr140F::LoadJobDates(const QString &krno)
{
    try {
        const TJobDates d = Settlement::ReadJobDates(krno);
        ga_mjdt->setText(d.mjdt);
        ga_yydt->setText(d.yydt);
        setReceiptProposed(d.proposed);
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
    }
}

// A month lists many jobs and none is chosen yet, so the lines of the previous job are closed.
void TTr140F::onMonthEnter()
{
    ListJobs();
    closeLines();
    THelp::focusNext(ac_mnth);
}

void TTr140F::onSerialEnter()
{
    try {
        if (!TTraffic::Get_JOB_check(ac_tpcd->currentText().left(1), ac_year->currentText(), ac_mnth->currentText()))
            return;
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return;
    }
    const QString krno = jobNo();
    // The list is read again for the typed job and its row located, so that focusedJob finds this
    // job's completion mark and date when ExecBtnClick asks for them.
    relistAndLocate(krno);
    OpenLines(krno);
    LoadJobDates(krno);
    THelp::focusNext(ac_ilno);
}

// Switches the form to the clicked job. The steps depend on their order: the row's values are
// copied first, then both groups are cleared, then the job boxes are set, and only after that can
// jobNo() name the job whose lines and dates are loaded.
void TTr140F::View2CellClick(int record)
{
    if (record < 0)
        return;
    const QString display = View2->value(record, QStringLiteral("JOBNO")).toString();
    const QString jsdt = View2->value(record, QStringLiteral("JSDT")).toString().trimmed();
    {
        const QSignalBlocker b(CB_jbcd);
        TPublicFUNC::FormClear(className(), 1);
        TPublicFUNC::FormClear(className(), 0);
    }
    tax->clearAll();
    CB_jbcdClick();
    EnableJobFields();
    closeLines();
    setJobBoxes(JobRecord::fromDisplay(display));
    // Has to follow the clearing of group 1 above, to which this date box belongs.
    ac_jsdt->setText(jsdt);
    OpenLines(jobNo());
    LoadJobDates(jobNo());
    setMode(S("입력"));
    ac_hmcd->setFocus();
}

void TTr140F::View2DblClick(int record, int col)
{
    if (record < 0 || col < 0)
        return;
    const QString field = View2->column(col).field;
    // Only the billed and the estimate column open a detail form, and the Korean word tells it
    // which of the two is wanted. Other columns, and cells with an amount of 0, do nothing.
    const char *kind = field == QLatin1String("CGMT") ? "청구" : field == QLatin1String("GJM3") ? "견적" : nullptr;
    if (!kind || View2->value(record, col).toDouble() == 0)
        return;
    try {
        TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TTR1101F")), className(), 0,
                               View2->value(record, QStringLiteral("JOBNO")).toString(), S(kind));
    } catch (const EClassNotFound &e) {
        TfrmRs::Info(QString::fromUtf8(e.what()));
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
    }
}

// Loads a line into the entry panel for updating. The panel is emptied before the check on the
// payment source, so a refused row does not leave the values of the line clicked before it on
// screen.
void TTr140F::View1CellClick(int record)
{
    if (record < 0)
        return;
    clearEntry();
    DisableJobFields();
    setMode(S("수정"));
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)); };
    const QString source = v("JIGB").toString();
    // Lines that came from an advance or provisional payment are maintained elsewhere and can only
    // be looked at here. Deletion does accept them, as the question in DeleteTickedLines says.
    if (source == S("선지급") || source == S("가지급")) {
        TfrmRs::DevMsg(S("이 데이타는 ") + source + S("에서 넘어온 데이타이므로 [정산관리]에서는 변경 할 수 없습니다.!"), S("안내메시지"));
        return;
    }
    ac_hmcd->setText(v("CODE").toString());
    ac_hmnm->setText(v("HMNM").toString());
    ac_hmno->setText(v("ILNO").toString());
    ac_desc->setText(v("DESCR").toString());
    ac_wjcd->setText(v("CLCD").toString());
    ac_wjnm->setText(v("CLNM").toString());
    ac_srng->setValue(v("SRNG").toDouble());
    ac_dnga->setValue(v("DNKA").toDouble());
    ac_amnt->setValue(v("AMNT").toDouble());
    const QString jymd = v("JYMD").toString().trimmed();
    // A change of the check mark runs CB_jbcdClick, which puts the login date into an empty box.
    // The stored date is written after it and replaces that proposal.
    CB_jbcd->setChecked(!jymd.isEmpty());
    ac_jbdt->setText(jymd);
    // The panel gets the shown taxes from finishLines, not the raw RVAMT and RGIVT, so it starts
    // with the same figures as the grid row.
    tax->restore(v("VTKB").toString(), v("YOUL").toDouble(), v("VAMT").toDouble(), v("JUMT").toDouble(), v("GIMT").toDouble());
    ac_desc->setFocus();
    ac_desc->selectAll();
}

// ---- writes ----

void TTr140F::afterWrite(const QString &krno, const QString &hmcd, const QString &hmno)
{
    // The lines must be loaded again before locateLine can find the saved one. Clearing the panel
    // and returning to insert mode come last, which leaves the form ready for the next line of the
    // same job.
    relistAndLocate(krno);
    OpenLines(krno);
    if (!hmcd.isEmpty())
        locateLine(krno, hmcd, hmno);
    clearEntry();
    EnableJobFields();
    setMode(S("입력"));
    ac_hmcd->setFocus();
}

// Saves the panel as a new or an existing line. The checks that need the database or a question to
// the user run before staffWrite, so no transaction stays open while a question waits for its
// answer.
void TTr140F::SaveLine()
{
    if (!LineEditor::amountsRead(LineEditor::TAmountBoxes{{ac_srng, S("수량")}, {ac_dnga, S("단가")}, {ac_amnt, S("금액")}} +
                                 tax->amountBoxes()))
        return;
    const QString krno = jobNo();
    if (krno.size() != 10) {
        TfrmRs::Warning(S("[ ") + krno + S(" ] Job No가 잘못되었습니다."));
        return;
    }
    TSettleLine line;
    line.krno = krno;
    line.hmcd = ac_hmcd->text().trimmed();
    line.hmno = ac_hmno->text().trimmed();
    // Without the check mark the payment date goes out empty, whatever the box holds.
    line.jymd = CB_jbcd->isChecked() ? LineEditor::dateText(ac_jbdt) : QString();
    if (!TypedDate::normalized(line.jymd)) {
        TfrmRs::Warning(TypedDate::refusal(S("지불일")));
        ac_jbdt->setFocus();
        return;
    }
    line.jymd = *TypedDate::normalized(line.jymd);
    line.clcd = ac_wjcd->text().trimmed();
    line.desc = ac_desc->text();
    line.srng = ac_srng->value();
    line.dnka = ac_dnga->value();
    line.amnt = ac_amnt->value();
    line.vamt = tax->ac_vat->value();
    line.vtkb = tax->kind();
    line.youl = tax->rate();
    line.givt = tax->ac_givt->value();
    line.sabn = PublicVar().SessionSabn;
    try {
        if (!TTraffic::Get_Job_Exist_check(krno))
            return;
        if (!TTraffic::Get_hmcd_stat(QStringLiteral("3"), line.hmcd)) {
            TfrmRs::Warning(S("[ ") + line.hmcd + S(" ] 항목코드가 항목 데이터베이스에 없습니다"));
            return;
        }
        if (!line.clcd.isEmpty() && !TPublicFUNC::Get_clcd_stat(line.clcd)) {
            TfrmRs::Warning(S("[ ") + line.clcd + S(" ] 외주처코드가 거래처 데이터베이스에 없습니다"));
            return;
        }
        // Asked only when a tax amount is present and the vendor is on the foreign list. Answering
        // no ends the save with the panel unchanged, so the tax can be corrected.
        if (line.vamt != 0 && TPublicFUNC::Get_Foreign_Co(line.clcd) &&
            !TfrmRs::Question(S("해당 지급처는 [외국업체 or 면세업체] 입니다.\r\n부가세를 적용 하시겠습니까??")))
            return;
        if (!TTraffic::Get_JSCG_check(krno, QStringLiteral("JSCG")))
            return;
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return;
    }
    // The mode is read once here, because the callback and the steps after it must agree on what
    // was done; afterWrite later sets the mode back to insert.
    const bool insert = insertMode();
    const TStaffOutcome r = staffWrite(
        [&](TWriteTx &tx) {
            refuseClosed(tx, krno);
            if (insert) {
                // The number is fetched as late as possible, after the questions have been
                // answered. The callback holds line by reference, so the new number is still in
                // line.hmno afterwards, where afterWrite needs it to find the row.
                line.hmno = LineEditor::nextLineNo(krno, QStringLiteral("TR140T"), line.hmcd, QStringLiteral("GC_"));
                Settlement::InsertLine(tx, line);
            } else {
                Settlement::UpdateLine(tx, line);
            }
        },
        mode() + S(" 되었습니다"));
    showStaffOutcome(r);
    if (r.ok()) {
        ac_hmno->setText(line.hmno);
        afterWrite(krno, line.hmcd, line.hmno);
    }
}

// Deletes the ticked lines of the shown job after two checks and a question that names their
// number. The completion test runs once more inside the transaction, since the question may have
// stood open for a while.
void TTr140F::DeleteTickedLines()
{
    const int n = View1->tickCount();
    if (n == 0) {
        TfrmRs::Warning(S("삭제할 정산서 Data를 Check 해 주세요"));
        return;
    }
    const QString krno = jobNo();
    try {
        if (!TTraffic::Get_JSCG_check(krno, QStringLiteral("JSCG")) || !TTraffic::Get_magm(krno))
            return;
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return;
    }
    if (!TfrmRs::Question(S("체크된 모든(정산서+선지급)데이터 ") + QString::number(n) + S("건을 삭제 하시겠습니까 ?")))
        return;
    // The keys are copied out of the grid before anything is written. CKCD goes along with code
    // and number, because ticked rows can come from advance payments as well as from the
    // settlement itself.
    QList<TSettleKey> keys;
    for (int rec : View1->tickedRecords())
        keys.append({View1->value(rec, QStringLiteral("CODE")).toString(), View1->value(rec, QStringLiteral("ILNO")).toString(),
                     View1->value(rec, QStringLiteral("CKCD")).toString()});
    // The notice comes once the deletion is committed.
    const TStaffOutcome r = staffWrite(
        [&](TWriteTx &tx) {
            refuseClosed(tx, krno);
            Settlement::DeleteLines(tx, krno, keys);
        },
        S("삭제 되었습니다."));
    showStaffOutcome(r);
    if (r.ok()) {
        relistAndLocate(krno);
        OpenLines(krno);
        clearEntry();
    }
}

// Completes the shown job or, when the list marks it as completed, reopens it. The month lock is
// checked in both directions, and the write happens only after the user has confirmed.
void TTr140F::ExecBtnClick()
{
    if (!mayWrite())
        return;
    if (!linesOpen()) {
        TfrmRs::Warning(kNeedLines);
        return;
    }
    if (View1->rowCount() == 0 &&
        !TfrmRs::Question(S("[정산완료] 처리할 정산 데이터가 없습니다\r\n그래도 계속 하시겠습니까 ?")))
        return;
    const QString krno = jobNo();
    const QString display = jobDisplay();
    // The month that decides: the stored completion date when there is one, else the typed.
    // The month is that of the date read ("2026-4-10" is April), never characters of the text;
    // a completion without a date is refused before the month is asked.
    const QString stored = focusedJob(QStringLiteral("JSDAY"));
    // A job completed on 2026-03-31 is tested against March even if an April date has been typed
    // over it, so a locked month cannot be reopened by changing the box.
    const QString basis = TypedDate::read(stored) ? stored : LineEditor::dateText(ac_jsdt);
    const QString lockMonth = TypedDate::lockMonth(basis);
    if (lockMonth.isEmpty()) {
        TfrmRs::Warning(S("정산 완료(마감)일자가 있어야 합니다."));
        ac_jsdt->setFocus();
        ac_jsdt->selectAll();
        return;
    }
    // The lock month is cut by position for the message: "202604" gives "2026" and "04".
    const QString yyyy = lockMonth.left(4), mm = lockMonth.mid(4, 2);
    QString date, mark, sabn;
    bool reopen = false;
    try {
        if (!TPublicFUNC::Get_DB_Lock(QStringLiteral("51"), lockMonth)) {
            TfrmRs::Warning(yyyy + QStringLiteral("-") + mm + S("월의 제작 DataBase가 잠금처리 되어 있습니다.!") + QStringLiteral("\r\r") +
                            S("처리 할 수 없습니다.!!"));
            return;
        }
        if (!TTraffic::Get_Job_Exist_check(krno))
            return;
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return;
    }
    // When reopening, date, mark and sabn stay empty, and SetCompletion receives them like that.
    // The same call therefore serves both directions.
    if (focusedJob(QStringLiteral("WAN")) == QLatin1String("*")) {
        if (!TfrmRs::Question(display + S(" 의 정산 완료(마감)를 [취소] 하시겠습니까 ?")))
            return;
        reopen = true;
    } else {
        // The earlier test may have been passed by the stored date, so the typed one, which is
        // about to be written, has to be read on its own.
        const std::optional<QDate> typed = TypedDate::read(LineEditor::dateText(ac_jsdt));
        if (!typed) {
            TfrmRs::Warning(S("정산 완료(마감)일자가 있어야 합니다."));
            ac_jsdt->setFocus();
            ac_jsdt->selectAll();
            return;
        }
        // Written as read, so that every month search finds the completion.
        date = TypedDate::text(*typed);
        const std::optional<TypedPeriod::TMonth> job = PeriodBoxes::read(ac_year, ac_mnth);
        const TypedPeriod::TMonth done = TypedDate::monthOf(*typed);
        const QString jobMonth = job ? TypedPeriod::dashed(*job)
                                     : ac_year->currentText().trimmed() + QStringLiteral("-") + ac_mnth->currentText().trimmed();
        const QString dateMonth = TypedPeriod::dashed(done);
        // Asks when the completion lies in a month before the job's: a job of 2026-05 completed on
        // 2026-04-30 brings the question, a job of 2026-04 completed on 2026-05-02 does not. If
        // the month boxes cannot be read, the comparison is left out.
        if (job && TypedPeriod::key(*job) > TypedPeriod::key(done) &&
            !TfrmRs::Question(S("Job No년월 [") + jobMonth + S("]이 작성년월 [") + dateMonth + S("]보다 작습니다. 계속하시겠습니까 ?")))
            return;
        if (!TfrmRs::Question(display + S(" 를 [") + date + S("]이 날짜로 정산을") + QStringLiteral("\n\r") + S("[완료(마감)] 하시겠습니까 ?")))
            return;
        mark = QStringLiteral("*");
        sabn = PublicVar().SessionSabn;
    }
    // refuseClosed is not called here, because reopening has to work on a completed job. The
    // success text is empty, as the message comes at the end, after the list and lines have been
    // refreshed.
    const TStaffOutcome r = staffWrite([&](TWriteTx &tx) { Settlement::SetCompletion(tx, krno, date, mark, sabn); }, QString());
    if (!r.ok()) {
        showStaffOutcome(r);
        return;
    }
    relistAndLocate(krno);
    OpenLines(krno);
    // After a reopening date is empty, so this also removes the old completion date from the box.
    ac_jsdt->setText(date);
    TfrmRs::DevMsg(reopen ? S("정산완료가 취소 되었습니다. 이후 반드시 [완료] 작업을 해 주셔야 합니다.!")
                          : S("정산서를 완료(마감)했습니다.이후 이 Job No 정산서에는 입력,수정,삭제를 할 수 없습니다.!"),
                   S("안내메시지"));
}

// Saves the receipt and contract dates of the shown job. The line list has to be open, which ties
// the dates on screen to the job in the boxes.
void TTr140F::mjdtBTNClick()
{
    if (!mayWrite())
        return;
    if (!linesOpen()) {
        TfrmRs::Warning(kNeedLines);
        return;
    }
    const QString krno = jobNo();
    const QString mjdt = LineEditor::dateText(ga_mjdt), yydt = LineEditor::dateText(ga_yydt);
    try {
        if (!TTraffic::Get_Job_Exist_check(krno))
            return;
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return;
    }
    if (!TPublicFUNC::Get_date(mjdt)) {
        TfrmRs::Warning(S("목적물수령일이 부족 합니다."));
        return;
    }
    // The contract date may be left empty, but one that is typed must be valid. The receipt date
    // above has no such exception.
    if (!yydt.isEmpty() && !TPublicFUNC::Get_date(yydt)) {
        TfrmRs::Warning(S("용역계약일이 부족 합니다."));
        return;
    }
    if (!TfrmRs::Question(jobDisplay() + S(" 목적물수령일과 용역계약일을 [저장] 하시겠습니까 ?")))
        return;
    // The subcontract prints these dates: they are written as read.
    const QString mjdtW = TypedDate::normalized(mjdt).value_or(QString()), yydtW = TypedDate::normalized(yydt).value_or(QString());
    const TStaffOutcome r = staffWrite([&](TWriteTx &tx) { Settlement::SaveDates(tx, krno, mjdtW, yydtW); }, S("저장 되었습니다.!"));
    showStaffOutcome(r);
    if (!r.ok())
        return;
    // The red colour goes only after a successful write; a failed one returns earlier and leaves
    // the date marked as unsaved. The list is read again because its due date column is worked out
    // from the receipt date.
    setReceiptProposed(false);
    relistAndLocate(krno);
}
