#include "console/backends/terminal/cells/CellDiff.h"
#include "console/backends/terminal/picture/TerminalPicture.h"
#include "console/backends/terminal/keys/KeyDecoder.h"
