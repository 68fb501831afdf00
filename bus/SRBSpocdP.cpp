/*
 * Registers TSRBSpocdF under its class name for creation by name.
 */
#include "bus/SRBSpocdP.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TSRBSpocdF);
