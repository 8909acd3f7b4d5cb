#include "app/AppCore.h"

#include <algorithm>
#include <vector>

namespace {
// The application objects that exist, oldest first; the newest is the current one. An object
// leaves the list wherever it stands in it, so objects that end in any order never leave an
// ended one current. Never freed: an object ending during the exit still finds the list.
std::vector<CAppCore*>& LivingApps() {
    static auto* apps = new std::vector<CAppCore*>;
    return *apps;
}
} // namespace

CAppCore::CAppCore() {
    LivingApps().push_back(this);
}

CAppCore::~CAppCore() {
    std::vector<CAppCore*>& apps = LivingApps();
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
}

CAppCore* AfxGetAppCore() {
    const std::vector<CAppCore*>& apps = LivingApps();
    return apps.empty() ? nullptr : apps.back();
}
