#include "app/AppCore.h"

CAppCore::CAppCore() {
    m_parts.Attach<CAppCore>(*this);
}

CAppCore::~CAppCore() = default;

CAppCore* AfxGetAppCore() {
    return CurrentAppPart<CAppCore>();
}
