#pragma once

#include "console/backends/stream/private/Other.h"
