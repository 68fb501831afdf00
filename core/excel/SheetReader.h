#pragma once
// Reading worksheets for the import screens: .xlsx (shared strings, inline strings,
// numbers, truth values, dates as the cell shows them) and legacy .xls (freexl). Each
// cell comes back as text. A file that is missing, damaged or no workbook gives a Korean
// message; nothing is thrown.

#include <QList>
#include <QString>
#include <QStringList>

struct TSheetData {
    QStringList sheets;      // the workbook's sheets in workbook order
    QString sheetName;       // the sheet read
    QList<QStringList> rows; // rows[r - 1] is sheet row r; each as long as its last filled cell;
                             // the list ends at the last row that holds something
    QString cell(int row, int col) const; // 1-based; empty outside
};

class TSheetReader
{
public:
    // The reader is part of the program; there is nothing to install.
    static bool available() { return true; }

    static bool sheetNames(const QString &path, QStringList &names, QString *error = nullptr);
    // The sheet named `sheet` (any case), or the first sheet when `sheet` is empty.
    static bool read(const QString &path, const QString &sheet, TSheetData &out, QString *error = nullptr);

    // A sheet's number as a date or time under its number format ("yyyy-mm-dd", "h:mm" ...);
    // empty when the format is no date format.
    static QString dateText(double serial, const QString &format);
    static bool isDateFormat(int numFmtId, const QString &format);
};
