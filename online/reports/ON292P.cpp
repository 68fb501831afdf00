/*
 * Registers the monthly keyword screen by advertiser with the class registry.
 */
#include "online/reports/ON292P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON292F);
