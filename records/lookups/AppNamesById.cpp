// The application's names and field texts by key, on its DAO database.
#include "data/datafile/DataFileApp.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/NamesById.h"

namespace {

// A text look-up of the BOOL form whose result is the text, empty when nothing was found.
wxString TextOrEmpty(CDaoDatabase* database, bool (*lookup)(NameQueryConnection&, long, wxString&), long id) {
    // The connection object is a local over the application's database pointer, made anew for each
    // look-up and gone when the text is returned.
    DaoNameQueryConnection connection(database);
    wxString text;
    // The look-up's bool is dropped here, so a caller cannot tell a missing row from a row whose
    // text is empty.
    lookup(connection, id, text);
    return text;
}

} // namespace

// This getter and the seven after it differ only in the function whose address they pass; a new
// name look-up of the same signature needs one more such line and no query code here.
wxString CLookupApp::GetVehicleTitle(long vehicleId) {
    return TextOrEmpty(m_dataFile.GetDatabase(), &names_by_id::VehicleTitle, vehicleId);
}

wxString CLookupApp::GetEmployeeName(long employeeId) {
    return TextOrEmpty(m_dataFile.GetDatabase(), &names_by_id::EmployeeName, employeeId);
}

wxString CLookupApp::GetCustomerName(long customerId) {
    return TextOrEmpty(m_dataFile.GetDatabase(), &names_by_id::CustomerName, customerId);
}

wxString CLookupApp::GetDealerName(long dealerId) {
    return TextOrEmpty(m_dataFile.GetDatabase(), &names_by_id::DealerName, dealerId);
}

wxString CLookupApp::GetInsurerName(long insurerId) {
    return TextOrEmpty(m_dataFile.GetDatabase(), &names_by_id::InsurerName, insurerId);
}

wxString CLookupApp::GetManufacturerName(long manufacturerId) {
    return TextOrEmpty(m_dataFile.GetDatabase(), &names_by_id::ManufacturerName, manufacturerId);
}

wxString CLookupApp::GetRoomName(long roomId) {
    return TextOrEmpty(m_dataFile.GetDatabase(), &names_by_id::RoomName, roomId);
}

wxString CLookupApp::GetSetName(long nameId) {
    return TextOrEmpty(m_dataFile.GetDatabase(), &names_by_id::SetName, nameId);
}

// Returns the look-up's own bool and fills the caller's text through the reference, so here,
// unlike with TextOrEmpty, a category that was not found can be told from one with an empty name.
bool CLookupApp::GetCategoryName(long categoryId, wxString& text) {
    DaoNameQueryConnection connection(m_dataFile.GetDatabase());
    return names_by_id::CategoryName(connection, categoryId, text);
}

bool CLookupApp::GetLocationName(long locationId, wxString& text) {
    DaoNameQueryConnection connection(m_dataFile.GetDatabase());
    return names_by_id::LocationName(connection, locationId, text);
}

bool CLookupApp::GetRoomLocationName(long roomId, wxString& text) {
    DaoNameQueryConnection connection(m_dataFile.GetDatabase());
    return names_by_id::RoomLocationName(connection, roomId, text);
}

// The column is chosen by the caller and handed on as it is; the answer is the text alone, without
// a sign of whether the vehicle was found.
wxString CLookupApp::GetVehicleFieldText(long vehicleId, const wxString& column) {
    DaoNameQueryConnection connection(m_dataFile.GetDatabase());
    return names_by_id::VehicleFieldText(connection, vehicleId, column);
}

wxString CLookupApp::GetEmployeeFieldText(long employeeId, const wxString& column) {
    DaoNameQueryConnection connection(m_dataFile.GetDatabase());
    return names_by_id::EmployeeFieldText(connection, employeeId, column);
}

wxString CLookupApp::GetCustomerFieldText(long customerId, const wxString& column) {
    DaoNameQueryConnection connection(m_dataFile.GetDatabase());
    return names_by_id::CustomerFieldText(connection, customerId, column);
}

// Stores a value in spite of its name: it passes the text on to SetEmployeeField for that column
// of the employee. It works on the database itself rather than on a DaoNameQueryConnection, and
// returns nothing, so the caller gets no answer about the outcome.
void CLookupApp::GetEmployeeFieldForImport(long employeeId, const wxString& column, const wxString& value) {
    names_by_id::SetEmployeeField(m_dataFile.GetDatabase(), employeeId, column, value);
}
