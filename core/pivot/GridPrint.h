#pragma once
// The printout of a grid in the program's print style: A4 landscape, 12.7 mm margins,
// header and footer 6.35 mm from the paper's edge, grey shaded column headers and footer
// row, the column headers on every page and "[Page #] - [Total Pages]" at the foot of
// each page. What is printed is what the grid shows: the visible columns in view order
// with their captions, the shown records in view order with their shown texts, and the
// footer summaries at the end. Built on the report engine, so the preview, the printer
// and PDF all get the same pages.

#include <QString>
#include <memory>

class QWidget;
class TGridView;
class TReport;

struct TGridPrintOptions {
    QString title;                               // empty: the grid's title(); none when both are empty
    QString titleFont = QStringLiteral("굴림");
    double titleSize = 9;                        // points
    bool titleBold = true;
    bool landscape = true;
    bool fitToWidth = true;                      // a grid wider than the page is shrunk to its width
};

class TGridPrint
{
public:
    // The report of the grid, prepared; nullptr only when the engine refuses it.
    static std::unique_ptr<TReport> buildReport(TGridView *view, const TGridPrintOptions &options = {});
    // The preview (page through, zoom, print, PDF); false when nothing could be shown.
    static bool preview(TGridView *view, const TGridPrintOptions &options = {}, QWidget *parent = nullptr);
    // The default printer, no dialog; false with a message when there is none.
    static bool print(TGridView *view, const TGridPrintOptions &options = {});
    static bool exportPdf(TGridView *view, const QString &path, const TGridPrintOptions &options = {});
};
