/*
 * Builds one object that is both the core and its data-file part.
 */
#include "tests/support/datafile/CoreAndDataFileApp.h"

#include "core/AppParts.h"
#include "tests/support/datafile/DataFileFixture.h"

#include <memory>

namespace testing_support {

// This base is built before m_noLocations, so its constructor must not call the list yet.
CoreAndDataFileApp::CoreAndDataFileApp() : CDataFileApp(static_cast<CAppCore&>(*this), m_noLocations) {
    GetParts().Attach<CDataFileApp>(*this);
    GetParts().Attach<IDaoErrorReporter>(*this);
}

AppUnderTest MakeCoreAndDataFileApp() {
    auto object = std::make_shared<CoreAndDataFileApp>();
    AppUnderTest made;
    made.core = object.get();
    made.dataFile = object.get();
    // Moved last, since get() would then return null.
    made.object = std::move(object);
    return made;
}

} // namespace testing_support
