#include "console/backends/terminal/picture/TerminalPicture.h"
#include "console/backends/terminal/picture/private/SixelImage.h"
