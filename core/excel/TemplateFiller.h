#pragma once
// Filling a template workbook: the template is copied, values go into cells of its named
// sheets, and everything else of the template (styles, merges, pictures, other sheets)
// stays as it was. An .xlsx template is edited directly (the sheet XML inside the zip);
// a legacy .xls template goes through LibreOffice (headless) to .xlsx and back, so the
// result keeps the template's own format. The template file itself is never changed.

#include <QString>
#include <QStringList>
#include <memory>

class TTemplateFiller
{
public:
    TTemplateFiller();
    ~TTemplateFiller();
    TTemplateFiller(const TTemplateFiller &) = delete;
    TTemplateFiller &operator=(const TTemplateFiller &) = delete;

    // False with a Korean message: no file, no workbook, or an .xls without LibreOffice.
    bool open(const QString &templatePath, QString *error = nullptr);
    bool isOpen() const;
    QStringList sheetNames() const;
    bool hasSheet(const QString &name) const;
    // The sheet the following writes go to (any case); false with a message when missing.
    bool selectSheet(const QString &name, QString *error = nullptr);

    // The first sheet of the workbook (the one a template's writer left active is the
    // first in the templates these screens fill); empty when none is open.
    QString firstSheet() const;
    // Back to the template as opened: every write since open() is dropped, the sheet must
    // be selected again. A legacy .xls is not converted a second time.
    void discardChanges();

    // 1-based row and column of the selected sheet. The cell keeps its look.
    void setText(int row, int col, const QString &text);
    void setNumber(int row, int col, double value);
    // As typed: a leading apostrophe keeps text, numbers become numbers, "=" a formula.
    void setTyped(int row, int col, const QString &typed);
    void setText(const QString &address, const QString &text);
    void setNumber(const QString &address, double value);
    // Inserts count whole rows before row `at` of the selected sheet, as a spreadsheet does:
    // the rows from `at` on move down with their cells, merges and the references of the
    // sheet's formulas to them (a total under a table of lines keeps summing all of it),
    // and the new rows take the look of the row above them, empty. .xlsx and converted .xls.
    void insertRows(int at, int count);

    // Writes the filled workbook in the template's format (.xlsx or .xls); the file appears
    // whole or not at all. Workbooks staged before are written with it.
    bool saveAs(const QString &path, QString *error = nullptr);
    // Several workbooks from one template: stage() keeps the workbook as filled now for that
    // path (discardChanges() may follow to fill the next), and saveStaged() writes them all,
    // an .xls template's in one LibreOffice run, since its start-up is most of a conversion.
    // Either every staged file appears or none.
    bool stage(const QString &path, QString *error = nullptr);
    bool saveStaged(QString *error = nullptr);
    // Saves into the private temporary folder and opens it (see TWorkbook::show).
    bool show(const QString &baseName = QString(), QString *error = nullptr);
    QString shownFile() const;
    // "xlsx" or "xls"
    QString format() const;

    static QString libreOfficeProgram(); // empty when LibreOffice is not installed
    // Looks for LibreOffice at that path instead of on the search path (a path where no
    // program is counts as not installed); empty goes back to the search path.
    static void setLibreOfficeProgram(const QString &program);
    static bool convertWithLibreOffice(const QString &file, const QString &toFormat, const QString &outDir,
                                       QString &result, QString *error);
    // Several files in one run; results in the order of files.
    static bool convertWithLibreOffice(const QStringList &files, const QString &toFormat, const QString &outDir,
                                       QStringList &results, QString *error);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
