#pragma once
// Employee look-up that also lists division and team heads under the units they head.

#include "master/lookups/SRnameP.h"

class TSRALnameF : public TSRnameF
{
    Q_OBJECT
public:
    explicit TSRALnameF(QWidget *parent = nullptr);
};
