#pragma once
// Banner project number change: a project of a listed range of months moves to a later
// month under that month's next number, with all its billing and payment rows.

#include "core/MsgForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TON2917F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON2917F(QWidget *parent = nullptr);
    ~TON2917F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_prku = nullptr, *ac_prno2 = nullptr, *ac_prno = nullptr, *ac_result = nullptr;
    QComboBox *ac_pryy = nullptr, *ac_prmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr, *ac_moyy = nullptr,
              *ac_momm = nullptr;
    QPushButton *SearchBtn = nullptr, *ExecBTN = nullptr;
    TGridView *View2 = nullptr;

    void SearchBtnClick();
    void View2CellClick(int record);
    void ExecBTNClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void list();
    QString m_from, m_to; // the range of the last search
};
