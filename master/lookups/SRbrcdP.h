#pragma once
// Brand look-up of one advertiser; answers "VBRCD" + slot.

#include "master/lookups/SRLookupBase.h"

class TSRbrcdF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRbrcdF(QWidget *parent = nullptr);

protected:
    void runSearch(const QString &text) override;
};
