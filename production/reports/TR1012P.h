#pragma once
// TTR1012F, the quick search of jobs by a part of their title.

#include "production/reports/QuickSearch.h"

namespace TR1012 {
QString sql(const QString &condition);
const LevelReport::TLayout &layout();
} // namespace TR1012

class TTR1012F : public TQuickSearchForm
{
    Q_OBJECT
public:
    explicit TTR1012F(QWidget *parent = nullptr);
};
