/*
 * Binds the 18 columns of the Vehicles table to members and turns them into field texts, titles,
 * sort columns and delete statements. Plain text columns are found by field code in the column
 * table, while the year, money, date and name fields are formatted one by one in GetFieldText.
 * Numbers shown to the user pass through NumberOrZero first, since DAO delivers a Null Long as a
 * special number. Deleting the current vehicle is left to the application object, which checks for
 * assigned items and asks the user.
 */
#include "records/lookups/VehicleSet.h"

#include "core/Formatters.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/KeyedOpen.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupColumns.h"
#include "records/lookups/NamesById.h"

#include <typeinfo>

namespace {

// A Long column that holds no value counts as none, like 0.
long NumberOrZero(long value) {
    // Without this step a Null year would show up as the pseudo-null's own number in the title and
    // in the field text.
    return value == AFX_DAO_LONG_PSEUDO_NULL ? 0 : value;
}

// The columns in the set's field order; the text columns with the codes that show them.
using V = CVehicleSet;
// The cost, vendor, insurer, year and purchase date have field codes in the header but none here,
// because GetFieldText handles them in cases of their own. A new text column needs only its code
// in this table to be shown.
const LookupColumn<CVehicleSet> kVehicleColumns[] = {
    {"[VehicleID]", &V::m_VehicleID},
    {"[VIN]", &V::m_VIN, V::kFieldVin},
    {"[VehicleMake]", &V::m_VehicleMake, V::kFieldMake},
    {"[VehicleNotes]", &V::m_VehicleNotes},
    {"[VehicleColor]", &V::m_VehicleColor, V::kFieldColor},
    {"[VehicleLicenseNumber]", &V::m_VehicleLicenseNumber, V::kFieldLicenseNumber},
    {"[VehicleModel]", &V::m_VehicleModel, V::kFieldModel},
    {"[VehicleYear]", &V::m_VehicleYear},
    {"[PurchaseOdometer]", &V::m_PurchaseOdometer},
    {"[CurrentOdometer]", &V::m_CurrentOdometer},
    {"[TypeStyle]", &V::m_TypeStyle, V::kFieldTypeStyle},
    {"[LocationID]", &V::m_LocationID},
    {"[DeptID]", &V::m_DeptID},
    {"[PurchaseDate]", &V::m_PurchaseDate},
    {"[PurchaseCost]", &V::m_PurchaseCost},
    {"[VendorID]", &V::m_VendorID},
    {"[InsurerID]", &V::m_InsurerID},
    {"[EmployeeDriverID]", &V::m_EmployeeDriverID},
};
// The same count goes into m_nFields, which must agree with the number of columns that
// DoFieldExchange binds. A column added in one place only therefore stops the build.
static_assert(std::size(kVehicleColumns) == CVehicleSet::kFieldCount, "one entry per bound column");

} // namespace

CVehicleSet::CVehicleSet(CDaoDatabase* database) : CLookupSet(database) {
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
    m_nListKind = kListKind;
}

CVehicleSet::~CVehicleSet() = default;

CVehicleSet& CVehicleSet::operator=(const CVehicleSet& other) {
    if (this != &other)
        CopyColumnValues(other);
    return *this;
}

void CVehicleSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    ExchangeLookupColumns(pFX, *this, kVehicleColumns);
}

void CVehicleSet::CopyColumnValues(const CDisplayRecord& other) {
    // A record of any other class, even a derived one, is ignored without a report. All columns of
    // the table are copied, the key included, so a caller that adds a row must restore the new key
    // before Update, as AddCopiedRow does.
    if (typeid(other) == typeid(*this))
        CopyLookupColumns(*this, static_cast<const CVehicleSet&>(other), kVehicleColumns);
}

FieldCode CVehicleSet::GetFieldCode(const wxString& columnName) {
    return columnName == "Email" ? kFieldEmail : 0;
}

wxString CVehicleSet::GetFieldText(FieldCode code) {
    DaoNameQueryConnection connection(m_pDatabase);
    wxString text;
    switch (code) {
    case kFieldCost:
        formatters::FormatCurrency(m_PurchaseCost, text, 1);
        return text;
    // The row holds only the dealer's key, so the name is looked up through a connection on the
    // set's own database. The insurer works the same way.
    case kFieldVendor:
        names_by_id::DealerName(connection, m_VendorID, text);
        return text;
    case kFieldInsurer:
        names_by_id::InsurerName(connection, m_InsurerID, text);
        return text;
    case kFieldYear:
        return LookupKeyText(NumberOrZero(m_VehicleYear));
    case kFieldPurchaseDate:
        // Format is called for a valid date only; a Null or invalid one gives an empty text.
        return m_PurchaseDate.GetStatus() == COleDateTime::valid
                   ? m_PurchaseDate.Format(COleDateTime::VAR_DATEVALUEONLY)
                   : wxString();
    default:
        // The lookup asks for wxString members, so it yields null for a code that no text column
        // carries, and the unknown text is returned.
        if (const wxString* member = LookupColumnMember<wxString>(*this, code, kVehicleColumns))
            return *member;
        return kUnknownFieldText;
    }
}

wxString CVehicleSet::GetDisplayTitle() {
    return VehicleDisplayTitle(NumberOrZero(m_VehicleYear), m_VehicleMake, m_VehicleModel);
}

// The two spaces are added even around empty parts: year 0, make "Acme" and model "Van" give "0
// Acme Van", and year 0 alone gives "0" followed by two spaces.
wxString VehicleDisplayTitle(long year, const wxString& make, const wxString& model) {
    return LookupKeyText(year) + " " + make + " " + model;
}

wxString CVehicleSet::GetColumnName(FieldCode code) {
    switch (code) {
    case -1:
        return "VehicleID";
    case kFieldYear:
        return "VehicleYear";
    default:
        return wxString();
    }
}

// Sorting by title uses the make alone, so neither the year nor the model, both part of the title,
// affects the order. Sorting by location follows the location's key and not its name. An unknown
// sort key gives an empty text.
wxString CVehicleSet::SortKeyColumns(const wxString& key) const {
    if (key == "Vehicle.Year")
        return "[VehicleYear]";
    if (key == "Vehicle.Make" || key == "Vehicle.Title")
        return "[VehicleMake]";
    if (key == "Vehicle.Location")
        return "[LocationID]";
    return wxString();
}

void CVehicleSet::EditRecord(int, long) {
    const wxString caption = LoadStringResource(IDS_EDITOR_CAPTION);
    // The editor shows the pictures fresh from their files.
    ReleaseImages();
    RunKindEditor({caption}, nullptr);
}

wxString CVehicleSet::DeleteUnusedStatement(const wxString& listedKeys) {
    // The listed keys must bring their own brackets, as in "(4,9)", since the text is placed
    // directly after In. The appended condition ties VehicleID to the items' AssignedToVehicle,
    // the same column that DeleteVehicleIfUnused checks for a single vehicle.
    return "DELETE * FROM [Vehicles] WHERE [VehicleID] In " + listedKeys +
           NotReferencedByItems("VehicleID", "AssignedToVehicle");
}

bool CVehicleSet::DeleteCurrent() {
    CLookupApp* app = AfxGetLookupApp();
    // The title is built from the current row while it still exists, for the question or the
    // refusal shown to the user; m_VehicleID alone selects the row. Without an application object
    // nothing is deleted and the answer is false.
    return app && app->DeleteVehicleIfUnused(m_VehicleID, GetDisplayTitle());
}

bool CVehicleSet::DeleteRecord() {
    return DeleteCurrent();
}

bool CVehicleSet::OpenByID(long id) {
    return OpenLookupSetOnKey(*this, GetSelectSQL(), KeyCriterion(id));
}

