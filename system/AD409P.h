#pragma once
// "DataBase BackUp": a backup file of the company database, the stored procedures dropped,
// the online reporting views created again.

#include "core/MsgForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TAD409F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD409F(QWidget *parent = nullptr);

    QCheckBox *CB_ip = nullptr, *CB_my = nullptr; // "고정 IP", "내 컴퓨터"
    QLineEdit *ac_ipad = nullptr, *ac_path = nullptr;
    QPushButton *FindBtn = nullptr, *ClearBtn = nullptr, *BackupBtn = nullptr, *CloseBtn = nullptr, *ProcBtn = nullptr,
                *ViewBtn = nullptr;
    QProgressBar *Progress = nullptr;
    QLabel *P_anne = nullptr;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    void BackupBtnClick();
    void ProcBtnClick();
    void ViewBtnClick();
};
