/*
 * Checks the lists of entry types offered for items, vehicles, locations and rooms, which the
 * lookups keep in their caches. A load puts the types stored in NotebookItems first and then adds
 * those defaults that no stored type matches, whatever the case. Later additions go to the end of
 * the cached list, and a combo is filled from that list. The caches are read only after the loads
 * have run, so the tests store their entries first.
 */
#include "tests/records/lookups/LookupTestDoubles.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "records/lookups/LookupCaches.h"

using namespace testing_support;

namespace {

class NotebookTypeListsTest : public LookupsDataFileTest {
protected:
    // The type is put into the SQL text as it is, so it must not contain a single quote.
    void AddEntry(long kind, const wxString& type) {
        Run(wxString::Format(
            "INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type) VALUES (1, %ld, '%s')", kind,
            type));
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void LoadAll() {
        ASSERT_TRUE(lookups.LoadNotebookTypes()) << Messages();
        ASSERT_TRUE(lookups.LoadVehicleNotebookTypes()) << Messages();
        ASSERT_TRUE(lookups.LoadLocationNotebookTypes()) << Messages();
        ASSERT_TRUE(lookups.LoadKind4NotebookTypes()) << Messages();
    }
    // As vectors the lists are compared whole, so their order counts too.
    static std::vector<wxString> Of(const wxArrayString& list) { return {list.begin(), list.end()}; }
};

TEST_F(NotebookTypeListsTest, WithoutEntriesEachListHoldsItsDefaults) {
    LoadAll();
    const LookupCaches& c = lookups.GetLookupCaches();
    EXPECT_EQ(Of(c.assetNotebookTypes), (std::vector<wxString>{"Fuel / Gas", "Expense", "Maintenance",
                                                               "Software License", "Task", "Renovation"}));
    EXPECT_EQ(Of(c.vehicleNotebookTypes),
              (std::vector<wxString>{"Fuel / Gas", "Expense", "Maintenance", "Task"}));
    const std::vector<wxString> places{"Expense", "Maintenance", "Task", "Renovation"};
    EXPECT_EQ(Of(c.locationNotebookTypes), places);
    EXPECT_EQ(Of(c.roomNotebookTypes), places);
}

TEST_F(NotebookTypeListsTest, StoredTypesComeFirstAndSuppressTheirDefaults) {
    AddEntry(0, "maintenance");
    AddEntry(49, "Oil Change");
    AddEntry(49, "RENOVATION");
    AddEntry(49, "software license");
    AddEntry(1, "Cleaning");
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType) VALUES (1, 0)"); // no type
    LoadAll();
    const LookupCaches& c = lookups.GetLookupCaches();
    // The asset list offers the types of every owner.
    EXPECT_NE(c.assetNotebookTypes.Index("Oil Change"), wxNOT_FOUND);
    EXPECT_NE(c.assetNotebookTypes.Index("Cleaning"), wxNOT_FOUND);
    // With true the search respects case: the stored spelling "maintenance" has replaced the
    // default "Maintenance".
    EXPECT_NE(c.assetNotebookTypes.Index("maintenance", true), wxNOT_FOUND);
    EXPECT_EQ(c.assetNotebookTypes.Index("Maintenance", true), wxNOT_FOUND);
    EXPECT_EQ(c.assetNotebookTypes.Index(""), wxNOT_FOUND);
    // "RENOVATION" and "software license" were stored for vehicles, yet they are left out: they
    // match defaults of the asset list that vehicles do not offer. The item's "maintenance" does
    // not affect the vehicles' own default.
    EXPECT_EQ(Of(c.vehicleNotebookTypes),
              (std::vector<wxString>{"Oil Change", "Fuel / Gas", "Expense", "Maintenance", "Task"}));
    EXPECT_EQ(Of(c.locationNotebookTypes),
              (std::vector<wxString>{"Cleaning", "Expense", "Maintenance", "Task", "Renovation"}));
}

TEST_F(NotebookTypeListsTest, AddingAppendsOnlyANewTypeAndFillsTheCombo) {
    LoadAll();
    // "TASK" equals "Task" apart from case, so the list stays at four.
    lookups.AddLocationNotebookType("TASK");
    EXPECT_EQ(lookups.GetLookupCaches().locationNotebookTypes.size(), 4u);
    lookups.AddLocationNotebookType("Painting");
    EXPECT_EQ(lookups.GetLookupCaches().locationNotebookTypes.Last(), "Painting");
    FakeCombo combo(true);
    // The cache keeps "Painting" last, while the combo shows the five types in alphabetical order.
    EXPECT_EQ(lookups.FillLocationNotebookTypeCombo(combo), 5);
    EXPECT_EQ(combo.Texts(),
              (std::vector<wxString>{"Expense", "Maintenance", "Painting", "Renovation", "Task"}));
}

TEST_F(NotebookTypeListsTest, AFailedLoadKeepsNoDefaults) {
    // Without the table the query fails. The list must then stay empty instead of showing defaults
    // as if the load had worked.
    Run("DROP TABLE NotebookItems");
    EXPECT_FALSE(lookups.LoadNotebookTypes());
    EXPECT_TRUE(lookups.GetLookupCaches().assetNotebookTypes.empty());
    EXPECT_EQ(prompts.messages.size(), 1u);
}

} // namespace
