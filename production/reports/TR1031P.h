#pragma once
// TTR1031F, outsourcing cost by payment date: every settlement line of production jobs over a
// period that applies to the line's entry date, the job's settlement date, the job-number
// month or the job's billing date, with the line's source (settlement, provisional or
// advance payment).

#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLineEdit;
class TCheckComboBox;

namespace TR1031 {

struct TFilter {
    QString basis;      // by its first character: "1" entry, "2" settlement, "3" job-number month, "4" billing; else no period
    QString from, to;   // "yyyy-mm-01", "yyyy-mm-31" (the job-number month: "yyyymm")
    QStringList types;  // production-type letters of the line's job number; empty: every type
    QString clcd;       // the job's advertiser
};

// Whether the basis compares months ("yyyymm") rather than dates.
bool monthBasis(const QString &basis);
// One row per line (SRT "1"), in the order advertiser, job, item, line, entry date.
LevelReport::TTable rows(const TFilter &filter);
QString sql(const TFilter &filter, TBinds *binds);
const LevelReport::TLayout &layout();

} // namespace TR1031

class TTR1031F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1031F(QWidget *parent = nullptr);

    TCheckComboBox *ac_tpcd = nullptr;
    QComboBox *ac_kubn = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;

private:
    QString m_period;
};
