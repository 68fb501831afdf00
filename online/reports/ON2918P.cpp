/*
 * Registers the online receivables screen, built on the viral form, with the class registry.
 */
#include "online/reports/ON2918P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON2918F);
