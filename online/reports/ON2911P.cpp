/*
 * Registers the online-wide screen by division, team and person with the class registry.
 */
#include "online/reports/ON2911P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON2911F);
