#pragma once
// Look-up of the buses of the register, route by route, stopped buses included; the caller's
// text presets the transport company.

#include "master/lookups/SRLookupBase.h"

class QPushButton;

class TSRBSnsnoF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRBSnsnoF(QWidget *parent = nullptr);

    QLineEdit *ac_mscd = nullptr;
    QPushButton *AllBtn = nullptr;
    // "Mscd" and "Change": the company code (when given) and the name text; "All": every bus.
    void listBuses(const QString &kind);

protected:
    void runSearch(const QString &text) override;
};
