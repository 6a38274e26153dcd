#pragma once

#include "console/platform/Platform.h"
#include "console/backends/stream/private/Inner.h"
