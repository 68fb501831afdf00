/*
 * Turns a worksheet into cleaned text rows, writes such rows to the database as one all-or-nothing
 * run, and keeps the table that ties each upload kind to its check, its writer and its template
 * filter. Sheet data passes through fromSheet and fromRows, which keep the sheet's own row numbers
 * for messages. runRows then calls a writer's callback per row inside a transaction, and
 * TUploadStatement objects follow the run through the shared counter g_writeRun. Helpers for
 * building Excel templates complete it.
 */
#include "master/upload/ExcelUpload.h"
#include "master/upload/ExcelUploadBusiness.h"
#include "master/upload/ExcelUploadClients.h"
#include "master/upload/ExcelUploadCodes.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/excel/SheetReader.h"
#include "core/excel/Workbook.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

// ---- the sheet ----

static bool isBlank(QChar c) { return c.isSpace() || c.category() == QChar::Other_Control || c.unicode() < 0x20; }

// Strips white space and control characters from both ends only; those inside the cell stay. The
// result is never a null string, even for an empty cell.
QString TUploadSheet::clean(const QString &cell)
{
    qsizetype b = 0, e = cell.size();
    while (b < e && isBlank(cell.at(b)))
        ++b;
    while (e > b && isBlank(cell.at(e - 1)))
        --e;
    return ExcelUpload::text(cell.mid(b, e - b));
}

// index counts data rows from 0, while col counts sheet columns from 1. Outside either range the
// answer is an empty string, so short rows need no padding.
QString TUploadSheet::cell(int index, int col) const
{
    if (index < 0 || index >= rows.size())
        return QStringLiteral("");
    const QStringList &c = rows.at(index).cells;
    return col >= 1 && col <= c.size() ? c.at(col - 1) : QStringLiteral("");
}

// Gives a column number that cell() accepts, or 0 when no heading matches exactly; cell() answers
// 0 with an empty string, so a missing column reads as blank.
int TUploadSheet::headerColumn(const QString &heading) const
{
    for (int c = 0; c < headers.size(); ++c)
        if (headers.at(c) == heading)
            return c + 1;
    return 0;
}

// The heading row is the first whose first cell equals headingCell, or the first row when none
// does or no heading is asked for. Rows above it are dropped, as are blank rows and those
// templateRow recognises.
TUploadSheet TUploadSheet::fromRows(const QList<QStringList> &sheetRows, const RowFilter &templateRow,
                                    const QString &headingCell)
{
    TUploadSheet s;
    int head = 0;
    if (!headingCell.isEmpty())
        for (int r = 0; r < sheetRows.size(); ++r)
            if (!sheetRows.at(r).isEmpty() && clean(sheetRows.at(r).first()) == headingCell) {
                head = r;
                break;
            }
    for (int r = head; r < sheetRows.size(); ++r) {
        QStringList cells;
        cells.reserve(sheetRows.at(r).size());
        bool any = false;
        for (const QString &c : sheetRows.at(r)) {
            cells << clean(c);
            any = any || !cells.last().isEmpty();
        }
        if (r == head) {
            s.headers = cells;
            continue;
        }
        if (!any || (templateRow && templateRow(cells)))
            continue;
        // The row keeps its sheet number, counted from 1: with headings at index 2 (sheet row 3),
        // the first data row is stored as 4, and skipped rows leave gaps in the numbers.
        s.rows.push_back({r + 1, cells});
    }
    return s;
}

// Spreads the sparse cells into plain rows no wider than the headings, then lets fromRows do the
// cleaning and filtering. Both look for the heading row by the same rule, so head here and there
// name the same row.
TUploadSheet TUploadSheet::fromSheet(const TSheetData &data, const RowFilter &templateRow, const QString &headingCell)
{
    // Only the columns the heading row names are data. Padding every row to its own last
    // filled cell would let one stray cell far to the right (column XFD, say) multiply the
    // memory by the sheet's width; the sheet reader stores rows sparsely for that reason.
    constexpr int kWidthWithoutHeadings = 256;
    const TSheetRows &rows = data.rows;
    qsizetype head = 0;
    if (!headingCell.isEmpty())
        for (qsizetype r = 0; r < rows.size(); ++r)
            if (clean(rows.cell(int(r + 1), 1)) == headingCell) {
                head = r;
                break;
            }
    // A heading far to the right (XFD1) widens nothing either: no kind names that many
    // headings, so the headings count only up to the same bound.
    int width = 0;
    if (head < rows.size())
        for (const TSheetRows::Cell &c : rows.cells(head))
            if (c.col <= kWidthWithoutHeadings)
                width = std::max(width, c.col);
    if (width == 0)
        width = kWidthWithoutHeadings;
    QList<QStringList> sheetRows;
    sheetRows.reserve(rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QStringList cells;
        for (const TSheetRows::Cell &c : rows.cells(r)) {
            if (c.col > width)
                continue;
            // Columns the sparse row leaves out are filled in, so that a cell's position in the
            // list is its column less one: a lone cell in column 3 gives two empty strings before
            // it.
            while (cells.size() < c.col)
                cells << QString();
            cells[c.col - 1] = c.text;
        }
        // Empty rows are pushed too; leaving one out would shift the sheet numbers fromRows
        // derives from the position.
        sheetRows.push_back(std::move(cells));
    }
    TUploadSheet out = fromRows(sheetRows, templateRow, headingCell);
    // A formula of a data row whose value was never computed reads as empty; the write
    // refuses it rather than storing 0.
    for (const auto &[row, col] : data.uncachedFormulas)
        if (row > head + 1 && col <= width)
            out.uncachedFormulas.push_back({row, col});
    return out;
}

TUploadContext TUploadContext::current(const QString &mediaCompany)
{
    return {mediaCompany, PublicVar().SessionSabn};
}

// Collects one fault and lets the check go on, so a memo can list many; firstBadRow keeps the
// earliest reported row, with 0 meaning none yet.
void TUploadCheck::addLine(int sheetRow, const QString &line)
{
    passed = false;
    memo << line;
    if (!firstBadRow)
        firstBadRow = sheetRow;
}

// Sets the single message instead of adding to the memo. A second call replaces the text but not
// firstBadRow.
void TUploadCheck::stop(int sheetRow, const QString &text)
{
    passed = false;
    message = text;
    if (!firstBadRow)
        firstBadRow = sheetRow;
}

// ---- prepared statements of a run ----

namespace {
// Counts the runs of runRows: a statement prepared under an earlier run (rolled back and
// run again) is prepared anew under the current transaction before it executes.
int g_writeRun = 0;
} // namespace

// Parameters are gathered from the SQL text in order of first appearance, each name once. That
// order is the one exec() expects its values in. The statement is prepared at once, so faulty SQL
// throws here.
TUploadStatement::TUploadStatement(const QString &sql) : m_sql(sql)
{
    static const QRegularExpression param(QStringLiteral(":p_[A-Za-z0-9_]+"));
    for (auto it = param.globalMatch(sql); it.hasNext();) {
        const QString name = it.next().captured(0);
        if (!m_names.contains(name))
            m_names << name;
    }
    prepare();
}

TUploadStatement::~TUploadStatement() = default;

// Replaces the query object and notes the run it belongs to; a reference handed out earlier by
// exec() is dangling afterwards.
void TUploadStatement::prepare()
{
    m_query = std::make_unique<QSqlQuery>(Db::conn());
    m_query->setForwardOnly(true);
    m_run = g_writeRun;
    if (!m_query->prepare(m_sql))
        throw TDbError(Db::errorText(*m_query));
}

// For "a = :p_x AND b = :p_y AND c = :p_x" two values are due, p_x then p_y. The returned query
// belongs to this object and is reused by the next call, so read its rows before that.
QSqlQuery &TUploadStatement::exec(const QList<QVariant> &values)
{
    if (values.size() != m_names.size())
        throw TDbError(QStringLiteral("parameter count %1 for %2 parameters").arg(values.size()).arg(m_names.size()));
    if (m_run != g_writeRun)
        prepare();
    for (int i = 0; i < m_names.size(); ++i)
        m_query->bindValue(m_names.at(i), values.at(i));
    if (!m_query->exec())
        throw Db::failure(m_query->lastError());
    return *m_query;
}

namespace ExcelUpload {

// A typed variant without a value binds as SQL NULL, which differs from the empty string that
// text() yields.
QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }
QVariant nullNumber() { return QVariant(QMetaType::fromType<double>()); }

QString text(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

bool startsWithCapital(const QString &s) { return !s.isEmpty() && s.at(0) >= u'A' && s.at(0) <= u'Z'; }

// An empty cell counts as 0 with ok true. On failure the result is 0 as well, so callers must look
// at ok, which is written unconditionally and must not be null.
double number(const QString &cell, bool *ok)
{
    const QString t = cell.trimmed();
    if (t.isEmpty()) {
        *ok = true;
        return 0;
    }
    // The sheet's numbers are read as "0" followed by the cell's text: a sign is no number.
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        *ok = false;
        return 0;
    }
    bool good = false;
    // The leading "0" lets ".5" read as 0.5 and leaves "12" at 12. If the parser refuses the
    // commas, they are removed and the text is tried again, so "12,34" becomes 1234.
    double v = QLocale::c().toDouble(QStringLiteral("0") + t, &good);
    if (!good) {
        QString bare = t;
        bare.remove(u',');
        v = QLocale::c().toDouble(QStringLiteral("0") + bare, &good);
    }
    // Amounts are whole won below 10^15: a larger number (1e308) is no amount, and summing
    // it would overflow every total over the table.
    *ok = good && std::isfinite(v) && std::fabs(v) < kMaxNumber;
    return *ok ? v : 0;
}

// Refuses a sheet with uncomputed formulas or without data rows before opening a transaction. A
// rerun calls row again from index 0, so totals or serials a callback gathers must start afresh
// there.
TUploadResult runRows(const TUploadSheet &sheet, const QString &failureText, const TUploadProgress &progress,
                      const std::function<void(TWriteTx &tx, int index)> &row, const std::function<void(TWriteTx &tx)> &after)
{
    TUploadResult res;
    if (!sheet.uncachedFormulas.isEmpty()) {
        const auto &[row, col] = sheet.uncachedFormulas.first();
        res.failedRow = row;
        res.error = TSheetData::uncachedFormulaText(row, col);
        res.memo << res.error;
        res.message = failureText + res.error;
        return res;
    }
    if (sheet.count() == 0) {
        // Nothing to write is no success.
        res.error = QStringLiteral("올릴 Data가 없습니다. Excel의 데이터 행을 확인해 주세요.");
        res.memo << res.error;
        res.message = res.error;
        return res;
    }
    // Remembers the row being written so that a failure can name it. It is -1 before the first row
    // and again during after(), where no single row is to blame.
    int current = -1;
    // Through the shared runner: a serial another user's save took meanwhile reruns every
    // row, and the run's statements prepare again under the new transaction.
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            // Raised at the start of every attempt, before any row runs; otherwise statements kept
            // from a rolled-back attempt would execute without being prepared again.
            ++g_writeRun;
            current = -1;
            for (int i = 0; i < sheet.count(); ++i) {
                current = i;
                if (progress)
                    progress(i, sheet.count());
                row(tx, i);
            }
            current = -1;
            if (after)
                after(tx);
        },
        false, &res.error);
    if (ok) {
        res.ok = true;
        res.written = sheet.count();
        return res;
    }
    // The transaction guard has rolled every row of the run back.
    res.failedRow = current >= 0 ? sheet.sheetRow(current) : 0;
    if (res.failedRow) {
        res.memo << QStringLiteral("%1번째 Record 처리 중 오류로 전체가 취소 되었습니다 : %2").arg(res.failedRow).arg(res.error);
        res.message = failureText + QStringLiteral("%1번째 Record : ").arg(res.failedRow) + res.error;
    } else {
        res.memo << QStringLiteral("처리 중 오류로 전체가 취소 되었습니다 : ") + res.error;
        res.message = failureText + res.error;
    }
    return res;
}

// ---- templates ----

void writeTemplateHeader(TWorksheet *ws, const QList<TTemplateColumn> &columns)
{
    TCellFormat head;
    head.fillColor = QColor(255, 255, 0);
    head.fontSize = 10;
    head.bold = true;
    head.hAlign = THAlign::Center;
    head.border = true;
    // "@" is Excel's text format: a code typed as 0012 keeps its zeros instead of turning into 12.
    TCellFormat textColumn;
    textColumn.numberFormat = QStringLiteral("@");
    for (int c = 0; c < columns.size(); ++c) {
        const TTemplateColumn &col = columns.at(c);
        if (col.text)
            ws->formatColumns(c + 1, c + 1, textColumn);
        ws->setText(1, c + 1, col.heading);
        ws->format(TCellRange{1, c + 1, 1, c + 1}, head);
        ws->setColumnWidth(c + 1, col.width);
    }
}

// Empty values leave the cell untouched. A value meant as a number but not readable as one is
// written as text, so nothing is lost.
void writeTemplateCell(TWorksheet *ws, int row, int col, const QString &value, bool asNumber)
{
    if (value.isEmpty())
        return;
    bool ok = false;
    const double v = asNumber ? QLocale::c().toDouble(value, &ok) : 0;
    if (asNumber && ok)
        ws->setNumber(row, col, v);
    else
        ws->setText(row, col, value);
}

// The shorter row is treated as padded with blanks and outer spaces do not count: "A" alone equals
// "A" followed by an empty cell.
bool sameRow(const QStringList &cells, const QStringList &expected)
{
    const qsizetype n = std::max(cells.size(), expected.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString a = i < cells.size() ? cells.at(i) : QString();
        const QString b = i < expected.size() ? expected.at(i) : QString();
        if (a.trimmed() != b.trimmed())
            return false;
    }
    return true;
}

// The shared ExcelApp takes the book only once it has been shown; on failure, a null book
// included, it lets go of the previous one too.
bool showTemplate(const std::shared_ptr<TWorkbook> &book, const QString &baseName)
{
    QString error;
    if (!book || !book->show(baseName, &error)) {
        PublicVar().ExcelApp.reset();
        TfrmRs::Warning(QStringLiteral("Excel 양식 실패"));
        return false;
    }
    PublicVar().ExcelApp = book;
    return true;
}

// ---- the kinds ----

const QList<TUploadKindInfo> &kinds()
{
    // Built on the first call and kept for the program's life, which is why kind() may hand out
    // pointers and references into it.
    static const QList<TUploadKindInfo> list = [] {
        QList<TUploadKindInfo> k;
        k.push_back({TUploadKind::FormRegister, QStringLiteral("1.Form Name"), CheckFormRegister, UploadFormRegister, {}});
        // The item screen's export heads its columns in row 3 under a title; it loads again.
        k.push_back({TUploadKind::ExpenseAccounts, QStringLiteral("2.경비계정"), CheckExpenseAccounts, UploadExpenseAccounts, {},
                     false, false, QStringLiteral("계정코드")});
        k.push_back({TUploadKind::Clients, QStringLiteral("3.거래처"), CheckClients, UploadClients, IsClientTemplateRow,
                     true, true});
        k.push_back({TUploadKind::BusRoutes, QStringLiteral("4.버스노선"), CheckBusRoutes, UploadBusRoutes,
                     IsBusRouteTemplateRow, false, true});
        k.push_back({TUploadKind::MediaCodes, QStringLiteral("5.매체코드"), CheckMediaCodes, UploadMediaCodes,
                     IsMediaCodeTemplateRow});
        k.push_back({TUploadKind::KeywordDeposits, QStringLiteral("6.키워드입금지급관리"), CheckKeywordDeposits,
                     UploadKeywordDeposits, IsKeywordDepositTemplateRow});
        k.push_back({TUploadKind::EstimateLines, QStringLiteral("7.제작견적서"), CheckEstimateLines, UploadEstimateLines,
                     IsEstimateTemplateRow});
        k.push_back({TUploadKind::ItemCodes, QStringLiteral("8.제작항목코드"), CheckItemCodes, UploadItemCodes, {}});
        k.push_back({TUploadKind::JobKindCodes, QStringLiteral("9.제작종목코드"), CheckJobKindCodes, UploadJobKindCodes, {}});
        k.push_back({TUploadKind::SpecCodes, QStringLiteral("10.제작규격코드"), CheckSpecCodes, UploadSpecCodes, {}});
        k.push_back({TUploadKind::MediaAccounts, QStringLiteral("11.매체사계정코드"), CheckMediaAccounts, UploadMediaAccounts, {}});
        // Check, writer and template filter are empty for this kind, so test them before calling.
        // Its text shares the "9." with another entry; only the whole text tells them apart.
        k.push_back({TUploadKind::GroupRights, QStringLiteral("9.그룹권한"), {}, {}, {}});
        return k;
    }();
    return list;
}

// The text must match in full, number included; an unknown one gives nullptr, which the caller has
// to test.
const TUploadKindInfo *kind(const QString &text)
{
    for (const TUploadKindInfo &k : kinds())
        if (k.text == text)
            return &k;
    return nullptr;
}

// Throws rather than returning a null, so a new TUploadKind value needs its entry in kinds()
// before it is looked up here.
const TUploadKindInfo &kind(TUploadKind which)
{
    for (const TUploadKindInfo &k : kinds())
        if (k.kind == which)
            return k;
    throw std::invalid_argument("unknown upload kind");
}

} // namespace ExcelUpload
