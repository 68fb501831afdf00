/*
 * Lets the user record payments made to vendors for a job ahead of its settlement. Choosing a
 * listed job, by click or by typing its serial, goes through Grid_Click_List, which fills the
 * header boxes and has OpenLines load the job's lines into View3; a click on a line then copies it
 * to the entry panel. The mode set on the way decides whether SaveLine inserts or updates. Saving
 * and deleting both end in relocate, which reads the two lists again, and OpenLines raises
 * m_linesOpen only after a complete load.
 */
#include "production/settlement/Tr170P.h"

#include "core/ClassRegistry.h"
#include "core/entry/TypedDate.h"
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
#include "production/settlement/AdvancePayment.h"
#include "production/JobRecord.h"
#include "production/settlement/PaymentEntry.h"
#include "production/settlement/SettlementTax.h"

#include <QCheckBox>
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

TOVANEL_REGISTER_FORM(TTR170F);

namespace {
// Loading, the reset menu and the saving in the destructor must all pass this same stamp, or a
// saved layout would not belong to the one that is loaded.
const QString kTr170LayoutStamp = QStringLiteral("20220223");
using PaymentEntry::failText;
} // namespace

TTR170F::TTR170F(QWidget *parent) : TPaymentEntryForm(parent, &Advance::JobsSql)
{
    setWindowTitle(S("선지급관리(Tr170F)"));
    auto *root = new QVBoxLayout(this);
    auto *keys = new QHBoxLayout;
    keys->addWidget(buildJobBoxes(), 0, Qt::AlignLeft);
    auto edit = [this](const char *name, int chars, int tag, bool readOnly) {
        QLineEdit *e = ClientUi::edit(this, QString::fromLatin1(name), chars, 0, tag);
        e->setReadOnly(readOnly);
        return e;
    };
    auto dateEdit = [&](const char *name, int tag) {
        QLineEdit *e = LineEditor::dateBox(this, QString::fromLatin1(name), tag);
        e->setInputMask(QStringLiteral("9999-99-99"));
        e->setFixedWidth(90);
        todayOnFocus(e);
        return e;
    };
    ac_cldt = dateEdit("ac_cldt", 1);
    ac_cldt->setToolTip(S("정산서의 선급일로 넘어갑니다."));
    ac_gibn = ClientUi::combo(this, QStringLiteral("ac_gibn"), {S("1.직불금"), S("2.선급금")}, 1);
    // Kind 2 is the starting choice. The change signal is connected further down, so D_gidt must
    // already carry the caption that gibnExit gives for kind 2.
    ac_gibn->setCurrentIndex(1);
    D_gidt = new QLabel(S("지급만기일"), this);
    D_gidt->setObjectName(QStringLiteral("D_gidt"));
    ac_gidt = dateEdit("ac_gidt", 1);
    ac_clnm = edit("ac_clnm", 0, 2, true);
    ac_desc = edit("ac_desc", 0, 2, true);
    for (QWidget *w : std::initializer_list<QWidget *>{new QLabel(S("입력일"), this), ac_cldt, ac_gibn, D_gidt, ac_gidt, ac_clnm, ac_desc})
        keys->addWidget(w);
    keys->addStretch(1);
    auto *close = new QPushButton(S("종료"), this);
    keys->addWidget(close);
    root->addLayout(keys);

    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setColumns(Advance::JobGridColumns());
    View3 = new TGridView(this);
    View3->setObjectName(QStringLiteral("View3"));
    TGridColumn no = TGridColumn::text(QStringLiteral("NO"), QStringLiteral("No"), 30);
    TGridColumn gidt = TGridColumn::text(QStringLiteral("GIDT"), S("수령/만기일"), 80);
    TGridColumn due = TGridColumn::text(QStringLiteral("DUEDT"), S("지급만기일"), 80);
    gidt.hint = S("목적물수령일 or 지급만기일");
    due.hint = S("직불금일때 목적물수령일+설정일, 선급금일때 지금만기일");
    QList<TGridColumn> lines = {TGridColumn::tick(),
                                no,
                                TGridColumn::text(QStringLiteral("JOBNO"), QStringLiteral("JOB NO"), 100),
                                TGridColumn::text(QStringLiteral("HMCD"), QStringLiteral("HMCD"), 44),
                                TGridColumn::text(QStringLiteral("HMNO"), S("항목No"), 40),
                                TGridColumn::text(QStringLiteral("HMNM"), S("항목명"), 100),
                                TGridColumn::text(QStringLiteral("GNNM"), S("내용"), 160),
                                TGridColumn::text(QStringLiteral("CODE"), QStringLiteral("CODE"), 50),
                                TGridColumn::text(QStringLiteral("CLNM"), S("거래처명"), 100),
                                TGridColumn::number(QStringLiteral("SRGN"), S("수량"), QStringLiteral(",###.##"), 50),
                                TGridColumn::number(QStringLiteral("DNGA"), S("단가"), QStringLiteral(",##0")),
                                PaymentEntry::moneyColumn("AMNT", S("선지급액")),
                                TGridColumn::text(QStringLiteral("VTKB"), S("세금"), 30),
                                PaymentEntry::moneyColumn("VAMT", S("부가세")),
                                PaymentEntry::moneyColumn("JUMT", S("주민세")),
                                PaymentEntry::moneyColumn("GIMT", S("정산합계")),
                                TGridColumn::text(QStringLiteral("CLDT"), S("입력일"), 80),
                                TGridColumn::text(QStringLiteral("SGDT"), S("계산서일"), 80),
                                gidt,
                                TGridColumn::text(QStringLiteral("GBNM"), S("지급구분"), 90),
                                due};
    // GIBN travels with the row unseen: OpenLines derives the GBNM and DUEDT texts from it, and
    // View3CellClick sets the combo from it.
    PaymentEntry::addHidden(lines, {"SEGM", "YOUL", "GIBN"});
    View3->setColumns(lines);

    QGroupBox *panel = buildEntryPanel();
    auto *g = new QGridLayout(panel);
    PaymentEntry::buildLineFields(this, m_panel, 0, 0);
    // These members point at the same widgets as m_panel, so the form's own methods and the
    // PaymentEntry helpers work on one set of boxes.
    ac_hmcd = m_panel.hmcd;
    ac_hmno = m_panel.hmno;
    ac_hmnm = m_panel.hmnm;
    ac_neyg = m_panel.neyg;
    ac_wjcd = m_panel.wjcd;
    ac_wjnm = m_panel.wjnm;
    ac_sgdt = LineEditor::dateBox(this, QStringLiteral("ac_sgdt"), 0);
    ac_sgdt->setInputMask(QStringLiteral("9999-99-99"));
    ac_sgdt->setFixedWidth(90);
    ac_srng = PaymentEntry::amountBox(this, "ac_srng", 1);
    ac_dnga = PaymentEntry::amountBox(this, "ac_dnga", 1);
    ac_amnt = PaymentEntry::amountBox(this, "ac_amnt", 0);
    // The tax panel receives the pointer to ac_amnt, so the amount box has to be created before
    // it.
    tax = new TTaxPanel(this, ac_amnt, QStringLiteral("ac_hamt"));
    CB1 = ClientUi::check(this, QStringLiteral("CB1"), S("계산서수령"), 0);
    ClientUi::row(g, 0, S("항목"), {ac_hmcd, ac_hmno, ac_hmnm, new QLabel(S("내용"), panel), ac_neyg});
    ClientUi::row(g, 1, S("외주처"), {ac_wjcd, ac_wjnm, new QLabel(S("계산서일"), panel), ac_sgdt, CB1});
    ClientUi::row(g, 2, S("수량"), {ac_srng, new QLabel(S("단가"), panel), ac_dnga, new QLabel(S("선지급액"), panel), ac_amnt});
    ClientUi::row(g, 3, S("세금"), {tax->boxes});
    ClientUi::row(g, 4, QString(), {tax->fields});

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(View2);
    split->addWidget(View3);
    split->setChildrenCollapsible(false);
    root->addWidget(split, 1);
    root->addWidget(panel);
    // The layouts are applied after setColumns, because they refer to columns that must already
    // exist.
    TPublicFUNC::LoadGridLayouts(this, {View2, View3}, kTr170LayoutStamp);
    TPublicFUNC::AddGridInitMenu(this, {View2, View3}, kTr170LayoutStamp);

    PaymentEntry::connectClose(this, close);
    connect(ac_gibn, &QComboBox::currentTextChanged, this, [this] { gibnExit(); });
    connect(ac_gidt, &QLineEdit::returnPressed, this, [this] {
        ac_hmcd->setFocus();
        ac_hmcd->selectAll();
    });
    // The rest of m_panel is filled here, before wireLinePanel takes it; a field assigned after
    // that call would still be null while the panel is being wired.
    m_panel.srng = ac_srng;
    m_panel.dnga = ac_dnga;
    m_panel.amount = ac_amnt;
    m_panel.received = CB1;
    m_panel.tax = tax;
    PaymentEntry::wireLinePanel(this, m_panel, [this] { hmcdEnter(); }, [this] { wjcdEnter(); }, [this] { dngaEnter(); });
    // The earlier job's lines are closed before the new ones load, so if Grid_Click_List returns
    // early, View3CellClick will not treat the old rows as lines of the clicked job.
    connect(View2, &TGridView::cellClicked, this, [this](int, int) {
        ac_clnm->clear();
        ac_desc->clear();
        setMode(S("입력"));
        closeLines();
        Grid_Click_List();
        ac_hmcd->setFocus();
    });
    connect(View3, &TGridView::cellClicked, this, [this](int rec, int col) {
        // A click in the tick column only marks the row for deletion; loading the line as well
        // would overwrite what is being typed and switch to edit mode.
        if (col != View3->tickColumn())
            View3CellClick(rec);
    });
    ac_tpcd->setFocus();
}

TTR170F::~TTR170F()
{
    // After a layout reset nothing is saved on closing, since that would write the current columns
    // back over the reset.
    if (!TPublicFUNC::GridLayoutWasReset(this))
        TPublicFUNC::SaveGridLayouts(this, {View2, View3}, kTr170LayoutStamp);
}

void TTR170F::clearEntry()
{
    TPublicFUNC::FormClear(className(), 0);
    tax->clearAll();
    // The item code box may have been disabled for an existing line, so each clearing enables it
    // again for the next entry.
    ac_hmcd->setEnabled(true);
}

void TTR170F::ReceiveMsg(const QString &code, TValueList &params)
{
    // A message that carries the result of a pick is used up here and must not reach the toolbar
    // steps.
    if (PaymentEntry::receivePick(code, params, m_panel))
        return;
    TEntryToolbar steps;
    // Number 1 starts over with another job and closes the lines. Number 2 adds a further item to
    // the same job: only the item boxes and the amount are emptied, while vendor, dates, quantity
    // and price are left for reuse. Other numbers return before the mode is touched.
    steps.manyAdd = [this](int num) {
        if (num == 1) {
            TPublicFUNC::FormClear(className(), 1);
            clearEntry();
            setKind(QStringLiteral("2"));
            closeLines();
            ac_tpcd->setFocus();
        } else if (num == 2) {
            for (QLineEdit *e : {ac_hmcd, ac_hmno, ac_hmnm})
                e->clear();
            ac_hmcd->setEnabled(true);
            ac_amnt->setValue(0);
            ac_hmcd->setFocus();
        } else {
            return;
        }
        setMode(S("입력"));
    };
    steps.save = [this] { SaveLine(); };
    // Unlike a new entry, cancelling closes the job list too, so PrintRequest refuses until a job
    // list has been opened again.
    steps.cancel = [this] {
        TPublicFUNC::FormClear(className(), 1);
        clearEntry();
        setKind(QStringLiteral("2"));
        closeJobs();
        closeLines();
        ac_tpcd->setFocus();
    };
    steps.remove = [this] { DeleteTickedLines(); };
    steps.manyPrint = [this](int num) {
        if (num == 1 || num == 2)
            PrintRequest(num);
    };
    steps.excel = View3;
    steps.excelTitle = S("선지급 현황");
    receiveEntryToolbar(code, params, steps);
}

// ---- lists ----

void TTR170F::OpenLines(const QString &krno)
{
    // Emptied as the read begins: a failed read lists nothing, old or part-read.
    View3->clear();
    // The flag drops before the first statement that can throw and rises as the last step of the
    // try block, so a failure at any point leaves line clicks and printing blocked.
    m_linesOpen = false;
    try {
        // The term is read once for the whole list, inside the try block, so a database error here
        // is reported like a failed line query.
        const int days = Advance::PaymentTermDays();
        QSqlQuery q = Db::exec(Advance::LinesSql(), {{":p_jb_krno", krno}});
        View3->loadQuery(q);
        PaymentEntry::showLineTaxes(View3, QStringLiteral("AMNT"));
        for (int r = 0; r < View3->rowCount(); ++r) {
            auto v = [&](const char *f) { return View3->value(r, QString::fromLatin1(f)); };
            const QString gibn = v("GIBN").toString();
            // GBNM is a display text worked out from the kind code: 1 and 2 have their own
            // wording, and any other code, an empty one included, leaves the cell blank.
            View3->setValue(r, QStringLiteral("GBNM"),
                            gibn == QLatin1String("1") ? S("요청일+지급일") : gibn == QLatin1String("2") ? S("만기일") : QString());
            View3->setValue(r, QStringLiteral("DUEDT"), Advance::DueDate(gibn, v("GIDT").toString(), days));
            // Lines are listed by item and number, so the position is the row's own count.
            View3->setValue(r, QStringLiteral("NO"), QString::number(r + 1));
        }
        m_linesOpen = true;
    } catch (const TDbError &e) {
        // The error may come after loadQuery has filled rows, so the grid is emptied a second
        // time.
        View3->clear();
        TfrmRs::Error(failText(e));
    }
}

void TTR170F::ShowJobHeader(const QString &krno) { PaymentEntry::showJobHeader(krno, ac_clnm, ac_desc); }

// Code 1 selects the first entry; everything else, an empty code too, falls back to the second.
// gibnExit is called directly because Qt emits no currentTextChanged when the index stays the
// same.
void TTR170F::setKind(const QString &gibn)
{
    ac_gibn->setCurrentIndex(gibn == QLatin1String("1") ? 0 : 1);
    gibnExit();
}

// The first character of the combo text is the kind code, so "1.직불금" gives 1 and the receipt date
// caption, and "2.선급금" gives 2 and the due date caption. SaveLine quotes this caption when it
// refuses the date, so the label also decides the wording of that message.
void TTR170F::gibnExit()
{
    const QString k = ac_gibn->currentText().left(1);
    D_gidt->setText(k == QLatin1String("1") ? S("목적물수령일") : k == QLatin1String("2") ? S("지급만기일") : QStringLiteral(" "));
}

void TTR170F::clearBelowJobs()
{
    closeLines();
    View3->clear();
}

void TTR170F::onSerialEnter()
{
    // Clearing comes first, as the header boxes are filled right after it.
    clearEntry();
    const QString krno = jobNo();
    ShowJobHeader(krno);
    // A filter could hide the job's row, so it is lifted before the search.
    if (View2->isFiltered())
        View2->clearFilter();
    if (View2->locateAndFocus({QStringLiteral("JOBNO")}, {jobDisplay()})) {
        Grid_Click_List();
        ac_cldt->setFocus();
        return;
    }
    // The job has no row in the list. If it exists at all, it is treated as a first advance: the
    // grid is emptied and the user goes on to the item code.
    if (!PaymentEntry::jobExists(krno))
        return;
    View3->clear();
    closeLines();
    TfrmRs::Info(S("새로운 Job No에 선지급을 입력 합니다"));
    ac_hmcd->setFocus();
}

void TTR170F::Grid_Click_List()
{
    // Works on the focused row, so callers must have moved the focus first, as a click or
    // locateAndFocus does.
    const int rec = View2->focusedRecord();
    if (View2->rowCount() == 0 || rec < 0)
        return;
    auto v = [&](const char *f) { return View2->value(rec, QString::fromLatin1(f)).toString(); };
    // Both clears run before any box is filled, or they would wipe the values of the chosen row.
    TPublicFUNC::FormClear(className(), 1);
    clearEntry();
    setKind(v("GIBN"));
    // The job boxes are set before jobNo() is asked at the end, so the lines that open belong to
    // this row and not to the job typed before.
    setJobBoxes(JobRecord::fromDisplay(v("JOBNO")));
    ac_cldt->setText(v("CLDT"));
    ac_gidt->setText(v("GIDT"));
    ac_clnm->setText(v("CLNM"));
    ac_desc->setText(v("DESCR"));
    OpenLines(jobNo());
}

void TTR170F::View3CellClick(int record)
{
    // Rows left over from a closed or failed list are ignored, because their job may no longer be
    // the one in the boxes.
    if (record < 0 || !linesOpen())
        return;
    clearEntry();
    // From here SaveLine updates the clicked line instead of inserting a new one.
    setMode(S("수정"));
    auto v = [&](const char *f) { return View3->value(record, QString::fromLatin1(f)).toString(); };
    ac_cldt->setText(v("CLDT"));
    setKind(v("GIBN"));
    ac_gidt->setText(v("GIDT"));
    ac_sgdt->setText(v("SGDT"));
    PaymentEntry::showLine(View3, record, m_panel, QStringLiteral("AMNT"), true);
}

void TTR170F::hmcdEnter()
{
    // The focus moves on only when the lookup succeeds; otherwise the user stays with the code.
    // wjcdEnter follows the same pattern.
    if (PaymentEntry::itemEnter(this, ac_hmcd, ac_hmnm))
        ac_wjcd->setFocus();
}

void TTR170F::wjcdEnter()
{
    if (PaymentEntry::vendorEnter(this, ac_wjcd, ac_wjnm, tax))
        ac_sgdt->setFocus();
}

void TTR170F::dngaEnter() { PaymentEntry::quantityTimesPrice(ac_srng, ac_dnga, ac_amnt); }

// ---- writes ----

bool TTR170F::CheckEntry()
{
    // The typed amounts are checked before any value() is used, the tax boxes included, since
    // SaveLine stores those as well.
    if (!LineEditor::amountsRead(LineEditor::TAmountBoxes{{ac_srng, S("수량")}, {ac_dnga, S("단가")}, {ac_amnt, S("금액")}} +
                                 tax->amountBoxes()))
        return false;
    if (ac_gibn->currentText().trimmed().isEmpty())
        setKind(QStringLiteral("2"));
    // Only an exact zero is refused, so a negative amount passes this test if the box accepts one.
    if (ac_amnt->value() == 0) {
        TfrmRs::Warning(S("금액이 없습니다. "));
        ac_amnt->setFocus();
        return false;
    }
    const QString hmcd = ac_hmcd->text().trimmed();
    if (hmcd.isEmpty()) {
        TfrmRs::Warning(S("항목코드가 없습니다. 확인해 주세요.!"));
        ac_hmcd->setFocus();
        return false;
    }
    // The lookup follows the empty test, so a blank code is reported as missing and causes no
    // query.
    if (!TTraffic::Get_hmcd_stat(QStringLiteral("3"), hmcd)) {
        TfrmRs::Warning(S("[ ") + hmcd + S(" ] 항목코드가 항목 데이터베이스에 없습니다"));
        return false;
    }
    if (ac_wjcd->text().trimmed().isEmpty()) {
        TfrmRs::Warning(S("외주처코드가 없습니다. 확인해 주세요.!"));
        ac_wjcd->setFocus();
        return false;
    }
    // The tick follows the invoice date: a valid date sets it, anything else removes it. A tick
    // made by hand is therefore overwritten here, before SaveLine copies it to l.segm.
    CB1->setChecked(TPublicFUNC::Get_date(LineEditor::dateText(ac_sgdt)));
    return true;
}

void TTR170F::relocate(const QString &krno, const QString &hmcd, const QString &hmno)
{
    // The list is reopened for the first seven characters of the job number, so a ten-character
    // A123456789 lists the jobs under A123456. It comes first because a save or delete can change
    // which jobs are listed.
    OpenJobList(krno.left(7));
    View2->locateAndFocus({QStringLiteral("JOBNO")}, {JobRecord::displayForm(krno)});
    OpenLines(krno);
    PaymentEntry::locateItemLine(View3, krno, hmcd, hmno);
}

void TTR170F::SaveLine()
{
    // An empty date takes the login date; a date typed that is none is refused, never
    // replaced unseen.
    const QString login = PublicVar().SessionLoginDate;
    // Both dates are settled before the job is checked, and the first one refused ends the save
    // with the focus in its box.
    for (const auto &[d, caption] : {std::pair<QLineEdit *, QString>{ac_cldt, S("입력일")}, {ac_gidt, D_gidt->text().trimmed()}}) {
        if (LineEditor::dateText(d).isEmpty()) {
            d->setText(login);
        } else if (!TPublicFUNC::Get_date(LineEditor::dateText(d))) {
            TfrmRs::Warning(TypedDate::refusal(caption));
            d->setFocus();
            return;
        }
    }
    const QString krno = jobNo();
    // The field checks are handed over as a callback, so jobWritable gives one answer for the job
    // and the entry together.
    if (!PaymentEntry::jobWritable(krno, [this] { return CheckEntry(); }))
        return;
    TAdvanceLine l;
    l.krno = krno;
    l.hmcd = ac_hmcd->text().trimmed();
    l.hmno = ac_hmno->text().trimmed();
    l.gnnm = ac_neyg->text();
    l.clcd = ac_wjcd->text().trimmed();
    l.cldt = LineEditor::dateText(ac_cldt);
    l.gibn = ac_gibn->currentText().left(1);
    l.gidt = LineEditor::dateText(ac_gidt);
    l.sgdt = LineEditor::dateText(ac_sgdt);
    l.srgn = ac_srng->value();
    l.dnga = ac_dnga->value();
    l.amnt = ac_amnt->value();
    l.vamt = tax->ac_vat->value();
    l.vtkb = tax->kind();
    l.youl = tax->rate();
    l.givt = tax->ac_givt->value();
    l.segm = CB1->isChecked();
    l.sabn = PublicVar().SessionSabn;
    // Both callbacks share l by reference. Its hmno is read again after the save, so a number set
    // during the write reaches the box and the search in relocate.
    if (!PaymentEntry::saveByMode(
            *this, [&](TWriteTx &tx) { Advance::InsertLine(tx, l); },
            [&](TWriteTx &tx) { Advance::UpdateLine(tx, l); }))
        return;
    ac_hmno->setText(l.hmno);
    relocate(krno, l.hmcd, l.hmno);
    // The boxes are cleared only after the lists are read again. Returning to input mode keeps the
    // next save from updating the line just stored.
    clearEntry();
    setMode(S("입력"));
    ac_hmcd->setFocus();
}

void TTR170F::DeleteTickedLines()
{
    const QString krno = jobNo();
    // A line is identified by job, item code and item number together. When the helper returns
    // false, the lists and the entry stay as they are.
    if (!PaymentEntry::deleteTickedItemLines(View3, krno, S("선지급"), [&](TWriteTx &tx, const QString &hmcd, const QString &hmno) {
            Advance::DeleteLine(tx, krno, hmcd, hmno);
        }))
        return;
    // No item is named after a delete, as the ticked lines are gone; the job itself is still
    // looked up.
    relocate(krno, {}, {});
    clearEntry();
}

void TTR170F::PrintRequest(int choice)
{
    // A complete job number has ten characters; a shorter one means that the boxes are not fully
    // filled in.
    if (jobNo().size() != 10) {
        TfrmRs::Info(S("출력 할 선지급 Job No를 선택 해 주세요."));
        return;
    }
    if (!linesOpen() || !jobListOpen()) {
        TfrmRs::Info(S("먼저 조회를 해 주세요.!!"));
        return;
    }
    PaymentEntry::preview(this, [&](TReport &rep) {
        // Choice 2 prints with the entry date from the box, while choice 1 passes an empty date.
        return Advance::PrepareRequest(rep, jobNo(), choice == 2 ? LineEditor::dateText(ac_cldt) : QString());
    });
}
