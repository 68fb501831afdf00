/*
 * Registers the monthly keyword screen by billing party with the class registry.
 */
#include "online/reports/ON293P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON293F);
