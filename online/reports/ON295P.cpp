/*
 * Registers the keyword screen by re-agency with the class registry.
 */
#include "online/reports/ON295P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON295F);
