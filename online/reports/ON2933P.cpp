/*
 * Registers the viral screen by person with the class registry.
 */
#include "online/reports/ON2933P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON2933F);
