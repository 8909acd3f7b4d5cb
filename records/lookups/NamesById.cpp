/*
 * Turns a key into a display text by running a one-row SELECT through a NameQueryConnection, which
 * hides DAO from the look-ups. ReadFirstRow is the common path: inside the connection's Guard it
 * opens the query and hands the first row to a callback that picks the columns by position. The
 * field-text functions add a conversion per column, which may itself start a second look-up while
 * the first row is still open. SetEmployeeField stands apart, as it writes and works on the
 * database directly.
 */
#include "records/lookups/NamesById.h"

#include "data/datafile/DaoVariantText.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoRecordset.h"
#include "records/lookups/LookupNames.h"
#include "records/lookups/LookupSet.h"

#include <wx/log.h>

namespace {

// One open DAO recordset seen as a row, closed with the object's life. The constructor opens the
// query and lets errors out, so it has to run inside Guard, as ReadFirstRow arranges. Nothing
// moves the cursor: the accessors read the row the set stands on after opening, and IsEOF must be
// asked before any of them.
class DaoNameQueryRow : public NameQueryRow {
public:
    DaoNameQueryRow(CDaoDatabase* database, const wxString& sql, NameQueryConnection::Access access)
        : m_set(database) {
        if (access == NameQueryConnection::Access::Dynaset)
            m_set.Open(dbOpenDynaset, sql, dbSeeChanges);
        else
            m_set.Open(dbOpenSnapshot, sql, dbReadOnly | dbForwardOnly | dbSeeChanges);
    }
    bool IsEOF() override { return m_set.IsEOF(); }
    wxString Text(int index) override { return DaoVariantToText(m_set.GetFieldValue(index)); }
    long Long(int index) override {
        const COleVariant value = m_set.GetFieldValue(index);
        // Null becomes 0, which the callers treat as "no key" or "no year", so a reference column
        // without a value needs no test of its own.
        return value.IsNullOrEmpty() ? 0 : value.AsLong();
    }
    COleDateTime Date(int index) override {
        const COleVariant value = m_set.GetFieldValue(index);
        if (value.IsNullOrEmpty()) {
            // The status marks the missing date; DateOnlyText tests it and gives an empty text
            // instead of formatting a meaningless day.
            COleDateTime none;
            none.SetStatus(COleDateTime::null);
            return none;
        }
        return value.AsDate();
    }

private:
    CDaoRecordset m_set;
};

wxString KeyText(long id) {
    return wxString::Format("%ld", id);
}

// Both null and invalid dates give an empty text; the flag leaves the time of day out.
wxString DateOnlyText(const COleDateTime& date) {
    return date.GetStatus() == COleDateTime::valid ? date.Format(COleDateTime::VAR_DATEVALUEONLY)
                                                   : wxString();
}

// Runs `sql` and hands its first row to `read`; false for no row or a failure.
bool ReadFirstRow(NameQueryConnection& connection, const wxString& sql, NameQueryConnection::Access access,
                  const std::function<void(NameQueryRow&)>& read) {
    // Success needs two facts: Guard reports whether the work ran without an error, while `found`
    // tells whether there was a row. An empty result is not an error, so Guard alone would answer
    // true for it.
    bool found = false;
    const bool ran = connection.Guard([&] {
        // The row is owned inside the guarded work, so the recordset is released before Guard
        // returns, also when `read` throws.
        std::unique_ptr<NameQueryRow> row = connection.Open(sql, access);
        if (row->IsEOF())
            return;
        read(*row);
        // Set after `read`, so a failure while reading columns does not count as a found row.
        found = true;
    });
    return ran && found;
}

// A look-up whose text is the first column of the row.
bool FirstColumnText(NameQueryConnection& connection, const wxString& sql, NameQueryConnection::Access access,
                     wxString& text) {
    // A local text takes the column first, so the caller's `text` keeps its old value when there
    // is no row or the query fails.
    wxString value;
    if (!ReadFirstRow(connection, sql, access, [&](NameQueryRow& row) { value = row.Text(0); }))
        return false;
    text = value;
    return true;
}

// The name a key column of another table stands for; empty for 0.
using NameLookup = bool (*)(NameQueryConnection&, long, wxString&);
wxString NameOfKey(NameQueryConnection& connection, long id, NameLookup lookup) {
    wxString name;
    if (id != 0)
        lookup(connection, id, name);
    return name;
}

} // namespace

std::unique_ptr<NameQueryRow> DaoNameQueryConnection::Open(const wxString& sql, Access access) {
    wxLogTrace("stowly-lookups", "%s", sql);
    // The query is opened during construction, so an error in the SQL shows up here and not at the
    // first column read.
    return std::make_unique<DaoNameQueryRow>(m_database, sql, access);
}

bool DaoNameQueryConnection::Guard(const std::function<void()>& work) {
    return db::RunReported([&] { work(); });
}

namespace names_by_id {

using Access = NameQueryConnection::Access;

// Builds year, make, model and licence number with single spaces between them: 2015, "Make",
// "Model" and "AB1" give "2015 Make Model AB1". The columns are read by index, so the SELECT list
// and the indexes have to change together.
bool VehicleTitle(NameQueryConnection& connection, long vehicleId, wxString& text) {
    wxString title;
    const wxString sql = "SELECT VehicleMake, VehicleModel, VehicleYear, VehicleLicenseNumber FROM Vehicles "
                         "WHERE VehicleID = " +
                         KeyText(vehicleId);
    if (!ReadFirstRow(connection, sql, Access::ReadOnly, [&](NameQueryRow& row) {
            const long year = row.Long(2);
            // A Null year arrives as 0 and is not written as a digit.
            if (year != 0)
                title = KeyText(year);
            title += " " + row.Text(0) + " " + row.Text(1) + " " + row.Text(3);
        }))
        return false;
    text = title;
    return true;
}

// Key 0 is not filtered here and runs a query like any other; callers that go through NameOfKey
// have dropped it before.
bool EmployeeName(NameQueryConnection& connection, long employeeId, wxString& text) {
    wxString name;
    const wxString sql =
        "SELECT LastName, FirstName FROM Employees WHERE EmployeeID = " + KeyText(employeeId);
    if (!ReadFirstRow(connection, sql, Access::ReadOnly,
                      [&](NameQueryRow& row) { name = FormatEmployeeName(row.Text(0), row.Text(1)); }))
        return false;
    text = name;
    return true;
}

bool CustomerName(NameQueryConnection& connection, long customerId, wxString& text) {
    return FirstColumnText(connection,
                           "SELECT CustomerName FROM Customers WHERE CustomerID = " + KeyText(customerId),
                           Access::ReadOnly, text);
}

bool DealerName(NameQueryConnection& connection, long dealerId, wxString& text) {
    return FirstColumnText(connection, "SELECT DealerName FROM Dealers WHERE DealerId = " + KeyText(dealerId),
                           Access::ReadOnly, text);
}

bool InsurerName(NameQueryConnection& connection, long insurerId, wxString& text) {
    return FirstColumnText(connection,
                           "SELECT InsurerName FROM Insurers WHERE InsurerID = " + KeyText(insurerId),
                           Access::ReadOnly, text);
}

bool ManufacturerName(NameQueryConnection& connection, long manufacturerId, wxString& text) {
    return FirstColumnText(
        connection, "SELECT CompanyName FROM Manufacturers WHERE CompanyID = " + KeyText(manufacturerId),
        Access::ReadOnly, text);
}

bool RoomName(NameQueryConnection& connection, long roomId, wxString& text) {
    wxString name;
    const wxString sql = "SELECT DeptName, NumberOrCode FROM Rooms WHERE RoomID = " + KeyText(roomId);
    if (!ReadFirstRow(connection, sql, Access::Dynaset,
                      [&](NameQueryRow& row) { name = FormatRoomName(row.Text(0), row.Text(1)); }))
        return false;
    text = name;
    return true;
}

bool SetName(NameQueryConnection& connection, long nameId, wxString& text) {
    return FirstColumnText(connection, "SELECT Name FROM Sets WHERE NameId = " + KeyText(nameId),
                           Access::ReadOnly, text);
}

// Key 0 answers false without a query and leaves `text` alone, the same outcome as a key with no
// row.
bool CategoryName(NameQueryConnection& connection, long categoryId, wxString& text) {
    if (categoryId == 0)
        return false;
    return FirstColumnText(connection,
                           "SELECT CategoryName FROM Categories WHERE CategoryID = " + KeyText(categoryId),
                           Access::Dynaset, text);
}

bool LocationName(NameQueryConnection& connection, long locationId, wxString& text) {
    if (locationId == 0)
        return false;
    return FirstColumnText(
        connection, "SELECT LocationName FROM BrindleLocations WHERE LocationID = " + KeyText(locationId),
        Access::Dynaset, text);
}

// Goes from room to location in one statement: the inner SELECT finds the room's LocationID and
// the outer one its name. A room whose LocationID is Null matches no location, so the answer is
// false.
bool RoomLocationName(NameQueryConnection& connection, long roomId, wxString& text) {
    if (roomId == 0)
        return false;
    return FirstColumnText(
        connection,
        "SELECT LocationName FROM BrindleLocations WHERE LocationID = (SELECT LocationID FROM "
        "Rooms WHERE RoomID = " +
            KeyText(roomId) + ");",
        Access::ReadOnly, text);
}

namespace {

// The text of the single column of "SELECT column FROM table WHERE key = id", with the
// conversion `convert` gives for the column (null: the connection's general text).
using ColumnConversion = std::function<wxString(NameQueryRow&)>;
// No row, a failed query and an empty column all give an empty text here, so a caller cannot tell
// them apart. The conversion sees a row with the one selected column, which is why conversions
// read index 0.
wxString ColumnText(NameQueryConnection& connection, const wxString& table, const wxString& keyColumn,
                    long id, const wxString& column, const ColumnConversion& convert) {
    if (id == 0)
        return wxString();
    wxString text;
    const wxString sql = "SELECT " + column + " FROM " + table + " WHERE " + keyColumn + " = " + KeyText(id);
    ReadFirstRow(connection, sql, Access::ReadOnly,
                 [&](NameQueryRow& row) { text = convert ? convert(row) : row.Text(0); });
    return text;
}

ColumnConversion DateColumn() {
    return [](NameQueryRow& row) { return DateOnlyText(row.Date(0)); };
}

// The conversion runs while the outer row is open and starts its own query on the same connection,
// so a connection must allow two open rows at once. It holds the connection by reference and must
// not outlive it; here it is used up within the calling function. For example, ReportsTo holding 7
// gives the name of employee 7.
ColumnConversion KeyColumnName(NameQueryConnection& connection, NameLookup lookup) {
    return [&connection, lookup](NameQueryRow& row) { return NameOfKey(connection, row.Long(0), lookup); };
}

} // namespace

wxString VehicleFieldText(NameQueryConnection& connection, long vehicleId, const wxString& column) {
    // Columns not named below leave `convert` empty, and ColumnText then uses the row's general
    // text.
    ColumnConversion convert;
    if (column == "PurchaseDate")
        convert = DateColumn();
    else if (column == "VendorID")
        convert = KeyColumnName(connection, &DealerName);
    else if (column == "InsurerID")
        convert = KeyColumnName(connection, &InsurerName);
    else if (column == "VehicleYear")
        convert = [](NameQueryRow& row) {
            const long year = row.Long(0);
            // A missing year would otherwise show as "0".
            return year != 0 ? KeyText(year) : wxString();
        };
    return ColumnText(connection, "Vehicles", "VehicleID", vehicleId, column, convert);
}

wxString EmployeeFieldText(NameQueryConnection& connection, long employeeId, const wxString& column) {
    ColumnConversion convert;
    // Employees refer to other tables by key in two columns: ReportsTo leads back to Employees and
    // DeptID to a row of Rooms, shown as RoomName formats it.
    if (column == "BirthDate" || column == "HireDate" || column == "ReleaseDate")
        convert = DateColumn();
    else if (column == "ReportsTo")
        convert = KeyColumnName(connection, &EmployeeName);
    else if (column == "DeptID")
        convert = KeyColumnName(connection, &RoomName);
    return ColumnText(connection, "Employees", "EmployeeID", employeeId, column, convert);
}

wxString CustomerFieldText(NameQueryConnection& connection, long customerId, const wxString& column) {
    return ColumnText(connection, "Customers", "CustomerID", customerId, column, nullptr);
}

void SetEmployeeField(CDaoDatabase* database, long employeeId, const wxString& column,
                      const wxString& value) {
    if (employeeId == 0)
        return;
    db::RunReported([&] {
        CDaoRecordset set(database);
        // A dynaset is opened because the row is changed through it; a DAO snapshot cannot be
        // updated.
        set.Open(dbOpenDynaset,
                 "SELECT " + column + " FROM Employees WHERE EmployeeID = " + KeyText(employeeId),
                 dbSeeChanges);
        if (!set.IsEOF()) {
            // DAO accepts a new field value only between Edit and Update, and the change reaches
            // the table at Update. Without Update it would be dropped when the set closes. If no
            // employee has the key, nothing is written.
            set.Edit();
            set.SetFieldValue(0, COleVariant(value));
            set.Update();
        }
        set.Close();
    });
}

} // namespace names_by_id
