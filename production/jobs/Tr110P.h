#pragma once
// The job register: production jobs are numbered, changed, deleted and listed month by
// month here; from it the job sheet, the order request and the job list are printed or
// exported, and the administrator and the production manager open a job's amounts.

#include "core/MsgForm.h"
#include "production/JobRecord.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TLoadedKey;

class TTr110F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTr110F(QWidget *parent = nullptr);
    ~TTr110F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // The order request of a job, printed (MANY_PRINT 2) or written to its workbook
    // (MANY_EXCEL 2); set by the unit that builds that document.
    static std::function<void(TTr110F *, const QString &krno)> orderRequestPrint, orderRequestExcel;

    QGroupBox *Group1 = nullptr; // caption = mode
    QComboBox *ac_tpcd = nullptr, *ac_year = nullptr, *ac_mnth = nullptr;
    QLineEdit *ac_ilno = nullptr;
    QComboBox *ac_jjak = nullptr, *ac_jskb = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr;
    QLineEdit *ac_sjnm = nullptr, *ac_desc = nullptr, *ac_jbcd = nullptr, *ac_jbnm = nullptr, *ac_szcd = nullptr, *ac_sznm = nullptr;
    // planner, producer, PD: name, employee number, team name, team code, division code
    QLineEdit *ac_aenm = nullptr, *ac_aesb = nullptr, *ac_aetn = nullptr, *ac_aetm = nullptr, *ac_aebn = nullptr;
    QLineEdit *ac_crnm = nullptr, *ac_crsb = nullptr, *ac_crtn = nullptr, *ac_crtm = nullptr, *ac_crbn = nullptr;
    QLineEdit *ac_pdnm = nullptr, *ac_pdsb = nullptr, *ac_pdtn = nullptr, *ac_pdtm = nullptr, *ac_pdbn = nullptr;
    QLineEdit *ac_atnm = nullptr, *ac_atsb = nullptr, *ac_ctnm = nullptr, *ac_ctsb = nullptr;
    QLineEdit *ac_ordt = nullptr, *ac_yydt = nullptr, *ac_oadt = nullptr;
    QLineEdit *ac_big1 = nullptr, *ac_big2 = nullptr, *ac_big3 = nullptr, *ac_big4 = nullptr;
    // search panel
    QLineEdit *sc_clcd = nullptr, *sc_clnm = nullptr, *sc_brcd = nullptr, *sc_brnm = nullptr;
    QComboBox *sc_tpcd = nullptr;
    QPushButton *searchBTN = nullptr;
    TGridView *View1 = nullptr;

    QString mode() const;
    QString loadedJob() const { return m_loaded; }
    // The loaded job while its boxes still show it, else empty.
    QString shownJob() const;
    bool gridOpen() const { return m_open; }
    TJobInput panelInput() const;

    void searchBTNClick();
    void SearchJobs(const QString &typeLetter);
    void SaveJob();
    void DeleteTickedJobs();
    void View1CellClick(int record);
    void View1DblClick(int record, int col);
    void CancelAll();
    void AddMode();
    void ManyPrint(int num);
    void ManyExcel(int num);
    void personEnter(int slot);
    void sizeEnter();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void setMode(const QString &m);
    void fillLists(QObject *box);
    void runSearch(const TJobFilter &f);
    QLineEdit *dateEdit(const QString &name);
    QString m_loaded; // the job a save in "수정" updates
    TLoadedKey *m_jobKey = nullptr; // the same job as its boxes showed it
    TJobFilter m_listed;
    bool m_open = false;
};
