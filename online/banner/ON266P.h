/*
 * Declares an entry form whose grid clicks, price and amount handlers, and save and delete steps
 * work on one shared set of fields. Toolbar and lookup messages come in through ReceiveMsg. The
 * widget pointers start null, so they can be used only once they have been assigned.
 */
#pragma once
// Settlement of banner provisional payments: settlement rows entered under a chosen charge,
// locked once the statement screen stamps them; "PRINT" opens that statement on the project.

#include "online/banner/BannerPayScreen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TGridView;

class TON266F : public TBannerPayScreen
{
    Q_OBJECT
public:
    explicit TON266F(QWidget *parent = nullptr);
    ~TON266F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    // Reads the mode straight from Group3, so the form keeps no second copy that could drift.
    // Group3 must be set before the call.
    QString mode() const { return Group3->mode(); }

    QComboBox *ac_bmyy = nullptr, *ac_bmmm = nullptr, *ac_kubn = nullptr, *ac_sett = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_dtno = nullptr, *ac_desc = nullptr, *ac_dtno2 = nullptr, *ac_mscd = nullptr,
              *ac_msnm = nullptr, *ac_srng = nullptr, *ac_dnga = nullptr, *ac_wjmt = nullptr, *ac_wjvt = nullptr,
              *ac_jsdt = nullptr, *ac_indt = nullptr;
    QCheckBox *ac_vtsa = nullptr;
    TBannerEntryGroup *Group3 = nullptr;
    TGridView *View3 = nullptr, *View1 = nullptr;
    bool chargesOpen() const { return m_chargesOpen; }

    void Select_Project(int record) override;
    void projectDropped() override;
    void typedProjectMissing() override;
    void ChargeSearch();
    void SettleSearch();
    void View3CellClick(int record);
    void View1CellClick(int record);
    void PriceExit();
    void AmountEnter();
    void DataSave();
    void DataDelete();
    void HandOver();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reloadAfterWrite(const QString &dtno);
    // False on a new form. Outside code can read it through chargesOpen() but cannot set it.
    bool m_chargesOpen = false;
};
