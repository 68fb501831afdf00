#pragma once
// Online kind codes (me501t): banner, keyword and viral kinds.

#include "online/accounts/OnlineCodeScreen.h"

class TON277F : public TONCodeTableF
{
    Q_OBJECT
public:
    explicit TON277F(QWidget *parent = nullptr) : TONCodeTableF(OnlineCodes::kindCodes(), parent) {}
};
