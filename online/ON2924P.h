#pragma once
// Viral billing: billing lines of a project chosen from a period, under the project's
// amount, and the deposit of a billing line set or cancelled by its date.

#include "core/MsgForm.h"
#include "online/BannerFrame.h"
#include "online/ViralRecords.h"
#include "online/ViralUi.h"

class QLineEdit;
class QPushButton;
class TGridView;

class TON2924F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON2924F(QWidget *parent = nullptr);
    ~TON2924F() override;
    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const { return Group1->mode(); }

    ViralUi::TPeriodBar Search;
    TGridView *View2 = nullptr; // projects
    TBannerEntryGroup *Group1 = nullptr;
    QLineEdit *ac_pryy = nullptr, *ac_prmm = nullptr, *ac_prno = nullptr, *ac_lino = nullptr, *ac_gamt = nullptr,
              *ac_desc = nullptr, *ac_cgdt = nullptr, *ac_cgmt = nullptr, *ac_cgvt = nullptr, *ac_cgtt = nullptr,
              *ac_ipdt = nullptr;
    QPushButton *cxButton1 = nullptr; // "입금처리"
    TGridView *View1 = nullptr;       // billing lines

    bool projectsOpen() const { return m_projectsOpen; }
    Viral::TKey project() const;

    void SearchBTNClick();
    void View2CellClick(int record);
    void LoadBillingLines();
    void View1CellClick(int record);
    void SaveBilling();
    void DeleteBillings();
    void cxButton1Click();

private:
    void locateProject();

    bool m_projectsOpen = false;
    bool m_linesOpen = false;
};
