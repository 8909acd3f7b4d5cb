/*
 * Supplies neutral answers for the services the lookup sets need from higher layers, and holds the
 * one pointer that selects the object serving them. While that pointer is null, callers get the
 * built-in default object. A derived class can override some of the methods and inherits the
 * neutral answers for the rest.
 */
#include "records/lookups/LookupServices.h"

#include "platform/ui/Prompt.h"

namespace {
LookupRecordServices g_defaultServices;
LookupRecordServices* g_services = nullptr;
} // namespace

// IDCANCEL reads as a dialog closed without saving, so a caller that acts only on IDOK does
// nothing more.
int LookupRecordServices::RunCustomerEditor(unsigned int, CCustomersSet&) {
    return IDCANCEL;
}
int LookupRecordServices::RunDealerEditor(unsigned int, CDealersSet&) {
    return IDCANCEL;
}
int LookupRecordServices::RunInsurerEditor(unsigned int, CInsurersSet&) {
    return IDCANCEL;
}
int LookupRecordServices::RunManufacturerEditor(unsigned int, CManufacturersSet&) {
    return IDCANCEL;
}
int LookupRecordServices::RunEmployeeEditor(const wxString&, CEmployeesSet&) {
    return IDCANCEL;
}
int LookupRecordServices::RunSetEditor(const wxString&, CSetsSet&) {
    return IDCANCEL;
}
int LookupRecordServices::RunVehicleEditor(const wxString&, CVehicleSet&) {
    return IDCANCEL;
}
int LookupRecordServices::RunCategoryEditor(const wxString&, CCategoriesSet&) {
    return IDCANCEL;
}
int LookupRecordServices::RunLocationEditor(const wxString&, CLocationTableSet&) {
    return IDCANCEL;
}

void LookupRecordServices::UpdateAllViews(int, CDisplayRecord*) {}
int LookupRecordServices::GetSelectedListSortOrder() {
    return 1;
}

bool LookupRecordServices::DeleteCustomerIfUnused(long, const wxString&) {
    return false;
}
bool LookupRecordServices::DeleteDealerIfUnused(long, const wxString&) {
    return false;
}
bool LookupRecordServices::DeleteInsurerIfUnused(long, const wxString&) {
    return false;
}
bool LookupRecordServices::DeleteManufacturerIfUnused(long, const wxString&) {
    return false;
}
bool LookupRecordServices::DeleteEmployeeIfUnused(long, const wxString&) {
    return false;
}
bool LookupRecordServices::DeleteSetIfUnused(long, const wxString&) {
    return false;
}
bool LookupRecordServices::DeleteVehicleIfUnused(long, const wxString&) {
    return false;
}

// The earlier pointer lets a caller put the former services back later; it is null if the defaults
// were in use. An installed object must stay alive until it is replaced.
LookupRecordServices* SetLookupRecordServices(LookupRecordServices* services) {
    LookupRecordServices* previous = g_services;
    g_services = services;
    return previous;
}

// The choice is made at each call, so a reference kept across SetLookupRecordServices still means
// the former object.
LookupRecordServices& GetLookupRecordServices() {
    return g_services ? *g_services : g_defaultServices;
}
