// The location sheet on a real data file, driven through the handlers the user's typing and
// clicks reach: a new location is made by name, an existing one updated, what was added on the
// sheet follows the location to its key, and Cancel writes nothing.
#include "windows/editors/LocationSheet.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/ui/StringTable.h"
#include "tests/windows/editors/EditorTestSupport.h"

using namespace editors_test;

namespace {

// Each test queues the user's actions with CallAfter before it calls DoModal. They run once the
// modal loop handles events, and DoModal returns only when the sheet closes, so the queued code
// has to end by closing it. What the code sees while the sheet is open goes into locals captured
// by reference, which are checked afterwards.
class LocationSheetTest : public EditorDataFileTest {
protected:
    // Adds an entry with parent 0, so that a later ParentItemID equal to a location's key can only
    // come from the sheet.
    long AddNotebookEntry() {
        return Insert("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type) VALUES (0, 1, 'Visit')",
                      "NotebookItems", "ItemID");
    }
    // Taken before and after a sheet runs, so the checks rest on the difference and not on how
    // many locations the data file starts with.
    long Locations() { return Scalar("SELECT COUNT(*) FROM BrindleLocations"); }
};

} // namespace

TEST_F(LocationSheetTest, NewLocationIsMadeByNameAndTakesItsEntries) {
    const long entry = AddNotebookEntry();
    const long before = Locations();
    // The cast names the record set constructor. A sheet can also be made from a CLocation node,
    // and a bare nullptr would not say which is meant.
    CLocationSheet sheet(LoadStringResource(CLocationSheet::IDS_NEW_LOCATION),
                         static_cast<CLocationTableSet*>(nullptr));
    sheet.AddNewNotebookItemId(entry);
    // Both flags start at the opposite of what is expected, so the checks fail if the queued code
    // never runs.
    bool okAtStart = true, okWithName = false;
    sheet.CallAfter([&] {
        okAtStart = IsEnabled(sheet, wxID_OK);
        // A new location's name loses its apostrophe and asterisks: "Bob's *Garage*" is stored as
        // "Bobs Garage". The existing location further down keeps its apostrophe.
        Type(sheet, CLocationInfoPage::IDC_NAME, "Bob's *Garage*");
        Type(sheet, CLocationInfoPage::IDC_NUMBER_OR_CODE, "G-1");
        Type(sheet, CLocationInfoPage::IDC_DESCRIPTION, "Behind the house");
        okWithName = IsEnabled(sheet, wxID_OK);
        SaveScreenshot(sheet, "location-sheet-new.png");
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();

    EXPECT_FALSE(okAtStart); // a location without a name would be none
    EXPECT_TRUE(okWithName);
    EXPECT_EQ(Locations(), before + 1);
    // The sheet's set gives the new row's key after OK, and the row and its entry are looked up by
    // it.
    const long id = sheet.GetLocationSet()->m_LocationID;
    EXPECT_EQ(sheet.m_strName, "Bobs Garage");
    // Joining the columns checks them in one comparison. In SQL a NULL operand makes the whole
    // result NULL, so this also shows that none of the three was left NULL.
    EXPECT_EQ(Text(wxString::Format("SELECT LocationName || '|' || NumberOrCode || '|' || LocationNotes FROM "
                                    "BrindleLocations WHERE LocationID = %ld",
                                    id)
                       .ToStdString()),
              "Bobs Garage|G-1|Behind the house");
    EXPECT_EQ(Scalar(wxString::Format("SELECT ParentItemID FROM NotebookItems WHERE ItemID = %ld", entry)),
              id);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// The typed "home" differs from the stored "Home" only in case and still counts as the same name.
// No row is added, the sheet's set ends on the existing location, and the entry goes to that
// location's key.
TEST_F(LocationSheetTest, NewLocationWithAnExistingNameAddsNoRow) {
    const long entry = AddNotebookEntry();
    const long before = Locations();
    CLocationSheet sheet("New Location", static_cast<CLocationTableSet*>(nullptr));
    sheet.AddNewNotebookItemId(entry);
    sheet.CallAfter([&] {
        Type(sheet, CLocationInfoPage::IDC_NAME, "home");
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    EXPECT_EQ(Locations(), before);
    EXPECT_EQ(sheet.GetLocationSet()->m_LocationID, ordinaryLocation);
    EXPECT_EQ(Scalar(wxString::Format("SELECT ParentItemID FROM NotebookItems WHERE ItemID = %ld", entry)),
              ordinaryLocation);
}

TEST_F(LocationSheetTest, ExistingLocationFromItsNodeIsUpdatedAndKeepsApostrophes) {
    // The node's last argument is the key by which the sheet finds its row. The caption passed
    // next to a node is not shown; the title is made from the name, here "Home Properties".
    CLocation node("Home", wxString(), 0, wxString(), wxString(), ordinaryLocation);
    CLocationSheet sheet("ignored", &node);
    wxString caption, shownName;
    sheet.CallAfter([&] {
        // Title and name are read first, because the typing below replaces the name that the sheet
        // opened with.
        caption = sheet.GetTitle();
        shownName = EditText(sheet, CLocationInfoPage::IDC_NAME);
        Type(sheet, CLocationInfoPage::IDC_NAME, "Mum's Home");
        Type(sheet, CLocationInfoPage::IDC_DESCRIPTION, "Town");
        SaveScreenshot(sheet, "location-sheet-existing.png");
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
    EXPECT_EQ(sheet.m_strName, "Mum's Home");
}

TEST_F(LocationSheetTest, CancelWritesNothingAndATooLongDescriptionIsRefused) {
    const long before = Locations();
    CLocationSheet sheet("New Location", static_cast<CLocationTableSet*>(nullptr));
    bool refusedStaysOpen = false;
    sheet.CallAfter([&] {
        // The name is valid, so only the description, 300 characters against a limit of 255, can
        // make OK fail.
        Type(sheet, CLocationInfoPage::IDC_NAME, "Attic");
        // Typing stops at the column's width; a longer text put there otherwise is refused.
        static_cast<wxTextCtrl*>(sheet.FindWindow(CLocationInfoPage::IDC_DESCRIPTION))
            ->ChangeValue(wxString('x', 300));
        // Press has run the OK handler by the time it returns, so IsShown tells at once whether
        // the sheet refused. Cancel must follow, or DoModal would not return.
        Press(sheet, wxID_OK);
        refusedStaysOpen = sheet.IsShown();
        Press(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    EXPECT_TRUE(refusedStaysOpen);
    EXPECT_EQ(Locations(), before);
    // Exactly one message: the refusal. Cancel asks nothing, although a name had been typed.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Enter no more than 255 characters.");
}

TEST_F(LocationSheetTest, NodeWhoseRowWasDeletedElsewhereDoesNotOpen) {
    const long id = Insert("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Shed', 0)",
                           "BrindleLocations", "LocationID");
    CLocation node("Shed", wxString(), 0, wxString(), wxString(), id);
    // The row goes after the node has taken its key and before the sheet is made, so the node
    // points to nothing.
    Run(wxString::Format("DELETE FROM BrindleLocations WHERE LocationID = %ld", id));
    const long before = Locations();
    CLocationSheet sheet("ignored", &node);
    // No closing action is queued here: DoModal itself has to report the missing row and return
    // wxID_CANCEL.
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    EXPECT_EQ(Locations(), before);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, LoadStringResource(COrvanePropertySheet::IDS_RECORD_GONE));
}

TEST_F(LocationSheetTest, CancelOnAListsRecordSetEndsItsEdit) {
    // This set belongs to the caller and outlives the sheet. Cancel must leave it out of edit
    // mode, with the stored name unchanged, so that the caller can go on using it.
    CLocationTableSet list(Db());
    list.Open(dbOpenDynaset,
              wxString::Format("SELECT * FROM BrindleLocations WHERE LocationID = %ld", ordinaryLocation),
              dbSeeChanges);
    CLocationSheet sheet(LoadStringResource(CLocationTableSet::IDS_EDITOR_CAPTION), &list);
    sheet.CallAfter([&] {
        Type(sheet, CLocationInfoPage::IDC_NAME, "Elsewhere");
        Press(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    EXPECT_EQ(list.GetEditMode(), dbEditNone);
    EXPECT_EQ(Text(wxString::Format("SELECT LocationName FROM BrindleLocations WHERE LocationID = %ld",
                                    ordinaryLocation)
                       .ToStdString()),
              "Home");
}

// Another program changes the location (another field or the same) or deletes it while the
// sheet is open: OK does not write over it, says "Data has changed; operation stopped." and
// offers to reload; reloaded, the sheet shows the row as stored and writes the user's next
// change over that.
TEST_F(LocationSheetTest, ALocationChangedOrDeletedElsewhereIsNotWrittenOverAndCanBeReloaded) {
    // A null shownAfterReload marks the case in which the row is gone: the sheet then closes on
    // reload and there is no stored text to compare.
    struct Case {
        const char* name;
        const char* elsewhere; // SQL of the other program, %ld the location's key
        const char* shownAfterReload;
        const char* storedAtTheEnd;
    } cases[] = {
        {"another field", "UPDATE BrindleLocations SET LocationNotes = 'by the other' WHERE LocationID = %ld",
         "Barn", "Cellar|by the other"},
        {"the same field", "UPDATE BrindleLocations SET LocationName = 'Loft' WHERE LocationID = %ld", "Loft",
         "Cellar|"},
        {"deleted", "DELETE FROM BrindleLocations WHERE LocationID = %ld", nullptr, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The recorded prompts are shared by the cases, and the counts below hold for one case
        // only.
        prompts.messages.clear();
        const long id =
            Insert("INSERT INTO BrindleLocations (LocationName, LocationNotes, Type) VALUES ('Barn', '', 0)",
                   "BrindleLocations", "LocationID");
        CLocation node("Barn", wxString(), 0, wxString(), wxString(), id);
        CLocationSheet sheet("ignored", &node);
        bool keptOpen = false;
        wxString shownAfterReload;
        sheet.CallAfter([&] {
            Type(sheet, CLocationInfoPage::IDC_NAME, "Cellar");
            // Written straight to the data file and not through the sheet's set, while "Cellar" is
            // typed but not yet stored.
            testing_support::RawFile(DataFile()).Exec(wxString::Format(k.elsewhere, id).utf8_string());
            // Answers are queued before the press that raises the question. No leaves the sheet
            // open with the conflict unsolved, so the second OK meets it again, and Yes then
            // reloads.
            prompts.QueueAnswer(IDNO);
            Press(sheet, wxID_OK);
            keptOpen = sheet.IsShown();
            prompts.QueueAnswer(IDYES);
            Press(sheet, wxID_OK);
            if (!k.shownAfterReload)
                return; // the sheet closes
            shownAfterReload = EditText(sheet, CLocationInfoPage::IDC_NAME);
            // The reload put the stored name, "Barn" or "Loft", back in the field, so the change
            // is typed again. In the first case the row ends as "Cellar|by the other": the other
            // program's note survives.
            Type(sheet, CLocationInfoPage::IDC_NAME, "Cellar");
            Press(sheet, wxID_OK);
        });
        // A sheet that is still open at the end (a refusal too many) is closed.
        sheet.CallAfter([&] {
            // The inner call is queued only when the outer one runs, so it comes after the main
            // steps. It presses Cancel only if the sheet is still shown; otherwise a failed case
            // would hang in DoModal.
            sheet.CallAfter([&] {
                if (sheet.IsShown())
                    Press(sheet, wxID_CANCEL);
            });
        });
        const int result = sheet.DoModal();
        EXPECT_TRUE(keptOpen);
        ASSERT_GE(prompts.messages.size(), 2u) << Messages();
        // Both OK presses must have met the conflict, the first answered with No and the second
        // with Yes.
        for (int i : {0, 1}) {
            EXPECT_TRUE(prompts.messages[i].text.StartsWith("Data has changed; operation stopped. (3197)"))
                << Messages();
            EXPECT_TRUE(prompts.messages[i].text.Contains("Reload")) << Messages();
        }
        const std::string stored =
            Text(wxString::Format("SELECT LocationName || '|' || LocationNotes FROM BrindleLocations WHERE "
                                  "LocationID = %ld",
                                  id)
                     .ToStdString());
        if (!k.shownAfterReload) {
            // Reloading a deleted row adds a third message and ends the sheet as cancelled. The
            // count of 0 shows that OK did not bring the row back.
            EXPECT_EQ(result, wxID_CANCEL);
            ASSERT_EQ(prompts.messages.size(), 3u) << Messages();
            EXPECT_EQ(prompts.messages[2].text, LoadStringResource(COrvanePropertySheet::IDS_RECORD_GONE));
            EXPECT_EQ(
                Scalar(wxString::Format("SELECT COUNT(*) FROM BrindleLocations WHERE LocationID = %ld", id)),
                0);
            continue;
        }
        EXPECT_EQ(result, wxID_OK) << Messages();
        EXPECT_EQ(prompts.messages.size(), 2u) << Messages();
        EXPECT_EQ(shownAfterReload, k.shownAfterReload);
        EXPECT_EQ(stored, k.storedAtTheEnd);
    }
}
