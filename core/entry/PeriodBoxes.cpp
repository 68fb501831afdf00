#include "core/entry/PeriodBoxes.h"

#include <QComboBox>
#include <QLineEdit>

namespace PeriodBoxes {

namespace {

void limitTo(QWidget *box, int size)
{
    if (auto *e = qobject_cast<QLineEdit *>(box))
        e->setMaxLength(size);
    else if (auto *c = qobject_cast<QComboBox *>(box); c && c->lineEdit())
        c->lineEdit()->setMaxLength(size);
}

} // namespace

void limit(QWidget *yearBox, QWidget *monthBox)
{
    limitTo(yearBox, 4);
    limitTo(monthBox, 2);
}

QString text(const QWidget *box)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(box))
        return e->text();
    if (const auto *c = qobject_cast<const QComboBox *>(box))
        return c->currentText();
    return {};
}

std::optional<TypedPeriod::TMonth> read(const QWidget *yearBox, const QWidget *monthBox)
{
    return TypedPeriod::read(text(yearBox), text(monthBox));
}

} // namespace PeriodBoxes
