#pragma once
// What the production screens' printouts and job-number boxes share: the company logo put
// into a template's picture "Flogo", the last step of preparing, and the lists of the
// type, year and month boxes filled as the user enters them.

#include <QList>
#include <QString>

class QComboBox;
class QObject;
class QWidget;
class TReport;

namespace ProductionPrint {
// The logo file of the company into "Flogo"; emptied when there is none or it cannot be read.
void LoadLogo(TReport &rep);
// Prepares the report; false with *error (the engine's text) when it cannot be laid out.
bool Prepare(TReport &rep, QString *error);
} // namespace ProductionPrint

namespace ProductionBoxes {
struct TJobBoxes {
    QList<QComboBox *> types, years, months;
    // Type boxes listing "T.전체" and code.name of every type.
    QList<QComboBox *> namedTypes = {};
    // What an empty named type box shows once entered ("G", or "T.전체" on the report screens).
    QString namedTypeDefault = QStringLiteral("G");
    // An empty month box takes the month the session started in, not today's.
    bool sessionMonth = false;
};
// For an event filter's focus-in: fills obj's list when it is one of the boxes (a failed
// read shows "처리실패." and leaves the box as it is).
void FillOnFocus(QObject *obj, const TJobBoxes &boxes);
// An editable box of the job-number fields, limited to maxLen characters, whose focus-in
// the filter receives; Enter moves on.
QComboBox *comboBox(QWidget *parent, const char *name, int maxLen, int width, QObject *filter);
} // namespace ProductionBoxes
