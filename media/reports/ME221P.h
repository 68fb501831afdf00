#pragma once
// TME221F, the records behind the advertiser, brand, media company and medium sums: one row
// per media record with its material name and the same amounts, grouped by the user.

#include "media/reports/ME219P.h"

namespace ME221 {

// The records as one statement (the union, the medium's name joined, sorted); rows() gives
// the same cells from a bare read of the union.
QString sql(const MediaReport::TFilter &filter, TBinds *binds);
LevelReport::TTable rows(const MediaReport::TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace ME221

class TME221F : public TME219Family
{
    Q_OBJECT
public:
    explicit TME221F(QWidget *parent = nullptr);

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &filter) override;
    void showRows(const LevelReport::TTable &table) override;
    QString excelTitle() const override;
};
