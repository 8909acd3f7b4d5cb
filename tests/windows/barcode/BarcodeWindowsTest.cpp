// The windows of the barcode tools driven by real clicks and keys: the lookup dialog finding a
// scanned code and making an item of a new one; the scan wizard looking codes up in an HTTPS
// product service of the test's own and reporting the codes without a product; the location
// scan moving items and showing its result blocks; the two label dialogs. Each window is saved
// as a screenshot.
#include "core/app/AppCore.h"
#include "windows/barcode/BarCodeLookupDlg.h"
#include "windows/barcode/BarcodeLabelDlgs.h"
#include "windows/barcode/BarcodeLocationDlg.h"
#include "windows/barcode/ScanBarCodesWizard.h"
#include "windows/barcode/ScannedCodeList.h"

#include "domain/backup/ProductService.h"
#include "document/barcode/LocationScan.h"
#include "records/pictures/RecordPictures.h"
#include "domain/navigation/LocationMgr.h"
#include "platform/ui/StringTable.h"
#include "tests/document/barcode/BarcodeFixture.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace testing_support;
using namespace barcode;

namespace {

// Drives the barcode windows with simulated clicks and keys, then checks the controls, the
// recorded messages and the database. The lookup dialog is not modal, so its tests act on it
// directly. The other windows block their caller: their tests first register a callback with
// WhenModalDialogShown, then open the window, and the callback does the input and copies what it
// sees into locals that are checked after closing. WaitForIdle stands between input and check
// because the windows handle input only when events run. The wizard tests add a local HTTPS server
// as the product service.
class BarcodeWindowsTest : public BarcodeFixture {
protected:
    void TearDown() override {
        // A lookup dialog that a failed test left open goes before the application object.
        if (CBarCodeLookupDlg* open = CBarCodeLookupDlg::GetOpen())
            open->OnBnClickedClose();
        WaitForIdle();
        BarcodeFixture::TearDown();
    }
    // The click gives the control the focus; the text is then added to what is there, while
    // ReplaceIn overwrites it.
    static void TypeInto(wxWindow& control, const wxString& text) {
        Click(control);
        WaitForIdle();
        TypeText(text);
        WaitForIdle();
    }
    // Replaces a single-line field's text as a user would: click, select all, type.
    static void ReplaceIn(wxWindow& control, const wxString& text) {
        Click(control);
        PressKey('A', wxMOD_CONTROL);
        TypeText(text);
        WaitForIdle();
    }
    // Picks an entry of a drop-down list as its list would.
    static void Choose(wxComboBox& combo, const wxString& entry) {
        // SetSelection changes the shown entry without sending an event, so the event that a
        // user's pick would cause is built and sent by hand; without it the dialog's handlers
        // would not run.
        combo.SetSelection(combo.FindString(entry));
        wxCommandEvent event(wxEVT_COMBOBOX, combo.GetId());
        event.SetEventObject(&combo);
        // The event carries the chosen index, as the one from a real pick does.
        event.SetInt(combo.GetSelection());
        combo.ProcessWindowEvent(event);
        WaitForIdle();
    }
    long Items() { return Scalar("SELECT COUNT(*) FROM Assets"); }

    // The item editor as the lookup dialog opens it.
    struct RecordingEditor : IScanLookupEditor {
        // Both methods only record their argument, so no editor window opens in the middle of a
        // test.
        void EditItem(long itemId) override { edited.push_back(itemId); }
        void EditNewItem(const wxString& code, SearchIn) override { newCodes.push_back(code); }
        std::vector<long> edited;
        std::vector<wxString> newCodes;
    } editor;
    std::string PlaceOfItem(long id) {
        // PlaceOf takes a name out of ids, so the bare id is first filed under the spare name "_",
        // which each call overwrites.
        ids["_"] = id;
        return PlaceOf("_");
    }
};

TEST_F(BarcodeWindowsTest, TheLookupFindsAScanAndMakesAnItemOfANewCode) {
    CBarCodeLookupDlg* dialog = CBarCodeLookupDlg::Open(program, editor, nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ShowAndActivate(*dialog));
    WaitForIdle();
    EXPECT_EQ(CBarCodeLookupDlg::Open(program, editor, nullptr), dialog)
        << "a second Ctrl+D raises the open dialog";
    // There is no code yet, so there is nothing to look up.
    EXPECT_FALSE(dialog->GetLookupButton()->IsEnabled());
    EXPECT_TRUE(dialog->GetRadio(CBarCodeLookupDlg::IDC_CREATE_AND_EDIT)->GetValue());

    // An empty code: Enter does nothing.
    Click(*dialog->GetCodeEdit());
    // Enter in the code field starts the lookup as the button does, which suits scanners that send
    // Enter after a code.
    PressKey(WXK_RETURN);
    WaitForIdle();
    EXPECT_EQ(dialog->GetLastOutcome(), ScanOutcome::NothingDone);

    ReplaceIn(*dialog->GetCodeEdit(), "B1");
    EXPECT_TRUE(dialog->GetLookupButton()->IsEnabled());
    PressKey(WXK_RETURN);
    WaitForIdle();
    EXPECT_EQ(dialog->GetLastOutcome(), ScanOutcome::Found);
    // The code is selected again, so that the next scan replaces it.
    long from = 0, to = 0;
    dialog->GetCodeEdit()->GetSelection(&from, &to);
    // The selection covers both characters of "B1".
    EXPECT_EQ(to - from, 2);

    // A new barcode, made silently in the typed location "Office".
    dialog->GetSearchIn()->SetSelection(static_cast<int>(SearchIn::Barcode));
    // In this mode the item is made without a visit to the editor, so the outcome can be checked
    // right after the click.
    Click(*dialog->GetRadio(CBarCodeLookupDlg::IDC_CREATE_SILENTLY));
    WaitForIdle();
    EXPECT_TRUE(dialog->GetRadio(CBarCodeLookupDlg::IDC_CREATE_SILENTLY)->GetValue());
    TypeInto(*dialog->GetLocationCombo(), "Office");
    // Taken before the lookup, so that exactly one new item can be proved without knowing how many
    // the fixture holds.
    const long before = Items();
    ReplaceIn(*dialog->GetCodeEdit(), "77-NEW");
    SaveClientAreaPng(*dialog, "barcode-lookup.png");
    Click(*dialog->GetLookupButton());
    WaitForIdle();
    EXPECT_EQ(dialog->GetLastOutcome(), ScanOutcome::Created) << Messages();
    EXPECT_EQ(Items(), before + 1);
    // The row is read from the data file, which shows that the item was really stored. No name was
    // typed, so the name is made from the code.
    EXPECT_EQ(RawFile(DataFile()).Text("SELECT DescriptiveName FROM Assets WHERE BarCode = '77-NEW'"),
              "Asset with BarCode: 77-NEW");
    EXPECT_EQ(Scalar("SELECT LocationID FROM Assets WHERE BarCode = '77-NEW'"), office);
    // The next scan of the same code finds it.
    ReplaceIn(*dialog->GetCodeEdit(), "77-NEW");
    PressKey(WXK_RETURN);
    WaitForIdle();
    EXPECT_EQ(dialog->GetLastOutcome(), ScanOutcome::Found);
    // The count has not moved: the second scan found the item and made no other.
    EXPECT_EQ(Items(), before + 1);

    // Close ends the dialog; the next Ctrl+D opens a new one.
    Click(*dialog->FindWindow(wxID_CANCEL));
    // The dialog may go only after further events have run, so the test polls until none is open.
    EXPECT_TRUE(WaitUntil([] { return CBarCodeLookupDlg::GetOpen() == nullptr; }));
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// The lookup dialog's location list holds every ordinary location in name order, a location
// added last with the first name too.
TEST_F(BarcodeWindowsTest, TheLookupListsEveryLocationInNameOrder) {
    // This location is added last but sorts first, so a list in the order of the table would fail
    // the comparison below. The row goes straight into the table, so the locations are loaded
    // after it.
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Annex', 0)");
    const std::unique_ptr<CLocationMgr> locations = CLocationMgr::CreateForApp(app, lookups);
    ASSERT_TRUE(locations->LoadLocations()) << Messages();
    CBarCodeLookupDlg* dialog = CBarCodeLookupDlg::Open(program, editor, nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ShowAndActivate(*dialog));
    WaitForIdle();
    wxArrayString shown = dialog->GetLocationCombo()->GetStrings();
    for (const char* name : {"Annex", "Home", "Office"})
        EXPECT_NE(shown.Index(name), wxNOT_FOUND) << name << " in " << wxJoin(shown, ',');
    // A sorted copy of the shown names is the yardstick, so the test does not depend on which
    // other locations the fixture has. Joining both lists puts the whole order into a failure
    // message.
    wxArrayString sorted = shown;
    sorted.Sort([](const wxString& a, const wxString& b) { return a.CmpNoCase(b); });
    EXPECT_EQ(wxJoin(shown, ','), wxJoin(sorted, ','));
    dialog->OnBnClickedClose();
}

class ScanWizardTest : public BarcodeWindowsTest {
protected:
    void SetUp() override {
        BarcodeWindowsTest::SetUp();
        // A failed ASSERT leaves only the function it stands in, so the base SetUp returns here
        // even then; going on would use a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(server.IsRunning()) << server.Failure();
        // The server is shared between tests and the tests count its requests, so those of earlier
        // tests are dropped.
        server.ClearRequests();
        using Settings = online::ProductServiceSettings;
        // These settings point the lookups at the test server and name the certificate file that
        // goes with it. They are written before a test creates its wizard.
        core.WriteProfileString(wxString(), Settings::kHostValue, server.Host());
        core.WriteProfileString(wxString(), Settings::kKeyValue, "k");
        core.WriteProfileString(wxString(), Settings::kImageHostValue, server.Host());
        core.WriteProfileString(wxString(), Settings::kCertificatesValue, server.CaFile());
        server.SetReply("product/0012345678905",
                        R"({"products":[{"title":"Reading Lamp","brand":"Lumen"}]})");
        // The service knows this code but gives no title, and the wizard must report it as not
        // found.
        server.SetReply("product/4006381333931", R"({"products":[{"title":null}]})");
        locations = CLocationMgr::CreateForApp(app, lookups);
        ASSERT_TRUE(locations->LoadLocations()) << Messages();
    }
    // Only a reference: the server outlives the fixture and is not stopped by it.
    HttpsTestServer& server = HttpsTestServer::Shared();
    imaging::PictureServices pictures{RecordKinds()};
    std::unique_ptr<CLocationMgr> locations;
};

TEST_F(ScanWizardTest, TheScanWizardMakesItemsAndListsTheCodesWithoutAProduct) {
    CScanBarCodesWizard wizard(program, nullptr);
    // This flag and those for the lookup state of the list page start with the value that the
    // checks refuse, so a callback that never ran cannot pass.
    bool nextWaited = false;
    // What the list page shows while the codes are looked up.
    bool progressShown = false, nextOffered = true, listTakesInput = true, cancelOffered = false;
    wxString found, notFound, notFoundList;
    bool listEnabled = true;
    WhenModalDialogShown(
        [&](wxDialog& dialog) {
            ShowAndActivate(dialog);
            WaitForIdle();
            // Next is off while the list is empty.
            nextWaited = !dialog.FindWindow(wxID_FORWARD)->IsEnabled();
            // The location is picked before the room, and the room list is expected to be enabled
            // after that.
            Choose(*wizard.GetListPage()->GetLocationCombo(), "Office");
            EXPECT_TRUE(wizard.GetListPage()->GetRoomCombo()->IsEnabled());
            // Both locations have an attic: the list names the room's location beside it.
            Choose(*wizard.GetListPage()->GetRoomCombo(), "Attic [Office]");
            TypeInto(*wizard.GetListPage()->GetBarcodeList(), "0012345678905");
            PressKey(WXK_RETURN);
            PressKey(WXK_RETURN);
            TypeText("4006381333931");
            WaitForIdle();
            SaveClientAreaPng(dialog, "barcode-scan-wizard-list.png");
            ASSERT_TRUE(dialog.FindWindow(wxID_FORWARD)->IsEnabled());
            // Next does not turn the page here; it starts the lookups, and the page changes by
            // itself once they are done.
            Click(*dialog.FindWindow(wxID_FORWARD));
            // The first code is asked at once; the page stays while the others wait their turn.
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetListPage());
            // Read straight after the click, with no wait in between, while the first line is
            // still being looked up.
            progressShown = wizard.GetListPage()->GetProgress()->IsShownOnScreen() &&
                            wizard.GetListPage()->GetProgressText()->GetLabel().Contains("line 1 of 3");
            nextOffered = dialog.FindWindow(wxID_FORWARD)->IsEnabled();
            listTakesInput = wizard.GetListPage()->GetBarcodeList()->IsEnabled();
            cancelOffered = dialog.FindWindow(wxID_CANCEL)->IsEnabled();
            SaveClientAreaPng(dialog, "barcode-scan-wizard-progress.png");
            // The limit of 20 seconds stays below the 30 given with the callback.
            ASSERT_TRUE(WaitUntil([&] { return wizard.GetCurrentPage() == wizard.GetResultsPage(); },
                                  std::chrono::milliseconds(20000)));
            WaitForIdle();
            found = wizard.GetResultsPage()->GetFoundCount()->GetLabel();
            notFound = wizard.GetResultsPage()->GetNotFoundCount()->GetLabel();
            notFoundList = wizard.GetResultsPage()->GetNotFoundList()->GetValue();
            // A text control may return either kind of line end, so both are brought to one form
            // before the comparison.
            notFoundList.Replace("\r\n", "\n");
            listEnabled = wizard.GetResultsPage()->GetNotFoundList()->IsEnabled();
            SaveClientAreaPng(dialog, "barcode-scan-wizard-results.png");
            Click(*dialog.FindWindow(wxID_FORWARD)); // Finish
        },
        std::chrono::milliseconds(30000));
    // Run returns only when the wizard has closed, so the callback has finished before the checks
    // below read its locals. Finish gives true, Cancel false.
    EXPECT_TRUE(wizard.Run());
    EXPECT_TRUE(nextWaited) << "Next waits for the list";
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(nextOffered);
    EXPECT_FALSE(listTakesInput);
    EXPECT_TRUE(cancelOffered);
    EXPECT_EQ(found, "1");
    EXPECT_EQ(notFound, "1");
    EXPECT_EQ(notFoundList, "4006381333931\n");
    EXPECT_TRUE(listEnabled);
    EXPECT_EQ(server.Requests().size(), 2u) << "the empty line asks nothing";
    // Only the first code had a product, so the last item made is the one for 0012345678905.
    const long id = wizard.GetListPage()->GetLastItemId();
    ASSERT_GT(id, 0);
    // Three columns are joined with "|" so that one query and one comparison cover name, brand and
    // code.
    EXPECT_EQ(RawFile(DataFile())
                  .Text(wxString::Format("SELECT DescriptiveName || '|' || BrandName || '|' || "
                                         "BarCode FROM Assets WHERE ID = %ld",
                                         id)
                            .ToStdString()),
              "Reading Lamp|Lumen|0012345678905");
    // There is an attic in both locations, so this proves that the room was taken from the chosen
    // one.
    EXPECT_EQ(PlaceOfItem(id), "Office/Attic");
}

// Cancel while the codes are looked up: the lookups stop at once, the item made so far stays.
TEST_F(ScanWizardTest, CancelDuringTheLookupsStopsThemAndKeepsWhatWasMade) {
    const long before = Items();
    CScanBarCodesWizard wizard(program, nullptr);
    WhenModalDialogShown([&](wxDialog& dialog) {
        ShowAndActivate(dialog);
        WaitForIdle();
        Click(*wizard.GetListPage()->GetBarcodeList());
        // Three lines with a known product: the first is being asked when Cancel comes, and two
        // are left that must not be.
        for (int line = 0; line < 3; ++line) {
            TypeText("0012345678905");
            PressKey(WXK_RETURN);
        }
        WaitForIdle();
        Click(*dialog.FindWindow(wxID_FORWARD));
        EXPECT_TRUE(wizard.GetListPage()->IsLookingUp());
        // Cancel follows with no wait, because a wait could let the next line start.
        Click(*dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(wizard.Run());
    EXPECT_FALSE(wizard.GetListPage()->IsLookingUp());
    // No lookup comes after the wizard closed.
    WaitUntil([] { return false; }, std::chrono::milliseconds(1500));
    // The condition of the wait above is never true, so it simply lets events run for 1.5 seconds.
    // A lookup still planned would show up here as a second request.
    ASSERT_EQ(server.Requests().size(), 1u);
    // The request that was already out still led to its item, and that item is kept.
    EXPECT_EQ(Items(), before + 1) << server.Requests()[0];
}

TEST_F(BarcodeWindowsTest, TheLocationScanMovesItemsAndShowsItsBlocks) {
    CBarcodeLocationDlg dialog(program, nullptr);
    wxString results;
    bool okWaited = false;
    WhenModalDialogShown([&](wxDialog& shown) {
        ShowAndActivate(shown);
        WaitForIdle();
        // OK is off as long as no code is entered.
        okWaited = !shown.FindWindow(wxID_OK)->IsEnabled();
        Click(*dialog.GetCodeList());
        // One line of each kind: a location code, an item that is moved there, and a code that
        // belongs to nothing.
        for (const char* line : {"LOFF", "A2", "ZZZ"}) {
            TypeText(line);
            PressKey(WXK_RETURN);
        }
        WaitForIdle();
        Click(*shown.FindWindow(wxID_OK));
        WaitForIdle();
        // OK leaves the dialog open with its results, so they are read before Cancel closes it.
        results = dialog.GetResults()->GetValue();
        SaveClientAreaPng(shown, "barcode-location-scan.png");
        Click(*shown.FindWindow(wxID_CANCEL));
    });
    dialog.ShowModal();
    EXPECT_TRUE(okWaited);
    // The block names the location and the unknown code; the item that was moved gets no line of
    // its own.
    wxString expected = wxString(kResultSeparator) + LoadStringResource(IDS_SCAN_BLOCK_LOCATION) +
                        "LOFF\r\nZZZ > NOT FOUND\r\n";
    expected.Replace("\r\n", "\n");
    results.Replace("\r\n", "\n");
    EXPECT_EQ(results, expected);
    // The item changes its location but keeps its room name: Home/Cellar becomes Office/Cellar.
    EXPECT_EQ(PlaceOf("Lamp"), "Office/Cellar");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(BarcodeWindowsTest, TheLocationScanLoadsAFileAndRefusesAListWithoutALocation) {
    const wxString file = dir.File("scans.txt");
    // The file object is a temporary that closes at the end of this statement, so the text is on
    // disk before the dialog reads it. A1 stands before the first location, which makes the list
    // invalid.
    wxFFile(file, "w").Write("A1\nLOFF\nA2\n");
    CBarcodeLocationDlg dialog(program, nullptr);
    // The queued path answers the file prompt behind Browse, so it must be in place before the
    // click.
    prompts.QueuePath(file);
    WhenModalDialogShown([&](wxDialog& shown) {
        ShowAndActivate(shown);
        WaitForIdle();
        Click(*shown.FindWindow(CBarcodeLocationDlg::IDC_BROWSE));
        WaitForIdle();
        Click(*shown.FindWindow(wxID_OK));
        WaitForIdle();
        Click(*shown.FindWindow(wxID_CANCEL));
    });
    dialog.ShowModal();
    EXPECT_EQ(static_cast<wxTextCtrl*>(dialog.FindWindow(CBarcodeLocationDlg::IDC_FILE_NAME))->GetValue(),
              file);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, LoadStringResource(IDS_SCAN_MUST_START_WITH_LOCATION));
    // A2 follows a valid location, yet it is not moved either: the list is refused as a whole.
    EXPECT_EQ(PlaceOf("Lamp"), "Home/Cellar");
    // All three codes were read from the file; the refusal came after that.
    EXPECT_EQ(dialog.GetLastCodes().size(), 3u);
}

TEST_F(BarcodeWindowsTest, TheSequentialLabelDialogTakesWholeNumbersOnly) {
    CBarCodeLabelsDlg dialog;
    size_t messagesAfterLetters = 0;
    WhenModalDialogShown([&](wxDialog& shown) {
        ShowAndActivate(shown);
        WaitForIdle();
        EXPECT_EQ(static_cast<wxTextCtrl*>(shown.FindWindow(CBarCodeLabelsDlg::IDC_END))->GetValue(), "100");
        const auto replace = [](wxWindow& field, const wxString& text) {
            Click(field);
            PressKey('A', wxMOD_CONTROL);
            TypeText(text);
            WaitForIdle();
        };
        replace(*shown.FindWindow(CBarCodeLabelsDlg::IDC_PREFIX), "A-");
        // A start that is no number must make OK show a message and keep the dialog open, so that
        // the fields can be corrected below.
        replace(*shown.FindWindow(CBarCodeLabelsDlg::IDC_START), "seven");
        Click(*shown.FindWindow(wxID_OK));
        WaitForIdle();
        // Counted at this point, so that a message from the second OK could not be mistaken for
        // this one.
        messagesAfterLetters = prompts.messages.size();
        replace(*shown.FindWindow(CBarCodeLabelsDlg::IDC_START), "7");
        replace(*shown.FindWindow(CBarCodeLabelsDlg::IDC_END), "9");
        replace(*shown.FindWindow(CBarCodeLabelsDlg::IDC_SUFFIX), "/X");
        SaveClientAreaPng(shown, "barcode-sequential-labels.png");
        Click(*shown.FindWindow(wxID_OK));
    });
    // Only the second OK, with 7 and 9 in the fields, ends the dialog; the members are read after
    // it.
    EXPECT_EQ(dialog.DoModal(), wxID_OK);
    EXPECT_EQ(messagesAfterLetters, 1u) << "letters keep the dialog open with a message";
    EXPECT_EQ(dialog.m_strPrefix, "A-");
    EXPECT_EQ(dialog.m_nStart, 7);
    EXPECT_EQ(dialog.m_nEnd, 9);
    EXPECT_EQ(dialog.m_strSuffix, "/X");
}

TEST_F(BarcodeWindowsTest, TheLocationLabelDialogOffersTheOrdinaryLocationsAllTicked) {
    // Declared before the dialog, which is given a pointer to it, so that it is destroyed after
    // the dialog.
    CLocationMgr locations(app, lookups);
    ASSERT_TRUE(locations.LoadLocations()) << Messages();
    CPrintLocationBarcodesDlg dialog(&locations, nullptr);
    std::vector<wxString> offered;
    WhenModalDialogShown([&](wxDialog& shown) {
        ShowAndActivate(shown);
        WaitForIdle();
        wxCheckListBox* list = dialog.GetList();
        for (unsigned int i = 0; i < list->GetCount(); ++i) {
            offered.push_back(list->GetString(i));
            EXPECT_TRUE(list->IsChecked(i)) << list->GetString(i);
        }
        // One tick is removed, so that the chosen locations differ from the offered ones: three
        // offered, two left.
        list->Check(list->FindString("Office"), false);
        SaveClientAreaPng(shown, "barcode-location-labels.png");
        Click(*shown.FindWindow(wxID_OK));
    });
    EXPECT_EQ(dialog.DoModal(), wxID_OK);
    EXPECT_EQ(offered, (std::vector<wxString>{"Garage", "Home", "Office"}));
    ASSERT_EQ(dialog.m_chosen.size(), 2u);
    // The chosen locations keep the order of the list.
    EXPECT_EQ(dialog.m_chosen[0]->GetTitle(), "Garage");
    EXPECT_EQ(dialog.m_chosen[1]->GetTitle(), "Home");
}

} // namespace
