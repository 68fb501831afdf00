/*
 * Registers the banner screen by re-agency with the class registry.
 */
#include "online/reports/ON285P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON285F);
