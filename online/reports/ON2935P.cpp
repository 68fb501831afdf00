/*
 * Registers the viral receivables screen with the class registry.
 */
#include "online/reports/ON2935P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON2935F);
