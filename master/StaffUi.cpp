/*
 * Builds entry fields and runs the steps that staff forms repeat: checking typed codes, filling
 * employee boxes, showing photos and switching between stop and restore. The form passes its own
 * widgets in, and these functions keep no state themselves. Code and employee checks leave their
 * result in the program-wide slots of PublicVar(), so each function reads those slots directly
 * after the call that fills them. Nothing that could run another such check may come in between.
 */
#include "master/StaffUi.h"
#include "core/entry/DateBox.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/MsgForm.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/entry/PeriodBoxes.h"
#include "master/lookups/SRnameP.h"
#include "master/StaffCommon.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// The cast in the filter means it may be installed on widgets only.
class HangulFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() == QEvent::FocusIn)
            THelp::HangulOnEnter(static_cast<QWidget *>(obj));
        // False lets the focus event go on to the field, which still has to take the focus itself.
        return false;
    }
};
} // namespace

namespace StaffUi {

QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLen, int tag, bool enterMovesOn)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLen > 0)
        PeriodBoxes::setLength(e, maxLen);
    e->setProperty("Tag", tag);
    if (enterMovesOn)
        Keys::enter(e);
    return e;
}

QLineEdit *dateEdit(QWidget *parent, const QString &name, int tag, bool enterMovesOn)
{
    return TDateBox::make(parent, name, tag, enterMovesOn);
}

void addRow(QGridLayout *grid, int row, int col, const QString &label, QWidget *w, int span)
{
    // Each logical column takes two grid columns: col 1 puts its label in 2 and its widget in 3. A
    // span of 3 there covers 3 to 5, the place of the next label and field. The grid must already
    // belong to a widget, which becomes the label's parent.
    auto *l = new QLabel(label, grid->parentWidget());
    grid->addWidget(l, row, col * 2);
    grid->addWidget(w, row, col * 2 + 1, 1, span);
}

void sendToMain(TMsgForm *from, const QString &code)
{
    // Clearing first keeps values of an earlier message from travelling along with this code.
    from->Params.Clear();
    from->Params.setValues(QStringLiteral("Code"), code);
    from->SendMsgTo(QStringLiteral("TfrmMain"));
}

void showOutcome(QWidget *form, const TStaffOutcome &outcome)
{
    showStaffOutcome(outcome);
    // The field is found by object name, so outcome.field must equal the name given when the box
    // was built. An unknown name leaves the focus where it is.
    if (!outcome.field.isEmpty())
        if (auto *w = form->findChild<QWidget *>(outcome.field))
            w->setFocus();
}

QString text(const TGridView *grid, int record, const QString &field)
{
    if (record < 0)
        return {};
    return grid->value(record, field).toString().trimmed();
}

// The filter is a child of the field and is deleted with it. Each call installs one more, so call
// this once per field.
void hangulField(QWidget *field) { field->installEventFilter(new HangulFilter(field)); }

void openPopup(const QString &popup, const QString &caller, int slot, const QString &str1)
{
    // Only EClassNotFound is swallowed; other exceptions reach the caller.
    try {
        if (str1.isEmpty())
            TLoad::GetObj().MDForm(registeredClass(popup), caller, slot);
        else
            TLoad::GetObj().MDForm(registeredClass(popup), caller, slot, str1);
    } catch (const EClassNotFound &) {
    }
}

// After the check DivRet[1] holds the name and DivRet[2] the code, and an empty name counts as
// unknown. The pop-up is opened with the form's class name and slot 0, so the form has to take its
// answer itself.
bool enterDivisionCode(TMsgForm *form, QLineEdit *codeField, QLineEdit *nameField)
{
    const QString code = codeField->text().trimmed();
    if (code.isEmpty()) {
        openPopup(QStringLiteral("TSRbncdF"), form->className(), 0);
        return true;
    }
    TPublicFUNC::Get_bncd_bnnm(code);
    if (PublicVar().DivRet[1].isEmpty()) {
        TfrmRs::Warning(QStringLiteral("본부코드가 없습니다."));
        codeField->setFocus();
        return false;
    }
    codeField->setText(PublicVar().DivRet[2]);
    nameField->setText(PublicVar().DivRet[1]);
    return true;
}

// Works as enterDivisionCode, but the typed headquarters narrows both the check and the pop-up.
// With no headquarters typed, the pop-up opens without a filter.
bool enterTeamCode(TMsgForm *form, QLineEdit *divisionField, QLineEdit *codeField, QLineEdit *nameField)
{
    const QString code = codeField->text().trimmed();
    if (code.isEmpty()) {
        openPopup(QStringLiteral("TSRtmcdF"), form->className(), 0, divisionField->text().trimmed());
        return true;
    }
    TPublicFUNC::Get_tmcd_tmnm(divisionField->text().trimmed(), code);
    if (PublicVar().TeamRet[1].isEmpty()) {
        TfrmRs::Warning(QStringLiteral("팀코드가 없습니다."));
        codeField->setFocus();
        return false;
    }
    codeField->setText(PublicVar().TeamRet[2]);
    nameField->setText(PublicVar().TeamRet[1]);
    return true;
}

void employeeEnter(TMsgForm *form, const TEmployeeBoxes &b, int slot)
{
    const QString name = b.name->text().trimmed();
    if (name.isEmpty()) {
        TLoad::GetObj().MDForm(formClassOf<TSRnameF>(), form->className(), slot);
        return;
    }
    TPublicFUNC::Get_sanm(name, form->className(), slot);
    const TPublicVar &v = PublicVar();
    // This test follows the query, so a number already shown keeps the boxes unchanged but does
    // not prevent the query.
    if (v.SanmCount == 2 || (b.onlyWithoutNumber && !b.sabn->text().isEmpty()))
        return; // several matched: the look-up answers
    b.sabn->setText(v.EmpRet[1]);
    b.name->setText(v.EmpRet[2]);
    // Boxes a screen does not have stay null and are skipped; name and sabn must be set.
    if (b.bncd)
        b.bncd->setText(v.EmpRet[3]);
    if (b.tmcd)
        b.tmcd->setText(v.EmpRet[4]);
    if (b.tmnm)
        b.tmnm->setText(v.EmpRet[6]);
}

QLabel *photoBox(QWidget *parent, const QString &name, int width, int height)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFixedSize(width, height);
    l->setFrameShape(QFrame::Box);
    // The picture is stretched to the fixed size, without keeping its proportions.
    l->setScaledContents(true);
    return l;
}

void showPhoto(QLabel *photo, const QString &sabn)
{
    // Cleared first, so the previous person's picture does not remain when the number is empty.
    photo->clear();
    if (!sabn.trimmed().isEmpty())
        TPublicFUNC::Get_image_value(QStringLiteral("insa"), sabn.trimmed(), {}, {}, photo);
}

void showRowState(const TStopBoxes &b, bool stopped, const QString &stoppedAlert)
{
    // setMode is called without a test, so the form must supply it. The restore and stop boxes are
    // set to opposite visibility.
    b.setMode(stopped ? QString() : QStringLiteral("수정"));
    b.restore->setVisible(stopped);
    b.stop->setVisible(!stopped);
    if (stopped)
        TfrmRs::DevMsg(stoppedAlert, QStringLiteral("안내메시지"));
}

void stopBoxClicked(const TStopBoxes &b, const QString &alert)
{
    const bool stop = b.stop->isChecked();
    if (stop)
        TfrmRs::DevMsg(alert, QStringLiteral("안내메시지"));
    b.setMode(stop ? QStringLiteral("중지") : QStringLiteral("입력"));
    b.dateLabel->setText(stop ? QStringLiteral("중지일") : QStringLiteral("시작일"));
}

} // namespace StaffUi
