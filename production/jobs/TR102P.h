#pragma once
// Order and execution classes: one entry line writes an order class and, when its code is
// given, one execution class under it; two grids list them side by side.

#include "core/MsgForm.h"

class QGroupBox;
class QLineEdit;
class TGridView;

class TTR102F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTR102F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QGroupBox *Group1 = nullptr;
    QLineEdit *ac_sjcd = nullptr, *ac_sjnm = nullptr, *ac_shcd = nullptr, *ac_shnm = nullptr;
    TGridView *View1 = nullptr, *View2 = nullptr;

    void LoadOrders();
    void LoadExecutions(const QString &kubn);
    void View1CellClick(int record);
    void View2CellClick(int record);
    void SaveClasses();
    void DeleteClasses();
};
