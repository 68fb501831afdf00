#pragma once
// Production-size look-up, filtered in the list; answers "VSZCD" + slot.

#include "master/lookups/SRLookupBase.h"

class TSRszcdF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRszcdF(QWidget *parent = nullptr);

protected:
    void runSearch(const QString &text) override;
};
