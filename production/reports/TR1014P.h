#pragma once
// TTR1014F, performance per person: every job of a range of months credited in full to the
// person in one chosen role, with its billing, outsourcing and in-house amounts and rate, a
// subtotal per person and a grand total.

#include "production/reports/ProdMeasures.h"
#include "production/reports/ProdReportForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace TR1014 {

using TFilter = ProdMeasures::TJobFilter;

// Job rows (SRT "1"), a subtotal per person ("2", "[개인별계]") and the grand total ("3",
// "zzzz"); no rows when no job is selected.
LevelReport::TTable rows(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1014

class TTR1014F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1014F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr, *ac_tpcd = nullptr, *CB1 = nullptr;
    QLineEdit *ac_aenm = nullptr, *ac_aesb = nullptr;
    QLineEdit *ac_jbcd = nullptr, *ac_jbnm = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr;
    QLineEdit *ac_brcd = nullptr, *ac_brnm = nullptr;
    QCheckBox *CB3 = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;
    QString excelTitle() const override;

private:
    QString m_basis, m_period, m_type, m_role;
    bool m_unbilled = false;
};
