#pragma once
// TTR1022F, performance per team and advertiser: the jobs billed or settled in a period by
// headquarters, team, advertiser, brand and job of the chosen team kind, with a subtotal at
// each level and a grand total.

#include "production/reports/ProdReportForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TCheckComboBox;

namespace TR1022 {

struct TFilter {
    QString basis;          // "청구월" or "정산월"
    QString from, to;       // "yyyy-mm-01", "yyyy-mm-31" as typed
    QStringList types;      // production-type letters; empty: every type
    QString teamKind = QStringLiteral("기획팀");
    QString bncd, tmcd, clcd, brcd;
    bool ptOnly = false, ptNot = false; // order kind "2" only, or none of it
};

// Job lines (SRT "1"), brand (2), advertiser (3), team (4), headquarters (5) subtotals and
// the grand total (6), the grand total even when no job is selected.
LevelReport::TTable rows(const TFilter &filter);
LevelReport::TQuery query(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1022

class TTR1022F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1022F(QWidget *parent = nullptr);

    TCheckComboBox *ac_tpcd = nullptr;
    QComboBox *ac_kubn = nullptr, *ac_sltm = nullptr;
    QLineEdit *ac_bncd = nullptr, *ac_bnnm = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr;
    QCheckBox *CB_pt = nullptr, *CB_ptNot = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;

private:
    QString m_period, m_kubn;
};
