#include "online/banner/ON277P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON277F);
