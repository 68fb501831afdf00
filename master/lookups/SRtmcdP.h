/*
 * Declares the form whose check box decides, at each search, whether stopped teams are listed.
 */
#pragma once
// Team look-up; answers "VTMCD" + slot.

#include "master/lookups/SRLookupBase.h"

class QCheckBox;

class TSRtmcdF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRtmcdF(QWidget *parent = nullptr);

    QCheckBox *ckStopped = nullptr;

protected:
    void runSearch(const QString &text) override;
};
