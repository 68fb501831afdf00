/*
 * Registers TSRBSarcdF under its class name for creation by name.
 */
#include "bus/SRBSarcdP.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TSRBSarcdF);
