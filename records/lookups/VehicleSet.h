#pragma once
// CVehicleSet: the record set of the Vehicles table, the cars and other vehicles to which items
// are assigned through the item column AssignedToVehicle. A vehicle has its own notebook
// entries (RecordKind 49), attachments (owner type 18) and pictures ("Vehicle" files).
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"
#include "records/lookups/LookupSet.h"

class CVehicleSet : public CLookupSet {
public:
    static constexpr int kListKind = 18;
    static constexpr int kFieldCount = 18;
    // The editor's caption, "Vehicle Properties".
    static constexpr unsigned int IDS_EDITOR_CAPTION = 10;
    enum : FieldCode {
        kFieldCost = 12,
        kFieldVendor = 18,
        kFieldInsurer = 37,
        kFieldEmail = 44,
        kFieldYear = 234,
        kFieldMake = 235,
        kFieldModel = 236,
        kFieldColor = 237,
        kFieldLicenseNumber = 238,
        kFieldVin = 244,
        kFieldTypeStyle = 245,
        kFieldPurchaseDate = 246,
    };

    explicit CVehicleSet(CDaoDatabase* database);
    ~CVehicleSet() override;
    // Copies the column values of another set (as CopyColumnValues).
    CVehicleSet& operator=(const CVehicleSet& other);

    wxString GetTableName() const override { return "Vehicles"; }
    wxString GetKeyColumn() const override { return "VehicleID"; }
    static constexpr const char* kPicturePrefix = "Vehicle";
    wxString GetPicturePrefix() const override { return kPicturePrefix; }

    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Copies all 18 bound values.
    void CopyColumnValues(const CDisplayRecord& other) override;
    // "Email" gives 44; other names 0.
    FieldCode GetFieldCode(const wxString& columnName) override;
    long GetID() override { return m_VehicleID; }
    // The field's text; the vendor and insurer by name, the cost as money ("----" when Null),
    // the purchase date without time. Unknown codes give "NYI".
    wxString GetFieldText(FieldCode code) override;
    // Year (0 when none), " ", make, " ", model.
    wxString GetDisplayTitle() override;
    // -1 "VehicleID", 234 "VehicleYear"; other codes an empty text.
    wxString GetColumnName(FieldCode code) override;
    void EditRecord(int startPage = 0, long entryId = 0) override;
    bool DeleteCurrent() override;

    // ---- Operations of its own ----
    // Deletes the current vehicle as DeleteCurrent does.
    virtual bool DeleteRecord();

    // Makes the vehicle with that ID current (see OpenLookupSetOnKey).
    bool OpenByID(long id);

    long m_VehicleID = 0;
    wxString m_VIN;
    wxString m_VehicleMake;
    wxString m_VehicleNotes;
    wxString m_VehicleColor;
    wxString m_VehicleLicenseNumber;
    wxString m_VehicleModel;
    long m_VehicleYear = 0;
    long m_PurchaseOdometer = 0;
    long m_CurrentOdometer = 0;
    wxString m_TypeStyle;
    long m_LocationID = 0;
    long m_DeptID = 0;
    COleDateTime m_PurchaseDate;
    COleCurrency m_PurchaseCost;
    long m_VendorID = 0;
    long m_InsurerID = 0;
    long m_EmployeeDriverID = 0;

protected:
    // "Vehicle.Year", "Vehicle.Make", "Vehicle.Title" and "Vehicle.Location".
    wxString SortKeyColumns(const wxString& key) const override;
    // Keeps every listed vehicle that an item is assigned to.
    wxString DeleteUnusedStatement(const wxString& listedKeys) override;
};

// A vehicle's title: the year (0 when none), " ", the make, " ", the model.
wxString VehicleDisplayTitle(long year, const wxString& make, const wxString& model);
