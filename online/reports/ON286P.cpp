/*
 * Registers the item by item banner billing screen with the class registry.
 */
#include "online/reports/ON286P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON286F);
