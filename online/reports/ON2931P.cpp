/*
 * Registers the viral settlement status screen with the class registry.
 */
#include "online/reports/ON2931P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON2931F);
