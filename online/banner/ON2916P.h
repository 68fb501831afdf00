#pragma once
// Per-project banner status: the projects of a range of months side by side with their
// money, and the billing, settlement and payment rows of one of them or of all.

#include "core/MsgForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TON2916F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON2916F(QWidget *parent = nullptr);
    ~TON2916F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_prku = nullptr;
    QComboBox *ac_pryy = nullptr, *ac_prmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr;
    QCheckBox *CB_all = nullptr;
    QPushButton *SearchBtn = nullptr;
    TGridView *View2 = nullptr, *View1 = nullptr;
    bool projectsOpen() const { return m_projectsOpen; }

    void SearchBtnClick();
    void View2CellClick(int record);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadDetail(const QString &prno);
    bool m_projectsOpen = false;
    QString m_from, m_to;
};
