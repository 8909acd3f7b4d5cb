#pragma once
// The reference-checked deletes of the lookup record sets, answered by the application object:
// the window layer derives its lookup services from this class (adding its editors and its
// document), so that a delete of the current row of a customers, dealers, insurers,
// manufacturers, employees, sets or vehicles set checks the items and asks the user.
#include "records/lookups/LookupServices.h"

class CLookupApp;

class AppLookupServices : public LookupRecordServices {
public:
    explicit AppLookupServices(CLookupApp& app) : m_app(app) {}

    bool DeleteCustomerIfUnused(long id, const wxString& caption) override;
    bool DeleteDealerIfUnused(long id, const wxString& caption) override;
    bool DeleteInsurerIfUnused(long id, const wxString& caption) override;
    bool DeleteManufacturerIfUnused(long id, const wxString& caption) override;
    bool DeleteEmployeeIfUnused(long id, const wxString& caption) override;
    bool DeleteSetIfUnused(long id, const wxString& caption) override;
    bool DeleteVehicleIfUnused(long id, const wxString& caption) override;

private:
    CLookupApp& m_app;
};
