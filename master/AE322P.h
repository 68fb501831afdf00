#pragma once
// An employee registered as a client of his own, so that expense entry can pay him.

#include "core/MsgForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TAE322F : public TMsgForm
{
    Q_OBJECT
public:
    // Reads the employee's name and resident number from the loader's first two texts.
    explicit TAE322F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_name = nullptr, *ac_jmin = nullptr, *ac_code = nullptr;
    QComboBox *ac_kubn = nullptr;
    QPushButton *cxButton1 = nullptr, *InsBtn = nullptr, *CloseBtn = nullptr;
    TGridView *View1 = nullptr;

    void ListClients(bool byNumber, const QString &text);
    void InsBtnClick();
};
