// The sets (groups) record set: its texts and field codes, and on a real data file the writes,
// the whole-table opens by key and by name, and the delete of listed sets that no item uses.
#include "records/lookups/SetsSet.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"

namespace {

using testing_support::LookupsDataFileTest;
using testing_support::RecordingLookupServices;

TEST(SetsSetTest, TextsCodesAndColumns) {
    CSetsSet set(nullptr);
    EXPECT_EQ(set.m_nFields, 3);
    EXPECT_EQ(set.GetListKind(), 6);
    EXPECT_EQ(set.GetDefaultSQL(), "[Sets]");
    EXPECT_EQ(set.GetSelectSQL(true), "SELECT * FROM Sets");
    // The key reads 0 until a row or an assignment gives it a value.
    EXPECT_EQ(set.GetID(), 0);
    set.m_NameId = 9;
    set.m_Name = "Silverware";
    set.m_Description = "Kitchen drawer";
    EXPECT_EQ(set.GetDisplayTitle(), "Silverware");
    EXPECT_EQ(set.GetFieldText(23), "Silverware");
    EXPECT_EQ(set.GetFieldText(22), "Kitchen drawer");
    EXPECT_EQ(set.GetFieldText(24), "NYI");
    EXPECT_EQ(set.GetFieldCode("Name"), 23);
    EXPECT_EQ(set.GetFieldCode("Description"), 22);
    // The key column has no field code of its own and gives 0, although the negative codes below
    // lead to its name.
    EXPECT_EQ(set.GetFieldCode("NameId"), 0);
    EXPECT_EQ(set.GetColumnName(22), "Description");
    EXPECT_EQ(set.GetColumnName(23), "Name");
    EXPECT_EQ(set.GetColumnName(-1), "NameId");
    EXPECT_EQ(set.GetColumnName(-2), "NameId");
    EXPECT_EQ(set.GetColumnName(5), "");
    // Sets have no report sort map.
    EXPECT_EQ(set.BuildOrderBy("Set.Name"), "");
    EXPECT_EQ(set.GetImagePath(1), CLookupSet::GetPicturesFolder() + "Set9(1).jpg");

    CSetsSet copy(nullptr);
    // Assignment carries the field values over, the key included, so the copy stands for the same
    // set.
    copy = set;
    EXPECT_EQ(copy.GetID(), 9);
    EXPECT_EQ(copy.m_Description, "Kitchen drawer");

    CSetsSet other(nullptr);
    other.m_Name = "silverware";
    other.m_Description = "Attic";
    // The names differ only in case and count as equal.
    EXPECT_EQ(set.CompareField(other, 23, 1), 0);
    // The last argument turns the direction: "Kitchen drawer" comes after "Attic", so 1 gives a
    // positive answer and 2 a negative one. Code 1 has no field to compare and gives 0.
    EXPECT_GT(set.CompareField(other, 22, 1), 0);
    EXPECT_LT(set.CompareField(other, 22, 2), 0);
    EXPECT_EQ(set.CompareField(other, 1, 1), 0);
}

TEST(SetsSetTest, EditorRunsOnTheSet) {
    // It is never handed to the set, so it has to exist before EditRecord runs in order to receive
    // the calls.
    RecordingLookupServices services;
    CSetsSet set(nullptr);
    set.m_NameId = 4;
    set.m_Name = "Tools";
    set.EditRecord(0, 0);
    // The first call is the editor, the second follows once the editor has been confirmed.
    ASSERT_EQ(services.calls.size(), 2u);
    EXPECT_EQ(services.calls[0].caption, "Group Properties");
    EXPECT_EQ(services.calls[1].id, 8);
}

class SetsSetFileTest : public LookupsDataFileTest {
protected:
    // Adds through the record set itself rather than by SQL, so the write path of the class is
    // used by each test that needs rows.
    long AddSet(const wxString& name, const wxString& description = wxString()) {
        CSetsSet set(Db());
        set.Open();
        set.AddNew();
        set.m_Name = name;
        set.m_Description = description;
        set.Update();
        // After Update, DAO goes back to the record that was current before AddNew. Without the
        // move to the bookmark the key read next would be that of another row, or of none.
        set.SetBookmark(set.GetLastModifiedBookmark());
        const long id = set.m_NameId;
        set.Close();
        return id;
    }
    long CountSets() { return Scalar("SELECT COUNT(*) FROM Sets"); }
};

TEST_F(SetsSetFileTest, EmptyTableAnswersFalseAndZeroWithTheSetOpen) {
    CSetsSet set(Db());
    // On a table without rows a miss leaves the set open, while a miss among existing rows closes
    // it, as the next tests show. A caller must go by the answer, not by IsOpen.
    EXPECT_FALSE(set.OpenByID(1));
    EXPECT_TRUE(set.IsOpen());
    // A fresh set, so that its open state comes from the search by name alone.
    CSetsSet byName(Db());
    EXPECT_EQ(byName.FindIDByName("Tools"), 0);
    EXPECT_TRUE(byName.IsOpen());
}

// One set object is used for all the searches, and the last row is asked for first. A search that
// only went forward from the current row would miss "Tools" afterwards.
TEST_F(SetsSetFileTest, OpenByIdSearchesFromTheFirstRowWhateverIsCurrent) {
    const long tools = AddSet("Tools", "In the shed");
    const long books = AddSet("Books");
    const long china = AddSet("China");
    CSetsSet set(Db());
    ASSERT_TRUE(set.OpenByID(china));
    EXPECT_EQ(set.m_Name, "China");
    ASSERT_TRUE(set.OpenByID(tools));
    EXPECT_EQ(set.m_Description, "In the shed");
    ASSERT_TRUE(set.OpenByID(books));
    EXPECT_EQ(set.GetID(), books);
    // A key that no set has: false, and the set is closed.
    EXPECT_FALSE(set.OpenByID(china + 50));
    EXPECT_FALSE(set.IsOpen());
    // None of the searches may leave a row behind.
    EXPECT_EQ(CountSets(), 3);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(SetsSetFileTest, FindByNameWithApostrophes) {
    AddSet("Grandma's china");
    const long wanted = AddSet("Dad's tools");
    CSetsSet set(Db());
    // Case is ignored, and the other name with an apostrophe must not be taken for this one. The
    // set is left on the row found.
    EXPECT_EQ(set.FindIDByName("DAD'S TOOLS"), wanted);
    EXPECT_EQ(set.m_Name, "Dad's tools");
    CSetsSet missing(Db());
    // The whole text is one name, quotes included. If its second apostrophe ended the name, the
    // rest would become a condition true for every row and some key would come back instead of 0.
    EXPECT_EQ(missing.FindIDByName("Dad's tools' OR 'a'='a"), 0);
    EXPECT_FALSE(missing.IsOpen());
}

TEST_F(SetsSetFileTest, DeleteUnusedKeepsEverySetThatAnItemUses) {
    // Each of the three set columns keeps a set, also for an item in the deleted-items or the
    // disposed-assets location; the delete of a single set checks the same.
    struct Case {
        // The column of the item that holds the key of the set.
        const char* column;
        long location;
    } cases[] = {{"SetId", ordinaryLocation},
                 {"SetId2", ordinaryLocation},
                 {"SetId3", ordinaryLocation},
                 {"SetId", deletedLocation},
                 {"SetId3", disposedLocation}};
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("%s in location %ld", c.column, c.location).ToStdString());
        // Every case starts from empty tables, because the counts below are totals.
        Run("DELETE * FROM Assets");
        Run("DELETE * FROM Sets");
        // Three roles: listed and in use, listed and free, free but not listed. Only the second
        // may go, which leaves two rows.
        const long used = AddSet("Used");
        const long unused = AddSet("Unused");
        const long notListed = AddSet("Not listed");
        AddItem(c.location, c.column, used);
        AddItem(ordinaryLocation); // an item without sets keeps none
        CSetsSet set(Db());
        // The answer is true and no message appears even though one of the listed sets was kept,
        // so true does not mean that the whole list is gone.
        EXPECT_TRUE(set.DeleteUnused(wxString::Format("%ld, %ld", used, unused)));
        EXPECT_TRUE(prompts.messages.empty()) << Messages();
        EXPECT_EQ(CountSets(), 2);
        EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Sets WHERE NameId = %ld", used)), 1);
        EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Sets WHERE NameId = %ld", notListed)), 1);
        // A new set never takes the number of a deleted one.
        EXPECT_GT(AddSet("New"), notListed);
    }
}

} // namespace
