/*
 * Runs the estimate screen: the upper grid lists jobs, the lower one the lines of the chosen job,
 * and the panel below them edits one line. Choosing a job fills the key boxes, and jobNo() then
 * names the job for loading, saving and deleting. Database changes go through staffWrite, whose
 * callback can throw a TStaffRefusal to give up the write with a message. A saved or deleted line
 * is followed by rereading the grids, so the screen shows what was stored. CB3 and CB7 start a
 * write when toggled, so code that fills them from stored data blocks their signals first.
 */
#include "production/estimate/Tr120P.h"
#include "production/settlement/PaymentEntry.h"
#include "production/LineEditorBase.h"

#include "core/entry/Entered.h"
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
#include "master/upload/ExcelUploadBusiness.h"
#include "master/StaffCommon.h"
#include "master/StaffUi.h"
#include "production/estimate/EstimatePrintRows.h"
#include "production/estimate/EstimateSheet.h"
#include "production/JobRecord.h"
#include "production/settlement/SettlementLink.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTr120F);

namespace {

const QString kTr120LayoutStamp = QStringLiteral("20180514");


} // namespace

// Fields are built first, then the menu, then the reactions, since the connect and Keys calls take
// pointers that the build calls fill in. The number given to a field at creation is its clearing
// group: FormClear with 0 or 1 empties that group.
TTr120F::TTr120F(QWidget *parent) : TLineEditorBase(parent)
{
    setWindowTitle(S("견적서관리(Tr120F)"));
    auto *root = new QVBoxLayout(this);

    // ---- upper half ----
    auto *top = new QWidget(this);
    auto *tv = new QVBoxLayout(top);
    tv->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    ExecBtn = new QPushButton(S("견적확정"), this);
    CungBtn = new QPushButton(S("청구처리"), this);
    cxButton1 = new QPushButton(S("부가처리"), this);
    // Has to run before the loop below, which places CloseBtn in the bar.
    buildCloseButton();
    for (QPushButton *b : {ExecBtn, CungBtn, cxButton1, CloseBtn})
        bar->addWidget(b);
    auto *note = new QLabel(S("※ 견적서에 Check후 정산서로 보낼 수도 있습니다"), this);
    note->setStyleSheet(QStringLiteral("color: grey"));
    bar->addWidget(note);
    bar->addStretch();
    tv->addLayout(bar);

    auto *keys = new QHBoxLayout;
    keys->addWidget(buildJobBoxes());
    auto dateBox = [this](const char *name, bool readOnly) {
        QLineEdit *e = LineEditor::dateBox(this, QString::fromLatin1(name), 1);
        // With this mask an empty box still gives "--" from text(), so the methods below read
        // dates through LineEditor::dateText, whose result can be tested with isEmpty().
        e->setInputMask(QStringLiteral("9999-99-99"));
        e->setFixedWidth(90);
        e->setReadOnly(readOnly);
        return e;
    };
    ac_mddt = dateBox("ac_mddt", false);
    // Read-only because the date is not typed here: LoadLines fills it from the billing records
    // or, failing that, from the job itself.
    ac_cgdt = dateBox("ac_cgdt", true);
    Excel_calcu = ClientUi::check(this, QStringLiteral("Excel_calcu"), S("ExcelDown수식제외"), 0);
    // Kept through every clearing: the user's choice for the whole session of the screen.
    CB_autoIn = ClientUi::check(this, QStringLiteral("CB_autoIn"), S("정산으로 자동입력"), 9);
    CB_autoIn->setToolTip(S("체크시 견적서 입력하면 정산서로 같이 입력됩니다."));
    keys->addWidget(new QLabel(S("작성일"), this));
    keys->addWidget(ac_mddt);
    keys->addWidget(new QLabel(S("청구일"), this));
    keys->addWidget(ac_cgdt);
    keys->addWidget(Excel_calcu);
    keys->addWidget(CB_autoIn);
    keys->addStretch();
    tv->addLayout(keys);

    TGridView *jobs = buildJobList(LineEditor::estimateJobColumns());
    tv->addWidget(jobs, 1);

    // ---- lower half ----
    auto *bottom = new QWidget(this);
    auto *bv = new QVBoxLayout(bottom);
    bv->setContentsMargins(0, 0, 0, 0);
    TGridColumn srng = TGridColumn::number(QStringLiteral("SRNG"), S("수량"), QStringLiteral("#,##0.0"), 50);
    TGridColumn dnka = TGridColumn::number(QStringLiteral("DNKA"), S("단가"), QStringLiteral("#,##0"));
    TGridColumn amnt = TGridColumn::number(QStringLiteral("AMNT"), S("금액"), QStringLiteral("#,##0"));
    TGridColumn suym = TGridColumn::text(QStringLiteral("SUYM"), S("수수료"), 44);
    TGridColumn fe = TGridColumn::text(QStringLiteral("FE"), QStringLiteral("Fe"), 26);
    suym.alignment = fe.alignment = Qt::AlignCenter;
    TGridView *lines = buildLineGrid({TGridColumn::text(QStringLiteral("DESCR"), S("내용"), 200), srng, dnka, amnt,
                                      TGridColumn::text(QStringLiteral("GDATE"), S("견적일"), 80),
                                      TGridColumn::text(QStringLiteral("SANM"), S("견적담당"), 70), suym, fe});
    bv->addWidget(lines, 1);

    QHBoxLayout *totals = buildTotals(S("견적금액"), 0, 2);
    bv->addLayout(totals);

    QGroupBox *panel = buildEntryPanel();
    auto *g = new QGridLayout(panel);
    // The inherited fields of the panel come from buildFeeFields, buildItemFields and
    // buildAmountFields, so each of these runs before the row that lays its fields out.
    buildFeeFields(true);
    CB_susuNo = ClientUi::check(this, QStringLiteral("CB_susuNo"), S("수수료절사 안함"), 1);
    CB_susuNo->setToolTip(S("체크하면 수수료 절사를 안합니다."));
    CB_only = ClientUi::check(this, QStringLiteral("CB_only"), S("수수료직접 입력,수정"), 1);
    CB_only->setToolTip(S("항목코드에서 수수료를 직접 입력,수정 할 수 있습니다."));
    CB3 = ClientUi::check(this, QStringLiteral("CB3"), S("가견적"), 1);
    CB3->setToolTip(S("체크하면 출력물에 (가) 라고 표시됨"));
    CB7 = ClientUi::check(this, QStringLiteral("CB7"), S("서비스"), 1);
    CB7->setToolTip(S("체크하면 청구를 하지 못합니다"));
    ClientUi::row(g, 0, S("수수료유무 "), {CB4, CB5, new QLabel(S("수수료율"), panel), ac_youl, CB_susuNo, CB_only, CB3, CB7});
    buildItemFields();
    buildAmountFields(200, 1, 0);
    FE1->setToolTip(S("체크하면 해당항목은 수수료를 받지 않습니다"));
    ClientUi::row(g, 1, S("항목"), {ac_hmcd, ac_hmno, ac_hmnm, new QLabel(S("내용"), panel), ac_desc});
    ClientUi::row(g, 2, S("수량"), {ac_srng, new QLabel(S("단가"), panel), ac_dnga, new QLabel(S("금액"), panel), ac_amnt, FE1});
    bv->addWidget(panel);

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(top);
    split->addWidget(bottom);
    split->setChildrenCollapsible(false);
    root->addWidget(split);

    // ---- pop-up menu of both grids and of "부가처리" ----
    Pop_1 = new QAction(S("견적확정"), this);
    Pop_2 = new QAction(S("정산Move"), this);
    Pop_3 = new QAction(S("청구처리"), this);
    Pop_5 = new QAction(S("확인금액정정"), this);
    useLayouts(kTr120LayoutStamp, {Pop_1, Pop_2, Pop_3, Pop_5});
    auto *menu = new QMenu(cxButton1);
    // Takes the actions View1's table has at this moment, so it stays after useLayouts, which is
    // handed the four actions; one added to the table later would be missing from the button's
    // menu.
    menu->addActions(View1->tableView()->actions());
    cxButton1->setMenu(menu);
    connect(Pop_1, &QAction::triggered, this, &TTr120F::ExecBtnClick);
    connect(Pop_2, &QAction::triggered, this, &TTr120F::Pop_2Click);
    connect(Pop_3, &QAction::triggered, this, &TTr120F::CungBtnClick);
    connect(Pop_5, &QAction::triggered, this, &TTr120F::Pop_5Click);
    connect(ExecBtn, &QPushButton::clicked, this, &TTr120F::ExecBtnClick);
    connect(CungBtn, &QPushButton::clicked, this, &TTr120F::CungBtnClick);

    // ---- reactions ----
    connect(CB3, &QCheckBox::toggled, this, &TTr120F::CB3Click);
    connect(CB7, &QCheckBox::toggled, this, &TTr120F::CB7Click);
    // Lets eventFilter propose a fee rate at the moment the cursor enters the box.
    ac_youl->installEventFilter(this);
    Entry::proposeWhenEmpty(ac_mddt, [] { return PublicVar().SessionLoginDate; });
    // The line's chain: item → ... → unit price (which computes) → amount → fee box (ticked:
    // its rate) → the save button; the rate and the cost box go back to the item.
    Keys::enter(ac_hmcd, [this] { hmcdEnter(); });
    Keys::enter(ac_mddt, ac_hmcd);
    Keys::enter(ac_srng);
    Keys::enter(ac_dnga, [this] { dngaEnter(); });
    Keys::enter(ac_amnt);
    Keys::enter(ac_youl, ac_hmcd);
    Keys::tick(CB4, ac_youl, {}, Keys::TF1::Stay);
    Keys::tick(CB5, ac_hmcd, ac_hmcd, Keys::TF1::Enter);
    Keys::tick(FE1, Keys::saveButton(this), Keys::saveButton(this), Keys::TF1::Stay);

    connect(View2, &TGridView::cellClicked, this, [this](int rec, int) { View2CellClick(rec); });
    connect(View2, &TGridView::cellDoubleClicked, this, &TTr120F::View2DblClick);
    // A click in the tick column only marks the line. Passing it on would load the line into the
    // panel and switch to edit mode each time a line is ticked for deletion or sending.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });

    // The company's option decides whether inserted lines also go to the settlement.
    try {
        CB_autoIn->setChecked(Db::scalar(QStringLiteral("SELECT tr_ret5 FROM trcont WHERE tr_kubn = '01'")).toString().trimmed() ==
                              QLatin1String("Y"));
    } catch (const TDbError &) {
        // A failed read counts as off: the screen still opens, and inserted lines are passed on
        // without the settlement option until the user ticks the box.
        CB_autoIn->setChecked(false);
    }
    Keys::firstFocus(this, ac_tpcd);
}

TTr120F::~TTr120F() = default;

// When the rate box gets the focus with CB4 ticked and a rate of 0, 17.65 is filled in; a rate
// already there, say 10, is kept. The text is then selected so that typing replaces it. The event
// still goes to the base class, which decides whether it is consumed.
bool TTr120F::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == ac_youl && ev->type() == QEvent::FocusIn) {
        if (CB4->isChecked() && ac_youl->value() == 0)
            ac_youl->setValue(17.65);
        ac_youl->selectAll();
    }
    return TLineEditorBase::eventFilter(obj, ev);
}

// CB4 alone decides whether a fee applies; CB5 is not consulted. The rate is handed over even
// without a fee, so a reader has to look at yes first.
TFeeSettings TTr120F::feeSettings() const
{
    TFeeSettings f;
    f.yes = CB4->isChecked();
    f.rate = ac_youl->value();
    f.noCut = CB_susuNo->isChecked();
    return f;
}

// Collects the panel as one line without checking it. The amount is taken as shown, not multiplied
// again, so a figure typed over the computed one is what gets saved. The staff number is that of
// the session, not the one stored with the line, and on an insert SaveLine replaces hmno.
TEstimateLine TTr120F::panelLine() const
{
    TEstimateLine l;
    l.krno = jobNo();
    l.hmcd = ac_hmcd->text().trimmed();
    l.hmno = ac_hmno->text().trimmed();
    l.desc = ac_desc->text();
    l.date = LineEditor::dateText(ac_mddt);
    l.sabn = PublicVar().SessionSabn;
    l.srng = ac_srng->value();
    l.dnka = ac_dnga->value();
    l.amnt = ac_amnt->value();
    l.noFee = FE1->isChecked();
    l.service = CB7->isChecked();
    return l;
}

void TTr120F::ReceiveMsg(const QString &code, TValueList &params)
{
    // The answer of the item lookup. If it brings no code, the cursor stays where it is instead of
    // moving on to the description.
    if (code == QLatin1String("VHMCD0")) {
        ac_hmcd->setText(params.Values(QStringLiteral("HMCD")));
        ac_hmnm->setText(params.Values(QStringLiteral("HMNM")));
        if (!ac_hmcd->text().isEmpty())
            ac_desc->setFocus();
    } else if (receiveToolbar(code, {[this] { AddMode(); }, [this] { SaveLine(); }, [this] { CancelAll(); },
                                     [this] { DeleteTickedLines(); }})) {
    } else if (code == QLatin1String("MANY_PRINT")) {
        ManyPrint(params.GetIntegers(QStringLiteral("NUM")));
    } else if (code == QLatin1String("MANY_EXCEL")) {
        ManyExcel(params.GetIntegers(QStringLiteral("NUM")));
    }
}

// Used while a stored line is being edited. Job and item code are part of the line's key in
// panelLine, so changing them then would point the update at another line.
void TTr120F::LockKeys()
{
    for (QWidget *w : std::initializer_list<QWidget *>{ac_tpcd, ac_year, ac_mnth, ac_ilno, ac_hmcd})
        w->setEnabled(false);
}
void TTr120F::UnlockKeys()
{
    for (QWidget *w : std::initializer_list<QWidget *>{ac_tpcd, ac_year, ac_mnth, ac_ilno, ac_hmcd})
        w->setEnabled(true);
}

// Empties only the item fields. Description, quantity, price and amount stay in the panel, so a
// similar line can be entered under another code; clearLineRow is the one that empties the whole
// line.
void TTr120F::AddMode()
{
    setMode(S("입력"));
    UnlockKeys();
    ac_hmcd->clear();
    ac_hmno->clear();
    ac_hmnm->clear();
    ac_hmcd->setFocus();
}

void TTr120F::CancelAll()
{
    closeJobs();
    closeLines();
    // Both blockers live to the end of the method, because the two clearing calls untick boxes,
    // and an unticked CB3 or CB7 would otherwise ask about changing the job that is being left.
    const QSignalBlocker b3(CB3), b7(CB7);
    TPublicFUNC::FormClear(className(), 0);
    TPublicFUNC::FormClear(className(), 1);
    // Before setFocus, since Qt gives no focus to a disabled widget and ac_tpcd may still be
    // locked from editing a line.
    UnlockKeys();
    ac_tpcd->setFocus();
}

void TTr120F::hmcdEnter()
{
    if (PaymentEntry::itemEnter(this, ac_hmcd, ac_hmnm))
        ac_desc->setFocus();
}

// Computes the amount from quantity and unit price when Enter is pressed in the price box. If the
// result is out of range, the exception comes before setValue, so the old amount stays and the
// cursor does not move on.
void TTr120F::dngaEnter()
{
    try {
        ac_amnt->setValue(Estimate::LineAmount(ac_srng->value(), ac_dnga->value()));
    } catch (const TMoneyRangeError &e) {
        TfrmRs::Warning(QString::fromUtf8(e.what()));
        return;
    }
    THelp::focusNext(ac_dnga);
}

// Shows a stored fee choice without setting off the reactions tied to CB4 and CB5. The two are set
// as opposites, so exactly one of them is ticked afterwards.
void TTr120F::setFeeRowQuiet(bool yes, double rate)
{
    const QSignalBlocker b4(CB4), b5(CB5);
    CB4->setChecked(yes);
    CB5->setChecked(!yes);
    ac_youl->setValue(rate);
}

// The one place where the three totals are set together. An estimate of 1,000,000 with a fee of
// 176,500 shows 1,176,500 in ac_hap, and ExecBtnClick later reads that box as the total to
// confirm, so the sum has to be current.
void TTr120F::showTotals(double estimate, double fee)
{
    ac_gjmu->setValue(estimate);
    ac_susu->setValue(fee);
    ac_hap->setValue(TMoney::roundCents(estimate + fee));
}

// Reads the job's lines with revision '0' and refreshes the dates and totals around them. The job
// number is ten characters, cut 1-4-2-3 for display: A202403001 becomes A-2024-03-001. The left
// joins keep a line whose item code or staff number has no match; its name is then empty.
void TTr120F::LoadLines(const QString &krno)
{
    try {
        QSqlQuery q = Db::exec(
            QStringLiteral("SELECT SUBSTRING(l.gb_krno FROM 1 FOR 1) || '-' || SUBSTRING(l.gb_krno FROM 2 FOR 4) || '-' || "
                           "SUBSTRING(l.gb_krno FROM 6 FOR 2) || '-' || SUBSTRING(l.gb_krno FROM 8 FOR 3) AS JOBNO, l.gb_hmcd AS CODE, "
                           "l.gb_hmno AS ILNO, t.cd_des2 AS HMNM, l.gb_desc AS DESCR, l.gb_srng AS SRNG, l.gb_dnka AS DNKA, "
                           "l.gb_amnt AS AMNT, l.gb_date AS GDATE, p.pe_name AS SANM, "
                           "CAST(CASE WHEN l.gb_suym = 'Y' THEN 'Y' ELSE '' END AS VARCHAR(1)) AS SUYM, "
                           "CAST(CASE WHEN l.gb_wjkb = '1' THEN 'N' ELSE '' END AS VARCHAR(1)) AS FE "
                           "FROM tr120t l LEFT JOIN tr010t t ON t.cd_iden = '3' AND t.cd_code = l.gb_hmcd "
                           "LEFT JOIN pe101t p ON p.pe_sabn = l.gb_sabn WHERE l.gb_krno = :p_gb_krno AND l.gb_revn = '0' "
                           "ORDER BY l.gb_hmcd, l.gb_hmno"),
            {{":p_gb_krno", krno}});
        showLines(q);
        const QString lineDate =
            Db::scalar(QStringLiteral("SELECT MAX(gb_date) FROM tr120t WHERE gb_krno = :p_gb_krno AND gb_revn = '0'"), {{":p_gb_krno", krno}})
                .toString();
        QString billDate = Db::scalar(QStringLiteral("SELECT MAX(cg_cgdt) FROM tr121t WHERE cg_krno = :p_cg_krno"), {{":p_cg_krno", krno}}).toString();
        // MAX over no rows gives NULL, which becomes an empty string and clears the box. Whatever
        // date was typed is overwritten here, so callers that need it must copy it before or set
        // it again after this call.
        ac_mddt->setText(lineDate.size() == 10 ? lineDate : QString());
        // No usable date in the billing records, so the job's own billing date is shown instead.
        if (billDate.size() != 10)
            billDate = Estimate::ReadJob(krno).cgdt;
        ac_cgdt->setText(billDate);
        // Totals shown: the lines below the fee band, the fee from the settings on screen
        // (unless the fee line itself is in the panel), and the confirmed amount.
        const double estimate = Estimate::SumBelowFee(krno);
        double fee = ac_susu->value();
        const QString hmcd = ac_hmcd->text().trimmed();
        // An empty code or an ordinary item computes the fee anew from the fee row. With a fee
        // code in the panel the figure already in ac_susu is kept.
        if (hmcd.isEmpty() || !LineEditor::isFeeCode(hmcd))
            fee = Estimate::ComputeFee(Estimate::FeeBase(krno), feeSettings());
        showTotals(estimate, fee);
        ac_gjmt->setValue(Estimate::ConfirmedAmount(krno));
    } catch (const std::exception &e) {
        // Every standard exception ends in the same message box; a database error supplies its own
        // message field, the others what().
        const auto *db = dynamic_cast<const TDbError *>(&e);
        TfrmRs::Error(S("처리실패.\r\r") + (db ? db->message : QString::fromUtf8(e.what())));
    }
}

// Shows what is stored for the job: the two marks, the fee row, the totals and the confirmed
// amount. For an unknown job it returns before touching anything, so the screen keeps its present
// contents.
void TTr120F::LoadJobState(const QString &krno)
{
    try {
        const TEstimateJob j = Estimate::ReadJob(krno);
        if (!j.exists)
            return;
        {
            const QSignalBlocker b3(CB3), b7(CB7);
            CB3->setChecked(j.gagj == QLatin1String("*"));
            CB7->setChecked(j.serv == QLatin1String("S"));
        }
        const Estimate::TStoredFee f = Estimate::ReadStoredFee(krno);
        // Three cases: a fee line with rate 17.65 ticks CB4 and shows 17.65, a fee line with a
        // null rate ticks CB5 and shows 0, and without a fee line the row is left as it is.
        // View2CellClick relies on the last case to tell that no choice has been made yet.
        if (f.hasFeeLine)
            setFeeRowQuiet(!f.rateNull, f.rateNull ? 0 : f.rate);
        showTotals(f.estimate, f.fee);
        ac_gjmt->setValue(Estimate::ConfirmedAmount(krno));
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

// Opens the clicked job. The old contents are cleared first, then the key boxes are filled, and
// only then is jobNo() asked. LoadJobState runs after LoadLines, so the stored fee and totals
// replace those computed from the just cleared fee row.
void TTr120F::View2CellClick(int record)
{
    if (record < 0)
        return;
    // Read before anything is cleared or closed, because the record number is only good for the
    // list as it stands now.
    const QString display = View2->value(record, QStringLiteral("JOBNO")).toString();
    {
        const QSignalBlocker b3(CB3), b7(CB7);
        TPublicFUNC::FormClear(className(), 1);
        TPublicFUNC::FormClear(className(), 0);
    }
    UnlockKeys();
    closeLines();
    setJobBoxes(JobRecord::fromDisplay(display));
    LoadLines(jobNo());
    // Has to follow LoadLines, which empties the date of a job without lines. Such a job then
    // starts with the login date.
    if (LineEditor::dateText(ac_mddt).isEmpty())
        ac_mddt->setText(PublicVar().SessionLoginDate);
    LoadJobState(jobNo());
    setMode(S("입력"));
    // With the fee choice known the cursor goes straight to the item; otherwise the user is sent
    // to make that choice first.
    if (CB4->isChecked() || CB5->isChecked())
        ac_hmcd->setFocus();
    else
        CB4->setFocus();
}

// Opens a job typed by number. Unlike in View2CellClick, LoadJobState comes first: it puts the
// stored rate into the fee row, and LoadLines then computes the fee shown from that rate.
void TTr120F::onSerialEnter()
{
    if (!TTraffic::Get_JOB_check(ac_tpcd->currentText().left(1), ac_year->currentText(), ac_mnth->currentText()))
        return;
    const QString krno = jobNo();
    relistAndLocate(krno);
    LoadJobState(krno);
    LoadLines(krno);
    THelp::focusNext(ac_ilno);
}

// Loads a line for editing. Only group 0 is cleared, so the fields of group 1, such as the rate
// and the marks of the job, survive. LockKeys and the mode go together: the key is fixed and
// SaveLine will update instead of insert.
void TTr120F::View1CellClick(int record)
{
    if (record < 0)
        return;
    TPublicFUNC::FormClear(className(), 0);
    LockKeys();
    setMode(S("수정"));
    if (LineEditor::dateText(ac_mddt).isEmpty())
        ac_mddt->setText(PublicVar().SessionLoginDate);
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)); };
    ac_hmcd->setText(v("CODE").toString());
    ac_hmno->setText(v("ILNO").toString());
    ac_hmnm->setText(v("HMNM").toString());
    ac_desc->setText(v("DESCR").toString());
    ac_srng->setValue(v("SRNG").toDouble());
    ac_dnga->setValue(v("DNKA").toDouble());
    ac_amnt->setValue(v("AMNT").toDouble());
    // The line's own date wins over the login date or the date already shown; a line without one
    // keeps what is there.
    if (!v("GDATE").toString().trimmed().isEmpty())
        ac_mddt->setText(v("GDATE").toString());
    FE1->setChecked(v("FE").toString() == QLatin1String("N"));
    // Follows the line's fee mark, not the job's fee row. The rate is not touched, because the
    // grid has no column for it.
    if (v("SUYM").toString() == QLatin1String("Y"))
        CB4->setChecked(true);
    else
        CB5->setChecked(true);
    ac_desc->setFocus();
    ac_desc->selectAll();
}

// Empties the line but leaves date, fee row and totals, so that several lines can be entered in a
// row. UnlockKeys comes before setFocus because after an edit ac_hmcd is still disabled.
void TTr120F::clearLineRow()
{
    ac_hmcd->clear();
    ac_hmnm->clear();
    ac_hmno->clear();
    ac_desc->clear();
    ac_srng->setValue(0);
    ac_dnga->setValue(0);
    ac_amnt->setValue(0);
    FE1->setChecked(false);
    setMode(S("입력"));
    UnlockKeys();
    ac_hmcd->setFocus();
}

// Shared ending of saving and deleting. clearLineRow has to be last: LoadLines looks at the item
// code in the panel to decide whether to compute the fee, and would find it empty.
void TTr120F::afterWrite(const QString &krno, const QString &hmcd, const QString &hmno)
{
    relistAndLocate(krno);
    LoadLines(krno);
    // A deletion passes empty keys, as there is no line left to go to.
    if (!hmcd.isEmpty())
        locateLine(krno, hmcd, hmno);
    try {
        ac_gjmt->setValue(Estimate::ConfirmedAmount(krno));
    } catch (const TDbError &) {
    }
    clearLineRow();
}

// Checks the input, copies all settings from the screen, then writes. Checks that need no
// transaction come first, so simple mistakes are reported without starting one.
void TTr120F::SaveLine()
{
    if (!LineEditor::amountsRead({{ac_youl, S("수수료율")}, {ac_srng, S("수량")}, {ac_dnga, S("단가")}, {ac_amnt, S("금액")}}))
        return;
    TEstimateLine line = panelLine();
    if (!TPublicFUNC::Get_date(line.date)) {
        TfrmRs::Warning(S("작성일자가 정확하지 않습니다"));
        return;
    }
    try {
        if (!TTraffic::Get_Job_Exist_check(line.krno))
            return;
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return;
    }
    const TFeeSettings fee = feeSettings();
    const bool insert = insertMode();
    const bool direct = CB_only->isChecked();
    const bool autoSettle = CB_autoIn->isChecked();
    const QString caption = mode();
    const TStaffOutcome r = staffWrite(
        [&](TWriteTx &tx) {
            // Asked inside the write, so a job confirmed or billed by someone else while the line
            // was being typed is still refused.
            Estimate::RefuseClosed(tx, line.krno);
            // Applies to the directly typed fee as well, since it stands before the choice of how
            // to save. CB4 ticked with rate 0 is refused; CB5 with rate 0 passes.
            if (fee.yes && fee.rate == 0)
                throw TStaffRefusal(S("수수료유무에 체크 했으면 수수료율이 있어야 합니다."));
            // The number is fetched only now, not when typing starts. line is captured by
            // reference, so the new number is also there after the write, when the panel shows it
            // and afterWrite looks for the line.
            if (insert)
                line.hmno = LineEditor::nextLineNo(line.krno, QStringLiteral("TR120T"), line.hmcd, QStringLiteral("GB_"));
            // Direct entry goes before the difference between insert and update, so both modes
            // take this path while CB_only is ticked.
            if (direct) // the fee line as typed, inside this one save
                Estimate::SaveDirectFee(tx, line);
            else if (insert)
                Estimate::InsertLine(tx, line, fee, autoSettle, nullptr);
            else
                Estimate::UpdateLine(tx, line, fee, nullptr);
        },
        caption + S(" 되었습니다."));
    if (r.kind == TStaffOutcome::Done) {
        ac_hmno->setText(line.hmno);
        TfrmRs::DevMsg(r.message, S("안내메시지"));
        afterWrite(line.krno, line.hmcd, line.hmno);
    } else {
        showStaffOutcome(r);
    }
}

// Deletes the ticked lines of the job after a question that names their number. The early look at
// the job spares the user that question when the answer could only be a refusal.
void TTr120F::DeleteTickedLines()
{
    if (!linesOpen()) {
        TfrmRs::Warning(S("먼저 젼적서 Data를 조회 해 주세요"));
        return;
    }
    const int n = View1->tickCount();
    if (n == 0) {
        TfrmRs::Warning(S("삭제할 젼적서 Data를 Check 해 주세요"));
        return;
    }
    const QString krno = jobNo();
    try {
        const TEstimateJob j = Estimate::ReadJob(krno);
        if (j.confirmed()) {
            TfrmRs::Warning(S("해당 Job No 는 견적이 확정처리 되었습니다. 입력,수정,삭제 할 수 없습니다."));
            return;
        }
        if (j.billed()) {
            TfrmRs::Warning(S("해당 Job No 는 청구처리 되었습니다. 입력,수정,삭제 할 수 없습니다."));
            return;
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return;
    }
    if (!TfrmRs::Question(S("Check한 견적서 데이터 ") + QString::number(n) + S("건을 삭제 하시겠습니까 ?")))
        return;
    // Keys, fee settings and date are copied before the write, so the callback does not depend on
    // the grid or the boxes.
    const QList<QPair<QString, QString>> ticked = tickedLines();
    const TFeeSettings fee = feeSettings();
    const QString date = LineEditor::dateText(ac_mddt);
    View1->beginUpdate();
    const TStaffOutcome r = staffWrite(
        [&](TWriteTx &tx) {
            // Repeats the earlier check, because the question may have stayed open while another
            // user confirmed or billed the job.
            Estimate::RefuseClosed(tx, krno);
            Estimate::DeleteLines(tx, krno, ticked, fee, date, nullptr);
        },
        S("삭제 되었습니다."));
    View1->endUpdate();
    showStaffOutcome(r);
    if (r.ok())
        afterWrite(krno, {}, {});
}

// Gives the mark as the job list shows it, which can be older than the database. Without a focused
// row the result is empty, so a comparison with "*" fails.
QString TTr120F::focusedJobMark(const QString &field) const
{
    const int rec = View2->focusedRecord();
    return rec < 0 ? QString() : View2->value(rec, field).toString().trimmed();
}

// One button for both directions: an unconfirmed job is confirmed, a confirmed one is released
// unless it has been billed. A job without lines can be confirmed too, but the question says so.
void TTr120F::ExecBtnClick()
{
    if (!mayWrite())
        return;
    const QString krno = jobNo();
    const QString display = jobDisplay();
    try {
        if (!TTraffic::Get_Job_Exist_check(krno))
            return;
        // The stored row, not the list, says what the job is now.
        const TEstimateJob j = Estimate::ReadJob(krno);
        const bool confirm = !j.confirmed();
        const QString date = LineEditor::dateText(ac_mddt);
        if (confirm) {
            if (!TPublicFUNC::Get_date(date)) {
                TfrmRs::Warning(S("확정일자로 저장 할 [작성일자]가 있어야 합니다."));
                return;
            }
            const QString q = View1->rowCount() > 0
                                  ? display + S("의 견적서를 [") + date + S("]일자로 확정 하시겠습니까 ?")
                                  : S("[") + display + S("]의 견적 데이터가 없습니다.") + QStringLiteral("\r\n") + S("그대로 [") + date +
                                        S("]일자로 확정 하시겠습니까 ?");
            if (!TfrmRs::Question(q))
                return;
        } else {
            if (j.billed()) {
                TfrmRs::Warning(S("청구처리가 되어 있습니다. 확정취소를 할 수 없습니다."));
                return;
            }
            if (!TfrmRs::Question(display + S(" 의 확정을 취소 하시겠습니까 ?")))
                return;
        }
        // The confirmed total is the figure on screen, copied before the reload below changes the
        // boxes.
        const double total = ac_hap->value();
        const TStaffOutcome r = staffWrite(
            [&](TWriteTx &tx) { Estimate::ConfirmOrCancel(tx, krno, confirm, date, total, PublicVar().SessionSabn); }, QString());
        if (!r.ok()) {
            showStaffOutcome(r);
            return;
        }
        relistAndLocate(krno);
        LoadLines(krno);
        // LoadLines has just put the latest line date here, so the confirmation date is set again
        // afterwards; after a cancellation the box is emptied.
        ac_mddt->setText(confirm ? date : QString());
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

void TTr120F::CB3Click()
{
    // toggled arrives after the change, so the box already holds the state the user wants.
    const bool set = CB3->isChecked();
    if (!mayWrite())
        return;
    if (!linesOpen()) {
        TfrmRs::Warning(S("견적 데이터가 아래 화면에 조회되어 있어야 합니다 .!!"));
        return;
    }
    // Only setting the mark needs lines; it can still be removed from a job whose lines are all
    // gone.
    if (set && View1->rowCount() == 0) {
        TfrmRs::Warning(S("가견적 처리할 견적 데이터가 없습니다 .!!"));
        return;
    }
    const QString krno = jobNo();
    try {
        if (!TTraffic::Get_JOB_check(ac_tpcd->currentText().left(1), ac_year->currentText(), ac_mnth->currentText()))
            return;
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return;
    }
    if (!TfrmRs::Question(set ? krno + S(" 에 가견적 설정을 하시겠습니까 ?") : krno + S(" 의  가견적을 해제 하시겠습니까 ?")))
        return;
    markWritten(krno, staffWrite([&](TWriteTx &tx) { Estimate::SetProvisional(tx, krno, set); },
                                 set ? S("가견적 설정 OK !") : S("가견적 해제 OK !")));
}

void TTr120F::CB7Click()
{
    // Blocks the signal while flipping the box back, since this handler would otherwise run again
    // and ask about the opposite change.
    auto revert = [this] {
        const QSignalBlocker b(CB7);
        CB7->setChecked(!CB7->isChecked());
    };
    if (!mayWrite())
        return;
    if (!linesOpen()) {
        TfrmRs::Warning(S("먼저 조회를 해 주세요"));
        return;
    }
    const QString tpcd = ac_tpcd->currentText().left(1);
    const QString krno = jobNo();
    const QString display = jobDisplay();
    const QString date = LineEditor::dateText(ac_mddt);
    TEstimateJob j;
    try {
        if (!TTraffic::Get_TPCD_check(tpcd) || !TTraffic::Get_JOB_check(tpcd, ac_year->currentText(), ac_mnth->currentText()))
            return;
        if (ac_ilno->text().trimmed().isEmpty()) {
            TfrmRs::Warning(S("일련번호가 없습니다."));
            return;
        }
        if (!TPublicFUNC::Get_date(date)) {
            TfrmRs::Warning(S("작성일자가 없거나 잘못 되었습니다 "));
            ac_mddt->setFocus();
            return;
        }
        j = Estimate::ReadJob(krno);
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return;
    }
    // Any billing number stops both directions here, whatever its length.
    if (!j.blhn.isEmpty()) {
        TfrmRs::Warning(S("해당 Job No 데이터는 [청구처리]된 건 입니다. 서비스관련 처리를 할 수 없습니다 "));
        return;
    }
    // The stored mark decides the direction, not the box: a job holding "S" is released, any other
    // value sets the service mark. The date is stored only through SetService, after the question
    // has shown it.
    const bool set = j.serv != QLatin1String("S");
    const QString q = set ? S("JOB NO [") + display + S("] 을(를) ") + QStringLiteral("\r\n") + S("서비스일(청구일:작성일)") + date +
                                S(" 로 서비스처리 하시겠습니까 ?")
                          : S("JOB NO ") + display + QStringLiteral("\r") + S(" 의 서비스처리를 취소  하시겠습니까 ?");
    if (!TfrmRs::Question(q)) {
        revert();
        return;
    }
    markWritten(krno, staffWrite([&](TWriteTx &tx) { Estimate::SetService(tx, krno, set, date); },
                                 set ? S("서비스 설정 OK") : S("서비스 설정해제 OK !! ")));
}

// Item code and line number together name a line within its job. Deleting and sending to the
// settlement both work from these pairs.
QList<QPair<QString, QString>> TTr120F::tickedLines() const
{
    QList<QPair<QString, QString>> out;
    for (int rec : View1->tickedRecords())
        out.append({View1->value(rec, QStringLiteral("CODE")).toString(), View1->value(rec, QStringLiteral("ILNO")).toString()});
    return out;
}

// Shared ending for CB3 and CB7. After a refused or failed write nothing is reread, but the
// outcome is shown either way.
void TTr120F::markWritten(const QString &krno, const TStaffOutcome &r)
{
    if (r.ok()) {
        relistAndLocate(krno);
        LoadLines(krno);
    }
    showStaffOutcome(r);
}

void TTr120F::CungBtnClick()
{
    if (!mayWrite())
        return;
    if (!jobListOpen()) {
        TfrmRs::Warning(S("Job No 데이터를 먼저 조회 하셔야 합니다. .!!"));
        return;
    }
    const QString krno = jobNo();
    try {
        if (!TTraffic::Get_Job_Exist_check(krno)) {
            TfrmRs::Warning(S("JOb No가 DataBase에 없습니다."));
            return;
        }
        // Taken from the focused row of the list, so that row has to be the job in the key boxes;
        // with no row focused the request is refused.
        if (focusedJobMark(QStringLiteral("HWAK")) != QLatin1String("*")) {
            TfrmRs::Warning(S("견적확정처리가 되어 있어야 합니다."));
            return;
        }
        const QString date = LineEditor::dateText(ac_mddt);
        if (!TPublicFUNC::Get_date(date)) {
            TfrmRs::Warning(S("작성일이 정확하지 않습니다."));
            return;
        }
        // Exactly one job row is required, so both 0 and 2 or more end here.
        if (Db::scalar(QStringLiteral("SELECT COUNT(*) FROM tr110t WHERE ga_krno = :p_ga_krno"), {{":p_ga_krno", krno}}).toInt() != 1) {
            TfrmRs::Warning(S("처리하고자 하는 Job_No가 없습니다."));
            return;
        }
        const TEstimateJob j = Estimate::ReadJob(krno);
        // Only a number of 15 characters counts as an issued tax invoice here. A job with a
        // shorter one goes on to the billing dialog, where CB7Click would refuse it.
        if (j.blhn.size() == 15) {
            TfrmRs::Warning(S("세금계산서를 발행한 건 입니다. 이 프로그램에서 Control 할 수 없습니다."));
            return;
        }
        if (j.serv == QLatin1String("S")) {
            TfrmRs::Warning(S("서비스 처리 한 건 입니다.먼저 서비스 해제 해 주세요."));
            return;
        }
        TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TTR124F")), className(), ac_gjmt->value(), 0.0, krno, date);
        // The dialog is given the job and may have changed its billing, so list and lines are read
        // again once it returns.
        relistAndLocate(krno);
        LoadLines(krno);
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    } catch (const EClassNotFound &) {
    }
}

// Sends estimate lines to the settlement: with 3 ticked only those 3, with none ticked all of
// them. The question names which of the two will happen.
void TTr120F::Pop_2Click()
{
    if (!mayWrite())
        return;
    if (!linesOpen()) {
        TfrmRs::Warning(S("먼저 조회를 하신 후 처리 해 주십시요."));
        return;
    }
    if (View1->rowCount() == 0) {
        TfrmRs::Warning(S("보내고자 하는 데이터가 없습니다."));
        return;
    }
    if (!TPublicFUNC::Get_date(LineEditor::dateText(ac_mddt))) {
        TfrmRs::Warning(S("작성일자가 정확하지 않습니다"));
        return;
    }
    const QString krno = jobNo();
    const QString tpcd = ac_tpcd->currentText().left(1);
    try {
        // The tests run from left to right and stop at the first failure, so the later ones see a
        // job number whose parts have passed.
        if (!TTraffic::Get_TPCD_check(tpcd) ||
            !TTraffic::Get_JobAll_check(tpcd, ac_year->currentText(), ac_mnth->currentText(), ac_ilno->text()) || !TTraffic::Get_magm(krno) ||
            !TTraffic::Get_JSCG_check(krno, QStringLiteral("JS")))
            return;
        const int ticked = View1->tickCount();
        const QString q = ticked ? S("Check 한 견적Data [") + QString::number(ticked) + S("] 건을 정산서 로 보내시겠습니까 ?")
                                 : krno + S(" 의모든 견적Data를 정산서 로 보내시겠습니까 ?");
        if (!TfrmRs::Question(q))
            return;
        bool append = false; // settlement append mode of this send
        // Existing settlement lines are kept and added to, but only after the user agrees; an
        // empty settlement needs no second question.
        if (SettlementLink::CountLines(krno) > 0) {
            if (!TfrmRs::Question(krno + S(" 정산서에 정산 데이터가 있습니다 기존 데이터에 이어서 계속하시겠습니까 ?")))
                return;
            append = true;
        }
        const QList<QPair<QString, QString>> lines = tickedLines();
        const QString sabn = PublicVar().SessionSabn;
        View1->beginUpdate();
        const TStaffOutcome r = staffWrite(
            [&](TWriteTx &tx) { SettlementLink::SendEstimateLines(tx, krno, ticked ? &lines : nullptr, append, sabn); },
            S("정산서로 보내기 완료.!"), S("보내기 실패."));
        View1->endUpdate();
        showStaffOutcome(r);
        // The estimate lines themselves are not reread, as only the settlement side has been
        // written.
        if (r.ok())
            relistAndLocate(krno);
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

// Works on every job whose confirmed amount differs, not on the one selected. The first count
// serves only the question.
void TTr120F::Pop_5Click()
{
    if (!mayWrite())
        return;
    const QString nothing = S("확정금액을 정정할 데이터가 없습니다.");
    // Asked before the write; the write corrects the jobs that still differ when it runs.
    qsizetype found = 0;
    try {
        found = Estimate::CorrectionCandidates().size();
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return;
    }
    if (found == 0) {
        TfrmRs::Warning(nothing);
        return;
    }
    if (!TfrmRs::Question(S("[") + QString::number(found) + S("] 건의 정정할 데이터가 있습니다. 계속하시겠습니까?")))
        return;
    const TStaffOutcome r = staffWrite(
        [&](TWriteTx &tx) {
            // If 3 jobs were found but have been corrected elsewhere before the user answered,
            // this list is empty and the write ends with the same message as an empty first
            // search.
            const QList<TCorrection> jobs = Estimate::CorrectionCandidates(tx);
            if (jobs.isEmpty())
                throw TStaffRefusal(nothing);
            Estimate::ApplyCorrection(tx, jobs);
        },
        S("성공"));
    if (r.ok())
        TfrmRs::Info(r.message);
    else
        showStaffOutcome(r);
}

// Opens the amounts inquiry from two columns, CGMT and WJMT, each with its own kind. Other columns
// leave kind null, and an amount of 0 has nothing to look up, so both do nothing.
void TTr120F::View2DblClick(int record, int col)
{
    if (record < 0 || col < 0)
        return;
    const QString field = View2->column(col).field;
    const char *kind = field == QLatin1String("CGMT") ? "청구" : field == QLatin1String("WJMT") ? "정산" : nullptr;
    if (!kind || View2->value(record, col).toDouble() == 0)
        return;
    try {
        TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TTR1101F")), className(), 0,
                               View2->value(record, QStringLiteral("JOBNO")).toString(), S(kind));
    } catch (const EClassNotFound &) {
        // The amounts inquiry comes with its own unit.
    }
}

void TTr120F::ManyPrint(int num)
{
    const QString krno = jobNo();
    // A complete job number has ten characters, so this also catches key boxes that are only
    // partly filled.
    if (krno.size() != 10) {
        TfrmRs::Info(S("Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요."));
        return;
    }
    if (num == 1) {
        try {
            TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TTR121F")), className(), ac_gjmt->value(), krno);
        } catch (const EClassNotFound &) {
            // The print dialog comes with its own unit.
        }
    } else if (num == 2) {
        EstimateRows::showPrintout(krno, true);
    }
}

// Numbers 6 and 7 concern the upload and need no job, so they are handled before the checks on job
// and lines.
void TTr120F::ManyExcel(int num)
{
    if (num == 6) {
        ExcelUpload::showTemplate(ExcelUpload::WriteEstimateTemplate(), S("견적서업로드양식"));
        return;
    }
    if (num == 7) {
        // The upload can change data, so it needs the right to write; the exports below do not ask
        // for it.
        if (mayWrite())
            StaffUi::openPopup(QStringLiteral("TSRExcelUpF"), className(), 0, S("7.제작견적서"));
        return;
    }
    if (jobNo().size() != 10) {
        TfrmRs::Info(S("위쪽 Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요."));
        return;
    }
    if (!linesOpen()) {
        TfrmRs::Info(S("먼저 조회를 해 주세요.!!"));
        return;
    }
    // 1 and 4 build sheets from the job number, while 2 exports the grid as it stands on screen. 4
    // also uses the rate box, so that is checked first; other numbers fall through without effect.
    if (num == 1)
        EstimateSheet::runFirst(jobNo(), false, Excel_calcu->isChecked());
    else if (num == 2)
        TPublicFUNC::Excel_GridDown(View1, S("견적서 현황"), QStringLiteral(" "));
    else if (num == 4 && LineEditor::amountsRead({{ac_youl, S("수수료율")}}))
        EstimateSheet::runSecond(jobNo(), ac_youl->value(), Excel_calcu->isChecked(), CB_susuNo->isChecked(), false);
}
