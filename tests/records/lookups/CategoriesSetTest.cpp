// The categories record set and the application's category defaults: texts, sort map, and on a
// real data file the open by key, the update, the deletes and the depreciation defaults.
#include "records/lookups/CategoriesSet.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "platform/dao/DaoDatabase.h"

namespace {

using testing_support::LookupsDataFileTest;
using testing_support::RecordingLookupServices;

// Adds what the tests below share: a way to store a category and get its key back, and a recorder
// for the services an edit calls on.
class CategoriesSetFileTest : public LookupsDataFileTest {
protected:
    // Returns the key of the new row. It is read right after AddNew and before Update, so this
    // helper relies on the set giving out the key as soon as the new record is begun. The
    // description is the same for each row, and the tests check it as "Things".
    long AddCategory(const wxString& name, const wxString& code = wxString()) {
        CCategoriesSet set(Db());
        set.Open();
        set.AddNew();
        const long id = set.m_CategoryID;
        set.m_CategoryName = name;
        set.m_NumberOrCode = code;
        set.m_Description = "Things";
        set.Update();
        set.Close();
        return id;
    }
    // Built with the fixture, so it exists before a test makes its record set. The editor test
    // reads the recorded calls from it.
    RecordingLookupServices placeServices;
};

TEST(CategoriesSetTest, TitleTextsColumnsAndSortMap) {
    CCategoriesSet set(nullptr);
    EXPECT_EQ(set.m_nFields, 36);
    EXPECT_EQ(set.GetListKind(), 20);
    EXPECT_EQ(set.GetDefaultSQL(), "[Categories]");
    EXPECT_EQ(set.GetSelectSQL(false), "SELECT * FROM Categories");
    set.m_CategoryID = 12;
    set.m_CategoryName = "Tools";
    set.m_Description = "Hand tools";
    EXPECT_EQ(set.GetDisplayTitle(), "Tools");
    // The title gains the code in braces once there is one. The check above ran while the code was
    // still empty and got the bare name.
    set.m_NumberOrCode = "T-1";
    EXPECT_EQ(set.GetDisplayTitle(), "Tools {T-1}");
    EXPECT_EQ(set.GetFieldText(3), "Tools");
    EXPECT_EQ(set.GetFieldText(22), "Hand tools");
    EXPECT_EQ(set.GetFieldText(242), "T-1");
    // A code the set has no text for answers the marker "NYI", not an empty text, so a caller
    // can't read it as an empty field.
    EXPECT_EQ(set.GetFieldText(5), "NYI");
    // Code 22 has a text but no column name, so the two lookups can't be taken as mirror images of
    // each other.
    EXPECT_EQ(set.GetColumnName(22), "");
    EXPECT_EQ(set.GetColumnName(3), "CategoryName");
    EXPECT_EQ(set.GetColumnName(242), "NumberOrCode");
    EXPECT_EQ(set.GetColumnName(-1), "CategoryID");
    // The file name joins the key and the picture number: key 12 and number 2 give
    // "Category12(2).jpg".
    EXPECT_EQ(set.GetImagePath(2), CLookupSet::GetPicturesFolder() + "Category12(2).jpg");
    EXPECT_EQ(set.BuildOrderBy("Category.Name"), "[CategoryName]");
    // Sort keys are separated by tabs and looked up one by one. "Category.Code" is not in the map,
    // so it drops out without leaving a comma behind, even though code 242 does have a column
    // name.
    EXPECT_EQ(set.BuildOrderBy("Category.Name\tCategory.Code"), "[CategoryName]");
    EXPECT_EQ(set.BuildOrderBy("Category.Code"), "");
    EXPECT_EQ(set.BuildOrderBy(""), "");
    CCategoriesSet other(nullptr);
    // One name is "Tools" and the other is empty, yet the answer is 0: comparing categories by
    // code 3 gives no order.
    EXPECT_EQ(set.CompareField(other, 3, 1), 0);

    set.m_CatLifeInYears = 5;
    // Set only to show that assignment leaves the user fields behind, while the life in years is
    // taken over.
    set.m_UD[0] = "not copied";
    CCategoriesSet copy(nullptr);
    copy = set;
    EXPECT_EQ(copy.GetDisplayTitle(), "Tools {T-1}");
    EXPECT_EQ(copy.m_CatLifeInYears, 5);
    EXPECT_EQ(copy.m_UD[0], "");
}

TEST_F(CategoriesSetFileTest, OpenUpdateAndDeleteByKey) {
    const long tools = AddCategory("Tools", "T-1");
    const long books = AddCategory("Books");

    CCategoriesSet set(Db());
    // Keys are handed out by the data file, so a key well past the last one stands for a missing
    // row.
    EXPECT_FALSE(set.OpenByID(books + 50));
    EXPECT_FALSE(set.IsOpen());
    ASSERT_TRUE(set.OpenByID(tools));
    EXPECT_EQ(set.GetDisplayTitle(), "Tools {T-1}");
    set.Close();

    // The apostrophes in the name and the code must reach the file as text. The last argument, 7,
    // ends up in CatLifeInYears.
    EXPECT_TRUE(set.UpdateCategory(books, "Children's books", "Bedroom shelf", "B'1", 2, 7));
    EXPECT_FALSE(set.IsOpen());
    EXPECT_EQ(Text(wxString::Format("SELECT CategoryName FROM Categories WHERE CategoryID = %ld", books)),
              "Children's books");
    EXPECT_EQ(Scalar(wxString::Format("SELECT CatLifeInYears FROM Categories WHERE CategoryID = %ld", books)),
              7);
    // Updating a missing key answers false and must not add a row in its place, which the count of
    // rows named 'x' confirms.
    EXPECT_FALSE(set.UpdateCategory(books + 50, "x", "y", "z", 1, 1));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Categories WHERE CategoryName = 'x'"), 0);

    // A write the data file refuses (a name wider than the column) is reported and changes nothing.
    EXPECT_FALSE(set.UpdateCategory(books, wxString('x', 80), "", "", 0, 0));
    EXPECT_FALSE(set.IsOpen());
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(Text(wxString::Format("SELECT CategoryName FROM Categories WHERE CategoryID = %ld", books)),
              "Children's books");
    // Drops the one expected message, so that the last check of this test speaks for the deletes
    // alone.
    prompts.messages.clear();

    // A missing key is no error for the delete.
    EXPECT_TRUE(set.DeleteByID(books + 50));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Categories"), 2);
    EXPECT_TRUE(set.DeleteByID(tools));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Categories"), 1);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(CategoriesSetFileTest, UserFieldsAndLongBinariesReachTheirOwnColumns) {
    const long id = AddCategory("Tools");
    CCategoriesSet set(Db());
    ASSERT_TRUE(set.OpenByID(id));
    set.Edit();
    // The array counts from 0 and the columns from 1: m_UD[0] belongs to UD1 and m_UD[24] to UD25.
    for (int n = 1; n <= CCategoriesSet::kUserFieldCount; ++n)
        set.m_UD[n - 1] = wxString::Format("field %d", n);
    // The zero byte in the middle matters: a binary handled as a zero-terminated text would be cut
    // after its first byte.
    set.m_ColumnsToShow = {1, 0, 2};
    set.m_Picture = {0xFF, 0xD8, 0xFF};
    // Long binaries are bound without the field cache: a change is written once marked.
    set.SetFieldDirty(&set.m_ColumnsToShow);
    set.SetFieldDirty(&set.m_Picture);
    // An ordinary field needs no marking; assigning it between Edit and Update is enough.
    set.m_SortColumn = 4;
    set.Update();
    set.Close();

    const wxString row = wxString::Format(" FROM Categories WHERE CategoryID = %ld", id);
    // Both ends of the range are read, each with its own text, so a binding shifted by one column
    // would show.
    for (int n : {1, 2, 24, 25})
        EXPECT_EQ(Text(wxString::Format("SELECT UD%d", n) + row), wxString::Format("field %d", n));
    const testing_support::RawFile file(DataFile());
    // Reads the stored bytes as hex text, apart from the record set that wrote them: 1, 0, 2
    // appear as "010002".
    EXPECT_EQ(file.Text(("SELECT hex(ColumnsToShow)" + row).utf8_string()), "010002");
    EXPECT_EQ(file.Text(("SELECT hex(Picture)" + row).utf8_string()), "FFD8FF");
    EXPECT_EQ(Scalar("SELECT SortColumn" + row), 4);

    // A second set has to fetch everything from the file, so no value left in the first set's
    // members can satisfy these checks.
    CCategoriesSet reread(Db());
    ASSERT_TRUE(reread.OpenByID(id));
    EXPECT_EQ(reread.m_UD[0], "field 1");
    EXPECT_EQ(reread.m_UD[24], "field 25");
    EXPECT_EQ(reread.m_ColumnsToShow, (std::vector<std::uint8_t>{1, 0, 2}));
    EXPECT_EQ(reread.m_Picture, (std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF}));
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(CategoriesSetFileTest, DeleteUnusedRemovesListedCategoriesWithoutAsking) {
    const long a = AddCategory("A");
    const long b = AddCategory("B");
    const long c = AddCategory("C");
    AddItem(ordinaryLocation, "CategoryID", a);
    CCategoriesSet set(Db());
    // The list alone decides here. Category a goes although an item refers to it, c goes as well,
    // and b stays because it is not listed. The contact sets differ: they ask first and keep rows
    // in use.
    EXPECT_TRUE(set.DeleteUnused(wxString::Format("%ld,%ld", a, c)));
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Categories"), 1);
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Categories WHERE CategoryID = %ld", b)), 1);
    // Deleting the category does not touch the item, which still holds the key a.
    EXPECT_EQ(Scalar("SELECT CategoryID FROM Assets"), a);
}

TEST_F(CategoriesSetFileTest, CategoryFieldsAndDepreciationDefaults) {
    const long tools = AddCategory("Tools", "T-1");
    Run(wxString::Format(
        "UPDATE Categories SET CatDepMethod = 3, CatLifeInYears = NULL WHERE CategoryID = %ld", tools));
    AddItem(ordinaryLocation, "CategoryID", tools);
    // This item belongs to another key and acts as the control: the depreciation defaults of tools
    // must not reach it.
    AddItem(ordinaryLocation, "CategoryID", tools + 1);

    // Recognisable starting values, so the checks can tell a field that was written from one that
    // was left alone.
    wxString name = "before", description, code;
    long method = -1, life = 42;
    // A missing key answers false and leaves the caller's values as they were.
    EXPECT_FALSE(lookups.GetCategoryFields(tools + 9, name, description, code, method, life));
    EXPECT_EQ(name, "before");
    ASSERT_TRUE(lookups.GetCategoryFields(tools, name, description, code, method, life));
    EXPECT_EQ(name, "Tools");
    EXPECT_EQ(description, "Things");
    EXPECT_EQ(code, "T-1");
    EXPECT_EQ(method, 3);
    EXPECT_EQ(life, 42); // Null: left as the caller put it

    EXPECT_TRUE(lookups.ApplyCategoryDepreciation(tools, 2, 10));
    EXPECT_EQ(
        Scalar(wxString::Format("SELECT COUNT(*) FROM Assets WHERE CategoryID = %ld AND DepMethod = 2 AND "
                                "LifeInYears = 10",
                                tools)),
        1);
    // Counts over all items: 1 means that the item of the other category kept its own method.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE DepMethod = 2"), 1);
    // A category without items is no failure: the call succeeds and changes no row.
    EXPECT_TRUE(lookups.ApplyCategoryDepreciation(tools + 50, 1, 1));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE DepMethod = 1"), 0);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(CategoriesSetFileTest, EditorUsesItsCaption) {
    CCategoriesSet set(Db());
    set.EditRecord();
    // The recorder's default answer accepts the editor, so a second call follows to refresh the
    // views, here with id 8.
    ASSERT_EQ(placeServices.calls.size(), 2u);
    EXPECT_EQ(placeServices.calls[0].caption, "Category Properties");
    EXPECT_EQ(placeServices.calls[1].id, 8);
}

} // namespace
