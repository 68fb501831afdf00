#pragma once
// TTR1021F, performance per advertiser and job: the jobs billed or settled in a period, one
// line per job, with a subtotal per brand and per advertiser and a grand total, each with its
// count, billing, outsourcing, internal amount and internal rate.

#include "production/reports/ProdReportForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TCheckComboBox;

namespace TR1021 {

struct TFilter {
    QString basis;          // "청구월" or "정산월"
    QString from, to;       // "yyyy-mm-01", "yyyy-mm-31" as typed
    QStringList types;      // production-type letters; empty: every type
    QString clcd, brcd, jbcd;
    QString upkb = QStringLiteral("9.전체"); // order kind: its first character, "9" none
};

// Job lines (SRT2 "1"), brand (2), advertiser (3) subtotals and the grand total (4, SRT "2"),
// the grand total even when no job is selected.
LevelReport::TTable rows(const TFilter &filter);
LevelReport::TQuery query(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1021

class TTR1021F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1021F(QWidget *parent = nullptr);

    TCheckComboBox *ac_tpcd = nullptr;
    QComboBox *ac_kubn = nullptr, *ac_upkb = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr;
    QLineEdit *ac_jbcd = nullptr, *ac_jbnm = nullptr;
    QCheckBox *CB_kulje = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;

private:
    // The printed header is the one of the search that made the rows.
    QString m_period, m_kubn;
};
