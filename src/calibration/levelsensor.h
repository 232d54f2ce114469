// The level sensor's thresholds live in data/levelsensor.h, below the link that restores them;
// this header only forwards to it for the desktop program's files that still include it here.
#pragma once

#include "data/levelsensor.h"
