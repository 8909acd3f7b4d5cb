// The Preferences sheet on a real data file and a real settings store: the pages each user
// gets, OK writing every setting of the Preferences page and deleting the marked categories,
// Cancel writing nothing, the backup interval refused when it is no number of runs, the
// Columns page's edits applied on OK and dropped on Cancel, and the Field Names page renaming
// a field. Screenshots of every page go to build/screenshots/.
#include "core/app/AppCore.h"
#include "domain/columns/ColumnInfo.h"
#include "widgets/controls/FieldLists.h"
#include "windows/dialogs/DathmorSetupSheet.h"
#include "windows/dialogs/FieldHdrsPage.h"
#include "windows/dialogs/FieldNamesPage.h"
#include "windows/dialogs/PreferencePage.h"
#include "tests/windows/dialogs/DialogsTestSupport.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

using namespace dialogs_test;
using testing_support::RawFile;

namespace {

// The id under which the program looks up the caption of the Location field; the last two tests
// read it to see whether a rename took effect.
constexpr long kLocationCaptionId = 700;

class PreferencesSheetTest : public DialogsTest {
protected:
    // Gives null for a null page, an unknown id or a control of another type. The tests use the
    // result directly, so ask only for controls that the page has, with their exact kind.
    template <typename Control> Control* Find(CPropertyPage* page, int id) {
        return page ? dynamic_cast<Control*>(page->FindWindow(id)) : nullptr;
    }
    std::vector<wxString> PageCaptions(const CPropertySheet& sheet) {
        std::vector<wxString> captions;
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            captions.push_back(sheet.GetPage(i)->GetCaption());
        return captions;
    }
    std::vector<wxString> Entries(const wxListBox& list) {
        std::vector<wxString> entries;
        for (unsigned int i = 0; i < list.GetCount(); ++i)
            entries.push_back(list.GetString(i));
        return entries;
    }
    // Reads the header manager's own array and not the sheet's lists, so it shows what has really
    // been applied. The list type must be one the manager knows, as the array pointer is used
    // unchecked.
    std::vector<wxString> LiveCaptions(int listType) {
        std::vector<wxString> captions;
        for (CColumnInfo* column : *columns.GetHeaderMgr().GetColumnArray(listType))
            captions.push_back(column->GetCaption());
        return captions;
    }
    // The edits of the OK and Cancel tests: backup every 7 runs, webcam on, another picture
    // folder, and the categories Spare and Old marked for deletion.
    void EditPreferences(CDathmorSetupSheet& sheet) {
        CPreferencePage* page = sheet.GetPreferencePage();
        // SetValue sends a text event, which ChangeValue does not, and the page needs that event
        // to move the choice from manual backup to "Backup Every:".
        Find<wxTextCtrl>(page, CPreferencePage::IDC_BACKUP_RUNS)->SetValue("7"); // checks "Backup Every:"
        Find<wxCheckBox>(page, CPreferencePage::IDC_ENABLE_WEBCAM)->SetValue(true);
        Find<wxTextCtrl>(page, CPreferencePage::IDC_IMAGES_FOLDER)->ChangeValue(dir.File("Other Pictures"));
        auto* categories = Find<wxListBox>(page, CPreferencePage::IDC_UNUSED_CATEGORIES);
        // Each SetSelection adds to the selection of this multiple-choice list, so both entries
        // are selected when Delete is clicked once.
        categories->SetSelection(categories->FindString("Spare"));
        categories->SetSelection(categories->FindString("Old"));
        // Selecting from code sends no selection event, so the page's handler is called by hand,
        // as a user's click would have done.
        page->OnCategorySelectionChanged();
        // The click only marks the categories and takes them out of the list. The rows are deleted
        // on OK, and CancelWritesNothing relies on this.
        SendButtonClick(*page, CPreferencePage::IDC_DELETE_CATEGORY);
    }
};

TEST_F(PreferencesSheetTest, AnAdministratorGetsThePagesInOrderAnyoneElseOnlyColumns) {
    {
        CDathmorSetupSheet sheet(program, nullptr);
        // The company page belongs to the record editors, which put it in place.
        EXPECT_EQ(PageCaptions(sheet), (std::vector<wxString>{"Preferences", "Columns", "Field Names"}));
    }
    // The pages are chosen while the sheet is built, so the rights have to change before the
    // second sheet is constructed. The block above ends the first sheet beforehand.
    core.SetUserRights(true, 0);
    CDathmorSetupSheet sheet(program, nullptr);
    EXPECT_EQ(PageCaptions(sheet), (std::vector<wxString>{"Columns"}));
    sheet.CallAfter([&] {
        SaveScreenshot(sheet, "preferences-columns-only.png");
        SendButtonClick(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
}

TEST_F(PreferencesSheetTest, OkWritesEverySettingOfThePageAndDeletesTheMarkedCategories) {
    // The ids are kept so that the rows can be checked after OK by key. Added as Spare, Old, Keep,
    // the names must be listed in alphabetical order.
    const long spare = AddCategory("Spare"), old = AddCategory("Old"), keep = AddCategory("Keep");
    CDathmorSetupSheet sheet(program, nullptr);
    std::vector<wxString> listed;
    bool deleteEnabledAfter = true;
    sheet.CallAfter([&] {
        CPreferencePage* page = sheet.GetPreferencePage();
        listed = Entries(*Find<wxListBox>(page, CPreferencePage::IDC_UNUSED_CATEGORIES));
        EXPECT_TRUE(Find<wxRadioButton>(page, CPreferencePage::IDC_BACKUP_MANUALLY)->GetValue());
        // On a store without a backup interval the page offers 15 runs, while manual backup is the
        // choice that is set.
        EXPECT_EQ(Find<wxTextCtrl>(page, CPreferencePage::IDC_BACKUP_RUNS)->GetValue(), "15");
        EditPreferences(sheet);
        deleteEnabledAfter = page->FindWindow(CPreferencePage::IDC_DELETE_CATEGORY)->IsEnabled();
        EXPECT_TRUE(Find<wxRadioButton>(page, CPreferencePage::IDC_BACKUP_EVERY)->GetValue());
        SaveScreenshot(sheet, "preferences-page.png");
        SendButtonClick(sheet, wxID_OK);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_OK);

    EXPECT_EQ(listed, (std::vector<wxString>{"Keep", "Old", "Spare"}));
    EXPECT_TRUE(deleteEnabledAfter); // "Keep" took the place of the removed entries
    // OK empties the list of marked categories once they are deleted, so they are not deleted a
    // second time.
    EXPECT_EQ(sheet.GetPreferencePage()->GetCategoriesToDelete().size(), 0u);
    EXPECT_EQ(Dword("BackupInterval"), 7u);
    EXPECT_EQ(Dword("CompactDatabase"), 0u); // writing the interval restarts the launch counter
    EXPECT_EQ(Dword("UseWebcam"), 1u);
    EXPECT_EQ(Text("ImagesDirectory"), dir.File("Other Pictures"));
    EXPECT_EQ(Text("DataDirectory"), DataFolder());
    EXPECT_TRUE(Text("ReportsDirectory").has_value());
    EXPECT_TRUE(Text("BackupDirectory").has_value());
    // The test did not edit these settings, so it asks only whether OK wrote an entry, not for its
    // value.
    EXPECT_TRUE(Dword("FontHeight").has_value());
    EXPECT_TRUE(Dword("AmazonDomain").has_value());
    EXPECT_TRUE(Dword("DefaultTrackLocation").has_value());
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Categories WHERE CategoryID IN (%ld, %ld)", spare, old)),
              0);
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Categories WHERE CategoryID = %ld", keep)), 1);
    // The running core has to follow as well, not just the stored entry.
    EXPECT_EQ(core.GetUseWebcam(), 1);
}

TEST_F(PreferencesSheetTest, CancelWritesNothing) {
    AddCategory("Spare");
    AddCategory("Old");
    CDathmorSetupSheet sheet(program, nullptr);
    sheet.CallAfter([&] {
        EditPreferences(sheet);
        SendButtonClick(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    // Dword and Text give no value when the entry does not exist. That is stricter than comparing
    // with 0, which is a valid stored interval, as ManualBackupStoresZero shows.
    EXPECT_FALSE(Dword("BackupInterval").has_value());
    EXPECT_FALSE(Dword("UseWebcam").has_value());
    EXPECT_FALSE(Text("ImagesDirectory").has_value());
    // Both rows are still there although Delete was clicked, as the click had only marked them.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Categories WHERE CategoryName IN ('Spare', 'Old')"), 2);
    EXPECT_EQ(core.GetUseWebcam(), 0);
}

TEST_F(PreferencesSheetTest, ABackupIntervalThatIsNoNumberOfRunsIsRefused) {
    CDathmorSetupSheet sheet(program, nullptr);
    std::vector<bool> stillOpen;
    sheet.CallAfter([&] {
        auto* runs = Find<wxTextCtrl>(sheet.GetPreferencePage(), CPreferencePage::IDC_BACKUP_RUNS);
        for (const char* text : {"-3", "abc", ""}) {
            // The text event of SetValue also turns on "Backup Every:", as in EditPreferences; a
            // fresh store starts with manual backup.
            runs->SetValue(text);
            SendButtonClick(sheet, wxID_OK);
            // A close would take effect here, so a sheet still shown afterwards has really refused
            // the OK.
            Pump(1);
            stillOpen.push_back(sheet.IsShown());
        }
        runs->SetValue("5");
        SendButtonClick(sheet, wxID_OK);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_OK);
    EXPECT_EQ(stillOpen, (std::vector<bool>{true, true, true}));
    // One message for each of the three refused texts; the final "5" is accepted without one.
    ASSERT_EQ(prompts.messages.size(), 3u) << Messages();
    EXPECT_TRUE(prompts.messages[0].text.Contains("whole number of 0 or more")) << Messages();
    EXPECT_EQ(Dword("BackupInterval"), 5u);
}

TEST_F(PreferencesSheetTest, ManualBackupStoresZero) {
    // Stored before the sheet is built, so the page opens with 9 in the box. The 9 stays there
    // when manual backup is chosen, and OK must store 0 and not the number still shown.
    core.SetBackupInterval(9);
    CDathmorSetupSheet sheet(program, nullptr);
    sheet.CallAfter([&] {
        CPreferencePage* page = sheet.GetPreferencePage();
        EXPECT_EQ(Find<wxTextCtrl>(page, CPreferencePage::IDC_BACKUP_RUNS)->GetValue(), "9");
        Find<wxRadioButton>(page, CPreferencePage::IDC_BACKUP_MANUALLY)->SetValue(true);
        SendButtonClick(sheet, wxID_OK);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_OK);
    EXPECT_EQ(Dword("BackupInterval"), 0u);
}

TEST_F(PreferencesSheetTest, ColumnsAddedBeforeTheSelectionAreAppliedOnOk) {
    const std::vector<wxString> before = LiveCaptions(1);
    ASSERT_GE(before.size(), 2u);
    CDathmorSetupSheet sheet(program, nullptr);
    std::vector<wxString> shown, added;
    sheet.CallAfter([&] {
        // Index 1 is the Columns page in an administrator's sheet, after Preferences at 0 and
        // before Field Names at 2. For other users Columns is the only page, at index 0.
        sheet.GetBookCtrl()->SetSelection(1);
        Pump();
        CFieldHdrsPage* page = sheet.GetColumnsPage();
        ASSERT_TRUE(page->SelectListType(1));
        CTextList* available = page->GetAvailableList();
        CBrindleDragListBox* list = page->GetShownList();
        // The second entry is selected, so the new columns have to go in between the first and the
        // second.
        list->SetSelection(1);
        page->OnShownSelectionChanged();
        // Three offered columns the list does not show yet, in the available list's order.
        for (unsigned int i = 0; i < available->GetCount() && added.size() < 3; ++i)
            if (list->FindString(available->GetString(i), true) == wxNOT_FOUND) {
                // Adds this entry to the selection, so that one click on Add takes all three
                // columns.
                available->SetSelection(i);
                added.push_back(available->GetString(i));
            }
        page->OnAvailableSelectionChanged();
        EXPECT_TRUE(page->FindWindow(CFieldHdrsPage::IDC_ADD)->IsEnabled());
        SendButtonClick(*page, CFieldHdrsPage::IDC_ADD);
        shown = Entries(*list);
        SaveScreenshot(sheet, "preferences-columns.png");
        SendButtonClick(sheet, wxID_OK);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_OK);
    ASSERT_EQ(added.size(), 3u);
    // Each column goes in at the selected place and pushes the one added before it down, so the
    // three end up reversed. With A, B, C added to a list of X, Y the result is X, C, B, A, Y.
    std::vector<wxString> expected = {before[0], added[2], added[1], added[0]};
    expected.insert(expected.end(), before.begin() + 1, before.end());
    EXPECT_EQ(shown, expected);
    // The page's list was read before OK and the manager's array after it, so the two checks tell
    // the edit apart from its application.
    EXPECT_EQ(LiveCaptions(1), expected);
    EXPECT_TRUE(wxFileExists(columns.GetHeaderMgr().GetSettingsFilePath()));
}

// The second sheet shows the Columns page without editing it and ends with OK. If the cancelled
// edits had survived in some working copy, this OK would apply them.
TEST_F(PreferencesSheetTest, CancelledColumnEditsAreDroppedAndComeBackAtNoLaterOk) {
    const std::vector<wxString> before = LiveCaptions(1);
    {
        CDathmorSetupSheet sheet(program, nullptr);
        sheet.CallAfter([&] {
            sheet.GetBookCtrl()->SetSelection(1);
            Pump();
            CFieldHdrsPage* page = sheet.GetColumnsPage();
            ASSERT_TRUE(page->SelectListType(1));
            page->GetShownList()->SetSelection(0);
            SendButtonClick(*page, CFieldHdrsPage::IDC_DELETE);
            SendButtonClick(*page, CFieldHdrsPage::IDC_MOVE_DOWN);
            SendButtonClick(sheet, wxID_CANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    }
    EXPECT_EQ(LiveCaptions(1), before);
    CDathmorSetupSheet again(program, nullptr);
    again.CallAfter([&] {
        again.GetBookCtrl()->SetSelection(1);
        Pump();
        SendButtonClick(again, wxID_OK);
    });
    EXPECT_EQ(again.DoModal(), wxID_OK);
    EXPECT_EQ(LiveCaptions(1), before);
}

TEST_F(PreferencesSheetTest, TheResetsActAtOnceAndACancelDoesNotUndoThem) {
    // The resets need something to remove: without a saved settings file and the stored widths,
    // the checks at the end would pass even if the buttons did nothing.
    ASSERT_TRUE(columns.GetHeaderMgr().SaveColumnSettings());
    const wxString settingsFile = columns.GetHeaderMgr().GetSettingsFilePath();
    ASSERT_TRUE(wxFileExists(settingsFile));
    for (const char* dialog : {"AddAssetDlg", "SearchDlg"})
        ASSERT_TRUE(core.WriteProfileInt(dialog, "Width", 400));
    // A layout of the user's own: the location list without its first column.
    ColumnArray& live = *columns.GetHeaderMgr().GetColumnArray(1);
    // Taken before the erase, because live refers to the manager's own array and LiveCaptions
    // would then already lack the first column. The sheet is built afterwards, so it starts from
    // the changed layout.
    const std::vector<wxString> defaults = LiveCaptions(1);
    live.erase(live.begin());

    CDathmorSetupSheet sheet(program, nullptr);
    std::vector<wxString> shownAfterReset;
    sheet.CallAfter([&] {
        SendButtonClick(*sheet.GetPreferencePage(), CPreferencePage::IDC_RESET_WINDOWS);
        sheet.GetBookCtrl()->SetSelection(1);
        Pump();
        CFieldHdrsPage* page = sheet.GetColumnsPage();
        ASSERT_TRUE(page->SelectListType(1));
        SendButtonClick(*page, CFieldHdrsPage::IDC_RESET);
        shownAfterReset = Entries(*page->GetShownList());
        SendButtonClick(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    // -1 is the fallback for a missing entry, so getting it back means that the stored 400 is
    // gone.
    EXPECT_EQ(core.GetProfileInt("AddAssetDlg", "Width", -1), -1);
    EXPECT_EQ(core.GetProfileInt("SearchDlg", "Width", -1), -1);
    EXPECT_FALSE(wxFileExists(settingsFile));
    EXPECT_EQ(shownAfterReset, defaults);
    // The sheet was cancelled, yet the manager's array is back at the defaults: Reset changes the
    // live layout at once and not only the page's list.
    EXPECT_EQ(LiveCaptions(1), defaults);
}

TEST_F(PreferencesSheetTest, FieldNamesRenameAFieldOnOkAndRefuseTooLongAName) {
    // The row's key is looked up by the original name, since the page and the later query both
    // identify a field by its ID.
    const long row = Scalar("SELECT ID FROM FieldNames WHERE FieldType = 0 AND OriginalFieldName = 'Location'");
    ASSERT_GT(row, 0);
    CDathmorSetupSheet sheet(program, nullptr);
    bool refusedStillOpen = false;
    int groups = 0;
    sheet.CallAfter([&] {
        sheet.GetBookCtrl()->SetSelection(2);
        Pump();
        CFieldNamesPage* page = sheet.GetFieldNamesPage();
        // This iterator visits only the category rows of the grid, so the count is the number of
        // groups and not of fields.
        for (wxPropertyGridIterator it = page->GetGrid()->GetIterator(wxPG_ITERATE_CATEGORIES); !it.AtEnd(); ++it)
            ++groups;
        // This wxString constructor repeats the character, which gives a name exactly one
        // character over the limit.
        ASSERT_TRUE(page->SetNewName(row, wxString('x', CFieldNamesPage::kMaxNameLength + 1)));
        SendButtonClick(sheet, wxID_OK);
        Pump(1);
        refusedStillOpen = sheet.IsShown();
        // The apostrophe is deliberate: put unescaped into an SQL text it would end the literal
        // early, so the rename works only if the name is passed on properly.
        ASSERT_TRUE(page->SetNewName(row, "Owner's Site"));
        SaveScreenshot(sheet, "preferences-field-names.png");
        SendButtonClick(sheet, wxID_OK);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_OK);
    EXPECT_EQ(groups, 6);
    EXPECT_TRUE(refusedStillOpen);
    ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
    EXPECT_TRUE(prompts.messages[0].text.Contains("\"Location\" is too long")) << Messages();
    // Reads the value through the data file's path and not through the program's own database
    // object, which shows that the new name reached the file.
    RawFile file(DataFile());
    EXPECT_EQ(file.Text("SELECT NewFieldName FROM FieldNames WHERE ID = " + std::to_string(row)), "Owner's Site");
    wxString caption;
    // The caption has to change in the running program too, without the data file being opened
    // again.
    EXPECT_EQ(app.GetFieldCaption(caption, kLocationCaptionId), "Owner's Site");
}

TEST_F(PreferencesSheetTest, CancelLeavesTheFieldNamesAsTheyWere) {
    const long row = Scalar("SELECT ID FROM FieldNames WHERE FieldType = 0 AND OriginalFieldName = 'Location'");
    CDathmorSetupSheet sheet(program, nullptr);
    sheet.CallAfter([&] {
        sheet.GetBookCtrl()->SetSelection(2);
        Pump();
        sheet.GetFieldNamesPage()->SetNewName(row, "Site");
        SendButtonClick(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    RawFile file(DataFile());
    // A field that was never renamed may hold NULL; IFNULL turns that into text that can be
    // compared.
    EXPECT_EQ(file.Text("SELECT IFNULL(NewFieldName, '') FROM FieldNames WHERE ID = " + std::to_string(row)), "");
    wxString caption;
    // With no new name stored, the lookup gives the field's original name.
    EXPECT_EQ(app.GetFieldCaption(caption, kLocationCaptionId), "Location");
}

} // namespace
