/*
 * Declares the division look-up, whose ckStopped box widens a search to divisions with pe_stat
 * set.
 */
#pragma once
// Division look-up; answers "VBNCD" + slot.

#include "master/lookups/SRLookupBase.h"

class QCheckBox;

class TSRbncdF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRbncdF(QWidget *parent = nullptr);

    QCheckBox *ckStopped = nullptr;

protected:
    void runSearch(const QString &text) override;
};
