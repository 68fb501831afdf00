#pragma once
// TTR1040F, settlement statement per vendor: the settlement lines of the jobs settled in a
// range of months per vendor, with each line's tax treatment, net settlement amount,
// advance amount, the dates of the job's life and the computed preview, inspection and
// payment due dates, a subtotal per vendor and a grand total.

#include "production/reports/ProdReportForm.h"

class QCheckBox;
class QLineEdit;
class TCheckComboBox;

namespace TR1040 {

struct TFilter {
    QString from, to;        // settlement dates "yyyy-mm-01", "yyyy-mm-31"
    QStringList types;       // production-type letters; empty: every type
    QString wjcd;            // vendor; empty: every vendor
    bool withoutAdvance = false; // "선급제외": only lines that settle no provisional or advance payment
    int term = 59;           // the payment term in days (Settlement::PaymentTerm)
};

// Settlement lines (SRT "1"), a subtotal per vendor ("2") and the grand total ("3", WJCD
// "zzzzz"); the computed dates on the lines only.
LevelReport::TTable rows(const TFilter &filter);
LevelReport::TQuery query(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1040

class TTR1040F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1040F(QWidget *parent = nullptr);

    TCheckComboBox *ac_tpcd = nullptr;
    QLineEdit *ac_wjcd = nullptr, *ac_wjnm = nullptr;
    QCheckBox *CB_jic = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;

private:
    // The printed subtitle is the one of the search that made the rows.
    QString m_period;
};
