#pragma once
// TTR1030F, vendor performance per advertiser job: each job's settlement lines with a vendor
// and an amount, the job's subtotal with its internal revenue and rate, an advertiser total
// and a grand total. A job's first listed line alone carries the advertiser, job number,
// title and billed amount; the position count 수 tells the lines apart.

#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLineEdit;
class TCheckComboBox;

namespace TR1030 {

struct TFilter {
    QString basis;      // "정산월" the settlement date, anything else the billing date
    QString from, to;   // "yyyy-mm-01", "yyyy-mm-31"
    QStringList types;  // production-type letters; empty: every type
    QString clcd;
};

// The jobs the report covers (advertiser, job, title, billing, outsourcing total, advertiser
// name) in advertiser and job order, and every settlement line of those with an outsourcing
// total (job, vendor, item, line, amount, vendor name, item name). The report is built from
// these two reads alone.
QString jobSql(const TFilter &filter, TBinds *binds);
QString lineSql(const TFilter &filter, TBinds *binds);

// Vendor lines (SRT "2"), job subtotals ("3", "[소        계]"), advertiser totals ("4",
// "[광 고 주 계]", outsourcing from the jobs' totals) and the grand total ("5"), in the
// order advertiser, job, level, position. 수 (SUU) of a line is the number of the job's
// lines (any line) whose key vendor + item + line number is not below its own; subtotals
// and the grand total have 0, advertiser totals 1.
LevelReport::TTable rows(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1030

class TTR1030F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1030F(QWidget *parent = nullptr);

    TCheckComboBox *ac_tpcd = nullptr;
    QComboBox *ac_kubn = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;

private:
    QString m_period;
};
