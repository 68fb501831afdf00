/*
 * Registers the screen of unpaid or paid banner lines with the class registry.
 */
#include "online/reports/ON287P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON287F);
