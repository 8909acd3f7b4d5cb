// The table lines of the other report tables of list projects, from the DAO record sets that
// the list runs position row by row.
#include "domain/reports/feed/LookupColumns.h"
#include "domain/reports/feed/RecordFeed.h"
#include "domain/reports/feed/RecordValues.h"
#include "domain/reports/feed/SubTableQueries.h"

#include "records/items/DepreciationInfoSet.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/AttachmentsSet.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/ContactSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/NotebookItemSet.h"
#include "records/lookups/RoomsSet.h"
#include "records/lookups/VehicleSet.h"

#include <functional>

namespace feed {

namespace {

// Defers reading the member until IfWanted asks for it. The reference is to the row's own member,
// so the row must not move or go away in between.
const auto text = [](const wxString& member) { return [&member] { return Text(member); }; };

// Money where zero counts as none, as the other tables send it.
const auto money = [](const COleCurrency& member) { return [&member] { return MoneyZeroAsNull(member); }; };

// Dates go out through DateDigits, not in the user's local form; ItemDate of the notebook is the
// exception below.
const auto date = [](const COleDateTime& member) { return [&member] { return DateDigits(member); }; };

// Lets the templates shared with other row types take these members as they are.
const auto memberText = [](const wxString& member) { return member; };

// Common path of the four firm tables. The temporary ReportValues lives until the whole FirmValues
// call has returned, so the getters run inside it can use it.
void Firm(int job, CContactSet& row, const wxString& table, bool customer) {
    FirmValues(ReportValues(job, ValueKind::Variable), row, table, customer, memberText);
}

// Gives an empty string when there is no application object, which every look-up by ID below has
// to allow for.
wxString Name(const std::function<wxString(CLookupApp&)>& lookup) {
    CLookupApp* app = AfxGetLookupApp();
    return app ? lookup(*app) : wxString();
}

} // namespace

// Works in two passes over the same three names: captions without asking, then the row's values
// for the names in use.
void DefineAttachmentVariables(int job, CAttachmentsSet& row) {
    const ReportValues v(job, ValueKind::Variable);
    // The captions first, so that a name the project does not use still shows its caption.
    v.Define("Attachment.Description", Text(LoadStringResource(349)));
    v.Define("Attachment.Notes", Text("Notes"));
    v.Define("Attachment.Path", Text("Path"));
    // These must stay after the captions, because the later definition of a name has to be the
    // row's value. In the other order each line would print its caption.
    v.IfWanted("Attachment.Description", text(row.m_Description));
    v.IfWanted("Attachment.Notes", text(row.m_Notes));
    v.IfWanted("Attachment.Path", text(row.m_Path));
}

// Defines one notebook line from the current row. Its vendor is stored as an ID and shown by name,
// and a zero cost is sent as none.
void DefineNotebookItemVariables(int job, CNotebookItemSet& row) {
    const ReportValues v(job, ValueKind::Variable);
    v.IfWanted("NotebookItem.Cost", money(row.m_Cost));
    v.IfWanted("NotebookItem.Quantity", text(row.m_Quantity));
    v.IfWanted("NotebookItem.Odometer", text(row.m_Odometer));
    // The owner's kind is turned into three flags. An entry of a vehicle gives F, T, F in the
    // order item, vehicle, location; an entry of a room or a category gives false for all three.
    v.IfWanted("NotebookItem.ParentIsAsset", [&] { return Boolean(row.m_ParentItemType == owner::kItem); });
    v.IfWanted("NotebookItem.ParentIsVehicle",
               [&] { return Boolean(row.m_ParentItemType == owner::kVehicle); });
    v.IfWanted("NotebookItem.ParentIsLocation",
               [&] { return Boolean(row.m_ParentItemType == owner::kLocation); });
    v.IfWanted("NotebookItem.Type", text(row.m_Type));
    v.IfWanted("NotebookItem.AssignedTo", text(row.m_AssignedTo));
    // The vendor ID refers to the dealers, so its name comes from GetDealerName.
    v.IfWanted("NotebookItem.Vendor",
               [&] { return Text(Name([&](CLookupApp& app) { return app.GetDealerName(row.m_Vendor); })); });
    v.IfWanted("NotebookItem.User", text(row.m_ChangedByUser));
    v.IfWanted("NotebookItem.Description", text(row.m_Description));
    v.IfWanted("NotebookItem.Invoice", text(row.m_Invoice));
    v.IfWanted("NotebookItem.ItemDate", [&] {
        // Flags of zero ask for the default local form of date and time. A null date formats to an
        // empty string, which is replaced by kNullText so that the report gets its null mark and
        // not a blank date.
        const wxString local = row.m_ItemDate.Format(0ul);
        return Typed(local.empty() ? kNullText : local, type::kDateText);
    });
    v.IfWanted("NotebookItem.InvoiceDate", date(row.m_InvoiceDate));
    v.IfWanted("NotebookItem.DueDate", date(row.m_DueDate));
    v.IfWanted("NotebookItem.CompletionDate", date(row.m_CompletionDate));
}

void DefineDealerVariables(int job, CContactSet& row) {
    Firm(job, row, "Dealer", false);
}

void DefineInsurerVariables(int job, CContactSet& row) {
    Firm(job, row, "Insurer", false);
}

void DefineManufacturerVariables(int job, CContactSet& row) {
    Firm(job, row, "Manufacturer", false);
}

// The customer flag changes just the two e-mail names: m_Email1 goes to Customer.Email, where a
// dealer's goes to Dealer.SalesEmail, and m_Email2 to Customer.Email2 instead of SupportEmail.
void DefineCustomerVariables(int job, CContactSet& row) {
    Firm(job, row, "Customer", true);
}

// Reads an employee record but uses the prefix Beneficiary. in all names, pictures included, so a
// project must ask for Beneficiary.LastName and not Employee.LastName.
void DefineBeneficiaryVariables(int job, CEmployeesSet& row, const ReportFeedContext& context) {
    const ReportValues v(job, ValueKind::Variable);
    const wxString p = "Beneficiary.";
    // Asked through the connection of the report run, and inside the getter, so that a project
    // without this name is spared the query for each row.
    v.IfWanted(p + "HasAssets", [&] { return Boolean(EmployeeHasAssets(row.m_EmployeeID, context.dao)); });
    EmployeeTexts(v, row, p, memberText);
    // m_ReportsTo holds the ID of another employee; the look-up supplies the name to print.
    v.IfWanted(p + "ReportsTo", [&] {
        return Text(Name([&](CLookupApp& app) { return app.GetEmployeeName(row.m_ReportsTo); }));
    });
    v.IfWanted(p + "Department",
               [&] { return Text(Name([&](CLookupApp& app) { return app.GetRoomName(row.m_DeptID); })); });
    v.IfWanted(p + "ReleaseDate", date(row.m_ReleaseDate));
    v.IfWanted(p + "BirthDate", date(row.m_BirthDate));
    v.IfWanted(p + "HireDate", date(row.m_HireDate));
    // The picture helper adds the dot itself, so it takes the table name without one, unlike p.
    RecordPictures(v, row, "Beneficiary", 1, 4);
}

void DefineDepreciationVariables(int job, CDepreciationInfoSet& row) {
    const ReportValues v(job, ValueKind::Variable);
    // One record serves both report tables: m_EndDate, for example, goes to Depreciation.EndDate
    // and to MonthlyDepreciation.EndDate. Which of them reaches the report depends on the names
    // the project uses.
    for (const char* table : {"Depreciation.", "MonthlyDepreciation."}) {
        const wxString p = table;
        v.IfWanted(p + "CurrentDepreciation", money(row.m_CurrentDepreciation));
        v.IfWanted(p + "AccumDepreciation", money(row.m_AccumulatedDepreciation));
        v.IfWanted(p + "CarryingValue", money(row.m_CarryingValue));
        v.IfWanted(p + "EndDate", date(row.m_EndDate));
    }
}

// Mixes values of the row, names found by ID and yes-or-no questions to the data. The row must
// stay on this vehicle until the method returns, since the getters read its members when called.
void DefineVehicleVariables(int job, CVehicleSet& row, const ReportFeedContext& context) {
    const ReportValues v(job, ValueKind::Variable);
    const long id = row.m_VehicleID;
    v.IfWanted("Vehicle.Title", [&] { return Text(row.GetDisplayTitle()); });
    // The year comes from the look-up object by vehicle ID and is typed as a count; without that
    // object its text is empty.
    v.IfWanted("Vehicle.Year", [&] {
        return Typed(Name([&](CLookupApp& app) { return app.GetVehicleFieldText(id, "VehicleYear"); }),
                     type::kCount);
    });
    VehicleTexts(v, row, memberText);
    v.IfWanted("Vehicle.PurchaseDate", date(row.m_PurchaseDate));
    // A cost of zero is sent as null here, while the vehicle label prints it as zero.
    v.IfWanted("Vehicle.PurchaseCost", money(row.m_PurchaseCost));
    v.IfWanted("Vehicle.Vendor", [&] {
        return Text(Name([&](CLookupApp& app) { return app.GetDealerName(row.m_VendorID); }));
    });
    v.IfWanted("Vehicle.Insurer", [&] {
        return Text(Name([&](CLookupApp& app) { return app.GetInsurerName(row.m_InsurerID); }));
    });
    // The name comes back through an output argument and stays empty when there is no application
    // object.
    v.IfWanted("Vehicle.Location", [&] {
        wxString name;
        if (CLookupApp* app = AfxGetLookupApp())
            app->GetLocationName(row.m_LocationID, name);
        return Text(name);
    });
    RecordPictures(v, row, "Vehicle", 1, 16);
    v.IfWanted("Vehicle.GetNumImages", [&] { return Typed(row.GetLoadedImageCountText(), type::kCount); });
    v.IfWanted("Vehicle.PurchaseOdometer", [&] { return Count(row.m_PurchaseOdometer); });
    v.IfWanted("Vehicle.CurrentOdometer", [&] { return Count(row.m_CurrentOdometer); });
    v.IfWanted("Vehicle.HasAssets", [&] { return Boolean(VehicleHasAssets(id, context.dao)); });
    // The three flags put the same question with a different entry type. A vehicle whose sole
    // entry is an expense gives true for HasNotebookItems and HasExpenses and false for
    // HasMaintenance. With a full report period, entries dated outside it count for none of them.
    v.IfWanted("Vehicle.HasNotebookItems",
               [&] { return OwnerNotebookFlag(owner::kVehicle, id, entry_type::kAny, context); });
    v.IfWanted("Vehicle.HasExpenses",
               [&] { return OwnerNotebookFlag(owner::kVehicle, id, entry_type::kExpense, context); });
    v.IfWanted("Vehicle.HasMaintenance",
               [&] { return OwnerNotebookFlag(owner::kVehicle, id, entry_type::kMaintenance, context); });
}

// The name, number, barcode, comments and the regular-location flag come from the template shared
// with labels, so a change to those names there affects both.
void DefineLocationVariables(int job, CLocationTableSet& row, const ReportFeedContext& context) {
    const ReportValues v(job, ValueKind::Variable);
    LocationTexts(v, row, memberText);
    v.IfWanted("Location.GetNumImages", [&] { return Typed(row.GetLoadedImageCountText(), type::kCount); });
    // Depends on the report period, so the same location can give true in one report and false in
    // another.
    v.IfWanted("Location.HasNotebookItems", [&] {
        return OwnerNotebookFlag(owner::kLocation, row.m_LocationID, entry_type::kAny, context);
    });
    RecordPictures(v, row, "Location", 1, 16);
}

// The printed name is the member m_DeptName, but the notebook question uses m_RoomID, the key of
// the row. An employee's department is named through GetRoomName, so both use the room look-up's
// terms.
void DefineRoomVariables(int job, CRoomsSet& row, const ReportFeedContext& context) {
    const ReportValues v(job, ValueKind::Variable);
    v.IfWanted("Room.Name", text(row.m_DeptName));
    v.IfWanted("Room.Number", text(row.m_NumberOrCode));
    v.IfWanted("Room.HasNotebookItems",
               [&] { return OwnerNotebookFlag(owner::kRoom, row.m_RoomID, entry_type::kAny, context); });
    v.IfWanted("Room.GetNumImages", [&] { return Typed(row.GetLoadedImageCountText(), type::kCount); });
    // Asks for Room.Image1 to Room.Image16 one by one; a picture path is fetched inside the
    // getter, when its name is in use.
    RecordPictures(v, row, "Room", 1, 16);
}

// Sends the same names as DefineCategoryLabelFields, but as variables of a table line instead of
// fields, so a new category name usually belongs in both.
void DefineCategoryVariables(int job, CCategoriesSet& row, const ReportFeedContext& context) {
    const ReportValues v(job, ValueKind::Variable);
    v.IfWanted("Category.Name", text(row.m_CategoryName));
    v.IfWanted("Category.Number", text(row.m_NumberOrCode));
    // The report name and the member differ: Comments is filled from m_Description.
    v.IfWanted("Category.Comments", text(row.m_Description));
    RecordPictures(v, row, "Category", 1, 16);
    v.IfWanted("Category.GetNumImages", [&] { return Typed(row.GetLoadedImageCountText(), type::kCount); });
    v.IfWanted("Category.HasNotebookItems", [&] {
        return OwnerNotebookFlag(owner::kCategory, row.m_CategoryID, entry_type::kAny, context);
    });
}

} // namespace feed
