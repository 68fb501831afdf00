#include "production/settlement/PaymentEntry.h"

#include "core/Help.h"
#include "core/MsgForm.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "master/ClientUi.h"
#include "master/StaffCommon.h"
#include "master/StaffUi.h"
#include "production/LineEditorBase.h"
#include "production/settlement/SettlementTax.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace PaymentEntry {

QString failText(const std::exception &e)
{
    const auto *db = dynamic_cast<const TDbError *>(&e);
    return QStringLiteral("처리실패.\r\r") + (db ? db->message : QString::fromUtf8(e.what()));
}

QDoubleSpinBox *amountBox(QWidget *parent, const char *name, int decimals)
{
    auto *s = new QDoubleSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setDecimals(decimals);
    s->setRange(-TMoney::maxWon, TMoney::maxWon);
    s->setGroupSeparatorShown(true);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setAlignment(Qt::AlignRight);
    s->setMaximumWidth(140);
    ClientUi::setTag(s, 0);
    return s;
}

TGridColumn moneyColumn(const char *field, const QString &caption)
{
    TGridColumn c = TGridColumn::number(QString::fromLatin1(field), caption, QStringLiteral(",##0"));
    c.footer = TGridSummary::Sum;
    c.footerFormat = QStringLiteral(",###");
    return c;
}

bool loadJobs(TGridView *grid, const QString &sql, const TBinds &binds)
{
    try {
        QSqlQuery q = Db::exec(sql, binds);
        grid->loadQuery(q);
        return true;
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return false;
    }
}

void showLineTaxes(TGridView *grid, const QString &amountField)
{
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QString kind = grid->value(r, QStringLiteral("VTKB")).toString();
        const double amount = grid->value(r, amountField).toDouble();
        const double vamt = grid->value(r, QStringLiteral("RVAMT")).toDouble(), givt = grid->value(r, QStringLiteral("RGIVT")).toDouble();
        grid->setValue(r, QStringLiteral("VAMT"), TTaxCalc::shownTax(kind, vamt));
        grid->setValue(r, QStringLiteral("JUMT"), TTaxCalc::shownLocal(kind, givt));
        grid->setValue(r, QStringLiteral("GIMT"), TTaxCalc::payable(kind, amount, vamt, givt));
    }
}

bool itemEnter(TMsgForm *form, QLineEdit *hmcd, QLineEdit *hmnm)
{
    const QString code = hmcd->text().trimmed();
    try {
        if (code.isEmpty())
            StaffUi::openPopup(QStringLiteral("TSRhmcdF"), form->className(), 0);
        else
            hmnm->setText(TTraffic::Get_hmnm(code));
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return false;
    }
    return !hmcd->text().trimmed().isEmpty();
}

bool vendorEnter(TMsgForm *form, QLineEdit *wjcd, QLineEdit *wjnm, TTaxPanel *tax)
{
    const QString code = wjcd->text().trimmed();
    try {
        if (code.isEmpty())
            StaffUi::openPopup(QStringLiteral("TSRclcdF"), form->className(), 0, QStringLiteral("C"));
        else
            wjnm->setText(TPublicFUNC::Get_clnm(code));
        if (wjcd->text().trimmed().isEmpty())
            return false;
        tax->presetFromVendor(wjcd->text().trimmed());
        return true;
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return false;
    }
}

double lineAmount(double srgn, double dnga) { return TMoney::multiply(srgn, dnga, TRound::Floor); }

void quantityTimesPrice(const QDoubleSpinBox *srng, const QDoubleSpinBox *dnga, QDoubleSpinBox *amount)
{
    if (srng->value() == 0 || dnga->value() == 0)
        return;
    try {
        amount->setValue(lineAmount(srng->value(), dnga->value()));
    } catch (const TMoneyRangeError &e) {
        TfrmRs::Warning(QString::fromUtf8(e.what()));
    }
}

bool saveByMode(const TLineEditorBase &form, const std::function<void(TWriteTx &)> &insert, const std::function<void(TWriteTx &)> &update)
{
    const bool inserting = form.insertMode();
    const TStaffOutcome r = staffWrite(inserting ? insert : update, form.mode() + QStringLiteral(" 되었습니다."));
    showStaffOutcome(r);
    return r.ok();
}

void exportGrid(TGridView *grid, const QString &title)
{
    if (grid->rowCount() == 0)
        TfrmRs::Info(QStringLiteral("먼저 조회 해 주세요."));
    else
        TPublicFUNC::Excel_GridDown(grid, title, QStringLiteral(" "));
}

void connectClose(TMsgForm *form, QPushButton *button)
{
    QObject::connect(button, &QPushButton::clicked, form, [form] {
        if (form->parentWidget()) {
            form->Params.Clear();
            form->Params.setValues(QStringLiteral("Code"), QStringLiteral("TABCLEAR"));
            form->SendMsgTo(QStringLiteral("TfrmMain"));
        }
        form->close();
    });
}

} // namespace PaymentEntry
