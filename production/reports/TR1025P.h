#pragma once
// TTR1025F, team performance per advertiser by broadcast and print: for a range of months
// the billing, outsourcing and internal revenue of every team per advertiser, split into
// broadcast jobs (numbers beginning with "C") and print jobs, with a subtotal per team and a
// grand total.

#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLineEdit;

namespace TR1025 {

struct TFilter {
    QString kind = QStringLiteral("청구월"); // month kind, settled by ProdMeasures::teamBasis
    QString from, to;                         // "yyyy-mm-01", "yyyy-mm-31"
    QString teamKind = QStringLiteral("기획팀");
    QString bncd, tmcd;                       // narrow the search only together
    QString clcd, brcd;
};

// Advertiser rows (SRT "1"), team subtotals ("2") and the grand total ("3", codes "zzzz"),
// the grand total even when no job is selected.
LevelReport::TTable rows(const TFilter &filter);
LevelReport::TQuery query(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1025

class TTR1025F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1025F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr, *ac_sltm = nullptr;
    QLineEdit *ac_bncd = nullptr, *ac_bnnm = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;

private:
    QString m_period, m_kubn;
};
