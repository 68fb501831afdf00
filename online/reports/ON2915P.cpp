/*
 * Registers the online-wide screen by re-agency with the class registry.
 */
#include "online/reports/ON2915P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON2915F);
