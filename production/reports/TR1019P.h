#pragma once
// TTR1019F, jobs and their settlement lines by account class: the jobs of a period taken by
// settlement date, billing date or job month, each followed by its lines with the account
// class of each line's cost item, the lines optionally kept to one class.

#include "production/reports/ProdReportForm.h"

class QComboBox;

namespace TR1019 {

// The class code of the box's text: its first three characters. Empty text: no class.
// Otherwise false with the message when they are not three digits.
bool accountClass(const QString &text, QString *code, QString *message);

struct TFilter {
    QString basis;          // "정산일", "청구일" or "발생월"
    QString from, to;       // dates, or "yyyymm" for "발생월"
    QString accd;           // account class of the lines; empty: every line
};

// Job lines (SRT "1") and settlement lines ("2"), by advertiser, job and item code.
LevelReport::TTable rows(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1019

class TTR1019F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1019F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr;
    QComboBox *ac_accd = nullptr;

    void ProBTNClick() override;
};
