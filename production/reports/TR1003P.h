#pragma once
// TTR1003F, outsourcing per advertiser, vendor and job: the jobs of a range of request months
// that are still unbilled, or the jobs billed in a range of months, each with the amount
// settled with each of its vendors and the part paid in advance, a subtotal per vendor and
// per advertiser and a grand total.

#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLineEdit;

namespace TR1003 {

struct TFilter {
    bool unbilled = true;   // "미청구": request months of the job number; "청구": billing dates
    QString from, to;       // "yyyymm" when unbilled, else "yyyy-mm-01" and "yyyy-mm-31"
    QString type;           // production type letter; empty: every type
    QString clcd, wjcd;     // advertiser and vendor; empty: all
};

// Job rows (SRT2 "1"), a row per advertiser and vendor ("2"), per advertiser ("3", vendor
// "zzzzz") and the grand total ("4", srt "2"); no rows when no job and vendor is selected.
LevelReport::TQuery query(const TFilter &filter);
LevelReport::TTable rows(const TFilter &filter);
const LevelReport::TLayout &layout();
QStringList moneyFields();

} // namespace TR1003

class TTR1003F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1003F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr;
    QComboBox *ac_tpcd = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr;
    QLineEdit *ac_wjcd = nullptr, *ac_wjnm = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;
    QString excelTitle() const override;

private:
    // The printed header and the export title are those of the search that made the rows.
    QString m_kind, m_period, m_type;
};
