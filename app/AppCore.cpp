/*
 * Creates and destroys the core's parts holder here, where AppParts is complete.
 */
#include "app/AppCore.h"

#include "app/core/AppParts.h"

CAppCore::CAppCore() : m_parts(std::make_unique<AppParts>()) {
    m_parts->Attach<CAppCore>(*this);
}

CAppCore::~CAppCore() = default;

CAppCore* AfxGetAppCore() {
    return CurrentAppPart<CAppCore>();
}
