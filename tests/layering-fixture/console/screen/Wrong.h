#pragma once

#include "console/text/TextWriter.h"
