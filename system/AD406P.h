#pragma once
// "PassWord 관리": an employee's login identifier and password; for administrators and
// system users every employee's account, its deletion, a password reset and the conversion
// of old plain passwords.

#include "core/MsgForm.h"

class QLineEdit;
class QPushButton;
class QWidget;
class TStaffList;

class TAD406F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD406F(QWidget *parent = nullptr);

    TStaffList *Staff;
    QLineEdit *ac_sabn, *ac_name, *ac_id, *ac_pass, *ac_opas;
    QPushButton *ExecBtn;  // 처리
    QPushButton *DelBtn;   // 삭제
    QPushButton *ResetBtn; // 개인 pass 초기화
    QPushButton *ConvBtn;  // 기존 pass 암호화
    QPushButton *CloseBtn; // 종료
    QWidget *ResetPanel;   // hidden until a reset
    QLineEdit *ResetPass;
    QPushButton *ResetCloseBtn; // 닫기

    void StaffClick(int record);
    void ExecBtnClick();
    void DelBtnClick();
    void ResetBtnClick();
    void ConvBtnClick();

private:
    void clearBoxes();
    // The employee in the boxes when they have an account; else the message and empty.
    QString chosenAccount(const QString &noEmployee, const QString &noAccount);
    void reloadAt(const QString &sabn);
};
