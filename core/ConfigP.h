#pragma once
// The settings form "환경설정": this computer's keyboard option (SYSTEM/config.ini) and the
// company options row "01" of TRCONT.

#include "core/MsgForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TSRConfigF : public TMsgForm
{
    Q_OBJECT
public:
    explicit TSRConfigF(QWidget *parent = nullptr);
    ~TSRConfigF() override;

    QCheckBox *ckKeyBoard;
    QCheckBox *dt1_1; // 정산일
    QCheckBox *dt1_2; // 청구일
    QCheckBox *ac_gjsn;
    QCheckBox *ac_kulg;
    QCheckBox *ac_power;
    QCheckBox *ac_jsin;
    QCheckBox *ac_team;
    QLineEdit *ac_matu;
    // Expense module options, written by administrators only: the login identifier of the
    // user of the expense tools and the expense manager's employee number (empty: nobody).
    QLineEdit *ac_tlid;
    QLineEdit *ac_exsb;
    QPushButton *cxButton1; // 저장
    QPushButton *BtnClose;  // 종료

    // True when the row was written.
    bool cxButton1Click();
    void BtnCloseClick();
    void dt1_1Click();
    void dt1_2Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    bool m_closed = false;
};
