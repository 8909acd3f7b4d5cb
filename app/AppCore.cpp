#include "app/AppCore.h"

namespace {
CAppCore* g_currentApp = nullptr;
CAppCore* g_previousApp = nullptr;
} // namespace

CAppCore::CAppCore() {
    g_previousApp = g_currentApp;
    g_currentApp = this;
}

CAppCore::~CAppCore() {
    if (g_currentApp == this)
        g_currentApp = g_previousApp;
}

CAppCore* AfxGetAppCore() {
    return g_currentApp;
}
