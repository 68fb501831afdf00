#pragma once
// TME257F, digital media performance: the digital placements of the chosen months with the
// media cost, the markup apart from the commission and the rep company, a subtotal per media
// company and advertiser and the grand total. Excel only.

#include "media/reports/MediaReportForm.h"

class QCheckBox;

namespace ME257 {

struct TFilter {
    MediaReport::TFilter media; // months, "대상" and the codes
    bool noInvoice = false;     // "Invoice 제외": leaves out the invoice rows
};

// Level "SRT": '1' placement, '9' media company and advertiser, 'Z' grand total. The code
// filters act after the sums, so they decide which summary lines stay.
LevelReport::TTable rows(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace ME257

class TME257F : public TMediaReportForm
{
    Q_OBJECT
public:
    explicit TME257F(QWidget *parent = nullptr);

    QCheckBox *CB_invo = nullptr;

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &filter) override;
    bool readFilter(MediaReport::TFilter *f) override;
};
