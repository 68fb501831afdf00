#pragma once
// TME227F, media pivot totals by media company: the ad cost and commission of the chosen
// media and months by media company name, medium, year, month, advertiser and brand, one
// column per medium, in won or in thousands.

#include "media/reports/MediaPivotForm.h"

namespace ME227 {

// One row per record: SRT, MEDIA, YY, MM, MSCD, MECD, MSNM, MENM, CLNM, BRNM, AMNT, SUSU;
// thousands: both amounts divided by 1000, not rounded.
LevelReport::TTable rows(const MediaReport::TFilter &filter, bool thousands);

} // namespace ME227

class TME227F : public TMediaPivotForm
{
    Q_OBJECT
public:
    explicit TME227F(QWidget *parent = nullptr);

    QCheckBox *CB_cun = nullptr;

    void ReceiveMsg(const QString &code, TValueList &params) override;

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &filter) override;
};
