/*
 * Registers the banner screen by settlement kind with the class registry.
 */
#include "online/reports/ON288P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON288F);
