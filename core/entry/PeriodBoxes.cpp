#include "core/entry/PeriodBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>
#include <algorithm>

namespace PeriodBoxes {

namespace {

// Blanks around what is typed or pasted go before the text is cut to the box's size: " 2026"
// pasted is the year 2026, not " 202". A line edit's own maximum length would cut first.
class TTrimmedLength : public QValidator
{
public:
    TTrimmedLength(int size, QObject *parent) : QValidator(parent), m_size(size) {}
    State validate(QString &input, int &pos) const override
    {
        qsizetype lead = 0;
        while (lead < input.size() && input.at(lead).isSpace())
            ++lead;
        QString t = input.trimmed();
        if (t.size() > m_size)
            t.truncate(m_size);
        if (t != input) {
            pos = int(std::clamp<qsizetype>(pos - lead, 0, t.size()));
            input = t;
        }
        return Acceptable;
    }

private:
    int m_size;
};

// A line edit's own maximum length when none is set.
constexpr int kNoLimit = 32767;

QLineEdit *editOf(QWidget *box)
{
    if (auto *c = qobject_cast<QComboBox *>(box))
        return c->lineEdit();
    return qobject_cast<QLineEdit *>(box);
}

} // namespace

void limitTo(QWidget *box, int size)
{
    if (QLineEdit *e = editOf(box)) {
        // The validator cuts; the line edit's own maximum length would cut a paste first.
        e->setMaxLength(kNoLimit);
        e->setValidator(new TTrimmedLength(size, e));
    }
}

bool isYearName(const QString &name)
{
    static const QRegularExpression year(QStringLiteral("(year|yy|yer)[0-9]?$"), QRegularExpression::CaseInsensitiveOption);
    return year.match(name).hasMatch();
}

bool isMonthName(const QString &name)
{
    static const QRegularExpression month(QStringLiteral("(mnth|mm|month|ym)[0-9]?$"), QRegularExpression::CaseInsensitiveOption);
    return month.match(name).hasMatch() && !name.endsWith(QLatin1String("yymm"), Qt::CaseInsensitive);
}

void setLength(QWidget *box, int size)
{
    QLineEdit *e = editOf(box);
    if (!e)
        return;
    if (isYearName(box->objectName()) || isMonthName(box->objectName()))
        limitTo(box, size);
    else
        e->setMaxLength(size);
}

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
