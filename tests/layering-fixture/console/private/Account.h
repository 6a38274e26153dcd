#pragma once

#include "console/platform/Platform.h"
#include "console/screen/Screen.h"
