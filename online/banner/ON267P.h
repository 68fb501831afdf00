#pragma once
// Banner advance payments: entered per project with their paid flag, searched and listed,
// marked paid by "처리" on the ticked rows, printed as the expenditure resolution.

#include "online/banner/BannerAdvance.h"
#include "online/banner/BannerPayScreen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TON267F : public TBannerPaymentEntryScreen
{
    Q_OBJECT
public:
    explicit TON267F(QWidget *parent = nullptr);
    ~TON267F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_jist = nullptr, *ac_sryy = nullptr, *ac_srmm = nullptr, *ac_srkb = nullptr;
    QLineEdit *ac_indt = nullptr, *ac_jidt = nullptr, *ac_srng = nullptr, *ac_dnga = nullptr, *ac_srdt = nullptr,
              *ac_frno = nullptr, *ac_tono = nullptr;
    QCheckBox *CB_ok = nullptr, *JIOK = nullptr, *JINO = nullptr;
    QPushButton *SearchBtn = nullptr, *ExecBtn = nullptr;

    // A search (the button) lists paid rows only with "지급OK포함"; a listing shows them all.
    void Search_Data(bool search);
    void View1CellClick(int record) override;
    void PriceExit();
    void Save_Data();
    void Delete_Data();
    void ExecBtnClick();
    void Print_Data();
    static BannerPayment::TDocument document();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void listPayments() override { Search_Data(false); }
    void saveEntry() override { Save_Data(); }
    void deleteEntry() override { Delete_Data(); }
    void printList() override { Print_Data(); }
    QString excelTitle() const override { return QStringLiteral("배너 매출/청구 조회현황"); }

private:
    bool m_lastSearch = false;
};
