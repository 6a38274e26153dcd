#include "console/backends/stream/Own.h"
#include "console/platform/Platform.h"
#include "console/Console.h"
