/*
 * Registers the screen of viral projects and keyword lines with the class registry.
 */
#include "online/reports/ON2936P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON2936F);
