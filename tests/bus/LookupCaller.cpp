/*
 * Each answer overwrites the one before, so only the latest remains.
 */
#include "LookupCaller.h"

void TLookupCaller::ReceiveMsg(const QString &c, TValueList &p)
{
    code = c;
    got = p;
}
