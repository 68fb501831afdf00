#pragma once
// TTR1011F, monthly performance per advertiser: each advertiser's billing, outsourcing and
// internal revenue month by month over a period, with its internal rate, a subtotal per
// advertiser and a grand total.

#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLineEdit;

namespace TR1011 {

struct TFilter {
    QString basis;        // "청구월" or "정산월"
    QString from, to;     // "yyyy-mm-01", "yyyy-mm-31"
    QString clcd;         // empty: every advertiser
};

// Month rows (SRT "1"), a row per advertiser (SRT "2") and the total row (SRT "3", code
// "ZZZZZ"), in that order per advertiser; the total row even when no job is selected.
LevelReport::TTable rows(const TFilter &filter);
// The month rows' statement alone, with its parameters.
QString detailSql(const TFilter &filter, TBinds *binds);
const LevelReport::TLayout &layout();

} // namespace TR1011

class TTR1011F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1011F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;

private:
    // The printed header is the one of the search that made the rows.
    TR1011::TFilter m_searched;
    QString m_basisText, m_clientName, m_period;
};
