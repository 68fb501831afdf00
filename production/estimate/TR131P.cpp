/*
 * Adds the budget print dialog to the registry of forms.
 */
#include "production/estimate/TR131P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TTR131F);
