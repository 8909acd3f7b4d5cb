// The locations record set: texts, sort map, types and picture names, and on a real data file
// the open by key, the update, the add, the type write and the delete of listed locations.
#include "records/lookups/LocationTableSet.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "platform/dao/DaoDatabase.h"

namespace {

using testing_support::LookupsDataFileTest;
using testing_support::RecordingLookupServices;

TEST(LocationTableSetTest, TitleTextsColumnsTypesAndPictures) {
    CLocationTableSet set(nullptr);
    EXPECT_EQ(set.m_nFields, 9);
    EXPECT_EQ(set.GetListKind(), 19);
    EXPECT_EQ(set.GetDefaultSQL(), "[BrindleLocations]");
    EXPECT_EQ(set.GetSelectSQL(true), "SELECT * FROM BrindleLocations");
    set.m_LocationID = 15;
    set.m_LocationName = "Garage";
    set.m_LocationNotes = "Left of the house";
    EXPECT_EQ(set.GetDisplayTitle(), "Garage");
    // The number joins the title in braces only when it is not empty, so the same set gives
    // "Garage" before this line and "Garage {G-2}" after it.
    set.m_NumberOrCode = "G-2";
    EXPECT_EQ(set.GetDisplayTitle(), "Garage {G-2}");
    EXPECT_EQ(set.GetFieldText(1), "Garage");
    EXPECT_EQ(set.GetFieldText(22), "Left of the house");
    EXPECT_EQ(set.GetFieldText(243), "G-2");
    EXPECT_EQ(set.GetFieldText(2), "NYI");
    // Codes 22 and 243 have texts but no column name, so a caller must be ready for an empty
    // answer here.
    EXPECT_EQ(set.GetColumnName(22), "");
    EXPECT_EQ(set.GetColumnName(243), "");
    EXPECT_EQ(set.GetColumnName(1), "LocationName");
    EXPECT_EQ(set.GetColumnName(-1), "LocationID");
    EXPECT_EQ(set.GetImagePath(2), CLookupSet::GetPicturesFolder() + "Location15(2).jpg");
    EXPECT_EQ(set.BuildOrderBy("Location.Name"), "[LocationName]");
    // Only the name can be sorted by. The number key is dropped from a list, and on its own it
    // leaves the order empty.
    EXPECT_EQ(set.BuildOrderBy("Location.Name\tLocation.Number"), "[LocationName]");
    EXPECT_EQ(set.BuildOrderBy("Location.Number"), "");
    EXPECT_EQ(set.BuildOrderBy(""), "");

    // Of these values only 0 counts as a regular location. The last one is the marker DAO uses for
    // a Null long, so a row whose type was never set is not regular either.
    const struct {
        long type;
        bool regular;
    } types[] = {{0, true}, {666, false}, {7777, false}, {8888, false}, {AFX_DAO_LONG_PSEUDO_NULL, false}};
    for (const auto& t : types) {
        set.m_Type = t.type;
        EXPECT_EQ(set.IsRegularLocation(), t.regular) << t.type;
    }

    CLocationTableSet copy(nullptr);
    copy = set;
    EXPECT_EQ(copy.GetDisplayTitle(), "Garage {G-2}");
    EXPECT_EQ(copy.m_DateCreated.GetStatus(), COleDateTime::null);
}

class LocationTableSetFileTest : public LookupsDataFileTest {
protected:
    // As a member of the derived fixture it is built after the base fixture and destroyed before
    // it.
    RecordingLookupServices placeServices;
};

TEST_F(LocationTableSetFileTest, AddOpenUpdateAndSaveType) {
    // AddLocation takes no company argument; the new row gets the current company, so it must be
    // set first. The 4 is read back below.
    lookups.SetCurrentCompanyID(4);
    CLocationTableSet set(Db());
    // The apostrophes in name and number must survive the SQL. The third text is left out, the
    // fourth lands in LocationNotes, and the type becomes 0 without being passed.
    ASSERT_TRUE(set.AddLocation("O'Hara's shed", "S'1", std::nullopt, wxString("Back garden")));
    EXPECT_FALSE(set.IsOpen());
    // The set is closed after the add and gives no key, so the key is read from the table by name.
    const long id = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'O''Hara''s shed'");
    ASSERT_GT(id, 0);
    EXPECT_EQ(
        Scalar(wxString::Format("SELECT CompanyClientID FROM BrindleLocations WHERE LocationID = %ld", id)),
        4);
    EXPECT_EQ(Scalar(wxString::Format("SELECT Type FROM BrindleLocations WHERE LocationID = %ld", id)), 0);
    EXPECT_EQ(Text(wxString::Format("SELECT LocationNotes FROM BrindleLocations WHERE LocationID = %ld", id)),
              "Back garden");

    ASSERT_TRUE(set.OpenByID(id));
    EXPECT_EQ(set.GetDisplayTitle(), "O'Hara's shed {S'1}");
    EXPECT_TRUE(set.IsRegularLocation());
    // Closed first, so that the check below shows the failed open did not leave the set open.
    set.Close();
    EXPECT_FALSE(set.OpenByID(id + 100));
    EXPECT_FALSE(set.IsOpen());

    // Author is not among the arguments of UpdateLocation. It is filled here to prove that the
    // update leaves other columns as they were.
    Run(wxString::Format("UPDATE BrindleLocations SET Author = 'me' WHERE LocationID = %ld", id));
    // The notes come before the number here, while AddLocation takes the number second. The
    // barcode is text and must keep its leading zeros.
    EXPECT_TRUE(set.UpdateLocation(id, "Shed", "New notes", "S2", "0042"));
    EXPECT_EQ(
        Text(wxString::Format("SELECT LocationBarcode FROM BrindleLocations WHERE LocationID = %ld", id)),
        "0042");
    EXPECT_EQ(Text(wxString::Format("SELECT Author FROM BrindleLocations WHERE LocationID = %ld", id)), "me");
    // A missing key must answer false and must not add a row in its place.
    EXPECT_FALSE(set.UpdateLocation(id + 100, "Nowhere", "", "", ""));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM BrindleLocations WHERE LocationName = 'Nowhere'"), 0);

    EXPECT_TRUE(set.SaveLocationType(id, 8888));
    EXPECT_EQ(Scalar(wxString::Format("SELECT Type FROM BrindleLocations WHERE LocationID = %ld", id)), 8888);
    EXPECT_FALSE(set.SaveLocationType(id + 100, 0));
    EXPECT_FALSE(set.IsOpen());
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(LocationTableSetFileTest, SaveAndCloseWritesAnEditedRow) {
    CLocationTableSet set(Db());
    ASSERT_TRUE(set.OpenByID(ordinaryLocation));
    // Edit has to come before the member is changed. The test calls no Update itself, so
    // SaveAndClose must write the pending edit before it closes the set.
    set.Edit();
    set.m_LocationNotes = "Edited";
    EXPECT_TRUE(set.SaveAndClose());
    EXPECT_FALSE(set.IsOpen());
    EXPECT_EQ(Text(wxString::Format("SELECT LocationNotes FROM BrindleLocations WHERE LocationID = %ld",
                                    ordinaryLocation)),
              "Edited");
}

TEST_F(LocationTableSetFileTest, DeleteUnusedRemovesListedLocationsEvenWithItems) {
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Attic', 0)");
    const long attic = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Attic'");
    AddItem(attic);
    const long before = Scalar("SELECT COUNT(*) FROM BrindleLocations");
    CLocationTableSet set(Db());
    // No answer is queued and no message may appear: unlike the delete of employees, this one asks
    // nothing and does not spare a location that has items.
    EXPECT_TRUE(set.DeleteUnused(wxString::Format("%ld", attic)));
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM BrindleLocations"), before - 1);
    // The item row itself is not changed and still holds the key of the removed location.
    EXPECT_EQ(Scalar("SELECT LocationID FROM Assets"), attic);
}

TEST_F(LocationTableSetFileTest, EditorUsesItsCaption) {
    CLocationTableSet set(Db());
    // The user's cancel is played by the recorder; the caption must be recorded all the same.
    placeServices.editorAnswer = IDCANCEL;
    set.EditRecord();
    ASSERT_EQ(placeServices.calls.size(), 1u);
    EXPECT_EQ(placeServices.calls[0].caption, "Edit Location");
}

} // namespace
