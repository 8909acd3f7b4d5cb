/*
 * Prepares and inspects the data file for the item operation tests with plain SQL, so that results
 * are checked without the operations under test. The adding helpers insert a row and answer its
 * ID, and the reading helpers build a query and return its first value. For the length of a test
 * the navigation object also gets a location manager that answers the default location from the
 * recording services.
 */
#include "tests/records/items/ItemOperationsFixture.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"

namespace item_ops_testing {

namespace {

// A location manager whose default location is the one the test sets on the services.
class DefaultLocationOnly : public ILocationManager {
public:
    explicit DefaultLocationOnly(const RecordingOperationServices& services) : services_(services) {}
    bool LoadLocations() override { return true; }
    bool LoadCategoryAndRoomNames() override { return true; }
    void InsertLocation(const wxString&, const wxString&, long, const wxString&, const wxString&,
                        long) override {}
    void SaveLastLocation() override {}
    void AddNewLocation() override {}
    long GetDefaultLocationID() const override { return services_.defaultLocation; }

private:
    // Kept as a reference, so a default location that a test sets later is seen by the next call.
    const RecordingOperationServices& services_;
};

} // namespace

ItemOperationsTest::ItemOperationsTest() {
    navigation.SetLocationManager(std::make_unique<DefaultLocationOnly>(services));
}

ItemOperationsTest::~ItemOperationsTest() {
    // The manager refers to services, a member destroyed right after this body, so it has to go
    // first.
    navigation.DeleteLocationManager();
}

wxString ItemOperationsTest::Text(const wxString& sql) {
    CDaoRecordset rs(Db());
    rs.Open(dbOpenSnapshot, sql);
    if (rs.IsEOF())
        return "<no row>";
    const COleVariant value = rs.GetFieldValue(0);
    return value.IsNull() ? wxString("<null>") : value.AsInvariantText();
}

long ItemOperationsTest::AddItem(const wxString& columns, const wxString& values) {
    Run("INSERT INTO Assets (" + columns + ") VALUES (" + values + ")");
    // Takes the highest ID as the new row's, which relies on IDs growing with each insert.
    return Scalar("SELECT MAX(ID) FROM Assets");
}

long ItemOperationsTest::AddItemIn(long locationId, const wxString& name) {
    return AddItem("DescriptiveName, LocationID", wxString::Format("'%s', %ld", name, locationId));
}

wxString ItemOperationsTest::ItemText(long id, const wxString& column) {
    return Text(wxString::Format("SELECT %s FROM Assets WHERE ID = %ld", column, id));
}

long ItemOperationsTest::ItemLong(long id, const wxString& column) {
    return Scalar(wxString::Format("SELECT %s FROM Assets WHERE ID = %ld", column, id));
}

long ItemOperationsTest::CountRows(const wxString& table, const wxString& where) {
    return Scalar("SELECT COUNT(*) FROM " + table + (where.empty() ? wxString() : " WHERE " + where));
}

} // namespace item_ops_testing
