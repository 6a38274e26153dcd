#include "console/Face.h"
#include "console/private/Account.h"
