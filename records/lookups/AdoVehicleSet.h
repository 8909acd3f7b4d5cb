#pragma once
// CADOVehicleSet: the Vehicles table on the report path. The report run opens it on
// GetSelectSQL, clears the buffers, binds the record to itself and then reads the buffers of
// each row; every move refills them.
#include "platform/ado/AdoRecordBinding.h"
#include "platform/ado/AdoRecordset.h"

#include <cstdint>
#include <wx/string.h>

class CADOVehicleSet : public CADORecordBinding, public CADORecordset {
public:
    explicit CADOVehicleSet(CADODatabase* database = nullptr);
    ~CADOVehicleSet() override;

    // "SELECT * FROM Vehicles" for either flag.
    wxString GetSelectSQL(bool flag = false) const;
    // Empties the texts and sets the numbers, the date, the cost and every status to 0.
    void ClearBuffers();
    // The bound year (0 when Null), " ", the make, " ", the model.
    wxString GetDisplayTitle() const;
    // The file of picture n of the bound vehicle.
    wxString GetImagePath(int pictureNumber) const;
    const ADO_BINDING_ENTRY* GetADOBindingEntries() override { return m_entries; }

    std::int32_t m_VehicleID = 0;
    char16_t m_VIN[50] = {};
    char16_t m_VehicleMake[50] = {};
    char16_t m_VehicleModel[50] = {};
    std::int32_t m_VehicleYear = 0;
    std::int32_t m_PurchaseOdometer = 0;
    std::int32_t m_CurrentOdometer = 0;
    char16_t m_TypeStyle[255] = {};
    std::int32_t m_LocationID = 0;
    std::int32_t m_DeptID = 0;
    double m_PurchaseDate = 0;
    std::int64_t m_PurchaseCost = 0;
    std::int32_t m_VendorID = 0;
    std::int32_t m_InsurerID = 0;
    char16_t m_VehicleColor[255] = {};
    char16_t m_VehicleLicenseNumber[255] = {};
    char16_t m_VehicleNotes[4096] = {};
    std::int32_t m_EmployeeDriverID = 0;

    std::uint32_t m_VehicleIDStatus = 0, m_VINStatus = 0, m_VehicleMakeStatus = 0, m_VehicleModelStatus = 0,
                  m_VehicleYearStatus = 0, m_PurchaseOdometerStatus = 0, m_CurrentOdometerStatus = 0,
                  m_TypeStyleStatus = 0, m_LocationIDStatus = 0, m_DeptIDStatus = 0, m_PurchaseDateStatus = 0,
                  m_PurchaseCostStatus = 0, m_VendorIDStatus = 0, m_InsurerIDStatus = 0,
                  m_VehicleColorStatus = 0, m_VehicleLicenseNumberStatus = 0, m_VehicleNotesStatus = 0,
                  m_EmployeeDriverIDStatus = 0;

private:
    ADO_BINDING_ENTRY m_entries[19];
};
