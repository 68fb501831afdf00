#pragma once
// Banner sales billing: the billing lines of a chosen project, with the settlement and
// commission planned against each, and the hand-over of the project to the request screen.

#include "core/MsgForm.h"
#include "online/BannerFrame.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TGridView;

class TON262F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON262F(QWidget *parent = nullptr);
    ~TON262F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const { return entry->mode(); }

    // search group and project grid
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_prku = nullptr, *ac_prno = nullptr;
    QComboBox *ac_pryy = nullptr, *ac_prmm = nullptr;
    TGridView *View2 = nullptr;
    // entry group
    TBannerEntryGroup *entry = nullptr;
    QLineEdit *ac_ilno = nullptr;
    QComboBox *ac_bmyy = nullptr, *ac_bmmm = nullptr, *ac_kubn = nullptr, *ac_suul = nullptr, *ac_sett = nullptr;
    QLineEdit *ac_cgcd = nullptr, *ac_cgnm = nullptr, *ac_dhcd = nullptr, *ac_dhnm = nullptr, *ac_dhul = nullptr,
              *ac_desc = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_bknm = nullptr, *ac_bklm = nullptr,
              *ac_bkno = nullptr, *ac_cgmt = nullptr, *ac_cgvt = nullptr, *ac_cgdt = nullptr, *ac_wjmt = nullptr,
              *ac_wjvt = nullptr, *ac_wjdt = nullptr, *ac_susu = nullptr, *ac_suvt = nullptr, *ac_indt = nullptr;
    TGridView *View1 = nullptr;
    Banner::TProjectGrid &projects() { return *m_projects; }
    bool linesOpen() const { return m_linesOpen; }

    void Search_Project();
    void Select_Project(int record);   // a click in the project grid
    void SelectTypedProject();         // Enter in the serial field
    void Search_Line();
    void Save_Data();
    void Delete_Data();
    void View1CellClick(int record);
    void PrintRequest();
    // Enter in the amount fields: the proposed VAT and commission.
    void AmountEnter(QLineEdit *field);
    void RateEnter();
    QString projectNo() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clientEnter(QLineEdit *code, QLineEdit *name, int slot, const QString &kind);
    void vendorBank();
    void loadKinds();

    std::unique_ptr<Banner::TProjectGrid> m_projects;
    bool m_linesOpen = false;
};
