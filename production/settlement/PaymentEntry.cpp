/*
 * Shared steps for the payment entry screens: filling grids, moving a grid row into the entry
 * panel, answering Enter in the code boxes, checking a job before a write and running inserts,
 * updates and deletes through staffWrite. The free functions keep no state of their own; they work
 * on the widgets, grid or panel handed in and turn a TDbError from a read into a message.
 * showLineTaxes prepares the figures that showLine later puts into the panel. TPaymentEntryForm
 * adds the month's job list and hands toolbar codes to the steps a screen supplies.
 */
#include "production/settlement/PaymentEntry.h"

#include "core/entry/Entered.h"
#include "core/Help.h"
#include "core/MsgForm.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "master/ClientUi.h"
#include "master/StaffCommon.h"
#include "master/StaffUi.h"
#include "production/JobRecord.h"
#include "production/LineEditorBase.h"
#include "production/settlement/SettlementTax.h"

#include <QCheckBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace PaymentEntry {

// The pointer cast gives null instead of throwing when e is not a TDbError, so one function serves
// both: the database text comes from message, other exceptions give what() read as UTF-8.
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
    // The range is symmetric, so negative amounts can be entered. The spin box clamps to it:
    // setValue with a larger figure ends at the limit without an error.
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

// A query without rows still counts as success; false means only that the read failed. OpenJobList
// relies on that to leave its own members alone after a failure.
bool loadList(TGridView *grid, const QString &sql, const TBinds &binds)
{
    // Emptied as the read begins: a failed read lists nothing, old or part-read.
    grid->clear();
    try {
        QSqlQuery q = Db::exec(sql, binds);
        grid->loadQuery(q);
        return true;
    } catch (const TDbError &e) {
        grid->clear();
        TfrmRs::Error(failText(e));
        return false;
    }
}

// Run this after the rows are loaded. The stored RVAMT and RGIVT are only read and the results go
// to other fields, so a second run gives the same figures as long as amountField is not one of the
// three written here.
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
    // The box is read again because the look-up may have filled it through receivePick in the
    // meantime. The result depends on the code alone: a code whose name comes back empty still
    // gives true.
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
        // Read again for the same reason as in itemEnter: the popup may have supplied a code by
        // now. Without one there is no vendor to preset from, so the tax panel stays as it was.
        if (wjcd->text().trimmed().isEmpty())
            return false;
        // This stands in the same try as the name look-up, so a failed preset also gives false,
        // although the vendor name may already be in its box.
        tax->presetFromVendor(wjcd->text().trimmed());
        return true;
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return false;
    }
}

// The fraction is dropped, not rounded: 3 x 333.5 = 1000.5 becomes 1000.
double lineAmount(double srgn, double dnga) { return TMoney::multiply(srgn, dnga, TRound::Floor); }

void quantityTimesPrice(const QDoubleSpinBox *srng, const QDoubleSpinBox *dnga, QDoubleSpinBox *amount)
{
    // With either factor at 0 the amount box is left alone, so an amount typed without quantity
    // and price is not overwritten with 0.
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
    // The mode is read once to choose the callback: everything that is not insert mode runs
    // update. The mode text also opens the notice, so it must read well before " 되었습니다.".
    const bool inserting = form.insertMode();
    const TStaffOutcome r = staffWrite(inserting ? insert : update, form.mode() + QStringLiteral(" 되었습니다."));
    showStaffOutcome(r);
    return r.ok();
}

// False covers both a job that was not found and a read that failed; the caller cannot tell them
// apart from the result.
bool jobExists(const QString &krno)
{
    try {
        return TTraffic::Get_Job_Exist_check(krno);
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return false;
    }
}

bool jobWritable(const QString &krno, const std::function<bool()> &entryOk)
{
    try {
        // The && chain fixes the order: later checks run only for a job that exists, and the first
        // refusal stops the rest. An empty entryOk is skipped, since calling an empty
        // std::function would throw. A TDbError raised inside entryOk is caught here as well.
        return TTraffic::Get_Job_Exist_check(krno) && (!entryOk || entryOk()) && TTraffic::Get_magm(krno) &&
               TTraffic::Get_JSCG_check(krno, QStringLiteral("JS"));
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return false;
    }
}

// count serves only the question; what is deleted is decided by remove, so the caller has to keep
// the two in step. With what "선급금" and count 3 the user reads "Check한 선급금 데이터 3건을 삭제 하시겠습니까 ?".
bool confirmDelete(const QString &what, int count, const std::function<void(TWriteTx &)> &remove)
{
    if (!TfrmRs::Question(QStringLiteral("Check한 ") + what + QStringLiteral(" 데이터 ") + QString::number(count) +
                          QStringLiteral("건을 삭제 하시겠습니까 ?")))
        return false;
    const TStaffOutcome r = staffWrite(remove, QStringLiteral("삭제 되었습니다."));
    showStaffOutcome(r);
    return r.ok();
}

bool deleteTickedItemLines(TGridView *grid, const QString &krno, const QString &what,
                           const std::function<void(TWriteTx &, const QString &hmcd, const QString &hmno)> &remove)
{
    try {
        if (!TTraffic::Get_Job_Exist_check(krno) || !TTraffic::Get_JSCG_check(krno, QStringLiteral("JS")))
            return false;
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
        return false;
    }
    // The keys are copied out of the grid before the question is asked, so the delete works on
    // item and number values and not on record indexes, which would point at other lines if the
    // grid changed.
    const QList<int> ticked = grid->tickedRecords();
    QList<QPair<QString, QString>> keys;
    for (int rec : ticked)
        keys.append({grid->value(rec, QStringLiteral("HMCD")).toString(), grid->value(rec, QStringLiteral("HMNO")).toString()});
    // All ticked lines go through one staffWrite call and so share its transaction. An exception
    // from remove ends the loop at that line.
    return confirmDelete(what, ticked.size(), [&](TWriteTx &tx) {
        for (const auto &[hmcd, hmno] : keys)
            remove(tx, hmcd, hmno);
    });
}

void locateItemLine(TGridView *grid, const QString &krno, const QString &hmcd, const QString &hmno)
{
    // JOBNO is compared with the display form of the job number, so the grid's JOBNO column must
    // hold that form and not the raw key. One non-empty key part is enough to start the search;
    // with both empty the grid's position stays.
    if (!hmcd.isEmpty() || !hmno.isEmpty())
        grid->locateAndFocus({QStringLiteral("JOBNO"), QStringLiteral("HMCD"), QStringLiteral("HMNO")}, {JobRecord::displayForm(krno), hmcd, hmno});
}

void showJobHeader(const QString &krno, QLineEdit *clnm, QLineEdit *desc)
{
    // Cleared before anything is read, so an empty number, an unknown job or a failed read leaves
    // empty boxes and not the previous job's texts.
    clnm->clear();
    desc->clear();
    if (krno.isEmpty())
        return;
    try {
        // The LEFT JOIN keeps the job's title available when its client code has no row in client;
        // only the name is then empty.
        QSqlQuery q = Db::exec(QStringLiteral("SELECT c.ad_clnm, a.ga_desc FROM tr110t a LEFT JOIN client c ON c.ad_clcd = a.ga_clcd "
                                              "WHERE a.ga_krno = :p_ga_krno"),
                               {{":p_ga_krno", krno}});
        if (Db::next(q)) {
            clnm->setText(q.value(0).toString());
            desc->setText(q.value(1).toString());
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
    }
}

// prepare has two ways to fail: returning false, which shows rep's lastError, or throwing
// TDbError, which shows the database text. rep is local and ends with this call.
void preview(QWidget *form, const std::function<bool(TReport &)> &prepare)
{
    try {
        TReport rep;
        if (!prepare(rep)) {
            TfrmRs::Info(QStringLiteral("출력 양식을 읽을 수 없습니다.\r\n") + rep.lastError());
            return;
        }
        rep.showPreview(form);
    } catch (const TDbError &e) {
        TfrmRs::Error(failText(e));
    }
}

void addHidden(QList<TGridColumn> &columns, std::initializer_list<const char *> fields)
{
    for (const char *hidden : fields) {
        TGridColumn h = TGridColumn::text(QString::fromLatin1(hidden), QString::fromLatin1(hidden), 30);
        h.visible = false;
        columns << h;
    }
}

// The callbacks are copied into connections that last as long as the form and the boxes, so
// whatever they capture must live that long too. The hand-offs use the panel's pointers without a
// null test: boxes, tick box and tax panel must exist before this call.
void wireLinePanel(TMsgForm *form, const TLinePanel &p, const std::function<void()> &itemEnter, const std::function<void()> &vendorEnter,
                   const std::function<void()> &priceDone)
{
    QObject::connect(p.hmcd, &QLineEdit::returnPressed, form, itemEnter);
    QObject::connect(p.wjcd, &QLineEdit::returnPressed, form, vendorEnter);
    // The lambdas capture copied pointers and not p, which is only a reference to the caller's
    // panel and may be gone when a signal arrives.
    QLineEdit *wjcd = p.wjcd;
    // textEdited comes from typing only, so the setText inside does not call this again, and codes
    // set by showLine or receivePick do not pass through here. Typing "a12" gives "A12".
    QObject::connect(wjcd, &QLineEdit::textEdited, wjcd, [wjcd](const QString &t) {
        if (t != t.toUpper())
            wjcd->setText(t.toUpper());
    });
    // editingFinished comes on Enter and again on loss of focus, so priceDone can run twice for
    // one price and must bear repeating.
    QObject::connect(p.dnga, &QDoubleSpinBox::editingFinished, form, priceDone);
    TTaxPanel *tax = p.tax;
    QObject::connect(tax, &TTaxPanel::leaveBoxes, form, [tax] { tax->ac_vat->setFocus(); });
    // The panel's total ends on the save button; the tick box toggles with F1 and moves on.
    Keys::enter(tax->total, Keys::saveButton(form));
    Keys::tick(p.received, {}, {}, Keys::TF1::Enter);
    for (QLineEdit *e : {p.wjcd, p.neyg, p.hmnm})
        StaffUi::hangulField(e);
}

void showLine(TGridView *grid, int record, const TLinePanel &p, const QString &amountField, bool restoreTax)
{
    auto v = [&](const char *f) { return grid->value(record, QString::fromLatin1(f)); };
    p.hmcd->setText(v("HMCD").toString());
    p.hmno->setText(v("HMNO").toString());
    p.hmnm->setText(v("HMNM").toString());
    p.neyg->setText(v("GNNM").toString());
    p.wjcd->setText(v("CODE").toString());
    p.wjnm->setText(v("CLNM").toString());
    // setValue does not emit editingFinished, so loading quantity and price does not start
    // priceDone, and the stored amount set below is not recalculated.
    p.srng->setValue(v("SRGN").toDouble());
    p.dnga->setValue(v("DNGA").toDouble());
    p.amount->setValue(grid->value(record, amountField).toDouble());
    // VAMT, JUMT and GIMT are the figures showLineTaxes wrote into the row, so it must have run on
    // this grid first. YOUL and VTKB come as loaded.
    if (restoreTax)
        p.tax->restore(v("VTKB").toString(), v("YOUL").toDouble(), v("VAMT").toDouble(), v("JUMT").toDouble(), v("GIMT").toDouble());
    p.received->setChecked(v("SEGM").toString() == QLatin1String("1"));
    // The loaded line is the one the update writes: its key stays as it was loaded.
    p.hmcd->setEnabled(false);
}

// The texts are set by code, which emits no returnPressed: a pick alone starts neither the item
// nor the vendor step. False leaves the code for the caller to handle.
bool receivePick(const QString &code, TValueList &params, const TLinePanel &p)
{
    if (code == QLatin1String("VHMCD0")) {
        p.hmcd->setText(params.Values(QStringLiteral("HMCD")));
        p.hmnm->setText(params.Values(QStringLiteral("HMNM")));
    } else if (code == QLatin1String("VCLCD0")) {
        p.wjcd->setText(params.Values(QStringLiteral("CLCD")));
        p.wjnm->setText(params.Values(QStringLiteral("CLNM")));
    } else {
        return false;
    }
    return true;
}

// Only the item, text and vendor boxes are created. The amount boxes, the receipt box and the tax
// panel stay as the caller left them and must be set before wireLinePanel or showLine uses p.
void buildLineFields(QWidget *form, TLinePanel &p, int textBytes, int nameBytes)
{
    auto edit = [form](const char *name, int chars, int bytes, bool readOnly) {
        QLineEdit *e = ClientUi::edit(form, QString::fromLatin1(name), chars, bytes, 0);
        e->setReadOnly(readOnly);
        return e;
    };
    p.hmcd = edit("ac_hmcd", 4, 0, false);
    p.hmcd->setFixedWidth(60);
    p.hmno = edit("ac_hmno", 5, 0, true);
    p.hmno->setFixedWidth(40);
    p.hmnm = edit("ac_hmnm", 0, 0, false);
    p.hmnm->setPlaceholderText(QStringLiteral("항목명"));
    p.neyg = edit("ac_neyg", 0, textBytes, false);
    p.neyg->setPlaceholderText(QStringLiteral("내용"));
    p.wjcd = edit("ac_wjcd", 5, 0, false);
    p.wjcd->setFixedWidth(60);
    p.wjnm = edit("ac_wjnm", 0, nameBytes, true);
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
            // Params is emptied first so that values left from an earlier message do not travel
            // with TABCLEAR. The message goes out before close, while the form is still open; a
            // form without a parent sends none.
            form->Params.Clear();
            form->Params.setValues(QStringLiteral("Code"), QStringLiteral("TABCLEAR"));
            form->SendMsgTo(QStringLiteral("TfrmMain"));
        }
        form->close();
    });
}

} // namespace PaymentEntry

TPaymentEntryForm::TPaymentEntryForm(QWidget *parent, TJobsSql jobsSql) : TLineEditorBase(parent), m_jobsSql(jobsSql) {}

// Needs the query function given to the constructor, as it is called here without a test;
// onMonthEnter tests it first. The function fills binds while building the SQL, so it has to run
// before loadList. After a failed read the prefix and the open flag keep their previous values.
void TPaymentEntryForm::OpenJobList(const QString &prefix7)
{
    TBinds binds;
    const QString sql = m_jobsSql(prefix7, &binds);
    if (!PaymentEntry::loadList(View2, sql, binds))
        return;
    m_listedPrefix = prefix7;
    m_jobsOpen = true;
}

void TPaymentEntryForm::onMonthEnter()
{
    if (!m_jobsSql) {
        TLineEditorBase::onMonthEnter();
        return;
    }
    // The last part of the job number is left empty, so the prefix covers the whole month.
    OpenJobList(LineEditor::joinJob(ac_tpcd->currentText(), ac_year->currentText(), ac_mnth->currentText(), {}));
    // Runs even when the list could not be read, so lines of the month shown before do not remain
    // below the new one.
    clearBelowJobs();
    THelp::focusNext(ac_mnth);
}

// add, manyAdd, print, manyPrint and excel are optional: when one is unset its code falls through
// to false, and the caller may treat it otherwise. save, cancel and remove are called without a
// test and must be set, because an empty std::function throws.
bool TPaymentEntryForm::receiveEntryToolbar(const QString &code, TValueList &params, const TEntryToolbar &steps)
{
    const auto num = [&params] { return params.GetIntegers(QStringLiteral("NUM")); };
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(1, 1, 1, 1, 1, 1);
    else if (code == QLatin1String("ADD") && steps.add)
        steps.add();
    else if (code == QLatin1String("MANY_ADD") && steps.manyAdd)
        steps.manyAdd(num());
    else if (code == QLatin1String("SAVE"))
        steps.save();
    else if (code == QLatin1String("CANCEL"))
        steps.cancel();
    else if (code == QLatin1String("DELETE"))
        steps.remove();
    else if (code == QLatin1String("PRINT") && steps.print)
        steps.print();
    else if (code == QLatin1String("MANY_PRINT") && steps.manyPrint)
        steps.manyPrint(num());
    else if (code == QLatin1String("EXCEL") && steps.excel)
        PaymentEntry::exportGrid(steps.excel, steps.excelTitle);
    else
        return false;
    return true;
}

void TPaymentEntryForm::todayOnFocus(QLineEdit *box)
{
    // The date is passed as a function and not as a text, so it can be worked out when the
    // proposal is made: a form left open past midnight is not tied to the day it was built.
    Entry::proposeWhenEmpty(box, [] { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); });
}

