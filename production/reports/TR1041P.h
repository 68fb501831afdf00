#pragma once
// TTR1041F, group-company performance per job: the jobs of a period per group company of
// the advertiser, then per advertiser and brand, one line per job with a subtotal per brand
// and per group company and a grand total, each with its count, billing, outsourcing,
// internal revenue and rate.

#include "production/reports/ProdReportForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TCheckComboBox;

namespace TR1041 {

struct TFilter {
    QString basis;          // "청구월" or "정산월"
    QString from, to;       // "yyyy-mm-01", "yyyy-mm-31" as typed
    QStringList types;      // production-type letters; empty: every type
    QString jbcd, gucd;     // item class, group company
    QString upkb = QStringLiteral("9.전체"); // order kind: its first character, "9" none
};

// Job lines (SRT2 "1"), brand subtotals ("2"), group subtotals ("4", GUSRT "2") and the
// grand total ("9", SRT "2"); the grand total even when no job is selected.
LevelReport::TTable rows(const TFilter &filter);
LevelReport::TQuery query(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1041

class TTR1041F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1041F(QWidget *parent = nullptr);

    TCheckComboBox *ac_tpcd = nullptr;
    QComboBox *ac_kubn = nullptr, *ac_upkb = nullptr;
    QLineEdit *ac_jbcd = nullptr, *ac_jbnm = nullptr, *ac_gucd = nullptr, *ac_gunm = nullptr;
    QCheckBox *CB_kulje = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;

private:
    // The printed header is the one of the search that made the rows.
    QString m_period, m_kubn;
};
