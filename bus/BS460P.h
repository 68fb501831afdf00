#pragma once
// Bulk posting: every bus of a transport company (or of one route) unfolded into a grid
// with one amount column per position; one save posts the contract on every bus and
// position that has an amount.

#include "core/entry/TypedAmount.h"
#include "core/MsgForm.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGridView;
class TLoadedKey;

class TBS460F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TBS460F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_year = nullptr, *ac_mnth = nullptr, *cb_nsno = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_stdt = nullptr, *ac_endt = nullptr, *ac_hpmt = nullptr, *ac_adve = nullptr,
              *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_area = nullptr, *ac_arnm = nullptr, *ac_work = nullptr,
              *ac_wknm = nullptr, *ac_gstdt = nullptr, *ac_gendt = nullptr, *ac_row = nullptr, *ac_posi = nullptr,
              *ac_gsum = nullptr, *ac_bs01 = nullptr;
    QLineEdit *D[12] = {};
    QLabel *L[12] = {};
    QLabel *OverLabel = nullptr; // shown when more positions exist than columns
    QPushButton *searchBtn = nullptr, *cxButton1 = nullptr;
    TGridView *View1 = nullptr; // yesanTab

    void Get_Deci_data();
    void searchBtnClick();
    double Get_Grid_sum();
    void Cal_Reset(int record, int col);
    void Enter_Cusor(int record, int col);
    void REC_save();
    bool tableOpen() const { return m_open; }
    int positionColumn(int n) const; // grid column of position n (1..12)
    // The amount cells of the first `positions` positions, named as their headers.
    QList<TypedAmount::TAmountCell> positionCells(int positions) const;

private:
    void clearTable();
    void clearContract();
    // The contract whose period and content are shown; the save posts on it.
    TLoadedKey *m_key = nullptr;
    QStringList m_codes, m_names;
    bool m_open = false;
    QString m_unfoldedCompany; // the company whose buses the table holds
};
