/*
 * Makes the whole program's application object and hands out its parts, all pointers into the one
 * object that the shared pointer owns.
 */
#include "tests/support/datafile/ProgramDataFileTest.h"

#include "document/app/CollectApp.h"

#include <memory>

namespace testing_support {

AppUnderTest MakeAssembledApp() {
    auto object = std::make_shared<CCollectApp>();
    AppUnderTest made;
    made.core = object.get();
    made.dataFile = object.get();
    made.items = object.get();
    made.lookups = object.get();
    made.navigation = object.get();
    made.columns = object.get();
    made.program = object.get();
    made.object = std::move(object);
    return made;
}

// Each of these pointers must be set, so an object from MakeCoreAndDataFileApp, which leaves them
// null, does not fit.
AssembledParts::AssembledParts(const AppUnderTest& made)
    : program(*made.program), items(*made.items), lookups(*made.lookups), navigation(*made.navigation),
      columns(*made.columns) {}

} // namespace testing_support
