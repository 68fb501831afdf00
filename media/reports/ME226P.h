#pragma once
// TME226F, media pivot totals by advertiser: the ad cost and commission of the chosen media
// and months by advertiser name, brand, year and month, one column per medium.

#include "media/reports/MediaPivotForm.h"

namespace ME226 {

// One row per record: SRT, MEDIA, YY, MM, CLCD, BRCD, CLNM, BRNM, AMNT, SUSU.
LevelReport::TTable rows(const MediaReport::TFilter &filter);
// The statement of those rows and its parameters.
QString statement(const MediaReport::TFilter &filter, TBinds *binds);
// The pivot's fields.
QList<TPivotField> fields();

} // namespace ME226

class TME226F : public TMediaPivotForm
{
    Q_OBJECT
public:
    explicit TME226F(QWidget *parent = nullptr);

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &filter) override { return ME226::rows(filter); }
};
