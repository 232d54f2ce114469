// The interface to the user lives in hooks/userhooks.h, below the data and the link; this header
// only forwards to it for the desktop program's files that still include it here.
#pragma once

#include "hooks/userhooks.h"
