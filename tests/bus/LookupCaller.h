#pragma once
// A screen that only records the look-up answers it receives, as a calling screen would.

#include "core/MsgForm.h"

class TLookupCaller : public TMsgForm
{
    Q_OBJECT
public:
    QString code;
    TValueList got;
    void ReceiveMsg(const QString &c, TValueList &p) override;
};
