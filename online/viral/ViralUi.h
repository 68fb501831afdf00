#pragma once
// What the viral project, payment and billing screens share on screen: the kind and area
// pick lists, code + "." + name shown back, amount boxes, date boxes that take the session
// date when entered empty, and the toolbar rights of the buttons outside the toolbar.

#include <QList>
#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;
class QObject;
class QWidget;

namespace ViralUi {

// The kind list (me501t kind '6') and the area list (me505t kind '1') into the combos; a
// failing read leaves them as they are.
void fillKinds(const QList<QComboBox *> &boxes);
void fillAreas(const QList<QComboBox *> &boxes);
// "code.name", or empty when both are empty.
QString codeText(const QString &code, const QString &name);
// A right-aligned whole-won amount box shown "###,###"; caption names it in its refusal.
QLineEdit *amountBox(QWidget *parent, const QString &name, const QString &caption);
void showAmount(QLineEdit *box, double value);
// Date boxes that take the session date when entered empty.
void sessionDateOnEntry(QObject *owner, const QList<QLineEdit *> &boxes);
// Text boxes that switch the keyboard to Hangul when entered, while the setting asks for it.
void hangulOnEntry(QObject *owner, const QList<QLineEdit *> &boxes);
// Enter in a date box whose text is not a date says so and selects the box again; a date
// moves on.
void checkDateOnEnter(const QList<QLineEdit *> &boxes);
QString sessionDate();
// The screen's rights (form name without the leading "T") as the toolbar applies them.
bool maySave(const QString &formName);
bool mayDelete(const QString &formName);

} // namespace ViralUi

class QBoxLayout;
class QCheckBox;
class TMsgForm;
class QPushButton;

namespace ViralUi {

// Enter in a person's name: one match (or none) fills the person's boxes from the employee
// search, several open the employee look-up for the slot, an empty name opens it at once.
// True when the person has an employee number.
bool personEnter(TMsgForm *form, int slot, QLineEdit *name, QLineEdit *sabn, QLineEdit *tmcd, QLineEdit *tmnm, QLineEdit *bncd);

// Ticking one of the two unticks the other.
void exclusive(QCheckBox *a, QCheckBox *b);

// The period search of the payment and billing screens: from and to year and month, the
// advertiser and the kind, and "조회".
struct TPeriodBar {
    QComboBox *fryy = nullptr, *frmm = nullptr, *toyy = nullptr, *tomm = nullptr, *kubn = nullptr;
    QLineEdit *clcd = nullptr, *clnm = nullptr;
    QPushButton *search = nullptr;
    // A from or to bound whose month box is blank becomes this month, and its boxes say so;
    // nothing when the boxes hold a month that is none.
    std::optional<QString> from() const;
    std::optional<QString> to() const;
};
TPeriodBar buildPeriodBar(QWidget *parent, QBoxLayout *into);

} // namespace ViralUi
