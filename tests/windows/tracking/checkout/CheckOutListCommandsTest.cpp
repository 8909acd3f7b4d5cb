// The item list's Check Out and Check In on a real list view in a frame: which selections the
// context menu offers them for, and that the chosen entry opens the dialog with the selected
// rows' asset numbers and checks the items out.
#include "core/app/AppCore.h"
#include "document/app/CollectApp.h"
#include "tests/support/FilledFrame.h"
#include "windows/tracking/CheckOutCommands.h"
#include "windows/tracking/CheckOutDlg.h"

#include "document/doc/CollectDoc.h"
#include "widgets/controls/GlyphMenu.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "windows/lists/CoinListView.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/ui/wx/CommandIds.h"
#include "records/items/ItemsSet.h"
#include "tests/support/gui/UiInput.h"
#include "tests/document/tracking/checkout/CheckOutFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>

using namespace testing_support;

namespace {

// The command ids of the two menu entries. They serve both as keys in the map RunContextMenu
// returns and as the choice passed to it.
constexpr int kCheckOut = 32997, kCheckIn = 32998;

// Shows the items of one location in a real list view. Tests select rows with Select and open the
// menu with RunContextMenu, whose choice travels through the view's services to the command that
// opens the dialog.
class CheckOutListCommandsTest : public CheckOutFixture {
protected:
    void SetUp() override {
        CheckOutFixture::SetUp();
        if (HasFatalFailure())
            return;
        Run(wxString::Format("UPDATE Assets SET Status = 'Checked Out' WHERE ID = %ld", ids["Saw"]));
        Run(wxString::Format("UPDATE Assets SET Status = 'Checked In' WHERE ID = %ld", ids["Bit"]));
        home = std::make_unique<CLocation>("Home", wxString(), 0, wxString(), wxString(), ordinaryLocation);
        document = std::make_unique<CCollectDoc>(program);
        // The view takes a reference to the document, so the document is created and initialised
        // first and has to outlive the view.
        document->OnNewDocument();
        frame = new wxFrame(nullptr, wxID_ANY, "Stowly list", wxDefaultPosition, wxSize(820, 360));
        view = new CCoinListView(frame, *document);
        ListServices services;
        // Connects the view's menu commands to the check-out code; the id tells the command which
        // of the two was chosen.
        services.checkOutIn = [](CTesselListView& list, int id) {
            tracking::RunListCheckOutInCommand(list, id);
        };
        view->SetServices(services);
        testing_support::FillFrame(*frame, *view);
        view->OnInitialUpdate();
        frame->Layout();
        ASSERT_TRUE(ShowAndActivate(*frame));
        ASSERT_TRUE(document->ShowLocationItems(home.get()));
        WaitForIdle();
    }
    void TearDown() override {
        GlyphMenu::SetTracker(nullptr);
        if (frame)
            frame->Destroy();
        // Destroying a top-level window is deferred until the event loop is idle. Waiting here
        // lets the frame and its view go before the document they refer to is released.
        WaitForIdle();
        document.reset();
        CheckOutFixture::TearDown();
    }

    void Select(const std::vector<wxString>& names) {
        // Starts from nothing, so an empty list of names leaves no row selected, as the first menu
        // case needs.
        view->DeselectAll();
        bool first = true;
        for (const wxString& name : names) {
            // The flag is true for the first name alone, so the later rows join the selection.
            view->SelectRecordById(ids[name], first);
            first = false;
        }
        WaitForIdle();
    }

    // The entries' enabled states in the context menu; the menu chooses `choice` (0: none).
    std::map<int, bool> RunContextMenu(int choice) {
        std::map<int, bool> entries;
        // Receives the menu in place of showing it, so no popup waits for input. The ids are
        // converted back from the toolkit's numbering to match the constants above.
        GlyphMenu::SetTracker([&](wxWindow&, wxMenu& menu) {
            for (wxMenuItem* item : menu.GetMenuItems())
                if (!item->IsSeparator() && !item->GetSubMenu())
                    entries[command_ids::FromToolkit(item->GetId())] = item->IsEnabled();
            return choice;
        });
        view->ShowContextMenu();
        // The tracker captures entries and choice by reference and must not stay installed after
        // this function returns.
        GlyphMenu::SetTracker(nullptr);
        return entries;
    }

    std::unique_ptr<CLocation> home;
    std::unique_ptr<CCollectDoc> document;
    // Not held by a smart pointer, because wxWidgets deletes the frame itself after Destroy,
    // together with its child view.
    wxFrame* frame = nullptr;
    CCoinListView* view = nullptr;
};

TEST_F(CheckOutListCommandsTest, TheMenuOffersCheckOutAndCheckInByTheSelectedItemsStatus) {
    struct Case {
        std::vector<wxString> selected;
        bool checkOut, checkIn;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"Ladder"}, true, false},        // "Stored": out, and one row must be checked out to go in
        {{"Saw"}, false, true},           // checked out
        {{"Bit"}, true, false},           // checked in
        {{"Ladder", "Bit"}, true, false}, // several: none checked out; one checked in
        {{"Ladder", "Saw"}, false, true}, // several: one checked out; none checked in
    };
    // One checked-out row decides the outcome: Ladder with Saw offers only Check In, while Ladder
    // with Bit, neither of them checked out, offers only Check Out.
    for (const Case& c : cases) {
        Select(c.selected);
        std::map<int, bool> entries = RunContextMenu(0);
        // Indexing a map adds a missing key as false, so without this check an absent entry would
        // pass as a disabled one.
        ASSERT_TRUE(entries.count(kCheckOut) && entries.count(kCheckIn));
        wxString what;
        for (const wxString& name : c.selected)
            what += name + " ";
        EXPECT_EQ(entries[kCheckOut], c.checkOut) << what;
        EXPECT_EQ(entries[kCheckIn], c.checkIn) << what;
    }
    // Without the right the entry is greyed.
    Select({"Ladder"});
    // Grants every right except check-out. The ladder is selected because its entry was enabled in
    // the cases above, so a greyed entry can only come from the missing right.
    core.SetUserRights(true, ~CCollectApp::kRightCheckOut);
    EXPECT_FALSE(RunContextMenu(0)[kCheckOut]);
    core.SetUserRights(false, 0);
}

TEST_F(CheckOutListCommandsTest, CheckOutOfTheSelectedRowsOpensTheDialogWithTheirNumbers) {
    Select({"Ladder", "Drill"});
    std::vector<wxString> listed;
    WhenModalDialogShown([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<CCheckOutDlg&>(shown);
        ASSERT_TRUE(ShowAndActivate(dialog));
        // Read before any input, so the rows can come only from the numbers handed over by the
        // list.
        for (int row = 0; row < dialog.GetChosenList()->GetItemCount(); ++row)
            listed.push_back(
                dynamic_cast<CItemsSet*>(dialog.GetChosenList()->GetRecord(row))->m_DescriptiveName);
        dialog.ChooseAssignee(CCheckOutDlg::Assignee::Other);
        Click(*dialog.GetAssigneeCombo());
        TypeText("Workshop");
        WaitForIdle();
        Click(*dialog.GetOkButton());
    });
    // The callback is registered beforehand because the chosen entry opens the modal dialog inside
    // this call, which returns after OK has closed it.
    RunContextMenu(kCheckOut);
    // The order in which the rows were handed over is not part of the check, so the names are
    // sorted first.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<wxString>{"Drill", "Ladder"}));
    for (const char* name : {"Ladder", "Drill"})
        EXPECT_EQ(Raw(wxString::Format("SELECT Status || '|' || PresentLocation FROM Assets WHERE ID = %ld",
                                       ids[name])
                          .ToStdString()),
                  "Checked Out|Workshop")
            << name;
}

} // namespace
