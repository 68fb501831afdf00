/*
 * Keeps the execution budget of a job: its lines, the fee worked out from them, the expected
 * billing amount, a memo, and the confirmation needed before the budget can be sent to the
 * estimate. Picking a job in the upper list fills the job boxes, and jobNo(), read from those
 * boxes, is the key for what follows. Picking a line locks the key fields and switches to change
 * mode. Actions that store data check the screen first, then make one staffWrite that calls
 * Budget. Totals returned by a line write are shown last, over those computed on reload.
 */
#include "production/estimate/TR130P.h"

#include "core/ClassRegistry.h"
#include "production/LineEditorBase.h"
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
#include "production/estimate/EstimateSheet.h"
#include "production/JobRecord.h"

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR130F);

namespace {

const QString kTr130LayoutStamp = QStringLiteral("20170921");

using LineEditor::numberBox;

// Takes any std::exception so that the loading methods need one catch only: a TDbError shows its
// own message, anything else the text of what().
void dbError(const std::exception &e)
{
    const auto *db = dynamic_cast<const TDbError *>(&e);
    TfrmRs::Error(S("처리실패.\r\r") + (db ? db->message : QString::fromUtf8(e.what())));
}

} // namespace

TTR130F::TTR130F(QWidget *parent) : TLineEditorBase(parent)
{
    setWindowTitle(S("실행예산관리(Tr130F)"));
    auto *root = new QVBoxLayout(this);

    // ---- upper half ----
    auto *top = new QWidget(this);
    auto *tv = new QVBoxLayout(top);
    tv->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    ExecBtn = new QPushButton(S("확정/취소"), this);
    cxButton1 = new QPushButton(S("부가처리"), this);
    // Has to come before the loop below, which reads the CloseBtn pointer; the same order holds
    // for the other build calls and the rows that place their fields.
    buildCloseButton();
    for (QPushButton *b : {ExecBtn, cxButton1, CloseBtn})
        bar->addWidget(b);
    bar->addStretch();
    tv->addLayout(bar);

    auto *keys = new QHBoxLayout;
    keys->addWidget(buildJobBoxes());
    ac_mddt = LineEditor::dateBox(this, QStringLiteral("ac_mddt"), 1);
    ac_mddt->setInputMask(QStringLiteral("9999-99-99"));
    ac_mddt->setFixedWidth(90);
    ac_yscg = numberBox(this, "ac_yscg", 0, 1);
    ExecYSCG = new QPushButton(S("청구저장"), this);
    ExecYSCG->setToolTip(S("해당 잡넘버의 예상청구금액을 저장 합니다"));
    Mana_Check = ClientUi::check(this, QStringLiteral("Mana_Check"), S("마감/견적 무시"), 1);
    keys->addWidget(new QLabel(S("작성일"), this));
    keys->addWidget(ac_mddt);
    keys->addWidget(new QLabel(S("예상청구금액"), this));
    keys->addWidget(ac_yscg);
    keys->addWidget(ExecYSCG);
    keys->addWidget(Mana_Check);
    keys->addStretch();
    tv->addLayout(keys);

    auto *jobRow = new QHBoxLayout;
    // The marks and amounts are SQL expressions over the job row, with a null counted as 0 or as
    // empty. 예상내수 is the expected billing less the budget: 1,000,000 and 700,000 give 300,000, and
    // with no budget yet the full 1,000,000.
    TGridView *jobs = buildJobList(
        {TJobListColumn::mark(QStringLiteral("YE"), S("예"), QStringLiteral("COALESCE(a.ga_ysmt, 0) > 0")),
         TJobListColumn::mark(QStringLiteral("HWAK"), S("확"), QStringLiteral("COALESCE(a.ga_ysst, '') <> ''")),
         TJobListColumn::mark(QStringLiteral("GYEN"), S("견"), QStringLiteral("COALESCE(a.ga_gjm1, 0) > 0")),
         TJobListColumn::mark(QStringLiteral("CHNG"), S("청"), QStringLiteral("COALESCE(a.ga_cgdt, '') <> ''")),
         TJobListColumn::amount(QStringLiteral("YSCG"), S("예상청구"), QStringLiteral("a.ga_yscg")),
         TJobListColumn::amount(QStringLiteral("YSMT"), S("예산금액"), QStringLiteral("a.ga_ysmt")),
         TJobListColumn::amount(QStringLiteral("YSNS"), S("예상내수"), QStringLiteral("COALESCE(a.ga_yscg, 0) - COALESCE(a.ga_ysmt, 0)")),
         TJobListColumn::amount(QStringLiteral("GJM3"), S("견적금액"), QStringLiteral("a.ga_gjm3")),
         TJobListColumn::amount(QStringLiteral("CGMT"), S("청구금액"), QStringLiteral("a.ga_cgmt")),
         TJobListColumn::amount(QStringLiteral("WJMT"), S("외주금액"), QStringLiteral("a.ga_wjmt")),
         TJobListColumn::amount(QStringLiteral("NSMT"), S("내수금액"), QStringLiteral("COALESCE(a.ga_cgmt, 0) - COALESCE(a.ga_wjmt, 0)"))});
    jobRow->addWidget(jobs, 3);
    auto *memoBox = new QGroupBox(S("기타입력"), this);
    auto *mv = new QVBoxLayout(memoBox);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    ClientUi::setTag(Memo1, 9); // loaded and kept per job, not by the clear groups
    MemoINS = new QPushButton(S("저장"), this);
    mv->addWidget(Memo1);
    mv->addWidget(MemoINS);
    jobRow->addWidget(memoBox, 1);
    tv->addLayout(jobRow, 1);

    // ---- lower half ----
    auto *bottom = new QWidget(this);
    auto *bv = new QVBoxLayout(bottom);
    bv->setContentsMargins(0, 0, 0, 0);
    TGridColumn srng = TGridColumn::number(QStringLiteral("SRNG"), S("수량"), QStringLiteral("#,##0.##"), 50);
    TGridColumn dnka = TGridColumn::number(QStringLiteral("DNKA"), S("단가"), QStringLiteral("#,##0"));
    TGridColumn amnt = TGridColumn::number(QStringLiteral("AMNT"), S("금액"), QStringLiteral("#,##0"));
    TGridColumn fe = TGridColumn::text(QStringLiteral("FE"), QStringLiteral("Fe"), 26);
    fe.alignment = Qt::AlignCenter;
    // The field names must match the column aliases of the query in LoadBudgetLines, and
    // View1CellClick reads the row back by the same names.
    TGridView *lines = buildLineGrid({TGridColumn::text(QStringLiteral("DESCR"), S("내용"), 200), srng, dnka, amnt,
                                      TGridColumn::text(QStringLiteral("GDATE"), S("예산일"), 80),
                                      TGridColumn::text(QStringLiteral("SANM"), S("예산담당"), 70), fe,
                                      TGridColumn::text(QStringLiteral("WJCD"), S("외주처"), 50),
                                      TGridColumn::text(QStringLiteral("WJNM"), S("외주처명"), 110)});
    bv->addWidget(lines, 1);

    QHBoxLayout *totals = buildTotals(S("예산금액"), 0, 0);
    bv->addLayout(totals);

    QGroupBox *panel = buildEntryPanel();
    auto *g = new QGridLayout(panel);
    buildFeeFields(false);
    ClientUi::row(g, 0, S("수수료유무 "), {CB4, CB5, new QLabel(S("수수료율"), panel), ac_youl});
    buildItemFields();
    ac_wjcd = ClientUi::edit(this, QStringLiteral("ac_wjcd"), 5, 0, 0);
    ac_wjcd->setPlaceholderText(S("코드"));
    ac_wjcd->setFixedWidth(60);
    ac_wjnm = ClientUi::edit(this, QStringLiteral("ac_wjnm"), 0, 0, 0);
    ac_wjnm->setReadOnly(true);
    buildAmountFields(100, 2, 2);
    // Starts at 1 so that a line for a single piece needs only a unit price; CancelAll and
    // View2CellClick put the 1 back after clearing.
    ac_srng->setValue(1);
    ClientUi::row(g, 1, S("항목"), {ac_hmcd, ac_hmno, ac_hmnm, new QLabel(S("외주처"), panel), ac_wjcd, ac_wjnm});
    ClientUi::row(g, 2, S("내   용"), {ac_desc});
    ClientUi::row(g, 3, S("수량 "), {ac_srng, new QLabel(S("단가 "), panel), ac_dnga, new QLabel(S("금액 "), panel), ac_amnt, FE1});
    bv->addWidget(panel);

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(top);
    split->addWidget(bottom);
    split->setChildrenCollapsible(false);
    root->addWidget(split);

    Pop_1 = new QAction(S("확정/취소"), this);
    Pop_2 = new QAction(S("견적Move"), this);
    useLayouts(kTr130LayoutStamp, {Pop_1, Pop_2});
    auto *menu = new QMenu(cxButton1);
    // The menu takes the actions the job list has at this moment, so useLayouts must already have
    // been given Pop_1 and Pop_2; an action added to the list later would not appear under the
    // button.
    menu->addActions(View2->tableView()->actions());
    cxButton1->setMenu(menu);
    connect(Pop_1, &QAction::triggered, this, &TTR130F::ExecBtnClick);
    connect(Pop_2, &QAction::triggered, this, &TTR130F::Pop_2Click);
    connect(ExecBtn, &QPushButton::clicked, this, &TTR130F::ExecBtnClick);
    connect(ExecYSCG, &QPushButton::clicked, this, &TTR130F::ExecYSCGClick);
    connect(MemoINS, &QPushButton::clicked, this, &TTR130F::MemoINSClick);
    // The memo column holds kMemoMax characters: typing beyond it cuts the text at once.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo1->toPlainText();
        if (t.size() > Budget::kMemoMax) {
            // Without the blocker, setPlainText would emit textChanged again from inside this
            // handler. It also moves the cursor to the start, so the cursor is put back at the
            // end.
            const QSignalBlocker b(Memo1);
            Memo1->setPlainText(t.left(Budget::kMemoMax));
            Memo1->moveCursor(QTextCursor::End);
        }
    });

    // The line's chain: the unit price computes, the no-fee box ends on the save button, the
    // fee boxes toggle with F1 and move on.
    Keys::enter(ac_hmcd, [this] { hmcdEnter(); });
    Keys::enter(ac_wjcd, [this] { wjcdEnter(); });
    Keys::enter(ac_mddt, CB4);
    for (QWidget *w : std::initializer_list<QWidget *>{ac_youl, ac_srng, ac_amnt, ac_yscg})
        Keys::enter(w);
    Keys::enter(ac_dnga, [this] { dngaEnter(); });
    for (QCheckBox *b : {CB4, CB5})
        Keys::tick(b, {}, {}, Keys::TF1::Enter);
    Keys::tick(FE1, Keys::saveButton(this), Keys::saveButton(this), Keys::TF1::Enter);

    connect(View2, &TGridView::cellClicked, this, [this](int rec, int) { View2CellClick(rec); });
    // A click in the tick column must not load the line, or ticking lines for deletion would
    // switch the panel to change mode.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    Keys::firstFocus(this, ac_tpcd);
}

TTR130F::~TTR130F() = default;

// The rate is passed on even when the fee box is off, so users of the result must look at the yes
// flag as well.
TBudgetFee TTR130F::feeSettings() const
{
    TBudgetFee f;
    f.yes = CB4->isChecked();
    f.rate = ac_youl->value();
    return f;
}

// Collects the entry panel under the current job number. The amount is taken from its own box and
// not worked out again from price and quantity, so an amount typed over the computed one is what
// gets saved. The staff number is that of the session.
TBudgetLine TTR130F::panelLine() const
{
    TBudgetLine l;
    l.krno = jobNo();
    l.hmcd = ac_hmcd->text().trimmed();
    l.hmno = ac_hmno->text().trimmed();
    l.desc = ac_desc->text();
    l.date = LineEditor::dateText(ac_mddt);
    l.sabn = PublicVar().SessionSabn;
    l.wjcd = ac_wjcd->text().trimmed();
    l.srng = ac_srng->value();
    l.dnka = ac_dnga->value();
    l.amnt = ac_amnt->value();
    l.noFee = FE1->isChecked();
    return l;
}

// Popup answers fill a code with its name and move the cursor on only if a code came back. The
// toolbar handlers go to receiveToolbar in the order add, save, cancel, delete; when it takes the
// message, its branch has nothing left to do.
void TTR130F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VHMCD0")) {
        ac_hmcd->setText(params.Values(QStringLiteral("HMCD")));
        ac_hmnm->setText(params.Values(QStringLiteral("HMNM")));
        if (!ac_hmcd->text().isEmpty())
            ac_wjcd->setFocus();
    } else if (code == QLatin1String("VCLCD0")) {
        ac_wjcd->setText(params.Values(QStringLiteral("CLCD")));
        ac_wjnm->setText(params.Values(QStringLiteral("CLNM")));
        if (!ac_wjcd->text().isEmpty())
            ac_desc->setFocus();
    } else if (receiveToolbar(code, {[this] { AddMode(); }, [this] { SaveBudgetLine(); }, [this] { CancelAll(); },
                                     [this] { DeleteTickedLines(); }})) {
    } else if (code == QLatin1String("PRINT")) {
        Print();
    } else if (code == QLatin1String("MANY_EXCEL")) {
        ManyExcel(params.GetIntegers(QStringLiteral("NUM")));
    }
}

// The job number and item code are part of the key that UpdateLine gets from the panel. They are
// locked while a line is being changed, since an edited key would point to a different line.
void TTR130F::LockKeys(bool lock)
{
    for (QWidget *w : std::initializer_list<QWidget *>{ac_tpcd, ac_year, ac_mnth, ac_ilno, ac_hmcd})
        w->setEnabled(!lock);
}

// Clears only the item code, number and name. The text, quantity, price and amount stay, so the
// line on screen can serve as a pattern for the new one.
void TTR130F::AddMode()
{
    setMode(S("입력"));
    LockKeys(false);
    ac_hmcd->clear();
    ac_hmno->clear();
    ac_hmnm->clear();
    CB4->setFocus();
}

// Closes both lists and empties both clear groups. The memo carries a tag outside those groups, so
// it has to be cleared separately.
void TTR130F::CancelAll()
{
    closeJobs();
    closeLines();
    TPublicFUNC::FormClear(className(), 1);
    TPublicFUNC::FormClear(className(), 0);
    Memo1->clear();
    ac_srng->setValue(1);
    LockKeys(false);
    setMode(S("입력"));
    ac_tpcd->setFocus();
}

// An empty code opens the item popup, whose answer comes back through ReceiveMsg. After a failed
// lookup the cursor stays on the code.
void TTR130F::hmcdEnter()
{
    const QString code = ac_hmcd->text().trimmed();
    if (code.isEmpty()) {
        StaffUi::openPopup(QStringLiteral("TSRhmcdF"), className(), 0);
        return;
    }
    try {
        ac_hmnm->setText(TTraffic::Get_hmnm(code));
    } catch (const TDbError &e) {
        dbError(e);
        return;
    }
    ac_wjcd->setFocus();
}

// Works like hmcdEnter, but for the outsourcing client, and moves on to the text.
void TTR130F::wjcdEnter()
{
    const QString code = ac_wjcd->text().trimmed();
    if (code.isEmpty()) {
        StaffUi::openPopup(QStringLiteral("TSRclcdF"), className(), 0, QStringLiteral("C"));
        return;
    }
    try {
        ac_wjnm->setText(TPublicFUNC::Get_clnm(code));
    } catch (const TDbError &e) {
        dbError(e);
        return;
    }
    ac_desc->setFocus();
}

// A refusal by LineAmount carries a message for the user, other exceptions only what(). In both
// cases the old amount stays and the cursor does not move on.
void TTR130F::dngaEnter()
{
    try {
        ac_amnt->setValue(Budget::LineAmount(ac_dnga->value(), ac_srng->value()));
    } catch (const std::exception &e) {
        const auto *r = dynamic_cast<const TStaffRefusal *>(&e);
        TfrmRs::Warning(r ? r->message : QString::fromUtf8(e.what()));
        return;
    }
    THelp::focusNext(ac_dnga);
}

void TTR130F::showTotals(double budget, double fee)
{
    ac_gjmu->setValue(budget);
    ac_susu->setValue(fee);
    // The sum of two doubles can carry a binary remainder, so it is rounded before it is shown.
    // ExecBtnClick later stores the value of this box as the confirmed total.
    ac_hap->setValue(TMoney::roundCents(budget + fee));
}

// Fills the line grid, the date and the totals of a job. The fee is computed from the rate on
// screen, not from the stored fee line, so the result depends on whether LoadFeeSettings has
// already run.
void TTR130F::LoadBudgetLines(const QString &krno)
{
    try {
        // The left joins keep a line listed even when its item, staff member or client is no
        // longer found. The job number is given hyphens, "A202603015" becoming "A-2026-03-015",
        // and the mark '1' in gs_wjkb is shown as "N".
        QSqlQuery q = Db::exec(
            QStringLiteral("SELECT SUBSTRING(l.gs_krno FROM 1 FOR 1) || '-' || SUBSTRING(l.gs_krno FROM 2 FOR 4) || '-' || "
                           "SUBSTRING(l.gs_krno FROM 6 FOR 2) || '-' || SUBSTRING(l.gs_krno FROM 8 FOR 3) AS JOBNO, l.gs_hmcd AS CODE, "
                           "l.gs_hmno AS ILNO, t.cd_des2 AS HMNM, l.gs_desc AS DESCR, l.gs_srng AS SRNG, l.gs_dnka AS DNKA, "
                           "l.gs_amnt AS AMNT, l.gs_date AS GDATE, p.pe_name AS SANM, "
                           "CAST(CASE WHEN l.gs_wjkb = '1' THEN 'N' ELSE '' END AS VARCHAR(1)) AS FE, l.gs_wjcd AS WJCD, c.ad_clnm AS WJNM "
                           "FROM tr130t l LEFT JOIN tr010t t ON t.cd_iden = '3' AND t.cd_code = l.gs_hmcd "
                           "LEFT JOIN pe101t p ON p.pe_sabn = l.gs_sabn LEFT JOIN client c ON c.ad_clcd = l.gs_wjcd "
                           "WHERE l.gs_krno = :p_gs_krno AND l.gs_revn = '0' ORDER BY l.gs_hmcd, l.gs_hmno"),
            {{":p_gs_krno", krno}});
        showLines(q);
        // The date box takes the date of the first line in item order, but only if it has the ten
        // characters of a full date such as "2026-03-15"; with no lines or a shorter date it is
        // emptied.
        const QString first = View1->rowCount() > 0 ? View1->value(0, QStringLiteral("GDATE")).toString() : QString();
        ac_mddt->setText(first.size() == 10 ? first : QString());
        // Shown: the lines below the fee band, the fee from the rate on screen, 확인금액.
        const double fee = Budget::ComputeFee(Budget::FeeBase(krno), ac_youl->value());
        showTotals(Budget::SumBelowFee(krno), fee);
        ac_gjmt->setValue(Budget::ConfirmedAmount(krno));
    } catch (const std::exception &e) {
        dbError(e);
    }
}

// Shows the fee as stored. When the job has no stored rate, the fee box and the rate are left as
// they stand, so a caller that changes jobs has to clear them beforehand.
void TTR130F::LoadFeeSettings(const QString &krno)
{
    try {
        const Budget::TStoredFee f = Budget::ReadStoredFee(krno);
        if (f.hasRate) {
            // Ticking the box from code must not set off whatever is connected to its signals;
            // only the user's own click should.
            const QSignalBlocker b4(CB4);
            CB4->setChecked(true);
            ac_youl->setValue(f.rate);
        }
        showTotals(f.budget, f.fee);
        // If the next read throws, the box shows 0 and not the confirmed amount of the job shown
        // before.
        ac_gjmt->setValue(0);
        ac_gjmt->setValue(Budget::ConfirmedAmount(krno));
    } catch (const std::exception &e) {
        dbError(e);
    }
}

// The memo and the expected billing amount of the job picked, from its stored rows: a
// save then never writes what another job showed.
void TTR130F::loadJobExtras(const QString &krno)
{
    try {
        // Keeps the length limit in the textChanged handler from running, so a stored memo is
        // shown as it was read.
        const QSignalBlocker b(Memo1);
        Memo1->setPlainText(Budget::ReadMemo(krno));
        ac_yscg->setValue(Budget::ReadJob(krno).yscg);
    } catch (const std::exception &e) {
        dbError(e);
    }
}

// Empties the screen before loading, so nothing of the previous job remains. The job boxes must be
// set before jobNo() is called. LoadFeeSettings comes last, and its stored totals replace the ones
// LoadBudgetLines has just computed.
void TTR130F::View2CellClick(int record)
{
    if (record < 0)
        return;
    const QString display = View2->value(record, QStringLiteral("JOBNO")).toString();
    TPublicFUNC::FormClear(className(), 1);
    TPublicFUNC::FormClear(className(), 0);
    ac_srng->setValue(1);
    LockKeys(false);
    closeLines();
    setJobBoxes(JobRecord::fromDisplay(display));
    const QString krno = jobNo();
    LoadBudgetLines(krno);
    loadJobExtras(krno);
    LoadFeeSettings(krno);
    setMode(S("입력"));
}

// Here the fee settings are loaded before the lines, the reverse of View2CellClick, so
// LoadBudgetLines computes the fee with the stored rate and its totals are the ones left on
// screen.
void TTR130F::onSerialEnter()
{
    try {
        if (!TTraffic::Get_JOB_check(ac_tpcd->currentText().left(1), ac_year->currentText(), ac_mnth->currentText()))
            return;
    } catch (const TDbError &e) {
        dbError(e);
        return;
    }
    const QString krno = jobNo();
    relistAndLocate(krno);
    LoadFeeSettings(krno);
    LoadBudgetLines(krno);
    loadJobExtras(krno);
    THelp::focusNext(ac_ilno);
}

// Loads a budget line for changing. The mode set here makes SaveBudgetLine update instead of
// insert, and the locked keys make sure it is this line that gets updated.
void TTR130F::View1CellClick(int record)
{
    if (record < 0)
        return;
    TPublicFUNC::FormClear(className(), 0); // the memo is not in the group: it stays
    LockKeys(true);
    setMode(S("수정"));
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)); };
    ac_hmcd->setText(v("CODE").toString());
    ac_hmno->setText(v("ILNO").toString());
    ac_hmnm->setText(v("HMNM").toString());
    ac_wjcd->setText(v("WJCD").toString());
    ac_wjnm->setText(v("WJNM").toString());
    ac_desc->setText(v("DESCR").toString());
    ac_srng->setValue(v("SRNG").toDouble());
    ac_dnga->setValue(v("DNKA").toDouble());
    ac_amnt->setValue(v("AMNT").toDouble());
    FE1->setChecked(v("FE").toString() == QLatin1String("N"));
    ac_desc->setFocus();
}

// Prepares the panel for the next new line. The outsourcing client, the date and the fee settings
// are not touched, so they carry over to the following line.
void TTR130F::clearLineRow()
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
    LockKeys(false);
    ac_hmcd->setFocus();
}

// Brings the screen in line with what was stored. After a deletion the item code is empty and no
// line is looked for. The totals shown here come from LoadBudgetLines, so callers put the totals
// returned by the write on screen afterwards.
void TTR130F::afterWrite(const QString &krno, const QString &hmcd, const QString &hmno)
{
    relistAndLocate(krno);
    LoadBudgetLines(krno);
    if (!hmcd.isEmpty())
        locateLine(krno, hmcd, hmno);
    // The write has already gone through at this point, so a failed read only leaves the confirmed
    // amount as it was.
    try {
        ac_gjmt->setValue(Budget::ConfirmedAmount(krno));
    } catch (const TDbError &) {
    }
    clearLineRow();
}

// A database error is reported and then counts as "does not exist", so callers have a single false
// to stop on.
bool TTR130F::checkJobExists(const QString &krno)
{
    try {
        return TTraffic::Get_Job_Exist_check(krno);
    } catch (const TDbError &e) {
        dbError(e);
        return false;
    }
}

// Inserts or updates the line in the panel. The code and job checks run before the write, so their
// warnings leave the database untouched. The closed-job and fee-rate rules are applied inside the
// write, where a refusal ends it.
void TTR130F::SaveBudgetLine()
{
    if (!LineEditor::amountsRead({{ac_youl, S("수수료율")}, {ac_srng, S("수량")}, {ac_dnga, S("단가")}, {ac_amnt, S("금액")}}))
        return;
    TBudgetLine line = panelLine();
    if (!TPublicFUNC::Get_date(line.date)) {
        TfrmRs::Warning(S("작성일자가 정확하지 않습니다"));
        return;
    }
    const QString tpcd = ac_tpcd->currentText().left(1);
    try {
        if (!TTraffic::Get_TPCD_check(tpcd) || !TTraffic::Get_JOB_check(tpcd, ac_year->currentText(), ac_mnth->currentText()))
            return;
        if (!TTraffic::Get_Job_Exist_check(line.krno))
            return;
        if (!TTraffic::Get_hmcd_stat(QStringLiteral("3"), line.hmcd)) {
            TfrmRs::Warning(S("[ ") + line.hmcd + S(" ] 항목코드가 항목 데이터베이스에 없습니다"));
            return;
        }
        // The outsourcing client is optional: an empty code passes, a filled one must be known.
        if (!line.wjcd.isEmpty() && !TPublicFUNC::Get_clcd_stat(line.wjcd)) {
            TfrmRs::Warning(S("[ ") + line.wjcd + S(" ] 외주처코드가 거래처 데이터베이스에 없습니다"));
            return;
        }
    } catch (const TDbError &e) {
        dbError(e);
        return;
    }
    // The screen values are read once before the write, so the write and the message after it work
    // with the same state; afterWrite later clears the row and resets the mode.
    const TBudgetFee fee = feeSettings();
    const bool insert = insertMode();
    const bool ignoreClosed = Mana_Check->isChecked();
    const double shownFee = ac_susu->value();
    const QString caption = mode();
    TBudgetTotals t;
    const TStaffOutcome r = staffWrite(
        [&](TWriteTx &tx) {
            // 마감/견적 무시 skips this check alone; the other checks still apply.
            if (!ignoreClosed)
                Budget::RefuseClosed(tx, line.krno);
            if (fee.yes && fee.rate == 0)
                throw TStaffRefusal(S("수수료유무에 체크 했으면 수수료율이 있어야 합니다."));
            if (insert) {
                // InsertLine supplies the number, so one left in the panel from an earlier line
                // must not go along. The returned number is kept in the line for locateLine.
                line.hmno.clear();
                line.hmno = Budget::InsertLine(tx, line, fee, &t);
            } else {
                Budget::UpdateLine(tx, line, fee, shownFee, &t);
            }
        },
        caption + S(" 되었습니다."));
    if (r.kind == TStaffOutcome::Done) {
        ac_hmno->setText(line.hmno);
        TfrmRs::DevMsg(r.message, S("안내메시지"));
        afterWrite(line.krno, line.hmcd, line.hmno);
        // Has to follow afterWrite, whose reload shows a fee computed from the rate on screen;
        // these totals come from the write itself.
        showTotals(t.budget, t.fee);
    } else {
        showStaffOutcome(r);
    }
}

// Each pair is item code and line number, which together with the job number identify a budget
// line.
QList<QPair<QString, QString>> TTR130F::tickedLines() const
{
    QList<QPair<QString, QString>> out;
    for (int rec : View1->tickedRecords())
        out.append({View1->value(rec, QStringLiteral("CODE")).toString(), View1->value(rec, QStringLiteral("ILNO")).toString()});
    return out;
}

// Deletes the ticked lines and lets DeleteLines return the new totals. The tick count is taken as
// 0 while no lines are open.
void TTR130F::DeleteTickedLines()
{
    const int n = linesOpen() ? View1->tickCount() : 0;
    if (n == 0) {
        TfrmRs::Warning(S("삭제할 젼적서 Data를 Check 해 주세요"));
        return;
    }
    const QString krno = jobNo();
    const bool ignoreClosed = Mana_Check->isChecked();
    if (!checkJobExists(krno))
        return;
    if (!ignoreClosed) {
        try {
            // Tells the user before the question is asked. The same rule is applied again inside
            // the write, because the job may be closed while the question is open.
            const QString why = Budget::ClosedText(Budget::ReadJob(krno));
            if (!why.isEmpty()) {
                TfrmRs::Warning(why);
                return;
            }
        } catch (const TDbError &e) {
            dbError(e);
            return;
        }
    }
    if (!TfrmRs::Question(S("Check한 예산서 데이터 ") + QString::number(n) + S("건을 삭제 하시겠습니까 ?")))
        return;
    const QList<QPair<QString, QString>> ticked = tickedLines();
    const TBudgetFee fee = feeSettings();
    const QString date = LineEditor::dateText(ac_mddt);
    // Read before the write, since the reload in afterWrite overwrites the fee box.
    const double shownFee = ac_susu->value();
    TBudgetTotals t;
    const TStaffOutcome r = staffWrite(
        [&](TWriteTx &tx) {
            if (!ignoreClosed)
                Budget::RefuseClosed(tx, krno);
            Budget::DeleteLines(tx, krno, ticked, fee, date, shownFee, &t);
        },
        S("삭제 되었습니다."));
    showStaffOutcome(r);
    if (r.ok()) {
        afterWrite(krno, {}, {});
        showTotals(t.budget, t.fee);
    }
}

// One button both confirms and cancels. The stored state decides which: a job not yet confirmed is
// confirmed, a confirmed one is released unless it has been billed.
void TTR130F::ExecBtnClick()
{
    if (!mayWrite())
        return;
    if (!linesOpen()) {
        TfrmRs::Warning(S("예산 데이터가 아래 화면에 조회되어 있어야 합니다 .!!"));
        return;
    }
    const QString date = LineEditor::dateText(ac_mddt);
    if (!TPublicFUNC::Get_date(date)) {
        TfrmRs::Warning(S("작성일자가 있어야 합니다."));
        return;
    }
    const QString krno = jobNo();
    const QString display = jobDisplay();
    if (!checkJobExists(krno))
        return;
    TBudgetJob j;
    try {
        j = Budget::ReadJob(krno); // the stored row, not the list, says what the job is now
    } catch (const TDbError &e) {
        dbError(e);
        return;
    }
    const bool confirm = !j.confirmed();
    if (confirm) {
        // Only confirming needs budget lines; a confirmation can be cancelled with an empty list.
        if (View1->rowCount() == 0) {
            TfrmRs::Warning(S("확정처리할 예산 데이터가 없습니다 .!!"));
            return;
        }
        if (!TfrmRs::Question(display + S(" 의 예산서를 확정 하시겠습니까 ?")))
            return;
    } else {
        if (j.billed()) {
            TfrmRs::Warning(S("청구처리가 되어 있습니다. 확정취소를 할 수 없습니다."));
            return;
        }
        if (!TfrmRs::Question(display + S(" 의 확정을 취소 하시겠습니까 ?")))
            return;
    }
    // Budget plus fee as shown, so a budget of 1,000,000 with a fee of 50,000 is confirmed at
    // 1,050,000.
    const double total = ac_hap->value();
    const TStaffOutcome r = staffWrite([&](TWriteTx &tx) { Budget::ConfirmOrCancel(tx, krno, confirm, date, total); }, QString());
    if (!r.ok()) {
        showStaffOutcome(r);
        return;
    }
    // The job list is read again too, because its 확 mark depends on the state just written.
    relistAndLocate(krno);
    LoadBudgetLines(krno);
    TfrmRs::DevMsg(confirm ? S("예산서를 [확정]했습니다. 이후 이 Job No예산서에는 입력,수정,삭제를 할 수 없습니다.!")
                           : S("[확정] 취소가 되었습니다. 이후 반드시 [확정] 작업을 해 주셔야 합니다.!"),
                   S("안내메시지"));
}

// Saves the expected billing amount, which is allowed only while the budget is not confirmed. The
// stored job row is read for this, as the list may show an older state.
void TTR130F::ExecYSCGClick()
{
    if (!mayWrite())
        return;
    if (!LineEditor::amountsRead({{ac_yscg, S("예상청구금액")}}))
        return;
    if (!linesOpen()) {
        TfrmRs::Warning(S("예산 데이터가 아래 화면에 조회되어 있어야 합니다 .!!"));
        return;
    }
    const QString krno = jobNo();
    if (!checkJobExists(krno))
        return;
    TBudgetJob j;
    try {
        j = Budget::ReadJob(krno);
    } catch (const TDbError &e) {
        dbError(e);
        return;
    }
    if (j.confirmed()) {
        // Both cases are refused; billing is named first because a billed job cannot have its
        // confirmation cancelled either.
        TfrmRs::Warning(j.billed() ? S("청구처리가 되어 있습니다. 예상청구금액을 처리 할 수 없습니다.")
                                   : S("실행예산의 확정처리가 되어 있습니다. 예상청구금액을 처리 할 수 없습니다."));
        return;
    }
    if (!TfrmRs::Question(jobDisplay() + QStringLiteral("\r") + S("의 예상청구금액을 저장 하시겠습니까 ?")))
        return;
    const double yscg = ac_yscg->value();
    const TStaffOutcome r = staffWrite([&](TWriteTx &tx) { Budget::SaveExpectedBilling(tx, krno, yscg); }, S("처리 되었습니다."));
    showStaffOutcome(r);
    if (r.ok())
        relistAndLocate(krno);
}

// Sends the budget lines to the estimate. The budget must be confirmed, the estimate must not be,
// and the job must not be settled; these are tested on the stored row before the user is asked
// anything.
void TTR130F::Pop_2Click()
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
    const QString date = LineEditor::dateText(ac_mddt);
    if (!TPublicFUNC::Get_date(date)) {
        TfrmRs::Warning(S("작성일자가 정확하지 않습니다"));
        return;
    }
    const QString krno = jobNo();
    const QString display = jobDisplay();
    const QString tpcd = ac_tpcd->currentText().left(1);
    try {
        const TBudgetJob j = Budget::ReadJob(krno);
        if (!j.confirmed()) {
            TfrmRs::Warning(S("실행예산을 확정하지 않은 상태에서 견적서로 보낼 수 없습니다."));
            return;
        }
        if (j.estimateConfirmed()) {
            TfrmRs::Warning(S("해당 Job No 는 견적이 확정처리 되었습니다. 견적서로 보낼 수 없습니다."));
            return;
        }
        // The checks run from left to right and stop at the first that fails, so the later lookups
        // are made only for a job number that has passed so far.
        if (!TTraffic::Get_TPCD_check(tpcd) ||
            !TTraffic::Get_JobAll_check(tpcd, ac_year->currentText(), ac_mnth->currentText(), ac_ilno->text()) || !TTraffic::Get_magm(krno))
            return;
        if (j.settled()) {
            TfrmRs::Warning(S("이 JOB NO는 [정산완료]된 건 이므로 변경 할 수 없습니다.!!"));
            return;
        }
        if (!TfrmRs::Question(display + S(" 의모든 예산Data를 견적서 로 보내시겠습니까 ?")))
            return;
        // Stays false when the estimate has no lines. With lines already there the user has to
        // agree a second time, and SendToEstimate is then told to append.
        bool append = false;
        if (Budget::EstimateLineCount(krno) > 0) {
            if (!TfrmRs::Question(display + S(" 겨적서에 견적 데이터가 있습니다 계속하시겠습니까 ?")))
                return;
            append = true;
        }
        const QString sabn = PublicVar().SessionSabn;
        const TStaffOutcome r = staffWrite([&](TWriteTx &tx) { Budget::SendToEstimate(tx, krno, date, append, sabn); },
                                           S("견적서로 보내기 완료.!"), S("보내기 실패."));
        showStaffOutcome(r);
        if (r.ok())
            relistAndLocate(krno);
    } catch (const TDbError &e) {
        dbError(e);
    }
}

// Needs an existing job but no open line list. The text is already held to kMemoMax characters by
// the handler on Memo1.
void TTR130F::MemoINSClick()
{
    if (!mayWrite())
        return;
    const QString krno = jobNo();
    if (!checkJobExists(krno))
        return;
    const QString text = Memo1->toPlainText();
    showStaffOutcome(staffWrite([&](TWriteTx &tx) { Budget::SaveMemo(tx, krno, text); }, S("메모내용이 입력 되었습니다.")));
}

// A full job number has ten characters (1 + 4 + 2 + 3), so a shorter one means no job was picked.
// The print form receives the confirmed amount and the job number; if its class is not registered,
// nothing opens.
void TTR130F::Print()
{
    const QString krno = jobNo();
    if (krno.size() != 10) {
        TfrmRs::Info(S("Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요."));
        return;
    }
    try {
        TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TTR131F")), className(), ac_gjmt->value(), krno);
    } catch (const EClassNotFound &) {
    }
}

// 1 produces the sheet for the job through EstimateSheet, 2 exports the line grid as it stands;
// other numbers do nothing.
void TTR130F::ManyExcel(int num)
{
    if (jobNo().size() != 10) {
        TfrmRs::Info(S("위쪽 Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요."));
        return;
    }
    if (!linesOpen()) {
        TfrmRs::Info(S("먼저 조회를 해 주세요.!!"));
        return;
    }
    if (num == 1)
        EstimateSheet::runFirst(jobNo(), true, false);
    else if (num == 2)
        TPublicFUNC::Excel_GridDown(View1, S("실행예산 현황"), QStringLiteral(" "));
}
