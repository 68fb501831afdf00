#pragma once
// TTR1033F, production props inquiry: the props register searched by registration month,
// shooting month and advertiser, the photos in the grid and the clicked one enlarged beside
// it; printed with the register's own template. The maintenance login also gets the photo
// workbook.

#include "production/jobs/Props.h"
#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TWorkbook;

namespace TR1033 {

// The search's conditions from the boxes as typed: a registration range shorter than its
// twelve characters is dropped, a shooting range likewise, else it becomes the day bounds
// of its months. False when neither range nor an advertiser is left.
bool filter(const QString &styy, const QString &stmm, const QString &enyy, const QString &enmm, const QString &onyy,
            const QString &onmm, const QString &ofyy, const QString &ofmm, const QString &clcd, Props::TFilter *out);
const LevelReport::TLayout &layout();

} // namespace TR1033

class TTR1033F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1033F(QWidget *parent = nullptr);

    QComboBox *ac_onyy = nullptr, *ac_onmm = nullptr, *ac_ofyy = nullptr, *ac_ofmm = nullptr;
    QLineEdit *ac_clcd2 = nullptr, *ac_clnm2 = nullptr;
    QPushButton *ExcelBTN = nullptr;
    QLabel *cxImage1 = nullptr;

    void ProBTNClick() override;
    void PrintReport() override;
    // The photo of the grid's row, enlarged beside the grid.
    void showPhoto(int record);
    // The photo workbook: the visible columns' captions on silver, every row's shown texts,
    // the photos as pictures in their cells. Null after "Excel Down 실패".
    std::unique_ptr<TWorkbook> photoWorkbook();
    void ExcelBTNClick();
};
