#pragma once
// Online area codes (me505t) of viral rows.

#include "online/accounts/OnlineCodeScreen.h"

class TON2771F : public TONCodeTableF
{
    Q_OBJECT
public:
    explicit TON2771F(QWidget *parent = nullptr) : TONCodeTableF(OnlineCodes::areaCodes(), parent) {}
};
