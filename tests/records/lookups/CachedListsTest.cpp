/*
 * Fills the cached lists of the lookups from a data file and compares them with what the rows and
 * the company's settings should give. Sections, statuses, conditions and assigned-to texts are
 * gathered from columns of Assets, leaving out items in Deleted Items; sections and statuses are
 * then extended with the company's strings. Categories, employees and vehicles are loaded row by
 * row from their own tables. A test writes its rows first and loads afterwards, because a list
 * shows the table as it was at the load.
 */
#include "core/app/AppCore.h"
#include "tests/records/lookups/LookupTestDoubles.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "records/lookups/LookupCaches.h"

#include <algorithm>

using namespace testing_support;

namespace {

class CachedListsTest : public LookupsDataFileTest {
protected:
    // The value is pasted in as an SQL literal, so callers bring their own quotes. That is what
    // lets them pass NULL as well as an empty text.
    void AddItemWith(long locationId, const wxString& column, const wxString& value) {
        Run(wxString::Format(
            "INSERT INTO Assets (DescriptiveName, LocationID, [%s]) VALUES ('item', %ld, %s)", column,
            locationId, value));
    }
    // Copies the list into a vector, which can be compared with the expected values in one step.
    static std::vector<wxString> Of(const wxArrayString& list) { return {list.begin(), list.end()}; }
};

// The order matters, as the lists are compared element by element. "On Loan" is not among them,
// because the load itself adds it at the end.
const std::vector<wxString> kDefaultStatuses = {
    "Checked Out",    "Checked In", "In Use",  "ACTIVE", "INACTIVE", "In Storage",       "Loaned Out",
    "Out for Repair", "Assigned",   "Missing", "Stolen", "Reserved", "Awaiting Disposal"};

TEST_F(CachedListsTest, WithoutItemsTheListsHoldTheCompanysValuesAndTheBuiltInStatuses) {
    // Removes the items so that nothing but the company's strings and the built-in statuses can
    // reach the lists.
    Run("DELETE FROM Assets");
    // The strings are split at the semicolons and empty parts dropped, so this gives just Office
    // and Garden.
    core.SetCompanySectionStrings("Office;;Garden;");
    EXPECT_TRUE(lookups.LoadSectionList());
    EXPECT_TRUE(lookups.LoadStatusList());
    EXPECT_TRUE(lookups.LoadConditionList());
    EXPECT_TRUE(lookups.LoadAssignedToList());
    EXPECT_EQ(Of(lookups.GetSectionList()), (std::vector<wxString>{"Office", "Garden"}));
    std::vector<wxString> statuses = kDefaultStatuses;
    statuses.push_back("On Loan");
    EXPECT_EQ(Of(lookups.GetStatusList()), statuses);
    EXPECT_EQ(lookups.GetCompanyStatusStrings().BeforeFirst(';'), "Checked Out");
    EXPECT_TRUE(lookups.GetLookupCaches().conditions.empty());
    EXPECT_TRUE(lookups.GetLookupCaches().assignedTo.empty());

    lookups.SetCompanyStatusStrings("Boxed;");
    EXPECT_TRUE(lookups.LoadStatusList());
    // The company's own strings replace the built-in statuses, but "In Use" and "On Loan" are
    // still added when absent. In the first load "In Use" was already there and was not repeated.
    EXPECT_EQ(Of(lookups.GetStatusList()), (std::vector<wxString>{"Boxed", "In Use", "On Loan"}));
}

TEST_F(CachedListsTest, ItemValuesComeFirstWithoutDeletedItemsEmptiesOrRepeats) {
    AddItemWith(ordinaryLocation, "Section", "'Attic'");
    // Disposed items still count for the lists; only the deleted location on the next line is left
    // out.
    AddItemWith(disposedLocation, "Section", "'Basement'");
    AddItemWith(deletedLocation, "Section", "'Trash'");
    AddItemWith(ordinaryLocation, "Section", "''");
    AddItemWith(ordinaryLocation, "Section", "NULL");
    // An item without any location is skipped as well, so its section must not turn up.
    Run("INSERT INTO Assets (DescriptiveName, Section) VALUES ('no location', 'Nowhere')");
    // The item's spelling comes first and wins: "in use" stays as written and keeps "In Use" from
    // being added later.
    AddItemWith(ordinaryLocation, "Status", "'in use'");
    core.SetCompanySectionStrings("ATTIC;Porch");
    lookups.SetCompanyStatusStrings("Broken;");
    lookups.LoadSectionList();
    lookups.LoadStatusList();
    std::vector<wxString> sections = Of(lookups.GetSectionList());
    // Sorts only the two values that came from items, whose order is not what this test is about.
    // Porch has to stand third by itself, since company strings follow the items' values.
    std::sort(sections.begin(), sections.begin() + 2);
    EXPECT_EQ(sections, (std::vector<wxString>{"Attic", "Basement", "Porch"}));
    EXPECT_EQ(Of(lookups.GetStatusList()), (std::vector<wxString>{"in use", "Broken", "On Loan"}));
}

// The lists are read from the columns' indexes one value at a time: each value once whatever its
// case, in the column's order, items in Deleted Items left out even when they hold most of a value.
TEST_F(CachedListsTest, ConditionsAreListedOnceEachInTheirOrder) {
    // Of values that differ only in case, the spelling inserted first is expected: worn and Good.
    // The last two are the same word with a small and a capital umlaut, so case must be ignored
    // beyond ASCII too.
    for (const char* condition :
         {"worn", "Good", "GOOD", "as new", "Worn", "\xc3\xa4ltlich", "\xc3\x84LTLICH"})
        AddItemWith(ordinaryLocation, "Condition", wxString::FromUTF8(std::string("'") + condition + "'"));
    // This value is held by deleted items alone, so it must be missing from the list.
    for (int i = 0; i < 3; ++i)
        AddItemWith(deletedLocation, "Condition", "'broken'");
    AddItemWith(ordinaryLocation, "Condition", "''");
    EXPECT_TRUE(lookups.LoadConditionList());
    std::vector<wxString> listed = Of(lookups.GetLookupCaches().conditions);
    EXPECT_EQ(listed,
              (std::vector<wxString>{"as new", "Good", "worn", wxString::FromUTF8("\xc3\xa4ltlich")}));
}

TEST_F(CachedListsTest, AssignedToListSkipsAssignedItemsAndIsSorted) {
    Run(wxString::Format(
        "INSERT INTO Assets (DescriptiveName, LocationID, PresentLocation) VALUES ('a', %ld, 'Shelf')",
        ordinaryLocation));
    // An employee of 0 and a customer of 1246576928 both mean nobody, so this item counts as
    // unassigned and its text is listed.
    Run(wxString::Format(
        "INSERT INTO Assets (DescriptiveName, LocationID, PresentLocation, AssignedToEmployee, "
        "AssignedToCustomer) VALUES ('b', %ld, 'Desk', 0, 1246576928)",
        ordinaryLocation));
    // A real employee key here, and a real customer key in the next row, each suffice to keep the
    // item's text out.
    Run(wxString::Format(
        "INSERT INTO Assets (DescriptiveName, LocationID, PresentLocation, AssignedToEmployee) "
        "VALUES ('c', %ld, 'Car', 4)",
        ordinaryLocation));
    Run(wxString::Format(
        "INSERT INTO Assets (DescriptiveName, LocationID, PresentLocation, AssignedToCustomer) "
        "VALUES ('d', %ld, 'Client', 2)",
        ordinaryLocation));
    EXPECT_TRUE(lookups.LoadAssignedToList());
    // Shelf was inserted before Desk, so the result shows sorting and not insertion order.
    EXPECT_EQ(Of(lookups.GetLookupCaches().assignedTo), (std::vector<wxString>{"Desk", "Shelf"}));
}

TEST_F(CachedListsTest, AddersTestDuplicatesOnlyWhereTheyShould) {
    lookups.SetCompanyStatusStrings("Boxed;");
    lookups.LoadStatusList();
    const size_t statuses = lookups.GetStatusList().size();
    // Neither a value that differs only in case nor an empty one may lengthen the list.
    lookups.AddStatusIfMissing("BOXED");
    lookups.AddStatusIfMissing("");
    EXPECT_EQ(lookups.GetStatusList().size(), statuses);
    lookups.AddStatusIfMissing("Lent");
    EXPECT_EQ(lookups.GetStatusList().Last(), "Lent");
    lookups.AddSectionIfMissing("Hall");
    lookups.AddSectionIfMissing("hall");
    // The section list was never loaded in this test, so the one entry is Hall and its lower-case
    // repeat was refused.
    EXPECT_EQ(lookups.GetSectionList().size(), 1u);

    lookups.AddConditionString("Good");
    // The condition adder does not look for duplicates, so the repeat is kept. Empty texts are
    // dropped by both of these adders.
    lookups.AddConditionString("Good");
    lookups.AddConditionString("");
    lookups.AddAssignedToString("Desk");
    lookups.AddAssignedToString("");
    EXPECT_EQ(Of(lookups.GetLookupCaches().conditions), (std::vector<wxString>{"Good", "Good"}));
    EXPECT_EQ(Of(lookups.GetLookupCaches().assignedTo), (std::vector<wxString>{"Desk"}));
}

TEST_F(CachedListsTest, RowListsHoldEveryRowAndAReloadReplacesThem) {
    Run("INSERT INTO Categories (CategoryName, CatLifeInYears) VALUES ('Tools', 7)");
    Run("INSERT INTO Employees (LastName, FirstName) VALUES ('Smith', 'John')");
    Run("INSERT INTO Employees (LastName) VALUES ('Prince')");
    Run("INSERT INTO Vehicles (VehicleYear, VehicleMake, VehicleModel, VehicleLicenseNumber) VALUES (0, "
        "'VW', 'Golf', 'X1')");
    // Loading twice shows that a load replaces the list: if it appended, there would be four
    // employees and two of each other kind.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(lookups.LoadCategoryList()) << Messages();
        EXPECT_TRUE(lookups.LoadEmployeeList()) << Messages();
        EXPECT_TRUE(lookups.LoadVehicleList()) << Messages();
    }
    const LookupCaches& c = lookups.GetLookupCaches();
    ASSERT_EQ(c.categories.size(), 1u);
    EXPECT_EQ(c.categories[0].name, "Tools");
    EXPECT_EQ(c.categories[0].lifeInYears, 7);
    ASSERT_EQ(c.employees.size(), 2u);
    // Smith stands before Prince, so the rows keep their insertion order here and are not sorted
    // by name.
    EXPECT_EQ(c.employees[0].name, "Smith, John");
    EXPECT_EQ(c.employees[1].name, "Prince");
    ASSERT_EQ(c.vehicles.size(), 1u);
    // The list leaves out a year of 0 together with its blank, unlike the vehicle title by key,
    // which keeps the blank in front.
    EXPECT_EQ(c.vehicles[0].name, "VW Golf X1");
}

TEST_F(CachedListsTest, AFailedLoadIsReportedAndAnswersFalse) {
    // With the table gone the load fails: it must answer false, leave the list empty and show
    // exactly one message.
    Run("DROP TABLE Vehicles");
    EXPECT_FALSE(lookups.LoadVehicleList());
    EXPECT_TRUE(lookups.GetLookupCaches().vehicles.empty());
    EXPECT_EQ(prompts.messages.size(), 1u);
}

} // namespace
