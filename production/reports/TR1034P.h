#pragma once
// TTR1034F, inquiry by production type: the check sheet of the jobs of a period per
// production type and advertiser, with estimate, billing, outsourcing, payment and
// settlement figures and dates, a subtotal per type and a grand total. Excel is its only
// output.

#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLineEdit;

namespace TR1034 {

struct TFilter {
    QString basis;          // "청구월", "정산월" or "의뢰월" (the job number's month)
    QString from, to;       // "yyyy-mm-01", "yyyy-mm-31"; "yyyymm" for "의뢰월"
    QString type;           // production type letter; empty or "T": every type
    QString upkb = QStringLiteral("9.전체"); // order kind: its first character, "9" none
    QString clcd, brcd;
};

// Job rows (SRT "1"), a subtotal per type ("2", the type's greatest advertiser code) and
// the grand total ("3", JKKU "zz", CLCD "zzzzz").
LevelReport::TTable rows(const TFilter &filter);
LevelReport::TQuery query(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1034

class TTR1034F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1034F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr, *ac_tpcd = nullptr, *ac_upkb = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr;

    void ProBTNClick() override;
};
