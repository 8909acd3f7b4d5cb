#include "core/AppParts.h"

#include <algorithm>

namespace {
// The tables that exist, oldest first; the newest is the current one. A table leaves the list
// wherever it stands in it, so objects that end in any order never leave an ended one current.
// Never freed: an object ending during the exit still finds the list.
std::vector<AppParts*>& LivingTables() {
    static auto* tables = new std::vector<AppParts*>;
    return *tables;
}
} // namespace

AppParts::AppParts() {
    LivingTables().push_back(this);
}

AppParts::~AppParts() {
    std::vector<AppParts*>& tables = LivingTables();
    tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

AppParts* AppParts::Current() {
    const std::vector<AppParts*>& tables = LivingTables();
    return tables.empty() ? nullptr : tables.back();
}

void AppParts::Put(std::type_index type, void* part) {
    for (auto& [attached, pointer] : m_parts)
        if (attached == type) {
            pointer = part;
            return;
        }
    m_parts.emplace_back(type, part);
}

void* AppParts::Get(std::type_index type) const {
    for (const auto& [attached, pointer] : m_parts)
        if (attached == type)
            return pointer;
    return nullptr;
}
