#pragma once
// AOR fee records (ME180T): agency kind, medium, advertiser and counterparty, the fee on
// the base amount, period search, the voucher-guarded delete, the list printout and the
// print-layout workbook.

#include "core/MsgForm.h"
#include "media/entry/AorRecord.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TME237F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TME237F(QWidget *parent = nullptr);
    ~TME237F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const { return m_mode; }

    QGroupBox *entryPanel = nullptr;
    QComboBox *ac_year = nullptr, *ac_mnth = nullptr, *ac_mekb = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr,
              *ac_gucd = nullptr, *ac_gunm = nullptr, *ac_aenm = nullptr, *ac_aesb = nullptr, *ac_tmcd = nullptr,
              *ac_tmnm = nullptr, *ac_bncd = nullptr, *ac_sgdt = nullptr, *ac_neyg = nullptr, *ac_amnt = nullptr,
              *ac_dsmt = nullptr, *ac_youl = nullptr, *ac_susu = nullptr, *ac_suvt = nullptr;
    QCheckBox *CB_jk = nullptr, *CB_me = nullptr, *CB_ki = nullptr, *CB_novat = nullptr;
    // search
    QComboBox *ac_mekb2 = nullptr, *S_select = nullptr, *sr_styy = nullptr, *sr_stmm = nullptr, *sr_enyy = nullptr,
              *sr_enmm = nullptr;
    QLineEdit *ac_clcd2 = nullptr, *ac_clnm2 = nullptr, *ac_brcd2 = nullptr, *ac_brnm2 = nullptr, *ac_gucd2 = nullptr,
              *ac_gunm2 = nullptr;
    QPushButton *SearchBtn = nullptr;
    TGridView *View1 = nullptr;

    void DataSearch(const QString &mode);
    void DataSave();
    void DataDelete();
    void ExcelForm();
    void ReportPrint();
    void View1CellClick(int record);
    void ac_youlExit();
    void ac_susuExit();
    void CB_novatClick();
    void S_selectChange(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void declareKeys();
    void setMode(const QString &mode);
    QString kubn() const;
    QString m_mode;
    QString m_lastMode; // the search mode the grid shows, run again after a delete
    Aor::TAorFilter m_lastFilter; // the grid's search, for the printout's rows
    bool m_open = false;
};
