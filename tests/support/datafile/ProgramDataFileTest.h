#pragma once
// The data-file fixtures (DataFileFixture.h) on the assembled application object, for the tests
// of the records and of everything above them.
#include "application/CollectApp.h"
#include "tests/support/datafile/DataFileFixture.h"

namespace testing_support {

// A data folder and an application object of the whole program, the data file left to the test.
using AssembledDataFileTest = DataFileTestOn<CCollectApp>;
// A current data file opened by an application object of the whole program, with the special
// locations and one ordinary location known to it.
using ProgramDataFileTest = OpenedDataFileTestOn<CCollectApp>;

} // namespace testing_support
