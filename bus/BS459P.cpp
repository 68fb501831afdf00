/*
 * Registers TBS459F with the form registry and holds nothing else.
 */
#include "bus/BS459P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TBS459F);
