#pragma once

#include "state/Own.h"
#include "console/Console.h"
