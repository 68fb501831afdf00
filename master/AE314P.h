#pragma once
// Team register: teams of a headquarters (insert, update, stop, restore, delete, print)
// and the move of an employee to another headquarters and team.

#include "core/MsgForm.h"
#include "master/StaffUi.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGridView;
class TLoadedKey;
class TReportDataSet;

class TAE314F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE314F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // headquarters
    QCheckBox *B_endt = nullptr, *S_allBncd = nullptr;
    TGridView *View1 = nullptr;
    QLineEdit *ac_bncd = nullptr, *ac_bnnm = nullptr, *ac_bnjg = nullptr, *ac_bnsa = nullptr;
    QLabel *BN_image = nullptr;
    // teams
    QCheckBox *S_endt = nullptr, *S_all = nullptr;
    TGridView *View2 = nullptr;
    QGroupBox *EntryGroup = nullptr;
    QLineEdit *ac_tmcd = nullptr, *ac_tmnm = nullptr, *ac_stdt = nullptr, *ac_tmjg = nullptr, *ac_tmsa = nullptr;
    QLabel *ac_enLB = nullptr, *TM_image = nullptr;
    QCheckBox *CB_endt = nullptr, *CB_stdt = nullptr;
    // members and the move
    TGridView *View3 = nullptr;
    QLineEdit *C_name = nullptr, *C_sabn = nullptr, *C_bncd = nullptr, *C_bnnm = nullptr, *C_tmcd = nullptr,
              *C_tmnm = nullptr;
    QPushButton *ChangeBTN = nullptr;

    QString mode() const;
    void ListHeadquarters();
    void ListTeams(const QString &bncd);
    void View1CellClick(int record);
    void View2CellClick(int record);
    void View3CellClick(int record);
    void SaveTeam();
    void DeleteTeams();
    void PrintTeams();
    void CB_endtClick();
    void CB_stdtClick();
    void ac_tmjgEnter();
    void C_nameEnter();
    void C_bncdEnter();
    void C_tmcdEnter();
    void ChangeBTNClick();
    bool teamsOpen() const { return m_teamsOpen; }
    static TReportDataSet printRows();

private:
    void setMode(const QString &m);
    void clearTag(int tag);
    void showPhoto(QLabel *photo, const QString &sabn);
    StaffUi::TStopBoxes stopBoxes();
    bool m_teamsOpen = false;
    // The row clicked (codes and end date): update, stop and restore act on it, never on
    // the row that has the list's focus when the button is pressed.
    TLoadedKey *m_row = nullptr;
};
