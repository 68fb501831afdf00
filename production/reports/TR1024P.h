#pragma once
// TTR1024F, year-over-year cumulative performance: the jobs' sales, outsourcing cost and
// internal revenue of the months before a chosen month, of the month itself and of both
// together, each against the same months of the year before, in won.

#include "production/reports/YearOverYearForm.h"

class QLineEdit;

namespace TR1024 {

// The six "yyyy-mm" bounds of a year and month; for January every group is January.
struct TBounds {
    QString prevFrom, prevTo, prevMonth;
    QString curFrom, curTo, curMonth;
};
TBounds bounds(int year, int month);

struct TFilter {
    YearOverYear::TJobFilter jobs;
    int year = 0, month = 1;
};

// Three rows, SRT "1" to "3": 매 출 액, 외 주 비, 내 수 액; a group without jobs is blank,
// the rates compare absolute values and are 0 where either side is missing or 0.
LevelReport::TTable rows(const TFilter &filter);
QString detailSql(const TFilter &filter, TBinds *binds);
const LevelReport::TLayout &layout();

} // namespace TR1024

class TTR1024F : public TYearOverYearForm
{
    Q_OBJECT
public:
    explicit TTR1024F(QWidget *parent = nullptr);

    QLineEdit *ac_brcd = nullptr, *ac_brnm = nullptr;

    void ProBTNClick() override;

protected:
    void fillReport(TReport &rep) override;

private:
    // The bounds and headings of the search that made the rows.
    TR1024::TBounds m_bounds;
    QString m_basis, m_year, m_month, m_typeNames;
};
