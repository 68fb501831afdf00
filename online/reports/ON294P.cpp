/*
 * Registers the monthly keyword screen by media company with the class registry.
 */
#include "online/reports/ON294P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON294F);
