#include "console/ProgramRun.h"
#include "betting/Settlement.h"
