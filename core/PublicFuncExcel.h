#pragma once
// Shared functions: Excel export of grids and data sets, and the reader check of the
// import screens. The exports build a TWorkbook (core/excel) and show it in the desktop's
// spreadsheet program; Excel_Down hands its workbook to the caller in PublicVar().ExcelApp.

#include <QString>
#include <QStringList>
#include <memory>

class TReportDataSet;

class QComboBox;
class TGridView;
class TWorkbook;

class TPublicFUNC_Excel
{
public:
    // Column letters of a column number: 1 A, 26 Z, 27 AA, 52 AZ, 53 BA, 702 ZZ.
    static QString ExcelChr(int num);

    // The grid as shown (filtered records in view order, visible columns, display texts)
    // with the title in A1, captions in row 2, data from row 3 and, unless Psum is "No",
    // a footer of formulas (record count, sums of "Float" columns). Shown to the user.
    static void Excel_GridDown(TGridView *View, const QString &Title, const QString &Psum);
    // The workbook Excel_GridDown shows, without progress window or desktop.
    static std::shared_ptr<TWorkbook> GridDownWorkbook(TGridView *View, const QString &Title, const QString &Psum);

    // The whole grid with its values in their own types (groups expanded), its columns
    // formatted by the visible columns of View. Shown to the user.
    static void Excel_GridDownDev(TGridView *grid, TGridView *View, int ReFormatCnt);
    // The grid's export with native values: captions in row 1, group rows, data rows.
    static std::shared_ptr<TWorkbook> GridExportWorkbook(TGridView *grid);

    // Every row and field of PublicVar().ExcelQuery into a new workbook (captions in row 3,
    // records from row 4), left unshown in PublicVar().ExcelApp for the caller; sets
    // ExcelDownOK, ExcelRow, ExcelLastHeadCell and ExcelLastCol.
    // The query is read once into rows in memory: one read before (a forward-only result
    // at its end) fails with "Excel Down 실패", never a sheet of headings alone.
    static void Excel_Down();
    // The same from rows kept before (a result read once), as often as asked.
    static void Excel_Down(const TReportDataSet &rows);
    // After Excel_Down: the screen's own captions over the field names of row 3, the columns
    // fitted to them, and its title in A2. Nothing happens without a workbook.
    static void Excel_Down_Captions(const QStringList &captions, const QString &title);

    // The grid written to a file named after File_name in the private temporary folder and
    // opened; the previous file of this export is removed (when unchanged).
    static void Excel_Down_Save(TGridView *Grid_name, const QString &File_name);

    // The import screens' sheet box filled with the workbook's own sheets: the typed name
    // stays chosen when the workbook has it (any case), an empty one takes the first sheet,
    // and a name the workbook lacks stays typed for the preview to refuse. A file that
    // cannot be read leaves the box as it was (the preview reports the file).
    static void FillSheetNames(QComboBox *box, const QString &path);

    // The import screens' reader is part of the program: always there, nothing to install.
    static bool Set_OLEDBEngin_Down();

    // The failure text of the grid exports, before the failure's own message.
    static QString gridDownFailureText();
};
