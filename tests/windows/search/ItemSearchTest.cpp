// The free-text search over a data file made by the program: which items each mode finds,
// never those of the deleted-items location, the disposed ones and those found only through a
// notebook entry included, and the rejections that run no statement.
#include "domain/search/ItemSearch.h"
#include "records/items/ItemsSet.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace search;

namespace {

// The fixture stores five items. Three hold "oak" in their name, one each in the ordinary, the
// disposed and the deleted-items location. Lamp holds the word only in a notebook entry, and Pine
// Shelf not at all. Each expected list below follows from these rows, so changing one changes most
// tests.
class ItemSearchTest : public testing_support::ProgramDataFileTest {
protected:
    void SetUp() override {
        testing_support::ProgramDataFileTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so the inserts must be
        // skipped here or they would run without a data file.
        if (HasFatalFailure())
            return;
        AddItem("Oak Desk", ordinaryLocation, "Bought from O'Brien");
        AddItem("Pine Shelf", ordinaryLocation, "");
        AddItem("Old Oak Chair", disposedLocation, "");
        AddItem("Oak Table", deletedLocation, "");
        // The ID is kept because the notebook row names its item by ParentItemID.
        const long lamp = AddItem("Lamp", ordinaryLocation, "");
        Run(wxString::Format("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description) "
                             "VALUES (%ld, 0, 'Polished with oak oil')",
                             lamp));
    }

    // Doubles apostrophes in the comments only, so O'Brien is stored through 'O''Brien'; a
    // description must hold none. The highest ID is taken as the new row's, which holds while IDs
    // grow with each insert.
    long AddItem(const wxString& description, long location, const wxString& comments) {
        wxString quoted = comments;
        quoted.Replace("'", "''");
        Run(wxString::Format(
            "INSERT INTO Assets (DescriptiveName, LocationID, Comments) VALUES ('%s', %ld, '%s')",
            description, location, quoted));
        return Scalar("SELECT MAX(ID) FROM Assets");
    }

    // The descriptions of the found items, sorted.
    std::vector<wxString> Found(const SearchWhere& where) {
        EXPECT_TRUE(where.message.empty()) << where.message;
        std::vector<wxString> found;
        // The callback owns each record it gets and lets it go after copying the name.
        EXPECT_TRUE(RunItemSearch(app, where.where, [&](std::unique_ptr<CItemsSet> item) {
            found.push_back(item->m_DescriptiveName);
        })) << Messages();
        // Sorted so that the expected lists don't depend on the order in which the search delivers
        // items.
        std::sort(found.begin(), found.end());
        return found;
    }

    std::vector<wxString> AllFields(const wxString& typed) {
        return Found(BuildAllFieldsWhere(PrepareSearchText(typed), deletedLocation));
    }
};

using Names = std::vector<wxString>;

// Oak Table is missing from each result because it lies in the deleted-items location, although
// its name matches.
TEST_F(ItemSearchTest, AllFieldsFindsEveryMatchButTheDeletedItems) {
    EXPECT_EQ(AllFields("oak"), (Names{"Lamp", "Oak Desk", "Old Oak Chair"}));
    EXPECT_EQ(AllFields("[Pine Shelf]"), (Names{"Pine Shelf"}));
    EXPECT_EQ(AllFields("oak or pine"), (Names{"Lamp", "Oak Desk", "Old Oak Chair", "Pine Shelf"}));
    // Oak Desk is the only item outside the deleted ones whose name starts with the word; "Old Oak
    // Chair" and the notebook text hold it further in.
    EXPECT_EQ(AllFields("~oak"), (Names{"Oak Desk"}));
    // An apostrophe finds the text that holds it.
    EXPECT_EQ(AllFields("O'Brien"), (Names{"Oak Desk"}));
    EXPECT_EQ(AllFields("oak -chair"), (Names{"Lamp", "Oak Desk"}));
    EXPECT_EQ(AllFields("walnut"), Names{});
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ItemSearchTest, CheckedColumnsLookOnlyWhereTheyAreChecked) {
    const wxString prepared = PrepareSearchText("oak");
    // The second argument switches the notebook search. With it off Lamp drops out, and with it on
    // and no columns Lamp is all that is left.
    EXPECT_EQ(Found(BuildCheckedColumnsWhere({"[DescriptiveName]"}, false, prepared, deletedLocation)),
              (Names{"Oak Desk", "Old Oak Chair"}));
    EXPECT_EQ(Found(BuildCheckedColumnsWhere({}, true, prepared, deletedLocation)), (Names{"Lamp"}));
    EXPECT_EQ(Found(BuildCheckedColumnsWhere({"[Assets].[Comments]"}, true, PrepareSearchText("o'brien"),
                                             deletedLocation)),
              (Names{"Oak Desk"}));
    // Nothing checked: no statement at all.
    const SearchWhere none = BuildCheckedColumnsWhere({}, false, prepared, deletedLocation);
    // Both parts empty means there is nothing to run. A rejected text also leaves the condition
    // empty but sets the message, so callers can tell the two apart.
    EXPECT_TRUE(none.where.empty());
    EXPECT_TRUE(none.message.empty());
}

TEST_F(ItemSearchTest, ARejectedTextGivesItsMessageAndNoStatement) {
    const SearchWhere rejected = BuildAllFieldsWhere(PrepareSearchText("+oak"), deletedLocation);
    EXPECT_TRUE(rejected.where.empty());
    EXPECT_EQ(rejected.message, kNoWordToMatch);
    // Eleven words are too many; the test doesn't show where the limit lies.
    EXPECT_EQ(BuildCheckedColumnsWhere({"[Color]"}, false, PrepareSearchText("a b c d e f g h i j k"),
                                       deletedLocation)
                  .message,
              kTooManyWords);
}

TEST_F(ItemSearchTest, TheScopeTableShowsUserFieldsOnlyOnceTheyAreNamed) {
    const std::vector<SearchFieldDesc>& fields = SearchFields();
    // Fatal, because the indexes below reach 128, the last of 129 entries.
    ASSERT_EQ(fields.size(), 129u);
    EXPECT_EQ(fields[27].column, kNotebookColumn);
    EXPECT_EQ(fields[128].column, "[Assets].[AccountCode]");
    EXPECT_EQ(fields[127].column, "[UD100]");
    EXPECT_EQ(SearchFieldCaption(app, fields[0]), "Comments");
    EXPECT_EQ(SearchFieldCaption(app, fields[20]), ""); // the location name is never offered
    EXPECT_EQ(SearchFieldCaption(app, fields[3]), "UserField1");
    EXPECT_EQ(SearchFieldCaption(app, fields[28]), ""); // User Field 3, not named by the user
}

} // namespace
