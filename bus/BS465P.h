#pragma once
// Route change: ticked buses of a transport company moved to another route together with
// all their postings; the postings of one contract deleted at once.

#include "core/MsgForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TBS465F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TBS465F(QWidget *parent = nullptr);
    ~TBS465F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_search = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_stdt = nullptr, *ac_endt = nullptr;
    QCheckBox *CB_end = nullptr;     // "중지버스 포함"
    QCheckBox *CB_guje = nullptr;    // "게재 한"
    QCheckBox *CB_NOguje = nullptr;  // "No 게재"
    QCheckBox *CB_adok = nullptr;    // "광고종료포함"
    QComboBox *cb_nsno = nullptr, *cb_nsnoB = nullptr;
    QPushButton *BtnNsno = nullptr, *BtnNsnoB = nullptr, *BtnExec = nullptr;
    TGridView *View1 = nullptr, *View2 = nullptr, *View3 = nullptr;

    void SearchCompanies();
    void View1CellClick(int record);
    void SearchSourceBuses();
    void SearchTargetBuses();
    void BtnExecClick();
    void DeleteContractLines();
    bool sourceOpen() const { return m_sourceOpen; }

private:
    bool m_sourceOpen = false, m_targetOpen = false;
};
