/*
 * Runs the shared look-ups of names_by_id over an ADO connection, so that reports get names and
 * field texts by key. A call in ado_names builds a short-lived AdoNameQueryConnection and passes
 * it to the look-up, which uses Open to get a row and Guard to run work that may fail. The
 * Failures value given to the connection decides whether Guard swallows an ADO error or lets it
 * travel on to the caller.
 */
#include "records/lookups/AdoNamesById.h"

#include "platform/ado/AdoRecordset.h"

#include <new>
#include <wx/log.h>

namespace {

// Owns the record set, so the query result lives exactly as long as this row object.
class AdoNameQueryRow : public NameQueryRow {
public:
    AdoNameQueryRow(CADODatabase* database, const wxString& sql) : m_set(database) {
        // The check comes before the connection is fetched through the pointer. Throwing a
        // CADOException lets Guard handle a missing database like any other ADO error when the
        // open runs inside it.
        if (!database)
            throw CADOException(kAdoErrConnectionClosed,
                                "Operation is not allowed when the object is closed.");
        m_set.Open(database->GetActiveConnection(), sql, CADORecordset::openQuery);
    }
    bool IsEOF() override { return m_set.IsEOF(); }
    // The result of the fetch is not checked here or in the next two methods: each returns its
    // starting value, an empty text, 0 or a Null date, if the fetch leaves it untouched.
    wxString Text(int index) override {
        wxString text;
        m_set.GetTextByIndex(index, text, wxString());
        return text;
    }
    long Long(int index) override {
        long value = 0;
        m_set.GetLongByIndex(index, value);
        return value;
    }
    COleDateTime Date(int index) override {
        COleDateTime date = COleDateTime::Null();
        m_set.GetDateByIndex(index, date);
        return date;
    }

private:
    CADORecordset m_set;
};

using Lookup = bool (*)(NameQueryConnection&, long, wxString&);

// The connection's default, Failures::Drop, makes Guard answer false in place of throwing.
bool Dropping(CADODatabase* database, Lookup lookup, long id, wxString& text) {
    AdoNameQueryConnection connection(database);
    return lookup(connection, id, text);
}

// The look-up's bool is ignored, so a key without a row shows only as an empty text, while an ADO
// error arrives as an exception.
wxString Raising(CADODatabase* database, Lookup lookup, long id) {
    AdoNameQueryConnection connection(database, AdoNameQueryConnection::Failures::Raise);
    wxString text;
    lookup(connection, id, text);
    return text;
}

} // namespace

std::unique_ptr<NameQueryRow> AdoNameQueryConnection::Open(const wxString& sql, Access) {
    // The report path's record sets are copies taken at the open; the access asked for makes
    // no difference there.
    wxLogTrace("stowly-lookups", "ADO: %s", sql);
    return std::make_unique<AdoNameQueryRow>(m_database, sql);
}

// True means that the work ran to its end. Exceptions other than the two caught here pass through
// in both modes.
bool AdoNameQueryConnection::Guard(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const CADOException& e) {
        // A bare throw passes on the same exception object, so the caller still gets the full ADO
        // error details.
        if (m_failures == Failures::Raise)
            throw;
        // The report goes on with the text it had.
        wxLogTrace("stowly-lookups", "ADO look-up failed: %s", e.FormatError());
    } catch (const std::bad_alloc&) {
        if (m_failures == Failures::Raise)
            throw;
    }
    return false;
}

namespace ado_names {

bool GetVehicleTitleADO(CADODatabase* database, long vehicleId, wxString& text) {
    return Dropping(database, &names_by_id::VehicleTitle, vehicleId, text);
}
bool GetEmployeeNameADO(CADODatabase* database, long employeeId, wxString& text) {
    return Dropping(database, &names_by_id::EmployeeName, employeeId, text);
}
bool GetCustomerNameADO(CADODatabase* database, long customerId, wxString& text) {
    return Dropping(database, &names_by_id::CustomerName, customerId, text);
}
bool GetDealerNameADO(CADODatabase* database, long dealerId, wxString& text) {
    return Dropping(database, &names_by_id::DealerName, dealerId, text);
}
bool GetInsurerNameADO(CADODatabase* database, long insurerId, wxString& text) {
    return Dropping(database, &names_by_id::InsurerName, insurerId, text);
}
bool GetLocationNameADO(CADODatabase* database, long locationId, wxString& text) {
    // An AutoNumber key is never 0, so the look-up's shortcut for 0 answers as the query would.
    return Dropping(database, &names_by_id::LocationName, locationId, text);
}

// The field-text look-ups take a column and return their text, so they do not fit the Lookup
// signature and build the dropping connection themselves.
wxString GetVehicleFieldTextADO(CADODatabase* database, long vehicleId, const wxString& column) {
    AdoNameQueryConnection connection(database);
    return names_by_id::VehicleFieldText(connection, vehicleId, column);
}
wxString GetEmployeeFieldTextADO(CADODatabase* database, long employeeId, const wxString& column) {
    AdoNameQueryConnection connection(database);
    return names_by_id::EmployeeFieldText(connection, employeeId, column);
}
wxString GetCustomerFieldTextADO(CADODatabase* database, long customerId, const wxString& column) {
    AdoNameQueryConnection connection(database);
    return names_by_id::CustomerFieldText(connection, customerId, column);
}

// Unlike the look-ups above, this one and the room name can throw, so the caller needs its own
// handler.
wxString GetSetNameADO(CADODatabase* database, long nameId) {
    return Raising(database, &names_by_id::SetName, nameId);
}
wxString GetRoomNameADO(CADODatabase* database, long roomId) {
    return Raising(database, &names_by_id::RoomName, roomId);
}

} // namespace ado_names
