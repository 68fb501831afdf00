#pragma once
// TTR1010F, outsourcing vendors by business type: every vendor that worked on the jobs of a
// period, each of its jobs with the billed and the settled amount and the vendor's share of
// the billing, a subtotal per vendor and a grand total.

#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLineEdit;

namespace TR1010 {

struct TFilter {
    QString basis;        // "청구월" or "정산월"
    QString from, to;     // "yyyy-mm-01", "yyyy-mm-31"
    QString type;         // vendor business type; "000" or empty: any
    QString wjcd, clcd, brcd;
};

// Vendor-job rows (SRT "1"), a row per vendor (SRT "2") and the total row (SRT "3", code
// "zzzzz"); a job settled with two vendors counts its whole billing under each.
LevelReport::TTable rows(const TFilter &filter);
QString detailSql(const TFilter &filter, TBinds *binds);
const LevelReport::TLayout &layout();
// "000:구분없음" and code:name of each vendor business type.
QStringList businessTypes();

} // namespace TR1010

class TTR1010F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1010F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr, *ac_prod = nullptr;
    QLineEdit *ac_wjcd = nullptr, *ac_wjnm = nullptr, *ac_clcd = nullptr, *ac_clnm = nullptr;
    QLineEdit *ac_brcd = nullptr, *ac_brnm = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;

private:
    // The printed header is the one of the search that made the rows.
    QString m_period, m_upjong;
};
