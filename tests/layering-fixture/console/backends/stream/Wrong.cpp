#include "console/backends/stream/Own.h"
#include "console/platform/Platform.h"
#include "console/Console.h"
#include "console/backends/stream/private/Inner.h"
