#pragma once
// The screen every banner performance report shows: the period boxes, the member's key
// boxes and check boxes, the search, the grid with its level colours and detail-only footer,
// the printout and the Excel export. Each report is a class of its own over one member;
// the keyword reports are members of their own family over the same screen.

#include "online/reports/BannerReport.h"
#include "online/reports/ReportForm.h"

class QCheckBox;
class QComboBox;

class TBannerReportForm : public TReportForm
{
    Q_OBJECT
public:
    TBannerReportForm(const BannerReport::TMember &member, QWidget *parent = nullptr);
    ~TBannerReportForm() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    const BannerReport::TMember &member() const { return m_member; }
    QComboBox *ac_kubn = nullptr; // by kind
    QCheckBox *CB2 = nullptr;

    void searchBTNClick() override;
    // The filter the boxes give now; false (message shown) when the period is not valid.
    bool filter(BannerReport::TFilter *f);
    // The condition text printed in FR_kubn, of the boxes as they stand (kept by each search).
    QString printCondition() const;
    // The report loaded and filled for "PRINT"; false with rep.lastError().
    bool prepareReport(TReport &rep) override;
    // The kind box's list, as its first entry fills it.
    void ac_kubnEnter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clientEnter();

    const BannerReport::TMember &m_member;
    QString m_condition; // printCondition() of the search that made the rows shown
};
