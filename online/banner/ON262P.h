#pragma once
// Banner sales billing: the billing lines of a chosen project, with the settlement and
// commission planned against each, and the hand-over of the project to the request screen.

#include "online/banner/BannerProjectScreen.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TGridView;

class TON262F : public TBannerProjectScreen
{
    Q_OBJECT
public:
    explicit TON262F(QWidget *parent = nullptr);
    ~TON262F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const { return entry->mode(); }

    // entry group
    TBannerEntryGroup *entry = nullptr;
    QLineEdit *ac_ilno = nullptr;
    QComboBox *ac_bmyy = nullptr, *ac_bmmm = nullptr, *ac_kubn = nullptr, *ac_suul = nullptr, *ac_sett = nullptr;
    QLineEdit *ac_cgcd = nullptr, *ac_cgnm = nullptr, *ac_dhcd = nullptr, *ac_dhnm = nullptr, *ac_dhul = nullptr,
              *ac_desc = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_bknm = nullptr, *ac_bklm = nullptr,
              *ac_bkno = nullptr, *ac_cgmt = nullptr, *ac_cgvt = nullptr, *ac_cgdt = nullptr, *ac_wjmt = nullptr,
              *ac_wjvt = nullptr, *ac_wjdt = nullptr, *ac_susu = nullptr, *ac_suvt = nullptr, *ac_indt = nullptr;
    TGridView *View1 = nullptr;
    bool linesOpen() const { return m_linesOpen; }

    void Select_Project(int record) override;
    void projectDropped() override;
    void Search_Line();
    void Save_Data();
    void Delete_Data();
    void View1CellClick(int record);
    void PrintRequest();
    // Enter in the amount fields: the proposed VAT and commission.
    void AmountEnter(QLineEdit *field);
    void RateEnter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clientEnter(QLineEdit *code, QLineEdit *name, int slot, const QString &kind);
    void vendorBank();
    void loadKinds();

    bool m_linesOpen = false;
};
