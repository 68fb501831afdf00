#pragma once
// Production cost-item look-up: the item list is loaded once and filtered in the list.

#include "master/lookups/SRLookupBase.h"

class TSRhmcdF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRhmcdF(QWidget *parent = nullptr);

protected:
    void runSearch(const QString &text) override;
};
