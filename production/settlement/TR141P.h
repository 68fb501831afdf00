#pragma once
// The settlement statement print dialog, opened from the settlement sheet with the job
// number (STRP1) and the kind (STRP2: "2" subtotals per item group, "4" regular-price and
// outsourcing subtotals). Its two options "결재란 감추기" and "출력일자 감추기" are kept per
// user with the other print dialogs'. Both buttons preview: printing happens from there.

#include "core/MsgForm.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

class TTR141F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTR141F(QWidget *parent = nullptr);
    ~TTR141F() override;

    QComboBox *ac_tpcd = nullptr, *ac_year = nullptr, *ac_mnth = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_clnm = nullptr, *ac_brnm = nullptr, *ac_gunm = nullptr, *ac_jbnm = nullptr, *ac_aenm = nullptr;
    QDoubleSpinBox *ac_jsmt = nullptr;
    QLineEdit *ac_prdt = nullptr, *ac_prnt_ku = nullptr;
    QCheckBox *CB1 = nullptr, *CB2 = nullptr, *CB_clcd = nullptr;
    QPushButton *PrtBtn = nullptr, *ViewBtn = nullptr, *CloseBtn = nullptr;

    QString jobNo() const;
    bool LoadJob();
    void PrtBtnClick();
    void StoreOptions() const;
};
