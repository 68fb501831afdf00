#pragma once
// The search frame of the bulk job changes: period, kind, advertiser, brand, role, team
// and person filters, the job list with its tick column, the look-ups, and the change
// group that each screen fills with its own fields and its "변경" button.

#include "core/MsgForm.h"
#include "production/jobs/JobBulkChange.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TJobBulkFrame : public TMsgForm
{
    Q_OBJECT
public:
    // withBasis: the period basis field (settlement dates) and the settlement-date column.
    TJobBulkFrame(QWidget *parent, const QString &caption, bool withBasis, const QString &excelTitle);
    ~TJobBulkFrame() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_styy = nullptr, *ac_stmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr, *ac_jsku = nullptr, *ac_tpcd = nullptr,
              *ac_sttm = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr,
              *ac_bncd = nullptr, *ac_dmdg = nullptr, *ac_sabn = nullptr;
    QPushButton *searchBtn = nullptr, *ProcessBTN = nullptr;
    QGroupBox *ChangeGroup = nullptr;
    TGridView *View1 = nullptr;

    bool listOpen() const { return m_open; }
    void searchBtnClick();
    virtual void ProcessBTNClick() = 0;
    void ExcelDown1Click();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    // Opens the list: mode "A" with the search filters, "B" with the screen's new values.
    void OpenJobList(const QString &mode);
    virtual void applyModeB(JobBulkChange::TFilter &f) const = 0;
    // The search's own check refused its boxes: the list, its ticks and what EXCEL would
    // write go first, then message.
    void refuseSearch(const QString &message);
    // The checks every change makes first (list open, end month's lock, a ticked row).
    bool commonChecks();
    QStringList tickedJobs() const;
    // An employee's name: one match fills name and number, none is refused, several open
    // the look-up answering slot.
    bool enterName(QLineEdit *name, QLineEdit *sabn, int slot);
    bool enterTeam(QLineEdit *code, QLineEdit *name, QLineEdit *division, int slot);
    void enterClient(QLineEdit *code, QLineEdit *name, QWidget *next, int slot);
    void enterBrand(QLineEdit *client, QLineEdit *code, QLineEdit *name, QWidget *next, int slot);

private:
    JobBulkChange::TFilter m_search; // the filters of the last search, for the list after a change
    bool m_open = false;
    QString m_listedStart, m_listedEnd; // the months ("yyyymm") of the range the list shows
    bool m_withBasis;
    QString m_excelTitle;
};
