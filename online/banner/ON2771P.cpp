#include "online/banner/ON2771P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TON2771F);
