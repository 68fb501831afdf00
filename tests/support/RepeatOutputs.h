#pragma once
// A screen's outputs asked for again and again: EXCEL, EXCEL again, PRINT, PRINT again, each
// read back (the workbook handed to the desktop through the sheet reader, the pages prepared
// for the printer as their texts), and each held against the first of its kind.

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

class TMsgForm;

namespace TestSupport {

// What one output wrote: whether it wrote at all, and its rows (a workbook's rows, the cells
// joined by "|"; a printout's memo texts page by page).
struct TOutput {
    bool written = false;
    QStringList rows;
};

// The workbook `excel` hands to the desktop, read back; none when it hands none.
TOutput excelOutput(const std::function<void()> &excel);
// The pages `print` prepares for the preview or the printer; none when it prepares none.
TOutput printOutput(const std::function<void()> &print);

// The screen's EXCEL and PRINT as its buttons send them.
std::function<void()> command(TMsgForm &f, const QString &code);

// EXCEL twice, PRINT after EXCEL, PRINT twice: every output is written, is not empty and
// has the rows of the first of its kind. An empty `excel` or `print` is a screen without
// that output. `between`, when given, runs after the first EXCEL and PRINT (another user's
// change behind the screen): the outputs after it must still be those of the rows shown.
::testing::AssertionResult outputsRepeat(const std::function<void()> &excel, const std::function<void()> &print,
                                         const std::function<void()> &between = {});
// The same through the screen's own EXCEL and PRINT.
enum TOutputs { kExcelOnly = 1, kPrintOnly = 2, kExcelAndPrint = 3 };
::testing::AssertionResult outputsRepeat(TMsgForm &f, TOutputs which = kExcelAndPrint,
                                         const std::function<void()> &between = {});

} // namespace TestSupport
