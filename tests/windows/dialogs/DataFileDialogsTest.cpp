// The windows of the data file: the box shown while the data file is compacted (made by the
// compaction itself through the maker the program puts in place), the choice of another data
// file with the return to the previous one when the chosen file does not open, and the
// assignment dialog of asset numbers.
#include "core/app/AppCore.h"
#include "windows/dialogs/CompactDlg.h"
#include "windows/dialogs/DataFileCommands.h"
#include "windows/dialogs/GenerateAssetNumbersDlg.h"
#include "platform/dao/DaoDatabase.h"
#include "tests/windows/dialogs/DialogsTestSupport.h"

#include <utility>
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

using namespace dialogs_test;

namespace {

// Installs the program's maker of the compaction box for a test and records what it made.
class CompactBoxScope {
public:
    // Swaps the maker held by the prompts for one that wraps the program's own, and keeps the
    // former one for the destructor. The lambda captures this object, so the maker must not be
    // called after the scope has ended, and the prompts must outlive the scope.
    explicit CompactBoxScope(testing_support::RecordingPrompts& prompts) : prompts_(prompts) {
        previous_ = std::exchange(prompts_.compactBoxes, [this](unsigned int caption) {
            auto box = CCompactDlg::CreateForOperation(caption);
            // The maker returns the interface type, so the cast reaches the dialog behind it; a
            // null or another kind of box is passed on unrecorded. Title and owner state are
            // copied now because the box belongs to the caller once it is returned.
            if (auto* dialog = dynamic_cast<CCompactDlg*>(box.get())) {
                titles.push_back(dialog->GetTitle());
                ownerDisabled.push_back(dialog->IsOwnerDisabled());
                SaveScreenshot(*dialog, "compact-database.png");
            }
            return box;
        });
    }
    // Puts the former maker back before the vectors that the lambda writes to are destroyed.
    ~CompactBoxScope() { prompts_.compactBoxes = std::move(previous_); }

    std::vector<wxString> titles;
    std::vector<bool> ownerDisabled;

private:
    testing_support::RecordingPrompts& prompts_;
    std::function<std::unique_ptr<ui::ICompactBox>(unsigned int)> previous_;
};

// Lists plain files only, without subfolders. The names are sorted because a directory is read in
// no fixed order and the tests compare by index.
std::vector<wxString> FilesIn(const wxString& folder) {
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

class DataFileDialogsTest : public DialogsTest {};

TEST_F(DataFileDialogsTest, CompactionShowsItsBoxKeepsTheDatedCopyAndReopensTheFile) {
    // The maker receives a caption and no parent window, so the test gives the application a top
    // window that the box can disable and later enable again.
    auto* main = new wxFrame(nullptr, wxID_ANY, "Main");
    main->Show();
    wxTheApp->SetTopWindow(main);
    const wxString backup = dir.File("Backup") + "/";
    core.SetBackupDirectory(backup);
    {
        CompactBoxScope boxes(prompts);
        // The compaction runs twice, so the backup folder ends up with two files: ASSETS.MDB and a
        // copy with a stamp in its name.
        ASSERT_TRUE(app.CompactDataFile(wxString(), false, true)) << Messages();
        ASSERT_TRUE(app.CompactDataFile(wxString(), false, true)) << Messages();
        EXPECT_EQ(boxes.titles, (std::vector<wxString>{"Compact the Stowly Database", "Compact the Stowly Database"}));
        EXPECT_EQ(boxes.ownerDisabled, (std::vector<bool>{true, true}));
    }
    EXPECT_TRUE(main->IsEnabled()); // the box gave the main window back
    EXPECT_TRUE(app.GetDatabase()->IsOpen());
    EXPECT_FALSE(app.IsCompacting());
    const std::vector<wxString> files = FilesIn(backup);
    ASSERT_EQ(files.size(), 2u);
    // "ASSETS-" has 7 characters, so Mid(7, 19) cuts out the stamp, and the comparison holds only
    // for a name of 7 + 19 + 4 = 30 characters with this beginning and ending. The stamp's own
    // characters are not checked. The dated file comes first because '-' sorts before '.'.
    EXPECT_EQ(files[0], "ASSETS-" + files[0].Mid(7, 19) + ".MDB");
    EXPECT_EQ(files[1], "ASSETS.MDB");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    // The application must not keep pointing at a frame that is about to go away, nor may later
    // tests find it as their top window.
    wxTheApp->SetTopWindow(nullptr);
    main->Destroy();
}

TEST_F(DataFileDialogsTest, TheCompactionBoxIgnoresEnterAndEscape) {
    CCompactDlg box(924);
    // Shown modeless, the box leaves control with the test, which can send the keys itself and
    // look at the box after each one.
    ASSERT_TRUE(box.CreateModeless(nullptr));
    for (int key : {WXK_ESCAPE, WXK_RETURN}) {
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = key;
        press.SetEventObject(&box);
        box.GetEventHandler()->ProcessEvent(press);
        // Lets a close that the key might have queued take effect before the box is looked at.
        Pump(1);
        EXPECT_TRUE(box.IsShown()) << key;
    }
    EXPECT_FALSE(box.Close(false)); // the close box is vetoed too
    EXPECT_TRUE(box.Destroy());
    EXPECT_FALSE(box.IsShown());
}

TEST_F(DataFileDialogsTest, AnotherDataFileOpensFromItsFolder) {
    const wxString other = dir.File("Other") + "/";
    wxMkdir(other);
    ASSERT_TRUE(wxCopyFile(DataFile(), other + "ASSETS.MDB"));
    // Inserted after the copy was made, so the category exists only in the file that was open
    // before. The count of 0 at the end therefore shows that queries now go to the chosen file.
    Run("INSERT INTO Categories (CategoryName) VALUES ('Only here')");
    prompts.QueuePath(other + "ASSETS.MDB");
    EXPECT_TRUE(OpenAnotherDataFile(program)) << Messages();
    ASSERT_EQ(prompts.fileChoices.size(), 1u);
    EXPECT_EQ(prompts.fileChoices[0].title, "Open Stowly File");
    // The bracket pairs match each letter in either case, so assets.mdb and ASSETS.MDB are both
    // offered where file names are case-sensitive.
    EXPECT_EQ(prompts.fileChoices[0].filter, "Stowly Files (ASSETS.mdb)|[Aa][Ss][Ss][Ee][Tt][Ss].[Mm][Dd][Bb]");
    EXPECT_EQ(prompts.fileChoices[0].defaultName, "ASSETS.MDB");
    EXPECT_TRUE(prompts.fileChoices[0].note.Contains("Only .MDB files created by Stowly"));
    // The new folder has to be both in the running core and in the stored settings, or the next
    // start would use the old one.
    EXPECT_EQ(core.GetDataDirectory(), other);
    EXPECT_EQ(Text("DataDirectory"), other);
    EXPECT_TRUE(app.GetDatabase()->IsOpen());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Categories WHERE CategoryName = 'Only here'"), 0);
}

TEST_F(DataFileDialogsTest, AFileThatDoesNotOpenBringsThePreviousDataFolderBack) {
    const wxString broken = dir.File("Broken") + "/";
    wxMkdir(broken);
    // The temporary wxFFile closes at the end of the statement, so the text is on disk before the
    // program tries to open the file.
    wxFFile(broken + "ASSETS.MDB", "w").Write(wxString("this is no data file, not even a damaged one"));
    Run("INSERT INTO Categories (CategoryName) VALUES ('Still here')");
    prompts.QueuePath(broken + "ASSETS.MDB");
    // True although the chosen file failed, as the previous one opened again. When neither opens,
    // as in the next test, the result is false.
    EXPECT_TRUE(OpenAnotherDataFile(program));
    EXPECT_FALSE(prompts.messages.empty()); // the failed open told the user why
    EXPECT_EQ(core.GetDataDirectory(), DataFolder());
    EXPECT_EQ(Text("DataDirectory"), DataFolder());
    ASSERT_TRUE(app.GetDatabase()->IsOpen());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Categories WHERE CategoryName = 'Still here'"), 1);
}

TEST_F(DataFileDialogsTest, WhenNeitherFileOpensTheUserIsToldAndNothingReadsTheClosedFile) {
    const wxString broken = dir.File("Broken") + "/";
    wxMkdir(broken);
    wxFFile(broken + "ASSETS.MDB", "w").Write(wxString("no data file"));
    // The previous file goes away while it is open: a new file under its name, not a data file.
    const wxString garbage = dir.File("garbage");
    wxFFile(garbage, "w").Write(wxString("not a data file either"));
    // Renaming over the name puts another file in its place instead of writing into the open one.
    // The failure therefore shows only when the program reopens the previous file by its name.
    ASSERT_TRUE(wxRenameFile(garbage, DataFile(), true));
    prompts.QueuePath(broken + "ASSETS.MDB");
    EXPECT_FALSE(OpenAnotherDataFile(program));
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_TRUE(prompts.messages.back().text.StartsWith("Neither the chosen data file nor the previous one")) << Messages();
    // The previous folder comes back even though its file could not be opened.
    EXPECT_EQ(core.GetDataDirectory(), DataFolder());
    EXPECT_FALSE(app.GetDatabase()->IsOpen());
}

TEST_F(DataFileDialogsTest, AFileOfAnotherTypeOrACancelChangesNothing) {
    prompts.QueuePath(dir.File("notes.txt"));
    // A file of the wrong type gives true and a message, a cancel gives false and no message. In
    // both cases the data folder and the open database stay as they were.
    EXPECT_TRUE(OpenAnotherDataFile(program));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Stowly cannot import files of this type");
    prompts.QueuePath(wxString()); // Cancel
    EXPECT_FALSE(OpenAnotherDataFile(program));
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(core.GetDataDirectory(), DataFolder());
    EXPECT_TRUE(app.GetDatabase()->IsOpen());
}

TEST(GenerateAssetNumbersDlg, OkHandsBackTheFieldsCancelLeavesThem) {
    testing_support::RecordingPrompts prompts;
    CGenerateAssetNumbersDlg dialog;
    // Set before DoModal, since the dialog shows this count when it opens.
    dialog.m_nSelectedCount = 4;
    wxString shownCount;
    bool verifyChecked = false, refusedStillOpen = false;
    dialog.CallAfter([&] {
        shownCount = dialog.FindWindow(CGenerateAssetNumbersDlg::IDC_SELECTED_COUNT)->GetLabel();
        verifyChecked = dynamic_cast<wxCheckBox*>(dialog.FindWindow(CGenerateAssetNumbersDlg::IDC_VERIFY))->GetValue();
        auto edit = [&](int id) { return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id)); };
        edit(CGenerateAssetNumbersDlg::IDC_PREFIX)->ChangeValue("PC-");
        edit(CGenerateAssetNumbersDlg::IDC_START_NUMBER)->ChangeValue("twelve");
        // "twelve" is no number, so this OK is refused with a message and the dialog stays open.
        // The second OK, with 12, is accepted without one, which makes a single message in all.
        SendButtonClick(dialog, wxID_OK);
        Pump(1);
        refusedStillOpen = dialog.IsShown();
        edit(CGenerateAssetNumbersDlg::IDC_START_NUMBER)->ChangeValue("12");
        edit(CGenerateAssetNumbersDlg::IDC_SUFFIX)->ChangeValue("-A");
        SaveScreenshot(dialog, "assign-asset-numbers.png");
        SendButtonClick(dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.DoModal(), wxID_OK);
    EXPECT_EQ(shownCount, "4");
    EXPECT_TRUE(verifyChecked);
    EXPECT_TRUE(refusedStillOpen);
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(dialog.m_strPrefix, "PC-");
    EXPECT_EQ(dialog.m_nStartNumber, 12);
    EXPECT_EQ(dialog.m_strSuffix, "-A");
    EXPECT_EQ(dialog.m_bVerify, 1);

    // A fresh dialog, so its prefix starts empty. The "X" typed into the control must not reach
    // the member, because only OK transfers the fields.
    CGenerateAssetNumbersDlg cancelled;
    cancelled.CallAfter([&] {
        dynamic_cast<wxTextCtrl*>(cancelled.FindWindow(CGenerateAssetNumbersDlg::IDC_PREFIX))->ChangeValue("X");
        SendButtonClick(cancelled, wxID_CANCEL);
    });
    EXPECT_EQ(cancelled.DoModal(), wxID_CANCEL);
    EXPECT_EQ(cancelled.m_strPrefix, "");
}

} // namespace
