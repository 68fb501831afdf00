#pragma once
// TME222F, ad cost and net payable by media company: per medium (broadcast split into the
// agency's own placements and direct deals), one row per media company and medium, the
// company's subtotal with its business number and the medium's total, with the ad cost,
// the commission, both with VAT, the commission rate and the net amount payable.

#include "media/reports/MediaReportForm.h"

namespace ME222 {

// Level "SRT2": '1' company and medium, '2' company subtotal, '3' medium total; the rows of
// every taking-part medium in the order of "SRT" ('1' 전파 ... '9' AOR).
LevelReport::TTable rows(const MediaReport::TFilter &filter);
const LevelReport::TLayout &layout();
// The printout when "ME222FR.fr3" is missing.
void design(TReport &rep);

} // namespace ME222

class TME222F : public TMediaReportForm
{
    Q_OBJECT
public:
    explicit TME222F(QWidget *parent = nullptr);

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &filter) override { return ME222::rows(filter); }
    bool readFilter(MediaReport::TFilter *f) override;
    void fillReport(TReport &rep) override;
};
