/*
 * Shows the job handed over by the settlement sheet and opens a preview of its settlement
 * statement. The constructor builds the boxes, takes the job number and statement kind from the
 * shared TLoad object, restores the two hide options and calls LoadJob, which fills the read-only
 * job fields. Enter in the serial box runs LoadJob again for another number. Both print buttons
 * lead to PrtBtnClick, which gathers the options, checks date and job, and lets SettlementPrint
 * fill the report. The destructor writes the hide options back.
 */
#include "production/settlement/TR141P.h"

#include "core/ClassRegistry.h"
#include "core/entry/PeriodBoxes.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/report/Report.h"
#include "master/ClientUi.h"
#include "production/LineEditorBase.h"
#include "production/settlement/PaymentEntry.h"
#include "production/settlement/SettlementPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR141F);

namespace {
// The constructor and StoreOptions must use the same keys, or a saved choice is not found when the
// dialog opens again.
const QString kSettlementHideApproval = QStringLiteral("TLChk");
const QString kSettlementHideDate = QStringLiteral("TDChk");
} // namespace

TTR141F::TTR141F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("정산서출력(TR141F)"));
    auto *root = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    ac_tpcd = ClientUi::combo(this, QStringLiteral("ac_tpcd"), {}, 1, true);
    ac_year = ClientUi::combo(this, QStringLiteral("ac_year"), {}, 1, true);
    ac_mnth = ClientUi::combo(this, QStringLiteral("ac_mnth"), {}, 1, true);
    PeriodBoxes::limit(ac_year, ac_mnth);
    ac_ilno = ClientUi::edit(this, QStringLiteral("ac_ilno"), 3, 0, 1);
    ac_ilno->setFixedWidth(50);
    LineEditor::fillJobBox(ac_tpcd, LineEditor::TJobBox::Type, true);
    LineEditor::fillJobBox(ac_year, LineEditor::TJobBox::Year, false);
    LineEditor::fillJobBox(ac_mnth, LineEditor::TJobBox::Month, false);
    auto shown = [this](const char *name) {
        QLineEdit *e = ClientUi::edit(this, QString::fromLatin1(name), 0, 0, 2);
        e->setReadOnly(true);
        return e;
    };
    ac_clnm = shown("ac_clnm");
    ac_brnm = shown("ac_brnm");
    ac_gunm = shown("ac_gunm");
    ac_jbnm = shown("ac_jbnm");
    ac_aenm = shown("ac_aenm");
    ac_jsmt = PaymentEntry::amountBox(this, "ac_jsmt", 0);
    ac_jsmt->setReadOnly(true);
    ac_prdt = LineEditor::dateBox(this, QStringLiteral("ac_prdt"), 2);
    ac_prdt->setInputMask(QStringLiteral("9999-99-99"));
    ac_prdt->setFixedWidth(90);
    // The statement kind waits in this hidden box from the constructor until PrtBtnClick reads it
    // back into the options.
    ac_prnt_ku = new QLineEdit(this);
    ac_prnt_ku->setObjectName(QStringLiteral("ac_prnt_ku"));
    ac_prnt_ku->hide();
    CB1 = ClientUi::check(this, QStringLiteral("CB1"), S("결재란 감추기"), 2);
    CB2 = ClientUi::check(this, QStringLiteral("CB2"), S("출력일자 감추기"), 2);
    CB_clcd = ClientUi::check(this, QStringLiteral("CB_clcd"), S("거래처 있는것만"), 2);
    CB_clcd->setToolTip(S("체크하면 거래처가 있는 데이터만 출력 합니다"));
    ClientUi::row(g, 0, QStringLiteral("Job No"), {ac_tpcd, ac_year, ac_mnth, ac_ilno});
    ClientUi::row(g, 1, S("광고주 "), {ac_clnm});
    ClientUi::row(g, 2, S("브랜드"), {ac_brnm});
    ClientUi::row(g, 3, S("건  명"), {ac_gunm});
    ClientUi::row(g, 4, S("종   별"), {ac_jbnm});
    ClientUi::row(g, 5, S("담  당 "), {ac_aenm});
    ClientUi::row(g, 6, S("정산금액"), {ac_jsmt});
    ClientUi::row(g, 7, S("출력일"), {ac_prdt, CB1, CB2, CB_clcd});
    root->addLayout(g);
    auto *buttons = new QHBoxLayout;
    PrtBtn = new QPushButton(S("인쇄"), this);
    ViewBtn = new QPushButton(S("미리보기"), this);
    CloseBtn = new QPushButton(S("종료"), this);
    buttons->addStretch(1);
    for (QPushButton *b : {PrtBtn, ViewBtn, CloseBtn})
        buttons->addWidget(b);
    root->addLayout(buttons);

    // Both buttons preview: the user prints from the preview.
    connect(PrtBtn, &QPushButton::clicked, this, &TTR141F::PrtBtnClick);
    connect(ViewBtn, &QPushButton::clicked, this, &TTR141F::PrtBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(ac_ilno, &QLineEdit::returnPressed, this, [this] {
        try {
            LoadJob();
        } catch (const TDbError &e) {
            TfrmRs::Error(PaymentEntry::failText(e));
        }
    });

    CB1->setChecked(TPrintOptionStore::option(kSettlementHideApproval, false));
    CB2->setChecked(TPrintOptionStore::option(kSettlementHideDate, false));
    // The job number is cut by position: "A202604001" gives type "A", year "2026", month "04" and
    // serial "001". A shorter text leaves the later boxes empty, because mid() past the end
    // returns an empty string.
    const QString krno = TLoad::GetObj().STRP1.trimmed();
    ac_tpcd->setEditText(krno.mid(0, 1));
    ac_year->setEditText(krno.mid(1, 4));
    ac_mnth->setEditText(krno.mid(5, 2));
    ac_ilno->setText(krno.mid(7, 3));
    ac_prnt_ku->setText(TLoad::GetObj().STRP2.trimmed());
    ac_prdt->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    CB_clcd->setChecked(false);
    // The vendor filter is offered for kind "2" alone. For other kinds it stays hidden and
    // unticked, so vendorsOnly goes out as false.
    CB_clcd->setVisible(ac_prnt_ku->text() == QLatin1String("2"));
    try {
        LoadJob();
    } catch (const TDbError &e) {
        TfrmRs::Error(PaymentEntry::failText(e));
    }
}

// The check boxes still exist here, because QWidget deletes its children after this body has run.
// The catch matters: an exception that leaves a destructor ends the program.
TTR141F::~TTR141F()
{
    try {
        StoreOptions();
    } catch (const std::exception &) {
        // Options that cannot be stored are not worth a message while the dialog closes.
    }
}

void TTR141F::StoreOptions() const
{
    TPrintOptionStore::setOption(kSettlementHideApproval, CB1->isChecked());
    TPrintOptionStore::setOption(kSettlementHideDate, CB2->isChecked());
}

QString TTR141F::jobNo() const
{
    return LineEditor::joinJob(ac_tpcd->currentText(), ac_year->currentText(), ac_mnth->currentText(), ac_ilno->text());
}

// An unknown number empties the job fields, so that the previous job's data does not stay beside
// it, and returns false with the focus on the job type. A database error is not caught here; the
// callers show it.
bool TTR141F::LoadJob()
{
    const TSettlementHeader h = SettlementPrint::Header(jobNo());
    if (!h.found) {
        for (QLineEdit *e : {ac_clnm, ac_brnm, ac_gunm, ac_jbnm, ac_aenm})
            e->clear();
        ac_jsmt->setValue(0);
        TfrmRs::Info(S("출력할 JOB NO 가 없습니다."));
        ac_tpcd->setFocus();
        return false;
    }
    ac_clnm->setText(h.clnm);
    ac_gunm->setText(h.desc);
    ac_brnm->setText(h.brnm);
    ac_jbnm->setText(h.jbnm);
    ac_aenm->setText(h.aenm);
    ac_jsmt->setValue(h.wjmt);
    return true;
}

void TTR141F::PrtBtnClick()
{
    SettlementPrint::TStatementOptions o;
    o.kind = ac_prnt_ku->text().trimmed();
    o.hideApproval = CB1->isChecked();
    o.hideDate = CB2->isChecked();
    o.vendorsOnly = CB_clcd->isChecked();
    o.printDate = LineEditor::dateText(ac_prdt);
    // The date has to be valid only when it will be printed. With the date hidden, an incomplete
    // one does not stop the preview.
    if (!o.hideDate && !TPublicFUNC::Get_date(o.printDate)) {
        TfrmRs::Warning(S("출력일자가 정확하지 않습니다"));
        return;
    }
    try {
        // The number comes from the boxes, not from the last LoadJob, so it may have been retyped
        // without Enter. The job is therefore checked again before the report is prepared.
        const QString krno = jobNo();
        if (!TTraffic::Get_Job_Exist_check(krno))
            return;
        TReport rep;
        if (!SettlementPrint::PrepareStatement(rep, krno, o)) {
            TfrmRs::Info(S("출력 양식을 읽을 수 없습니다.\r\n") + rep.lastError());
            return;
        }
        rep.showPreview(this);
    } catch (const TDbError &e) {
        TfrmRs::Error(PaymentEntry::failText(e));
    }
}
