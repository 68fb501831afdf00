#pragma once
// The filters the year-over-year screens share: the production types as a check list, the
// month basis, the year and month, and the advertiser; and the steps of their searches
// that read them.

#include "production/reports/ProdReportForm.h"
#include "production/reports/YearOverYear.h"

class QComboBox;
class QLineEdit;
class TCheckComboBox;

class TYearOverYearForm : public TProdReportForm
{
    Q_OBJECT
public:
    TCheckComboBox *ac_tpcd = nullptr;
    QComboBox *ac_kubn = nullptr, *ac_styy = nullptr, *ac_stmm = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr;

protected:
    // Adds "제작구분", "월구분" (the empty item, "정산월" at first), "조회년월" and "광고주".
    TYearOverYearForm(const ProdReport::TDesc &desc, QWidget *parent);
    // The frame's last step, and the label column centred.
    void finishBoxes();
    // The boxes as the search reads them: a basis other than the two items becomes "청구월",
    // nothing ticked ticks "전체", empty year and month boxes take today's. False after the
    // message when the year or month is no number. types gets the box's type text.
    bool readJobs(YearOverYear::TJobFilter *jobs, int *year, int *month, QString *types);
};
