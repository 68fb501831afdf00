#pragma once
// TTR1017F, estimate status: the jobs billed in a range of months, or the unbilled jobs
// registered in a range of months, with their estimate, confirmed and billing amounts; a
// click shows the job's estimate lines, and the print button opens the estimate printout of
// the selected job.

#include "production/reports/ProdMeasures.h"
#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLineEdit;

namespace TR1017 {

// The bounds of the typed start and end ("yyyymm" as typed): a bound not of six characters
// is emptied; bounds then of different lengths, or "청구" without bounds, give the message
// and false. "청구" turns them into "yyyy-mm-01" and "yyyy-mm-31".
bool bounds(bool billed, const QString &start, const QString &end, QString *from, QString *to, QString *message);

struct TFilter {
    ProdMeasures::TJobFilter jobs; // unbilled by the job number's months (empty: every month), else billed
    QList<LevelReport::TCondition> team;
};

// The jobs by job number.
LevelReport::TTable rows(const TFilter &filter);
// The estimate lines of a job, by item code and line number.
LevelReport::TTable lines(const QString &krno);
const LevelReport::TLayout &layout();
const LevelReport::TLayout &lineLayout();

} // namespace TR1017

class TTR1017F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1017F(QWidget *parent = nullptr);

    QComboBox *ac_kubn = nullptr, *ac_tpcd = nullptr;
    QLineEdit *ac_tmcd = nullptr, *ac_tmnm = nullptr, *ac_bncd = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr;
    QLineEdit *ac_brcd = nullptr, *ac_brnm = nullptr;
    TGridView *View2 = nullptr;
    QLabel *periodLabel = nullptr;

    void ProBTNClick() override;
    void ReceiveMsg(const QString &code, TValueList &params) override;
    // "PRINT": the estimate printout of the focused, selected job.
    void EstimatePrint();

protected:
    QString excelTitle() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showLines(int record);
    QString m_kind;
};
