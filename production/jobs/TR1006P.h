#pragma once
// TTR1006F, the props use and return confirmation: the blank form that the production staff
// fill in by hand, either previewed from its template with the company logo or built cell by
// cell as a new workbook. A modal dialog that takes no input and touches no table.

#include "core/MsgForm.h"

#include <QString>
#include <memory>

class QCheckBox;
class QPushButton;
class TWorkbook;

namespace TR1006 {

// The blank form's sheet, the logo (logoWidth by logoHeight points, 0: its own size) just
// left of D33's corner. Null with *error when the logo cannot be placed.
std::shared_ptr<TWorkbook> buildSheet(const QString &logoFile, int logoWidth, int logoHeight, QString *error);

} // namespace TR1006

class TTR1006F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTR1006F(QWidget *parent = nullptr);

    QCheckBox *CB_print = nullptr, *CB_excel = nullptr;
    QPushButton *ProBTN = nullptr, *cxButton1 = nullptr;

    // "처리": the preview or a further workbook; the dialog stays open.
    void ProBTNClick();
    // The template's preview with the logo (left empty when it cannot be loaded).
    void PrintPreview();
    // The workbook shown; "Excel Down 실패" when any step fails, nothing left open.
    void BuildExcelSheet();

protected:
    void showEvent(QShowEvent *event) override;
};
