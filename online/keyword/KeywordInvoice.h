#pragma once
// The keyword invoice issue query without its screen: the billing and charge rows (me610t)
// or the settlement rows (me620t) of a period with their issue method, billing and payment
// states, per advertiser, media company, medium and account, with monthly subtotals ("8")
// and the total ("9") built in one query on the level-report frame.

#include "core/report/LevelReport.h"

namespace KeywordInvoice {

struct TFilter {
    bool billing = true;           // me610t; false: me620t
    QString from, to;              // "yyyymm"
    QString clcd, mecd, mscd, gjcd;
    QString blku, cgst, wjst;      // first character of the combos; empty: no filter
};

LevelReport::TTable rows(const TFilter &f);
LevelReport::TLayout layout();
LevelReport::TListDesign listDesign();

} // namespace KeywordInvoice
