#pragma once
// Bus postings by their end date (equal to, before or after a date), so that the buses whose
// advertisement ends on a day can be found.

#include "bus/BusStatusView.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct TBusEndDateFilter;

class TBS467F : public TBusStatusView
{
    Q_OBJECT
public:
    explicit TBS467F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_endt = nullptr, *ac_frdt = nullptr, *ac_todt = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr,
              *ac_nsno = nullptr;
    QComboBox *CB_stat = nullptr, *ac_bsku = nullptr;
    QCheckBox *CB_adok = nullptr;
    QPushButton *cxButton1 = nullptr;
    TGridView *View3 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    TBusEndDateFilter filter() const;
    void cxButton1Click();
    void ExportExcel();
    bool isOpen() const { return m_open; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_open = false;
};
