#pragma once
// The item-code change: one cost-item code replaced by another in every line of every job.

#include "core/MsgForm.h"

class QLineEdit;
class QPushButton;

class TTR139F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTR139F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_hmcd = nullptr, *ac_hmcd2 = nullptr;
    QPushButton *ProcessBTN = nullptr;

    void ProcessBTNClick();
};
