#pragma once
// TTR1023F, year-over-year monthly performance: the jobs' sales, outsourcing cost, internal
// revenue (in thousands of won) and internal-revenue rate month by month from January to a
// chosen month, the year to date, the same months of the year before, and the change.

#include "production/reports/YearOverYearForm.h"

#include <memory>

class QCheckBox;
class TWorkbook;

namespace TR1023 {

struct TFilter {
    YearOverYear::TJobFilter jobs;
    int year = 0, month = 1; // January to month of year, against the same months of year - 1
};

// Four rows, SRT "1" to "4": 매출액, 외주비, 내수액 (whole thousands rounded down, a period
// without jobs blank) and 내수율 (the month rates, 0 where nothing was billed).
LevelReport::TTable rows(const TFilter &filter);
// The one statement the rows come from, with its parameters.
QString detailSql(const TFilter &filter, TBinds *binds);
const LevelReport::TLayout &layout();

// The headings of the workbook, from the search that made the rows.
struct TSheetHeader {
    QString types;      // "T" or the ticked type letters
    QString period;     // "조회기간 :2020-01~06  광고주: ..."
    QString loginDate;
};
// The formatted sheet of the rows; the logo from logoFile when it is a picture, else none.
std::shared_ptr<TWorkbook> monthlyWorkbook(const LevelReport::TTable &table, const TSheetHeader &header,
                                           const QString &logoFile);

} // namespace TR1023

class TTR1023F : public TYearOverYearForm
{
    Q_OBJECT
public:
    explicit TTR1023F(QWidget *parent = nullptr);

    QCheckBox *CB_pt = nullptr, *CB_ptNot = nullptr;

    void ProBTNClick() override;
    void ExcelDown() override;
    // The workbook of the last search, shown in the spreadsheet program.
    void BuildMonthlyWorkbook();

protected:
    void fillReport(TReport &rep) override;

private:
    // The headings of the search that made the rows.
    QString m_year, m_month, m_clcd, m_clnm, m_types, m_typeNames;
};
