/*
 * Registers the viral screen by advertiser with the class registry.
 */
#include "online/reports/ON2932P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON2932F);
