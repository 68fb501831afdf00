/*
 * Registers TSRBSujcdF under its class name for creation by name.
 */
#include "bus/SRBSujcdP.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TSRBSujcdF);
