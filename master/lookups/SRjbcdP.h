#pragma once
// Production-category look-up, filtered in the list; answers "VJBCD" + slot.

#include "master/lookups/SRLookupBase.h"

class TSRjbcdF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRjbcdF(QWidget *parent = nullptr);

protected:
    void runSearch(const QString &text) override;
};
