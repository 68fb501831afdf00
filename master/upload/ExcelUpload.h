#pragma once
// What every kind of the Excel upload shares: the sheet as the checks and writes see it,
// the results they hand back, the frame every write runs in, and the table of kinds.
//
// A kind's check and write are plain functions over a TUploadSheet, so they run without
// the pop-up. A check never writes. A write runs every row inside one transaction: any
// row that fails rolls the whole run back, and the result names that row and the reason;
// nothing of the run stays written.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

struct TSheetData;
class TWriteTx;
class TWorkbook;
class TWorksheet;
class QSqlQuery;

// Cells of the sheet's data rows, as the checks and writes read them: text with the
// surrounding blanks and control characters removed. Row 1 of the sheet holds headings.
struct TUploadSheet {
    struct Row {
        int sheetRow = 0; // the row's number on the sheet (the first data row is 2)
        QStringList cells;
    };
    QStringList headers;
    QList<Row> rows;
    // Cells (sheet row, column) of the data whose formula holds no computed value: the
    // write refuses the sheet, naming the first.
    QList<QPair<int, int>> uncachedFormulas;

    int count() const { return int(rows.size()); }
    // Never a null string (an empty cell binds as an empty text, not as no value).
    QString cell(int index, int col) const; // index 0-based, col 1-based
    int sheetRow(int index) const { return rows.at(index).sheetRow; }
    // The row's number counted over the data rows from 1 (sheet row - 1).
    int dataNo(int index) const { return sheetRow(index) - 1; }
    // The 1-based column whose heading is exactly `heading`; 0 when none.
    int headerColumn(const QString &heading) const;

    // A predicate that tells the rows a template wrote for the user's guidance (example
    // and hint rows); they are not data.
    using RowFilter = std::function<bool(const QStringList &cells)>;
    // Row 1 gives the headings; every later row that holds something and that the filter
    // does not reject is a data row. Rows with nothing in them are not data either.
    // headingCell: when given, the heading row is the first row whose column A holds it, and
    // the rows above it (the title of an exported sheet) are no data; without such a row,
    // row 1 stays the heading row.
    static TUploadSheet fromSheet(const TSheetData &data, const RowFilter &templateRow = {},
                                  const QString &headingCell = QString());
    // The same from rows given directly (row 1 the headings).
    static TUploadSheet fromRows(const QList<QStringList> &sheetRows, const RowFilter &templateRow = {},
                                 const QString &headingCell = QString());
    static QString clean(const QString &cell);
};

// What the pop-up hands a kind besides the sheet.
struct TUploadContext {
    QString mediaCompany; // kind "11.매체사계정코드": the media company of the accounts
    QString userSabn;     // the logged-in user's employee number
    static TUploadContext current(const QString &mediaCompany = QString());
};

// The result of a check: "OK" or "NO", the lines for the message list (kinds that report
// every row) and the text of the message box (kinds that stop at the first failing row).
struct TUploadCheck {
    bool passed = true;
    QStringList memo;
    QString message;
    int firstBadRow = 0; // sheet row of the first finding; 0 when none

    QString result() const { return passed ? QStringLiteral("OK") : QStringLiteral("NO"); }
    void addLine(int sheetRow, const QString &line);   // a memo finding
    void stop(int sheetRow, const QString &text);      // the message-box finding that ends the check
};

// The result of a write.
struct TUploadResult {
    bool ok = false;
    int written = 0;   // sheet rows written (committed) when ok
    int failedRow = 0; // sheet row of the failure; 0 when it was not one row's
    QString error;     // the reason
    QString message;   // what the pop-up shows on failure: the kind's failure text + the reason
    QStringList memo;  // lines for the message list on failure
};

// Called before each row: 0-based index and the number of rows.
using TUploadProgress = std::function<void(int index, int count)>;

// A refusal inside a write (a row that cannot be written as it stands).
class TUploadRefusal : public std::runtime_error
{
public:
    explicit TUploadRefusal(const QString &text) : std::runtime_error(text.toStdString()), message(text) {}
    QString message;
};

// A statement prepared once per write run and executed per row, inside the run's
// transaction (make it after the transaction started; a run that runWrite starts again
// prepares it anew before its first use). Throws TDbError.
class TUploadStatement
{
public:
    explicit TUploadStatement(const QString &sql);
    ~TUploadStatement();
    TUploadStatement(const TUploadStatement &) = delete;
    TUploadStatement &operator=(const TUploadStatement &) = delete;
    // Binds values in the order of the statement's parameters and runs it.
    QSqlQuery &exec(const QList<QVariant> &values);

private:
    void prepare();
    QString m_sql;
    std::unique_ptr<QSqlQuery> m_query;
    QStringList m_names;
    int m_run = 0; // the write run it was prepared under
};

namespace ExcelUpload {

// Bound "no value" (NULL) of a text or number column.
QVariant nullText();
QVariant nullNumber();
// A text that binds as an empty text when empty, never as no value.
QString text(const QString &s);

// The common write frame: one transaction; each row runs `row`, then `after` runs once;
// commit at the end. On any error (database, refusal) everything is rolled back and the
// result names the failing row and the reason, led by failureText ("실패.\r\r" ...).
TUploadResult runRows(const TUploadSheet &sheet, const QString &failureText, const TUploadProgress &progress,
                      const std::function<void(TWriteTx &tx, int index)> &row,
                      const std::function<void(TWriteTx &tx)> &after = {});

// The bound of the numbers an import takes (amounts, quantities, rates): below 10^15.
constexpr double kMaxNumber = 1e15;
// A number cell as the writes read it: empty is 0; a negative number, a text that is no
// number, NaN, infinity or a number past kMaxNumber is refused (ok false).
double number(const QString &cell, bool *ok);

// Length in characters (a Hangul syllable counts one).
inline int len(const QString &s) { return int(s.size()); }
// First character is a capital letter A-Z.
bool startsWithCapital(const QString &s);

// ---- upload templates the owning screens write ----
struct TTemplateColumn {
    QString heading;
    double width = 10;
    bool text = false; // number format "@" over the whole column
};
// Row 1 of a template: headings with a yellow fill, font size 10, bold, centred, bordered;
// column widths; the text columns formatted "@".
void writeTemplateHeader(TWorksheet *ws, const QList<TTemplateColumn> &columns);
// A template row cell: numbers as numbers, everything else as text. What the worksheet
// reader gives back for such a cell is the same text.
void writeTemplateCell(TWorksheet *ws, int row, int col, const QString &value, bool asNumber);
// True when cells equal the template row `expected` (empty cells after the end count).
bool sameRow(const QStringList &cells, const QStringList &expected);
// Keeps the template as the program-wide Excel object and hands it to the desktop's
// spreadsheet program; false with "Excel 양식 실패" shown when it cannot be written.
bool showTemplate(const std::shared_ptr<TWorkbook> &book, const QString &baseName);

} // namespace ExcelUpload

// ---- the kinds ----
enum class TUploadKind {
    FormRegister,    // "1.Form Name"
    ExpenseAccounts, // "2.경비계정"
    Clients,         // "3.거래처"
    BusRoutes,       // "4.버스노선"
    MediaCodes,      // "5.매체코드"
    KeywordDeposits, // "6.키워드입금지급관리"
    EstimateLines,   // "7.제작견적서"
    ItemCodes,       // "8.제작항목코드"
    JobKindCodes,    // "9.제작종목코드"
    SpecCodes,       // "10.제작규격코드"
    MediaAccounts,   // "11.매체사계정코드"
    GroupRights,     // "9.그룹권한": no check, nothing can be written
};

using TUploadCheckFn = std::function<TUploadCheck(const TUploadSheet &, const TUploadContext &)>;
using TUploadWriteFn = std::function<TUploadResult(const TUploadSheet &, const TUploadContext &, const TUploadProgress &)>;

struct TUploadKindInfo {
    TUploadKind kind;
    QString text;            // the kind string, compared exactly
    TUploadCheckFn check;    // empty: no check
    TUploadWriteFn write;    // empty: nothing is written
    TUploadSheet::RowFilter templateRow; // example and hint rows of the kind's template
    bool keepsSheet = false; // success leaves the sheet open and says " 성공!! " (clients)
    bool progressFromOne = false; // the progress counts the row being written from 1
    QString headingCell;          // column A of the heading row, when a title may stand above it
};

namespace ExcelUpload {
const QList<TUploadKindInfo> &kinds();
// The kind of that exact string; nullptr when the string names none.
const TUploadKindInfo *kind(const QString &text);
const TUploadKindInfo &kind(TUploadKind kind);
} // namespace ExcelUpload
