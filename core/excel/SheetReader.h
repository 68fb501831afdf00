#pragma once
// Reading worksheets for the import screens: .xlsx (shared strings, inline strings,
// numbers, truth values, dates as the cell shows them) and legacy .xls (freexl). Each
// cell comes back as text. A file that is missing, damaged or no workbook gives a Korean
// message; nothing is thrown.
//
// Sheets are read as a stream. A sheet that inflates past kMaxSheetBytes, holds more
// than kMaxCells filled cells or more than kMaxTextUnits characters of text is refused
// with a Korean message before it can exhaust the memory.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

// The rows of a sheet as read: only the cells that hold something are kept, so memory
// follows the cells present, not the area they span. Rows are 0-based here (index 0 is
// sheet row 1); a row comes out as a list as long as its last filled cell.
class TSheetRows
{
public:
    qsizetype size() const;   // up to the last row that holds something
    bool isEmpty() const { return size() == 0; }
    QStringList operator[](qsizetype index) const;
    QStringList at(qsizetype index) const { return (*this)[index]; }
    QString cell(int row, int col) const; // 1-based; empty outside
    qsizetype cellCount() const;          // filled cells of the sheet

    struct Cell {
        int col; // 1-based
        QString text;
    };
    QList<Cell> cells(qsizetype index) const; // the filled cells of one row, by column

    QList<QStringList> toList() const;
    bool operator==(const QList<QStringList> &other) const;
    void clear() { d.reset(); }

    struct Store;

private:
    friend class TSheetRowsBuilder;
    std::shared_ptr<const Store> d;
};

struct TSheetData {
    QStringList sheets;      // the workbook's sheets in workbook order
    QString sheetName;       // the sheet read
    TSheetRows rows;         // rows[r - 1] is sheet row r
    QString cell(int row, int col) const { return rows.cell(row, col); } // 1-based; empty outside
    // Formula cells (row, column; 1-based) saved without a computed value: they read as
    // empty. The first kMaxUncachedNoted of them, in sheet order.
    static constexpr int kMaxUncachedNoted = 1000;
    QList<QPair<int, int>> uncachedFormulas;
    // "F2" for row 2, column 6.
    static QString cellName(int row, int col);
    // The refusal of an import whose cell (row, column) holds such a formula.
    static QString uncachedFormulaText(int row, int col);
};

class TSheetReader
{
public:
    // The reader is part of the program; there is nothing to install.
    static bool available() { return true; }

    static constexpr qint64 kMaxSheetBytes = 256ll * 1024 * 1024;
    static constexpr qsizetype kMaxCells = 4000000;
    static constexpr qsizetype kMaxTextUnits = 64ll * 1024 * 1024;

    static bool sheetNames(const QString &path, QStringList &names, QString *error = nullptr);
    // The sheet named `sheet` (any case), or the first sheet when `sheet` is empty.
    static bool read(const QString &path, const QString &sheet, TSheetData &out, QString *error = nullptr);

    // A sheet's number as a date or time under its number format ("yyyy-mm-dd", "h:mm" ...);
    // empty when the format is no date format.
    static QString dateText(double serial, const QString &format);
    static bool isDateFormat(int numFmtId, const QString &format);
};
