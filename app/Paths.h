#pragma once
// Building file paths: the helpers are in the core (app/core/Paths.h).
#include "app/core/Paths.h"
