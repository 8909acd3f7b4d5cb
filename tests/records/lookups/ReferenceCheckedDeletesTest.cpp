/*
 * Runs the application's checked deletes against a real data file, with queued answers in place of
 * message boxes. For the simple lookup tables a delete first counts the items that refer to the
 * row: any reference, or a failed count, ends in a notice, and only an unreferenced row leads to
 * the question. The same path is then taken through DeleteCurrent() of each record set. Locations
 * work differently: their items are deleted with them after a warning, and either everything goes
 * or nothing does. An answer must be queued before the call that asks for it.
 */
#include "tests/records/lookups/LookupTestDoubles.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "platform/dao/DaoDatabase.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/SetsSet.h"
#include "records/lookups/VehicleSet.h"

#include <functional>
#include <memory>
#include <wx/ffile.h>
#include <wx/filefn.h>

using namespace testing_support;

namespace {

class ReferenceCheckedDeletesTest : public LookupsDataFileTest {};

// A set opened on the row of that key; null when it has none.
template <class Set> std::unique_ptr<CDisplayRecord> Opened(CDaoDatabase* db, long id) {
    // The result is returned as the common base class, so one table of cases can hold sets of
    // different types.
    auto set = std::make_unique<Set>(db);
    if (!set->OpenByID(id))
        return nullptr;
    return set;
}

struct Family {
    const char* table;
    const char* nameColumn;
    const char* keyColumn;
    // A pointer to a member function, which lets one loop call every delete as
    // (lookups.*f.remove)(id, name).
    bool (CLookupApp::*remove)(long, const wxString&);
};

const Family kFamily[] = {
    {"Dealers", "DealerName", "DealerId", &CLookupApp::DeleteDealerIfUnused},
    {"Customers", "CustomerName", "CustomerID", &CLookupApp::DeleteCustomerIfUnused},
    {"Manufacturers", "CompanyName", "CompanyID", &CLookupApp::DeleteManufacturerIfUnused},
    {"Insurers", "InsurerName", "InsurerID", &CLookupApp::DeleteInsurerIfUnused},
    {"Sets", "Name", "NameId", &CLookupApp::DeleteSetIfUnused},
    {"Employees", "LastName", "EmployeeID", &CLookupApp::DeleteEmployeeIfUnused},
    {"Vehicles", "VehicleMake", "VehicleID", &CLookupApp::DeleteVehicleIfUnused},
};

TEST_F(ReferenceCheckedDeletesTest, UnreferencedRowGoesOnYesAndStaysOnNoOrAClosedBox) {
    // Items with no reference at all (Null columns) block nothing.
    AddItem(ordinaryLocation);
    // One row per table passes through all three answers. No and Cancel have to come first,
    // because Yes removes the row.
    for (const Family& f : kFamily) {
        SCOPED_TRACE(f.table);
        Run(wxString::Format("INSERT INTO [%s] ([%s]) VALUES ('Kept')", f.table, f.nameColumn));
        const long kept = Scalar(wxString::Format("SELECT MAX([%s]) FROM [%s]", f.keyColumn, f.table));
        // Clearing the messages here makes the count of one below cover this table's first
        // question alone.
        prompts.messages.clear();
        prompts.QueueAnswer(IDNO);
        EXPECT_FALSE((lookups.*f.remove)(kept, "Kept"));
        EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM [%s] WHERE [%s] = %ld", f.table, f.keyColumn,
                                          kept)),
                  1);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, "Are you sure you want to delete 'Kept'?");

        // A box closed by Escape or its title bar keeps the row too.
        prompts.QueueAnswer(IDCANCEL);
        EXPECT_FALSE((lookups.*f.remove)(kept, "Kept"));
        EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM [%s] WHERE [%s] = %ld", f.table, f.keyColumn,
                                          kept)),
                  1);

        prompts.QueueAnswer(IDYES);
        EXPECT_TRUE((lookups.*f.remove)(kept, "Kept")) << Messages();
        EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM [%s] WHERE [%s] = %ld", f.table, f.keyColumn,
                                          kept)),
                  0);
    }
}

// Three items refer to each row: an ordinary, a deleted and a disposed one. The refusal must say
// 3; a count that passed over deleted and disposed items would say 1 and let a row go that they
// still need.
TEST_F(ReferenceCheckedDeletesTest, ReferencedRowIsRefusedWithItsCountWhereverTheItemLies) {
    struct Case {
        const char* table;
        const char* nameColumn;
        const char* keyColumn;
        const char* assetsColumn; // the item column that refers to the row
        bool (CLookupApp::*remove)(long, const wxString&);
        const char* refusal;
    };
    // Customers and Sets appear twice because items refer to them through more than one column,
    // and a reference in either column must block the delete.
    const Case cases[] = {
        {"Dealers", "DealerName", "DealerId", "DealerId", &CLookupApp::DeleteDealerIfUnused,
         "Acme cannot be deleted as it is referenced by 3 record(s)"},
        {"Customers", "CustomerName", "CustomerID", "CustomerID", &CLookupApp::DeleteCustomerIfUnused,
         "Acme cannot be deleted as it is referenced by 3 record(s)"},
        {"Customers", "CustomerName", "CustomerID", "AssignedToCustomer", &CLookupApp::DeleteCustomerIfUnused,
         "Acme cannot be deleted as it is referenced by 3 record(s)"},
        {"Manufacturers", "CompanyName", "CompanyID", "CompanyID", &CLookupApp::DeleteManufacturerIfUnused,
         "Acme cannot be deleted as it is referenced by 3 record(s)"},
        {"Insurers", "InsurerName", "InsurerID", "InsurerID", &CLookupApp::DeleteInsurerIfUnused,
         "Acme cannot be deleted as it is referenced by 3 record(s)"},
        {"Sets", "Name", "NameId", "SetId", &CLookupApp::DeleteSetIfUnused,
         "Acme cannot be deleted as it is referenced by 3 record(s)"},
        {"Sets", "Name", "NameId", "SetId3", &CLookupApp::DeleteSetIfUnused,
         "Acme cannot be deleted as it is referenced by 3 record(s)"},
        {"Employees", "LastName", "EmployeeID", "AssignedToEmployee", &CLookupApp::DeleteEmployeeIfUnused,
         "This employee cannot be deleted as it is referenced by 3 record(s)"},
        {"Vehicles", "VehicleMake", "VehicleID", "AssignedToVehicle", &CLookupApp::DeleteVehicleIfUnused,
         "This Vehicle cannot be deleted as it is referenced by 3 record(s)"},
    };
    for (const Case& c : cases) {
        // The column is part of the trace because the table alone would not tell the two Customers
        // or the two Sets cases apart.
        SCOPED_TRACE(std::string(c.table) + "." + c.assetsColumn);
        Run(wxString::Format("INSERT INTO [%s] ([%s]) VALUES ('Acme')", c.table, c.nameColumn));
        const long id = Scalar(wxString::Format("SELECT MAX([%s]) FROM [%s]", c.keyColumn, c.table));
        AddItem(ordinaryLocation, c.assetsColumn, id);
        AddItem(deletedLocation, c.assetsColumn, id);
        AddItem(disposedLocation, c.assetsColumn, id);
        prompts.messages.clear();
        EXPECT_FALSE((lookups.*c.remove)(id, "Acme"));
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, c.refusal);
        // The mask leaves only the button type, without icon bits. MB_OK means a plain notice, so
        // the user was never offered the delete.
        EXPECT_EQ(prompts.messages[0].style & MB_TYPEMASK, MB_OK);
        EXPECT_EQ(
            Scalar(wxString::Format("SELECT COUNT(*) FROM [%s] WHERE [%s] = %ld", c.table, c.keyColumn, id)),
            1);
        // The items are removed so that the next case starts with none but its own three.
        Run("DELETE FROM Assets");
    }
}

TEST_F(ReferenceCheckedDeletesTest, AFailedCountIsReportedAndNothingIsAsked) {
    Run("INSERT INTO Dealers (DealerName) VALUES ('Acme')");
    // Without the items table the references cannot be counted. An unknown count has to stop the
    // delete just as a found reference does.
    Run("DROP TABLE Assets");
    EXPECT_FALSE(lookups.DeleteDealerIfUnused(1, "Acme"));
    ASSERT_EQ(prompts.messages.size(), 1u);
    // The single message is a notice with an OK button, so the question did not follow the failed
    // count.
    EXPECT_EQ(prompts.messages[0].style & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Dealers"), 1);
}

TEST_F(ReferenceCheckedDeletesTest, DeleteOfTheCurrentRowOfEverySetGoesThroughTheCheck) {
    // Each set hands its key and its display name to the application's checked delete.
    struct Case {
        const char* table;
        // The doubled quote is SQL's way to write one apostrophe, so the stored name is O'Brien.
        // Such a name has to pass through the check and its messages unharmed.
        const char* insert;
        const char* reference;
        // Opens the matching set type on a key; each case supplies a lambda, as the types differ.
        std::function<std::unique_ptr<CDisplayRecord>(CDaoDatabase*, long)> open;
        const char* refusal;
    } cases[] = {
        {"Customers", "INSERT INTO Customers (CustomerName) VALUES ('O''Brien')", "AssignedToCustomer",
         [](CDaoDatabase* db, long id) { return Opened<CCustomersSet>(db, id); },
         "O'Brien cannot be deleted as it is referenced by 1 record(s)"},
        {"Dealers", "INSERT INTO Dealers (DealerName) VALUES ('O''Brien')", "DealerId",
         [](CDaoDatabase* db, long id) { return Opened<CDealersSet>(db, id); },
         "O'Brien cannot be deleted as it is referenced by 1 record(s)"},
        {"Insurers", "INSERT INTO Insurers (InsurerName) VALUES ('O''Brien')", "InsurerID",
         [](CDaoDatabase* db, long id) { return Opened<CInsurersSet>(db, id); },
         "O'Brien cannot be deleted as it is referenced by 1 record(s)"},
        {"Manufacturers", "INSERT INTO Manufacturers (CompanyName) VALUES ('O''Brien')", "CompanyID",
         [](CDaoDatabase* db, long id) { return Opened<CManufacturersSet>(db, id); },
         "O'Brien cannot be deleted as it is referenced by 1 record(s)"},
        {"Sets", "INSERT INTO Sets (Name) VALUES ('O''Brien')", "SetId",
         [](CDaoDatabase* db, long id) { return Opened<CSetsSet>(db, id); },
         "O'Brien cannot be deleted as it is referenced by 1 record(s)"},
        {"Employees", "INSERT INTO Employees (LastName) VALUES ('O''Brien')", "AssignedToEmployee",
         [](CDaoDatabase* db, long id) { return Opened<CEmployeesSet>(db, id); },
         "This employee cannot be deleted as it is referenced by 1 record(s)"},
        {"Vehicles", "INSERT INTO Vehicles (VehicleMake) VALUES ('O''Brien')", "AssignedToVehicle",
         [](CDaoDatabase* db, long id) { return Opened<CVehicleSet>(db, id); },
         "This Vehicle cannot be deleted as it is referenced by 1 record(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        prompts.messages.clear();
        Run(c.insert);
        // ROWID is SQLite's own row number and equals an integer primary key, so no key column has
        // to be named for each table.
        const long id = Scalar(wxString::Format("SELECT MAX(%s) FROM %s", "ROWID", c.table));
        AddItem(ordinaryLocation, c.reference, id);
        std::unique_ptr<CDisplayRecord> set = c.open(Db(), id);
        // This must be an ASSERT, since the set is used right after it.
        ASSERT_TRUE(set) << Messages();
        EXPECT_FALSE(set->DeleteCurrent());
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, c.refusal);
        // With the reference gone, the same set, still open on the same row, must now be able to
        // delete it.
        Run("DELETE FROM Assets");
        prompts.QueueAnswer(IDYES);
        EXPECT_TRUE(set->DeleteCurrent()) << Messages();
        // The messages were not cleared in between, so the refusal is the first and the question
        // the second.
        ASSERT_EQ(prompts.messages.size(), 2u);
        // The question names the row for every table, even for employees and vehicles, whose
        // refusals leave the name out.
        EXPECT_NE(prompts.messages[1].text.Find("O'Brien"), wxNOT_FOUND) << prompts.messages[1].text;
        // This counts the whole table, so it also relies on the inserted row having been the only
        // one.
        EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM %s", c.table)), 0);
        set->Close();
    }
}

class DeleteLocationTest : public LookupsDataFileTest {
protected:
    void SetUp() override {
        LookupsDataFileTest::SetUp();
        // The cache holds a bare pointer to this fixture's member. The base SetUp() runs first, as
        // the lookups and the data file belong to it.
        lookups.GetLookupCaches().locationNodes = &nodes;
        Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Shed', 0)");
        shed = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Shed'");
    }
    // The nodes are destroyed before the members of the base class, so the pointer is taken back
    // while both still exist.
    void TearDown() override { lookups.GetLookupCaches().locationNodes = nullptr; }

    // An item in the location with a notebook entry, a file, a depreciation row and a picture.
    long AddFullItem(long locationId) {
        AddItem(locationId);
        const long id = Scalar("SELECT MAX(ID) FROM Assets");
        Run(wxString::Format(
            "INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description) VALUES (%ld, 0, 'n')",
            id));
        Run(wxString::Format(
            "INSERT INTO Attachments (ParentItemID, AttachmentType, Path) VALUES (%ld, 0, 'p')", id));
        Run(wxString::Format("INSERT INTO DepreciationInfo (AssetID) VALUES (%ld)", id));
        // The temporary file object closes at the end of the statement, so the picture is complete
        // on disk before the test goes on.
        wxFFile(Picture(id), "w").Write(wxString("jpg"));
        return id;
    }
    // Item 7, for example, has the picture "Asset7(1).jpg" in the Pictures folder.
    wxString Picture(long id) { return dir.File("Pictures") + wxString::Format("/Asset%ld(1).jpg", id); }
    // Adds up the rows in the three dependent tables: 3 for an untouched item from AddFullItem, 0
    // when all of them are gone.
    long Belonging(long id) {
        return Scalar(wxString::Format("SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID = %ld", id)) +
               Scalar(wxString::Format("SELECT COUNT(*) FROM Attachments WHERE ParentItemID = %ld", id)) +
               Scalar(wxString::Format("SELECT COUNT(*) FROM DepreciationInfo WHERE AssetID = %ld", id));
    }

    FakeLocationNodes nodes;
    long shed = 0;
};

// No answer is queued, since a location without items must not ask anything here.
TEST_F(DeleteLocationTest, EmptyLocationGoesWithoutAFurtherQuestion) {
    EXPECT_TRUE(lookups.DeleteLocationAndAssets(shed, "Shed")) << Messages();
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM BrindleLocations WHERE LocationID = %ld", shed)),
              0);
    // The location nodes are told of the deleted ID exactly once.
    EXPECT_EQ(nodes.deleted, std::vector<long>{shed});
}

TEST_F(DeleteLocationTest, ItemsGoWithEverythingThatBelongsToThemAfterTheWarning) {
    const long gone = AddFullItem(shed);
    // An equal item in another location serves as the control: its row, its three dependent rows
    // and its picture must all survive.
    const long stays = AddFullItem(ordinaryLocation);
    prompts.QueueAnswer(IDYES);
    EXPECT_TRUE(lookups.DeleteLocationAndAssets(shed, "Shed")) << Messages();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(prompts.messages[0].text.Find("'Shed' holds 1 item(s)"), wxNOT_FOUND) << Messages();
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Assets WHERE ID = %ld", gone)), 0);
    EXPECT_EQ(Belonging(gone), 0);
    EXPECT_FALSE(wxFileExists(Picture(gone)));
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Assets WHERE ID = %ld", stays)), 1);
    EXPECT_EQ(Belonging(stays), 3);
    EXPECT_TRUE(wxFileExists(Picture(stays)));
    EXPECT_EQ(nodes.deleted, std::vector<long>{shed});
}

// The warning comes before any change, so No leaves the item and its dependent rows as they were,
// and the nodes hear nothing.
TEST_F(DeleteLocationTest, DecliningTheWarningChangesNothing) {
    const long item = AddFullItem(shed);
    prompts.QueueAnswer(IDNO);
    EXPECT_FALSE(lookups.DeleteLocationAndAssets(shed, "Shed"));
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Assets WHERE ID = %ld", item)), 1);
    EXPECT_EQ(Belonging(item), 3);
    EXPECT_TRUE(nodes.deleted.empty());
}

TEST_F(DeleteLocationTest, AFailureLeavesItemsAndLocationInPlace) {
    const long item = AddFullItem(shed);
    // The location row cannot go: the delete of the items must not stay either.
    Run("CREATE TRIGGER KeepLocations BEFORE DELETE ON BrindleLocations BEGIN SELECT RAISE(ABORT, 'kept'); "
        "END");
    // The warning is accepted, so the delete really starts. The trigger's ABORT undoes only the
    // statement that fired it, so item rows deleted earlier come back only if the whole step is
    // rolled back.
    prompts.QueueAnswer(IDYES);
    EXPECT_FALSE(lookups.DeleteLocationAndAssets(shed, "Shed"));
    // The two messages are the warning and the report of the failure.
    EXPECT_EQ(prompts.messages.size(), 2u) << Messages();
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Assets WHERE ID = %ld", item)), 1);
    EXPECT_EQ(Belonging(item), 3);
    // A rollback restores rows but not files, so pictures may be removed only once the database
    // delete has succeeded.
    EXPECT_TRUE(wxFileExists(Picture(item)));
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM BrindleLocations WHERE LocationID = %ld", shed)),
              1);
    // The nodes may hear of the delete only after it has succeeded; otherwise they would drop a
    // location that still exists.
    EXPECT_TRUE(nodes.deleted.empty());
}

} // namespace
