/*
 * Sets the shared code look-up to table bs305t, answering with POCD and PONM and leaving out the
 * heading rows.
 */
#pragma once
// Look-up of the bus positions.

#include "bus/SRBusCodeLookup.h"

class TSRBSpocdF : public TSRBusCodeLookup
{
    Q_OBJECT
public:
    explicit TSRBSpocdF(QWidget *parent = nullptr)
        : TSRBusCodeLookup(parent, QStringLiteral("위치코드조회(SRBSpocdF)"), QStringLiteral("bs305t"), QStringLiteral("위치명"),
                           QStringLiteral("POCD"), QStringLiteral("PONM"), true)
    {
    }
};
