#pragma once
// TTR1007F, the project check sheet: the jobs of a period with their estimate, billing,
// outsourcing and internal amounts and the date of each stage, a subtotal per advertiser and
// a grand total.

#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLineEdit;

namespace TR1007 {

struct TFilter {
    QString basis;        // "청구월", "정산월" or "의뢰월"
    QString from, to;     // "yyyy-mm-01" and "yyyy-mm-31"; "yyyymm" with "의뢰월"
    QString type;         // job-number letter; "T": every type
    QString clcd, brcd;
    QString order;        // order class; "9": every class
};

// Job rows (SRT "1"), a row per advertiser (SRT "2") and the total row (SRT "3", code
// "zzzzz"); over no jobs, no rows at all.
LevelReport::TTable rows(const TFilter &filter);
QString detailSql(const TFilter &filter, TBinds *binds);
const LevelReport::TLayout &layout();

} // namespace TR1007

class TTR1007F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1007F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr, *ac_tpcd = nullptr, *ac_upkb = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_period;
};
