/*
 * Carries out the shared upload steps on widgets that the calling screen owns. Choosing a file
 * fills the path and the sheet names, a later read takes name and path back trimmed, and the
 * preview turns a parsed sheet into rows of text. The tests that answer false have told the user
 * why, so a caller simply stops.
 */
#include "master/upload/UploadPreview.h"

#include "core/PublicFuncExcel.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "master/upload/ExcelUpload.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

#include <algorithm>

namespace ExcelUpload {

QString chooseFile(QWidget *parent) { return QFileDialog::getOpenFileName(parent, QString(), QString(), QString()); }

// An empty function is swapped for the real dialog, so get() answers something that can be called.
void TFileChooserSlot::set(FileChooser chooser) { m_choose = chooser ? std::move(chooser) : FileChooser(chooseFile); }

bool openFile(QWidget *parent, const FileChooser &choose, QComboBox *name, QLineEdit *path, QString *chosen)
{
    const QString file = choose(parent);
    if (chosen)
        *chosen = file;
    // A cancelled dialog leaves path and name as they were, and the call still answers true if a
    // sheet name already stands there.
    if (!file.isEmpty()) {
        path->setText(file);
        TPublicFUNC_Excel::FillSheetNames(name, file);
    }
    if (name->currentText().trimmed().isEmpty()) {
        TfrmRs::Info(QStringLiteral("Sheet명을 입력해 주세요.!"));
        name->setFocus();
        return false;
    }
    return true;
}

bool sheetToRead(const QComboBox *name, const QLineEdit *path, QString &sheet, QString &file)
{
    sheet = name->currentText().trimmed();
    if (sheet.isEmpty()) {
        TfrmRs::Info(QStringLiteral("Sheet 명이 없습니다."));
        return false;
    }
    file = path->text().trimmed();
    if (file.isEmpty()) {
        TfrmRs::Info(QStringLiteral("경로가 지정되지 않았습니다."));
        return false;
    }
    return true;
}

bool readyToCheck(bool open, int rows)
{
    if (!open) {
        TfrmRs::Info(QStringLiteral("Excel 미리보기를 해 주세요"));
        return false;
    }
    if (rows == 0) {
        TfrmRs::Info(QStringLiteral("검사 처리 할 데이터가 없습니다"));
        return false;
    }
    return true;
}

void showGrid(TGridView *view, const QStringList &headers, int columns, int count,
              const std::function<QString(int row, int pos)> &cell, const std::function<int(int pos, int columns)> &width)
{
    QList<TGridColumn> cols;
    for (int p = 0; p < columns; ++p) {
        const QString field = QStringLiteral("F%1").arg(p + 1);
        // value() answers an empty text past the end of headers, so a column without a heading
        // shows its field name: p = 2 becomes F3.
        const QString head = headers.value(p);
        cols << TGridColumn::text(field, head.isEmpty() ? field : head, width(p, columns));
    }
    view->setColumns(cols);
    std::vector<TGridRow> rows;
    rows.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        TGridRow row;
        for (int p = 0; p < columns; ++p)
            row << cell(i, p);
        rows.push_back(row);
    }
    view->setRows(std::move(rows));
}

void showSheet(TGridView *view, const TUploadSheet &sheet)
{
    int columns = int(sheet.headers.size());
    // A row may be wider than the heading line: 5 headings and a row of 7 cells make 7 columns.
    for (const TUploadSheet::Row &r : sheet.rows)
        columns = std::max(columns, int(r.cells.size()));
    const int width = view->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10 + 12;
    // Grid positions count from 0, the columns of sheet.cell() from 1, hence pos + 1.
    showGrid(
        view, sheet.headers, columns, sheet.count(), [&](int row, int pos) { return sheet.cell(row, pos + 1); },
        [width](int, int) { return width; });
}

} // namespace ExcelUpload
