/*
 * Registers the estimate print dialog with the form class registry.
 */
#include "production/estimate/TR121P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TTR121F);
