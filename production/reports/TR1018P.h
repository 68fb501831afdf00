#pragma once
// TTR1018F, jobs still unbilled or unsettled against their settlement lines: each job of a
// range of job months followed by the lines booked against it, a subtotal per job and a
// grand total. Also the job-and-line rows that the account-class inquiry reads.

#include "production/reports/ProdReportForm.h"

class QComboBox;

namespace TR1018 {

// The job lines (srt "1") of the jobs jobCond selects (over "g", tr110t) and their
// settlement lines (srt "2", "t" tr140t, "h" the cost item) that lineCond keeps, as the
// derived table "s": srt, clcd, krno, tdesc, cgdt, cgmt, jsdt, hmcd, hmnm, accd, wjcd, wjmt,
// sndt. Conditions name their parameters ":p_<name>%1", binds without the number; the
// jobs' binds serve both parts, the lines' binds their own.
QString jobAndLineSource(const QString &jobCond, const TBinds &jobBinds, const QString &lineCond, const TBinds &lineBinds,
                         TBinds *out);

struct TFilter {
    bool unsettled = true;  // "미정산": no settlement date; else "미청구": no billing date
    QString from, to;       // job months "yyyymm"
};

// Job lines, settlement lines, a subtotal ("3") per job whose lines sum above 0 and the
// grand total ("4", "zzzzz"), which stands also over no jobs at all.
LevelReport::TTable rows(const TFilter &filter);
const LevelReport::TLayout &layout();

} // namespace TR1018

class TTR1018F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1018F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr;

    void ProBTNClick() override;
};
