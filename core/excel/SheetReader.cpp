#include "core/excel/SheetReader.h"

#include "core/excel/XlsxPackage.h"
#include "core/excel/XmlUtil.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <freexl.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstring>

namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;

enum class FileKind { Missing, Xlsx, Xls, Other };

FileKind sniff(const QString &path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return FileKind::Missing;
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

// The text of a shared or inline string: its <t>, or its runs' <t> joined; phonetic
// guides (<rPh>) are not part of the value.
QString stringItemText(pugi::xml_node si)
{
    QString text;
    for (pugi::xml_node c = si.first_child(); c; c = c.next_sibling()) {
        if (XmlUtil::is(c, "t"))
            text += QString::fromUtf8(c.text().get());
        else if (XmlUtil::is(c, "r"))
            text += QString::fromUtf8(XmlUtil::child(c, "t").text().get());
    }
    return unescapeOoxml(text);
}

bool parseRef(const char *ref, int &row, int &col)
{
    row = col = 0;
    const char *p = ref;
    while (*p >= 'A' && *p <= 'Z') {
        col = col * 26 + (*p - 'A' + 1);
        if (col > kMaxCols)
            return false;
        ++p;
    }
    while (*p >= '0' && *p <= '9') {
        row = row * 10 + (*p - '0');
        if (row > kMaxRows)
            return false;
        ++p;
    }
    return *p == 0 && col > 0 && row > 0;
}

QString numberText(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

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

struct Styles {
    std::vector<QString> dateFormats; // per cellXfs index: the date format, or empty
};

Styles readStyles(const TXlsxPackage &pkg)
{
    Styles st;
    QByteArray bytes;
    if (pkg.stylesPart().isEmpty() || !pkg.readPart(pkg.stylesPart(), bytes, nullptr))
        return st; // without styles every number is a plain number
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size())))
        return st;
    QHash<int, QString> custom;
    for (pugi::xml_node f : XmlUtil::children(XmlUtil::child(doc.document_element(), "numFmts"), "numFmt"))
        custom.insert(f.attribute("numFmtId").as_int(), QString::fromUtf8(f.attribute("formatCode").value()));
    for (pugi::xml_node xf : XmlUtil::children(XmlUtil::child(doc.document_element(), "cellXfs"), "xf")) {
        const int id = xf.attribute("numFmtId").as_int();
        const QString fmt = custom.contains(id) ? custom.value(id) : builtinFormat(id);
        st.dateFormats.push_back(TSheetReader::isDateFormat(id, fmt) ? (fmt.isEmpty() ? builtinFormat(14) : fmt)
                                                                     : QString());
    }
    return st;
}

void setCell(TSheetData &out, int row, int col, const QString &text)
{
    if (text.isEmpty())
        return;
    while (out.rows.size() < row)
        out.rows.append(QStringList());
    QStringList &r = out.rows[row - 1];
    while (r.size() < col)
        r.append(QString());
    r[col - 1] = text;
}

bool readXlsx(const QString &path, const QString &sheet, TSheetData &out, QString *error, bool namesOnly)
{
    TXlsxPackage pkg;
    if (!pkg.open(path, error))
        return false;
    out.sheets = pkg.sheetNames();
    if (namesOnly)
        return true;
    const int index = sheet.isEmpty() ? 0 : pkg.sheetIndex(sheet);
    if (index < 0) {
        if (error)
            *error = QStringLiteral("'%1' 시트를 찾을 수 없습니다.").arg(sheet);
        return false;
    }
    out.sheetName = pkg.sheets()[index].name;

    QString why;
    QByteArray bytes;
    std::vector<QString> shared;
    if (!pkg.sharedStringsPart().isEmpty() && pkg.hasPart(pkg.sharedStringsPart())) {
        if (!pkg.readPart(pkg.sharedStringsPart(), bytes, &why)) {
            if (error)
                *error = excelDamagedMessage(path, why);
            return false;
        }
        pugi::xml_document sst;
        if (!sst.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata_single)) {
            if (error)
                *error = excelDamagedMessage(path, QStringLiteral("공유 문자열 XML 오류"));
            return false;
        }
        for (pugi::xml_node si = sst.document_element().first_child(); si; si = si.next_sibling())
            if (XmlUtil::is(si, "si"))
                shared.push_back(stringItemText(si));
    }
    const Styles styles = readStyles(pkg);

    if (!pkg.readPart(pkg.sheets()[index].part, bytes, &why)) {
        if (error)
            *error = excelDamagedMessage(path, why);
        return false;
    }
    pugi::xml_document doc;
    // The sheet XML is parsed in place; nothing outside this function keeps its nodes.
    const pugi::xml_parse_result parsed = doc.load_buffer_inplace(
        bytes.data(), size_t(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        if (error)
            *error = excelDamagedMessage(path, QStringLiteral("시트 XML 오류: %1").arg(QString::fromUtf8(parsed.description())));
        return false;
    }
    pugi::xml_node data = XmlUtil::child(doc.document_element(), "sheetData");
    int rowNo = 0;
    for (pugi::xml_node row = data.first_child(); row; row = row.next_sibling()) {
        if (!XmlUtil::is(row, "row"))
            continue;
        const int r = row.attribute("r").as_int(0);
        rowNo = (r >= 1 && r <= kMaxRows) ? r : rowNo + 1;
        if (rowNo > kMaxRows)
            break;
        int colNo = 0;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (!XmlUtil::is(c, "c"))
                continue;
            int rr = 0, cc = 0;
            if (parseRef(c.attribute("r").value(), rr, cc))
                colNo = cc;
            else
                ++colNo;
            if (colNo > kMaxCols)
                break;
            const char *t = c.attribute("t").value();
            const char *v = XmlUtil::child(c, "v").text().get();
            QString text;
            if (std::strcmp(t, "s") == 0) {
                char *end = nullptr;
                const long i = std::strtol(v, &end, 10);
                if (end != v && i >= 0 && size_t(i) < shared.size())
                    text = shared[size_t(i)];
            } else if (std::strcmp(t, "inlineStr") == 0) {
                text = stringItemText(XmlUtil::child(c, "is"));
            } else if (std::strcmp(t, "b") == 0) {
                if (*v)
                    text = std::strcmp(v, "0") == 0 ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
            } else if (std::strcmp(t, "str") == 0 || std::strcmp(t, "e") == 0) {
                text = unescapeOoxml(QString::fromUtf8(v));
            } else if (std::strcmp(t, "d") == 0) {
                text = QString::fromUtf8(v).replace(u'T', u' ');
                if (text.endsWith(QLatin1String(" 00:00:00")))
                    text.chop(9);
            } else if (*v) {
                char *end = nullptr;
                const double num = std::strtod(v, &end);
                if (end == v) {
                    text = QString::fromUtf8(v);
                } else {
                    const int s = c.attribute("s").as_int(0);
                    const QString fmt = (s >= 0 && size_t(s) < styles.dateFormats.size()) ? styles.dateFormats[size_t(s)]
                                                                                          : QString();
                    text = fmt.isEmpty() ? numberText(num) : TSheetReader::dateText(num, fmt);
                    if (text.isEmpty())
                        text = numberText(num);
                }
            }
            setCell(out, rowNo, colNo, text);
        }
    }
    return true;
}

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
    struct Closer {
        const void *h;
        ~Closer() { freexl_close(h); }
    } closer{h};
    unsigned int password = 0;
    if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password) {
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
    if (freexl_select_active_worksheet(h, (unsigned short)index) != FREEXL_OK
        || freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) {
        if (error)
            *error = excelDamagedMessage(path, QStringLiteral("시트 오류"));
        return false;
    }
    rows = std::min(rows, unsigned(kMaxRows));
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                continue;
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT: text = QString::number(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: text = numberText(v.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
                break;
            default: break;
            }
            setCell(out, int(r) + 1, int(c) + 1, text);
        }
    }
    return true;
}

bool readAny(const QString &path, const QString &sheet, TSheetData &out, QString *error, bool namesOnly)
{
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
    if (!ok) {
        out.rows.clear();
        return false;
    }
    // No row past the last one that holds something.
    while (!out.rows.isEmpty() && out.rows.last().isEmpty())
        out.rows.removeLast();
    return true;
}

} // namespace

QString TSheetData::cell(int row, int col) const
{
    if (row < 1 || row > rows.size())
        return {};
    const QStringList &r = rows[row - 1];
    return col >= 1 && col <= r.size() ? r[col - 1] : QString();
}

bool TSheetReader::sheetNames(const QString &path, QStringList &names, QString *error)
{
    TSheetData data;
    const bool ok = readAny(path, QString(), data, error, true);
    names = data.sheets;
    return ok;
}

bool TSheetReader::read(const QString &path, const QString &sheet, TSheetData &out, QString *error)
{
    return readAny(path, sheet, out, error, false);
}

namespace {

// A format with its quoted texts, escapes and bracketed parts other than elapsed time removed.
QString formatSkeleton(const QString &format)
{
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
        if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i;
            continue;
        }
        if (ch == u'[') {
            const qsizetype end = format.indexOf(u']', i);
            if (end < 0)
                break;
            const QString inner = format.mid(i + 1, end - i - 1).toLower();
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
    if (!builtinFormat(numFmtId).isEmpty() && format == builtinFormat(numFmtId))
        return true;
    if (format.isEmpty())
        return false;
    const QString skel = formatSkeleton(format.section(u';', 0, 0));
    if (skel.contains(QLatin1String("general")))
        return false;
    for (const QChar ch : skel)
        if (ch == u'y' || ch == u'd' || ch == u'h' || ch == u's' || ch == u'm' || ch == u'e')
            return true;
    return false;
}

QString TSheetReader::dateText(double serial, const QString &format)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466) // up to 9999-12-31
        return {};
    double days = std::floor(serial);
    qint64 msecs = qint64(std::llround((serial - days) * 86400000.0));
    if (msecs >= 86400000) {
        msecs -= 86400000;
        days += 1;
    }
    // Serial 60 is the day the 1900 leap-year error invented; later serials count it.
    QDate date = days >= 61 ? QDate(1899, 12, 30).addDays(qint64(days))
                            : QDate(1899, 12, 31).addDays(qint64(days));
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(msecs));
    const QString fmt = format.section(u';', 0, 0);
    const bool ampm = fmt.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive);
    QString out;
    bool quoted = false;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < fmt.size();) {
        const QChar ch = fmt[i];
        if (quoted) {
            if (ch == u'"')
                quoted = false;
            else
                out += ch;
            ++i;
            continue;
        }
        if (ch == u'"') {
            quoted = true;
            ++i;
            continue;
        }
        if (ch == u'\\' && i + 1 < fmt.size()) {
            out += fmt[i + 1];
            i += 2;
            continue;
        }
        if (ch == u'[') {
            const qsizetype end = fmt.indexOf(u']', i);
            if (end < 0)
                break;
            const QString inner = fmt.mid(i + 1, end - i - 1).toLower();
            if (inner.startsWith(u'h'))
                out += QString::number(qint64(days) * 24 + time.hour());
            i = end + 1;
            continue;
        }
        if (fmt.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 5;
            continue;
        }
        const QChar lower = ch.toLower();
        qsizetype n = 1;
        while (i + n < fmt.size() && fmt[i + n].toLower() == lower)
            ++n;
        auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        if (lower == u'y') {
            out += n <= 2 ? two(date.year() % 100) : QString::number(date.year());
            lastWasHour = false;
        } else if (lower == u'm') {
            // Minutes right after hours or right before seconds; months otherwise.
            bool minute = lastWasHour;
            for (qsizetype k = i + n; k < fmt.size(); ++k) {
                const QChar c = fmt[k].toLower();
                if (c == u's') {
                    minute = true;
                    break;
                }
                if (c.isLetter())
                    break;
            }
            if (minute && n <= 2)
                out += n == 2 ? two(time.minute()) : QString::number(time.minute());
            else if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += two(date.month());
            else if (n == 3)
                out += QLocale(QLocale::English).monthName(date.month(), QLocale::ShortFormat);
            else
                out += QLocale(QLocale::English).monthName(date.month(), QLocale::LongFormat);
            lastWasHour = false;
        } else if (lower == u'd') {
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += two(date.day());
            else
                out += QLocale(QLocale::Korean).dayName(date.dayOfWeek(), n == 3 ? QLocale::ShortFormat
                                                                                  : QLocale::LongFormat);
            lastWasHour = false;
        } else if (lower == u'h') {
            int h = time.hour();
            if (ampm) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += n >= 2 ? two(h) : QString::number(h);
            lastWasHour = true;
        } else if (lower == u's') {
            out += n >= 2 ? two(time.second()) : QString::number(time.second());
            lastWasHour = false;
        } else if (lower == u'e') {
            out += QString::number(date.year());
        } else {
            if (ch != u'@')
                out += fmt.mid(i, n);
            // separators keep the hour context ("h:mm")
        }
        i += n;
    }
    return out;
}
