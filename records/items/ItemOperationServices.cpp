/*
 * Holds the installed services in one process-wide pointer that it does not own; while that is
 * null, lookups get a do-nothing object built on first use.
 */
#include "records/items/ItemOperationServices.h"

namespace {

ItemOperationServices& DefaultServices() {
    static ItemOperationServices defaults;
    return defaults;
}

ItemOperationServices* g_services = nullptr;

} // namespace

ItemOperationServices* SetItemOperationServices(ItemOperationServices* services) {
    ItemOperationServices* previous = g_services;
    g_services = services;
    return previous;
}

ItemOperationServices& GetItemOperationServices() {
    return g_services ? *g_services : DefaultServices();
}
