#pragma once
// TTR1009F, payments by cost item: what was paid to outside vendors for the jobs of a period,
// line by line under each cost item, with a subtotal per item and a grand total.

#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLineEdit;

namespace TR1009 {

struct TFilter {
    QString basis;        // "1" the job's settlement date, "2" the line's payment date
    QString from, to;     // "yyyy-mm-01", "yyyy-mm-31"
    QString hmcd;         // empty: every cost item
};

// Line rows (SRT "1"), a row per cost item (SRT "2") and the total row (SRT "3", code
// "zzzz"), each item's lines by vendor and advertiser; the total row even over no lines.
LevelReport::TTable rows(const TFilter &filter);
QString detailSql(const TFilter &filter, TBinds *binds);
const LevelReport::TLayout &layout();

} // namespace TR1009

class TTR1009F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1009F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr;
    QLineEdit *ac_hmcd = nullptr, *ac_hmnm = nullptr;

    void ProBTNClick() override;
    void ReceiveMsg(const QString &code, TValueList &params) override;

protected:
    void fillReport(TReport &rep) override;

private:
    // The printed header is the one of the search that made the rows.
    QString m_basis, m_period;
};
