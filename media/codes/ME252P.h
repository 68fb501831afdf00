/*
 * The writes start from the dialog's own buttons, and ReceiveMsg() only takes the look-up's
 * answer.
 */
#pragma once
// The rep companies REPSDB: a small modal dialog with its own buttons.

#include "core/MsgForm.h"

struct TWriteResult;
class QLineEdit;
class QPushButton;
class TGridView;

class TME252F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TME252F(QWidget *parent = nullptr);
    ~TME252F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_rscd = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr;
    QPushButton *InsBtn = nullptr, *ModBtn = nullptr, *DelBtn = nullptr, *CloseBtn = nullptr;
    TGridView *View1 = nullptr;

    void OpenList(bool ordered = true);
    void InsBtnClick();
    void ModBtnClick();
    void DelBtnClick();
    void View1CellClick(int record);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The common end of the three writes: a refusal moves the focus, a finished write reads the
    // list again.
    void finish(const TWriteResult &r);
};
