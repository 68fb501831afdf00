#pragma once
// TME232F, media performance by advertiser: every placement of the chosen media and months,
// advertiser by advertiser, with a subtotal per advertiser ("[광고주계]") and the grand total
// ("[전 체 계]"); the code filters apply to all three, so the sums agree with the lines.

#include "media/reports/MediaReportForm.h"

namespace ME232 {

// Level "AA": 'A' placement, 'B' advertiser subtotal, 'Z' grand total.
LevelReport::TTable rows(const MediaReport::TFilter &filter);
const LevelReport::TLayout &layout();
const LevelReport::TListDesign &builtIn();

} // namespace ME232

class TME232F : public TMediaReportForm
{
    Q_OBJECT
public:
    explicit TME232F(QWidget *parent = nullptr);

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &filter) override { return ME232::rows(filter); }
    void fillReport(TReport &rep) override;
};
