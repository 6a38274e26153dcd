#pragma once

#include "console/Console.h"
#include "game/RunGame.h"
