#pragma once
// The steps the upload screens share: the "File Open" dialog (tests replace it), the sheet
// names of the chosen workbook, the sheet name and path a preview reads, and the preview
// grid: one column per sheet column, captioned by its heading (or F1, F2 ... where a heading
// is empty), every cell as text.

#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;
class TGridView;
struct TUploadSheet;

namespace ExcelUpload {

// The file dialog of "File Open". Answers the chosen file or empty.
using FileChooser = std::function<QString(QWidget *parent)>;
// The open-file dialog without a filter.
QString chooseFile(QWidget *parent);

// A screen's "File Open" dialog: the real one until a test sets another; an empty chooser
// brings the real one back.
class TFileChooserSlot
{
public:
    void set(FileChooser chooser);
    const FileChooser &get() const { return m_choose; }

private:
    FileChooser m_choose = chooseFile;
};

// "File Open": the chosen file goes into path and its sheet names into name. False after
// "Sheet명을 입력해 주세요.!" (the focus on name) when no sheet name stands afterwards.
// *chosen gets the chosen file (empty when the dialog was left).
bool openFile(QWidget *parent, const FileChooser &choose, QComboBox *name, QLineEdit *path, QString *chosen = nullptr);
// The sheet name and the path a preview reads, trimmed; false after "Sheet 명이 없습니다." or
// "경로가 지정되지 않았습니다." when one is empty.
bool sheetToRead(const QComboBox *name, const QLineEdit *path, QString &sheet, QString &file);
// A check wants a previewed sheet with rows: false after "Excel 미리보기를 해 주세요" or
// "검사 처리 할 데이터가 없습니다".
bool readyToCheck(bool open, int rows);

// The preview grid: columns F1..Fn (n = columns) of width(pos, columns) captioned by the
// heading at pos (0-based), then count rows of cell(row, pos).
void showGrid(TGridView *view, const QStringList &headers, int columns, int count,
              const std::function<QString(int row, int pos)> &cell, const std::function<int(int pos, int columns)> &width);
// An upload sheet so, every column ten characters wide.
void showSheet(TGridView *view, const TUploadSheet &sheet);

} // namespace ExcelUpload
