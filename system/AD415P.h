#pragma once
// "동일 권한부여": one employee (the new holder) gets exactly the menu and screen rights of
// another (the existing holder); his own rights are replaced.

#include "core/MsgForm.h"

class QLineEdit;
class QPushButton;
class TGridView;
class TLoadedKey;
class TStaffList;

class TAD415F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD415F(QWidget *parent = nullptr);
    ~TAD415F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    TStaffList *staff;
    // 기존 권한자 정보
    QLineEdit *ac_sabn, *ac_name, *ac_tmcd, *ac_tmnm;
    // 신규 권한자
    QLineEdit *ac_nname, *ac_nsabn, *ac_ntmcd, *ac_ntmnm, *ac_nbncd;
    QPushButton *ExecBtn;
    // 기존 권한자 권한
    TGridView *View2;

    void StaffClick(int record);
    void NewHolderEnter();
    void ExecBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadRights(const QString &sabn);
    // The boxes of the new holder now show a looked-up employee.
    void newHolderFound();
    bool m_shown = false;
    // The new holder's name as the look-up gave it: typing over it forgets the holder.
    TLoadedKey *m_newHolder = nullptr;
};
