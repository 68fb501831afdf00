/*
 * Registers the online-wide screen by billing party with the class registry.
 */
#include "online/reports/ON2913P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON2913F);
