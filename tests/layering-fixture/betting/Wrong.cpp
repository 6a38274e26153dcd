#include "state/GameState.h"
#include "table/TableLayout.h"
#include "console/platform/Platform.h"
