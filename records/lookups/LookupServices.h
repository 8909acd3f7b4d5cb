#pragma once
// What the lookup record sets need of the subsystems above them: the modal record editors, the
// document's broadcast to its views, the sort order of the list shown for the selected
// navigation node, and the reference-checked deletes of the application. The window layer and
// the application register one object at start-up; until then the defaults answer neutrally
// (an editor that is never confirmed, no broadcast, ascending order, a delete that refuses), so
// the record sets work without a display and never delete a row that nothing has checked.
#include <wx/string.h>

class CDisplayRecord;
class CCustomersSet;
class CDealersSet;
class CInsurersSet;
class CManufacturersSet;
class CEmployeesSet;
class CSetsSet;
class CVehicleSet;
class CCategoriesSet;
class CLocationTableSet;

class LookupRecordServices {
public:
    virtual ~LookupRecordServices() = default;

    // ---- Modal editors: each runs on the given set, positioned on the row to edit, and
    // answers the dialog's result (IDOK when the user saved). ----
    virtual int RunCustomerEditor(unsigned int captionId, CCustomersSet& set);
    virtual int RunDealerEditor(unsigned int captionId, CDealersSet& set);
    virtual int RunInsurerEditor(unsigned int captionId, CInsurersSet& set);
    virtual int RunManufacturerEditor(unsigned int captionId, CManufacturersSet& set);
    virtual int RunEmployeeEditor(const wxString& caption, CEmployeesSet& set);
    virtual int RunSetEditor(const wxString& caption, CSetsSet& set);
    virtual int RunVehicleEditor(const wxString& caption, CVehicleSet& set);
    virtual int RunCategoryEditor(const wxString& caption, CCategoriesSet& set);
    virtual int RunLocationEditor(const wxString& caption, CLocationTableSet& set);

    // ---- The document ----
    // Broadcasts a view hint to every view of the document, from no sending view.
    virtual void UpdateAllViews(int hint, CDisplayRecord* object);
    // The sort state (1 ascending, 2 descending) of the list type of the selected navigation
    // node, as the column manager keeps it.
    virtual int GetSelectedListSortOrder();

    // ---- Reference-checked deletes: true when the row was deleted ----
    virtual bool DeleteCustomerIfUnused(long id, const wxString& caption);
    virtual bool DeleteDealerIfUnused(long id, const wxString& caption);
    virtual bool DeleteInsurerIfUnused(long id, const wxString& caption);
    virtual bool DeleteManufacturerIfUnused(long id, const wxString& caption);
    virtual bool DeleteEmployeeIfUnused(long id, const wxString& caption);
    virtual bool DeleteSetIfUnused(long id, const wxString& caption);
    virtual bool DeleteVehicleIfUnused(long id, const wxString& caption);
};

// Installs the services (not owned; null restores the defaults) and answers the previous ones.
LookupRecordServices* SetLookupRecordServices(LookupRecordServices* services);
LookupRecordServices& GetLookupRecordServices();

// The document's view hints that the lookup sets send after an editor was confirmed.
enum : int {
    kViewHintShowRecord = 1,
    kViewHintShowCurrentAgain = 8,
};
