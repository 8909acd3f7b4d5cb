/*
 * Holds one row at a time of the Vehicles table in fixed buffers for the reports. The
 * constructor's list ties the 18 columns to their members and status words; binding reads it, and
 * ClearBuffers uses it to reset the statuses. The title and the picture path are worked out from
 * the buffers, so they describe whichever row was bound last.
 */
#include "records/lookups/AdoVehicleSet.h"

#include "records/lookups/VehicleSet.h"

#include <wx/log.h>

// The 18 columns and the closing empty entry fill the 19 places of m_entries, so a further column
// needs a larger array, a status word and a line in ClearBuffers.
CADOVehicleSet::CADOVehicleSet(CADODatabase* database)
    : CADORecordset(database),
      m_entries{
          AdoBindInteger("VehicleID", m_VehicleID, m_VehicleIDStatus, false),
          AdoBindVarWChar("VIN", m_VIN, m_VINStatus, true),
          AdoBindVarWChar("VehicleMake", m_VehicleMake, m_VehicleMakeStatus, true),
          AdoBindVarWChar("VehicleModel", m_VehicleModel, m_VehicleModelStatus, true),
          AdoBindInteger("VehicleYear", m_VehicleYear, m_VehicleYearStatus, false),
          AdoBindInteger("PurchaseOdometer", m_PurchaseOdometer, m_PurchaseOdometerStatus, false),
          AdoBindInteger("CurrentOdometer", m_CurrentOdometer, m_CurrentOdometerStatus, false),
          AdoBindVarWChar("TypeStyle", m_TypeStyle, m_TypeStyleStatus, true),
          AdoBindInteger("LocationID", m_LocationID, m_LocationIDStatus, false),
          AdoBindInteger("DeptID", m_DeptID, m_DeptIDStatus, false),
          AdoBindDate("PurchaseDate", m_PurchaseDate, m_PurchaseDateStatus, true),
          AdoBindCurrency("PurchaseCost", m_PurchaseCost, m_PurchaseCostStatus, true),
          AdoBindInteger("VendorID", m_VendorID, m_VendorIDStatus, false),
          AdoBindInteger("InsurerID", m_InsurerID, m_InsurerIDStatus, false),
          AdoBindVarWChar("VehicleColor", m_VehicleColor, m_VehicleColorStatus, true),
          AdoBindVarWChar("VehicleLicenseNumber", m_VehicleLicenseNumber, m_VehicleLicenseNumberStatus, true),
          AdoBindLongVarWChar("VehicleNotes", m_VehicleNotes, m_VehicleNotesStatus, true),
          AdoBindInteger("EmployeeDriverID", m_EmployeeDriverID, m_EmployeeDriverIDStatus, false),
          ADO_BINDING_ENTRY(),
      } {
    wxLogDebug("New CADOVehicle Set");
}

CADOVehicleSet::~CADOVehicleSet() = default;

wxString CADOVehicleSet::GetSelectSQL(bool) const {
    return LookupListSelect("Vehicles");
}

void CADOVehicleSet::ClearBuffers() {
    for (char16_t* text : {m_VIN, m_VehicleMake, m_VehicleModel, m_TypeStyle, m_VehicleColor,
                           m_VehicleLicenseNumber, m_VehicleNotes})
        text[0] = 0;
    // Values are reset one by one, while the statuses below follow the list: a new column's status
    // is covered by itself, its value is not.
    for (std::int32_t* number : {&m_VehicleID, &m_VehicleYear, &m_PurchaseOdometer, &m_CurrentOdometer,
                                 &m_LocationID, &m_DeptID, &m_VendorID, &m_InsurerID, &m_EmployeeDriverID})
        *number = 0;
    m_PurchaseDate = 0;
    m_PurchaseCost = 0;
    // The closing entry has no column name, and that is what ends this loop.
    for (const ADO_BINDING_ENTRY* entry = m_entries; entry->columnName; ++entry)
        *entry->status = adFldOK;
}

wxString CADOVehicleSet::GetDisplayTitle() const {
    // The number in the buffer counts only when the column is not Null, so the status decides: a
    // bound 2015 gives 2015, a Null year gives 0. The make and model are taken from their buffers
    // without a look at their statuses.
    const long year = m_VehicleYearStatus == adFldNull ? 0 : m_VehicleYear;
    return VehicleDisplayTitle(year, AdoBufferText(m_VehicleMake), AdoBufferText(m_VehicleModel));
}

wxString CADOVehicleSet::GetImagePath(int pictureNumber) const {
    return LookupImagePath(CVehicleSet::kPicturePrefix, m_VehicleID, pictureNumber);
}
