#pragma once
// Building file paths: the helpers are in the core (core/Paths.h).
#include "core/Paths.h"
