// The label and card fields of employees, vehicles, locations and categories, of a barcode
// label of one code, and of a label without record data.
#include "domain/reports/feed/LookupColumns.h"
#include "domain/reports/feed/RecordFeed.h"
#include "domain/reports/feed/RecordValues.h"
#include "domain/reports/feed/SubTableQueries.h"

#include "records/lookups/CategoriesSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/VehicleSet.h"

#include <functional>

namespace feed {

namespace {

// Wraps a member as a getter for IfWanted. The lambda keeps a reference, not a copy, so the member
// must still exist, and the row still be on the same record, when the getter runs.
const auto text = [](const wxString& member) { return [&member] { return Text(member); }; };
// The same deferred read for a date, sent in the form DateDigits gives it; the member must outlive
// the getter here too.
const auto date = [](const COleDateTime& member) { return [&member] { return DateDigits(member); }; };

// The textOf argument of the row templates: members of these record sets are text already and pass
// through unchanged.
const auto memberText = [](const wxString& member) { return member; };

// Runs a look-up on the application object and gives an empty string when there is none, so a
// label then prints a blank name instead of using a null pointer.
wxString Name(const std::function<wxString(CLookupApp&)>& lookup) {
    CLookupApp* app = AfxGetLookupApp();
    return app ? lookup(*app) : wxString();
}

} // namespace

// Defines the employee's values as fields. The plain texts come from the shared template, while
// the manager and the department are stored as IDs and need a look-up for their names.
void DefineEmployeeLabelFields(int job, CEmployeesSet& row) {
    const ReportValues f(job, ValueKind::Field);
    const wxString p = "Employee.";
    EmployeeTexts(f, row, p, memberText);
    f.IfWanted(p + "ReportsTo", [&] {
        return Text(Name([&](CLookupApp& app) { return app.GetEmployeeName(row.m_ReportsTo); }));
    });
    f.IfWanted(p + "Department",
               [&] { return Text(Name([&](CLookupApp& app) { return app.GetRoomName(row.m_DeptID); })); });
    f.IfWanted(p + "ReleaseDate", date(row.m_ReleaseDate));
    f.IfWanted(p + "BirthDate", date(row.m_BirthDate));
    // This definer receives no context, so the question is asked without naming a connection,
    // unlike the Beneficiary one, which passes context.dao.
    f.IfWanted(p + "HasAssets", [&] { return Boolean(EmployeeHasAssets(row.m_EmployeeID)); });
    f.IfWanted(p + "HireDate", date(row.m_HireDate));
    RecordPictures(f, row, "Employee", 1, 4);
}

// Differs from DefineVehicleVariables in how it sends the purchase date and cost, and takes no
// context, so it defines none of the notebook and HasAssets flags.
void DefineVehicleLabelFields(int job, CVehicleSet& row) {
    const ReportValues f(job, ValueKind::Field);
    f.IfWanted("Vehicle.GetNumImages", [&] { return Typed(row.GetLoadedImageCountText(), type::kCount); });
    f.IfWanted("Vehicle.PurchaseOdometer", [&] { return Count(row.m_PurchaseOdometer); });
    f.IfWanted("Vehicle.CurrentOdometer", [&] { return Count(row.m_CurrentOdometer); });
    f.IfWanted("Vehicle.Title", [&] { return Text(row.GetDisplayTitle()); });
    // The year is not taken from the row but read by vehicle ID through the look-up object, so
    // without that object its text is empty.
    f.IfWanted("Vehicle.Year", [&] {
        return Typed(
            Name([&](CLookupApp& app) { return app.GetVehicleFieldText(row.m_VehicleID, "VehicleYear"); }),
            type::kCount);
    });
    VehicleTexts(f, row, memberText);
    // A card shows the purchase date in the user's form, and an amount of zero as zero.
    f.IfWanted("Vehicle.PurchaseDate",
               [&] { return Text(row.m_PurchaseDate.Format(COleDateTime::VAR_DATEVALUEONLY)); });
    // Formats the amount when its status is valid; a null or invalid amount sends kNullText, still
    // typed as a number so that the field keeps its type.
    f.IfWanted("Vehicle.PurchaseCost", [&] {
        return row.m_PurchaseCost.GetStatus() == COleCurrency::valid
                   ? Typed(row.m_PurchaseCost.Format(), type::kNumber)
                   : Typed(kNullText, type::kNumber);
    });
    f.IfWanted("Vehicle.Vendor", [&] {
        return Text(Name([&](CLookupApp& app) { return app.GetDealerName(row.m_VendorID); }));
    });
    f.IfWanted("Vehicle.Insurer", [&] {
        return Text(Name([&](CLookupApp& app) { return app.GetInsurerName(row.m_InsurerID); }));
    });
    // GetLocationName returns its result through the second argument, so the Name helper does not
    // fit; name stays empty when there is no application object.
    f.IfWanted("Vehicle.Location", [&] {
        wxString name;
        if (CLookupApp* app = AfxGetLookupApp())
            app->GetLocationName(row.m_LocationID, name);
        return Text(name);
    });
    RecordPictures(f, row, "Vehicle", 1, 16);
}

void DefineLocationLabelFields(int job, CLocationTableSet& row, const ReportFeedContext& context) {
    const ReportValues f(job, ValueKind::Field);
    LocationTexts(f, row, memberText);
    f.IfWanted("Location.GetNumImages", [&] { return Typed(row.GetLoadedImageCountText(), type::kCount); });
    // The answer follows the report period of the context: with a full date range, entries outside
    // it do not count.
    f.IfWanted("Location.HasNotebookItems", [&] {
        return OwnerNotebookFlag(owner::kLocation, row.m_LocationID, entry_type::kAny, context);
    });
    RecordPictures(f, row, "Location", 1, 16);
}

// The context serves the notebook flag alone; the other values come from the row.
void DefineCategoryLabelFields(int job, CCategoriesSet& row, const ReportFeedContext& context) {
    const ReportValues f(job, ValueKind::Field);
    f.IfWanted("Category.Name", text(row.m_CategoryName));
    f.IfWanted("Category.Number", text(row.m_NumberOrCode));
    f.IfWanted("Category.Comments", text(row.m_Description));
    RecordPictures(f, row, "Category", 1, 16);
    f.IfWanted("Category.GetNumImages", [&] { return Typed(row.GetLoadedImageCountText(), type::kCount); });
    f.IfWanted("Category.HasNotebookItems", [&] {
        return OwnerNotebookFlag(owner::kCategory, row.m_CategoryID, entry_type::kAny, context);
    });
}

// Offers the same code under every name of the table and lets IfWanted pick those the project
// uses. The code is passed on as given: its length, digits and check digit are not tested here for
// the chosen symbology.
void DefineItemBarcodeLabelFields(int job, const wxString& code) {
    const ReportValues f(job, ValueKind::Field);
    struct Field {
        const char* name;
        // The mark for plain text has to be negative because 0x00 is a real entry, used by
        // Asset.Barcode_EAN13.
        int symbology; // -1: a plain text field
    };
    // BarCode and Barcode spellings are separate names, so both are listed. Several names may
    // share one symbology, as the three POSTNET names do with 0x09.
    static const Field fields[] = {
        {"Asset.BarCode", -1},
        {"Asset.AssetNumber_128", 0x0d},
        {"Asset.BarCode_128", 0x0d},
        {"Asset.BarCode_3OF9", 0x04},
        {"Asset.AssetNumber_3OF9", 0x04},
        {"Asset.Barcode_EAN13", 0x00},
        {"Asset.Barcode_EAN128", 0x0c},
        {"Asset.AssetNumber_128", 0x0d},
        {"Asset.Barcode_128", 0x0d},
        {"Asset.Barcode_Codabar", 0x0b},
        {"Asset.Barcode_UPCA", 0x02},
        {"Asset.Barcode_UPCE", 0x03},
        {"Asset.Barcode_3OF9", 0x04},
        {"Asset.AssetNumber_3OF9", 0x04},
        {"Asset.Barcode_25IND", 0x05},
        {"Asset.Barcode_25IL", 0x06},
        {"Asset.Barcode_25MAT", 0x08},
        {"Asset.Barcode_25DL", 0x07},
        {"Asset.Barcode_POSTNET5", 0x09},
        {"Asset.Barcode_POSTNET10", 0x09},
        {"Asset.Barcode_POSTNET12", 0x09},
        {"Asset.Barcode_FIM", 0x0a},
        {"Asset.AssetNum", -1},
    };
    for (const Field& field : fields)
        f.IfWanted(field.name, [&] {
            // Asset.AssetNum has -1 and goes out as text; Asset.Barcode_EAN13 has 0x00, which is
            // not below zero, and goes out typed with BarcodeType(0).
            return field.symbology < 0 ? Text(code) : Typed(code, BarcodeType(field.symbology));
        });
}

void DefineNoRecordLabelFields(int) {}

} // namespace feed
