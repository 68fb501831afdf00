#pragma once
// TTR1028F, performance per item class: the billed amount, the outsourcing cost and the
// internal revenue with its rate, job by job with a subtotal per item class ("건별"), or one
// line per class ("합계"), each with a grand total. Each mode has its own grid and template.

#include "production/reports/ProdReportForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace TR1028 {

struct TFilter {
    QString basis;    // "청구월" places a job by its billing date, any other text by its settlement date
    QString from, to; // "yyyy-mm-01", "yyyy-mm-31"
    QString jbcd;     // item class; empty: every class
};

// The basis date column: only the two column names ever reach the SQL text.
QString basisColumn(const QString &basis);

// 건별: job rows (SRT "1"), a subtotal per item class ("2", "[종 별 계]") and the grand total
// ("3", JBCD "ZZZ", "[전 체 계]"), the grand total over no job too.
LevelReport::TTable jobRows(const TFilter &filter);
// 합계: one row per item class ("1") and the grand total ("2", JBCD "ZZZ").
LevelReport::TTable classRows(const TFilter &filter);
const LevelReport::TLayout &jobLayout();
const LevelReport::TLayout &classLayout();

} // namespace TR1028

class TTR1028F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1028F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr;
    QLineEdit *ac_jbcd = nullptr, *ac_jbnm = nullptr;
    QCheckBox *CB_gun = nullptr, *CB_hap = nullptr;
    TGridView *View2 = nullptr;

    void ProBTNClick() override;
    void PrintReport() override;
    void ExcelDown() override;
    const LevelReport::TTable &classTable() const { return m_classTable; }

protected:
    void fillReport(TReport &rep) override;

private:
    void modeTicked(QCheckBox *box);
    LevelReport::TTable m_classTable;
    QString m_jobPeriod, m_classPeriod; // the printed period of each grid's search
};
