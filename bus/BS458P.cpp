/*
 * Registers TBS458F with the form registry and holds nothing else.
 */
#include "bus/BS458P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TBS458F);
