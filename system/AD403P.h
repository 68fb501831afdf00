#pragma once
// "권한관리": the permission screen. An administrator or a module manager picks an employee
// from the staff list, sets their menu rights and their screen rights, applies one screen's
// rights to many employees at once, or copies a permission group to the employee. Every
// grant is decided by the rights library (system/SystemRights.h).

#include "core/MsgForm.h"
#include "system/SystemRights.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TStaffList;

class TAD403F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD403F(QWidget *parent = nullptr);
    ~TAD403F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    TStaffList *staff;
    // 직원정보
    QLineEdit *ac_sabn, *ac_name, *ac_tmcd, *ac_tmnm, *ac_jicw;
    // 메뉴권한: 총관리자, per module the visibility box and its "관리자", 사용불가.
    QCheckBox *CB_all;
    QCheckBox *CB_vis[8]; // CB_tra, CB_med, CB_cst, CB_cod, CB_per, CB_fin, CB_onl, CB_bus
    QCheckBox *CB_man[8]; // CB_trm, CB_mem, CB_csm, CB_Com, CB_pem, CB_fim, CB_onm, CB_bum
    QCheckBox *CB_can;
    QPushButton *ExecMenu;
    // 폼 조회
    QComboBox *Sfmku;
    QLineEdit *Sfmnm;
    TGridView *View1;
    // 폼 권한
    QLineEdit *ac_fmnm, *ac_fmid, *ac_kubn, *ac_skil, *ac_titl;
    QCheckBox *CB_Fall, *CB_Fint, *CB_Fmod, *CB_Fdel, *CB_Fprt, *CB_Fexc, *CB_Fcan;
    QPushButton *ExecForm, *AllExec, *MenuExec, *DeleteAll;
    QComboBox *ac_grop;
    QPushButton *InsGRPBtn;
    // 권한결과
    TGridView *View2;

    bool managerMode() const { return m_op.managerMode(); }

    void ReloadScreens();
    void StaffClick(int record);
    void ScreenClick(int record);
    void RightClick(int record);
    void ExecMenuClick();
    void ExecFormClick();
    void DeleteRights();
    void AllExecClick();
    void MenuExecClick();
    void DeleteAllClick();
    void InsGRPBtnClick();
    void FillGroups();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void menuBoxClicked(QCheckBox *box, SystemRights::TMenuBox kind, int module, bool checked);
    void takeScreen(const TGridView *view, int record, bool withFlags);
    void clearRightBoxes(const QString &skil);
    SystemRights::TScreenRight boxRight() const;
    bool toolbarAllows(int flagIndex) const;
    void reloadRights(const QString &fmnm = {});
    bool needEmployee(const QString &message);
    bool needScreen();

    SystemRights::TGrantOperator m_op;
    // The employee the boxes were filled for (the staff row clicked), and the screen taken.
    QString m_sabn, m_name;
    bool m_haveScreen = false;
    QString m_skil;
};
