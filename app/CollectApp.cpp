/*
 * Each construction makes the new object current and remembers one predecessor, which destroying
 * the current object puts back.
 */
#include "app/CollectApp.h"

namespace {
CCollectApp* g_currentApp = nullptr;
CCollectApp* g_previousApp = nullptr;
} // namespace

CCollectApp::CCollectApp() {
    g_previousApp = g_currentApp;
    g_currentApp = this;
}

CCollectApp::~CCollectApp() {
    if (g_currentApp == this)
        g_currentApp = g_previousApp;
}

CCollectApp* AfxGetApp() {
    return g_currentApp;
}
