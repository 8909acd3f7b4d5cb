#include "tests/support/datafile/CoreAndDataFileApp.h"

#include "app/core/AppParts.h"

namespace testing_support {

CoreAndDataFileApp::CoreAndDataFileApp() : CDataFileApp(static_cast<CAppCore&>(*this), m_noLocations) {
    GetParts().Attach<CDataFileApp>(*this);
    GetParts().Attach<IDaoErrorReporter>(*this);
}

} // namespace testing_support
