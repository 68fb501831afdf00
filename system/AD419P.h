#pragma once
// "자동백업경로설정": the folder the installation's automatic backup writes into.

#include "core/MsgForm.h"

class QLineEdit;
class QPushButton;

class TAD419F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD419F(QWidget *parent = nullptr);

    QLineEdit *ac_path = nullptr;
    QPushButton *SaveBtn = nullptr, *CloseBtn = nullptr;

    void SaveBtnClick();
};
