/*
 * The constructor and destructor are defined here because the unique_ptr to the background check
 * needs its complete type.
 */
#include "data/datafile/DataFileApp.h"

#include "core/AppParts.h"
#include "core/app/FieldName.h"
#include "platform/jet/BackgroundCheck.h"

CDataFileApp::CDataFileApp(CAppCore& core, ILocationList& locations) : m_core(core), m_locations(locations) {}

CDataFileApp::~CDataFileApp() = default;

CDataFileApp* AfxGetDataFileApp() {
    return CurrentAppPart<CDataFileApp>();
}
