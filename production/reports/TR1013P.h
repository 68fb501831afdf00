#pragma once
// TTR1013F, the quick search of the settlement lines paid to vendors by a part of the
// vendor's name.

#include "production/reports/QuickSearch.h"

namespace TR1013 {
QString sql(const QString &condition);
const LevelReport::TLayout &layout();
} // namespace TR1013

class TTR1013F : public TQuickSearchForm
{
    Q_OBJECT
public:
    explicit TTR1013F(QWidget *parent = nullptr);
};
