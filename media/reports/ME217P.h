#pragma once
// The media rows of a period, one line per placement of the ticked kinds, with the ad cost,
// its VAT and the commission; printed per medium kind with subtotals.

#include "media/reports/MediaReportForm.h"

class QCheckBox;

class TME217F : public TMediaReportForm
{
    Q_OBJECT
public:
    explicit TME217F(QWidget *parent = nullptr);

    QCheckBox *CB_invo = nullptr; // "Invoice 제외"

    // The rows of a filter: the placements in kind, month, advertiser, brand, media company
    // and medium order; the codes filter the named rows (a medium code leaves out every AOR
    // row, whose medium is a blank); noInvoice leaves out invoice rows.
    static LevelReport::TTable rows(const MediaReport::TFilter &filter, bool noInvoice);

    static MediaReport::TDesc desc();
    static void design(TReport &rep);

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &filter) override;
};
