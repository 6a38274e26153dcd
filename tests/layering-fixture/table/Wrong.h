#pragma once

#include "console/Console.h"
#include "game/RunGame.h"
#include "console/screen/Screen.h"
#include "console/text/TextWriter.h"
