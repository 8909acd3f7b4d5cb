/*
 * Passes each request to delete a lookup record on to the application object m_app and returns its
 * answer unchanged, so the rules for what counts as unused belong there.
 */
#include "records/lookups/AppLookupServices.h"

#include "records/lookups/LookupApp.h"

bool AppLookupServices::DeleteCustomerIfUnused(long id, const wxString& caption) {
    return m_app.DeleteCustomerIfUnused(id, caption);
}
bool AppLookupServices::DeleteDealerIfUnused(long id, const wxString& caption) {
    return m_app.DeleteDealerIfUnused(id, caption);
}
bool AppLookupServices::DeleteInsurerIfUnused(long id, const wxString& caption) {
    return m_app.DeleteInsurerIfUnused(id, caption);
}
bool AppLookupServices::DeleteManufacturerIfUnused(long id, const wxString& caption) {
    return m_app.DeleteManufacturerIfUnused(id, caption);
}
bool AppLookupServices::DeleteEmployeeIfUnused(long id, const wxString& caption) {
    return m_app.DeleteEmployeeIfUnused(id, caption);
}
bool AppLookupServices::DeleteSetIfUnused(long id, const wxString& caption) {
    return m_app.DeleteSetIfUnused(id, caption);
}
// The caller gets one bool, and nothing here tells a record still in use from a delete that
// failed.
bool AppLookupServices::DeleteVehicleIfUnused(long id, const wxString& caption) {
    return m_app.DeleteVehicleIfUnused(id, caption);
}
