#pragma once
// The core and the data-file part of the application object side by side, as the assembled
// object holds them, for the tests of the data layer, which are built without the parts above.
#include "app/AppCore.h"
#include "db/DataFileApp.h"

namespace testing_support {

class CoreAndDataFileApp : public CAppCore, public CDataFileApp {
public:
    CoreAndDataFileApp() : CDataFileApp(static_cast<CAppCore&>(*this)) {
        GetParts().Attach<CDataFileApp>(*this);
        GetParts().Attach<IDaoErrorReporter>(*this);
    }
};

} // namespace testing_support
