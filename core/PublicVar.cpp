/*
 * Builds the shared value set on first call; reset overwrites it in place, so references stay
 * valid.
 */
#include "core/PublicVar.h"

TPublicVar &PublicVar()
{
    static TPublicVar values;
    return values;
}

void TPublicVar::reset() { *this = TPublicVar(); }
