#include "console/private/Account.h"
#include "console/Console.h"
