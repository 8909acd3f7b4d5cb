// The rooms record set: texts, parent filter and picture names, and on a real data file the
// title with its location, the two opens by key, the update and the delete by key.
#include "records/lookups/RoomsSet.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "platform/dao/DaoDatabase.h"

namespace {

using testing_support::LookupsDataFileTest;

// Both the set's database pointer and its recordset stay unused here, so what is checked comes
// from the field members alone.
TEST(RoomsSetTest, TextsParentFilterAndPictures) {
    CRoomsSet set(nullptr);
    EXPECT_EQ(set.m_nFields, 6);
    EXPECT_EQ(set.GetListKind(), 21);
    EXPECT_EQ(set.GetDefaultSQL(), "[Rooms]");
    EXPECT_EQ(set.GetSelectSQL(false), "SELECT * FROM Rooms");
    set.m_RoomID = 15;
    set.m_DeptName = "Office";
    set.m_RoomNotes = "Upstairs";
    EXPECT_EQ(set.GetFieldText(2), "Office");
    EXPECT_EQ(set.GetFieldText(22), "Upstairs");
    // A field code without a text gives "NYI", while code 2 has a text but no column name, so the
    // two lookups must be asked separately.
    EXPECT_EQ(set.GetFieldText(1), "NYI");
    EXPECT_EQ(set.GetColumnName(2), "");
    // The filter starts with a space, and the level name is matched with its case: "location"
    // gives no filter at all.
    EXPECT_EQ(set.GetParentFilter(7, "Location", "Room"), " [LocationID] = 7");
    EXPECT_EQ(set.GetParentFilter(7, "Category", "Room"), "");
    EXPECT_EQ(set.GetParentFilter(7, "location", "Room"), "");
    // Room 15 and location 15 are different records with different picture files.
    EXPECT_EQ(set.GetImagePath(2), CLookupSet::GetPicturesFolder() + "Room15(2).jpg");
    // Both answer true on a set that has no database, so a true from them does not show that a row
    // went.
    EXPECT_TRUE(set.DeleteUnused("15"));
    EXPECT_TRUE(set.DeleteCurrent());
}

class RoomsSetFileTest : public LookupsDataFileTest {
protected:
    // The values are pasted into the SQL as they are: an apostrophe in the name or code must come
    // already doubled, and the location stays unquoted so that a caller can pass "NULL" as well as
    // a number.
    long AddRoom(const wxString& name, const wxString& code, const wxString& location) {
        Run("INSERT INTO Rooms (DeptName, NumberOrCode, LocationID) VALUES ('" + name + "', '" + code +
            "', " + location + ")");
        // Takes the highest key as the new room's, which holds while new rooms get rising keys.
        return Scalar("SELECT MAX(RoomID) FROM Rooms");
    }
};

TEST_F(RoomsSetFileTest, TitleNamesTheLocationWhenItExists) {
    Run("UPDATE BrindleLocations SET LocationName = 'Main House' WHERE LocationID = " +
        wxString::Format("%ld", ordinaryLocation));
    // An empty code leaves out the braces, and a location of 0, null or 99999, which has no row,
    // leaves out the brackets.
    const struct {
        const char* name;
        const char* code;
        wxString location;
        const char* title;
    } cases[] = {
        {"Office", "2B", wxString::Format("%ld", ordinaryLocation), "Office {2B} [Main House]"},
        {"Office", "", "0", "Office"},
        {"Office", "", "NULL", "Office"},
        {"Office", "", "99999", "Office"},
    };
    for (const auto& c : cases) {
        const long id = AddRoom(c.name, c.code, c.location);
        CRoomsSet set(Db());
        ASSERT_TRUE(set.OpenByID(id));
        EXPECT_EQ(set.GetDisplayTitle(), c.title) << c.location;
    }
    // A location that cannot be found shortens the title without telling the user.
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(RoomsSetFileTest, OpensUpdateAndDeleteByKey) {
    const long id = AddRoom("Kitchen", "", wxString::Format("%ld", ordinaryLocation));
    CRoomsSet set(Db());
    // The two opens differ on a key that no room has: this one leaves the set open, the one for
    // editing leaves it closed.
    EXPECT_FALSE(set.OpenByID(id + 10));
    EXPECT_TRUE(set.IsOpen());
    // Closed first, so that the closed state checked below is the result of the open for editing
    // and not left over.
    set.Close();
    EXPECT_FALSE(set.OpenByIDForEdit(id + 10));
    EXPECT_FALSE(set.IsOpen());
    ASSERT_TRUE(set.OpenByIDForEdit(id));
    EXPECT_EQ(set.m_DeptName, "Kitchen");
    set.Close();

    EXPECT_TRUE(set.UpdateRoom(id, "Cook's kitchen", "Ground floor", "K'1"));
    EXPECT_EQ(Text(wxString::Format("SELECT DeptName FROM Rooms WHERE RoomID = %ld", id)), "Cook's kitchen");
    // The location is not among the arguments of the update, so it must come through unchanged.
    EXPECT_EQ(Scalar(wxString::Format("SELECT LocationID FROM Rooms WHERE RoomID = %ld", id)),
              ordinaryLocation);
    // An unknown key answers false and adds no row.
    EXPECT_FALSE(set.UpdateRoom(id + 10, "Nowhere", "", ""));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rooms WHERE DeptName = 'Nowhere'"), 0);

    // DeleteByID does not look for items that use the room: the room goes, and the item keeps the
    // key of a room that no longer exists.
    AddItem(ordinaryLocation, "RoomID", id);
    EXPECT_FALSE(set.DeleteByID(id + 10));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rooms"), 1);
    EXPECT_TRUE(set.DeleteByID(id));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rooms"), 0);
    EXPECT_EQ(Scalar("SELECT RoomID FROM Assets"), id);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

} // namespace
