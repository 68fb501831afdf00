#pragma once
// Shared functions: the Excel export of a pivot grid.

#include <memory>

class TPivotModel;
class TPivotView;
class TWorkbook;

class TPublicFUNC_Pivot
{
public:
    // The pivot as a workbook (all groups open when expand is true, whatever the screen
    // shows), every used cell in "#,##0", shown in the desktop's spreadsheet program.
    // Failure: the message of the grid exports followed by the failure's own text.
    static void GridExportPivotExcel(TPivotView *View, bool expand);
    // The workbook GridExportPivotExcel shows: the pivot table from A1, header texts as
    // text, data cells as numbers, the spans of group headers merged.
    static std::shared_ptr<TWorkbook> PivotWorkbook(const TPivotModel &model, bool expand);
};
