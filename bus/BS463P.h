#pragma once
// Bus fleet occupancy on a reference date: per position and transport company the buses,
// the buses carrying an ad there, the free ones and the rate, with city, intercity and
// overall totals.

#include "bus/BusStatusView.h"

class QLineEdit;
class QPushButton;

class TBS463F : public TBusStatusView
{
    Q_OBJECT
public:
    explicit TBS463F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_date = nullptr;
    QPushButton *searchBTN = nullptr;
    TGridView *View1 = nullptr;

    void searchBTNClick();
    bool isOpen() const { return m_open; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_open = false;
};
