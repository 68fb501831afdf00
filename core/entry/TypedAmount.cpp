#include "core/entry/TypedAmount.h"

#include "core/PublicFuncMoney.h"
#include "core/Resource.h"

#include <QLineEdit>
#include <QValidator>
#include <cmath>

namespace TypedAmount {

namespace {

// Full-width forms (as a Korean input method types them in its full-width mode) read as
// the ASCII characters they stand for; everything else stays as it is.
QChar ascii(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xFF10 && u <= 0xFF19)
        return QChar(char16_t(u'0' + (u - 0xFF10)));
    switch (u) {
    case 0xFF0C: return QLatin1Char(',');
    case 0xFF0E: return QLatin1Char('.');
    case 0xFF0D: return QLatin1Char('-');
    case 0x2212: return QLatin1Char('-'); // the minus sign of some pasted tables
    default: return c;
    }
}

QString asciiForms(const QString &text)
{
    QString t = text;
    for (QChar &c : t)
        c = ascii(c);
    return t;
}

// The text as an amount may look while it is being typed: an optional minus, then digits,
// commas and at most one point; blanks only around it. A point is let in even where the
// amount is whole won, so that a loaded or typed "12.5" can still be mended in the box; the
// reading refuses the fraction.
bool plausible(const QString &t, bool complete)
{
    const QString s = t.trimmed();
    int digits = 0, points = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (c == u',')
            continue;
        else if (c == u'.' && ++points == 1)
            continue;
        else if (c == u'-' && i == 0)
            continue;
        else
            return false;
    }
    return !complete || digits > 0 || s.isEmpty();
}

class TAmountValidator : public QValidator
{
public:
    TAmountValidator(TKind kind, QObject *parent) : QValidator(parent), m_kind(kind) {}
    State validate(QString &input, int &) const override
    {
        const QString a = asciiForms(input);
        if (a != input)
            input = a;
        // Blanks inside are kept out as well: "1 000" is what a paste of two cells makes.
        const QString inner = input.trimmed();
        if (inner.contains(u' ') || !plausible(input, false))
            return Invalid;
        return read(input, m_kind) ? Acceptable : Intermediate;
    }

private:
    TKind m_kind;
};

} // namespace

bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }

std::optional<double> read(const QString &text, TKind kind)
{
    QString t = asciiForms(text).trimmed();
    if (t.isEmpty())
        return 0.0;
    if (!plausible(t, true))
        return std::nullopt;
    t.remove(u',');
    if (t == u"-" || t == u"." || t == u"-.")
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || !TMoney::inRange(v))
        return std::nullopt;
    if (kind == TKind::Won && v != std::trunc(v))
        return std::nullopt;
    return v == 0 ? 0.0 : v; // no "-0" reaches a column
}

std::optional<double> read(const QLineEdit *box, TKind kind) { return read(box ? box->text() : QString(), kind); }

QString refusal(const QString &boxName)
{
    return boxName.isEmpty() ? QStringLiteral("금액을 확인해 주세요.")
                             : QStringLiteral("[%1] 금액을 확인해 주세요.").arg(boxName);
}

TAmountRefused::TAmountRefused(const QString &message, const QWidget *b)
    : std::runtime_error(message.toStdString()), box(b)
{
}

QString TAmountRefused::message() const { return QString::fromStdString(what()); }

double value(const QLineEdit *box, const QString &boxName, TKind kind, const QString &message)
{
    if (const std::optional<double> v = read(box, kind))
        return *v;
    throw TAmountRefused(message.isEmpty() ? refusal(boxName) : message, box);
}

void limit(QLineEdit *box, TKind kind)
{
    if (box)
        box->setValidator(new TAmountValidator(kind, box));
}

namespace {

const char *const kBoxName = "typedAmountName";
const char *const kDecimal = "typedAmountDecimal";

} // namespace

void mark(QLineEdit *box, const QString &boxName, TKind kind)
{
    if (!box)
        return;
    box->setProperty(kBoxName, boxName);
    box->setProperty(kDecimal, kind == TKind::Decimal);
    if (!box->validator())
        limit(box, kind);
}

double value(const QLineEdit *box)
{
    const TKind kind = box && box->property(kDecimal).toBool() ? TKind::Decimal : TKind::Won;
    return value(box, box ? box->property(kBoxName).toString() : QString(), kind);
}

void show(const TAmountRefused &refused)
{
    TfrmRs::Info(refused.message());
    if (auto *box = const_cast<QWidget *>(refused.box)) {
        box->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->selectAll();
    }
}

bool gather(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (const TAmountRefused &r) {
        show(r);
        return false;
    }
}

} // namespace TypedAmount
