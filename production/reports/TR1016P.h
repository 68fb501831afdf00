#pragma once
// TTR1016F, billed and unbilled jobs: per advertiser the jobs billed in a range of months or
// the still unbilled jobs registered in a range of months, with their estimate, billing,
// outsourcing and in-house amounts and dates, a subtotal per advertiser and a grand total;
// a user held to the own team sees only the jobs where that team holds a role.

#include "production/reports/ProdMeasures.h"
#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace TR1016 {

struct TFilter {
    ProdMeasures::TJobFilter jobs; // unbilled by the job number's months, else billed ("청구월")
    QList<LevelReport::TCondition> team; // the frame's team condition
};

// Job rows (SRT "1"), a subtotal per advertiser ("2", "[광고주계]") and the grand total
// ("3", "zzzzz"); no rows when no job is selected.
LevelReport::TTable rows(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1016

class TTR1016F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1016F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr, *ac_tpcd = nullptr;
    QLineEdit *ac_tmcd = nullptr, *ac_tmnm = nullptr, *ac_bncd = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr;
    QLineEdit *ac_brcd = nullptr, *ac_brnm = nullptr;
    QLabel *periodLabel = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;
    QString excelTitle() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPeriodCaption();
    QString m_kind, m_period, m_client;
};
