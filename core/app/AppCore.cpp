/*
 * Creates the core with its parts table and finds the current core.
 */
#include "core/app/AppCore.h"

#include "core/AppParts.h"

CAppCore::CAppCore() : m_parts(std::make_unique<AppParts>()) {
    m_parts->Attach<CAppCore>(*this);
}

// Defined here because deleting the table needs the complete AppParts type.
CAppCore::~CAppCore() = default;

CAppCore* AfxGetAppCore() {
    return CurrentAppPart<CAppCore>();
}
