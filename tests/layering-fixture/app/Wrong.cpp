#include "console/backends/window/WindowPlatform.h"
#include "console/backends/window/private/PictureWindow.h"
