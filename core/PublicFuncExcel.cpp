#include "core/PublicFuncExcel.h"

#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/SheetReader.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QProgressBar>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <QDate>
#include <QHash>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

const QString kGridFont = QStringLiteral("굴림체");

// Locks a grid against repainting for the life of the guard, also when an export fails.
class TViewLock
{
public:
    explicit TViewLock(TGridView *view) : m_view(view)
    {
        if (m_view)
            m_view->beginUpdate();
    }
    ~TViewLock()
    {
        if (m_view)
            m_view->endUpdate();
    }

private:
    TGridView *m_view;
};

// The progress bar moves only when its per cent changes and without running pending
// messages, so a long export is not slowed by repaints.
void setBar(int done, int total)
{
    TFmRuning *r = TFmRuning::current();
    if (!r || total <= 0)
        return;
    const int percent = int(qint64(done) * 100 / total);
    if (r->ProgBar1->value() != percent)
        r->ProgBar1->setValue(percent);
}

// A text of a "String" column stays text unless it is a whole number that fits a signed
// 32-bit integer and does not start with "0" (codes such as 0012 keep their zeros).
bool keepsAsText(const QString &text)
{
    if (text.isEmpty() || text.startsWith(u'0'))
        return true;
    qsizetype i = (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    if (i == text.size())
        return true;
    for (qsizetype k = i; k < text.size(); ++k)
        if (text[k] < u'0' || text[k] > u'9')
            return true;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    return !ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max();
}

// A text field of a data set becomes a number only when that number shows the same text
// back: an optional minus, digits without a leading zero, decimals without trailing zeros,
// at most 15 significant digits (all a number of the sheet holds). Exponents, separators,
// per cents, truth values and signs such as "+5" stay text, as do codes with zeros in front.
bool showsAsNumber(const QString &s, double &value)
{
    qsizetype i = s.startsWith(u'-') ? 1 : 0;
    const qsizetype intStart = i;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9')
        ++i;
    if (i == intStart || s[intStart] == u'0')
        return false;
    qsizetype digits = i - intStart;
    if (i < s.size()) {
        if (s[i] != u'.' || i + 1 == s.size() || s.endsWith(u'0'))
            return false;
        for (qsizetype k = i + 1; k < s.size(); ++k)
            if (s[k] < u'0' || s[k] > u'9')
                return false;
        digits += s.size() - i - 1;
    }
    if (digits > 15)
        return false;
    bool ok = false;
    value = s.toDouble(&ok);
    return ok;
}

// A "yyyy-mm-dd" date field shows the same text as a date cell.
bool showsAsDate(const QString &s)
{
    if (s.size() != 10)
        return false;
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() && d >= QDate(1900, 3, 1);
}

// After a workbook was shown or saved: the texts it had to cut, said once.
void tellCutTexts(const TWorkbook &book)
{
    const QString notice = book.cutNotice();
    if (!notice.isEmpty())
        TfrmRs::Info(notice);
}

TCellFormat numberFormat(const QString &fmt)
{
    TCellFormat f;
    f.numberFormat = fmt;
    return f;
}

// The grid's display formats in the spreadsheet's notation: the same digit places,
// separators and sections, quoted where a section is empty so it shows nothing.
QString excelFormatOf(const TGridColumn &col)
{
    const QString fmt = col.displayFormat;
    if (fmt.isEmpty())
        return col.valueType == QLatin1String("Float") ? QStringLiteral("#,##0") : QString();
    QStringList sections = fmt.split(u';');
    for (QString &s : sections)
        if (s.isEmpty())
            s = QStringLiteral("\"\"");
    return sections.join(u';');
}

} // namespace

QString TPublicFUNC_Excel::ExcelChr(int num) { return excelColumnLetters(num); }

QString TPublicFUNC_Excel::gridDownFailureText()
{
    return QStringLiteral("엑셀이 설치되어 있지 않거나 \r\n진행중 문제가 발생되었습니다.\r\n");
}

namespace {

// How a numeric column's whole numbers come out of its display format without making the
// text: a format of digit places only ("#,##0", "0000", "#,##0.00", "###,###;") shows a
// whole number as its digits, grouped when the format groups, with the format's zero
// decimals; typing that text gives back the number itself, under "#,##0" (or "#,##0.00"
// when decimals show) when it is grouped. Zero, negatives under a negative section,
// fractions and any other format go through the display text as typed.
struct TWholeNumbers {
    bool usable = false;
    bool thousands = false;
    int minInt = 0;
    bool decimals = false;
    bool negativeOwnSection = false;

    explicit TWholeNumbers(const QString &format)
    {
        if (format.isEmpty()) { // shown with up to 15 digits, never grouped
            usable = true;
            return;
        }
        const QStringList sections = format.split(u';');
        for (const QString &sec : sections)
            for (const QChar ch : sec)
                if (ch != u'#' && ch != u'0' && ch != u',' && ch != u'.')
                    return;
        const QString &pos = sections.first();
        bool pastPoint = false, digits = false;
        int dec = 0, minDec = 0;
        for (const QChar ch : pos) {
            if (ch == u'.') {
                pastPoint = true;
            } else if (ch == u',') {
                thousands = thousands || !pastPoint;
            } else {
                digits = true;
                if (pastPoint) {
                    ++dec;
                    if (ch == u'0')
                        minDec = dec;
                } else if (ch == u'0' || minInt > 0) {
                    ++minInt;
                }
            }
        }
        decimals = minDec > 0;
        negativeOwnSection = sections.size() > 1;
        usable = digits;
    }

    // The implied number format of v, or false when v takes the way through its text.
    bool implied(double v, bool &grouped) const
    {
        if (!usable || v == 0 || v != std::floor(v) || std::fabs(v) >= 1e15 || (v < 0 && negativeOwnSection))
            return false;
        int digits = 1;
        for (qint64 n = qint64(std::fabs(v)); n >= 10; n /= 10)
            ++digits;
        grouped = thousands && std::max(digits, minInt) > 3;
        return true;
    }
};

} // namespace

std::shared_ptr<TWorkbook> TPublicFUNC_Excel::GridDownWorkbook(TGridView *View, const QString &Title,
                                                              const QString &Psum)
{
    if (!View)
        throw std::runtime_error("no grid view");
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    const QList<int> cols = View->visibleColumns();
    const int c = int(cols.size());
    const int n = View->recordCount();
    ws->reserve(n + 3, c);

    // Data rows from row 3 to the footer are in the grid font; a cell's look is that font
    // with the number format its shown text implies, resolved once per format.
    TCellFormat font;
    font.fontName = kGridFont;
    font.fontSize = 9;
    const int plain = book->styleIndex(font);
    QHash<QString, int> styleOf;
    auto styleFor = [&](const QString &implied) {
        if (implied.isEmpty())
            return plain;
        auto it = styleOf.constFind(implied);
        if (it == styleOf.constEnd()) {
            TCellFormat f = font;
            f.numberFormat = implied;
            it = styleOf.insert(implied, book->styleIndex(f));
        }
        return it.value();
    };
    const int grouped0 = styleFor(QStringLiteral("#,##0"));
    const int grouped2 = styleFor(QStringLiteral("#,##0.00"));

    enum class Kind { Text, Number, Other };
    struct Plan {
        Kind kind;
        TWholeNumbers whole;
    };
    std::vector<Plan> plans;
    std::vector<double> widths(size_t(c), 0.0);
    for (int k = 0; k < c; ++k) {
        const TGridColumn &col = View->column(cols[k]);
        const Kind kind = col.valueType == QLatin1String("String") ? Kind::Text
                          : TGridFormat::isNumericType(col.valueType) ? Kind::Number
                                                                       : Kind::Other;
        plans.push_back({kind, TWholeNumbers(kind == Kind::Number ? col.displayFormat : QStringLiteral("x"))});
        ws->setText(2, k + 1, col.caption);
        widths[size_t(k)] = ws->shownWidth(ws->cell(2, k + 1));
    }

    // A shown text typed into the cell, as a user would type it.
    auto typed = [&](const QString &text) {
        TCell cell;
        if (text.startsWith(u'=')) { // data never turns into a formula
            cell.type = TCellType::Text;
            cell.text = text;
            cell.style = plain;
            return cell;
        }
        TTypedValue v = TTypedValue::parse(text);
        v.cell.style = styleFor(v.impliedFormat);
        return std::move(v.cell);
    };

    // The footer's figures, stored with its formulas for readers that do not recalculate.
    std::vector<double> sums(size_t(c), 0.0);
    for (int r = 0; r < n; ++r) {
        setBar(r + 1, n);
        const int record = View->recordAt(r);
        for (int k = 0; k < c; ++k) {
            const Plan &plan = plans[size_t(k)];
            TCell cell;
            cell.style = plain;
            if (plan.kind == Kind::Number) {
                const QVariant v = View->value(record, cols[k]);
                bool ok = false;
                const double d = v.isNull() ? 0 : v.toDouble(&ok);
                bool grouped = false;
                if (ok && plan.whole.implied(d, grouped)) {
                    cell.type = TCellType::Number;
                    cell.number = d;
                    cell.style = grouped ? (plan.whole.decimals ? grouped2 : grouped0) : plain;
                } else if (!v.isNull()) {
                    cell = typed(View->displayText(record, cols[k]));
                }
            } else if (plan.kind == Kind::Text) {
                QString text = View->displayText(record, cols[k]);
                text.remove(u'\r');
                if (keepsAsText(text)) {
                    cell.type = TCellType::Text; // codes such as 0012 keep their zeros
                    cell.text = std::move(text);
                } else {
                    cell.type = TCellType::Number;
                    cell.number = double(text.toLongLong());
                }
            } else {
                cell = typed(View->displayText(record, cols[k]));
            }
            double &w = widths[size_t(k)];
            w = std::max(w, ws->shownWidth(cell));
            if (cell.type == TCellType::Number)
                sums[size_t(k)] += cell.number; // as SUM adds the column: its numbers, in row order
            ws->putCell(r + 3, k + 1, std::move(cell));
        }
    }

    if (Psum != QLatin1String("No") && c > 0) {
        const int footer = n + 3;
        // The record count stands beside a leading tick column. It counts the data rows
        // (rows 3 to n + 2); an empty grid counts 0.
        const int countCol = View->column(cols[0]).valueType == QLatin1String("Boolean") && c > 1 ? 2 : 1;
        const QString L = ExcelChr(countCol);
        if (n > 0)
            ws->setFormula(footer, countCol,
                           QStringLiteral("=COUNTA(%1%2:%1%3) + COUNTBLANK(%1%2:%1%3)").arg(L).arg(3).arg(n + 2), n);
        else
            ws->setNumber(footer, countCol, 0);
        ws->format(TCellRange{footer, countCol, footer, countCol}, numberFormat(QStringLiteral("#,##0")));
        for (int k = 0; k < c; ++k) {
            if (View->column(cols[k]).valueType != QLatin1String("Float"))
                continue;
            const QString Lk = ExcelChr(k + 1);
            // With no data rows a range over them would end on the footer cell itself.
            if (n > 0)
                ws->setFormula(footer, k + 1, QStringLiteral("=SUM(%1%2:%1%3)").arg(Lk).arg(3).arg(n + 2), sums[size_t(k)]);
            else
                ws->setNumber(footer, k + 1, 0);
            ws->format(TCellRange{footer, k + 1, footer, k + 1}, numberFormat(QStringLiteral("#,##0")));
        }
        ws->format(TCellRange{footer, 1, footer, c}, font);
        for (int k = 0; k < c; ++k)
            widths[size_t(k)] = std::max(widths[size_t(k)], ws->shownWidth(ws->cell(footer, k + 1)));
    }
    for (int k = 0; k < c; ++k)
        if (widths[size_t(k)] > 0)
            ws->setColumnWidth(k + 1, std::min(255.0, widths[size_t(k)] + 1.0));
    // The title comes after the widths, so a long title does not widen column A.
    ws->setText(1, 1, Title);
    return book;
}

void TPublicFUNC_Excel::Excel_GridDown(TGridView *View, const QString &Title, const QString &Psum)
{
    TFmRuning *run = TFmRuning::open();
    run->setStage(QStringLiteral("Excel을 열고 있습니다.!!"));
    TViewLock lock(View);
    QString error;
    bool ok = false;
    try {
        TFmRuning::open()->setStage(QStringLiteral("Excel로 Down 하고 있습니다.!!"));
        auto book = GridDownWorkbook(View, Title, Psum);
        ok = book->show(Title, &error);
        if (ok)
            tellCutTexts(*book);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!ok)
        TfrmRs::Info(gridDownFailureText() + error);
    TFmRuning::closeCurrent();
}

std::shared_ptr<TWorkbook> TPublicFUNC_Excel::GridExportWorkbook(TGridView *grid)
{
    if (!grid)
        throw std::runtime_error("no grid");
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    const QList<int> cols = grid->visibleColumns();
    const QList<int> groups = grid->groupColumns();
    // Data columns keep the grid's visible order from column A, so the column formats
    // follow the visible columns; group rows carry their caption and value in column A.
    const int levels = int(groups.size());
    for (int k = 0; k < cols.size(); ++k)
        ws->setText(1, k + 1, grid->column(cols[k]).caption);
    TCellFormat bold;
    bold.bold = true;
    ws->format(TCellRange{1, 1, 1, std::max(1, int(cols.size()))}, bold);

    std::vector<TCellFormat> formats;
    for (int col : cols) {
        TCellFormat f;
        const QString fmt = excelFormatOf(grid->column(col));
        if (!fmt.isEmpty())
            f.numberFormat = fmt;
        formats.push_back(f);
    }
    const int n = grid->recordCount();
    QStringList lastKeys(levels);
    int row = 2;
    for (int r = 0; r < n; ++r) {
        setBar(r + 1, n);
        const int record = grid->recordAt(r);
        // A group row wherever a group value changes, outermost first.
        for (int g = 0; g < levels; ++g) {
            const QString key = grid->displayText(record, groups[g]);
            if (r == 0 || key != lastKeys[g]) {
                for (int h = g; h < levels; ++h)
                    lastKeys[h] = grid->displayText(record, groups[h]);
                for (int h = g; h < levels; ++h) {
                    ws->setText(row, 1, QString(h * 2, u' ') + grid->column(groups[h]).caption
                                            + QStringLiteral(" : ") + lastKeys[h]);
                    ws->format(TCellRange{row, 1, row, 1}, bold);
                    ++row;
                }
                break;
            }
        }
        for (int k = 0; k < cols.size(); ++k) {
            const TGridColumn &col = grid->column(cols[k]);
            const QVariant v = grid->value(record, cols[k]);
            const int cc = k + 1;
            if (col.valueType == QLatin1String("String"))
                ws->setText(row, cc, v.isNull() ? QString() : v.toString());
            else if (col.valueType == QLatin1String("Boolean"))
                v.isNull() ? ws->clearCell(row, cc) : ws->setBool(row, cc, v.toBool());
            else if (TGridFormat::isNumericType(col.valueType) && !v.isNull() && v.canConvert<double>()) {
                bool okNum = false;
                const double d = v.toDouble(&okNum);
                okNum ? ws->setNumber(row, cc, d) : ws->setText(row, cc, v.toString());
            } else
                ws->setVariant(row, cc, v);
            if (formats[size_t(k)].numberFormat)
                ws->format(TCellRange{row, cc, row, cc}, formats[size_t(k)]);
        }
        ++row;
    }
    ws->autoFitColumns(1, int(cols.size()));
    return book;
}

void TPublicFUNC_Excel::Excel_GridDownDev(TGridView *grid, TGridView *View, int ReFormatCnt)
{
    Q_UNUSED(ReFormatCnt); // callers pass 0 or 7; the result is the same
    TFmRuning *run = TFmRuning::open();
    run->setStage(QStringLiteral("Excel로 DownLoad 하고 있습니다.!!"));
    TViewLock lock(View);
    QString error;
    bool ok = false;
    try {
        auto book = GridExportWorkbook(grid ? grid : View);
        TWorksheet *ws = book->activeSheet();
        TGridView *shape = View ? View : grid;
        const QList<int> cols = shape->visibleColumns();
        const QList<int> groups = shape->groupColumns();
        const int m = int(cols.size()) + (groups.isEmpty() ? 0 : 10 * int(groups.size()));
        for (int i = 1; i <= m; ++i) {
            TCellFormat f;
            f.numberFormat = QStringLiteral("#,##0");
            f.vAlign = TVAlign::Center;
            f.hAlign = THAlign::Right;
            if (i <= cols.size() && shape->column(cols[i - 1]).valueType == QLatin1String("String"))
                f.hAlign = THAlign::Left;
            ws->formatColumns(i, i, f);
            setBar(i, m);
        }
        TFmRuning::closeCurrent();
        ok = book->show(QStringLiteral("이름없음"), &error);
        if (ok)
            tellCutTexts(*book);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    TFmRuning::closeCurrent();
    if (!ok)
        TfrmRs::Info(gridDownFailureText() + error);
}

void TPublicFUNC_Excel::Excel_Down_Captions(const QStringList &captions, const QString &title)
{
    if (!PublicVar().ExcelApp)
        return;
    TWorksheet *ws = PublicVar().ExcelApp->activeSheet();
    for (int c = 0; c < captions.size(); ++c)
        ws->setText(3, c + 1, captions.at(c));
    ws->autoFitColumns(1, int(captions.size()));
    ws->setText(2, 1, title);
}

void TPublicFUNC_Excel::Excel_Down()
{
    // The caller's query is read once, into rows kept in memory, and written from there.
    TReportDataSet rows;
    bool read = false;
    try {
        auto *query = const_cast<QSqlQuery *>(PublicVar().ExcelQuery);
        if (!query || !query->isActive() || !query->isSelect())
            throw std::runtime_error("query not open");
        rows = TReportDataSet::fromQuery(*query);
        read = true;
    } catch (const std::exception &) {
    }
    if (!read) {
        TPublicVar &pv = PublicVar();
        pv.ExcelApp.reset();
        pv.ExcelDownOK = false;
        pv.ExcelRow = 1;
        TfrmRs::TmsMsg(QStringLiteral("Excel Down 실패"), QStringLiteral("안내메시지"));
        return;
    }
    Excel_Down(rows);
}

void TPublicFUNC_Excel::Excel_Down(const TReportDataSet &rows)
{
    TPublicVar &pv = PublicVar();
    TFmRuning::open()->setStage(QStringLiteral("Excel을 열고 있습니다.!!"));
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    pv.ExcelDownOK = false;
    pv.ExcelRow = 1;
    try {
        pv.ExcelApp = TWorkbook::create();
        TWorksheet *ws = pv.ExcelApp->activeSheet();
        const int f = int(rows.fields.size());
        // One letter up to 26 fields, then two letters (AA..GZ for up to 208 fields, and
        // on by the same rule beyond).
        pv.ExcelLastCol = ExcelChr(f);
        pv.ExcelLastHeadCell = pv.ExcelLastCol + QStringLiteral("3");
        // The field types the rows were read with; rows built by code take each value's own.
        const auto typeOf = [&](int i, const QVariant &v) {
            return size_t(i) < rows.types.size() ? rows.types[size_t(i)] : v.metaType().id();
        };
        for (int i = 0; i < f; ++i)
            ws->setText(3, i + 1, rows.fields.at(i));
        TFmRuning::open()->setStage(QStringLiteral("Data를 Excel로 내리고  있습니다.!!"));
        const int total = rows.rowCount();
        for (const QVariantList &values : rows.rows) {
            setBar(pv.ExcelRow - 1, total);
            const int row = pv.ExcelRow + 3;
            for (int i = 0; i < f && i < values.size(); ++i) {
                const QVariant &v = values.at(i);
                if (v.isNull())
                    continue;
                if (typeOf(i, v) == QMetaType::QString) {
                    const QString s = v.toString();
                    double number = 0;
                    if (s.startsWith(QLatin1Char('\'')))
                        ws->setText(row, i + 1, s.mid(1)); // typed with an apostrophe: text as it stands
                    else if (showsAsNumber(s, number))
                        ws->setNumber(row, i + 1, number);
                    else if (showsAsDate(s))
                        ws->setValue(row, i + 1, s);
                    else
                        ws->setText(row, i + 1, s); // never a formula, a truth value or a cut number
                } else {
                    ws->setVariant(row, i + 1, v);
                }
            }
            ++pv.ExcelRow;
        }
        for (int i = 0; i < f && size_t(i) < rows.types.size(); ++i) {
            TCellFormat fmt;
            if (rows.types[size_t(i)] == QMetaType::Double)
                fmt.numberFormat = QStringLiteral("#,##0");
            else if (rows.types[size_t(i)] == QMetaType::QString)
                fmt.hAlign = THAlign::Left;
            else
                continue;
            ws->formatColumns(i + 1, i + 1, fmt);
        }
        pv.ExcelDownOK = true;
        if (gui)
            QGuiApplication::restoreOverrideCursor();
        TFmRuning::closeCurrent();
    } catch (const std::exception &) {
        pv.ExcelApp.reset(); // the workbook is dropped unsaved
        TFmRuning::closeCurrent();
        pv.ExcelDownOK = false;
        if (gui)
            QGuiApplication::restoreOverrideCursor();
        TfrmRs::TmsMsg(QStringLiteral("Excel Down 실패"), QStringLiteral("안내메시지"));
    }
}

void TPublicFUNC_Excel::Excel_Down_Save(TGridView *Grid_name, const QString &File_name)
{
    QString error;
    try {
        auto book = GridExportWorkbook(Grid_name);
        const QString file = TExcelFiles::newFile(File_name, QStringLiteral("xlsx"), &error);
        if (!file.isEmpty()) {
            if (book->saveAs(file, &error)) {
                TExcelFiles::noteWritten(file);
                // Only this export's own previous file goes; nothing else in the folder.
                TExcelFiles::replaceChannelFile(QStringLiteral("Excel_Down_Save"), file);
                if (TExcelFiles::openWithDesktop(file)) {
                    tellCutTexts(*book);
                    return;
                }
                error = QStringLiteral("엑셀 파일을 열 프로그램이 없습니다: %1").arg(file);
            } else {
                QFile::remove(file);
            }
        }
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    TfrmRs::Warning(error);
}

bool TPublicFUNC_Excel::Set_OLEDBEngin_Down()
{
    if (TFmRuning *r = TFmRuning::current())
        r->setProgress(90);
    return true;
}

void TPublicFUNC_Excel::FillSheetNames(QComboBox *box, const QString &path)
{
    QStringList names;
    if (!TSheetReader::sheetNames(path, names))
        return;
    const QString typed = box->currentText().trimmed();
    box->clear();
    box->addItems(names);
    int at = -1;
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(typed, Qt::CaseInsensitive) == 0)
            at = i;
    if (at >= 0)
        box->setCurrentIndex(at);
    else if (typed.isEmpty() && !names.isEmpty())
        box->setCurrentIndex(0);
    else
        box->setEditText(typed);
}
