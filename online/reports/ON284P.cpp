/*
 * Registers the banner screen by media company with the class registry.
 */
#include "online/reports/ON284P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON284F);
