#pragma once
// "DataBase Restore": a backup file restored into a new database file.

#include "core/MsgForm.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TAD410F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD410F(QWidget *parent = nullptr);

    QLineEdit *ac_path = nullptr, *ac_file = nullptr;
    QPushButton *RestoreBtn = nullptr, *CloseBtn = nullptr;
    QProgressBar *Progress = nullptr;
    QLabel *P_anne = nullptr;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    void RestoreBtnClick();
};
