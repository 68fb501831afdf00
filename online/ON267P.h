#pragma once
// Banner advance payments: entered per project with their paid flag, searched and listed,
// marked paid by "처리" on the ticked rows, printed as the expenditure resolution.

#include "online/BannerAdvance.h"
#include "online/BannerPayScreen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TON267F : public TBannerPayScreen
{
    Q_OBJECT
public:
    explicit TON267F(QWidget *parent = nullptr);
    ~TON267F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const { return Group3->mode(); }

    TBannerEntryGroup *Group3 = nullptr;
    QComboBox *ac_bmyy = nullptr, *ac_bmmm = nullptr, *ac_kubn = nullptr, *ac_jist = nullptr, *ac_sett = nullptr,
              *ac_sryy = nullptr, *ac_srmm = nullptr, *ac_srkb = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_desc = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_bknm = nullptr,
              *ac_bklm = nullptr, *ac_bkno = nullptr, *ac_indt = nullptr, *ac_jidt = nullptr, *ac_wjmt = nullptr,
              *ac_wjvt = nullptr, *ac_srng = nullptr, *ac_dnga = nullptr, *ac_srdt = nullptr, *ac_frno = nullptr,
              *ac_tono = nullptr;
    QCheckBox *ac_vtsa = nullptr, *CB_ok = nullptr, *JIOK = nullptr, *JINO = nullptr;
    QPushButton *SearchBtn = nullptr, *ExecBtn = nullptr;
    TGridView *View1 = nullptr;
    bool listOpen() const { return m_listOpen; }

    void Select_Project(int record) override;
    // A search (the button) lists paid rows only with "지급OK포함"; a listing shows them all.
    void Search_Data(bool search);
    void View1CellClick(int record);
    void PriceExit();
    void AmountEnter();
    void Save_Data();
    void Delete_Data();
    void ExecBtnClick();
    void Print_Data();
    static BannerPayment::TDocument document();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reloadAfterWrite(const QString &ilno);
    bool m_listOpen = false;
    bool m_lastSearch = false;
};
