#pragma once
// TME255F, year-over-year monthly media performance: billing, media cost, internal revenue
// (in thousands of won) and the internal-revenue rate month by month from January to a
// chosen month, the period's total, the same months of the year before, the change and
// its rate; printed from its template and written to a sheet of fixed layout.

#include "media/reports/MediaReportForm.h"

#include "core/excel/MonthlySheet.h"

#include <memory>

class QCheckBox;
class TWorkbook;

namespace ME255 {

struct TFilter {
    QStringList kinds;       // as the frame's
    QString year, month;     // January to month of year, against the same months of year - 1
    QString target;          // "대상" 'A', '1', '2'
    bool noInvoice = false;  // "인보이스제외"
    QString clcd;
};

// Four rows, SRT "A" to "D": Billing, 매체비, 내수액 and 내수율, always.
LevelReport::TTable rows(const TFilter &filter);
const LevelReport::TLayout &layout();
// The printout when "ME255FR.fr3" is missing.
void design(TReport &rep);

// The fixed sheet of the rows (the headings from the search that made them); the logo from
// logoFile when it is a picture.
std::shared_ptr<TWorkbook> monthlyWorkbook(const LevelReport::TTable &table, const MonthlySheet::THeader &header,
                                           const QString &logoFile);

} // namespace ME255

class TME255F : public TMediaReportForm
{
    Q_OBJECT
public:
    explicit TME255F(QWidget *parent = nullptr);

    QComboBox *ac_styy = nullptr, *ac_stmm = nullptr;
    QCheckBox *CB_invo = nullptr;

    void ExcelDown() override;

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &) override { return ME255::rows(m_filter); }
    bool readFilter(MediaReport::TFilter *f) override;
    void fillReport(TReport &rep) override;

private:
    ME255::TFilter m_filter;
    QString m_kindText, m_clnm;
};
