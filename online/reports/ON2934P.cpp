/*
 * Registers the viral screen by agency with the class registry.
 */
#include "online/reports/ON2934P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON2934F);
