/*
 * Registers the keyword screen by division, team and person with the class registry.
 */
#include "online/reports/ON291P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON291F);
