#pragma once
// The report path's names and field texts by key: the look-ups of NamesById.h on the ADO
// connection (a CADODatabase of the data file). Texts come from CADORecordset::GetTextByIndex
// (money in the user's currency format, Yes/No as the layer writes it).
//
// Failures: the name and field-text look-ups drop an ADO error without a message (a BOOL form
// then answers false and leaves its out text as it was, a text form answers an empty text);
// GetSetNameADO and GetRoomNameADO let the CADOException reach their caller.
#include "records/lookups/NamesById.h"

#include <wx/string.h>

class CADODatabase;

class AdoNameQueryConnection : public NameQueryConnection {
public:
    enum class Failures { Drop, Raise };
    explicit AdoNameQueryConnection(CADODatabase* database, Failures failures = Failures::Drop)
        : m_database(database), m_failures(failures) {}
    std::unique_ptr<NameQueryRow> Open(const wxString& sql, Access access) override;
    bool Guard(const std::function<void()>& work) override;

private:
    CADODatabase* m_database;
    Failures m_failures;
};

// The application's ADO look-ups, on a given report connection.
namespace ado_names {

bool GetVehicleTitleADO(CADODatabase* database, long vehicleId, wxString& text);
bool GetEmployeeNameADO(CADODatabase* database, long employeeId, wxString& text);
bool GetCustomerNameADO(CADODatabase* database, long customerId, wxString& text);
bool GetDealerNameADO(CADODatabase* database, long dealerId, wxString& text);
bool GetInsurerNameADO(CADODatabase* database, long insurerId, wxString& text);
bool GetLocationNameADO(CADODatabase* database, long locationId, wxString& text);
wxString GetVehicleFieldTextADO(CADODatabase* database, long vehicleId, const wxString& column);
wxString GetEmployeeFieldTextADO(CADODatabase* database, long employeeId, const wxString& column);
wxString GetCustomerFieldTextADO(CADODatabase* database, long customerId, const wxString& column);
// Empty when no row has the key; a CADOException reaches the caller.
wxString GetSetNameADO(CADODatabase* database, long nameId);
wxString GetRoomNameADO(CADODatabase* database, long roomId);

} // namespace ado_names
