#pragma once

#include "console/platform/Platform.h"
#include "console/private/Account.h"
