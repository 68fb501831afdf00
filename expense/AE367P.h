#pragma once
// The private-car travel cost rule of the company: two distance bands (A) or one rate (B).

#include "core/MsgForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TAE367F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE367F(QWidget *parent = nullptr);

    QCheckBox *CB_kmye = nullptr, *CB_kmno = nullptr;
    QLineEdit *ac_stkm = nullptr, *ac_stam = nullptr, *ac_enkm = nullptr, *ac_enam = nullptr, *ac_amnt = nullptr;
    QPushButton *ProcessBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;

    // The value of an amount field (",###" shown).
    static double value(const QLineEdit *e);
    static void setValue(QLineEdit *e, double v);
    void CB_kmyeClick();
    void CB_kmnoClick();
    bool ProcessBtnClick();
};
