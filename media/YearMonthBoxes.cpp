/*
 * Builds an editable year and month box pair, moves Enter from year to month and on to the owner's
 * target, and fills an empty box with today's value on focus. Both boxes start blank, and yymm()
 * reads their current texts on each call, so nothing is cached.
 */
#include "media/YearMonthBoxes.h"

#include "core/PublicFunc.h"
#include "core/keys/Keys.h"
#include "core/entry/PeriodBoxes.h"
#include "core/report/TypedPeriod.h"
#include "master/ClientUi.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

TYearMonthBoxes::TYearMonthBoxes(QWidget *parent, const QString &yearName, const QString &monthName)
    : QObject(parent)
{
    QStringList months;
    for (int i = 1; i <= 12; ++i)
        months << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    year = ClientUi::combo(parent, yearName, TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts),
                           0, true);
    month = ClientUi::combo(parent, monthName, months, 0, true);
    PeriodBoxes::limit(year, month);
    for (QComboBox *c : {year, month}) {
        // Adding items can select the first one; clearing the index leaves the text empty, which
        // the fill in eventFilter depends on.
        c->setCurrentIndex(-1);
        c->setMaximumWidth(c == year ? 80 : 60);
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    Keys::lists({year, month});
    Keys::enter(year, month);
    // The targets are looked up at key press, so they can be set after construction; onMonthEnter
    // wins over next.
    Keys::enter(month, [this] {
        if (onMonthEnter)
            onMonthEnter();
        else if (next)
            next->setFocus();
    });
}

QString TYearMonthBoxes::yymm() const
{
    // Read as numbers ("3" is "03"); empty when the boxes hold no month, so a search or a write
    // refuses it instead of using the texts.
    return TypedPeriod::keyOf(year->currentText(), month->currentText());
}

bool TYearMonthBoxes::eventFilter(QObject *watched, QEvent *event)
{
    auto *c = qobject_cast<QComboBox *>(watched);
    // An event from the inner line edit is traced to its combo through the parent.
    if (!c && watched->parent())
        c = qobject_cast<QComboBox *>(watched->parent());
    if (!c || (c != year && c != month))
        return false;
    // Typed text is kept; an empty month box in March becomes "03".
    if (event->type() == QEvent::FocusIn && c->currentText().isEmpty()) {
        const QDate today = QDate::currentDate();
        c->setEditText(c == year ? QString::number(today.year())
                                 : QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
    }
    // False lets the focus event continue to the box.
    return false;
}
