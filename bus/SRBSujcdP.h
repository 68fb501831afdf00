/*
 * Sets the shared code look-up to table bs304t, answering with UJCD and UJNM; its last argument
 * keeps all codes.
 */
#pragma once
// Look-up of the business types.

#include "bus/SRBusCodeLookup.h"

class TSRBSujcdF : public TSRBusCodeLookup
{
    Q_OBJECT
public:
    explicit TSRBSujcdF(QWidget *parent = nullptr)
        : TSRBusCodeLookup(parent, QStringLiteral("업종조회(SRBSujcdF)"), QStringLiteral("bs304t"), QStringLiteral("업종명"),
                           QStringLiteral("UJCD"), QStringLiteral("UJNM"), false)
    {
    }
};
