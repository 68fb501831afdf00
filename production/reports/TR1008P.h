#pragma once
// TTR1008F, provisional and advance payments: the advance payments of a period with a
// subtotal per advertiser and a grand total, or the provisional payments with their
// settlements job by job, by the billing, payment or order month.

#include "production/reports/ProdReportForm.h"

class QCheckBox;
class QComboBox;

namespace TR1008 {

struct TFilter {
    QString basis;        // "청구월", "지급월" or "의뢰월"
    QString from, to;     // "yyyy-mm-01" and "yyyy-mm-31"; "yyyymm" with "의뢰월"
    bool unbilled = false; // with "지급월": only jobs not billed yet
};

// Advance payments (SRT "1"), a row per advertiser (SRT "2") and the total row (SRT "3",
// code "zzzzz"), present even over no payments.
LevelReport::TTable advanceRows(const TFilter &filter);
// Per job its provisional payments (SRT "1"), its settlements (SRT "2") and its total row (SRT "3").
LevelReport::TTable provisionalRows(const TFilter &filter);
QString advanceSql(const TFilter &filter, TBinds *binds);
QString provisionalSql(const TFilter &filter, TBinds *binds);
const LevelReport::TLayout &advanceLayout();
const LevelReport::TLayout &provisionalLayout();

} // namespace TR1008

class TTR1008F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1008F(QWidget *parent = nullptr);

    QComboBox *ac_shku = nullptr, *ac_kubn = nullptr;
    QCheckBox *CB1 = nullptr;
    TGridView *View2 = nullptr;

    // Whether the provisional result is open.
    bool provisionalOpen() const { return m_openB; }

    void ProBTNClick() override;
    void PrintReport() override;
    void ExcelDown() override;

private:
    void switchKind();
    bool searched(bool advance) const { return advance ? isOpen() : m_openB; }

    LevelReport::TTable m_tableB;
    bool m_openB = false;
    QString m_periodA, m_periodB; // the printed period of each kind's search
};
