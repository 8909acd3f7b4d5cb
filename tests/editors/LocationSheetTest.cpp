// The location sheet on a real data file, driven through the handlers the user's typing and
// clicks reach: a new location is made by name, an existing one updated, what was added on the
// sheet follows the location to its key, and Cancel writes nothing.
#include "editors/LocationSheet.h"
#include "navigation/LocationNodes.h"
#include "platform/ui/StringTable.h"
#include "tests/editors/EditorTestSupport.h"

using namespace editors_test;

namespace {

class LocationSheetTest : public EditorDataFileTest {
protected:
    // Parent 0 is the state of an entry made on the sheet of a location that has no key yet. Type
    // 1 marks the owner as a location.
    long AddNotebookEntry() {
        return Insert("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type) VALUES (0, 1, 'Visit')",
                      "NotebookItems", "ItemID");
    }
    long Locations() { return Scalar("SELECT COUNT(*) FROM BrindleLocations"); }
};

} // namespace

// The sheet gets the entry's key before it opens. On OK it writes the location, learns its key and
// moves the entry from parent 0 to that key.
TEST_F(LocationSheetTest, NewLocationIsMadeByNameAndTakesItsEntries) {
    const long entry = AddNotebookEntry();
    const long before = Locations();
    // The cast picks the constructor for a new location, since a bare nullptr would fit the one
    // that takes a tree node as well.
    CLocationSheet sheet(LoadStringResource(CLocationSheet::IDS_NEW_LOCATION), static_cast<CLocationTableSet*>(nullptr));
    sheet.AddNewNotebookItemId(entry);
    // Both flags start at the opposite of what is expected, so the test fails if the steps never
    // run.
    bool okAtStart = true, okWithName = false;
    // DoModal blocks, so the steps are queued before it and run inside its loop. They must end by
    // closing the sheet, or the test would wait for ever.
    sheet.CallAfter([&] {
        okAtStart = IsEnabled(sheet, wxID_OK);
        // A new name loses its apostrophe and asterisks, so "Bob's *Garage*" is stored as "Bobs
        // Garage". An existing location keeps its apostrophe, as a later test shows.
        Type(sheet, CLocationInfoPage::IDC_NAME, "Bob's *Garage*");
        Type(sheet, CLocationInfoPage::IDC_NUMBER_OR_CODE, "G-1");
        Type(sheet, CLocationInfoPage::IDC_DESCRIPTION, "Behind the house");
        okWithName = IsEnabled(sheet, wxID_OK);
        Screenshot(sheet, "location-sheet-new.png");
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();

    EXPECT_FALSE(okAtStart); // a location without a name would be none
    EXPECT_TRUE(okWithName);
    EXPECT_EQ(Locations(), before + 1);
    // The key is known only after OK, and the sheet's own record set carries it.
    const long id = sheet.GetLocationSet()->m_LocationID;
    EXPECT_EQ(sheet.m_strName, "Bobs Garage");
    EXPECT_EQ(Text(wxString::Format("SELECT LocationName || '|' || NumberOrCode || '|' || LocationNotes FROM "
                                    "BrindleLocations WHERE LocationID = %ld",
                                    id)
                       .ToStdString()),
              "Bobs Garage|G-1|Behind the house");
    // The entry was inserted with parent 0, so the new key here proves that the sheet moved it.
    EXPECT_EQ(Scalar(wxString::Format("SELECT ParentItemID FROM NotebookItems WHERE ItemID = %ld", entry)), id);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// A name already in use selects that location instead of adding a second one, and the entries made
// on the sheet go to it.
TEST_F(LocationSheetTest, NewLocationWithAnExistingNameAddsNoRow) {
    const long entry = AddNotebookEntry();
    const long before = Locations();
    CLocationSheet sheet("New Location", static_cast<CLocationTableSet*>(nullptr));
    sheet.AddNewNotebookItemId(entry);
    sheet.CallAfter([&] {
        // Lower case on purpose: "home" has to find the existing "Home".
        Type(sheet, CLocationInfoPage::IDC_NAME, "home");
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    EXPECT_EQ(Locations(), before);
    // The sheet ends on the existing location's key, which is what its caller would go on to use.
    EXPECT_EQ(sheet.GetLocationSet()->m_LocationID, ordinaryLocation);
    EXPECT_EQ(Scalar(wxString::Format("SELECT ParentItemID FROM NotebookItems WHERE ItemID = %ld", entry)),
              ordinaryLocation);
}

TEST_F(LocationSheetTest, ExistingLocationFromItsNodeIsUpdatedAndKeepsApostrophes) {
    // The node carries the key of the row to edit, and the sheet opens on that row.
    CLocation node("Home", wxString(), 0, wxString(), wxString(), ordinaryLocation);
    CLocationSheet sheet("ignored", &node);
    wxString caption, shownName;
    sheet.CallAfter([&] {
        // Title and name are read before anything is typed, so they show what the sheet loaded.
        // The title comes from the location's name, and the caption given to the constructor is
        // not used.
        caption = sheet.GetTitle();
        shownName = EditText(sheet, CLocationInfoPage::IDC_NAME);
        Type(sheet, CLocationInfoPage::IDC_NAME, "Mum's Home");
        Type(sheet, CLocationInfoPage::IDC_DESCRIPTION, "Town");
        Screenshot(sheet, "location-sheet-existing.png");
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    EXPECT_EQ(caption, "Home Properties");
    EXPECT_EQ(shownName, "Home");
    EXPECT_EQ(Text(wxString::Format("SELECT LocationName || '|' || LocationNotes FROM BrindleLocations WHERE "
                                    "LocationID = %ld",
                                    ordinaryLocation)
                       .ToStdString()),
              "Mum's Home|Town");
    // The caller reads the new name from this member, so it has to match the stored row,
    // apostrophe included.
    EXPECT_EQ(sheet.m_strName, "Mum's Home");
}

// The sheet has to survive a refused OK and then close by Cancel, with no row added by either.
TEST_F(LocationSheetTest, CancelWritesNothingAndATooLongDescriptionIsRefused) {
    const long before = Locations();
    CLocationSheet sheet("New Location", static_cast<CLocationTableSet*>(nullptr));
    bool refusedStaysOpen = false;
    sheet.CallAfter([&] {
        Type(sheet, CLocationInfoPage::IDC_NAME, "Attic");
        // Typing stops at the column's width; a longer text put there otherwise is refused.
        static_cast<wxTextCtrl*>(sheet.FindWindow(CLocationInfoPage::IDC_DESCRIPTION))->ChangeValue(wxString('x', 300));
        Press(sheet, wxID_OK);
        // Read between the two clicks: the refusal must leave the sheet on the screen so that the
        // user can correct the text.
        refusedStaysOpen = sheet.IsShown();
        Press(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    EXPECT_TRUE(refusedStaysOpen);
    EXPECT_EQ(Locations(), before);
    // Exactly one message: the 300 characters are refused once, and Cancel asks nothing further.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Enter no more than 255 characters.");
}

TEST_F(LocationSheetTest, NodeWhoseRowWasDeletedElsewhereDoesNotOpen) {
    const long id = Insert("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Shed', 0)", "BrindleLocations",
                           "LocationID");
    // The node is built while the row exists and keeps its key after the deletion, as a tree would
    // that has not been refreshed.
    CLocation node("Shed", wxString(), 0, wxString(), wxString(), id);
    Run(wxString::Format("DELETE FROM BrindleLocations WHERE LocationID = %ld", id));
    // Counted after the deletion, so an unchanged number means that the sheet did not put the row
    // back.
    const long before = Locations();
    CLocationSheet sheet("ignored", &node);
    // No steps are queued, because DoModal has to return by itself. A sheet that did open would
    // wait here with nobody to close it.
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    EXPECT_EQ(Locations(), before);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, LoadStringResource(COrvanePropertySheet::IDS_RECORD_GONE));
}
