/*
 * Sets the shared code look-up to table bs307t, answering with ARCD and ARNM and leaving out the
 * heading rows.
 */
#pragma once
// Look-up of the regions.

#include "bus/SRBusCodeLookup.h"

class TSRBSarcdF : public TSRBusCodeLookup
{
    Q_OBJECT
public:
    explicit TSRBSarcdF(QWidget *parent = nullptr)
        : TSRBusCodeLookup(parent, QStringLiteral("지역코드조회(SRBSarcdF)"), QStringLiteral("bs307t"), QStringLiteral("지역명"),
                           QStringLiteral("ARCD"), QStringLiteral("ARNM"), true)
    {
    }
};
