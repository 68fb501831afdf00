/*
 * Declares a form that fills its list on construction and queries again by name.
 */
#pragma once
// Rep-company look-up; answers "VRSCD0".

#include "master/lookups/SRLookupBase.h"

class TSRrscdF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRrscdF(QWidget *parent = nullptr);

protected:
    void runSearch(const QString &text) override;
};
