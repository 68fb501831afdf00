#pragma once
// Viral billing: billing lines of a project chosen from a period, under the project's
// amount, and the deposit of a billing line set or cancelled by its date.

#include "online/viral/ViralPeriodScreen.h"

class QLineEdit;
class QPushButton;
class TGridView;

class TON2924F : public TViralPeriodScreen
{
    Q_OBJECT
public:
    explicit TON2924F(QWidget *parent = nullptr);
    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_gamt = nullptr, *ac_desc = nullptr, *ac_cgdt = nullptr, *ac_cgmt = nullptr, *ac_cgvt = nullptr,
              *ac_cgtt = nullptr, *ac_ipdt = nullptr;
    QPushButton *cxButton1 = nullptr; // "입금처리"
    TGridView *View1 = nullptr;       // billing lines

    void View2CellClick(int record);
    void LoadBillingLines();
    void View1CellClick(int record);
    void SaveBilling();
    void DeleteBillings();
    void cxButton1Click();

protected:
    QSqlQuery searchProjects(const QString &from, const QString &to) override;

private:
    void locateProject();

    bool m_linesOpen = false;
};
