#pragma once
// The data-file fixture lives with the shared test support.
#include "tests/support/datafile/DataFileFixture.h"
