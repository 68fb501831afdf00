/*
 * Registers TBS457F with the form registry and holds nothing else.
 */
#include "bus/BS457P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TBS457F);
