/*
 * Registers the online-wide screen by media company with the class registry.
 */
#include "online/reports/ON2914P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON2914F);
