/*
 * Registers the online-wide screen by advertiser with the class registry.
 */
#include "online/reports/ON2912P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON2912F);
