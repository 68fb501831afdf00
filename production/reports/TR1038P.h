#pragma once
// TTR1038F, sales inquiry: the billing lines of the production jobs billed in a range of
// months per billed client, with a subtotal per billed client and a grand total.

#include "production/reports/ProdReportForm.h"

class QLineEdit;

namespace TR1038 {

struct TFilter {
    QString from, to; // "yyyy-mm-01", "yyyy-mm-31"
    QString cgcd;     // billed client; empty: every one
};

// Billing lines (SRT "A"), a subtotal per billed client ("B") and the grand total ("Z",
// CGCD "zzzzz"), each client's lines by job number before its subtotal.
LevelReport::TTable rows(const TFilter &filter);
LevelReport::TQuery query(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1038

class TTR1038F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1038F(QWidget *parent = nullptr);

    QLineEdit *ac_cgcd = nullptr, *ac_cgnm = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;

private:
    // The printed subtitle is the one of the search that made the rows.
    QString m_period;
};
