/*
 * Checks the application calls that find a lookup row by its name or add it, and those that copy a
 * whole record under a new key. Each test works on a real data file: it calls the application
 * object, then reads the tables back with SQL, so the returned key is compared with what was
 * really stored. A table of wrappers runs the same checks over the lookups that need just a name,
 * while rooms, employees and categories have tests for their own rules. Some tests also look at
 * the lookup caches, which the calls keep in step with the tables.
 */
#include "tests/records/lookups/LookupTestDoubles.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "platform/dao/DaoDatabase.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/SetsSet.h"
#include "records/lookups/VehicleSet.h"

#include <wx/ffile.h>
#include <wx/filefn.h>

using namespace testing_support;

namespace {

class GetOrCreateTest : public LookupsDataFileTest {
protected:
    long Count(const wxString& table) { return Scalar("SELECT COUNT(*) FROM " + table); }
};

// The tables whose rows are found or made by one name column.
struct NamedTable {
    const char* table;
    const char* nameColumn;
    const char* keyColumn;
    // A plain function pointer is enough, since the lambdas below capture nothing. It gives calls
    // with different argument lists one shape.
    bool (*call)(CLookupApp&, const wxString&, long&);
};

const NamedTable kNamedTables[] = {
    {"Sets", "Name", "NameId",
     [](CLookupApp& a, const wxString& n, long& id) { return a.GetOrCreateSetID(n, id); }},
    {"BrindleLocations", "LocationName", "LocationID",
     [](CLookupApp& a, const wxString& n, long& id) { return a.GetOrCreateLocationID(n, id, "", "", ""); }},
    {"Customers", "CustomerName", "CustomerID",
     [](CLookupApp& a, const wxString& n, long& id) { return a.GetOrCreateCustomerID(n, id); }},
    {"Dealers", "DealerName", "DealerId",
     [](CLookupApp& a, const wxString& n, long& id) { return a.GetOrCreateDealerID(n, id); }},
    {"Insurers", "InsurerName", "InsurerID",
     [](CLookupApp& a, const wxString& n, long& id) { return a.GetOrCreateInsurerID(n, id); }},
    {"Manufacturers", "CompanyName", "CompanyID",
     [](CLookupApp& a, const wxString& n, long& id) { return a.GetOrCreateManufacturerID(n, id); }},
    {"DisposalMethods", "DisposalMethodName", "DisposalMethodID",
     [](CLookupApp& a, const wxString& n, long& id) { return a.GetOrCreateDisposalMethodID(n, id); }},
    {"Categories", "CategoryName", "CategoryID",
     [](CLookupApp& a, const wxString& n, long& id) { return a.GetOrCreateCategoryID(n, id); }},
};

TEST_F(GetOrCreateTest, NameWithApostropheIsStoredOnceAndFoundInAnyCase) {
    for (const NamedTable& t : kNamedTables) {
        SCOPED_TRACE(t.table);
        // Counted first because a table may already hold rows, as the locations of the fixture do.
        // The test then expects exactly one more.
        const long before = Count(t.table);
        wxString name = "O'Brien";
        // Starts at -1 so that a call which returns true without setting the key fails the check
        // for a positive one.
        long first = -1;
        ASSERT_TRUE(t.call(lookups, name, first)) << Messages();
        EXPECT_EQ(name, "O'Brien");
        EXPECT_GT(first, 0);
        EXPECT_EQ(Text(wxString::Format("SELECT [%s] FROM [%s] WHERE [%s] = %ld", t.nameColumn, t.table,
                                        t.keyColumn, first)),
                  "O'Brien");
        // Reset so that the second call must find the key itself. Other letter case has to lead to
        // the same row and not to a second one.
        long again = -1;
        ASSERT_TRUE(t.call(lookups, "o'BRIEN", again)) << Messages();
        EXPECT_EQ(again, first);
        EXPECT_EQ(Count(t.table), before + 1);
    }
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(GetOrCreateTest, EmptyNameFindsNothingAndAddsNothing) {
    for (const NamedTable& t : kNamedTables) {
        SCOPED_TRACE(t.table);
        const long before = Count(t.table);
        // A start value of 77 shows whether the key was touched. Sets clears it to 0 while the
        // others leave it alone, so callers must rely on the false result and not on the key.
        long id = 77;
        EXPECT_FALSE(t.call(lookups, "", id));
        // The wxString makes this a comparison of text; two char pointers would be compared by
        // address.
        EXPECT_EQ(id, t.table == wxString("Sets") ? 0 : 77);
        EXPECT_EQ(Count(t.table), before);
    }
}

TEST_F(GetOrCreateTest, NewLocationCarriesItsTextsAndTheCurrentCompany) {
    lookups.SetCurrentCompanyID(0);
    long id = 0;
    ASSERT_TRUE(lookups.GetOrCreateLocationID("Garage", id, "G1", "BC-9", "cold")) << Messages();
    // Joining the columns checks them all at once. A Null in one of them would make the whole
    // joined value Null, so a match also shows that each column was filled, even the company with
    // 0.
    EXPECT_EQ(Text(wxString::Format(
                  "SELECT NumberOrCode || '|' || LocationBarcode || '|' || LocationNotes || '|' || "
                  "CompanyClientID FROM BrindleLocations WHERE LocationID = %ld",
                  id)),
              "G1|BC-9|cold|0");
}

TEST_F(GetOrCreateTest, RoomWithoutLocationIsReusedUntilTheLocationHasItsOwn) {
    // Location 0 means the room belongs to no location yet.
    Run("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Kitchen', 0)");
    const long unassigned = Scalar("SELECT RoomID FROM Rooms WHERE DeptName = 'Kitchen'");
    long id = 0;
    ASSERT_TRUE(lookups.GetOrCreateRoomID("kitchen", id, ordinaryLocation, false)) << Messages();
    EXPECT_EQ(id, unassigned);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rooms"), 1);
    // The room is only borrowed: its location stays 0, so other locations can find it too.
    EXPECT_EQ(Scalar(wxString::Format("SELECT LocationID FROM Rooms WHERE RoomID = %ld", unassigned)), 0);

    // Now two rooms have the same name, and the one that belongs to the location must win over the
    // unassigned one.
    Run(wxString::Format("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Kitchen', %ld)",
                         ordinaryLocation));
    const long own =
        Scalar(wxString::Format("SELECT RoomID FROM Rooms WHERE LocationID = %ld", ordinaryLocation));
    ASSERT_TRUE(lookups.GetOrCreateRoomID("Kitchen", id, ordinaryLocation, false));
    EXPECT_EQ(id, own);
}

TEST_F(GetOrCreateTest, NewRoomBelongsToTheLocationAndCarriesTheImportMark) {
    long plain = 0, imported = 0;
    ASSERT_TRUE(lookups.GetOrCreateRoomID("Attic", plain, ordinaryLocation, false)) << Messages();
    ASSERT_TRUE(lookups.GetOrCreateRoomID("Cellar", imported, ordinaryLocation, true)) << Messages();
    EXPECT_EQ(Scalar(wxString::Format("SELECT LocationID FROM Rooms WHERE RoomID = %ld", plain)),
              ordinaryLocation);
    // The mark of a plain room may be Null or a number other than 1. IIf turns Null into 0 so that
    // Scalar has a number to return.
    EXPECT_NE(Scalar(wxString::Format(
                  "SELECT IIf(ImportID IS NULL, 0, ImportID) FROM Rooms WHERE RoomID = %ld", plain)),
              1);
    EXPECT_EQ(Scalar(wxString::Format("SELECT ImportID FROM Rooms WHERE RoomID = %ld", imported)), 1);
}

TEST_F(GetOrCreateTest, EmployeeNamesAreSplitIntoFirstAndLastName) {
    struct Case {
        const char* typed;
        const char* first;
        const char* last;
    };
    // With a comma, the part before it is the last name and the part after it the first name, both
    // trimmed. Without one, the first word is the first name and all the rest the last name, so
    // "Mary Ann Smith" gives "Mary" and "Ann Smith". A single word is a last name.
    const Case cases[] = {
        {"Smith, John", "John", "Smith"},        {"  Doe ,  Jane  ", "Jane", "Doe"},
        {"Mary Ann Smith", "Mary", "Ann Smith"}, {"Prince", "", "Prince"},
        {"Pat O'Brien", "Pat", "O'Brien"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        long id = 0;
        ASSERT_TRUE(lookups.GetOrCreateEmployeeID(c.typed, id)) << Messages();
        // The first name of "Prince" may be stored as Null, which would make the whole joined text
        // Null without the IIf.
        EXPECT_EQ(
            Text(wxString::Format("SELECT IIf(FirstName IS NULL, '', FirstName) || '|' || LastName FROM "
                                  "Employees WHERE EmployeeID = %ld",
                                  id)),
            wxString(c.first) + "|" + c.last);
        long again = 0;
        ASSERT_TRUE(lookups.GetOrCreateEmployeeID(c.typed, again));
        EXPECT_EQ(again, id);
    }
    long john = 0;
    // Both ways of writing the name split into the same pair, so this finds the row made from
    // "Smith, John" and the count stays at five, one for each case.
    ASSERT_TRUE(lookups.GetOrCreateEmployeeID("John Smith", john));
    EXPECT_EQ(john,
              Scalar("SELECT EmployeeID FROM Employees WHERE LastName = 'Smith' AND FirstName = 'John'"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Employees"), 5);
}

TEST_F(GetOrCreateTest, NewCategoryJoinsTheListAndWithTheFlagTheTree) {
    FakeCategoryTree tree;
    // The caches keep a bare pointer to this local object, so it has to be cleared again before
    // the test ends.
    lookups.GetLookupCaches().categoryTree = &tree;
    long withTree = 0, listOnly = 0;
    ASSERT_TRUE(lookups.GetOrCreateCategory("Tools", "hand tools", withTree, "T1", 5, 2, true)) << Messages();
    ASSERT_TRUE(lookups.GetOrCreateCategory("Books", "", listOnly, "", 0, 0, false));
    // Both categories enter the list, but only the one added with the flag set reaches the tree,
    // which is then sorted once.
    ASSERT_EQ(tree.names, std::vector<wxString>{"Tools"});
    EXPECT_EQ(tree.sorts, 1);
    ASSERT_EQ(tree.map.size(), 1u);
    EXPECT_EQ(tree.map[0].first, withTree);
    // A reference, not a copy, so the size check after the third call sees the list as it is then.
    const auto& list = lookups.GetLookupCaches().categories;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, withTree);
    EXPECT_EQ(list[0].description, "hand tools");
    EXPECT_EQ(list[0].lifeInYears, 5);
    EXPECT_EQ(list[1].id, listOnly);
    EXPECT_EQ(Text(wxString::Format("SELECT NumberOrCode FROM Categories WHERE CategoryID = %ld", withTree)),
              "T1");

    long existing = 0;
    // The row is found in spite of the other letter case. Even with the flag set, a found category
    // must not be added to the tree or the list again.
    ASSERT_TRUE(lookups.GetOrCreateCategory("TOOLS", "", existing, "", 0, 0, true));
    EXPECT_EQ(existing, withTree);
    EXPECT_EQ(tree.names.size(), 1u);
    EXPECT_EQ(list.size(), 2u);
    // The tree is destroyed when this function returns while the fixture still lives, so the
    // pointer must not stay behind.
    lookups.GetLookupCaches().categoryTree = nullptr;
}

TEST_F(GetOrCreateTest, AFailedLookupKeepsTheCallersKeyAndReportsTheError) {
    // Without its table the query itself fails, which is a different case from a name that is not
    // found. The caller's 42 must survive and one message must appear.
    Run("DROP TABLE Dealers");
    long id = 42;
    EXPECT_FALSE(lookups.GetOrCreateDealerID("Acme", id));
    EXPECT_EQ(id, 42);
    EXPECT_EQ(prompts.messages.size(), 1u);
}

// A loaded picture that writes a small file of its own.
class TextPicture : public CRecordPicture {
public:
    // Keeps the pointer and does not copy the text, so the text must outlive the picture. A string
    // literal does.
    explicit TextPicture(const char* text) : text_(text) {}
    // Unlike a stub that only answers true, this creates a real file, because the test looks for
    // the copied pictures on disk.
    bool SaveToFile(const wxString& path) const override {
        wxFFile file(path, "w");
        return file.IsOpened() && file.Write(wxString(text_));
    }

private:
    const char* text_;
};

TEST_F(GetOrCreateTest, CopiedVehicleGetsANewKeyItsValuesAndPictures) {
    Run("INSERT INTO Vehicles (VehicleMake, VehicleModel, VehicleYear, VehicleLicenseNumber) VALUES ('Ford', "
        "'T', "
        "1927, 'AB-1')");
    CVehicleSet source(Db());
    ASSERT_TRUE(source.OpenByID(Scalar("SELECT VehicleID FROM Vehicles")));
    // Loads one picture more than is copied: numbers 1 to 4 get files under the new key, and
    // number 5 must not.
    for (int n = 1; n <= 5; ++n)
        source.SetCachedImage(n, std::make_unique<TextPicture>("picture"));
    // Remembered because the copy must not change the key of the source record.
    const long sourceId = source.m_VehicleID;

    // Emptied so that the single entry found afterwards can only be the copy.
    lookups.GetLookupCaches().vehicles.clear();
    long copy = 0;
    ASSERT_TRUE(lookups.AddVehicleRecord(source, copy)) << Messages();
    EXPECT_NE(copy, sourceId);
    EXPECT_EQ(source.m_VehicleID, sourceId);
    EXPECT_EQ(Text(wxString::Format("SELECT VehicleMake || VehicleModel || VehicleYear FROM Vehicles WHERE "
                                    "VehicleID = %ld",
                                    copy)),
              "FordT1927");
    const wxString folder = dir.File("Pictures") + "/";
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(wxFileExists(folder + wxString::Format("Vehicle%ld(%d).jpg", copy, n))) << n;
    EXPECT_FALSE(wxFileExists(folder + wxString::Format("Vehicle%ld(5).jpg", copy)));
    ASSERT_EQ(lookups.GetLookupCaches().vehicles.size(), 1u);
    EXPECT_EQ(lookups.GetLookupCaches().vehicles[0].id, copy);
    // The cached name is put together as year, make, model and licence number.
    EXPECT_EQ(lookups.GetLookupCaches().vehicles[0].name, "1927 Ford T AB-1");
}

TEST_F(GetOrCreateTest, CopiedSetGetsANewKey) {
    Run("INSERT INTO Sets (Name, Description) VALUES ('Stamps', 'old')");
    CSetsSet source(Db());
    // The table holds one row, so the query without a condition gives exactly its key.
    ASSERT_TRUE(source.OpenByID(Scalar("SELECT NameId FROM Sets")));
    long copy = 0;
    ASSERT_TRUE(lookups.AddSetRecord(source, copy)) << Messages();
    EXPECT_NE(copy, source.m_NameId);
    // The two texts are joined without a separator, so "Stamps" and "old" give "Stampsold".
    EXPECT_EQ(Text(wxString::Format("SELECT Name || Description FROM Sets WHERE NameId = %ld", copy)),
              "Stampsold");
}

} // namespace
