/*
 * Lets the user enter, change, delete and print the bills of one job, whose number, amount and
 * date were left in TLoad before the form is built. The constructor builds the screen and loads
 * the job. After that the entry fields and the View1 list work together: a click copies a bill
 * into the fields, entryInput turns the fields into a TBillInput, and staffWrite passes it to
 * JobBilling. checkEntry must pass before a bill is inserted or changed, while deletion makes its
 * own month check. After a successful write the list is read again.
 */
#include "production/estimate/TR124P.h"

#include "core/entry/DateBox.h"
#include "core/entry/TypedDate.h"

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
#include "core/report/Report.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/StaffCommon.h"
#include "master/StaffUi.h"
#include "production/estimate/JobBilling.h"
#include "production/JobRecord.h"
#include "production/LineEditorBase.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR124F);

namespace {


// Makes a right-aligned box for whole won, limited to TMoney::maxWon either way, so a negative
// amount can be entered too. Tag 0 puts it in the group that FormClear(className(), 0) empties
// when a bill is picked.
QDoubleSpinBox *amountBox(QWidget *parent, const char *name)
{
    auto *s = new QDoubleSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setDecimals(0);
    s->setRange(-TMoney::maxWon, TMoney::maxWon);
    s->setGroupSeparatorShown(true);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setAlignment(Qt::AlignRight);
    s->setMinimumWidth(110);
    ClientUi::setTag(s, 0);
    return s;
}

} // namespace

TTR124F::TTR124F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("청구처리(TR124F)"));
    auto *root = new QVBoxLayout(this);
    auto *keys = new QHBoxLayout;
    keys->addWidget(new QLabel(S(" Job No"), this));
    // The four boxes hold 1, 4, 2 and 3 characters, and jobNo() joins them in that order to the
    // ten-character job number.
    auto key = [this](const char *name, int length, int width) {
        QLineEdit *e = ClientUi::edit(this, QString::fromLatin1(name), length, 0, 1);
        e->setEnabled(false); // the job cannot be changed here
        e->setFixedWidth(width);
        return e;
    };
    ac_tpcd = key("ac_tpcd", 1, 30);
    ac_year = key("ac_year", 4, 50);
    ac_mnth = key("ac_mnth", 2, 30);
    ac_ilno = key("ac_ilno", 3, 40);
    for (QLineEdit *e : {ac_tpcd, ac_year, ac_mnth, ac_ilno})
        keys->addWidget(e);
    keys->addStretch();
    root->addLayout(keys);

    auto *group = new QGroupBox(S("청구내용"), this);
    auto *g = new QGridLayout(group);
    ac_cgdt = new TDateBox(this);
    ac_cgdt->setObjectName(QStringLiteral("ac_cgdt"));
    ClientUi::setTag(ac_cgdt, 0);
    ac_cgdt->setInputMask(QStringLiteral("9999-99-99"));
    ac_cgdt->setFixedWidth(90);
    ac_cgmt = amountBox(this, "ac_cgmt");
    ac_cgvt = amountBox(this, "ac_cgvt");
    ac_cgtt = amountBox(this, "ac_cgtt");
    ac_cgno = ClientUi::edit(this, QStringLiteral("ac_cgno"), 0, 0, 0);
    ac_cgno->setEnabled(false);
    ac_cgno->setFixedWidth(40);
    ac_desc = ClientUi::edit(this, QStringLiteral("ac_desc"), 100, 0, 0);
    StaffUi::hangulField(ac_desc);
    ac_cgcd = ClientUi::edit(this, QStringLiteral("ac_cgcd"), 6, 0, 0);
    ac_cgcd->setFixedWidth(60);
    ac_cgnm = ClientUi::edit(this, QStringLiteral("ac_cgnm"), 0, 0, 0);
    ClientUi::row(g, 0, S("청구일"), {ac_cgdt, new QLabel(S("청구회차"), group), ac_cgno});
    ClientUi::row(g, 1, S("청구금액"), {ac_cgmt, new QLabel(S("부가세"), group), ac_cgvt, new QLabel(S("합계"), group), ac_cgtt});
    ClientUi::row(g, 2, S("내용"), {ac_desc});
    ClientUi::row(g, 3, S("청구처"), {ac_cgcd, ac_cgnm});
    HelpBtn = new QPushButton(QStringLiteral("?"), group);
    HelpBtn->setFixedWidth(24);
    g->addWidget(HelpBtn, 0, 2);
    root->addWidget(group);

    auto *notes = new QVBoxLayout;
    for (const char *n : {"※ 청구처를 변경 할 수 있습니다 ", "※ 두 번 이상 청구 할 수 있습니다 ", "※ Check 없으면 전체출력 or Check한 것만 출력 합니다",
                          "※ P/T의 경우 [0]값으로 입력이 가능 합니다"})
        notes->addWidget(new QLabel(S(n), this));
    root->addLayout(notes);

    auto *bar = new QHBoxLayout;
    CungBtn = new QPushButton(S("청구입력"), this);
    ModBTN = new QPushButton(S("청구수정"), this);
    CancleBtn = new QPushButton(S("청구삭제"), this);
    CloseBtn = new QPushButton(S("종료"), this);
    ExcelBtn = new QPushButton(QStringLiteral("ExcelDown"), this);
    PrintBTN = new QPushButton(QStringLiteral("Print"), this);
    for (QPushButton *b : {CungBtn, ModBTN, CancleBtn, CloseBtn, ExcelBtn, PrintBTN})
        bar->addWidget(b);
    bar->addStretch();
    root->addLayout(bar);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    auto money = [](const char *f, const char *c) {
        TGridColumn col = TGridColumn::number(QString::fromLatin1(f), S(c), QStringLiteral("###,###"));
        col.footer = TGridSummary::Sum;
        col.footerFormat = QStringLiteral("###,###");
        return col;
    };
    TGridColumn krnoCol = TGridColumn::text(QStringLiteral("KRNO"), QStringLiteral("KRNO"), 60);
    TGridColumn revn = TGridColumn::text(QStringLiteral("REVN"), QStringLiteral("REVN"), 30);
    TGridColumn cgcd = TGridColumn::text(QStringLiteral("CGCD"), QStringLiteral("CGCD"), 50);
    krnoCol.visible = revn.visible = cgcd.visible = false;
    View1->setColumns({TGridColumn::tick(), krnoCol, revn, TGridColumn::text(QStringLiteral("JOBNO"), QStringLiteral("JOB NO"), 100),
                       TGridColumn::text(QStringLiteral("ILNO"), QStringLiteral("NO"), 36), TGridColumn::text(QStringLiteral("TDESC"), S("청구내용"), 200),
                       money("CGMT", "청구금액"), money("CGVT", "부가세"), money("CGTT", "합계"),
                       TGridColumn::text(QStringLiteral("CGDT"), S("청구일"), 80), cgcd, TGridColumn::text(QStringLiteral("CGNM"), S("청구처명"), 120)});
    root->addWidget(View1, 1);
    resize(820, 560);

    connect(CungBtn, &QPushButton::clicked, this, &TTR124F::CungBtnClick);
    connect(ModBTN, &QPushButton::clicked, this, &TTR124F::ModBTNClick);
    connect(CancleBtn, &QPushButton::clicked, this, &TTR124F::CancleBtnClick);
    connect(PrintBTN, &QPushButton::clicked, this, &TTR124F::PrintBTNClick);
    connect(ExcelBtn, &QPushButton::clicked, this, &TTR124F::ExcelBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        if (TClassRegistry::instance().IsRegistered(QStringLiteral("TSRHelpF")))
            TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TSRHelpF")), className(), 0, QStringLiteral("TR124F"));
    });
    connect(ac_cgmt, &QDoubleSpinBox::editingFinished, this, &TTR124F::ac_cgmtExit);
    connect(ac_cgvt, &QDoubleSpinBox::editingFinished, this, &TTR124F::ac_cgvtExit);
    connect(ac_cgcd, &QLineEdit::returnPressed, this, &TTR124F::ac_cgcdEnter);
    for (QLineEdit *e : {ac_cgdt, ac_desc, ac_cgnm})
        Keys::enter(e);
    // A click in the tick column only marks the bill for deletion or printing; elsewhere on the
    // row it loads the bill and replaces what was being typed.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });

    // Opening: the editor's amount and date, the job's text, client and billing date.
    const TLoad &ld = TLoad::GetObj();
    // The job number is cut by position: "A202603015" gives "A", "2026", "03" and "015". The
    // opener must have set STRP1, STRP2 and FLOATP1 before the form is constructed.
    const QString krno = ld.STRP1.trimmed();
    ac_tpcd->setText(krno.mid(0, 1));
    ac_year->setText(krno.mid(1, 4));
    ac_mnth->setText(krno.mid(5, 2));
    ac_ilno->setText(krno.mid(7, 3));
    try {
        ac_cgmt->setValue(ld.FLOATP1);
        // setValue does not emit editingFinished, so ac_cgmtExit does not run here and the VAT and
        // total have to be filled in directly.
        if (ld.FLOATP1 != 0) {
            ac_cgvt->setValue(JobBilling::Vat(ld.FLOATP1));
            ac_cgtt->setValue(ac_cgmt->value() + ac_cgvt->value());
        }
        QSqlQuery q = Db::exec(QStringLiteral("SELECT a.ga_desc, a.ga_clcd, c.ad_clnm, a.ga_cgdt, a.ga_cgmt FROM tr110t a "
                                              "LEFT JOIN client c ON c.ad_clcd = a.ga_clcd WHERE a.ga_krno = :p_ga_krno"),
                               {{":p_ga_krno", krno}});
        // The billed amount from the job row, 0 when the job is not found; LoadBillingLines uses
        // it to decide whether a job without bill lines is still queried.
        double kept = 0;
        if (Db::next(q)) {
            ac_desc->setText(q.value(0).toString());
            ac_cgcd->setText(q.value(1).toString());
            ac_cgnm->setText(q.value(2).toString());
            ac_cgdt->setText(q.value(3).toString());
            kept = q.value(4).toDouble();
        }
        // Has to follow both the VAT calculation and the loading of the client code: for a client
        // this check picks out, the VAT just computed goes back to 0, so 100,000 is shown with a
        // total of 100,000.
        if (TPublicFUNC::Get_Segm_chk(ac_cgcd->text().trimmed())) {
            ac_cgvt->setValue(0);
            ac_cgtt->setValue(ac_cgmt->value());
        }
        LoadBillingLines(kept);
        // The job's own billing date wins; only when none was stored is one derived from the date
        // the opener passed.
        if (LineEditor::dateText(ac_cgdt).isEmpty())
            ac_cgdt->setText(TPublicFUNC::Get_Last_Date(ld.STRP2));
    } catch (const std::exception &e) {
        TfrmRs::Error(S("처리실패.\r\r") + QString::fromUtf8(e.what()));
    }
}

QString TTR124F::jobNo() const { return ac_tpcd->text() + ac_year->text() + ac_mnth->text() + ac_ilno->text(); }

void TTR124F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VCLCD0")) {
        ac_cgcd->setText(params.Values(QStringLiteral("CLCD")));
        ac_cgnm->setText(params.Values(QStringLiteral("CLNM")));
    }
}

// The lines are read when the job has some or the amount given is not 0; with neither, the list
// stays empty. After a write the callers pass 0, so the stored lines alone decide.
void TTR124F::LoadBillingLines(double amount)
{
    // Emptied as the read begins: a failed read lists nothing, old or part-read.
    View1->clear();
    try {
        const QString krno = jobNo();
        if (!JobBilling::HasLines(krno) && amount == 0) {
            View1->clear();
            return;
        }
        QSqlQuery q = JobBilling::Lines(krno);
        View1->loadQuery(q);
    } catch (const TDbError &e) {
        View1->clear();
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

// Leaving the amount box works the VAT out anew, so a VAT typed earlier is replaced; an amount of
// 0 clears VAT and total. If Vat throws TMoneyRangeError, the previous VAT and total stay on
// screen.
void TTR124F::ac_cgmtExit()
{
    try {
        if (ac_cgmt->value() != 0) {
            ac_cgvt->setValue(JobBilling::Vat(ac_cgmt->value()));
            ac_cgtt->setValue(ac_cgmt->value() + ac_cgvt->value());
        } else {
            ac_cgvt->setValue(0);
            ac_cgtt->setValue(0);
        }
    } catch (const TMoneyRangeError &e) {
        TfrmRs::Warning(QString::fromUtf8(e.what()));
    }
}

// Keeps the VAT as typed and only adds up again: 100,000 with the VAT changed from 10,000 to 0
// gives a total of 100,000. Without an amount a VAT cannot stand alone and is reset to 0.
void TTR124F::ac_cgvtExit()
{
    if (ac_cgmt->value() != 0) {
        ac_cgtt->setValue(ac_cgmt->value() + ac_cgvt->value());
    } else {
        ac_cgvt->setValue(0);
        ac_cgtt->setValue(0);
    }
}

// An empty box opens the client popup, a filled one looks the name up. A database failure returns
// early, so the cursor stays on the code.
void TTR124F::ac_cgcdEnter()
{
    const QString code = ac_cgcd->text().trimmed();
    if (code.isEmpty()) {
        StaffUi::openPopup(QStringLiteral("TSRclcdF"), className(), 0, QStringLiteral("A"));
    } else {
        try {
            ac_cgnm->setText(TPublicFUNC::Get_clnm(code));
        } catch (const TDbError &e) {
            TfrmRs::Error(S("처리실패.\r\r") + e.message);
            return;
        }
    }
    // The box is read again rather than the variable above, which is still empty when the code
    // came from the popup.
    if (!ac_cgcd->text().trimmed().isEmpty())
        THelp::focusNext(ac_cgcd);
}

// Clears the entry group first, then copies the row into the fields. The line number put in
// ac_cgno is what ModBTNClick later uses to find the stored bill, so it must come from the same
// row as the rest.
void TTR124F::View1CellClick(int record)
{
    if (record < 0)
        return;
    TPublicFUNC::FormClear(className(), 0);
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)); };
    ac_cgno->setText(v("ILNO").toString());
    ac_desc->setText(v("TDESC").toString());
    ac_cgdt->setText(v("CGDT").toString());
    ac_cgmt->setValue(v("CGMT").toDouble());
    ac_cgvt->setValue(v("CGVT").toDouble());
    ac_cgtt->setValue(v("CGTT").toDouble());
    ac_cgcd->setText(v("CGCD").toString());
    ac_cgnm->setText(v("CGNM").toString());
}

TBillInput TTR124F::entryInput() const
{
    TBillInput in;
    in.krno = jobNo();
    in.ilno = ac_cgno->text();
    in.desc = ac_desc->text();
    in.cgmt = ac_cgmt->value();
    in.cgvt = ac_cgvt->value();
    // A date that cannot be read becomes an empty string here, so checkEntry has to run first to
    // refuse it.
    in.cgdt = TypedDate::normalized(ac_cgdt->text()).value_or(QString());
    in.cgcd = ac_cgcd->text().trimmed();
    return in;
}

// Runs the checks shared by insert and change and stops at the first that fails. lockAction names
// the action in the closed-month message, and changing adds the check of the month the bill is
// stored under.
bool TTR124F::checkEntry(const QString &lockAction, const QString &foreignQuestion, bool changing)
{
    if (!LineEditor::amountsRead({{ac_cgmt, S("청구금액")}, {ac_cgvt, S("부가세")}}))
        return false;
    const QString cgcd = ac_cgcd->text().trimmed();
    if (cgcd.isEmpty()) {
        TfrmRs::Warning(S("청구처코드가 있어야 합니다."));
        return false;
    }
    const QString typed = LineEditor::dateText(ac_cgdt);
    if (typed.isEmpty()) {
        TfrmRs::Warning(S("청구일이 있어야 합니다."));
        return false;
    }
    // The lock month is the month of the date read ("2026-3-5" is March), never characters
    // of the text.
    const QString yymm = JobBilling::billingMonth(typed);
    if (yymm.isEmpty()) {
        TfrmRs::Warning(S("청구일자가 정확하지 않습니다"));
        ac_cgdt->setFocus();
        return false;
    }
    if (!JobRecord::monthOpen(yymm)) {
        // The month comes as six digits, so "202603" is cut into "2026" and "03" for the message.
        TfrmRs::Warning(JobRecord::lockedText(yymm.left(4), yymm.mid(4, 2), lockAction));
        return false;
    }
    if (changing) {
        // A changed bill leaves its stored month too: both months must be open.
        const JobBilling::TStoredBill stored = JobBilling::ReadBill(jobNo(), ac_cgno->text());
        const QString old = JobBilling::billingMonth(stored.cgdt);
        // A bill that is not found, or whose stored date gives no month, is let through here;
        // ModBTNClick refuses the missing one with its own message.
        if (stored.exists && !old.isEmpty() && !JobRecord::monthOpen(old)) {
            TfrmRs::Warning(JobRecord::lockedText(old.left(4), old.mid(4, 2), lockAction));
            return false;
        }
    }
    // The question comes up only when the client is foreign and the VAT is not 0; answering No
    // ends the entry so that the VAT can be corrected.
    if (TPublicFUNC::Get_Foreign_Co(cgcd) && ac_cgvt->value() != 0 && !TfrmRs::Question(foreignQuestion))
        return false;
    return TTraffic::Get_JSCG_check(jobNo(), QStringLiteral("JS"));
}

void TTR124F::CungBtnClick()
{
    if (!LineEditor::rightAllows(QStringLiteral("TR124F"), 1))
        return;
    try {
        if (!checkEntry(S("청구 "), S("해당 청구처는 [외국업체 or 면세업체] 입니다.") + QStringLiteral("\n") + S("부가세를 적용 하시겠습니까??"), false))
            return;
        const TBillInput in = entryInput();
        QString no;
        // The bill number is fixed by InsertBill inside the write, so it is copied out through the
        // captured variable and is used only once the outcome is ok.
        const TStaffOutcome r = staffWrite([&](TWriteTx &tx) { no = JobBilling::InsertBill(tx, in, PublicVar().SessionSabn); }, QString());
        if (!r.ok()) {
            showStaffOutcome(r);
            return;
        }
        // With the new number in its box, a following 청구수정 changes the bill just entered.
        ac_cgno->setText(no);
        LoadBillingLines(0);
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

// Changes the bill whose number stands in ac_cgno. The stored bill is looked up after the checks,
// because it may be gone or no bill may have been picked; UpdateBill is then not called.
void TTR124F::ModBTNClick()
{
    if (!LineEditor::rightAllows(QStringLiteral("TR124F"), 1))
        return;
    try {
        if (!checkEntry(S("청구수정 "), S("해당 청구처는 외국업체 입니다. 부가세를 적용 하시겠습니까??"), true))
            return;
        const JobBilling::TStoredBill stored = JobBilling::ReadBill(jobNo(), ac_cgno->text());
        if (!stored.exists) {
            TfrmRs::Warning(S("수정할 데이터가 없습니다. 입력 처리 하세요."));
            return;
        }
        const TBillInput in = entryInput();
        const TStaffOutcome r = staffWrite([&](TWriteTx &tx) { JobBilling::UpdateBill(tx, in, PublicVar().SessionSabn); }, QString());
        if (!r.ok()) {
            showStaffOutcome(r);
            return;
        }
        LoadBillingLines(0);
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

// Deletes the ticked bills in one write. Their months are checked while the numbers are collected,
// so a single bill in a closed month stops the whole deletion before anything is written.
void TTR124F::CancleBtnClick()
{
    if (!LineEditor::rightAllows(QStringLiteral("TR124F"), 3))
        return;
    try {
        const QList<int> ticked = View1->tickedRecords();
        QStringList ilnos;
        for (int rec : ticked) {
            const QString yymm = JobBilling::billingMonth(View1->value(rec, QStringLiteral("CGDT")).toString());
            if (!yymm.isEmpty() && !JobRecord::monthOpen(yymm)) {
                TfrmRs::Warning(JobRecord::lockedText(yymm.left(4), yymm.mid(4, 2), S("삭제 ")));
                return;
            }
            ilnos << View1->value(rec, QStringLiteral("ILNO")).toString();
        }
        if (!TTraffic::Get_JSCG_check(jobNo(), QStringLiteral("JS")))
            return;
        if (ticked.isEmpty()) {
            TfrmRs::Warning(S("삭제 할 청구 Data를 Check 해 주세요"));
            return;
        }
        if (!TfrmRs::Question(S("Check한청구 데이터 ") + QString::number(ticked.size()) + S("건을 삭제 하시겠습니까 ?")))
            return;
        const QString krno = jobNo();
        const TStaffOutcome r = staffWrite([&](TWriteTx &tx) { JobBilling::DeleteBills(tx, krno, ilnos); }, QString());
        if (!r.ok()) {
            showStaffOutcome(r);
            return;
        }
        LoadBillingLines(0);
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

QStringList TTR124F::tickedNumbers() const
{
    QStringList out;
    for (int rec : View1->tickedRecords())
        out << View1->value(rec, QStringLiteral("ILNO")).toString();
    return out;
}

// Passes only the job number and the ticked line numbers to PrepareStatement, not the values in
// the grid. When that returns false, the report's own last error is shown and no preview opens.
void TTR124F::PrintBTNClick()
{
    if (View1->rowCount() == 0) {
        TfrmRs::Warning(S("먼저 조회를 해 주세요"));
        return;
    }
    try {
        TReport rep;
        if (!JobBilling::PrepareStatement(rep, jobNo(), tickedNumbers())) {
            TfrmRs::Error(rep.lastError());
            return;
        }
        rep.showPreview(this);
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

void TTR124F::ExcelBtnClick() { TPublicFUNC::Excel_GridDown(View1, S("청구 현황"), QStringLiteral(" ")); }
