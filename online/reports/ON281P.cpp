/*
 * Registers the banner screen by division, team and person with the class registry.
 */
#include "online/reports/ON281P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON281F);
