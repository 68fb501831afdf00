/*
 * Builds .xlsx workbooks in memory and writes them with libxlsxwriter. Cells sit in rows of uneven
 * length, each with a value and an index into the workbook's shared style table, where index 0 is
 * the default look. Typed text goes through a parser that settles its kind and implied number
 * format before it is stored. Rows and columns count from 1 everywhere but in the writer, which
 * hands the library zero-based ones. A save fills a temporary file beside the target and renames
 * it over the target, so a failed save leaves the earlier file as it was.
 */
#include "core/excel/Workbook.h"
#include "core/excel/FormulaValue.h"
#include "core/VariantNumber.h"

#include "core/excel/ExcelFiles.h"
#include "core/excel/SheetLimits.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QUuid>

#include <xlsxwriter.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

// ---------------------------------------------------------------- addresses

QString excelColumnLetters(int col)
{
    // Column letters have no zero digit, hence the col - 1 in both steps. For 28: rem is 27 % 26 =
    // 1, giving B, then col becomes 27 / 26 = 1, giving A in front, so "AB". Zero or a negative
    // column gives an empty string.
    QString letters;
    while (col > 0) {
        const int rem = (col - 1) % 26;
        letters.prepend(QChar(u'A' + rem));
        col = (col - 1) / 26;
    }
    return letters;
}

QString excelCellAddress(int row, int col) { return excelColumnLetters(col) + QString::number(row); }

namespace {

// "AB12" -> row 12, col 28; "AB" alone -> row 0. False when it is no address.
bool parseAddressPart(const QString &ref, int &row, int &col)
{
    // Both parts are optional as long as one is there: a missing row or column stays 0, which
    // TCellRange::parse() reads as a whole column or row. A $ before either part is skipped, so
    // "$AB$12" reads like "AB12".
    int i = 0;
    col = 0;
    row = 0;
    const int n = int(ref.size());
    if (i < n && ref[i] == u'$')
        ++i;
    while (i < n && ref[i].toUpper() >= u'A' && ref[i].toUpper() <= u'Z') {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        // Checked after every letter, and the row after every digit, so a long run of characters
        // is refused before the int can overflow.
        if (col > kMaxCols)
            return false;
        ++i;
    }
    if (i < n && ref[i] == u'$')
        ++i;
    while (i < n && ref[i].isDigit()) {
        row = row * 10 + ref[i].digitValue();
        if (row > kMaxRows)
            return false;
        ++i;
    }
    // Whatever is left over makes the text no address, as does an empty one, where both numbers
    // are still 0.
    return i == n && (col > 0 || row > 0);
}

} // namespace

// Turns an address into a range with row1 <= row2 and col1 <= col2, whichever corners were named:
// "B3:A1" becomes rows 1 to 3, columns 1 to 2. "A:C" covers all rows of three columns and "5:7"
// all columns of three rows. Case and outer blanks do not matter.
std::optional<TCellRange> TCellRange::parse(const QString &address)
{
    const QStringList parts = address.trimmed().split(u':');
    if (parts.isEmpty() || parts.size() > 2)
        return std::nullopt;
    int r1, c1, r2, c2;
    if (!parseAddressPart(parts[0], r1, c1))
        return std::nullopt;
    if (parts.size() == 2) {
        if (!parseAddressPart(parts[1], r2, c2))
            return std::nullopt;
    } else {
        r2 = r1;
        c2 = c1;
    }
    // Both ends must be of one kind. "A:B2" would pair a whole column with a cell, which has no
    // meaning as a block, so it is refused.
    if ((r1 == 0) != (r2 == 0) || (c1 == 0) != (c2 == 0))
        return std::nullopt;
    TCellRange r;
    // A 0 here means the part was left out, so the range spans the sheet's full extent in that
    // direction.
    r.row1 = r1 == 0 ? 1 : std::min(r1, r2);
    r.row2 = r1 == 0 ? kMaxRows : std::max(r1, r2);
    r.col1 = c1 == 0 ? 1 : std::min(c1, c2);
    r.col2 = c1 == 0 ? kMaxCols : std::max(c1, c2);
    return r;
}

// ---------------------------------------------------------------- formats

void TCellFormat::apply(const TCellFormat &p)
{
    // Only fields set in the patch are taken over, and a field set to false counts as set: a patch
    // with bold = false removes bold, while one without bold leaves it. A new field must be added
    // here and in key(), or patches lose it and styles that differ in it share one index.
    if (p.numberFormat) numberFormat = p.numberFormat;
    if (p.fontName) fontName = p.fontName;
    if (p.fontSize) fontSize = p.fontSize;
    if (p.bold) bold = p.bold;
    if (p.underline) underline = p.underline;
    if (p.fontColor) fontColor = p.fontColor;
    if (p.fillColor) fillColor = p.fillColor;
    if (p.hAlign) hAlign = p.hAlign;
    if (p.vAlign) vAlign = p.vAlign;
    if (p.wrap) wrap = p.wrap;
    if (p.border) border = p.border;
    if (p.borderTop) borderTop = p.borderTop;
    if (p.borderBottom) borderBottom = p.borderBottom;
    if (p.borderLeft) borderLeft = p.borderLeft;
    if (p.borderRight) borderRight = p.borderRight;
    if (p.hairline) hairline = p.hairline;
    if (p.vertical) vertical = p.vertical;
}

// The identity of a format in the style table: equal keys share one index. An unset field adds
// nothing and a false one adds its own mark, so the two stay apart; bold on with wrap off and
// nothing else gives three separators and "Bw". Colours go in without alpha, which the writer
// drops as well.
QString TCellFormat::key() const
{
    QString k;
    k += numberFormat ? u'n' + *numberFormat : QString();
    // The separators keep the free text of the number format and font name from running into the
    // fields after them.
    k += u'\x1f';
    k += fontName ? u'f' + *fontName : QString();
    k += u'\x1f';
    if (fontSize) k += QString::number(*fontSize);
    k += u'\x1f';
    if (bold) k += *bold ? u'B' : u'b';
    if (underline) k += *underline ? u'D' : u'd';
    if (fontColor) k += u'c' + fontColor->name();
    if (fillColor) k += u'g' + fillColor->name();
    if (hAlign) k += u'h' + QString::number(int(*hAlign));
    if (vAlign) k += u'v' + QString::number(int(*vAlign));
    if (wrap) k += *wrap ? u'W' : u'w';
    if (border) k += *border ? u'R' : u'r';
    for (const auto &[edge, mark] : {std::pair{&borderTop, u'T'}, std::pair{&borderBottom, u'U'},
                                     std::pair{&borderLeft, u'L'}, std::pair{&borderRight, u'Q'}})
        if (*edge) k += (**edge ? mark : QChar(mark).toLower());
    if (hairline) k += *hairline ? u'H' : u'h';
    if (vertical) k += *vertical ? u'V' : u'y';
    return k;
}

// ---------------------------------------------------------------- typing

namespace {

// Number text as a spreadsheet accepts it when typed: optional sign, digits with
// correctly grouped thousands separators, decimals, exponent.
bool parseTypedNumber(QStringView s, double &value, bool &grouped)
{
    // Collects the digits without commas or a plus sign in plain and converts them at the end.
    // value is meaningful only when the result is true; grouped tells the caller that separators
    // were typed, so it can choose a format with them.
    grouped = false;
    if (s.isEmpty())
        return false;
    QString plain;
    plain.reserve(s.size());
    qsizetype i = 0;
    if (s[0] == u'+' || s[0] == u'-') {
        if (s[0] == u'-')
            plain += u'-';
        ++i;
    }
    qsizetype intStart = i;
    int groupLen = -1; // digits since the last separator; -1 before any separator
    int leadDigits = 0;
    bool anyDigit = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        // isDigit() also accepts the digits of other scripts; the bound keeps to ASCII, so
        // full-width digits remain text.
        if (c.isDigit() && c.unicode() < 128) {
            plain += c;
            anyDigit = true;
            if (groupLen >= 0)
                ++groupLen;
            else
                ++leadDigits;
        } else if (c == u',') {
            // The first comma needs one to three digits before it, each later one exactly three
            // since the last. "1,234,567" passes; "1234,567" fails at its comma because leadDigits
            // is 4.
            if (groupLen == -1 ? (leadDigits == 0 || leadDigits > 3) : groupLen != 3)
                return false;
            groupLen = 0;
            grouped = true;
        } else {
            break;
        }
    }
    // The last group has no comma after it to check it, so it is checked here: "12,34" ends with
    // groupLen 2 and stays text.
    if (groupLen >= 0 && groupLen != 3)
        return false;
    Q_UNUSED(intStart);
    if (i < s.size() && s[i] == u'.') {
        plain += u'.';
        ++i;
        for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 128; ++i) {
            plain += s[i];
            anyDigit = true;
        }
    }
    // Refuses a lone sign or point, while ".5" passes because the decimals set anyDigit too.
    if (!anyDigit)
        return false;
    // An exponent is not read after separators; "1,234e5" then stops at the e and fails the check
    // for leftover characters.
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E') && !grouped) {
        plain += u'e';
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            plain += s[i++];
        bool expDigit = false;
        for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 128; ++i) {
            plain += s[i];
            expDigit = true;
        }
        if (!expDigit)
            return false;
    }
    if (i != s.size())
        return false;
    bool ok = false;
    value = plain.toDouble(&ok);
    return ok && std::isfinite(value);
}

// Day 0 of the serial numbers. Spreadsheets count a 29 February 1900 that never was; starting at
// 30 December 1899 makes the numbers agree with theirs from 1 March 1900 on, which is day 61.
const QDate kExcelEpoch(1899, 12, 30);

double dateSerial(const QDate &d) { return double(kExcelEpoch.daysTo(d)); }

} // namespace

// Tries the kinds in a fixed order: apostrophe, formula, percent, number, date, truth value, then
// plain text. The order decides doubtful cases: '=1 is text because the apostrophe comes first,
// and "2024.01" is a number because the date pattern is tried later and needs three parts. Empty
// input gives the default value.
TTypedValue TTypedValue::parse(const QString &typed)
{
    TTypedValue v;
    if (typed.isEmpty())
        return v;
    if (typed.startsWith(u'\'')) {
        v.cell.type = TCellType::Text;
        v.cell.text = typed.mid(1);
        return v;
    }
    // A lone "=" is not a formula and ends up as text. The test is on the untrimmed input, so a
    // blank before the sign also keeps it from being one.
    if (typed.size() > 1 && typed.startsWith(u'=')) {
        v.cell.type = TCellType::Formula;
        v.cell.text = typed;
        return v;
    }
    const QString t = typed.trimmed();
    double number = 0;
    bool grouped = false;
    // The value is stored as the fraction: "50%" becomes 0.5 and gets its look back from the
    // implied "0%" format. If the part before the sign is no number, the whole input goes on to
    // the later checks.
    if (t.endsWith(u'%') && parseTypedNumber(QStringView(t).chopped(1), number, grouped)) {
        v.cell.type = TCellType::Number;
        v.cell.number = number / 100.0;
        v.impliedFormat = QStringLiteral("0%");
        return v;
    }
    if (parseTypedNumber(t, number, grouped)) {
        v.cell.type = TCellType::Number;
        v.cell.number = number;
        // The separators typed are not part of the number, so they return through the format:
        // "1,234" implies "#,##0" and "1,234.5" implies "#,##0.00".
        if (grouped)
            v.impliedFormat = t.contains(u'.') ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0");
        return v;
    }
    static const QRegularExpression dateRe(QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})$"));
    const auto m = dateRe.match(t);
    if (m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        // Impossible days such as 2024-02-30 fall through to text, and so do dates before March
        // 1900, where the serial numbers would not match a spreadsheet's.
        if (d.isValid() && d >= QDate(1900, 3, 1)) {
            v.cell.type = TCellType::Number;
            v.cell.number = dateSerial(d);
            v.impliedFormat = QStringLiteral("yyyy-mm-dd");
            return v;
        }
    }
    if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
        v.cell.type = TCellType::Bool;
        v.cell.number = t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        return v;
    }
    v.cell.type = TCellType::Text;
    // The text is stored as typed, with its outer blanks; trimming served only to recognise the
    // other kinds.
    v.cell.text = typed;
    return v;
}

// ---------------------------------------------------------------- worksheet

TCell &TWorksheet::cellRef(int row, int col)
{
    // Grows the sheet just enough to hold the cell. Callers must make sure row and col are at
    // least 1, since both are used as index minus one. The reference lasts only until a later call
    // grows the rows or this row.
    if (size_t(row) > m_rows.size())
        m_rows.resize(size_t(row));
    auto &r = m_rows[size_t(row - 1)];
    if (size_t(col) > r.size()) {
        const size_t old = r.size();
        r.resize(size_t(col));
        // New cells take their column's look, as typing into a formatted column does.
        for (size_t c = old; c < r.size(); ++c)
            r[c].style = c < m_columnStyles.size() ? m_columnStyles[c] : 0;
    }
    return r[size_t(col - 1)];
}

// The common way in for the typed setters: the value is replaced while the cell's style stays.
// Positions outside the sheet are ignored without a message.
void TWorksheet::put(int row, int col, TCell cell, const QString &impliedFormat)
{
    if (row < 1 || col < 1 || row > kMaxRows || col > kMaxCols)
        return;
    TCell &c = cellRef(row, col);
    cell.style = c.style;
    // Runs belong to the old text, so any write drops them; setRichText() therefore stores its
    // runs after the text. The key holds the column in the low 20 bits and the row above them.
    if (!m_richTexts.isEmpty())
        m_richTexts.remove(qint64(row) << 20 | col);
    if (!impliedFormat.isEmpty()) {
        const TCellFormat &cur = m_book->style(c.style);
        // The implied format fills a gap only. A cell already shown as "#,##0" keeps that when a
        // date or percentage is put in, and only an unset or General format is replaced.
        if (!cur.numberFormat || *cur.numberFormat == QLatin1String("General")) {
            // The change is made on a copy that gets an index of its own, because other cells may
            // share the style c.style points to.
            TCellFormat f = cur;
            f.numberFormat = impliedFormat;
            cell.style = m_book->styleIndex(f);
        }
    }
    c = std::move(cell);
}

void TWorksheet::setValue(int row, int col, const QString &typed)
{
    TTypedValue v = TTypedValue::parse(typed);
    put(row, col, std::move(v.cell), v.impliedFormat);
}

// An address that does not parse is ignored, and a range writes its top left cell only.
void TWorksheet::setValue(const QString &address, const QString &typed)
{
    if (const auto r = TCellRange::parse(address))
        setValue(r->row1, r->col1, typed);
}

// Stores the text without interpreting it, so "001" keeps its zeros and "=1" is no formula. An
// empty text makes an empty cell that keeps its style.
void TWorksheet::setText(int row, int col, const QString &text)
{
    TCell c;
    c.type = text.isEmpty() ? TCellType::Empty : TCellType::Text;
    c.text = text;
    put(row, col, std::move(c));
}

void TWorksheet::setNumber(int row, int col, double value)
{
    if (!std::isfinite(value)) { // no spreadsheet holds them; the cell stays empty, its look kept
        put(row, col, TCell());
        return;
    }
    TCell c;
    c.type = TCellType::Number;
    c.number = value;
    put(row, col, std::move(c));
}

void TWorksheet::setBool(int row, int col, bool value)
{
    TCell c;
    c.type = TCellType::Bool;
    c.number = value ? 1 : 0;
    put(row, col, std::move(c));
}

// The stored text starts with "=" whether or not the caller gave it, and has no cached result, so
// formulaResult() works the value out when asked.
void TWorksheet::setFormula(int row, int col, const QString &formula)
{
    TCell c;
    c.type = TCellType::Formula;
    c.text = formula.startsWith(u'=') ? formula : u'=' + formula;
    put(row, col, std::move(c));
}

void TWorksheet::setFormula(int row, int col, const QString &formula, double result)
{
    TCell c;
    c.type = TCellType::Formula;
    c.text = formula.startsWith(u'=') ? formula : u'=' + formula;
    // A result that is not finite is left out, and the cell then behaves as one set without a
    // result.
    if (std::isfinite(result)) {
        c.number = result;
        c.cached = true;
    }
    put(row, col, std::move(c));
}

// The value saved with the formula: the one given to setFormula() if there is one, else one
// computed from the cells as they are now. No value is returned for a cell that holds no formula,
// or when the formula cannot be evaluated.
std::optional<double> TWorksheet::formulaResult(int row, int col) const
{
    const TCell *top = cellAt(row, col);
    if (!top || top->type != TCellType::Formula)
        return std::nullopt;
    if (top->cached)
        return top->number;
    // Formulas referring to formulas are followed, a few levels deep; a formula that refers
    // to itself ends there without a value.
    int depth = 0;
    // Declared before it is assigned, because the lambda passes itself on to formulaValue() for
    // formulas met on the way.
    TFormulaCells cells;
    cells = [&](int r, int c) {
        TFormulaOperand o;
        const TCell *x = cellAt(r, c);
        if (!x)
            return o;
        switch (x->type) {
        case TCellType::Empty: break;
        case TCellType::Text:
            if (x->text.isEmpty())
                break; // saved as a blank cell
            o.kind = TFormulaOperand::Kind::Text;
            o.text = x->text;
            break;
        case TCellType::Number:
            o.kind = TFormulaOperand::Kind::Number;
            o.number = x->number;
            break;
        case TCellType::Bool:
            o.kind = TFormulaOperand::Kind::Bool;
            o.number = x->number;
            break;
        case TCellType::Formula: {
            std::optional<double> v;
            if (x->cached) {
                v = x->number;
            } else if (depth < 32 && !(r == row && c == col)) {
                ++depth;
                v = formulaValue(x->text, cells);
                --depth;
            }
            // A formula without a value becomes an error operand, not a 0 that would pass for a
            // real number.
            o.kind = v ? TFormulaOperand::Kind::Number : TFormulaOperand::Kind::Error;
            o.number = v.value_or(0);
            break;
        }
        }
        return o;
    };
    return formulaValue(top->text, cells);
}

// Gives a pointer into the sheet, or null for a place never stored. It must not be kept across
// writes, which may move the cells; cell() returns a copy instead.
const TCell *TWorksheet::cellAt(int row, int col) const
{
    if (row < 1 || col < 1 || size_t(row) > m_rows.size())
        return nullptr;
    const auto &r = m_rows[size_t(row - 1)];
    return size_t(col) > r.size() ? nullptr : &r[size_t(col - 1)];
}

// The joined text becomes the cell's own text, which width fitting and formulas use, and the runs
// are kept beside it for the writer.
void TWorksheet::setRichText(int row, int col, const std::vector<TTextRun> &runs)
{
    QString all;
    for (const TTextRun &r : runs)
        all += r.text;
    setText(row, col, all);
    // setText() has already ignored a position outside the sheet, so the runs must not be stored
    // for one either.
    if (row < 1 || col < 1 || row > kMaxRows || col > kMaxCols || all.isEmpty())
        return;
    std::vector<TTextRun> kept;
    for (const TTextRun &r : runs)
        if (!r.text.isEmpty()) // an empty run is no run to a spreadsheet
            kept.push_back(r);
    m_richTexts.insert(qint64(row) << 20 | col, std::move(kept));
}

const std::vector<TTextRun> *TWorksheet::richText(int row, int col) const
{
    auto it = m_richTexts.constFind(qint64(row) << 20 | col);
    return it == m_richTexts.constEnd() ? nullptr : &*it;
}

// An invalid date empties the cell. A valid one is stored as its serial number, and shows as a
// date through the format that put() sets if the cell has none.
void TWorksheet::setDate(int row, int col, const QDate &date)
{
    if (!date.isValid()) {
        clearCell(row, col);
        return;
    }
    TCell c;
    c.type = TCellType::Number;
    c.number = dateSerial(date);
    put(row, col, std::move(c), QStringLiteral("yyyy-mm-dd"));
}

void TWorksheet::setDateTime(int row, int col, const QDateTime &dt)
{
    if (!dt.isValid()) {
        clearCell(row, col);
        return;
    }
    TCell c;
    c.type = TCellType::Number;
    // The time is the fraction of a day, with 86400000 milliseconds to the day: noon on 2024-01-01
    // gives 45292.5.
    c.number = dateSerial(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    put(row, col, std::move(c), QStringLiteral("yyyy-mm-dd hh:mm:ss"));
}

// Picks the setter by the variant's type. Null is handled first, so a null number or date empties
// the cell instead of becoming 0. Strings go in as text and are not parsed, so "123" from a string
// field stays text.
void TWorksheet::setVariant(int row, int col, const QVariant &value)
{
    if (value.isNull() || !value.isValid()) {
        clearCell(row, col);
        return;
    }
    if (isNumericVariant(value)) {
        setNumber(row, col, value.toDouble());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        setBool(row, col, value.toBool());
        break;
    case QMetaType::QDate:
        setDate(row, col, value.toDate());
        break;
    case QMetaType::QDateTime:
        setDateTime(row, col, value.toDateTime());
        break;
    default:
        setText(row, col, value.toString());
        break;
    }
}

// Removes the value and the runs but not the style. A place that was never stored is left so, and
// clearing does not enlarge the sheet.
void TWorksheet::clearCell(int row, int col)
{
    if (row < 1 || col < 1 || size_t(row) > m_rows.size())
        return;
    auto &r = m_rows[size_t(row - 1)];
    if (size_t(col) > r.size())
        return;
    TCell &c = r[size_t(col - 1)];
    c.type = TCellType::Empty;
    c.text.clear();
    c.number = 0;
    c.cached = false;
    if (!m_richTexts.isEmpty())
        m_richTexts.remove(qint64(row) << 20 | col);
}

// Unlike put(), this takes the style from the given cell too, so cell.style must be an index of
// this workbook's style table. A number that is not finite is turned into an empty cell.
void TWorksheet::putCell(int row, int col, TCell cell)
{
    if (row < 1 || col < 1 || row > kMaxRows || col > kMaxCols)
        return;
    if (cell.type == TCellType::Number && !std::isfinite(cell.number)) {
        cell.type = TCellType::Empty;
        cell.number = 0;
    }
    if (!m_richTexts.isEmpty())
        m_richTexts.remove(qint64(row) << 20 | col);
    cellRef(row, col) = std::move(cell);
}

// Only sets memory aside for a large fill; the used size does not change. The column count applies
// to rows that already exist, so rows added later grow by themselves.
void TWorksheet::reserve(int rows, int cols)
{
    rows = std::clamp(rows, 0, kMaxRows);
    cols = std::clamp(cols, 0, kMaxCols);
    if (m_rows.size() < size_t(rows))
        m_rows.reserve(size_t(rows));
    for (auto &r : m_rows)
        r.reserve(size_t(cols));
}

TCell TWorksheet::cell(int row, int col) const
{
    if (row < 1 || col < 1 || size_t(row) > m_rows.size())
        return {};
    const auto &r = m_rows[size_t(row - 1)];
    if (size_t(col) > r.size())
        return {};
    return r[size_t(col - 1)];
}

// A place not stored yet answers with its column's look, which is the look cellRef() would give
// the cell on the first write.
TCellFormat TWorksheet::format(int row, int col) const
{
    if (row >= 1 && col >= 1 && size_t(row) <= m_rows.size()) {
        const auto &r = m_rows[size_t(row - 1)];
        if (size_t(col) <= r.size())
            return m_book->style(r[size_t(col - 1)].style);
    }
    return columnFormat(col);
}

// An empty cell with a look counts as used, since it is written to the file. Cells that only exist
// because a row was extended, with the default style, do not, and neither do row heights.
int TWorksheet::lastRow() const
{
    for (size_t r = m_rows.size(); r > 0; --r) {
        for (const TCell &c : m_rows[r - 1])
            if (c.type != TCellType::Empty || c.style != 0)
                return int(r);
    }
    return 0;
}

// Each row is scanned from its end only down to the widest column found so far, so rows that
// cannot raise the result cost little.
int TWorksheet::lastColumn() const
{
    size_t last = 0;
    for (const auto &r : m_rows)
        for (size_t c = r.size(); c > last; --c)
            if (r[c - 1].type != TCellType::Empty || r[c - 1].style != 0) {
                last = c;
                break;
            }
    return int(last);
}

// Patches each cell of the block from its own style, so differences the patch does not touch
// survive. Cells not stored yet are created; row1 and col1 must be at least 1.
void TWorksheet::format(const TCellRange &range, const TCellFormat &patch)
{
    const int row2 = std::min(range.row2, kMaxRows);
    const int col2 = std::min(range.col2, kMaxCols);
    // A range over all rows becomes a column style, as going cell by cell would create every row
    // of the sheet.
    if (range.row1 == 1 && row2 == kMaxRows) { // whole columns
        formatColumns(range.col1, col2, patch);
        return;
    }
    // The result depends only on the old style, as the patch is the same throughout. A block of
    // 10,000 cells in one style thus builds one key instead of 10,000.
    std::unordered_map<int, int> memo; // old style -> patched style
    auto patched = [&](int style) {
        auto it = memo.find(style);
        if (it != memo.end())
            return it->second;
        TCellFormat f = m_book->style(style);
        f.apply(patch);
        const int idx = m_book->styleIndex(f);
        memo.emplace(style, idx);
        return idx;
    };
    for (int r = range.row1; r <= row2; ++r)
        for (int c = range.col1; c <= col2; ++c) {
            TCell &cell = cellRef(r, c);
            cell.style = patched(cell.style);
        }
}

void TWorksheet::format(const QString &address, const TCellFormat &patch)
{
    if (const auto r = TCellRange::parse(address))
        format(*r, patch);
}

// Sets the look that new cells take over in cellRef() and patches the stored ones as well. Both
// are needed: a stored cell no longer looks at its column.
void TWorksheet::formatColumns(int col1, int col2, const TCellFormat &patch)
{
    col1 = std::max(col1, 1);
    col2 = std::min(col2, kMaxCols);
    if (col2 < col1)
        return;
    std::unordered_map<int, int> memo;
    auto patched = [&](int style) {
        auto it = memo.find(style);
        if (it != memo.end())
            return it->second;
        TCellFormat f = m_book->style(style);
        f.apply(patch);
        const int idx = m_book->styleIndex(f);
        memo.emplace(style, idx);
        return idx;
    };
    if (m_columnStyles.size() < size_t(col2))
        m_columnStyles.resize(size_t(col2), 0);
    for (int c = col1; c <= col2; ++c)
        m_columnStyles[size_t(c - 1)] = patched(m_columnStyles[size_t(c - 1)]);
    // Each cell is patched from its own style, not set to the column's, so a bold heading stays
    // bold when the column gets a number format.
    for (auto &row : m_rows)
        for (int c = col1; c <= col2 && size_t(c) <= row.size(); ++c)
            row[size_t(c - 1)].style = patched(row[size_t(c - 1)].style);
}

TCellFormat TWorksheet::columnFormat(int col) const
{
    if (col >= 1 && size_t(col) <= m_columnStyles.size())
        return m_book->style(m_columnStyles[size_t(col - 1)]);
    return {};
}

// Records the block, or ignores it without a message when it overlaps an earlier one: after B2:C3,
// a merge of C3:D4 finds the first in row 3 with column 3 in common and is dropped.
void TWorksheet::merge(const TCellRange &range)
{
    // One cell is not a merge, and libxlsxwriter refuses such a range.
    if (range.row1 == range.row2 && range.col1 == range.col2)
        return;
    // A spreadsheet refuses overlapping merges; only the merges on the block's rows can overlap.
    const int rowEnd = std::min(range.row2, kMaxRows);
    for (int r = range.row1; r <= rowEnd && size_t(r) <= m_mergesByRow.size(); ++r)
        for (int i : m_mergesByRow[size_t(r - 1)]) {
            const TCellRange &m = m_merges[size_t(i)];
            if (!(range.col2 < m.col1 || range.col1 > m.col2))
                return;
        }
    m_merges.push_back(range);
    if (m_mergesByRow.size() < size_t(rowEnd))
        m_mergesByRow.resize(size_t(rowEnd));
    // The block is listed under every row it covers, so the overlap check above need not go
    // through all merges of the sheet.
    for (int r = range.row1; r <= rowEnd; ++r)
        m_mergesByRow[size_t(r - 1)].push_back(int(m_merges.size() - 1));
    cellRef(range.row2, range.col2); // the block exists, so its look is written
}

// Widths are in characters and kept within 0 to 255, the widest a spreadsheet allows. A width of 0
// means not set: the writer then leaves the column at its default and does not hide it.
void TWorksheet::setColumnWidth(int col, double width)
{
    if (col < 1 || col > kMaxCols)
        return;
    if (m_columnWidths.size() < size_t(col))
        m_columnWidths.resize(size_t(col), 0);
    m_columnWidths[size_t(col - 1)] = std::clamp(width, 0.0, 255.0);
}

// The height is in points, and 0 stands for the default height, which is also what rowHeight()
// gives for a row never set.
void TWorksheet::setRowHeight(int row, double points)
{
    if (row < 1)
        return;
    if (m_rowHeights.size() < size_t(row))
        m_rowHeights.resize(size_t(row), 0);
    m_rowHeights[size_t(row - 1)] = points;
}

double TWorksheet::rowHeight(int row) const
{
    return row >= 1 && size_t(row) <= m_rowHeights.size() ? m_rowHeights[size_t(row - 1)] : 0;
}

void TWorksheet::setGridlinesHidden(bool hidden) { m_gridlinesHidden = hidden; }

// Margins are in points, in the order that worksheet_set_margins() takes them. The writer converts
// them to inches.
void TWorksheet::setMargins(double left, double right, double top, double bottom)
{
    m_margins[0] = left;
    m_margins[1] = right;
    m_margins[2] = top;
    m_margins[3] = bottom;
}

double TWorksheet::columnWidth(int col) const
{
    if (col >= 1 && size_t(col) <= m_columnWidths.size())
        return m_columnWidths[size_t(col - 1)];
    return 0;
}

namespace {

// Characters of East Asian wide scripts take about two widths of a Latin letter.
int textUnits(const QString &text)
{
    // The width of the longest line, not of the whole text, since a line feed starts a new line in
    // the cell. Two Hangul syllables, a blank and a Latin letter count 2 + 2 + 1 + 1 = 6.
    int best = 0, cur = 0;
    for (const QChar ch : text) {
        if (ch == u'\n') {
            best = std::max(best, cur);
            cur = 0;
            continue;
        }
        const ushort u = ch.unicode();
        const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF)
                          || (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF)
                          || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60)
                          || (u >= 0xFFE0 && u <= 0xFFE6) || ch.isSurrogate();
        cur += wide ? 2 : 1;
    }
    return std::max(best, cur);
}

// Digits of |v| for a whole number below 1e15.
int wholeDigits(double v)
{
    // Counts by whole division, which has no rounding trouble near powers of ten as a logarithm
    // would. 0 has one digit.
    qint64 n = qint64(std::fabs(v));
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

// The text a number shows under the formats exports use; only its length matters.
QString shownNumber(double v, const QString &fmt)
{
    const QString section = fmt.section(u';', 0, 0);
    if (section.contains(u'y') || section.contains(u'd') || section.contains(u'h'))
        return QString(section).remove(u'\\').remove(u'"');
    if (section.contains(u'0') || section.contains(u'#')) {
        const int dot = int(section.indexOf(u'.'));
        int decimals = 0;
        if (dot >= 0)
            for (int i = dot + 1; i < section.size() && (section[i] == u'0' || section[i] == u'#'); ++i)
                ++decimals;
        const bool percent = section.contains(u'%');
        const double shown = percent ? v * 100 : v;
        static const QLocale english(QLocale::English);
        QString s = section.contains(u',') ? english.toString(shown, 'f', decimals) : QString::number(shown, 'f', decimals);
        return percent ? s + u'%' : s;
    }
    return QString::number(v, 'g', 11);
}

// Its length, without making the text for the usual cases: whole numbers under General,
// "#,##0" or "0".
int shownNumberLength(double v, const QString &fmt)
{
    // The bound matches the 11 digits that shownNumber() uses under General: from 1e11 on it
    // switches to an exponent, and counting digits would give another length. -1234567 under
    // "#,##0" has a sign, 7 digits and (7 - 1) / 3 = 2 commas, so 10.
    if (std::isfinite(v) && v != 0 && v == std::floor(v) && std::fabs(v) < 1e11) {
        const int sign = v < 0 ? 1 : 0;
        const int digits = wholeDigits(v);
        if (fmt.isEmpty() || fmt == QLatin1String("General") || fmt == QLatin1String("0"))
            return sign + digits;
        if (fmt == QLatin1String("#,##0"))
            return sign + digits + (digits - 1) / 3;
    }
    return int(shownNumber(v, fmt).size());
}

} // namespace

// Formulas and empty cells give an empty text.
QString TWorksheet::shownText(const TCell &c) const
{
    switch (c.type) {
    case TCellType::Text:
        return c.text;
    case TCellType::Bool:
        return c.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TCellType::Number: {
        const TCellFormat &f = m_book->style(c.style);
        return shownNumber(c.number, f.numberFormat.value_or(QString()));
    }
    default:
        return {};
    }
}

// Width in the characters that column widths are counted in, taking 11 points as the normal font
// size. Ten units at 22 points give 20, and bold adds a tenth, so 22. Formulas count as 0.
double TWorksheet::shownWidth(const TCell &cell) const
{
    if (cell.type == TCellType::Empty || cell.type == TCellType::Formula)
        return 0;
    const TCellFormat &f = m_book->style(cell.style);
    const int units = cell.type == TCellType::Number ? shownNumberLength(cell.number, f.numberFormat.value_or(QString()))
                                                     : textUnits(shownText(cell));
    double w = units * f.fontSize.value_or(11.0) / 11.0;
    if (f.bold.value_or(false))
        w *= 1.1;
    return w;
}

// Sets each column to its widest shown cell plus one character of room. A column with nothing to
// measure, such as one of formulas only, keeps the width it had.
void TWorksheet::autoFitColumns(int col1, int col2)
{
    col1 = std::max(col1, 1);
    col2 = std::min(col2, kMaxCols);
    if (col2 < col1)
        return;
    std::vector<double> widths(size_t(col2 - col1 + 1), 0.0);
    auto inWideMerge = [this](int r, int c) {
        // Text in a block over several columns has their joint width, so a long title must not
        // widen the first of them. A merge within one column still counts.
        for (const TCellRange &m : m_merges)
            if (m.col1 != m.col2 && r >= m.row1 && r <= m.row2 && c >= m.col1 && c <= m.col2)
                return true;
        return false;
    };
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const auto &row = m_rows[r];
        for (int c = col1; c <= col2 && size_t(c) <= row.size(); ++c) {
            const TCell &cell = row[size_t(c - 1)];
            if (cell.type == TCellType::Empty || cell.type == TCellType::Formula)
                continue;
            if (!m_merges.empty() && inWideMerge(int(r) + 1, c))
                continue;
            widths[size_t(c - col1)] = std::max(widths[size_t(c - col1)], shownWidth(cell));
        }
    }
    for (int c = col1; c <= col2; ++c) {
        const double w = widths[size_t(c - col1)];
        if (w > 0)
            setColumnWidth(c, std::min(255.0, w + 1.0));
    }
}

// Reads the file and leaves the rest to the overload for bytes. That one gets no error pointer,
// because the message here names the file.
bool TWorksheet::insertPicture(int row, int col, const QString &file, int widthPx, int heightPx,
                               QString *error, int xOffsetPx, int yOffsetPx)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("그림 파일을 열 수 없습니다: %1").arg(file);
        return false;
    }
    if (insertPicture(row, col, f.readAll(), widthPx, heightPx, nullptr, xOffsetPx, yOffsetPx))
        return true;
    if (error)
        *error = QStringLiteral("그림 파일이 아니거나 손상되었습니다: %1").arg(file);
    return false;
}

// Takes the picture into the sheet's own memory, so the file or bytes are not needed afterwards. A
// width or height of 0 or less keeps the picture's own size in that direction.
bool TWorksheet::insertPicture(int row, int col, const QByteArray &bytes, int widthPx, int heightPx,
                               QString *error, int xOffsetPx, int yOffsetPx)
{
    QByteArray data = bytes;
    QImage image;
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    // The kind is read from the content, so a wrong file extension does no harm. The picture is
    // then decoded even if its bytes are kept, to refuse damaged ones and to learn its size in
    // pixels.
    const QByteArray kind = QImageReader::imageFormat(&in);
    if (!image.loadFromData(data)) {
        if (error)
            *error = QStringLiteral("그림이 아니거나 손상되었습니다.");
        return false;
    }
    if (kind != "png" && kind != "jpeg") { // the writer takes PNG and JPEG; others go as PNG
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        image.save(&buf, "PNG");
        data = buf.data();
    }
    Picture p{row, col, data, 1.0, 1.0, xOffsetPx, yOffsetPx};
    // Each direction is scaled by itself: 200 wanted for a picture 400 pixels wide gives 0.5. With
    // only one size given, the other scale stays 1.0.
    if (widthPx > 0 && image.width() > 0)
        p.xScale = double(widthPx) / image.width();
    if (heightPx > 0 && image.height() > 0)
        p.yScale = double(heightPx) / image.height();
    m_pictures.push_back(std::move(p));
    return true;
}

// ---------------------------------------------------------------- workbook

TWorkbook::TWorkbook()
{
    // The default format must be the first entry: new cells carry style 0, and the writer takes 0
    // as no format at all.
    m_styles.emplace_back();
    m_styleIndex.insert(m_styles[0].key(), 0);
    addSheet(QStringLiteral("Sheet1"));
}

TWorkbook::~TWorkbook() = default;

std::shared_ptr<TWorkbook> TWorkbook::create() { return std::make_shared<TWorkbook>(); }

// Returns the index of an equal format or adds this one. New styles go to the end, so indexes
// already held by cells and columns stay valid.
int TWorkbook::styleIndex(const TCellFormat &format)
{
    const QString k = format.key();
    auto it = m_styleIndex.constFind(k);
    if (it != m_styleIndex.constEnd())
        return it.value();
    m_styles.push_back(format);
    const int idx = int(m_styles.size() - 1);
    m_styleIndex.insert(k, idx);
    return idx;
}

// Makes a name that a spreadsheet accepts and no other sheet has. self is the sheet being renamed,
// whose own name does not count as taken, or null for a new sheet.
QString TWorkbook::sheetNameFor(const QString &wanted, const TWorksheet *self) const
{
    QString name;
    for (const QChar ch : wanted)
        name += QStringLiteral("[]:*?/\\").contains(ch) ? u'_' : ch;
    name = name.trimmed();
    if (name.startsWith(u'\''))
        name[0] = u'_';
    if (name.endsWith(u'\''))
        name[name.size() - 1] = u'_';
    // A sheet name holds at most 31 characters.
    name.truncate(31);
    auto taken = [this, self](const QString &n) {
        const TWorksheet *s = sheet(n);
        return s != nullptr && s != self;
    };
    if (name.isEmpty()) {
        // Numbering starts at the count of sheets, with the new one included: an unnamed third
        // sheet tries "Sheet3" first and goes on while the name is in use.
        int i = int(m_sheets.size()) + (self ? 0 : 1);
        do
            name = QStringLiteral("Sheet%1").arg(i++);
        while (taken(name));
    } else if (taken(name)) {
        // Cutting to 27 characters leaves four for the mark, enough for "(2)" up to "(99)" within
        // the 31.
        const QString base = name.left(27);
        int i = 2;
        do
            name = QStringLiteral("%1(%2)").arg(base).arg(i++);
        while (taken(name));
    }
    return name;
}

// The name may come out different from the one wanted, so callers that need it should ask the
// sheet returned. The workbook owns the sheet, and the pointer stays good when more sheets are
// added.
TWorksheet *TWorkbook::addSheet(const QString &wanted)
{
    const QString name = sheetNameFor(wanted, nullptr);
    m_sheets.push_back(std::unique_ptr<TWorksheet>(new TWorksheet(this, name)));
    return m_sheets.back().get();
}

// Returns the name the sheet really got, or an empty string when there is no sheet at that index.
QString TWorkbook::renameSheet(int index, const QString &wanted)
{
    TWorksheet *s = sheet(index);
    if (!s)
        return {};
    s->m_name = sheetNameFor(wanted, s);
    return s->m_name;
}

TWorksheet *TWorkbook::sheet(int index) const
{
    if (index < 0 || size_t(index) >= m_sheets.size())
        return nullptr;
    return m_sheets[size_t(index)].get();
}

// Ignores case because spreadsheets treat "Data" and "DATA" as the same sheet name; sheetNameFor()
// relies on this to keep names apart.
TWorksheet *TWorkbook::sheet(const QString &name) const
{
    for (const auto &s : m_sheets)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

void TWorkbook::setActiveSheet(int index)
{
    if (index >= 0 && size_t(index) < m_sheets.size())
        m_active = index;
}

// Writes the in-memory workbook with libxlsxwriter.
struct TWorkbookWriter {
    // A writer serves one write(): the formats it collects belong to the library's workbook and
    // are gone once that is closed. saveAs() makes a new one each time.
    explicit TWorkbookWriter(const TWorkbook &b) : book(b) {}
    const TWorkbook &book;
    lxw_workbook *wb = nullptr;
    std::vector<lxw_format *> formats; // per style index, made on first use

    // Null is the library's way to say no format, so style 0 puts nothing into the file. Other
    // styles become a library format when first needed, and styles no longer used by any cell are
    // left out.
    lxw_format *format(int style)
    {
        if (style <= 0)
            return nullptr;
        if (formats.size() < size_t(book.styleCount()))
            formats.resize(size_t(book.styleCount()), nullptr);
        lxw_format *&f = formats[size_t(style)];
        if (f)
            return f;
        f = workbook_add_format(wb);
        fill(f, book.style(style));
        return f;
    }

    // Sets only what the style asks for and leaves the rest at the library's defaults. General and
    // bottom alignment need no call, as they are what a cell has anyway.
    void fill(lxw_format *f, const TCellFormat &s)
    {
        if (s.numberFormat && *s.numberFormat != QLatin1String("General"))
            format_set_num_format(f, s.numberFormat->toUtf8().constData());
        if (s.fontName)
            format_set_font_name(f, s.fontName->toUtf8().constData());
        if (s.fontSize)
            format_set_font_size(f, *s.fontSize);
        if (s.bold.value_or(false))
            format_set_bold(f);
        if (s.underline.value_or(false))
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (s.fontColor)
            format_set_font_color(f, lxw_color_t(s.fontColor->rgb() & 0xFFFFFF));
        if (s.fillColor) {
            // In a solid pattern, the foreground colour is the one that fills the cell.
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_fg_color(f, lxw_color_t(s.fillColor->rgb() & 0xFFFFFF));
        }
        if (s.hAlign) {
            switch (*s.hAlign) {
            case THAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
            case THAlign::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
            case THAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
            case THAlign::General: break;
            }
        }
        if (s.vAlign) {
            switch (*s.vAlign) {
            case TVAlign::Top: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
            case TVAlign::Center: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
            case TVAlign::Bottom: break;
            }
        }
        if (s.wrap.value_or(false))
            format_set_text_wrap(f);
        if (s.border.value_or(false))
            format_set_border(f, s.hairline.value_or(false) ? LXW_BORDER_HAIR : LXW_BORDER_THIN);
        // Single sides come after the full border and only add lines. All of them use the same
        // kind of line, hairline or thin.
        const uint8_t line = s.hairline.value_or(false) ? LXW_BORDER_HAIR : LXW_BORDER_THIN;
        if (s.borderTop.value_or(false))
            format_set_top(f, line);
        if (s.borderBottom.value_or(false))
            format_set_bottom(f, line);
        if (s.borderLeft.value_or(false))
            format_set_left(f, line);
        if (s.borderRight.value_or(false))
            format_set_right(f, line);
        if (s.vertical.value_or(false))
            format_set_rotation(f, 270); // stacked text
    }

    // cellText() returns a pointer into this buffer, so each text must be handed to the library
    // before the next one is converted.
    std::string utf8;  // reused for every text
    int cutTexts = 0;
    QString firstCut;
    // The sheet being written. It supplies the runs and formula results for writeCell() and the
    // name in firstCut.
    const TWorksheet *current = nullptr;

    // The text as XML can hold it (control characters other than line feed and tab become
    // spaces), cut to what a cell holds, in UTF-8.
    const char *cellText(const QString &text, lxw_row_t r, lxw_col_t c)
    {
        QStringView t(text);
        if (t.size() > TWorkbook::kMaxCellText) {
            qsizetype n = TWorkbook::kMaxCellText;
            if (t[n - 1].isHighSurrogate())
                --n; // never half a character
            t = t.left(n);
            // Only the first cut cell is remembered by place, as in "Sheet1!B3" for r = 2 and c =
            // 1; the others are just counted.
            if (cutTexts++ == 0)
                firstCut = current->name() + u'!' + excelCellAddress(int(r) + 1, int(c) + 1);
        }
        // Three bytes per UTF-16 unit are always enough: one unit takes at most three, and a
        // surrogate pair takes four for its two units. The extra byte is for the closing zero.
        utf8.resize(size_t(t.size()) * 3 + 1);
        char *out = utf8.data();
        const char16_t *p = t.utf16();
        const char16_t *e = p + t.size();
        while (p < e) {
            char32_t u = *p++;
            if (u < 0x80) {
                if (u < 0x20 && u != u'\n' && u != u'\t')
                    u = u' ';
                *out++ = char(u);
                continue;
            }
            if (QChar::isHighSurrogate(u) && p < e && QChar::isLowSurrogate(*p))
                u = QChar::surrogateToUcs4(char16_t(u), *p++);
            else if (QChar::isSurrogate(u))
                u = 0xFFFD; // a lone half of a pair is no character
            // Written out as UTF-8 by size: two bytes below 0x800, three below 0x10000, else four.
            // U+AC00 becomes EA B0 80.
            if (u < 0x800) {
                *out++ = char(0xC0 | (u >> 6));
            } else {
                if (u < 0x10000) {
                    *out++ = char(0xE0 | (u >> 12));
                } else {
                    *out++ = char(0xF0 | (u >> 18));
                    *out++ = char(0x80 | ((u >> 12) & 0x3F));
                }
                *out++ = char(0x80 | ((u >> 6) & 0x3F));
            }
            *out++ = char(0x80 | (u & 0x3F));
        }
        *out = 0;
        return utf8.data();
    }

    // The runs of a rich text, each run's font over the cell's look.
    lxw_error writeRich(lxw_worksheet *ws, lxw_row_t r, lxw_col_t c, const TCell &cell, const std::vector<TTextRun> &runs)
    {
        std::vector<std::string> texts;
        std::vector<lxw_rich_string_tuple> tuples(runs.size());
        std::vector<lxw_rich_string_tuple *> list;
        // The tuples point into these strings. Without the reserve, growing the vector could move
        // them and leave earlier tuples pointing at freed memory.
        texts.reserve(runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            texts.push_back(runs[i].text.toStdString());
            TCellFormat font = book.style(cell.style);
            // A run states only its differences, so it is laid over the cell's format, the same
            // way a patch is applied to a cell.
            font.apply(runs[i].font);
            tuples[i].format = workbook_add_format(wb); // one per run: runs are few
            fill(tuples[i].format, font);
            tuples[i].string = const_cast<char *>(texts.back().c_str());
            list.push_back(&tuples[i]);
        }
        // The library finds the end of the runs by this null.
        list.push_back(nullptr);
        return worksheet_write_rich_string(ws, r, c, list.data(), format(cell.style));
    }

    // r and c are zero-based here as the library wants them, while the sheet's own methods count
    // from 1, hence the + 1 in the lookups.
    lxw_error writeCell(lxw_worksheet *ws, lxw_row_t r, lxw_col_t c, const TCell &cell)
    {
        lxw_format *f = format(cell.style);
        switch (cell.type) {
        case TCellType::Text:
            // A rich string needs at least two runs for the library, so a single run is written as
            // plain text.
            if (const std::vector<TTextRun> *runs = current->richText(int(r) + 1, int(c) + 1); runs && runs->size() > 1)
                return writeRich(ws, r, c, cell, *runs);
            return worksheet_write_string(ws, r, c, cellText(cell.text, r, c), f);
        case TCellType::Number:
            if (!std::isfinite(cell.number)) // "NAN" in a file other readers refuse
                return f ? worksheet_write_blank(ws, r, c, f) : LXW_NO_ERROR;
            return worksheet_write_number(ws, r, c, cell.number, f);
        case TCellType::Bool:
            return worksheet_write_boolean(ws, r, c, cell.number != 0, f);
        case TCellType::Formula:
            // The result is stored with the formula, so programs that show a file without
            // calculating it have a value to show.
            if (const std::optional<double> v = current->formulaResult(int(r) + 1, int(c) + 1))
                return worksheet_write_formula_num(ws, r, c, cell.text.toUtf8().constData(), f, *v);
            return worksheet_write_formula(ws, r, c, cell.text.toUtf8().constData(), f);
        case TCellType::Empty:
            // An empty cell is written only for its look; without one there is nothing to store.
            return f ? worksheet_write_blank(ws, r, c, f) : LXW_NO_ERROR;
        }
        return LXW_NO_ERROR;
    }

    bool write(const QString &path, QString *error)
    {
        // The library opens the file by its 8-bit name, so the path is put into the file system's
        // encoding.
        const QByteArray file = QFile::encodeName(path);
        lxw_workbook_options opts{};
        opts.use_zip64 = LXW_FALSE;
        wb = workbook_new_opt(file.constData(), &opts);
        if (!wb) {
            if (error)
                *error = QStringLiteral("엑셀 파일을 만들 수 없습니다: %1").arg(path);
            return false;
        }
        lxw_error err = LXW_NO_ERROR;
        for (int i = 0; i < book.sheetCount() && err == LXW_NO_ERROR; ++i) {
            const TWorksheet &sheet = *book.sheet(i);
            current = &sheet;
            lxw_worksheet *ws = workbook_add_worksheet(wb, sheet.name().toUtf8().constData());
            if (!ws) {
                // The library returns only null for a refused sheet, so this code stands for
                // whatever the reason was.
                err = LXW_ERROR_SHEETNAME_ALREADY_USED;
                break;
            }
            if (i == book.m_active)
                worksheet_activate(ws);
            // The two lists grow independently, so the longer one sets the count and the shorter
            // reads as not set beyond its end.
            const size_t cols = std::max(sheet.m_columnStyles.size(), sheet.m_columnWidths.size());
            for (size_t c = 0; c < cols; ++c) {
                const double w = c < sheet.m_columnWidths.size() ? sheet.m_columnWidths[c] : 0;
                const int st = c < sheet.m_columnStyles.size() ? sheet.m_columnStyles[c] : 0;
                if (w > 0 || st > 0)
                    worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), w > 0 ? w : LXW_DEF_COL_WIDTH,
                                         format(st));
            }
            if (sheet.m_defaultRowHeight > 0)
                worksheet_set_default_row(ws, sheet.m_defaultRowHeight, LXW_FALSE);
            for (size_t r = 0; r < sheet.m_rowHeights.size(); ++r)
                if (sheet.m_rowHeights[r] > 0)
                    worksheet_set_row(ws, lxw_row_t(r), sheet.m_rowHeights[r], nullptr);
            if (sheet.m_gridlinesHidden)
                worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);
            if (sheet.m_landscape)
                worksheet_set_landscape(ws);
            if (sheet.m_margins[0] >= 0 || sheet.m_margins[1] >= 0 || sheet.m_margins[2] >= 0 || sheet.m_margins[3] >= 0) {
                // libxlsxwriter takes inches; a negative value keeps its default
                auto inches = [](double pt) { return pt >= 0 ? pt / 72.0 : -1.0; };
                worksheet_set_margins(ws, inches(sheet.m_margins[0]), inches(sheet.m_margins[1]),
                                      inches(sheet.m_margins[2]), inches(sheet.m_margins[3]));
            }
            // Merges must come before the cells. The library writes an empty text into the first
            // cell and blanks into the others, so a merge made afterwards would wipe out the value
            // of its first cell.
            for (const TCellRange &m : sheet.m_merges) {
                const TCell first = sheet.cell(m.row1, m.col1);
                worksheet_merge_range(ws, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1), lxw_row_t(m.row2 - 1),
                                      lxw_col_t(m.col2 - 1), "", format(first.style));
            }
            // The cells the merges cover, marked once: a merge wrote its own blanks there.
            std::vector<std::vector<bool>> merged(sheet.m_rows.size());
            for (const TCellRange &m : sheet.m_merges)
                for (int r = m.row1; r <= m.row2 && size_t(r) <= merged.size(); ++r) {
                    auto &row = merged[size_t(r - 1)];
                    if (row.size() < size_t(m.col2))
                        row.resize(size_t(m.col2), false);
                    for (int c = m.col1; c <= m.col2; ++c)
                        row[size_t(c - 1)] = true;
                }
            for (size_t r = 0; r < sheet.m_rows.size() && err == LXW_NO_ERROR; ++r) {
                const auto &row = sheet.m_rows[r];
                for (size_t c = 0; c < row.size(); ++c) {
                    const TCell &cell = row[c];
                    if (cell.type == TCellType::Empty && cell.style == 0)
                        continue;
                    // Writing an empty cell here would put its own style over the blank from the
                    // merge and break up the look of the block. Cells with a value go on, the
                    // first cell of the block among them.
                    if (cell.type == TCellType::Empty && c < merged[r].size() && merged[r][c])
                        continue;
                    err = writeCell(ws, lxw_row_t(r), lxw_col_t(c), cell);
                    if (err != LXW_NO_ERROR)
                        break;
                }
            }
            for (const TWorksheet::Picture &p : sheet.m_pictures) {
                lxw_image_options io{};
                io.x_scale = p.xScale;
                io.y_scale = p.yScale;
                io.x_offset = int32_t(p.xOffset);
                io.y_offset = int32_t(p.yOffset);
                err = worksheet_insert_image_buffer_opt(ws, lxw_row_t(p.row - 1), lxw_col_t(p.col - 1),
                                                        reinterpret_cast<const unsigned char *>(p.data.constData()),
                                                        size_t(p.data.size()), &io);
                if (err != LXW_NO_ERROR)
                    break;
            }
        }
        const lxw_error closeErr = workbook_close(wb); // frees the workbook in every case
        wb = nullptr;
        // An earlier error is kept, as it lies closer to the cause than the one from closing.
        if (err == LXW_NO_ERROR)
            err = closeErr;
        if (err != LXW_NO_ERROR) {
            if (error)
                *error = QStringLiteral("엑셀 파일을 저장하지 못했습니다: %1 (%2)")
                             .arg(path, QString::fromUtf8(lxw_strerror(err)));
            return false;
        }
        return true;
    }
};

// Writes to a temporary name first and puts it in place only when complete, so the target is
// either the old file or the whole new one. The random part of the name keeps two saves to the
// same target from using one temporary file.
bool TWorkbook::saveAs(const QString &path, QString *error) const
{
    // Reset first, so that after a failed save cutNotice() does not speak of an earlier one.
    m_cutTexts = 0;
    m_firstCutCell.clear();
    const QFileInfo target(path);
    // Beside the target, so the rename stays within one file system and replaces at once.
    const QString temp = target.absoluteDir().filePath(
        QStringLiteral(".%1.%2.part").arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128).left(12)));
    TWorkbookWriter writer(*this);
    QString why;
    bool ok = writer.write(temp, &why);
    // std::rename() replaces an existing file on POSIX systems, which QFile::rename() refuses to
    // do.
    if (ok && std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        ok = false;
        why = QStringLiteral("엑셀 파일을 저장하지 못했습니다: %1 (%2)").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!ok) {
        // The half-written file goes away, and the message is made to name the path the caller
        // knows instead of the temporary one.
        QFile::remove(temp);
        if (error)
            *error = why.replace(temp, path);
        return false;
    }
    m_cutTexts = writer.cutTexts;
    m_firstCutCell = writer.firstCut;
    return true;
}

// Tells about the last save, so it is to be asked after saveAs() or show(). The text is empty when
// nothing was cut.
QString TWorkbook::cutNotice() const
{
    if (m_cutTexts == 0)
        return {};
    // The cell's address is put in last because it holds a sheet name, which may itself contain a
    // percent sign and digit that a later arg() would take for a place to fill.
    return QStringLiteral("한 셀에 들어가는 %1자를 넘는 글자가 있어 %2개 셀은 %1자까지만 저장했습니다.\n(첫 셀: %3)")
        .arg(QLocale(QLocale::Korean).toString(kMaxCellText))
        .arg(m_cutTexts)
        .arg(m_firstCutCell);
}

// Saves to a new file from TExcelFiles and opens it with the desktop's program. A false result can
// also mean that the file was saved but could not be opened; the file is then kept, and the
// message gives its path.
bool TWorkbook::show(const QString &baseName, QString *error)
{
    const QString file = TExcelFiles::newFile(baseName, QStringLiteral("xlsx"), error);
    if (file.isEmpty())
        return false;
    if (!saveAs(file, error)) {
        QFile::remove(file); // made a moment ago for this save
        return false;
    }
    TExcelFiles::noteWritten(file);
    // The file shown before is removed only after the new one has been saved, so a failed save
    // does not lose it.
    if (!m_shownFile.isEmpty())
        TExcelFiles::removeOwnFile(m_shownFile);
    m_shownFile = file;
    if (!TExcelFiles::openWithDesktop(file)) {
        if (error)
            *error = QStringLiteral("엑셀 파일을 열 프로그램이 없습니다: %1").arg(file);
        return false;
    }
    return true;
}
