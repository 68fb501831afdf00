#pragma once
// TTR1027F, advertiser and department performance per item class: the billing,
// outsourcing and internal revenue of a range of months per production type and item
// class, with a subtotal per type and a grand total, for one advertiser or planning team or
// for the whole company.

#include "production/reports/ProdReportForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace TR1027 {

struct TFilter {
    QString kind = QStringLiteral("청구월"); // "청구월" by billing date, any other text by settlement date
    QString from, to;                         // "yyyy-mm-01", "yyyy-mm-31"
    bool byAdvertiser = true;                 // advertiser mode, else department mode
    QString clcd;                             // advertiser mode; empty: every advertiser
    QString bncd, tmcd;                       // department mode; no team: the whole company
};

// Item-class rows (SRT "1"), type subtotals ("2") and the grand total ("3"), the grand
// total even when no job is selected.
LevelReport::TTable rows(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1027

class TTR1027F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1027F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr;
    QCheckBox *CB_tmcd = nullptr, *CB_clcd = nullptr;
    QLineEdit *ac_tmcd = nullptr, *ac_tmnm = nullptr, *ac_bncd = nullptr, *ac_clcd = nullptr, *ac_clnm = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Ticking one mode unticks the other, empties and locks its boxes and closes the result.
    void modeTicked(bool department);
    QString m_period;
};
