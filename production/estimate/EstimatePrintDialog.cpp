/*
 * Builds the print dialog for an estimate or a budget, fills it from a job number and turns the
 * chosen options into a print request. The constructor cuts the caller's STRP1 into the four job
 * boxes and calls LoadJob, which keeps the header in m_header and the job it belongs to in
 * m_loaded. PrtBtnClick first runs checkBeforePrint, which reloads the job when the boxes no
 * longer match m_loaded, and then hands the header and options to EstimatePrint::Prepare for
 * preview or printing. The kind is fixed at construction, and widgets it does not need stay null,
 * so shared code must test them.
 */
#include "production/estimate/EstimatePrintDialog.h"
#include "core/entry/TypedAmount.h"

#include "core/Help.h"
#include "core/Load.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/keys/Keys.h"
#include "core/entry/PeriodBoxes.h"
#include "master/ClientUi.h"
#include "production/LineEditorBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {


// Shows whole won but keeps the cents of its value (a VAT of 1,234.5 shows 1,235).
class TWonBox : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QString textFromValue(double v) const override { return TReport::formatFloat(QStringLiteral("#,##0"), v); }
};

QDoubleSpinBox *estimateAmountBox(QWidget *parent, const char *name, bool readOnly)
{
    auto *s = new TWonBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setDecimals(2);
    // Without a range of its own the box would keep Qt's default of 0 to 99.99 and clip any real
    // amount; negative amounts are admitted as well.
    s->setRange(-TMoney::maxWon, TMoney::maxWon);
    s->setGroupSeparatorShown(true);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setAlignment(Qt::AlignRight);
    s->setReadOnly(readOnly);
    s->setMinimumWidth(120);
    return s;
}

const QString kHideApproval = QStringLiteral("TLChk");
const QString kHideDate = QStringLiteral("TDChk");

} // namespace

TEstimatePrintDialog::TEstimatePrintDialog(TPrintKind kind, QWidget *parent) : TMsgForm(parent), m_kind(kind)
{
    const bool est = kind == TPrintKind::Estimate;
    setWindowTitle(est ? S("견적서출력(TR121F)") : S("예산서출력(TR131F)"));
    auto *root = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    root->addLayout(g);

    auto combo = [this](const char *name, int len, int width) {
        QComboBox *c = ClientUi::combo(this, QString::fromLatin1(name), {}, 1, true);
        PeriodBoxes::setLength(c, len);
        c->setFixedWidth(width);
        // The lists start empty; the dialog's eventFilter fills them when the box receives the
        // focus.
        c->installEventFilter(this);
        return c;
    };
    ac_tpcd = combo("ac_tpcd", 1, 50);
    ac_year = combo("ac_year", 4, 70);
    ac_mnth = combo("ac_mnth", 2, 50);
    ac_ilno = ClientUi::edit(this, QStringLiteral("ac_ilno"), 3, 0, 1);
    ac_ilno->setFixedWidth(50);
    ClientUi::row(g, 0, S(" Job No"), {ac_tpcd, ac_year, ac_mnth, ac_ilno});
    auto name = [this](const char *n) {
        QLineEdit *e = ClientUi::edit(this, QString::fromLatin1(n), 0, 0, 0);
        e->setReadOnly(true);
        e->setMinimumWidth(260);
        return e;
    };
    ac_clnm = name("ac_clnm");
    ac_brnm = name("ac_brnm");
    ac_gunm = name("ac_gunm");
    ac_jbnm = name("ac_jbnm");
    ac_aenm = name("ac_aenm");
    ClientUi::row(g, 1, S("광고주 "), {ac_clnm});
    ClientUi::row(g, 2, S("브랜드"), {ac_brnm});
    ClientUi::row(g, 3, S("건  명"), {ac_gunm});
    ClientUi::row(g, 4, S("종   별"), {ac_jbnm});
    ClientUi::row(g, 5, S("담  당 "), {ac_aenm});
    ac_gjmt = estimateAmountBox(this, "ac_gjmt", true);
    ClientUi::row(g, 6, est ? S("견적금액") : S("예산금액"), {ac_gjmt});
    // VAT, total and print date exist for the estimate alone. In a budget these three pointers
    // stay null, which LoadJob and PrtBtnClick rely on when they test the boxes.
    if (est) {
        ac_vamt = estimateAmountBox(this, "ac_vamt", false);
        ac_vamt->setToolTip(S("변경 후 Enter를 누르면 총계에 적용 됩니다"));
        // A changed VAT is applied to the total, then on.
        Keys::enter(ac_vamt, [this] {
            // The total must be recomputed before the focus moves on, so that the total box
            // already shows the new sum when the user reaches it.
            vamtEnter();
            THelp::focusNext(ac_vamt);
        });
        ac_hptt = estimateAmountBox(this, "ac_hptt", false);
        ac_printdt = LineEditor::dateBox(this, QStringLiteral("ac_printdt"), 0);
        ac_printdt->setInputMask(QStringLiteral("9999-99-99"));
        ac_printdt->setFixedWidth(90);
        ClientUi::row(g, 7, S("부가세"), {ac_vamt});
        ClientUi::row(g, 8, S("총계"), {ac_hptt});
        ClientUi::row(g, 9, S("출력일자"), {ac_printdt});
    }

    auto *opts = new QHBoxLayout;
    CB1 = new QCheckBox(S("결재란 감추기"), this);
    CB2 = new QCheckBox(S("출력일자 감추기"), this);
    CB4 = new QCheckBox(S("3장출력"), this);
    opts->addWidget(CB1);
    if (!est) {
        CB3 = new QCheckBox(S("예상내수 보이기"), this);
        opts->addWidget(CB3);
    }
    opts->addWidget(CB2);
    opts->addWidget(CB4);
    if (est) {
        CB5 = new QCheckBox(S("청구,내수,외주 보이기"), this);
        opts->addWidget(CB5);
    }
    opts->addStretch();
    root->addLayout(opts);
    auto *btns = new QHBoxLayout;
    PrtBtn = new QPushButton(S("인쇄"), this);
    ViewBtn = new QPushButton(S("미리보기"), this);
    CloseBtn = new QPushButton(S("종료"), this);
    btns->addStretch();
    for (QPushButton *b : {PrtBtn, ViewBtn, CloseBtn})
        btns->addWidget(b);
    root->addLayout(btns);

    connect(PrtBtn, &QPushButton::clicked, this, [this] { PrtBtnClick(false); });
    connect(ViewBtn, &QPushButton::clicked, this, [this] { PrtBtnClick(true); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(ac_ilno, &QLineEdit::returnPressed, this, [this] {
        // Enter in the last job box loads the job. The database error is caught here because an
        // exception must not pass through Qt's signal delivery.
        try {
            LoadJob();
        } catch (const TDbError &e) {
            TfrmRs::Error(S("처리실패.\r\r") + e.message);
        }
    });
    if (est) {
        // Hiding the date empties the box; showing it again puts in today's date, not one typed
        // earlier. Budgets have no date box, so this is connected for the estimate only.
        connect(CB2, &QCheckBox::toggled, this, [this](bool on) {
            ac_printdt->setText(on ? QString() : QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        });
        for (QComboBox *c : {ac_tpcd, ac_year, ac_mnth})
            Keys::enter(c);
    }

    // The two shared options, then the job of the caller.
    {
        // Restoring the stored option must not run the toggled handler above. The date box is
        // therefore filled separately below, and what gets printed is decided from CB2 at print
        // time, not from the box being empty.
        const QSignalBlocker b(CB2);
        CB1->setChecked(TPrintOptionStore::option(kHideApproval, CB1->isChecked()));
        CB2->setChecked(TPrintOptionStore::option(kHideDate, CB2->isChecked()));
    }
    // The job number is cut by position into 1, 4, 2 and 3 characters: A202403015 gives A, 2024,
    // 03 and 015. A shorter text simply leaves the later boxes empty.
    const QString krno = TLoad::GetObj().STRP1.trimmed();
    ac_tpcd->setEditText(krno.mid(0, 1));
    ac_year->setEditText(krno.mid(1, 4));
    ac_mnth->setEditText(krno.mid(5, 2));
    ac_ilno->setText(krno.mid(7, 3));
    if (est)
        ac_printdt->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // The dialog opens even when the job is missing or the database fails; the user gets the
    // message and can enter another number.
    try {
        LoadJob();
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

TEstimatePrintDialog::~TEstimatePrintDialog()
{
    // An exception leaving a destructor would end the program. The check boxes can still be read
    // here, since QWidget deletes its children only after this body has run.
    try {
        StoreOptions();
    } catch (const std::exception &) {
        // Options that cannot be stored are not worth a message while the dialog closes.
    }
}

void TEstimatePrintDialog::StoreOptions() const
{
    TPrintOptionStore::setOption(kHideApproval, CB1->isChecked());
    TPrintOptionStore::setOption(kHideDate, CB2->isChecked());
}

bool TEstimatePrintDialog::eventFilter(QObject *obj, QEvent *ev)
{
    // Each focus fills the list again, in the estimate only. The event is then passed on to the
    // base class, so the box still handles its focus normally.
    if (m_kind == TPrintKind::Estimate) {
        if (ev->type() == QEvent::FocusIn) {
            if (obj == ac_tpcd)
                LineEditor::fillJobBox(ac_tpcd, LineEditor::TJobBox::Type, true);
            else if (obj == ac_year)
                LineEditor::fillJobBox(ac_year, LineEditor::TJobBox::Year, false);
            else if (obj == ac_mnth)
                LineEditor::fillJobBox(ac_mnth, LineEditor::TJobBox::Month, false);
        }
    }
    return TMsgForm::eventFilter(obj, ev);
}

QString TEstimatePrintDialog::jobNo() const
{
    return LineEditor::joinJob(ac_tpcd->currentText(), ac_year->currentText(), ac_mnth->currentText(), ac_ilno->text());
}

// Amount plus VAT, rounded to cents: 12,345 + 1,234.5 gives 13,579.5. This overwrites a total
// typed by hand, so such a total has to be entered after the VAT.
void TEstimatePrintDialog::vamtEnter() { ac_hptt->setValue(TMoney::roundCents(ac_gjmt->value() + ac_vamt->value())); }

bool TEstimatePrintDialog::LoadJob()
{
    const QString krno = jobNo();
    // The boxes are refilled from m_header whether or not a row was found, so screen and header
    // stay in step.
    const bool found = EstimatePrint::LoadHeader(m_kind, krno, &m_header);
    ac_clnm->setText(m_header.clnm);
    ac_brnm->setText(m_header.brnm);
    ac_gunm->setText(m_header.desc);
    ac_jbnm->setText(m_header.jbnm);
    ac_aenm->setText(m_header.aenm);
    ac_gjmt->setValue(m_header.amount);
    if (ac_vamt) {
        // Loading replaces a VAT changed by hand with the computed one, and vamtEnter then brings
        // the total in line with it.
        ac_vamt->setValue(EstimatePrint::Vat(m_header.amount));
        vamtEnter();
    }
    if (!found) {
        // With m_loaded empty, the next print attempt for a job number loads again instead of
        // using the header of the failed one.
        m_loaded.clear();
        TfrmRs::Warning(S("출력할 JOB NO 가 없습니다."));
        ac_tpcd->setFocus();
        return false;
    }
    m_loaded = krno;
    return true;
}

// The tests run from the input to the printer and stop at the first failure. The reload comes
// after the job number tests and before anything is printed; in an estimate it also resets VAT and
// total.
bool TEstimatePrintDialog::checkBeforePrint()
{
    const QString krno = jobNo();
    const QString tpcd = ac_tpcd->currentText().left(1);
    if (m_kind == TPrintKind::Estimate) {
        // A hidden date is not printed, so its text is tested only while CB2 is unchecked.
        if (!CB2->isChecked() && !TPublicFUNC::Get_date(LineEditor::dateText(ac_printdt))) {
            TfrmRs::Warning(S("출력일자가 정확하지 않습니다"));
            return false;
        }
        if (!TTraffic::Get_Job_Exist_check(krno))
            return false;
    } else if (!TTraffic::Get_TPCD_check(tpcd) ||
               !TTraffic::Get_JobAll_check(tpcd, ac_year->currentText(), ac_mnth->currentText(), ac_ilno->text())) {
        return false;
    }
    // The header printed is the job of the boxes: loaded first when another one is shown.
    if (krno != m_loaded && !LoadJob())
        return false;
    // The printer is required for the preview too, because both buttons pass through this check.
    if (!TPublicFUNC::Printer_Set_Stat()) {
        TfrmRs::Warning(S("기본설정된 프린터가 없습니다. 확인해 주세요."));
        return false;
    }
    return true;
}

void TEstimatePrintDialog::PrtBtnClick(bool preview)
{
    try {
        if (!checkBeforePrint())
            return;
        // The boxes keep the cents their value holds while they show whole won, so the text
        // is only checked here, not read back into the value.
        for (const auto &[box, name] : {std::pair<QDoubleSpinBox *, QString>{ac_vamt, S("부가세")}, {ac_hptt, S("총계")}})
            if (box && !TypedAmount::read(box, TypedAmount::TKind::Decimal))
                return TypedAmount::show(TypedAmount::TAmountRefused(TypedAmount::refusal(name), box));
        // The request is filled after all checks, since checkBeforePrint may have replaced
        // m_header. Its total is the value of the box, cents included, not the rounded text.
        TPrintRequest req;
        req.kind = m_kind;
        req.krno = jobNo();
        req.header = m_header;
        req.hideApproval = CB1->isChecked();
        if (m_kind == TPrintKind::Estimate) {
            req.printDate = CB2->isChecked() ? QString() : LineEditor::dateText(ac_printdt);
            req.showTable = CB5->isChecked();
            req.totalWithVat = ac_hptt->value();
        } else {
            // A budget has no date box and prints the session's login date instead. The table
            // option comes from CB3 here and from CB5 in the estimate, as each kind creates just
            // one of the two.
            req.printDate = CB2->isChecked() ? QString() : PublicVar().SessionLoginDate;
            req.showTable = CB3->isChecked();
        }
        TReport rep;
        if (!EstimatePrint::Prepare(rep, req)) {
            TfrmRs::Error(rep.lastError());
            return;
        }
        if (preview) {
            rep.showPreview(this);
            return;
        }
        const int copies = CB4->isChecked() ? 3 : 1;
        // The same prepared report is sent once per copy. The first failure stops the loop, while
        // copies sent before it stay with the printer.
        for (int i = 0; i < copies; ++i)
            if (!rep.printDefault()) {
                TfrmRs::Error(rep.lastError());
                return;
            }
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}
