#pragma once
// The screen of every online-wide performance report: the period boxes, the counterpart
// boxes, the completed-only switch, the search, the grid with its level colours and
// footers, the printout (the screen's own layout where the report file is missing) and the
// Excel export. Each report is a class of its own over one member.

#include "online/reports/OnlineReport.h"
#include "online/reports/ReportForm.h"

class TOnlineReportForm : public TReportForm
{
    Q_OBJECT
public:
    TOnlineReportForm(const QString &formClass, QWidget *parent = nullptr);
    ~TOnlineReportForm() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    const OnlineReport::TMember &member() const { return m_member; }

    void searchBTNClick() override;
    // The filter the boxes give now; false (message shown) when the period is not valid.
    bool filter(OnlineReport::TFilter *f);
    // The report loaded (or laid out by the screen) and filled for "PRINT"; false with rep.lastError().
    bool prepareReport(TReport &rep) override;

private:
    void clientEnter();

    const OnlineReport::TMember &m_member;
    bool m_completed = false; // "CB1" as the search that made the rows shown had it
};
