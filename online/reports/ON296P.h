#pragma once
// The keyword invoice issue query: billing and charge rows or settlement rows of a period
// with their issue method and billing and payment states, monthly subtotals and a total.

#include "core/MsgForm.h"
#include "online/keyword/KeywordInvoice.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TReport;

class TON296F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON296F(QWidget *parent = nullptr);
    ~TON296F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QCheckBox *CB_610 = nullptr, *CB_620 = nullptr;
    QComboBox *ac_styy = nullptr, *ac_stmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_mecd = nullptr, *ac_menm = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr,
              *ac_gjcd = nullptr, *ac_gjnm = nullptr;
    QComboBox *ac_blku = nullptr, *ac_cgst = nullptr, *ac_wjst = nullptr;
    QPushButton *searchBTN = nullptr;
    TGridView *View1 = nullptr;

    bool isOpen() const { return m_open; }
    const LevelReport::TTable &table() const { return m_table; }
    void searchBTNClick();
    void accountEnter();
    bool prepareReport(TReport &rep);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LevelReport::TTable m_table;
    bool m_open = false;
    bool m_listedBilling = true;
    QString m_subtitle; // the period of the rows shown, as printed
};
