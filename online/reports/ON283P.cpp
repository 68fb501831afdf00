/*
 * Registers the banner screen by billing party with the class registry.
 */
#include "online/reports/ON283P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON283F);
