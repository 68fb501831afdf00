#pragma once
// TTR1032F, job billing-to-settlement status: the jobs of a type, year and month, and for the
// job clicked everything that flowed through it: its billing, advance payments, settled
// provisional payments and settlements with vendors. Excel only.

#include "production/reports/ProdReportForm.h"

class QCheckBox;
class QComboBox;

namespace TR1032 {

struct TJobFilter {
    QString type;  // production-type letter; "T": every type
    QString year;  // the job number's year (4 characters)
    QString month; // the job number's month; empty: the whole year
};
// KRNO, JOB_NO, NEYG, GA_CLCD, AD_CLNM, GA_BRCD, BR_BRNM, GJMT, CGMT, WJMT by job number.
LevelReport::TTable jobs(const TJobFilter &filter);

// The job's lines: billing (SRT "1", its lines, or with wholeBilling the job's own billed
// amount with 10 % VAT rounded to the won, none when it is 0), advance payments ("2"),
// settled provisional payments ("3") and settlements ("4"), each in item and line order;
// amounts of tax kind "원" negated.
LevelReport::TTable lines(const QString &krno, bool wholeBilling);

const LevelReport::TLayout &jobLayout();
const LevelReport::TLayout &lineLayout();

} // namespace TR1032

class TTR1032F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1032F(QWidget *parent = nullptr);

    QComboBox *ac_tpcd = nullptr; // the job number's year and month: the frame's ac_year, ac_mnth
    QCheckBox *CB_befor = nullptr;
    TGridView *View2 = nullptr;

    void ProBTNClick() override;
    // The lines of the job list's row.
    void showLines(int record);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
