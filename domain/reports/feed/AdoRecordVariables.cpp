// The designer's sample rows of the single-table projects: the first row of an ADO binding of
// the table, defined like a table line of the list print path (the list-only names left out).
// Look-ups by ID go through the calling thread's connection.
#include "domain/reports/feed/LookupColumns.h"
#include "domain/reports/feed/RecordFeed.h"
#include "domain/reports/feed/RecordValues.h"
#include "domain/reports/feed/SubTableQueries.h"

#include "platform/ado/AdoException.h"
#include "records/lookups/AdoCategorySet.h"
#include "records/lookups/AdoContactSets.h"
#include "records/lookups/AdoEmployeesSet.h"
#include "records/lookups/AdoLocationTableSet.h"
#include "records/lookups/AdoNamesById.h"
#include "records/lookups/AdoVehicleSet.h"

namespace feed {

namespace {

// The value templates shared with other record types take this converter as a parameter; it turns
// a fixed UTF-16 buffer into a wxString.
const auto bufferText = [](const char16_t* buffer) { return AdoBufferText(buffer); };

// Four tables share the row type CADOContactSet, so the table word tells them apart in the report
// names. The customer flag is true for "Customer" alone.
void Firm(int job, CADOContactSet& row, const wxString& table, bool customer) {
    FirmValues(ReportValues(job, ValueKind::Variable), row, table, customer, bufferText);
}

// A name by ID through the thread's connection; empty when there is none or the query fails.
template <typename Lookup> wxString AdoName(CADODatabase* ado, long id, Lookup&& lookup) {
    wxString name;
    if (!ado || id == 0)
        return name;
    // A failed look-up costs one name and not the rest of the row. Only CADOException is caught
    // here; other exceptions pass on to the caller.
    try {
        lookup(ado, id, name);
    } catch (const CADOException&) {
        // Drops whatever the look-up may have written before it threw, so a failure gives the same
        // empty text as an ID of 0.
        name.clear();
    }
    return name;
}

} // namespace

void DefineDealerVariablesAdo(int job, CADOContactSet& row) {
    Firm(job, row, "Dealer", false);
}

void DefineInsurerVariablesAdo(int job, CADOContactSet& row) {
    Firm(job, row, "Insurer", false);
}

void DefineManufacturerVariablesAdo(int job, CADOContactSet& row) {
    Firm(job, row, "Manufacturer", false);
}

void DefineCustomerVariablesAdo(int job, CADOContactSet& row) {
    Firm(job, row, "Customer", true);
}

// The look-ups by ID sit inside the callables given to IfWanted, so their queries run only when a
// callable is called. They read the row's members at that moment, so the row must still stand on
// the same record.
void DefineEmployeeVariablesAdo(int job, CADOEmployeesSet& row, const ReportFeedContext& context) {
    const ReportValues v(job, ValueKind::Variable);
    const wxString p = "Employee.";
    EmployeeTexts(v, row, p, bufferText);
    v.IfWanted(p + "ReportsTo", [&] {
        return Text(AdoName(context.ado, row.m_ReportsTo, [](CADODatabase* db, long id, wxString& name) {
            ado_names::GetEmployeeNameADO(db, id, name);
        }));
    });
    // The department name is read from the rooms by m_DeptID. GetRoomNameADO returns its text
    // instead of filling a reference, so this callable assigns it to fit AdoName.
    v.IfWanted(p + "Department", [&] {
        return Text(AdoName(context.ado, row.m_DeptID, [](CADODatabase* db, long id, wxString& name) {
            name = ado_names::GetRoomNameADO(db, id);
        }));
    });
    // AdoDate gets the row and the column name beside the buffer, so the name must be that of the
    // column bound to this very member.
    v.IfWanted(p + "ReleaseDate", [&] { return DateDigits(AdoDate(row, "ReleaseDate", row.m_ReleaseDate)); });
    v.IfWanted(p + "BirthDate", [&] { return DateDigits(AdoDate(row, "BirthDate", row.m_BirthDate)); });
    v.IfWanted(p + "HireDate", [&] { return DateDigits(AdoDate(row, "HireDate", row.m_HireDate)); });
    RecordPictures(v, row, "Employee", 1, 4);
}

void DefineVehicleVariablesAdo(int job, CADOVehicleSet& row, const ReportFeedContext& context) {
    const ReportValues v(job, ValueKind::Variable);
    v.IfWanted("Vehicle.Title", [&] { return Text(row.GetDisplayTitle()); });
    v.IfWanted("Vehicle.Year", [&] {
        // A year of 0 counts as not given and yields an empty text, still typed as a count; 1998
        // yields "1998".
        return Typed(row.m_VehicleYear ? wxString::Format("%d", row.m_VehicleYear) : wxString(),
                     type::kCount);
    });
    VehicleTexts(v, row, bufferText);
    v.IfWanted("Vehicle.PurchaseDate",
               [&] { return DateDigits(AdoDate(row, "PurchaseDate", row.m_PurchaseDate)); });
    // The cost goes through MoneyZeroAsNull, so a zero cost is reported as null and not as an
    // amount.
    v.IfWanted("Vehicle.PurchaseCost",
               [&] { return MoneyZeroAsNull(AdoMoney(row, "PurchaseCost", row.m_PurchaseCost)); });
    // The vendor is looked up among the dealers: m_VendorID is a dealer ID.
    v.IfWanted("Vehicle.Vendor", [&] {
        return Text(AdoName(context.ado, row.m_VendorID, [](CADODatabase* db, long id, wxString& name) {
            ado_names::GetDealerNameADO(db, id, name);
        }));
    });
    v.IfWanted("Vehicle.Insurer", [&] {
        return Text(AdoName(context.ado, row.m_InsurerID, [](CADODatabase* db, long id, wxString& name) {
            ado_names::GetInsurerNameADO(db, id, name);
        }));
    });
    // This is the vehicle's own location. The list path in DefineAssignedVehicleAndEmployee gives
    // the same report name the location of the item.
    v.IfWanted("Vehicle.Location", [&] {
        return Text(AdoName(context.ado, row.m_LocationID, [](CADODatabase* db, long id, wxString& name) {
            ado_names::GetLocationNameADO(db, id, name);
        }));
    });
    RecordPictures(v, row, "Vehicle", 1, 16);
}

// The location's texts come from the bound row, while the four flags are asked by its ID through
// the context. The flags differ only in the entry type they pass.
void DefineLocationVariablesAdo(int job, CADOLocationTableSet& row, const ReportFeedContext& context) {
    const ReportValues v(job, ValueKind::Variable);
    const long id = row.m_LocationID;
    LocationTexts(v, row, bufferText);
    v.IfWanted("Location.HasExpenses",
               [&] { return OwnerNotebookFlagAdo(owner::kLocation, id, entry_type::kExpense, context); });
    v.IfWanted("Location.HasMaintenance",
               [&] { return OwnerNotebookFlagAdo(owner::kLocation, id, entry_type::kMaintenance, context); });
    v.IfWanted("Location.HasRenovation",
               [&] { return OwnerNotebookFlagAdo(owner::kLocation, id, entry_type::kRenovation, context); });
    // kAny sets no single entry type, so this flag can be true while the three above are false.
    v.IfWanted("Location.HasNotebookItems",
               [&] { return OwnerNotebookFlagAdo(owner::kLocation, id, entry_type::kAny, context); });
    RecordPictures(v, row, "Location", 1, 4);
}

void DefineCategoryVariablesAdo(int job, CADOCategorySet& row, const ReportFeedContext& context) {
    const ReportValues v(job, ValueKind::Variable);
    v.IfWanted("Category.Name", [&] { return Text(bufferText(row.m_CategoryName)); });
    RecordPictures(v, row, "Category", 1, 16);
    // The ID is read from the row when the callable runs, as no copy is taken beforehand.
    v.IfWanted("Category.HasNotebookItems", [&] {
        return OwnerNotebookFlagAdo(owner::kCategory, row.m_CategoryID, entry_type::kAny, context);
    });
}

} // namespace feed
