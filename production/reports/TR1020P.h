#pragma once
// TTR1020F, job progress status: every job of a period with how far it has come (estimated,
// confirmed, billed, settled, completed), each with its date and amount, and its internal
// amount and share, with a subtotal per production type and a grand total. Excel only.

#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLineEdit;
class TCheckComboBox;

namespace TR1020 {

struct TFilter {
    QString basis;          // "청구월", "정산월" or "의뢰월"
    QString from, to;       // "yyyy-mm-01", "yyyy-mm-31"; "yyyymm" under "의뢰월"
    QStringList types;      // production-type letters; empty: every type
    QString clcd, brcd;
};

// Job lines (SRT "1"), type subtotals ("2", KRNO letter + "9999") and the grand total ("3",
// KRNO "ZZZZ"), the grand total even when no job is selected.
LevelReport::TTable rows(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1020

class TTR1020F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1020F(QWidget *parent = nullptr);

    TCheckComboBox *ac_tpcd = nullptr;
    QComboBox *ac_kubn = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr;

    void ProBTNClick() override;
};
