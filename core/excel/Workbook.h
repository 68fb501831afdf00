#pragma once
// The workbook that an export builds and hands on: sheets of cells written "as typed",
// with number formats, fonts, fills, alignment, merges, borders, column widths and
// pictures. Everything stays in memory until the workbook is saved (libxlsxwriter writes
// a file only when it is closed), so a caller can go on writing and formatting after an
// export returned. Rows and columns are 1-based, as on a sheet.

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

enum class THAlign { General, Left, Center, Right };
enum class TVAlign { Bottom, Top, Center };

// A change to a cell's look: the fields that are set replace the cell's own, the others stay.
struct TCellFormat {
    std::optional<QString> numberFormat; // "#,##0", "yyyy-mm-dd", "@" ...; "General" = none
    std::optional<QString> fontName;
    std::optional<double> fontSize;
    std::optional<bool> bold;
    std::optional<bool> underline; // single underline
    std::optional<QColor> fontColor;
    std::optional<QColor> fillColor;
    std::optional<THAlign> hAlign;
    std::optional<TVAlign> vAlign;
    std::optional<bool> wrap;
    std::optional<bool> border; // thin lines on all four sides
    // Single edges (printed layouts frame a block by its outer edges only).
    std::optional<bool> borderTop, borderBottom, borderLeft, borderRight;
    std::optional<bool> hairline; // the border and the edges drawn as hairlines instead of thin lines
    std::optional<bool> vertical; // the text stacked vertically, one character under the other

    void apply(const TCellFormat &patch);
    bool operator==(const TCellFormat &other) const = default;
    QString key() const;
};

// A block of cells, 1-based and inclusive; whole columns have rows 1 to the sheet's end.
struct TCellRange {
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
    // "B3", "A3:C10", "C:C", "A:D"; corners in any order. Empty when the text is no address.
    static std::optional<TCellRange> parse(const QString &address);
};

enum class TCellType { Empty, Text, Number, Bool, Formula };

struct TCell {
    TCellType type = TCellType::Empty;
    QString text;      // Text: the text; Formula: the formula with its leading "="
    double number = 0; // Number; Bool: 1 or 0; Formula: the computed result when cached
    int style = 0;     // index into the workbook's style table (0: default look)
    bool cached = false; // Formula: `number` is its result, stored with it for readers that do not compute
};

// A run of a text written with fonts of its own in one cell (a title whose first words
// are smaller): the run's font fields replace the cell's.
struct TTextRun {
    QString text;
    TCellFormat font; // fontName, fontSize, bold, underline, fontColor
};

// What a text typed into a cell becomes: a leading apostrophe keeps the rest as text,
// "=" starts a formula, a number (sign, thousands separators, decimals, exponent, a
// trailing "%") a number, "yyyy-mm-dd" a date, TRUE/FALSE a truth value, anything else
// text. impliedFormat is the number format the typing itself brings ("#,##0" for 1,234,
// "0%" for 12%, "yyyy-mm-dd" for a date), used when the cell has none yet.
struct TTypedValue {
    TCell cell;
    QString impliedFormat;
    static TTypedValue parse(const QString &typed);
};

// Letters of a 1-based column number (1 A, 27 AA, 702 ZZ, 703 AAA); empty below 1.
QString excelColumnLetters(int col);
// "C5" for row 5, column 3.
QString excelCellAddress(int row, int col);

class TWorkbook;
class QImage;

class TWorksheet
{
public:
    const QString &name() const { return m_name; }

    void setValue(int row, int col, const QString &typed); // as typed (see TTypedValue)
    void setValue(const QString &address, const QString &typed);
    void setText(int row, int col, const QString &text);   // always text
    void setNumber(int row, int col, double value); // NaN and infinities leave the cell empty
    void setBool(int row, int col, bool value);
    // A formula (leading "=" optional). Every formula is saved with its value, so that a
    // reader that does not compute (a viewer, a script) sees the figure Excel would show:
    // the result given here, the figure the program computed for it; without one, the value
    // computed from the sheet when the workbook is saved (formulaValue).
    void setFormula(int row, int col, const QString &formula);
    void setFormula(int row, int col, const QString &formula, double result);
    // The value a formula cell is saved with: its given result, else the one computed from
    // the sheet's cells now; none for other cells and formulas without a value here.
    std::optional<double> formulaResult(int row, int col) const;
    // A text of several runs with their own fonts; the cell's text is the runs joined.
    void setRichText(int row, int col, const std::vector<TTextRun> &runs);
    const std::vector<TTextRun> *richText(int row, int col) const;
    void setDate(int row, int col, const QDate &date);     // a date serial, "yyyy-mm-dd" unless formatted
    void setDateTime(int row, int col, const QDateTime &dateTime);
    // A field value with its own type: numbers stay numbers, dates dates, Null empty.
    void setVariant(int row, int col, const QVariant &value);
    void clearCell(int row, int col);
    // For exports that fill many cells: the cell exactly as given, its style included (an
    // index of this workbook), with nothing parsed or resolved per cell.
    void putCell(int row, int col, TCell cell);
    // Room for rows x columns before a fill.
    void reserve(int rows, int cols);

    TCell cell(int row, int col) const;
    TCellFormat format(int row, int col) const;
    int lastRow() const;    // 0 when the sheet is empty
    int lastColumn() const; // 0 when the sheet is empty

    // Formats every cell of the block, also the empty ones.
    void format(const TCellRange &range, const TCellFormat &patch);
    void format(const QString &address, const TCellFormat &patch);
    // Whole columns: every cell in them now and every cell written there later.
    void formatColumns(int col1, int col2, const TCellFormat &patch);
    TCellFormat columnFormat(int col) const;

    void merge(const TCellRange &range);
    const std::vector<TCellRange> &merges() const { return m_merges; }

    void setRowHeight(int row, double points);
    double rowHeight(int row) const; // 0: the default height
    // The height of every row not given one of its own; 0 keeps the program's default.
    void setDefaultRowHeight(double points) { m_defaultRowHeight = points; }
    double defaultRowHeight() const { return m_defaultRowHeight; }
    void setGridlinesHidden(bool hidden);
    bool gridlinesHidden() const { return m_gridlinesHidden; }
    // Page margins in points, as a print layout gives them; a negative value keeps the default.
    void setMargins(double left, double right, double top, double bottom);
    void setLandscape(bool landscape = true) { m_landscape = landscape; }
    bool landscape() const { return m_landscape; }

    void setColumnWidth(int col, double width); // in characters of the default font
    double columnWidth(int col) const;          // 0: the default width
    // Widths from the longest shown text of each column (Korean characters count about
    // twice a Latin one); formulas and cells merged across columns do not count.
    void autoFitColumns(int col1, int col2);
    // The width auto-fit gives a cell's shown text under its style (font size, bold), in
    // characters; 0 for empty cells and formulas. Exports that size columns while they
    // fill use it so that the widths come out as auto-fit's.
    double shownWidth(const TCell &cell) const;

    // A picture (logo, seal) with its top-left corner in the cell, scaled to the size in
    // pixels when given. False with a Korean message when the file is no picture.
    bool insertPicture(int row, int col, const QString &file, int widthPx = 0, int heightPx = 0,
                       QString *error = nullptr, int xOffsetPx = 0, int yOffsetPx = 0);
    // The same from the picture's bytes (a photo read from the database); false with a Korean
    // message when they are no picture.
    bool insertPicture(int row, int col, const QByteArray &bytes, int widthPx = 0, int heightPx = 0,
                       QString *error = nullptr, int xOffsetPx = 0, int yOffsetPx = 0);
    int pictureCount() const { return int(m_pictures.size()); }

private:
    friend class TWorkbook;
    friend struct TWorkbookWriter;
    TWorksheet(TWorkbook *book, const QString &name) : m_book(book), m_name(name) {}
    TCell &cellRef(int row, int col);
    const TCell *cellAt(int row, int col) const; // null where no cell was ever made
    void put(int row, int col, TCell cell, const QString &impliedFormat = {});
    QString shownText(const TCell &cell) const;

    struct Picture {
        int row, col;
        QByteArray data; // PNG or JPEG bytes
        double xScale, yScale;
        int xOffset = 0, yOffset = 0;
    };

    TWorkbook *m_book;
    QString m_name;
    std::vector<std::vector<TCell>> m_rows; // m_rows[row - 1][col - 1]
    std::vector<int> m_columnStyles;        // per column, 0: none
    std::vector<double> m_columnWidths;     // per column, 0: default
    std::vector<double> m_rowHeights;       // per row, 0: default
    double m_defaultRowHeight = 0;
    QHash<qint64, std::vector<TTextRun>> m_richTexts; // by row << 20 | col
    bool m_gridlinesHidden = false;
    bool m_landscape = false;
    double m_margins[4] = {-1, -1, -1, -1}; // left, right, top, bottom in points
    std::vector<TCellRange> m_merges;
    std::vector<std::vector<int>> m_mergesByRow; // per row, the merges that cover it
    std::vector<Picture> m_pictures;
};

class TWorkbook
{
public:
    // A new workbook with one sheet "Sheet1", as a new workbook in a spreadsheet program.
    TWorkbook();
    ~TWorkbook();
    TWorkbook(const TWorkbook &) = delete;
    TWorkbook &operator=(const TWorkbook &) = delete;
    static std::shared_ptr<TWorkbook> create();

    // A sheet named as asked (characters a sheet name cannot hold become "_", at most 31
    // characters, made unique); an empty name gives "SheetN".
    TWorksheet *addSheet(const QString &name = QString());
    // Renames a sheet under the same rule (a new workbook's "Sheet1" named for its content);
    // the name given, or "" when there is no such sheet.
    QString renameSheet(int index, const QString &name);
    int sheetCount() const { return int(m_sheets.size()); }
    TWorksheet *sheet(int index) const; // 0-based; nullptr when out of range
    TWorksheet *sheet(const QString &name) const;
    TWorksheet *activeSheet() const { return sheet(m_active); }
    void setActiveSheet(int index);

    // Writes the .xlsx file: into a temporary file beside it, renamed into place when whole,
    // so a failed save leaves the old file (or none), never a part of one. False with a
    // Korean message when it cannot be written. Texts longer than a cell holds
    // (kMaxCellText) are cut to the limit; cutNotice() then says so.
    bool saveAs(const QString &path, QString *error = nullptr) const;
    static constexpr int kMaxCellText = 32767;
    // After a save: how many texts were cut and the first cell's address; empty text when none.
    QString cutNotice() const;

    // "Making Excel visible": saves into a new file of the private temporary folder and
    // opens it with the desktop's spreadsheet program. The previous file this workbook
    // showed is removed when it is unchanged. Opening is off while desktopOpenEnabled() is
    // false (tests), so nothing is started; the file is still written.
    bool show(const QString &baseName = QString(), QString *error = nullptr);
    QString shownFile() const { return m_shownFile; }

    const TCellFormat &style(int index) const { return m_styles[size_t(index)]; }
    int styleCount() const { return int(m_styles.size()); }
    // The index of a look in the style table, added when new.
    int styleIndex(const TCellFormat &format);

private:
    friend class TWorksheet;
    friend struct TWorkbookWriter;
    QString sheetNameFor(const QString &wanted, const TWorksheet *self) const;

    std::vector<std::unique_ptr<TWorksheet>> m_sheets;
    int m_active = 0;
    std::vector<TCellFormat> m_styles; // [0] the default look
    QHash<QString, int> m_styleIndex;
    QString m_shownFile;
    mutable int m_cutTexts = 0;      // of the last save
    mutable QString m_firstCutCell;  // "Sheet1!B7"
};
