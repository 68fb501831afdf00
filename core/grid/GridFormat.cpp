// Display formats of grid cells and footers.

#include "core/grid/Grid.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {

// Splits a format into its sections at ';' outside quotes.
QStringList splitSections(const QString &format)
{
    // Quote marks stay in the pieces, because parseSection needs them to tell literals from digit
    // places. "#,##0;;" gives "#,##0" and two empty sections. The last piece is always added, so
    // section 0 exists for any format.
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar ch : format) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            cur += ch;
        } else if (ch == u'"' || ch == u'\'') {
            quote = ch;
            cur += ch;
        } else if (ch == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += ch;
        }
    }
    out << cur;
    return out;
}

// Integer digits are padded with zeros up to minInt; decimals are rounded to maxDec places, then
// trailing zeros are trimmed down to minDec.
struct Section {
    QString prefix, suffix;
    bool hasDigits = false;
    bool thousands = false;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
};

// "#,##0.0#" gives thousands, minInt 1, minDec 1 and maxDec 2, so 1234.5 shows as "1,234.5". The
// first literal or quote after a digit place ends the number; any '#' or '0' after that is literal
// text.
Section parseSection(const QString &sec)
{
    Section s;
    // Literal text keeps its place before or after the number; quotes are dropped.
    QString before, after;
    bool inNumber = false, numberDone = false, pastPoint = false;
    int decPlaces = 0;
    QChar quote;
    for (qsizetype i = 0; i < sec.size(); ++i) {
        const QChar ch = sec.at(i);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            else
                (inNumber || numberDone ? after : before) += ch;
            continue;
        }
        if (ch == u'"' || ch == u'\'') {
            quote = ch;
            if (inNumber) {
                inNumber = false;
                numberDone = true;
            }
            continue;
        }
        const bool placeholder = ch == u'#' || ch == u'0' || ch == u',' || ch == u'.';
        if (placeholder && !numberDone) {
            inNumber = true;
            if (ch == u'.') {
                pastPoint = true;
            } else if (ch == u',') {
                if (!pastPoint)
                    s.thousands = true;
            } else {
                s.hasDigits = true;
                if (pastPoint) {
                    ++decPlaces;
                    // The last '0' decides, and '#' places before it are then shown as well: ".#0"
                    // has minDec 2.
                    if (ch == u'0')
                        s.minDec = decPlaces;
                } else if (ch == u'0' || s.minInt > 0) {
                    // From the first '0' on every integer place counts, '#' included: "0#" pads to
                    // two digits.
                    ++s.minInt;
                }
            }
        } else {
            if (inNumber) {
                inNumber = false;
                numberDone = true;
            }
            (numberDone ? after : before) += ch;
        }
    }
    s.maxDec = decPlaces;
    s.prefix = before;
    s.suffix = after;
    return s;
}

// value >= 0 as decimal digits rounded half away from zero at `decimals` places. The value
// is first taken to 15 significant digits so that 2.675 counts as written, not as the
// nearest binary fraction below it.
void roundDecimal(double value, int decimals, QString &intPart, QString &fracPart)
{
    // Values below 1, zero included, count as one digit, which keeps log10 away from 0. 2.675 also
    // has one, so it is written with 14 decimals as "2.67500000000000" and becomes 2.68 at two
    // places.
    const int intDigits = value >= 1 ? int(std::floor(std::log10(value))) + 1 : 1;
    const int precision = std::clamp(15 - intDigits, 0, 15);
    QString text = QString::number(value, 'f', precision);
    qsizetype dot = text.indexOf(u'.');
    QString ip = dot < 0 ? text : text.left(dot);
    QString fp = dot < 0 ? QString() : text.mid(dot + 1);
    if (fp.size() > decimals) {
        const bool up = fp.at(decimals) >= u'5';
        fp.truncate(decimals);
        if (up) {
            // The carry runs over integer and decimal digits as one number. 9.995 at two places
            // gives "999", which turns into "000"; i falls below 0, a '1' goes in front, and
            // "1000" splits into "10" and "00".
            QString digits = ip + fp;
            qsizetype i = digits.size() - 1;
            for (; i >= 0; --i) {
                if (digits[i] == u'9') {
                    digits[i] = u'0';
                } else {
                    digits[i] = QChar(digits[i].unicode() + 1);
                    break;
                }
            }
            if (i < 0)
                digits.prepend(u'1');
            ip = digits.left(digits.size() - decimals);
            fp = digits.right(decimals);
        }
    }
    intPart = ip;
    fracPart = fp;
}

// Judged by the rounded digits: 0.004 is zero at two places, and 0.4 is zero under a section
// without decimals.
bool roundsToZero(double value, const Section &s)
{
    QString ip, fp;
    roundDecimal(value, s.maxDec, ip, fp);
    for (QChar c : ip + fp)
        if (c != u'0')
            return false;
    return true;
}

QString applySection(double value, const Section &s)
{
    if (!s.hasDigits)
        return s.prefix + s.suffix;
    QString ip, fp;
    roundDecimal(value, s.maxDec, ip, fp);
    while (ip.size() > 1 && ip.at(0) == u'0')
        ip.remove(0, 1);
    // With '#' places only, a zero integer part is dropped: 0.5 under "#.##" shows ".5".
    if (ip == u"0" && s.minInt == 0)
        ip.clear();
    // Padding comes before grouping so that the added zeros are grouped too: 5 under "0,000" shows
    // "0,005".
    while (ip.size() < s.minInt)
        ip.prepend(u'0');
    if (s.thousands && ip.size() > 3) {
        QString grouped;
        const qsizetype n = ip.size();
        for (qsizetype i = 0; i < n; ++i) {
            // n - i digits are still to come, so 1234567 gets its commas before indexes 1 and 4.
            if (i > 0 && (n - i) % 3 == 0)
                grouped += u',';
            grouped += ip.at(i);
        }
        ip = grouped;
    }
    while (fp.size() > s.minDec && fp.endsWith(u'0'))
        fp.chop(1);
    return s.prefix + ip + (fp.isEmpty() ? QString() : QStringLiteral(".") + fp) + s.suffix;
}

} // namespace

namespace TGridFormat {

QString formatNumber(double value, const QString &format)
{
    if (std::isnan(value) || std::isinf(value))
        return QString();
    if (format.isEmpty())
        return QString::number(value, 'g', 15);
    const QStringList sections = splitSections(format);
    const Section pos = parseSection(sections.at(0));
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);

    // The zero section applies to what rounds to zero under the section that would be used.
    const Section &signedSection = negative && sections.size() > 1 ? parseSection(sections.at(1)) : pos;
    // This comes before the sign is handled, so -0.4 under "#,##0" shows "0" and not "-0", and
    // under "#,##0;(#,##0)" it has no brackets.
    if (roundsToZero(magnitude, signedSection)) {
        if (sections.size() > 2)
            return sections.at(2).isEmpty() ? QString() : applySection(0, parseSection(sections.at(2)));
        return applySection(0, pos);
    }
    if (negative) {
        if (sections.size() > 1) {
            // An explicit negative section shows the amount as it is written, sign included.
            if (sections.at(1).isEmpty())
                return QString();
            // The magnitude is passed, so the only sign is what the section writes: -1500 under
            // "#,##0;(#,##0)" shows "(1,500)".
            return applySection(magnitude, parseSection(sections.at(1)));
        }
        return QStringLiteral("-") + applySection(magnitude, pos);
    }
    if (sections.at(0).isEmpty())
        return QString();
    return applySection(magnitude, pos);
}

bool isNumericType(const QString &t)
{
    static const QStringList numeric = {"Float", "Integer", "Smallint", "SmallInt", "LargeInt", "Largeint",
                                        "Int64", "Word", "Currency", "BCD", "FMTBcd", "Extended", "Double",
                                        "Single", "Shortint", "Byte", "LongWord", "Cardinal"};
    return numeric.contains(t);
}

QString displayText(const QVariant &value, const TGridColumn &column)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (column.valueType == u"Boolean" || column.valueType == u"Picture") // a box or a picture, no text
        return QString();
    // A value that does not convert to a number falls through to the switch and shows as its own
    // text. Without a format, 15 digits hide binary noise: 0.1 + 0.2 shows as 0.3.
    if (isNumericType(column.valueType)) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (ok) {
            if (!column.displayFormat.isEmpty())
                return formatNumber(d, column.displayFormat);
            return QString::number(d, 'g', 15);
        }
    }
    // Chosen by the type the value holds, not by the column's valueType, so a date in a "String"
    // column gets the same fixed form.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

QString shownText(const QString &text)
{
    qsizetype end = std::min<qsizetype>(text.size(), kShownChars);
    int lines = 0;
    // The twentieth line break ends the text and is itself dropped, so twenty lines remain. Twenty
    // lines without a closing break are not cut.
    for (qsizetype i = 0; i < end; ++i)
        if (text.at(i) == QLatin1Char('\n') && ++lines >= kShownLines) {
            end = i;
            break;
        }
    if (end == text.size())
        return text;
    // Not between the halves of a character outside the basic plane.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    // The mark comes on top of the limit, so a cut text can have 1002 UTF-16 units.
    return text.left(end) + QStringLiteral(" …");
}

} // namespace TGridFormat
