// What the item row definer notes of the members its values read: for every name it asks, a row
// read with only the noted members gives the value the whole row gives. The rows hold a value
// in every column and in every looked-up record, different from row to row, so that a member
// left out of the note shows as a different value.
#include "domain/reports/feed/CaptionNames.h"
#include "domain/reports/feed/FeedValues.h"
#include "domain/reports/feed/ItemFeed.h"
#include "domain/reports/feed/ReportFeed.h"
#include "tests/domain/reports/feed/FeedTestSupport.h"

#include "data/datafile/AssetsColumns.h"
#include "records/items/ItemsSet.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace feed_test;

class ItemRowReadsTest : public FeedTest {
protected:
    // A row whose every Assets column holds a value of its kind, different for each row, and
    // whose keys name looked-up records of its own.
    long AddFullItem(int row) {
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName) VALUES ('row %d')", row));
        const long id = Scalar("SELECT MAX(ID) FROM Assets");
        wxString sets;
        int k = 0;
        for (const AssetsColumnInfo& c : kItemsSetColumns) {
            ++k;
            if (c.IsJoined() || wxString(c.name) == "ID")
                continue;
            wxString value;
            switch (c.kind) {
            case AssetsColumnKind::Text:
                value = wxString::Format("'t%d r%d'", k, row);
                break;
            case AssetsColumnKind::Long:
                value = wxString::Format("%d", 1000 * row + k);
                break;
            case AssetsColumnKind::Bool:
                value = row % 2 ? "0" : "-1";
                break;
            case AssetsColumnKind::DateTime:
                value = wxString::Format("%d", 40000 + 100 * row + k);
                break;
            case AssetsColumnKind::Currency:
                value = wxString::Format("%d.25", 10 * row + k);
                break;
            case AssetsColumnKind::Double:
                value = wxString::Format("%d.5", row + k);
                break;
            }
            sets += (sets.empty() ? "" : ", ") + wxString("[") + c.name + "] = " + value;
        }
        Run(wxString::Format("UPDATE Assets SET %s WHERE ID = %ld", sets, id));
        struct Lookup {
            const char* column; // of Assets
            const char* insert; // a record of the looked-up table, %d the row
            const char* key;    // its key
        } const lookups[] = {
            {"LocationID", "INSERT INTO BrindleLocations (LocationName, Type) VALUES ('place %d', 0)",
             "SELECT MAX(LocationID) FROM BrindleLocations"},
            {"RoomID", "INSERT INTO Rooms (DeptName) VALUES ('room %d')", "SELECT MAX(RoomID) FROM Rooms"},
            {"CategoryID", "INSERT INTO Categories (CategoryName) VALUES ('kind %d')",
             "SELECT MAX(CategoryID) FROM Categories"},
            {"DealerId", "INSERT INTO Dealers (DealerName) VALUES ('dealer %d')",
             "SELECT MAX(DealerId) FROM Dealers"},
            {"CustomerID", "INSERT INTO Customers (CustomerName) VALUES ('buyer %d')",
             "SELECT MAX(CustomerID) FROM Customers"},
            {"AssignedToCustomer",
             "INSERT INTO Customers (CustomerName, Phone) VALUES ('holder %d', '555-%d')",
             "SELECT MAX(CustomerID) FROM Customers"},
            {"CompanyID", "INSERT INTO Manufacturers (CompanyName) VALUES ('maker %d')",
             "SELECT MAX(CompanyID) FROM Manufacturers"},
            {"InsurerID", "INSERT INTO Insurers (InsurerName) VALUES ('insurer %d')",
             "SELECT MAX(InsurerID) FROM Insurers"},
            {"DisposalMethod", "INSERT INTO DisposalMethods (DisposalMethodName) VALUES ('way %d')",
             "SELECT MAX(DisposalMethodID) FROM DisposalMethods"},
            {"AssignedToEmployee",
             "INSERT INTO Employees (LastName, FirstName) VALUES ('worker %d', 'first %d')",
             "SELECT MAX(EmployeeID) FROM Employees"},
            {"AssignedToVehicle", "INSERT INTO Vehicles (VehicleMake, VIN) VALUES ('van %d', 'vin %d')",
             "SELECT MAX(VehicleID) FROM Vehicles"},
            {"SetId", "INSERT INTO Sets (Name) VALUES ('set %d')", "SELECT MAX(NameId) FROM Sets"},
            {"SetId2", "INSERT INTO Sets (Name) VALUES ('second set %d')", "SELECT MAX(NameId) FROM Sets"},
            {"SetId3", "INSERT INTO Sets (Name) VALUES ('third set %d')", "SELECT MAX(NameId) FROM Sets"},
        };
        for (const Lookup& l : lookups) {
            wxString insert = l.insert;
            insert.Replace("%d", wxString::Format("%d", row));
            Run(insert);
            Run(wxString::Format("UPDATE Assets SET [%s] = %ld WHERE ID = %ld", l.column, Scalar(l.key), id));
        }
        return id;
    }
    // Without a project every name is used: the names the definer defines for the first row of
    // the statement.
    std::vector<wxString> EveryDefinedName(const wxString& sql) {
        std::vector<wxString> names;
        CItemsSet item(Db());
        item.Open(dbOpenDynaset, sql, dbSeeChanges);
        feed::DefineItemVariables(job, item, {});
        for (const reportlib::JobValue& value : Contents().variables)
            names.push_back(value.name);
        return names;
    }
};

TEST_F(ItemRowReadsTest, ARowReadWithTheNotedMembersGivesEveryNameItsValue) {
    const long first = AddFullItem(1);
    const long second = AddFullItem(2);
    const wxString sql =
        ItemsSelectSQL() +
        wxString::Format(" WHERE [Assets].[ID] IN (%ld, %ld) ORDER BY [Assets].[ID]", first, second);

    const std::vector<wxString> names = EveryDefinedName(sql);
    ASSERT_GT(names.size(), 300u);

    std::vector<std::string> noted;
    for (const wxString& name : names) {
        ASSERT_TRUE(StartPrintUsing(job, dir.File("Uses.lst"), {name})) << name;
        CItemsSet item(Db());
        item.Open(dbOpenDynaset, sql, dbSeeChanges);
        feed::RowReads reads;
        feed::ReportFeedContext context;
        context.reads = &reads;
        feed::DefineItemVariables(job, item, context);
        if (reads.wholeRow) {
            reportlib::EndPrint(job, 0);
            continue;
        }
        noted.push_back(name.utf8_string());
        item.ReadOnlyFields(reads.members);
        item.MoveNext();
        feed::DefineItemVariables(job, item, {});
        const std::string fromNoted = VariableOf(name);
        item.ReadAllFields();
        feed::DefineItemVariables(job, item, {});
        EXPECT_EQ(fromNoted, VariableOf(name)) << name;
        EXPECT_NE(fromNoted, "-") << name;
        reportlib::EndPrint(job, 0);
    }
    // The names of a typical list report are among those whose members are noted.
    for (const char* name : {"Asset.Description", "Asset.AssetNum", "Asset.Location", "Asset.DatePurchased",
                             "Asset.TotalCost", "Asset.Quantity", "Asset.UserField1", "Customer.Name"})
        EXPECT_NE(std::find(noted.begin(), noted.end(), name), noted.end()) << name;
}

// A print's plan, with the run's caption names, passes over the questions its project reads
// nothing of and keeps a value whose member holds the same: for every name alone, each row of a
// walk (two rows that differ in every column, then the second again) gives the name the value
// that the definer without a plan gives that row in the same print.
TEST_F(ItemRowReadsTest, APlannedWalkGivesEveryNameTheValueOfEachRow) {
    const long first = AddFullItem(1);
    const long second = AddFullItem(2);
    const wxString sql =
        ItemsSelectSQL() + wxString::Format(" WHERE [Assets].[ID] IN (%ld, %ld)", first, second);
    const long walk[] = {first, second, second};
    const std::vector<wxString> names = EveryDefinedName(sql);
    ASSERT_GT(names.size(), 300u);

    const feed::CaptionNames captions = feed::CaptionNames::Build();
    for (const wxString& name : names) {
        const auto walked = [&](feed::NamePlan* plan) {
            std::vector<std::string> values;
            EXPECT_TRUE(StartPrintUsing(job, dir.File("Uses.lst"), {name})) << name;
            feed::ReportFeedContext context;
            if (plan) {
                plan->KeepNamesIn(&captions, &captions + 1);
                context.names = &captions;
                context.itemPlan = plan;
            }
            CItemsSet item(Db());
            item.Open(dbOpenDynaset, sql, dbSeeChanges);
            for (const long id : walk) {
                EXPECT_TRUE(item.FindFirst(wxString::Format("[ID] = %ld", id)));
                feed::DefineItemVariables(job, item, context);
                values.push_back(VariableOf(name));
            }
            reportlib::EndPrint(job, 0);
            return values;
        };
        const std::vector<std::string> unplanned = walked(nullptr);
        feed::NamePlan plan;
        EXPECT_EQ(walked(&plan), unplanned) << name;
        // The walk changes the values of a typical list report's names.
        for (const char* changing : {"Asset.Description", "Asset.AssetNum", "Asset.Location",
                                     "Asset.DatePurchased", "Asset.TotalCost"})
            if (name == changing)
                EXPECT_NE(unplanned.front(), unplanned.back()) << name;
    }
}

} // namespace
