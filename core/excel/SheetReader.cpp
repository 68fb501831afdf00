/*
 * Reads one sheet of an .xlsx or .xls workbook into a sparse table of cell texts, numbers and
 * dates already turned into the text to show. readAny picks the format from the file's first bytes
 * and passes on to readXlsx, which streams the package's XML parts through handler structs, or to
 * readXls, which asks FreeXL cell by cell. Both feed a TSheetRowsBuilder, which counts cells and
 * text against fixed bounds and whose finish() hands the store to TSheetRows. In an .xlsx the
 * shared strings and styles have to be read before the sheet, since its cells refer to them by
 * index. A crossed bound raises the handler's stop flag, and streamPart or readXls turns it into a
 * message.
 */
#include "core/excel/SheetReader.h"

#include "core/excel/SheetLimits.h"
#include "core/excel/XlsxPackage.h"
#include "core/excel/XmlStream.h"
#include "core/excel/XmlUtil.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <freexl.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

// Styles, workbook and relationships are small; a larger one is a hostile file.
constexpr qint64 kMaxStylesBytes = 64ll * 1024 * 1024;

enum class FileKind { Missing, Xlsx, Xls, Other };

// Goes by the content, not the file name, so an .xls renamed to .xlsx still reaches the right
// reader. Missing also stands for a directory and for a file that cannot be opened.
FileKind sniff(const QString &path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return FileKind::Missing;
    // A file shorter than 8 bytes gives a shorter array, which simply fails the comparisons it is
    // too short for.
    const QByteArray head = f.read(8);
    if (head.startsWith("PK\x03\x04"))
        return FileKind::Xlsx;
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return FileKind::Xls;
    return FileKind::Other;
}

// OOXML writes characters XML cannot hold as _xHHHH_.
QString unescapeOoxml(QString s)
{
    if (!s.contains(QLatin1String("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // The bound i + 6 < size makes sure the closing underscore exists. For "_x000D_" the
        // digits sit at i + 2 to i + 5, give code 13, and the jump of 6 plus the loop's own step
        // lands behind the escape. The output is not scanned again, so "_x005F_x000D_" yields the
        // literal text "_x000D_".
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool ok = false;
            const uint code = s.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Splits a reference such as "AB12" into row 12 and column 28 (A is 1, then 1 * 26 + 2). Only
// capital letters followed by digits pass; "$A$1", "a1" and ranges fail. On false, row and col may
// hold a partial result and must not be used.
bool parseRef(std::string_view ref, int &row, int &col)
{
    row = col = 0;
    size_t i = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
        col = col * 26 + (ref[i] - 'A' + 1);
        // Tested after each letter, not at the end, so a long run of letters cannot overflow the
        // int; the row digits below are held the same way.
        if (col > kMaxCols)
            return false;
        ++i;
    }
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9') {
        row = row * 10 + (ref[i] - '0');
        if (row > kMaxRows)
            return false;
        ++i;
    }
    // All of the text has to be used up and both halves present, so "A", "12" and "A1x" are
    // refused.
    return i == ref.size() && col > 0 && row > 0;
}

// The text a number is shown with: whole values below 1e15 as plain digits, the rest with 15
// significant digits, so that 0.30000000000000004 becomes "0.3". isOwnNumberText predicts this
// output, and the two have to change together.
QString numberText(double v)
{
    // The finite and size tests keep the cast to qint64 in range; the cast also turns -0.0 into
    // "0".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

// True when numberText(strtod(s)) gives s back unchanged: a plain decimal of at most 15
// significant digits without leading or trailing zeros, exponent or "-0". Most numbers
// of a sheet are such, and their text is then taken as it stands.
bool isOwnNumberText(std::string_view s)
{
    size_t i = 0;
    if (i < s.size() && s[i] == '-')
        ++i;
    const size_t intStart = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    const size_t intDigits = i - intStart;
    // Text such as ".5" or "007" would be printed back as "0.5" and "7", so it cannot be taken as
    // it stands.
    if (intDigits == 0 || (intDigits > 1 && s[intStart] == '0'))
        return false;
    const bool zeroInt = s[intStart] == '0';
    // A lone zero before the point is not a significant digit: "0.125" counts three, "10.125"
    // five.
    size_t significant = zeroInt ? 0 : intDigits;
    if (i == s.size())
        return significant <= 15 && !(zeroInt && intStart == 1); // "-0" prints as "0"
    if (s[i] != '.')
        return false;
    ++i;
    const size_t fracStart = i;
    size_t leadingZeros = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    // Refuses what follows the digits ("1.5E3"), a bare point ("1.") and a trailing zero ("1.50",
    // which prints as "1.5").
    if (i != s.size() || i == fracStart || s.back() == '0')
        return false;
    if (zeroInt) {
        while (fracStart + leadingZeros < s.size() && s[fracStart + leadingZeros] == '0')
            ++leadingZeros;
        // The 'g' format stays plain down to 0.0001, which has three zeros after the point; with
        // four, 0.00001 prints as "1e-05".
        if (leadingZeros > 3) // 0.0000x prints with an exponent
            return false;
        // For "0.00125" the fraction has five digits, two of them leading zeros, so three are
        // significant.
        significant = i - fracStart - leadingZeros;
    } else {
        significant += i - fracStart;
    }
    return significant <= 15;
}

// Formats for the ids a workbook may use without spelling them out in its styles. An empty result
// means the id is no date or time known here, and isDateFormat relies on that.
QString builtinFormat(int id)
{
    switch (id) {
    case 14: return QStringLiteral("yyyy-mm-dd");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("yyyy-mm-dd h:mm");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mm:ss.0");
    default: break;
    }
    // The East Asian built-in date formats; Korean sheets show them as plain dates.
    if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return QStringLiteral("yyyy-mm-dd");
    return {};
}

// ---------------------------------------------------------------- date formats

// A date format taken apart once: each piece says what it shows.
class TDatePattern
{
public:
    // Parses the format once so that render can run for many serials without looking at the format
    // again.
    explicit TDatePattern(const QString &format);
    QString render(double serial) const;

private:
    enum class Kind { Literal, Year2, Year4, Month, Minute, Day, DayName, Hour, Second, AmPm, ElapsedHours };
    struct Piece {
        // The defaults let pieces without a width or text, such as AmPm, be pushed with their kind
        // alone.
        Piece(Kind k, int w = 0, const QString &t = QString()) : kind(k), width(w), text(t) {}
        Kind kind;
        int width; // digits (Month: 1, 2, 3 short name, 4 long name)
        QString text; // Literal
    };
    std::vector<Piece> m_pieces;
    bool m_ampm = false;
};

// Walks the format from left to right and turns each run of one letter into a piece: "yyyy-mm-dd
// hh:mm" becomes Year4, "-", Month 2, "-", Day 2, a space, Hour 2, ":" and Minute 2. Only the
// section before the first semicolon counts, as the later ones are for negative, zero and text
// values.
TDatePattern::TDatePattern(const QString &format)
{
    const QString fmt = format.section(u';', 0, 0);
    // Looked up ahead of the scan because it changes how hours are shown, while the mark itself
    // may come after them, as in "h:mm AM/PM".
    m_ampm = fmt.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive);
    // Joins neighbouring literal characters into one piece, so quoted text does not become a piece
    // per letter.
    auto literal = [this](const QString &t) {
        if (!m_pieces.empty() && m_pieces.back().kind == Kind::Literal)
            m_pieces.back().text += t;
        else
            m_pieces.push_back({Kind::Literal, 0, t});
    };
    bool quoted = false;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < fmt.size();) {
        const QChar ch = fmt[i];
        if (quoted) {
            if (ch == u'"')
                quoted = false;
            else
                literal(ch);
            ++i;
            continue;
        }
        if (ch == u'"') {
            quoted = true;
            ++i;
            continue;
        }
        if (ch == u'\\' && i + 1 < fmt.size()) {
            literal(fmt[i + 1]);
            i += 2;
            continue;
        }
        // Bracketed parts hold colours, locales and conditions, which show nothing; of them only
        // elapsed hours ("[h]") give a piece. An unclosed bracket ends the parse with the pieces
        // found so far.
        if (ch == u'[') {
            const qsizetype end = fmt.indexOf(u']', i);
            if (end < 0)
                break;
            if (fmt.mid(i + 1, end - i - 1).toLower().startsWith(u'h'))
                m_pieces.push_back({Kind::ElapsedHours});
            i = end + 1;
            continue;
        }
        // Has to come before the letter runs, or the M of the mark would be taken for a month.
        if (fmt.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            m_pieces.push_back({Kind::AmPm});
            i += 5;
            continue;
        }
        const QChar lower = ch.toLower();
        qsizetype n = 1;
        // The run ignores case, so "YYYY" and "yyyy" parse alike.
        while (i + n < fmt.size() && fmt[i + n].toLower() == lower)
            ++n;
        const int w = int(std::min<qsizetype>(n, 4));
        if (lower == u'y') {
            m_pieces.push_back({n <= 2 ? Kind::Year2 : Kind::Year4});
            lastWasHour = false;
        } else if (lower == u'm') {
            // Minutes right after hours or right before seconds; months otherwise.
            bool minute = lastWasHour;
            // Looks past separators to the next letter. In "mm:ss" it meets the s and the m means
            // minutes; in "mm-dd" it stops at the d and the m stays a month. In "h:mm" the hour
            // before it has already settled the matter.
            for (qsizetype k = i + n; k < fmt.size(); ++k) {
                const QChar c = fmt[k].toLower();
                if (c == u's') {
                    minute = true;
                    break;
                }
                if (c.isLetter())
                    break;
            }
            // Three or more m's can only be a month name, so they stay a month even next to hours
            // or seconds.
            if (minute && n <= 2)
                m_pieces.push_back({Kind::Minute, int(n)});
            else
                m_pieces.push_back({Kind::Month, w});
            lastWasHour = false;
        } else if (lower == u'd') {
            m_pieces.push_back({n <= 2 ? Kind::Day : Kind::DayName, int(std::min<qsizetype>(n, 4))});
            lastWasHour = false;
        } else if (lower == u'h') {
            m_pieces.push_back({Kind::Hour, n >= 2 ? 2 : 1});
            lastWasHour = true;
        } else if (lower == u's') {
            m_pieces.push_back({Kind::Second, n >= 2 ? 2 : 1});
            lastWasHour = false;
        } else if (lower == u'e') {
            // In East Asian formats e is a year letter; it is shown as the full Gregorian year.
            m_pieces.push_back({Kind::Year4});
        } else if (ch != u'@') {
            literal(fmt.mid(i, n)); // separators keep the hour context ("h:mm")
        }
        i += n;
    }
}

// The whole part of a serial is the day and the fraction the time: 43831.5 is 2020-01-01 12:00.
// Two base dates bridge the invented leap day: serial 59 counts from 1899-12-31 to 1900-02-28,
// serial 61 from 1899-12-30 to 1900-03-01. A negative, too large or non-finite serial gives an
// empty text, which finishCell takes as the sign to show the plain number instead.
QString TDatePattern::render(double serial) const
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466) // up to 9999-12-31
        return {};
    double days = std::floor(serial);
    qint64 msecs = qint64(std::llround((serial - days) * 86400000.0));
    // A fraction like 0.999999999999 rounds up to a full day of milliseconds, which is no valid
    // time of day; it is carried over to midnight of the next day.
    if (msecs >= 86400000) {
        msecs -= 86400000;
        days += 1;
    }
    // Serial 60 is the day the 1900 leap-year error invented; later serials count it.
    const QDate date = days >= 61 ? QDate(1899, 12, 30).addDays(qint64(days)) : QDate(1899, 12, 31).addDays(qint64(days));
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(msecs));
    // Month names come out in English and weekday names in Korean, whatever the system's locale:
    // "mmm" gives "Jan", "dddd" gives "수요일". Being static, the locales are built once and not for
    // each cell.
    static const QLocale english(QLocale::English);
    static const QLocale korean(QLocale::Korean);
    QString out;
    // Pads only at width 2, so a 7 is "07" for "dd" and "7" for "d".
    auto number = [&out](int v, int width) {
        if (width == 2 && v < 10)
            out += u'0';
        out += QString::number(v);
    };
    for (const Piece &p : m_pieces) {
        switch (p.kind) {
        case Kind::Literal: out += p.text; break;
        // The width of 2 keeps the zero of early years: 2005 gives 5 and is shown as "05".
        case Kind::Year2: number(date.year() % 100, 2); break;
        case Kind::Year4: out += QString::number(date.year()); break;
        case Kind::Minute: number(time.minute(), p.width); break;
        case Kind::Month:
            if (p.width <= 2)
                number(date.month(), p.width);
            else
                out += english.monthName(date.month(), p.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case Kind::Day: number(date.day(), p.width); break;
        case Kind::DayName:
            out += korean.dayName(date.dayOfWeek(), p.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case Kind::Hour: {
            int h = time.hour();
            if (m_ampm) {
                // On the 12-hour clock 0 and 12 both show as 12, and 13 as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            number(h, p.width);
            break;
        }
        case Kind::Second: number(time.second(), p.width); break;
        case Kind::AmPm: out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
        // Counts the days in, so 1.5 shows 36 hours. It uses the days after the carry above, which
        // keeps it in step with the time.
        case Kind::ElapsedHours: out += QString::number(qint64(days) * 24 + time.hour()); break;
        }
    }
    return out;
}

// A date style of the sheet with the texts it has given, since sheets repeat their dates.
struct TDateStyle {
    explicit TDateStyle(const QString &format) : pattern(format) {}
    TDatePattern pattern;
    std::unordered_map<double, QString> texts;

    // Gives the text for a serial from the cache, rendering it at first sight. The reference holds
    // only until the next call, which may empty the map, so a caller has to use or copy it at
    // once. The serial must not be NaN: it never equals itself, so it would never be found again
    // and would add an entry per call.
    const QString &text(double serial)
    {
        auto it = texts.find(serial);
        if (it != texts.end())
            return it->second;
        // Keeps a column of ever different timestamps from growing the cache without end; emptying
        // it costs no more than rendering some texts again.
        if (texts.size() >= 65536)
            texts.clear();
        return texts.emplace(serial, pattern.render(serial)).first->second;
    }
};

// A cell's style number leads through dateStyle to an entry of dates. The extra step lets many
// cell styles with one format share a single parsed pattern and its cache.
struct Styles {
    std::vector<int> dateStyle;      // per cellXfs index: index into dates, or -1
    std::vector<TDateStyle> dates;   // one per distinct date format
};

// Finds out which cell styles show dates. A failure here is not an error for the read: a missing,
// oversized or unparsable part leaves the tables empty, and date cells then appear as their serial
// numbers.
Styles readStyles(const TXlsxPackage &pkg)
{
    Styles st;
    QByteArray bytes;
    if (pkg.stylesPart().isEmpty() || !pkg.readPart(pkg.stylesPart(), bytes, nullptr, kMaxStylesBytes))
        return st; // without styles every number is a plain number
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size())))
        return st;
    QHash<int, QString> custom;
    for (pugi::xml_node f : XmlUtil::children(XmlUtil::child(doc.document_element(), "numFmts"), "numFmt"))
        custom.insert(f.attribute("numFmtId").as_int(), QString::fromUtf8(f.attribute("formatCode").value()));
    // Maps each date format to its place in st.dates, so a format used by several cell styles is
    // parsed once.
    QHash<QString, int> known;
    for (pugi::xml_node xf : XmlUtil::children(XmlUtil::child(doc.document_element(), "cellXfs"), "xf")) {
        const int id = xf.attribute("numFmtId").as_int();
        // A format written in the file goes before the built-in one of the same id.
        QString fmt = custom.contains(id) ? custom.value(id) : builtinFormat(id);
        if (!TSheetReader::isDateFormat(id, fmt)) {
            // Styles that are no dates need their entry too: a cell names its style by position,
            // and a skipped one would shift all that follow.
            st.dateStyle.push_back(-1);
            continue;
        }
        if (fmt.isEmpty())
            fmt = builtinFormat(14);
        auto it = known.constFind(fmt);
        if (it == known.constEnd()) {
            it = known.insert(fmt, int(st.dates.size()));
            st.dates.emplace_back(fmt);
        }
        st.dateStyle.push_back(it.value());
    }
    return st;
}

} // namespace

// ---------------------------------------------------------------- the sparse store

struct TSheetRows::Store {
    // Marks a cell whose text is an entry of shared; its offset is then that entry's index and its
    // length is unused.
    static constexpr quint32 kShared = 0xFFFFFFFFu;
    struct Cell {
        qint32 row, col; // 1-based
        quint32 block;   // index into blocks, or kShared: offset is the shared string's index
        quint32 offset, length;
    };
    std::vector<Cell> cells;       // by row, then column
    std::vector<quint32> rowStart; // rowStart[i]: first cell of sheet row i + 1; one more at the end
    // Packing texts into large blocks saves a separate string allocation per cell; offset and
    // length count UTF-16 units within one block.
    std::vector<QString> blocks;   // texts of the cells back to back
    std::vector<QString> shared;

    QString text(const Cell &c) const
    {
        if (c.block == kShared)
            return shared[c.offset];
        return blocks[c.block].mid(c.offset, c.length);
    }
    // Binary search within the row's slice of cells. It relies on rowStart and on cells being
    // sorted with no column twice in a row, which holds once finish() has run. An absent cell
    // gives null.
    const Cell *find(int row, int col) const
    {
        // rowStart has one entry more than there are rows, so a row equal to its size already lies
        // past the end; an empty rowStart refuses every row.
        if (row < 1 || size_t(row) >= rowStart.size())
            return nullptr;
        const Cell *b = cells.data() + rowStart[size_t(row - 1)];
        const Cell *e = cells.data() + rowStart[size_t(row)];
        const Cell *it = std::lower_bound(b, e, col, [](const Cell &c, int v) { return c.col < v; });
        return it != e && it->col == col ? it : nullptr;
    }
};

// Collects the cells of one sheet as they are read, within the reader's bounds.
class TSheetRowsBuilder
{
public:
    // Which bound was crossed. The add functions only return false; limit() then tells
    // limitMessage what to say.
    enum class Limit { None, Cells, Text };

    // The shared strings have to be handed over here, since addShared looks at the entry itself
    // and the builder has no other way to take them.
    explicit TSheetRowsBuilder(std::vector<QString> shared = {}) : m_store(std::make_shared<TSheetRows::Store>())
    {
        m_store->shared = std::move(shared);
    }
    // Only a hint, taken from what the file claims about its size, so it is capped at 2^20 cells;
    // a false claim cannot force a huge allocation.
    void reserve(qsizetype cells) { m_store->cells.reserve(size_t(std::min<qsizetype>(cells, 1 << 20))); }
    Limit limit() const { return m_limit; }
    const std::vector<QString> &shared() const { return m_store->shared; }

    // The index must lie within shared(); finishCell checks that. An empty string stores no cell
    // yet returns true, because false is kept for a crossed bound. The text itself is not counted
    // again, however many cells refer to it.
    bool addShared(int row, int col, quint32 index)
    {
        if (m_store->shared[index].isEmpty())
            return true;
        return push(row, col, TSheetRows::Store::kShared, index, 0);
    }
    bool addText(int row, int col, QStringView text)
    {
        if (text.isEmpty())
            return true;
        // Must come before the offset is taken, as room() may open a new block and the text then
        // starts at 0 in that one.
        if (!room(text.size()))
            return false;
        QString &b = m_store->blocks.back();
        const quint32 off = quint32(b.size());
        b.append(text);
        return push(row, col, quint32(m_store->blocks.size() - 1), off, quint32(text.size()));
    }
    // Takes number text straight from the XML bytes, without building a QString for each cell
    // first.
    bool addLatin1(int row, int col, const char *p, size_t n)
    {
        if (n == 0)
            return true;
        if (!room(qsizetype(n)))
            return false;
        QString &b = m_store->blocks.back();
        const quint32 off = quint32(b.size());
        b.append(QLatin1String(p, qsizetype(n)));
        return push(row, col, quint32(m_store->blocks.size() - 1), off, quint32(n));
    }

    // Turns the collected cells into the form that find() and the row functions need: sorted, one
    // entry per position, with an index of row starts. The result shares the store with this
    // builder, so nothing may be added afterwards.
    TSheetRows finish()
    {
        auto &cells = m_store->cells;
        if (!m_sorted) {
            // Rows or cells out of order: the later of two writes to one cell stands.
            std::stable_sort(cells.begin(), cells.end(), [](const auto &a, const auto &b) {
                return a.row != b.row ? a.row < b.row : a.col < b.col;
            });
            // Squeezes out duplicates in place. The stable sort left equal positions in the order
            // they were written, so overwriting the kept entry leaves the last one.
            size_t w = 0;
            for (size_t r = 0; r < cells.size(); ++r) {
                if (w > 0 && cells[w - 1].row == cells[r].row && cells[w - 1].col == cells[r].col)
                    cells[w - 1] = cells[r];
                else
                    cells[w++] = cells[r];
            }
            cells.resize(w);
        }
        cells.shrink_to_fit();
        const int rows = cells.empty() ? 0 : cells.back().row;
        auto &starts = m_store->rowStart;
        // With cells in rows 1, 1 and 3 this becomes 0, 2, 2, 3: row 1 is cells 0 to 1, row 2 is
        // empty because its start equals the next one, and row 3 is cell 2. The closing entry lets
        // the last row be cut out like any other.
        starts.assign(size_t(rows) + 1, 0);
        size_t k = 0;
        for (int r = 1; r <= rows; ++r) {
            starts[size_t(r - 1)] = quint32(k);
            while (k < cells.size() && cells[k].row == r)
                ++k;
        }
        starts[size_t(rows)] = quint32(cells.size());
        TSheetRows out;
        out.d = m_store;
        return out;
    }

    // One cell's text past kMaxCellBytes.
    void refuseText() { m_limit = Limit::Text; }

    // Counts text of the shared strings against the bound as well.
    bool countSharedText(qsizetype units)
    {
        m_units += units;
        if (m_units > TSheetReader::kMaxTextUnits) {
            m_limit = Limit::Text;
            return false;
        }
        return true;
    }

private:
    static constexpr qsizetype kBlock = 1 << 20;

    // Counts the text, then makes sure the last block can take it whole; a text never spans two
    // blocks. Since the space is reserved beforehand, appending does not reallocate a block. A
    // text longer than kBlock gets a block of its own size.
    bool room(qsizetype n)
    {
        if (!countSharedText(n))
            return false;
        auto &blocks = m_store->blocks;
        if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < n) {
            blocks.emplace_back();
            blocks.back().reserve(std::max(kBlock, n));
        }
        return true;
    }

    bool push(int row, int col, quint32 block, quint32 off, quint32 len)
    {
        auto &cells = m_store->cells;
        if (qsizetype(cells.size()) >= TSheetReader::kMaxCells) {
            m_limit = Limit::Cells;
            return false;
        }
        if (!cells.empty() && m_sorted) {
            const auto &l = cells.back();
            // The strict comparison makes a repeated position count as unsorted as well, so
            // finish() also removes duplicates. Once false, the flag stays false.
            m_sorted = l.row < row || (l.row == row && l.col < col);
        }
        cells.push_back({row, col, block, off, len});
        return true;
    }

    std::shared_ptr<TSheetRows::Store> m_store;
    qsizetype m_units = 0;
    bool m_sorted = true;
    Limit m_limit = Limit::None;
};

// Rows up to the last one holding a cell; empty rows in between count, those after it do not. A
// default-made object has no store and gives 0.
qsizetype TSheetRows::size() const { return d && !d->rowStart.empty() ? qsizetype(d->rowStart.size() - 1) : 0; }

qsizetype TSheetRows::cellCount() const { return d ? qsizetype(d->cells.size()) : 0; }

// Row and column count from 1 here, unlike the index of cells() and operator[]. An empty text
// stands for an absent cell as well as for a position off the sheet.
QString TSheetRows::cell(int row, int col) const
{
    if (!d)
        return {};
    const Store::Cell *c = d->find(row, col);
    return c ? d->text(*c) : QString();
}

// The index counts from 0, so index 0 is sheet row 1, while the columns in the result count from
// 1. Only filled cells are listed.
QList<TSheetRows::Cell> TSheetRows::cells(qsizetype index) const
{
    QList<Cell> out;
    if (index < 0 || index >= size())
        return out;
    for (quint32 k = d->rowStart[size_t(index)]; k < d->rowStart[size_t(index + 1)]; ++k)
        out.append({d->cells[k].col, d->text(d->cells[k])});
    return out;
}

// Gives the row as a dense list in which position 0 is column A. With only B and D filled the list
// has four entries, the first and third empty. It ends at the last filled column, so rows differ
// in length and a row without cells is an empty list.
QStringList TSheetRows::operator[](qsizetype index) const
{
    QStringList out;
    if (index < 0 || index >= size())
        return out;
    const quint32 b = d->rowStart[size_t(index)], e = d->rowStart[size_t(index + 1)];
    if (b == e)
        return out;
    // The cells are sorted, so the column of the row's last cell is the length of the list.
    out.reserve(d->cells[e - 1].col);
    for (quint32 k = b; k < e; ++k) {
        while (out.size() < d->cells[k].col - 1)
            out.append(QString());
        out.append(d->text(d->cells[k]));
    }
    return out;
}

QList<QStringList> TSheetRows::toList() const
{
    QList<QStringList> out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append((*this)[i]);
    return out;
}

// Compares the dense form of each row, so trailing empty strings in other make a row differ.
bool TSheetRows::operator==(const QList<QStringList> &other) const
{
    if (other.size() != size())
        return false;
    for (qsizetype i = 0; i < size(); ++i)
        if ((*this)[i] != other[i])
            return false;
    return true;
}

// ---------------------------------------------------------------- streaming the parts

namespace {

QString tooLargeMessage(const QString &path)
{
    return QStringLiteral("시트가 너무 커서 읽을 수 없습니다.\n%1\n(압축을 푼 크기가 %2 MB를 넘습니다)")
        .arg(QFileInfo(path).fileName())
        .arg(TSheetReader::kMaxSheetBytes / (1024 * 1024));
}

// Any limit other than Cells gets the message about too much text.
QString limitMessage(const QString &path, TSheetRowsBuilder::Limit limit)
{
    if (limit == TSheetRowsBuilder::Limit::Cells)
        return QStringLiteral("셀이 너무 많아 읽을 수 없습니다.\n%1\n(채워진 셀이 %2개를 넘습니다)")
            .arg(QFileInfo(path).fileName())
            .arg(QLocale(QLocale::Korean).toString(qlonglong(TSheetReader::kMaxCells)));
    return QStringLiteral("글자가 너무 많아 읽을 수 없습니다.\n%1\n(글자 수가 %2자를 넘습니다)")
        .arg(QFileInfo(path).fileName())
        .arg(QLocale(QLocale::Korean).toString(qlonglong(TSheetReader::kMaxTextUnits)));
}

// The text of a shared or inline string item: its <t>, or its runs' <t> joined; phonetic
// guides (<rPh>) are not part of the value. Depths count from the item's own element.
struct TItemText {
    // No cell of a spreadsheet holds more than 32,767 characters; far more is no sheet.
    static constexpr size_t kMaxCellBytes = 4 * 1024 * 1024;
    // Collected as raw UTF-8 and decoded only in value(), so a character split between two calls
    // of add() still comes out whole.
    std::string text;
    int depth = 0;        // 1 inside the item itself
    bool inRun = false;   // inside a direct <r>
    bool runHadT = false; // the run's first <t> is taken
    bool inT = false;

    // Called once the item's own start tag has been seen, hence depth 1 and not 0.
    void begin()
    {
        text.clear();
        depth = 1;
        inRun = runHadT = inT = false;
    }
    void start(std::string_view name)
    {
        ++depth;
        // Only two places count: a <t> directly in the item, and the first <t> of a run directly
        // in it. The <t> of a phonetic guide also lies at depth 3, but outside a run, and is
        // passed over.
        if (depth == 2 && name == "t") {
            inT = true;
        } else if (depth == 2 && name == "r") {
            inRun = true;
            runHadT = false;
        } else if (depth == 3 && inRun && name == "t" && !runHadT) {
            inT = true;
            runHadT = true;
        }
    }
    // True when the item itself ends.
    bool end()
    {
        // At depth 2 the closing tag belongs to a direct child, so a run that was open ends here.
        if (depth == 2)
            inRun = false;
        inT = false;
        return --depth == 0;
    }
    // False when the text grows past kMaxCellBytes.
    bool add(const char *p, size_t n)
    {
        // Text outside a <t>, such as white space between tags, is dropped and counts as success.
        if (!inT)
            return true;
        if (text.size() + n > kMaxCellBytes)
            return false;
        text.append(p, n);
        return true;
    }
    QString value() const { return unescapeOoxml(QString::fromUtf8(text.data(), qsizetype(text.size()))); }
};

// Gathers the shared strings, the <si> elements directly below the root. Each one adds an entry,
// even an empty one, because cells refer to them by position.
struct TSharedStringsHandler {
    explicit TSharedStringsHandler(TSheetRowsBuilder *l) : limits(l) {}
    TSheetRowsBuilder *limits;
    std::vector<QString> strings;
    TItemText item;
    int depth = 0;
    bool inItem = false;
    bool stop = false;

    void start(std::string_view name, const std::vector<TXmlStream::Attr> &)
    {
        ++depth;
        // Within an item its tags go to TItemText alone, which keeps its own depth; the depth here
        // goes on counting so that streamPart can check the balance at the end.
        if (inItem)
            item.start(name);
        else if (depth == 2 && name == "si") {
            inItem = true;
            item.begin();
        }
    }
    void end(std::string_view)
    {
        --depth;
        if (inItem && item.end()) {
            inItem = false;
            strings.push_back(item.value());
            stop = stop || !limits->countSharedText(strings.back().size());
        }
    }
    void text(const char *p, size_t n)
    {
        if (inItem && !item.add(p, n)) {
            limits->refuseText();
            stop = true;
        }
    }
};

// Follows the sheet's XML by depth: rows lie one level below <sheetData>, cells two, and the
// formula, value and inline string of a cell three. A cell is gathered in v, type, style and item
// while it is open and written out by finishCell at its end tag.
struct TSheetHandler {
    TSheetHandler(TSheetRowsBuilder &o, Styles &s) : out(o), styles(s) {}
    TSheetRowsBuilder &out;
    Styles &styles;
    int depth = 0;
    int dataDepth = 0; // depth of <sheetData>, 0 outside
    // The current position. It outlives the row or cell, because one without its own number takes
    // the place after the last.
    int rowNo = 0, colNo = 0;
    // rowsDone is set for good once a row falls past the last sheet row; rowDone holds for the
    // current row only.
    bool inRow = false, rowsDone = false, rowDone = false;
    bool inCell = false, inV = false, haveV = false, inIs = false, haveIs = false, haveF = false;
    // The cells (row, column) whose formula carries no value the program that wrote the
    // file computed: the reader cannot compute it, and an import must not take it for 0.
    QList<QPair<int, int>> uncached;
    std::string type, v;
    int style = 0;
    TItemText item;
    bool stop = false;

    void start(std::string_view name, const std::vector<TXmlStream::Attr> &attrs)
    {
        ++depth;
        // Everything inside <is> belongs to the inline string, whatever its name. The depth above
        // has already been counted, and end() takes it back in the same way.
        if (inIs) {
            item.start(name);
            return;
        }
        // Outside <sheetData> only the declared dimension is of interest. It comes before the data
        // in a sheet, so the space can be reserved before the first cell.
        if (dataDepth == 0) {
            if (depth == 2 && name == "sheetData")
                dataDepth = depth;
            else if (depth == 2 && name == "dimension")
                reserveFrom(attrs);
            return;
        }
        if (depth == dataDepth + 1 && name == "row" && !rowsDone) {
            inRow = true;
            rowDone = false;
            int r = 0;
            for (const auto &a : attrs)
                if (a.name == "r")
                    r = std::atoi(std::string(a.value).c_str());
            // A missing or impossible number gives the row after the previous one: a bare <row>
            // following row 5 is row 6.
            rowNo = (r >= 1 && r <= kMaxRows) ? r : rowNo + 1;
            colNo = 0;
            if (rowNo > kMaxRows) {
                rowsDone = true;
                inRow = false;
            }
        } else if (inRow && !rowDone && depth == dataDepth + 2 && name == "c") {
            inCell = true;
            // The handler is reused for each cell, so what the last one left is cleared here. item
            // is not, which is why finishCell asks haveIs.
            haveV = haveIs = haveF = false;
            type.clear();
            v.clear();
            style = 0;
            bool hasRef = false;
            for (const auto &a : attrs) {
                if (a.name == "r") {
                    int rr = 0, cc = 0;
                    // Only the column is taken from the reference; the row stays that of the
                    // enclosing <row>.
                    if (parseRef(a.value, rr, cc)) {
                        colNo = cc;
                        hasRef = true;
                    }
                } else if (a.name == "t") {
                    type = a.value;
                } else if (a.name == "s") {
                    style = std::atoi(std::string(a.value).c_str());
                }
            }
            // A cell without a usable reference stands right of the previous one: after C it is D.
            if (!hasRef)
                ++colNo;
            if (colNo > kMaxCols) {
                rowDone = true; // the rest of the row lies past the last column
                inCell = false;
            }
        } else if (inCell && depth == dataDepth + 3) {
            // Only the presence of a formula is noted; its text is not kept.
            if (name == "f") {
                haveF = true;
            } else if (name == "v" && !haveV) {
                inV = haveV = true;
            } else if (name == "is" && !haveIs) {
                inIs = haveIs = true;
                item.begin();
            }
        }
    }

    void end(std::string_view)
    {
        // The end tag of <is> itself makes item.end() true; the tags within it only lower the
        // depth.
        if (inIs) {
            if (item.end())
                inIs = false;
            --depth;
            return;
        }
        if (inV && depth == dataDepth + 3)
            inV = false;
        else if (inCell && depth == dataDepth + 2) {
            inCell = false;
            finishCell();
        } else if (inRow && depth == dataDepth + 1)
            inRow = false;
        else if (dataDepth && depth == dataDepth)
            dataDepth = 0;
        --depth;
    }

    void text(const char *p, size_t n)
    {
        bool fits = true;
        if (inV) {
            fits = v.size() + n <= TItemText::kMaxCellBytes;
            if (fits)
                v.append(p, n);
        } else if (inIs) {
            fits = item.add(p, n);
        }
        // Leaves the reason with the builder and only raises stop; the callback in streamPart sees
        // it and ends the read.
        if (!fits) {
            out.refuseText();
            stop = true;
        }
    }

    // Turns a dimension like "A1:Q50" into a hint of 50 * 17 = 850 cells. The product is taken in
    // qsizetype because a full grid would overflow an int. A single cell or an unreadable range
    // gives no hint, which does no harm.
    void reserveFrom(const std::vector<TXmlStream::Attr> &attrs)
    {
        for (const auto &a : attrs) {
            if (a.name != "ref")
                continue;
            const size_t colon = a.value.find(':');
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            if (colon == std::string_view::npos || !parseRef(a.value.substr(0, colon), r1, c1)
                || !parseRef(a.value.substr(colon + 1), r2, c2))
                return;
            out.reserve(qsizetype(std::abs(r2 - r1) + 1) * (std::abs(c2 - c1) + 1));
        }
    }

    void add(const QString &text)
    {
        stop = stop || !out.addText(rowNo, colNo, text);
    }

    // Turns the gathered cell into text according to its type; a type not named here, or none at
    // all, is read as a number. An empty value stores nothing.
    void finishCell()
    {
        if (haveF && v.empty() && uncached.size() < TSheetData::kMaxUncachedNoted)
            uncached.push_back({rowNo, colNo});
        const char *t = type.c_str();
        if (std::strcmp(t, "s") == 0) {
            char *end = nullptr;
            const long i = std::strtol(v.c_str(), &end, 10);
            // An index that is not a number or lies outside the shared strings leaves the cell
            // empty and does not fail the sheet.
            if (end != v.c_str() && i >= 0 && size_t(i) < out.shared().size())
                stop = stop || !out.addShared(rowNo, colNo, quint32(i));
        } else if (std::strcmp(t, "inlineStr") == 0) {
            // An empty inline string (no <is>) holds nothing; the item still holds the
            // previous cell's text.
            if (haveIs)
                add(item.value());
        } else if (std::strcmp(t, "b") == 0) {
            if (!v.empty())
                add(v == "0" ? QStringLiteral("FALSE") : QStringLiteral("TRUE"));
        } else if (std::strcmp(t, "str") == 0 || std::strcmp(t, "e") == 0) {
            // Error cells keep their code, such as "#DIV/0!", as ordinary text.
            add(unescapeOoxml(QString::fromUtf8(v.data(), qsizetype(v.size()))));
        } else if (std::strcmp(t, "d") == 0) {
            // An ISO date such as "2020-01-05T00:00:00" gets a space for the T and loses the nine
            // characters of a midnight time, leaving "2020-01-05".
            QString text = QString::fromUtf8(v.data(), qsizetype(v.size())).replace(u'T', u' ');
            if (text.endsWith(QLatin1String(" 00:00:00")))
                text.chop(9);
            add(text);
        } else if (!v.empty()) {
            // A style number outside the table, or a table left empty by readStyles, means a plain
            // number.
            const int ds = (style >= 0 && size_t(style) < styles.dateStyle.size()) ? styles.dateStyle[size_t(style)] : -1;
            // The quick way for number text that numberText would give back unchanged: no parsing
            // and no QString. Dates must not take it, as their serial still has to be rendered.
            if (ds < 0 && isOwnNumberText(v)) {
                stop = stop || !out.addLatin1(rowNo, colNo, v.data(), v.size());
                return;
            }
            char *end = nullptr;
            const double num = std::strtod(v.c_str(), &end);
            // Nothing of the value reads as a number, so it is kept as text and not lost.
            if (end == v.c_str()) {
                add(QString::fromUtf8(v.data(), qsizetype(v.size())));
                return;
            }
            if (ds >= 0 && std::isfinite(num)) {
                const QString &text = styles.dates[size_t(ds)].text(num);
                // An empty text means the serial lies outside the calendar; the cell then falls
                // through to its plain number.
                if (!text.isEmpty()) {
                    add(text);
                    return;
                }
            }
            add(numberText(num));
        }
    }
};

// Streams one part of the package through the scanner into the handler. False with a
// Korean message in *error (the handler's own stop gives `stopMessage`).
template <class Handler>
bool streamPart(const TXlsxPackage &pkg, const QString &path, const QString &part, Handler &h,
                const std::function<QString()> &stopMessage, QString *error)
{
    TXmlStream xml;
    bool xmlOk = true;
    bool tooLarge = false;
    QString why;
    const bool ok = pkg.readPartStream(
        part, TSheetReader::kMaxSheetBytes,
        [&](const char *data, qsizetype n) {
            xmlOk = xml.feed(data, size_t(n), h);
            return xmlOk && !h.stop;
        },
        &why, &tooLarge);
    // The order of these checks picks the message. Size, the handler's stop and XML errors each
    // have a text of their own and are asked first; what remains is a failure to read the part,
    // explained by why.
    if (tooLarge) {
        if (error)
            *error = tooLargeMessage(path);
        return false;
    }
    if (h.stop) {
        if (error)
            *error = stopMessage();
        return false;
    }
    // The scanner's finish() is asked only after a complete read, since a broken-off one would not
    // end cleanly anyway. A depth other than 0 means that start and end tags did not match up; the
    // scanner may have no error text for that, hence "unbalanced".
    if (!xmlOk || (ok && !xml.finish(h)) || (ok && h.depth != 0)) {
        if (error)
            *error = excelDamagedMessage(path, QStringLiteral("XML 오류: %1 (%2)")
                                                   .arg(part, QString::fromUtf8(xml.error() ? xml.error() : "unbalanced")));
        return false;
    }
    if (!ok) {
        if (error)
            *error = excelDamagedMessage(path, why);
        return false;
    }
    return true;
}

bool readXlsx(const QString &path, const QString &sheet, TSheetData &out, QString *error, bool namesOnly)
{
    TXlsxPackage pkg;
    if (!pkg.open(path, error))
        return false;
    out.sheets = pkg.sheetNames();
    if (namesOnly)
        return true;
    // An empty sheet name stands for the first sheet.
    const int index = sheet.isEmpty() ? 0 : pkg.sheetIndex(sheet);
    if (index < 0) {
        if (error)
            *error = QStringLiteral("'%1' 시트를 찾을 수 없습니다.").arg(sheet);
        return false;
    }
    out.sheetName = pkg.sheets()[index].name;

    // Serves only as a counter while the shared strings are read: the real builder wants the
    // finished list in its constructor and so cannot exist yet.
    TSheetRowsBuilder limits;
    std::vector<QString> shared;
    if (!pkg.sharedStringsPart().isEmpty() && pkg.hasPart(pkg.sharedStringsPart())) {
        TSharedStringsHandler h(&limits);
        if (!streamPart(pkg, path, pkg.sharedStringsPart(), h, [&] { return limitMessage(path, limits.limit()); }, error))
            return false;
        shared = std::move(h.strings);
    }
    Styles styles = readStyles(pkg);

    TSheetRowsBuilder builder(std::move(shared));
    // The shared strings' text counts against the same bound as the cells' own.
    qsizetype sharedUnits = 0;
    for (const QString &s : builder.shared())
        sharedUnits += s.size();
    // The new builder starts its count at zero, so the sum is entered again. The result needs no
    // check, as the same total has just passed the same bound in limits.
    builder.countSharedText(sharedUnits);
    TSheetHandler h(builder, styles);
    if (!streamPart(pkg, path, pkg.sheets()[index].part, h, [&] { return limitMessage(path, builder.limit()); }, error))
        return false;
    out.rows = builder.finish();
    out.uncachedFormulas = std::move(h.uncached);
    return true;
}

// Reads an .xls through FreeXL. It asks for every position of the sheet's rectangle, but only
// non-empty texts are stored. out.uncachedFormulas is left empty for this format.
bool readXls(const QString &path, const QString &sheet, TSheetData &out, QString *error, bool namesOnly)
{
    const void *h = nullptr;
    const int rc = freexl_open(QFile::encodeName(path).constData(), &h);
    if (rc != FREEXL_OK || !h) {
        if (h)
            freexl_close(h);
        if (error)
            *error = excelDamagedMessage(path, QStringLiteral("xls 오류 %1").arg(rc));
        return false;
    }
    // Closes the workbook on each return from here on, the error paths included.
    struct Closer {
        const void *h;
        ~Closer() { freexl_close(h); }
    } closer{h};
    unsigned int password = 0;
    // The answer is OBFUSCATED or PLAIN, never 0.
    if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED) {
        if (error)
            *error = QStringLiteral("암호가 걸린 엑셀 파일은 읽을 수 없습니다.\n%1").arg(QFileInfo(path).fileName());
        return false;
    }
    unsigned int count = 0;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
        if (error)
            *error = excelDamagedMessage(path, QStringLiteral("시트 없음"));
        return false;
    }
    for (unsigned int i = 0; i < count && i < 65535; ++i) {
        const char *name = nullptr;
        out.sheets << ((freexl_get_worksheet_name(h, (unsigned short)i, &name) == FREEXL_OK && name)
                           ? QString::fromUtf8(name)
                           : QStringLiteral("Sheet%1").arg(i + 1));
    }
    if (namesOnly)
        return true;
    int index = 0;
    if (!sheet.isEmpty()) {
        index = -1;
        // The comparison ignores case; if several names matched, the last one would be taken.
        for (int i = 0; i < out.sheets.size(); ++i)
            if (out.sheets[i].compare(sheet, Qt::CaseInsensitive) == 0)
                index = i;
        if (index < 0) {
            if (error)
                *error = QStringLiteral("'%1' 시트를 찾을 수 없습니다.").arg(sheet);
            return false;
        }
    }
    out.sheetName = out.sheets[index];
    unsigned int rows = 0;
    unsigned short cols = 0;
    // The sheet has to be selected first: the dimensions and the cell values below are those of
    // the active worksheet.
    if (freexl_select_active_worksheet(h, (unsigned short)index) != FREEXL_OK
        || freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) {
        if (error)
            *error = excelDamagedMessage(path, QStringLiteral("시트 오류"));
        return false;
    }
    rows = std::min(rows, unsigned(kMaxRows));
    TSheetRowsBuilder builder;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            // A cell that cannot be read is skipped as if it were empty; the rest of the sheet
            // still counts.
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                continue;
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT: text = QString::number(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: text = numberText(v.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            // FreeXL hands dates and times over as finished text, so no TDatePattern is needed
            // here.
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
                break;
            default: break;
            }
            // FreeXL counts rows and columns from 0, the store from 1. Empty text returns true
            // without storing a cell, so false can only mean a crossed bound.
            if (!builder.addText(int(r) + 1, int(c) + 1, text)) {
                if (error)
                    *error = limitMessage(path, builder.limit());
                return false;
            }
        }
    }
    out.rows = builder.finish();
    return true;
}

bool readAny(const QString &path, const QString &sheet, TSheetData &out, QString *error, bool namesOnly)
{
    // Clears what an earlier read may have left in out before anything can fail.
    out = TSheetData();
    bool ok = false;
    switch (sniff(path)) {
    case FileKind::Missing:
        if (error)
            *error = QStringLiteral("파일을 찾을 수 없습니다.\n%1").arg(path);
        return false;
    case FileKind::Other:
        if (error)
            *error = excelDamagedMessage(path);
        return false;
    case FileKind::Xlsx:
        ok = readXlsx(path, sheet, out, error, namesOnly);
        break;
    case FileKind::Xls:
        ok = readXls(path, sheet, out, error, namesOnly);
        break;
    }
    if (!ok)
        out.rows.clear();
    return ok;
}

} // namespace

// Stops before any cell is read. names is replaced even on failure, by whatever had been found up
// to then.
bool TSheetReader::sheetNames(const QString &path, QStringList &names, QString *error)
{
    TSheetData data;
    const bool ok = readAny(path, QString(), data, error, true);
    names = data.sheets;
    return ok;
}

// Column letters are a base-26 count without a zero, hence the c - 1 in both steps: 28 gives B,
// then (28 - 1) / 26 = 1 gives A, so "AB"; 26 gives Z and ends.
QString TSheetData::cellName(int row, int col)
{
    QString letters;
    for (int c = col; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

// The message for one entry of uncachedFormulas: row 3 and column 2 name record 3 and cell B3, and
// ask the user to save the file in Excel so that the value is stored.
QString TSheetData::uncachedFormulaText(int row, int col)
{
    return QStringLiteral("%1번째 Record의 %2 셀은 계산된 값이 저장되지 않은 수식입니다. "
                          "Excel에서 파일을 열어 저장한 뒤 다시 올려 주세요.")
        .arg(row)
        .arg(cellName(row, col));
}

bool TSheetReader::read(const QString &path, const QString &sheet, TSheetData &out, QString *error)
{
    return readAny(path, sheet, out, error, false);
}

namespace {

// A format with its quoted texts, escapes and bracketed parts other than elapsed time removed.
QString formatSkeleton(const QString &format)
{
    // What is left are the letters that act as format codes. Without this, the d of "[Red]" or a
    // letter in quoted text would make a number format look like a date.
    QString s;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar ch = format[i];
        if (ch == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        // These three signs take the next character with them: a backslash shows it, an underscore
        // leaves its width as space, and an asterisk repeats it as fill. Neither is a format code.
        if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i;
            continue;
        }
        if (ch == u'[') {
            const qsizetype end = format.indexOf(u']', i);
            if (end < 0)
                break;
            const QString inner = format.mid(i + 1, end - i - 1).toLower();
            // Only these exact contents mean elapsed time; colours, locales and conditions in
            // brackets are dropped.
            if (inner == QLatin1String("h") || inner == QLatin1String("hh") || inner == QLatin1String("m")
                || inner == QLatin1String("mm") || inner == QLatin1String("s") || inner == QLatin1String("ss"))
                s += inner;
            i = end;
            continue;
        }
        s += ch.toLower();
    }
    return s;
}

} // namespace

bool TSheetReader::isDateFormat(int numFmtId, const QString &format)
{
    // A built-in date format is recognised at once, provided the text is the one builtinFormat
    // gives; a file that defines the same id otherwise is judged by its own text below.
    if (!builtinFormat(numFmtId).isEmpty() && format == builtinFormat(numFmtId))
        return true;
    if (format.isEmpty())
        return false;
    const QString skel = formatSkeleton(format.section(u';', 0, 0));
    // "General" has an e in it, which the loop below would take for a year letter.
    if (skel.contains(QLatin1String("general")))
        return false;
    for (const QChar ch : skel)
        if (ch == u'y' || ch == u'd' || ch == u'h' || ch == u's' || ch == u'm' || ch == u'e')
            return true;
    return false;
}

// Parses the format anew on each call and keeps no cache, unlike the sheet reader's TDateStyle. A
// serial outside the calendar gives an empty text.
QString TSheetReader::dateText(double serial, const QString &format)
{
    return TDatePattern(format).render(serial);
}
