/*
 * Stores the core and the locations it is given and looks up the current application's instance.
 */
#include "db/DataFileApp.h"

#include "app/FieldName.h"
#include "app/core/AppParts.h"

CDataFileApp::CDataFileApp(CAppCore& core, ILocationList& locations) : m_core(core), m_locations(locations) {}

CDataFileApp::~CDataFileApp() = default;

CDataFileApp* AfxGetDataFileApp() {
    return CurrentAppPart<CDataFileApp>();
}
