#pragma once
// TTR1029F, analysis per advertiser and item class: each advertiser's billed amounts split
// into the fixed media groups and their main item classes, in whole thousands of won, and a
// total row.

#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLineEdit;

namespace TR1029 {

struct TFilter {
    QString basis;    // "정산월" places a job by its settlement date, anything else by its billing date
    QString from, to; // "yyyy-mm-01", "yyyy-mm-31"
    QString clcd;
};

// The sixteen amount columns: ASCII alias and the printed name.
struct TGroupColumn {
    const char *alias;
    const char *name;
};
const QList<TGroupColumn> &groupColumns();

// One row per advertiser with jobs in the period (by advertiser code), then the total row
// (CLCD "zzzzz", "[전 체 계]"), which stands over no job too. Each column is the sum of its
// jobs' whole-won billing, then floored to thousands; a column no job adds to is empty.
LevelReport::TTable rows(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1029

class TTR1029F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1029F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;

private:
    QString m_period;
};
