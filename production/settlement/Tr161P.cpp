/*
 * Runs the screen that settles provisional payments, as three lists that hang on each other: View2
 * holds the jobs, View1 the payments of the chosen job and View3 the settlement lines of the
 * chosen payment. A click in one list loads the next, and a click in View3 fills the entry panel
 * for editing. m_shownRevn names the payment whose lines were loaded last; the panel, deletion and
 * printing rely on it rather than on the focused row of View1. Saving collects the panel into one
 * line, checks it, writes it by mode and reloads the lists from the top through relocate.
 */
#include "production/settlement/Tr161P.h"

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
#include "production/settlement/ProvisionalSettlement.h"
#include "production/settlement/SettlementTax.h"

#include <QCheckBox>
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

TOVANEL_REGISTER_FORM(TTR161F);

namespace {
// Handed to loading, to the reset menu and to saving of the grid layouts; the three calls must
// agree on it, so it is kept in one place.
const QString kTr161LayoutStamp = QStringLiteral("20180813");
using PaymentEntry::failText;
} // namespace

TTR161F::TTR161F(QWidget *parent) : TPaymentEntryForm(parent, &Provisional::JobsSql)
{
    setWindowTitle(S("가지급정산(Tr161F)"));
    auto *root = new QVBoxLayout(this);
    auto *keys = new QHBoxLayout;
    keys->addWidget(buildJobBoxes(), 0, Qt::AlignLeft);
    keys->addStretch(1);
    auto *close = new QPushButton(S("종료"), this);
    keys->addWidget(close);
    root->addLayout(keys);

    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setColumns(Provisional::JobGridColumns());
    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    TGridColumn tno = TGridColumn::text(QStringLiteral("TNO"), QStringLiteral("NO"), 36);
    tno.footer = TGridSummary::Count;
    TGridColumn settled = PaymentEntry::moneyColumn("JSMT", S("정산금액"));
    settled.hint = S("정산금액+부가세+원천세는 0");
    TGridColumn differ = PaymentEntry::moneyColumn("DIFFER", S("차액"));
    differ.hint = S("가지급액 - 정산금액");
    TGridColumn jsdt = TGridColumn::text(QStringLiteral("JSDT"), S("정산일"), 80);
    jsdt.hint = S("정산일이지만 실제 지급한 날짜");
    View1->setColumns({TGridColumn::text(QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), 100), tno,
                       TGridColumn::text(QStringLiteral("GNNM"), S("내용"), 200), TGridColumn::text(QStringLiteral("CODE"), QStringLiteral("CODE"), 60),
                       TGridColumn::text(QStringLiteral("GACLNM"), S("가지급처(직원)"), 90), TGridColumn::text(QStringLiteral("GCLDT"), S("가지급일"), 80),
                       PaymentEntry::moneyColumn("GCLMT", S("가지급액")), settled, differ});
    View3 = new TGridView(this);
    View3->setObjectName(QStringLiteral("View3"));
    TGridColumn hno = TGridColumn::text(QStringLiteral("HMNO"), QStringLiteral("HNO"), 36);
    hno.footer = TGridSummary::Count;
    QList<TGridColumn> lines = {TGridColumn::tick(),
                                TGridColumn::text(QStringLiteral("TKEY"), QStringLiteral("TKEY"), 60),
                                TGridColumn::text(QStringLiteral("JOBNO"), QStringLiteral("JOB NO"), 100),
                                TGridColumn::text(QStringLiteral("TNO"), QStringLiteral("No"), 30),
                                TGridColumn::text(QStringLiteral("HMCD"), S("항목"), 44),
                                hno,
                                TGridColumn::text(QStringLiteral("HMNM"), S("항목명"), 100),
                                TGridColumn::text(QStringLiteral("GNNM"), S("내용"), 160),
                                TGridColumn::text(QStringLiteral("CODE"), QStringLiteral("CODE"), 50),
                                TGridColumn::text(QStringLiteral("CLNM"), S("거래처명"), 100),
                                jsdt,
                                TGridColumn::number(QStringLiteral("SRGN"), S("수량"), QStringLiteral(",###.##"), 50),
                                TGridColumn::number(QStringLiteral("DNGA"), S("단가"), QStringLiteral(",##0")),
                                PaymentEntry::moneyColumn("JSMT", S("정산금액")),
                                TGridColumn::text(QStringLiteral("V"), QStringLiteral("V"), 24),
                                PaymentEntry::moneyColumn("VAMT", S("VAT/원천세")),
                                PaymentEntry::moneyColumn("JUMT", S("주민세")),
                                PaymentEntry::moneyColumn("GIMT", S("정산합계"))};
    // These fields have no visible column but must stay in the list, because code reads them by
    // name: finishLines copies VTKB into the V column, and View3CellClick takes the deposit mark
    // from DEPO.
    PaymentEntry::addHidden(lines, {"VTKB", "SEGM", "YOUL", "DEPO"});
    View3->setColumns(lines);

    QGroupBox *panel = buildEntryPanel();
    auto *g = new QGridLayout(panel);
    auto edit = [this](const char *name, int chars, int bytes, bool readOnly) {
        QLineEdit *e = ClientUi::edit(this, QString::fromLatin1(name), chars, bytes, 0);
        e->setReadOnly(readOnly);
        return e;
    };
    // Number and date of the payment being settled are for display. They are filled from View1, so
    // the user changes them by picking another payment, not by typing.
    ac_revn = edit("ac_revn", 2, 0, true);
    ac_revn->setFixedWidth(40);
    ac_cldt = LineEditor::dateBox(this, QStringLiteral("ac_cldt"), 0);
    ac_cldt->setReadOnly(true);
    ac_cldt->setFixedWidth(90);
    // The fields live in m_panel; the members below are second pointers to the same widgets, so a
    // change through one is seen through the other.
    PaymentEntry::buildLineFields(this, m_panel, 200, 50);
    ac_hmcd = m_panel.hmcd;
    ac_hmno = m_panel.hmno;
    ac_hmnm = m_panel.hmnm;
    ac_neyg = m_panel.neyg;
    ac_wjcd = m_panel.wjcd;
    ac_wjnm = m_panel.wjnm;
    ac_jsdt = LineEditor::dateBox(this, QStringLiteral("ac_jsdt"), 0);
    ac_jsdt->setInputMask(QStringLiteral("9999-99-99"));
    ac_jsdt->setFixedWidth(90);
    ac_jsdt->setToolTip(S("정산일이지만 실제 지급한 날짜를 기록합니다."));
    todayOnFocus(ac_jsdt);
    ac_srng = PaymentEntry::amountBox(this, "ac_srng", 1);
    ac_dnga = PaymentEntry::amountBox(this, "ac_dnga", 1);
    ac_jsmt = PaymentEntry::amountBox(this, "ac_jsmt", 0);
    // The tax panel works from the amount box, so ac_jsmt has to exist before it is built.
    tax = new TTaxPanel(this, ac_jsmt, QStringLiteral("ac_ipmt"), {QStringLiteral("4.4"), QStringLiteral("6.6")});
    CB1 = ClientUi::check(this, QStringLiteral("CB1"), S("계산서수령"), 0);
    CB1->setToolTip(S("Check되면 정산일이 계산서날짜가 됩니다."));
    CB_deposit = ClientUi::check(this, QStringLiteral("CB_deposit"), S("잔액현금입금"), 0);
    CB_deposit->setToolTip(S("잔액을 회사에 입급 할 때 체크 합니다"));
    ClientUi::row(g, 0, S("가지급"), {ac_revn, ac_cldt, new QLabel(S("항목"), panel), ac_hmcd, ac_hmno, ac_hmnm, CB_deposit});
    ClientUi::row(g, 1, S("내용"), {ac_neyg, new QLabel(S("지급처"), panel), ac_wjcd, ac_wjnm, CB1});
    ClientUi::row(g, 2, S("정산일"), {ac_jsdt, new QLabel(S("수량"), panel), ac_srng, new QLabel(S("단가"), panel), ac_dnga,
                                      new QLabel(S("금액"), panel), ac_jsmt});
    ClientUi::row(g, 3, S("세금"), {tax->boxes});
    ClientUi::row(g, 4, QString(), {tax->fields});

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(View2);
    auto *mid = new QSplitter(Qt::Vertical, this);
    mid->addWidget(View1);
    mid->addWidget(View3);
    split->addWidget(mid);
    split->setChildrenCollapsible(false);
    mid->setChildrenCollapsible(false);
    root->addWidget(split, 1);
    root->addWidget(panel);
    TPublicFUNC::LoadGridLayouts(this, {View1, View2, View3}, kTr161LayoutStamp);
    TPublicFUNC::AddGridInitMenu(this, {View1, View2, View3}, kTr161LayoutStamp);

    PaymentEntry::connectClose(this, close);
    // The rest of m_panel must be filled before wireLinePanel, which gets the whole panel; a
    // pointer set later would come too late for the connections made there.
    m_panel.srng = ac_srng;
    m_panel.dnga = ac_dnga;
    m_panel.amount = ac_jsmt;
    m_panel.received = CB1;
    m_panel.tax = tax;
    PaymentEntry::wireLinePanel(this, m_panel, [this] { hmcdEnter(); }, [this] { wjcdEnter(); }, [this] { dngaExit(); });
    // The signal is toggled, not clicked, so setChecked from code runs SetDepositMode as well.
    // View3CellClick depends on that when it shows a deposit line. Setting the state the box
    // already has sends nothing.
    connect(CB_deposit, &QCheckBox::toggled, this, &TTR161F::SetDepositMode);
    Keys::tick(CB_deposit, {}, {}, Keys::TF1::Enter);
    // The lines in View3 belong to a payment of the job left behind, so a click on a job empties
    // them and returns the panel to a blank new line. The payments themselves are loaded by
    // Grid_Click_List.
    connect(View2, &TGridView::cellClicked, this, [this](int, int) {
        Grid_Click_List();
        setMode(S("입력"));
        View3->clear();
        TPublicFUNC::FormClear(className(), 0);
        tax->clearAll();
    });
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int) { View1CellClick(rec); });
    // Ticking a line for deletion must not load it into the panel, where it would replace an entry
    // in progress.
    connect(View3, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View3->tickColumn())
            View3CellClick(rec);
    });
    ac_tpcd->setFocus();
}

TTR161F::~TTR161F()
{
    // A layout that was just reset is not stored again on closing, as that would undo the reset.
    if (!TPublicFUNC::GridLayoutWasReset(this))
        TPublicFUNC::SaveGridLayouts(this, {View1, View2, View3}, kTr161LayoutStamp);
}

void TTR161F::ReceiveMsg(const QString &code, TValueList &params)
{
    // Answers of the lookup popups go straight into the panel fields; what is not such an answer
    // goes on to the toolbar steps.
    if (PaymentEntry::receivePick(code, params, m_panel))
        return;
    TEntryToolbar steps;
    // Only the three item boxes are emptied. Payment, vendor and amounts stay, so a similar line
    // can be entered with another item. The item box is enabled before it gets the focus, because
    // a disabled widget cannot take it.
    steps.add = [this] {
        setMode(S("입력"));
        ac_hmcd->setEnabled(true);
        for (QLineEdit *e : {ac_hmcd, ac_hmno, ac_hmnm})
            e->clear();
        ac_hmcd->setFocus();
    };
    steps.save = [this] { SaveLine(); };
    // Goes back to the state before a search: panel, job boxes and the three lists are emptied,
    // and m_linesOpen goes down with them so that nothing counts as opened.
    steps.cancel = [this] {
        TPublicFUNC::FormClear(className(), 0);
        TPublicFUNC::FormClear(className(), 1);
        tax->clearAll();
        closeJobs();
        View1->clear();
        View3->clear();
        m_linesOpen = false;
        ac_tpcd->setFocus();
    };
    steps.remove = [this] { DeleteTickedLines(); };
    steps.print = [this] { PrintStatement(); };
    steps.excel = View3;
    steps.excelTitle = S("가지급 정산현황");
    receiveEntryToolbar(code, params, steps);
}

// ---- lists ----

void TTR161F::OpenPayments(const QString &krno)
{
    // Stops before the loop when the load fails, so the rows are changed only in a freshly loaded
    // list.
    if (!PaymentEntry::loadList(View1, ProvisionalSettle::PaymentsSql(), {{":p_ga_krno", krno}}))
        return;
    // The difference is empty while nothing was settled.
    for (int r = 0; r < View1->rowCount(); ++r)
        if (View1->value(r, QStringLiteral("JSMT")).isNull())
            View1->setValue(r, QStringLiteral("DIFFER"), QVariant());
}

void TTR161F::OpenLines(const QString &krno, const QString &revn)
{
    // Cleared before the load, so that after a failure no payment counts as shown: shownPaymentRow
    // then gives -1 and paymentValue an empty string. As revn is a reference, a caller must not
    // pass m_shownRevn itself, or this line would empty the argument too.
    m_shownRevn.clear();
    if (!PaymentEntry::loadList(View3, ProvisionalSettle::LinesSql(), {{":p_ga_krno", krno}, {":p_ga_revn", revn}}))
        return;
    // The computed columns are filled before the list is declared open.
    finishLines();
    m_linesOpen = true;
    m_shownRevn = revn;
}

void TTR161F::finishLines()
{
    PaymentEntry::showLineTaxes(View3, QStringLiteral("JSMT"));
    // V is the visible column for the tax kind; its value comes from the hidden VTKB field of the
    // same row.
    for (int r = 0; r < View3->rowCount(); ++r)
        View3->setValue(r, QStringLiteral("V"), View3->value(r, QStringLiteral("VTKB")));
}

int TTR161F::shownPaymentRow() const
{
    // Looks the payment up by its number each time instead of keeping a row index, which a reload
    // of View1 could make wrong. A negative result means that no payment is shown, and callers
    // have to test for it.
    return m_shownRevn.isEmpty() ? -1 : View1->locate({QStringLiteral("TNO")}, {m_shownRevn});
}

QString TTR161F::paymentValue(const QString &field) const
{
    const int rec = shownPaymentRow();
    return rec < 0 ? QString() : View1->value(rec, field).toString();
}

void TTR161F::clearBelowJobs()
{
    View1->clear();
    View3->clear();
}

void TTR161F::onSerialEnter()
{
    // The filter goes first, so that the row count below covers the whole list and a job hidden by
    // the filter can be found.
    if (View2->isFiltered())
        View2->clearFilter();
    if (View2->rowCount() == 0) {
        TfrmRs::Info(S("월에서 Enter를 눌러 주세요."));
        return;
    }
    // A job not in the list leaves the row selected before.
    View2->locateAndFocus({QStringLiteral("JOBNO")}, {jobDisplay()});
    // With no row selected before, the first one in display order is taken; recordAt turns that
    // position into a record number. The step below opens the focused row and sets the job boxes
    // from it, so they may end up showing another job than the typed one.
    if (View2->focusedRecord() < 0)
        View2->setFocusedRecord(View2->recordAt(0));
    Grid_Click_List();
}

void TTR161F::Grid_Click_List()
{
    const int rec = View2->focusedRecord();
    if (View2->rowCount() == 0 || rec < 0)
        return;
    // Kept before the clears and written to the job boxes after them; OpenPayments gets its key
    // from jobNo(), so the boxes have to be set first.
    const QString display = View2->value(rec, QStringLiteral("JOBNO")).toString();
    TPublicFUNC::FormClear(className(), 1);
    TPublicFUNC::FormClear(className(), 0);
    tax->clearAll();
    View1->clear();
    setJobBoxes(JobRecord::fromDisplay(display));
    OpenPayments(jobNo());
}

void TTR161F::View1CellClick(int record)
{
    if (record < 0)
        return;
    TPublicFUNC::FormClear(className(), 0);
    tax->clearAll();
    // The number must be in the box before OpenLines, which is given the text of ac_revn. The
    // panel then stands in entry mode, so the next save adds a line to this payment.
    ac_revn->setText(View1->value(record, QStringLiteral("TNO")).toString());
    ac_cldt->setText(View1->value(record, QStringLiteral("GCLDT")).toString());
    OpenLines(jobNo(), ac_revn->text());
    setMode(S("입력"));
    ac_hmcd->setEnabled(true);
    ac_hmcd->setFocus();
}

void TTR161F::View3CellClick(int record)
{
    if (record < 0)
        return;
    TPublicFUNC::FormClear(className(), 0);
    tax->clearAll();
    // Taken from the payment whose lines are shown, not from the focused row of View1, so the
    // panel names the payment the clicked line belongs to. The clear above has emptied both boxes.
    ac_revn->setText(paymentValue(QStringLiteral("TNO")));
    ac_cldt->setText(paymentValue(QStringLiteral("GCLDT")));
    setMode(S("수정"));
    // The deposit mark first: its toggle empties the vendor and amount boxes.
    CB_deposit->setChecked(View3->value(record, QStringLiteral("DEPO")).toString() == QLatin1String("*"));
    ac_jsdt->setText(View3->value(record, QStringLiteral("JSDT")).toString());
    PaymentEntry::showLine(View3, record, m_panel, QStringLiteral("JSMT"), !CB_deposit->isChecked());
}

void TTR161F::hmcdEnter()
{
    // The focus moves on only when the item lookup succeeds; otherwise it is not moved from here.
    if (PaymentEntry::itemEnter(this, ac_hmcd, ac_hmnm))
        ac_neyg->setFocus();
}

void TTR161F::wjcdEnter()
{
    if (PaymentEntry::vendorEnter(this, ac_wjcd, ac_wjnm, tax))
        CB1->setFocus();
}

void TTR161F::dngaExit() { PaymentEntry::quantityTimesPrice(ac_srng, ac_dnga, ac_jsmt); }

void TTR161F::SetDepositMode(bool on)
{
    if (on) {
        // Proposes what is left of the payment. If 500,000 was paid and the footer of View3 shows
        // 400,000 as settled, the amount becomes 100,000. Without a shown payment the paid sum
        // counts as 0.
        const int rec = shownPaymentRow();
        const double paid = rec < 0 ? 0 : View1->value(rec, QStringLiteral("GCLMT")).toDouble();
        const double settled = View3->footerValue(View3->columnIndex(QStringLiteral("JSMT"))).toDouble();
        ac_jsmt->setValue(TMoney::roundCents(paid - settled));
        tax->total->setValue(ac_jsmt->value());
    }
    // The list needs its type spelled out, since the widgets are of different classes and no
    // common pointer type could be deduced. The amount box is not among them, so the proposed sum
    // can still be changed.
    for (QWidget *w : std::initializer_list<QWidget *>{ac_wjcd, ac_wjnm, CB1, ac_srng, ac_dnga, tax->ac_vat, tax->ac_givt, tax->boxes})
        w->setEnabled(!on);
    ac_wjcd->clear();
    ac_wjnm->clear();
    ac_srng->setValue(0);
    ac_dnga->setValue(0);
    // clearAll would wipe the total set above, so it is kept aside and put back: 100,000 is saved,
    // cleared and set again. When the mode is switched off the total becomes 0.
    const double total = tax->total->value();
    tax->clearAll();
    tax->total->setValue(on ? total : 0);
    // The loop above has just enabled ac_givt along with the others; outside deposit mode it has
    // to start disabled, so that is taken back here.
    if (!on)
        tax->ac_givt->setEnabled(false);
}

// ---- writes ----

bool TTR161F::CheckEntry()
{
    // The panel's own amounts and those of the tax panel are checked in one pass, before a value
    // from them is judged below.
    if (!LineEditor::amountsRead(LineEditor::TAmountBoxes{{ac_srng, S("수량")}, {ac_dnga, S("단가")}, {ac_jsmt, S("금액")}} +
                                 tax->amountBoxes()))
        return false;
    // Zero is refused, while a negative amount passes this test.
    if (ac_jsmt->value() == 0) {
        TfrmRs::Warning(S("금액이 없습니다. "));
        ac_jsmt->setFocus();
        return false;
    }
    if (!TPublicFUNC::Get_date(LineEditor::dateText(ac_jsdt))) {
        TfrmRs::Warning(S("정산일자가 정확하지 않습니다"));
        return false;
    }
    // This box is read-only and filled from the chosen payment, so besides a bad date the check
    // also catches an entry made with no payment chosen.
    if (!TPublicFUNC::Get_date(LineEditor::dateText(ac_cldt))) {
        TfrmRs::Warning(S("지급일자가 정확하지 않습니다"));
        return false;
    }
    // Money paid back to the company has neither an item nor a vendor to check, so a deposit line
    // is complete here. SaveLine stores it with an empty vendor code.
    if (CB_deposit->isChecked())
        return true;
    const QString hmcd = ac_hmcd->text().trimmed(), clcd = ac_wjcd->text().trimmed();
    if (hmcd.isEmpty()) {
        TfrmRs::Warning(S("항목코드가 없습니다. 확인해 주세요.!"));
        ac_hmcd->setFocus();
        return false;
    }
    if (!TTraffic::Get_hmcd_stat(QStringLiteral("3"), hmcd)) {
        TfrmRs::Warning(S("[ ") + hmcd + S(" ] 항목코드가 항목 데이터베이스에 없습니다"));
        return false;
    }
    if (clcd.isEmpty()) {
        TfrmRs::Warning(S("지급처코드가 없습니다. 확인해 주세요.!"));
        ac_wjcd->setFocus();
        return false;
    }
    if (!TPublicFUNC::Get_clcd_stat(clcd)) {
        TfrmRs::Warning(S("[ ") + clcd + S(" ] 지급처코드가 거래처 데이터베이스에 없습니다"));
        return false;
    }
    // The order of the conditions matters: the question appears only when VAT is entered and the
    // vendor is reported as foreign. Answering no stops the save, answering yes lets it go on with
    // the VAT.
    if (tax->ac_vat->value() != 0 && TPublicFUNC::Get_Foreign_Co(clcd) &&
        !TfrmRs::Question(S("해당 지급처는 [외국업체 or 면세업체] 입니다.\r\n부가세를 적용 하시겠습니까??")))
        return false;
    return true;
}

void TTR161F::relocate(const QString &krno, const QString &revn, const QString &hmcd, const QString &hmno)
{
    // Reloads from the top down, because each list needs the one above it: jobs by the first seven
    // characters of the number, then the payments of the job, then the lines of the payment. The
    // line can be located only after OpenLines.
    OpenJobList(krno.left(7));
    View2->locateAndFocus({QStringLiteral("JOBNO")}, {JobRecord::displayForm(krno)});
    OpenPayments(krno);
    View1->locateAndFocus({QStringLiteral("JOBNO"), QStringLiteral("TNO")}, {JobRecord::displayForm(krno), revn});
    OpenLines(krno, revn);
    PaymentEntry::locateItemLine(View3, krno, hmcd, hmno);
}

void TTR161F::SaveLine()
{
    const QString krno = jobNo();
    TProvisionalLine l;
    l.krno = krno;
    l.revn = ac_revn->text().trimmed();
    l.hmcd = ac_hmcd->text().trimmed();
    l.hmno = ac_hmno->text().trimmed();
    l.gnnm = ac_neyg->text();
    l.depo = CB_deposit->isChecked();
    // The vendor is dropped for a deposit whatever the box holds, in keeping with CheckEntry,
    // which asks for none in that case.
    l.clcd = l.depo ? QString() : ac_wjcd->text().trimmed();
    l.jsdt = LineEditor::dateText(ac_jsdt);
    l.cldt = LineEditor::dateText(ac_cldt);
    l.srgn = ac_srng->value();
    l.dnga = ac_dnga->value();
    l.jsmt = ac_jsmt->value();
    l.vamt = tax->ac_vat->value();
    l.vtkb = tax->kind();
    l.youl = tax->rate();
    l.givt = tax->ac_givt->value();
    l.segm = CB1->isChecked();
    l.sabn = PublicVar().SessionSabn;
    if (!TPublicFUNC::Get_date(l.jsdt)) {
        TfrmRs::Warning(S("정산일자가 정확하지 않습니다"));
        return;
    }
    // CheckEntry is passed in as a further condition, so a refusal by the job check or by the
    // entry check ends the save before anything is written.
    if (!PaymentEntry::jobWritable(krno, [this] { return CheckEntry(); }))
        return;
    // The mode picks one of the two writes. If it does not go through, the panel is left untouched
    // for another try. l is captured by reference, and relocate below uses the item number it
    // holds after the write.
    if (!PaymentEntry::saveByMode(
            *this, [&](TWriteTx &tx) { ProvisionalSettle::InsertLine(tx, l); },
            [&](TWriteTx &tx) { ProvisionalSettle::UpdateLine(tx, l); }))
        return;
    relocate(krno, l.revn, l.hmcd, l.hmno);
    // The panel is made ready for the next line of the same payment. The clear empties number and
    // date as well, so they are fetched again from the payment that relocate has just shown.
    TPublicFUNC::FormClear(className(), 0);
    tax->clearAll();
    setMode(S("입력"));
    ac_hmcd->setEnabled(true);
    ac_revn->setText(paymentValue(QStringLiteral("TNO")));
    ac_cldt->setText(paymentValue(QStringLiteral("GCLDT")));
    ac_hmcd->setFocus();
}

void TTR161F::DeleteTickedLines()
{
    const QString krno = jobNo();
    // The payment whose lines are ticked, not a number the box may show otherwise.
    const QString revn = m_shownRevn.trimmed();
    // A settlement line is identified by job, payment, item code and item number. The first two
    // are fixed for the run; the ticked rows supply the others.
    if (!PaymentEntry::deleteTickedItemLines(View3, krno, S("가지급정산"), [&](TWriteTx &tx, const QString &hmcd, const QString &hmno) {
            ProvisionalSettle::DeleteLine(tx, krno, revn, hmcd, hmno);
        }))
        return;
    // revn is a copy of its own, which matters here: OpenLines empties m_shownRevn at its start
    // and would lose the number if it were handed that member. No item is given, as the deleted
    // lines are gone.
    relocate(krno, revn, {}, {});
    TPublicFUNC::FormClear(className(), 0);
    tax->clearAll();
    ac_revn->setText(revn);
    ac_cldt->setText(paymentValue(QStringLiteral("GCLDT")));
}

void TTR161F::PrintStatement()
{
    // Both the job list and the lines must have been opened, since the statement is made for the
    // current job and the payment in m_shownRevn, not for the number in the panel.
    if (!linesOpen() || !jobListOpen()) {
        TfrmRs::Info(S("먼저 조회를 해주세요.!"));
        return;
    }
    PaymentEntry::preview(this, [&](TReport &rep) { return ProvisionalSettle::PrepareStatement(rep, jobNo(), m_shownRevn.trimmed()); });
}
