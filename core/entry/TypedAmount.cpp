#include "core/entry/TypedAmount.h"

#include "core/PublicFuncMoney.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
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
    TAmountValidator(TKind kind, int length, QObject *parent) : QValidator(parent), m_kind(kind), m_length(length) {}
    State validate(QString &input, int &) const override
    {
        const QString a = asciiForms(input);
        if (a != input)
            input = a;
        // Blanks inside are kept out as well: "1 000" is what a paste of two cells makes. A
        // figure longer than the box holds is refused whole, never cut to its first digits.
        const QString inner = input.trimmed();
        if (inner.contains(u' ') || !plausible(input, false) || inner.size() > m_length)
            return Invalid;
        return read(input, m_kind) ? Acceptable : Intermediate;
    }

private:
    TKind m_kind;
    int m_length;
};

// The length a limited box had before its validator took the limit over.
const char *const kLength = "typedAmountLength";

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

std::optional<double> read(const QLineEdit *box, TKind kind)
{
    if (!box)
        return 0.0;
    if (const QVariant length = box->property(kLength); length.isValid() && box->text().trimmed().size() > length.toInt())
        return std::nullopt;
    return read(box->text(), kind);
}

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
    if (!box)
        return;
    // The box's own maximum length would cut a paste before the validator sees it ("1234567890"
    // into eight places is 12345678); the validator keeps the length and refuses the whole.
    int length = box->property(kLength).isValid() ? box->property(kLength).toInt() : box->maxLength();
    if (length < 32767) {
        box->setProperty(kLength, length);
        box->setMaxLength(32767);
    } else {
        length = 32767;
    }
    box->setValidator(new TAmountValidator(kind, length, box));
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
    if (auto *box = const_cast<QWidget *>(refused.box); box && box->isEnabled()) {
        box->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->selectAll();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(box))
            spin->selectAll();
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

std::optional<double> read(const QAbstractSpinBox *box, TKind kind)
{
    if (!box)
        return 0.0;
    QString t = box->text();
    double low = -TMoney::maxWon, high = TMoney::maxWon;
    if (const auto *d = qobject_cast<const QDoubleSpinBox *>(box)) {
        t = d->cleanText();
        low = d->minimum();
        high = d->maximum();
    } else if (const auto *i = qobject_cast<const QSpinBox *>(box)) {
        t = i->cleanText();
        low = i->minimum();
        high = i->maximum();
    }
    const std::optional<double> v = read(t, kind);
    if (!v || *v < low || *v > high)
        return std::nullopt;
    return v;
}

namespace {
std::optional<double> readBox(QWidget *w, TKind kind)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return read(e, kind);
    if (const auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return read(s, kind);
    return 0.0;
}
} // namespace

bool readAll(const QList<TAmountBox> &boxes)
{
    for (const TAmountBox &b : boxes) {
        const std::optional<double> v = readBox(b.box, b.kind);
        if (!v) {
            show(TAmountRefused(b.message.isEmpty() ? refusal(b.name) : b.message, b.box));
            return false;
        }
        if (auto *d = qobject_cast<QDoubleSpinBox *>(b.box)) {
            const QSignalBlocker quiet(d);
            d->setValue(*v);
        } else if (auto *i = qobject_cast<QSpinBox *>(b.box)) {
            const QSignalBlocker quiet(i);
            i->setValue(int(*v));
        }
    }
    return true;
}

std::optional<double> cell(const QVariant &value, TKind kind)
{
    if (value.isNull() || !value.isValid())
        return 0.0;
    if (value.typeId() == QMetaType::QString)
        return read(value.toString(), kind);
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v) || !TMoney::inRange(v) || (kind == TKind::Won && v != std::trunc(v)))
        return std::nullopt;
    return v == 0 ? 0.0 : v;
}

bool readCells(TGridView *grid, const QList<TAmountCell> &cells)
{
    if (!grid)
        return true;
    for (int rec = 0; rec < grid->rowCount(); ++rec) {
        for (const TAmountCell &c : cells) {
            const int col = grid->columnIndex(c.field);
            if (col < 0 || cell(grid->value(rec, col), c.kind))
                continue;
            TfrmRs::Warning(refusal(c.name));
            grid->setFocusedCell(rec, col);
            return false;
        }
    }
    return true;
}

} // namespace TypedAmount
