#pragma once
// Names and field texts of lookup rows by their key: the one-row queries behind the
// application's GetEmployeeName, GetVehicleTitle, GetVehicleFieldText and the rest.
//
// The queries and the way their answers become texts are the same on the two connections the
// program reads the data file through (the DAO database of the user interface and the ADO
// connection of the report path); only opening a row, converting a value to text and handling
// a failure differ. A connection therefore comes as a NameQueryConnection, and every look-up
// below is written once against it. DaoNameQueryConnection is the DAO form; the ADO form wraps
// CADORecordset the same way (its Text is GetTextByIndex, and its failures are dropped
// silently).
//
// Keys are written into the SQL as decimal numbers, never as text, so nothing the user typed
// reaches these statements. Column names given to the field-text look-ups come from the
// callers' fixed lists.
#include "platform/ole/OleDateTime.h"

#include <functional>
#include <memory>
#include <wx/string.h>

class CDaoDatabase;

// The first row of a query, read by column position.
class NameQueryRow {
public:
    virtual ~NameQueryRow() = default;
    // True when the query gave no row.
    virtual bool IsEOF() = 0;
    // The connection's own text of a column value; empty for a missing value.
    virtual wxString Text(int index) = 0;
    // A whole number; a missing value reads as 0.
    virtual long Long(int index) = 0;
    // A date; a missing value reads as a null date.
    virtual COleDateTime Date(int index) = 0;
};

class NameQueryConnection {
public:
    enum class Access {
        ReadOnly, // a read-only forward-only snapshot
        Dynaset,  // a dynaset, for the look-ups that the data file's own code opens that way
    };
    virtual ~NameQueryConnection() = default;
    // Opens `sql`; a failure throws the connection's own exception, which Guard handles.
    virtual std::unique_ptr<NameQueryRow> Open(const wxString& sql, Access access) = 0;
    // Runs `work`. A database failure inside it is handled as this connection handles failures
    // (the DAO form reports it to the user, the ADO form drops it) and answers false; true
    // when `work` ran to its end.
    virtual bool Guard(const std::function<void()>& work) = 0;
};

// The DAO form, on an open data file. Failures go to the application's reporter.
class DaoNameQueryConnection : public NameQueryConnection {
public:
    explicit DaoNameQueryConnection(CDaoDatabase* database) : m_database(database) {}
    std::unique_ptr<NameQueryRow> Open(const wxString& sql, Access access) override;
    bool Guard(const std::function<void()>& work) override;

private:
    CDaoDatabase* m_database;
};

namespace names_by_id {

// Each BOOL-form look-up writes `text` only when it answers true (a row was found).

// The year (when not 0), then " " make, " " model and " " licence number, the blanks written
// whatever the parts hold.
bool VehicleTitle(NameQueryConnection& connection, long vehicleId, wxString& text);
// LastName alone when FirstName is empty, else LastName, ", " and FirstName.
bool EmployeeName(NameQueryConnection& connection, long employeeId, wxString& text);
bool CustomerName(NameQueryConnection& connection, long customerId, wxString& text);
bool DealerName(NameQueryConnection& connection, long dealerId, wxString& text);
bool InsurerName(NameQueryConnection& connection, long insurerId, wxString& text);
bool ManufacturerName(NameQueryConnection& connection, long manufacturerId, wxString& text);
// DeptName, " [", NumberOrCode and "]" when both are given, else the one that is.
bool RoomName(NameQueryConnection& connection, long roomId, wxString& text);
bool SetName(NameQueryConnection& connection, long nameId, wxString& text);
// These three answer false for the key 0 without a query.
bool CategoryName(NameQueryConnection& connection, long categoryId, wxString& text);
bool LocationName(NameQueryConnection& connection, long locationId, wxString& text);
// The name of the location that holds the room.
bool RoomLocationName(NameQueryConnection& connection, long roomId, wxString& text);

// The text of one column of a row; empty for the key 0 (no query), a missing row, a missing
// value or a failure. Dates come as their date part in the user's locale; the vehicle's
// VendorID and InsurerID, the employee's ReportsTo and DeptID as the names of the rows they
// name; a VehicleYear of 0 as an empty text. Column names compare with letter case.
wxString VehicleFieldText(NameQueryConnection& connection, long vehicleId, const wxString& column);
wxString EmployeeFieldText(NameQueryConnection& connection, long employeeId, const wxString& column);
wxString CustomerFieldText(NameQueryConnection& connection, long customerId, const wxString& column);

// Stores `value` into one column of an employee row (a bound value, never SQL text). Nothing
// happens for the key 0 or a missing row; a failure is reported and leaves the row unchanged.
void SetEmployeeField(CDaoDatabase* database, long employeeId, const wxString& column, const wxString& value);

} // namespace names_by_id
