/*
 * Puts the company logo into a report, runs the report's preparation, and builds and fills the
 * job-number boxes of the production screens. A box from comboBox passes its events to the
 * screen's filter, and the filter hands the focused object to FillOnFocus, so a list is read when
 * the user enters the box and not when the screen opens.
 */
#include "production/PrintCommon.h"

#include "core/Db.h"
#include "core/Help.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"
#include "core/entry/PeriodBoxes.h"
#include "production/LineEditorBase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QFileInfo>

namespace ProductionPrint {

void LoadLogo(TReport &rep)
{
    // A template without this picture is left alone. A logo that is missing or does not load
    // clears the picture, so nothing the template held there stays.
    if (TPictureView *logo = rep.findPicture(QStringLiteral("Flogo"))) {
        const QString f = PublicVar().LogoFile;
        if (f.isEmpty() || !QFileInfo::exists(f) || !logo->loadFromFile(f))
            logo->clear();
    }
}

bool Prepare(TReport &rep, QString *error)
{
    if (rep.prepare())
        return true;
    if (error)
        *error = rep.lastError();
    return false;
}

} // namespace ProductionPrint

namespace ProductionBoxes {

void FillOnFocus(QObject *obj, const TJobBoxes &boxes)
{
    auto *c = qobject_cast<QComboBox *>(obj);
    if (!c)
        return;
    try {
        if (boxes.types.contains(c))
            LineEditor::fillJobBox(c, LineEditor::TJobBox::Type, true);
        else if (boxes.years.contains(c))
            LineEditor::fillJobBox(c, LineEditor::TJobBox::Year, false);
        else if (boxes.months.contains(c)) {
            // Asked before the fill, which works on the same box; a month already typed is kept,
            // and "2024-03-15" gives "03" to an empty one.
            const bool empty = c->currentText().isEmpty();
            LineEditor::fillJobBox(c, LineEditor::TJobBox::Month, false);
            const QString session = PublicVar().SessionLoginDate;
            if (empty && boxes.sessionMonth && session.size() >= 7)
                c->setEditText(session.mid(5, 2));
        }
        else if (boxes.namedTypes.contains(c)) {
            // Refilling an editable box changes its text, so the user's entry is saved here and
            // put back last.
            const QString keep = c->currentText();
            QStringList items = TTraffic::Get_TPCD(1).split(QLatin1Char('\r'));
            items.removeAll(QString());
            c->clear();
            c->addItems(items);
            c->setEditText(keep.isEmpty() ? boxes.namedTypeDefault : keep);
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
    }
}

QComboBox *comboBox(QWidget *parent, const char *name, int maxLen, int width, QObject *filter)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    PeriodBoxes::setLength(c, maxLen);
    c->setFixedWidth(width);
    c->installEventFilter(filter);
    Keys::enter(c);
    return c;
}

} // namespace ProductionBoxes
