/*
 * Registers the banner screen by advertiser with the class registry.
 */
#include "online/reports/ON282P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON282F);
