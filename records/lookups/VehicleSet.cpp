#include "records/lookups/VehicleSet.h"

#include "app/CollectApp.h"
#include "app/ViewHint.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/KeyedOpen.h"
#include "records/lookups/NamesById.h"

#include <typeinfo>

namespace {

// A Long column that holds no value counts as none, like 0.
long NumberOrZero(long value) {
    return value == AFX_DAO_LONG_PSEUDO_NULL ? 0 : value;
}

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
    DFX_Long(pFX, "[VehicleID]", m_VehicleID);
    DFX_Text(pFX, "[VIN]", m_VIN);
    DFX_Text(pFX, "[VehicleMake]", m_VehicleMake);
    DFX_Text(pFX, "[VehicleNotes]", m_VehicleNotes);
    DFX_Text(pFX, "[VehicleColor]", m_VehicleColor);
    DFX_Text(pFX, "[VehicleLicenseNumber]", m_VehicleLicenseNumber);
    DFX_Text(pFX, "[VehicleModel]", m_VehicleModel);
    DFX_Long(pFX, "[VehicleYear]", m_VehicleYear);
    DFX_Long(pFX, "[PurchaseOdometer]", m_PurchaseOdometer);
    DFX_Long(pFX, "[CurrentOdometer]", m_CurrentOdometer);
    DFX_Text(pFX, "[TypeStyle]", m_TypeStyle);
    DFX_Long(pFX, "[LocationID]", m_LocationID);
    DFX_Long(pFX, "[DeptID]", m_DeptID);
    DFX_DateTime(pFX, "[PurchaseDate]", m_PurchaseDate);
    DFX_Currency(pFX, "[PurchaseCost]", m_PurchaseCost);
    DFX_Long(pFX, "[VendorID]", m_VendorID);
    DFX_Long(pFX, "[InsurerID]", m_InsurerID);
    DFX_Long(pFX, "[EmployeeDriverID]", m_EmployeeDriverID);
}

void CVehicleSet::CopyColumnValues(const CDisplayRecord& other) {
    if (typeid(other) != typeid(*this))
        return;
    const auto& source = static_cast<const CVehicleSet&>(other);
    m_VehicleID = source.m_VehicleID;
    m_VIN = source.m_VIN;
    m_VehicleMake = source.m_VehicleMake;
    m_VehicleNotes = source.m_VehicleNotes;
    m_VehicleColor = source.m_VehicleColor;
    m_VehicleLicenseNumber = source.m_VehicleLicenseNumber;
    m_VehicleModel = source.m_VehicleModel;
    m_VehicleYear = source.m_VehicleYear;
    m_PurchaseOdometer = source.m_PurchaseOdometer;
    m_CurrentOdometer = source.m_CurrentOdometer;
    m_TypeStyle = source.m_TypeStyle;
    m_LocationID = source.m_LocationID;
    m_DeptID = source.m_DeptID;
    m_PurchaseDate = source.m_PurchaseDate;
    m_PurchaseCost = source.m_PurchaseCost;
    m_VendorID = source.m_VendorID;
    m_InsurerID = source.m_InsurerID;
    m_EmployeeDriverID = source.m_EmployeeDriverID;
}

FieldCode CVehicleSet::GetFieldCode(const wxString& columnName) {
    return columnName == "Email" ? kFieldEmail : 0;
}

wxString CVehicleSet::GetFieldText(FieldCode code) {
    DaoNameQueryConnection connection(m_pDatabase);
    wxString text;
    switch (code) {
    case kFieldCost:
        CCollectApp::FormatCurrency(m_PurchaseCost, text, 1);
        return text;
    case kFieldVendor:
        names_by_id::DealerName(connection, m_VendorID, text);
        return text;
    case kFieldInsurer:
        names_by_id::InsurerName(connection, m_InsurerID, text);
        return text;
    case kFieldYear:
        return LookupKeyText(NumberOrZero(m_VehicleYear));
    case kFieldMake:
        return m_VehicleMake;
    case kFieldModel:
        return m_VehicleModel;
    case kFieldColor:
        return m_VehicleColor;
    case kFieldLicenseNumber:
        return m_VehicleLicenseNumber;
    case kFieldVin:
        return m_VIN;
    case kFieldTypeStyle:
        return m_TypeStyle;
    case kFieldPurchaseDate:
        return m_PurchaseDate.GetStatus() == COleDateTime::valid
                   ? m_PurchaseDate.Format(COleDateTime::VAR_DATEVALUEONLY)
                   : wxString();
    default:
        return kUnknownFieldText;
    }
}

wxString CVehicleSet::GetDisplayTitle() {
    return VehicleDisplayTitle(NumberOrZero(m_VehicleYear), m_VehicleMake, m_VehicleModel);
}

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
    RunKindEditor({caption}, view_hint::kShowCurrentAgain, nullptr);
}

wxString CVehicleSet::DeleteUnusedStatement(const wxString& keyList) {
    return "DELETE * FROM [Vehicles] WHERE [VehicleID] In (" + keyList + ")" +
           NotReferencedByItems("VehicleID", "AssignedToVehicle");
}

bool CVehicleSet::DeleteCurrent() {
    CCollectApp* app = AfxGetApp();
    return app && app->DeleteVehicleIfUnused(m_VehicleID, GetDisplayTitle());
}

bool CVehicleSet::DeleteRecord() {
    return DeleteCurrent();
}

bool CVehicleSet::OpenByID(long id) {
    return OpenLookupSetOnKey(*this, GetSelectSQL(), KeyCriterion(id));
}
