#pragma once
// The data-file fixtures (DataFileFixture.h) on the assembled application object, for the tests
// of the records and of everything above them. The object is made in ProgramDataFileTest.cpp;
// its parts are handed to the tests beside the data-file part (`app`), and a test that needs the
// object whole (`program`) includes document/app/CollectApp.h.
#include "domain/columns/ColumnsApp.h"
#include "domain/navigation/NavigationApp.h"
#include "records/items/ItemApp.h"
#include "records/lookups/LookupApp.h"
#include "tests/support/datafile/DataFileFixture.h"

namespace testing_support {

// The assembled application object of the whole program (document/app/CollectApp.h).
AppUnderTest MakeAssembledApp();

// The parts of the assembled object above its data-file part.
class AssembledParts {
protected:
    explicit AssembledParts(const AppUnderTest& made);

    CCollectApp& program;
    CItemApp& items;
    CLookupApp& lookups;
    CNavigationApp& navigation;
    CColumnsApp& columns;
};

// A data folder and an application object of the whole program, the data file left to the test.
class AssembledDataFileTest : public DataFileAppTest, protected AssembledParts {
protected:
    AssembledDataFileTest() : DataFileAppTest(MakeAssembledApp), AssembledParts(made) {}
};

// A current data file opened by an application object of the whole program, with the special
// locations and one ordinary location known to it.
class ProgramDataFileTest : public OpenedDataFileAppTest, protected AssembledParts {
protected:
    ProgramDataFileTest() : OpenedDataFileAppTest(MakeAssembledApp), AssembledParts(made) {}
};

} // namespace testing_support
