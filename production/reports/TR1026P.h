#pragma once
// TTR1026F, team performance against head count: for a range of months each team's
// broadcast and print performance, its staff employed now and its internal revenue per
// head, with a grand total.

#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLineEdit;

namespace TR1026 {

struct TFilter {
    QString kind = QStringLiteral("청구월"); // month kind, settled by ProdMeasures::teamBasis
    QString from, to;                         // "yyyy-mm-01", "yyyy-mm-31"
    QString teamKind = QStringLiteral("기획팀");
    QString bncd, tmcd;                       // narrow the search only together
};

// Team rows (SRT "1") and the grand total ("2", codes "zzzz"), the total even when no job
// is selected.
LevelReport::TTable rows(const TFilter &filter);
LevelReport::TQuery query(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1026

class TTR1026F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1026F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr, *ac_sltm = nullptr;
    QLineEdit *ac_bncd = nullptr, *ac_bnnm = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;

private:
    QString m_period, m_kubn;
};
