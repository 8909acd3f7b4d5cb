// The rights of the current user over every command that changes data, in the running program:
// for a user lacking each right in turn, every command that right guards is greyed in the menu
// bar, on the tool bar and in the row and node menus, its menu key does nothing, and, for the
// edit and add rights, a drag of rows onto the tree and a double click on a row change nothing.
// With every right the same commands are enabled, so that each line of the table tests
// something. A command added to the program with a right gets one line in kGuardedCommands;
// the places it shows up in are found from the menus themselves.
#include "document/app/CollectApp.h"
#include "document/doc/CmdUI.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/CollFolderTree.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameCommands.h"
#include "platform/ui/wx/CommandIds.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

using namespace testing_support;

namespace {

struct GuardedCommand {
    unsigned int right; // the LoginRights bit that guards it
    int id;
    const char* name;
};

// Every command the rights guard. Commands on no menu are checked through their update and run.
constexpr GuardedCommand kGuardedCommands[] = {
    {CCollectApp::kRightAdministrator, 33068, "Open Stowly Data File"},
    {CCollectApp::kRightAdministrator, 32951, "Check For Updates"},
    {CCollectApp::kRightAdministrator, 32795, "Compact Database File"},
    {CCollectApp::kRightAdministrator, 32797, "repair the data file"},
    {CCollectApp::kRightAdministrator, 33143, "Manage Users"},
    {CCollectApp::kRightAdministrator, 32901, "Recompute All Depreciation"},
    {CCollectApp::kRightAdministrator, 33082, "write the disposal dates again"},
    {CCollectApp::kRightDeleteRecords, 32776, "Delete"},
    {CCollectApp::kRightDeleteRecords, 32826, "Empty 'Deleted Items' Folder"},
    {CCollectApp::kRightDeleteRecords, 33086, "delete every item (Ctrl+Shift+Alt+X)"},
    {CCollectApp::kRightDeleteRecords, 32864, "Delete Duplicate Records"},
    {CCollectApp::kRightDeleteRecords, 32959, "move the items with duplicate asset numbers"},
    {CCollectApp::kRightDeleteRecords, 33010, "move the items with duplicate serial numbers"},
    {CCollectApp::kRightViewBeneficiaries, 33055, "View Beneficiaries"},
    {CCollectApp::kRightViewBeneficiaries, 32849, "Add Beneficiary"},
    {CCollectApp::kRightEditRecords, 32777, "Properties"},
    {CCollectApp::kRightEditRecords, 32780, "Move or Copy Items"},
    {CCollectApp::kRightEditRecords, 414, "Add an Image"},
    {CCollectApp::kRightEditRecords, 422, "Add an Attachment"},
    {CCollectApp::kRightEditRecords, 32882, "generate asset numbers"},
    {CCollectApp::kRightDispose, 33094, "Dispose of Assets"},
    {CCollectApp::kRightDispose, 33095, "Dispose (row menu)"},
    {CCollectApp::kRightCheckIn, 32921, "Check In Items"},
    {CCollectApp::kRightCheckIn, 33133, "Check In Items from an Employee"},
    {CCollectApp::kRightCheckOut, 32922, "Check Out Items"},
    {CCollectApp::kRightCheckOut, 33132, "Check Out Items to an Employee"},
    {CCollectApp::kRightCheckOut, 32997, "Check Out (row menu)"},
    {CCollectApp::kRightAddRecords, 32773, "Add Item(s)"},
    {CCollectApp::kRightAddRecords, 33180, "Add Item(s) Using Barcode Scan"},
    {CCollectApp::kRightAddRecords, 33148, "Add Items using WebCam"},
    {CCollectApp::kRightAddRecords, 33191, "Barcode Scan Wizard"},
    {CCollectApp::kRightAddRecords, 406, "Duplicate"},
    {CCollectApp::kRightAddRecords, 32784, "Add Item(s) to this Location"},
    {CCollectApp::kRightAddRecords, 32771, "New Location"},
    {CCollectApp::kRightAddRecords, 418, "Add Room"},
    {CCollectApp::kRightAddRecords, 33096, "Add Vehicle"},
    {CCollectApp::kRightAddRecords, 32828, "Add Dealer"},
    {CCollectApp::kRightAddRecords, 32827, "Add Customer"},
    {CCollectApp::kRightAddRecords, 32829, "Add Insurer"},
    {CCollectApp::kRightAddRecords, 32830, "Add Manufacturer"},
    {CCollectApp::kRightAddRecords, 32831, "Add Category"},
    {CCollectApp::kRightAddRecords, 32814, "Add Query"},
    {CCollectApp::kRightAddRecords, 32822, "Add Set/Group"},
    {CCollectApp::kRightImportOrRestore, 32833, "Import"},
    {CCollectApp::kRightImportOrRestore, 32968, "Restore Backup"},
    {CCollectApp::kRightImportOrRestore, 33112, "Restore from Internet Backup"},
    {CCollectApp::kRightAudit, 32889, "Asset Audit Using All Data"},
    {CCollectApp::kRightAudit, 33081, "Asset Audit Using this Location"},
    {CCollectApp::kRightAudit, 32925, "scan items into a location"},
    {CCollectApp::kRightBackup, 32881, "Backup Database"},
    {CCollectApp::kRightBackup, 32930, "Manage Backup Files"},
    {CCollectApp::kRightBackup, 33111, "Backup Data to Internet"},
    {CCollectApp::kRightEditReports, 33047, "Generate Item Report"},
    {CCollectApp::kRightEditReports, 32863, "Create New Report"},
    {CCollectApp::kRightEditReports, 32855, "Edit Report"},
    {CCollectApp::kRightEditReports, 32857, "Create Labels"},
    {CCollectApp::kRightEditReports, 32858, "Edit Labels"},
    {CCollectApp::kRightEditReports, 32860, "Create File Card"},
    {CCollectApp::kRightEditReports, 32861, "Edit File Cards"},
};

constexpr unsigned int kEveryRight = (1u << CCollectApp::kUserRightCount) - 1;

wxPoint MiddleOf(const wxRect& rect) {
    return rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
}

// Whatever window opens while it watches (a dialog, a sheet, a wizard) is noted and closed, so
// that a command that should have done nothing cannot hang the test either.
class OpenedWindows {
public:
    explicit OpenedWindows(wxWindow& frame) : m_frame(frame) {
        for (wxWindow* window : wxTopLevelWindows)
            m_before.insert(window);
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Sweep(); });
        m_timer.Start(50);
    }
    ~OpenedWindows() { m_timer.Stop(); }
    void Sweep() {
        for (wxWindow* window : wxTopLevelWindows) {
            if (window == &m_frame || m_before.count(window) || !window->IsShown())
                continue;
            m_before.insert(window);
            m_titles.push_back(window->GetLabel().empty() ? wxString("(untitled)") : window->GetLabel());
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            else
                window->Close(true);
        }
    }
    const std::vector<wxString>& Titles() const { return m_titles; }

private:
    wxWindow& m_frame;
    std::set<wxWindow*> m_before;
    std::vector<wxString> m_titles;
    wxTimer m_timer;
};

// The enabled state of every entry of the next popup menu the window opens, read when it is
// drawn; the menu is then closed by Escape, as a user leaves it.
class PopupLook {
public:
    explicit PopupLook(wxWindow& owner) : m_owner(owner) { m_owner.Bind(wxEVT_MENU_OPEN, &PopupLook::OnOpen, this); }
    ~PopupLook() { m_owner.Unbind(wxEVT_MENU_OPEN, &PopupLook::OnOpen, this); }
    bool Seen() const { return m_seen; }
    // Absent entries are not in the map.
    const std::map<int, bool>& Enabled() const { return m_enabled; }

private:
    void OnOpen(wxMenuEvent& event) {
        event.Skip();
        wxMenu* menu = event.GetMenu();
        if (m_seen || !menu)
            return;
        m_seen = true;
        for (wxMenuItem* item : menu->GetMenuItems())
            if (!item->IsSeparator() && !item->GetSubMenu())
                m_enabled[command_ids::FromToolkit(item->GetId())] = item->IsEnabled();
        wxTheApp->CallAfter([] {
            wxMilliSleep(150);
            wxUIActionSimulator().Char(WXK_ESCAPE);
        });
    }

    wxWindow& m_owner;
    bool m_seen = false;
    std::map<int, bool> m_enabled;
};

// Where a command can be reached from, and whether it is enabled there now.
struct Places {
    std::map<wxString, bool> enabled; // place name -> enabled
};

class RightsTableTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        RawFile file(dataFile);
        file.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Home', 0)");
        file.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Garage', 0)");
        home = file.Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Home'");
        garage = file.Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Garage'");
        file.Exec("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Shelf', " + std::to_string(home) + ")");
        for (const char* name : {"Chair", "Lamp"})
            file.Exec(std::string("INSERT INTO Assets (DescriptiveName, AssetNum, LocationID, RoomID, "
                                  "LifeInYears) VALUES ('") +
                      name + "', '" + name + "-1', " + std::to_string(home) + ", 0, 0)");
    }

    CCollFolderTree& Tree() { return *frame->GetLocationsTree(); }
    CTesselListView& List() { return *frame->GetListView(); }

    wxTreeItemId NodeItem(const wxString& title) {
        CCollFolderTree& tree = Tree();
        for (wxTreeItemId item = tree.GetFirstVisibleItem(); item.IsOk(); item = tree.GetNextVisible(item))
            if (tree.GetItemText(item).StartsWith(title))
                return item;
        return wxTreeItemId();
    }
    wxPoint NodePoint(const wxString& title) { return MiddleOf(ScreenRectOfTreeItem(Tree(), NodeItem(title))); }
    long RowOf(const wxString& name) {
        for (long row = 0; row < List().GetItemCount(); ++row)
            for (int column = 0; column < 3; ++column)
                if (List().GetItemText(row, column).Contains(name))
                    return row;
        return -1;
    }
    wxPoint RowPoint(long row) {
        const wxRect rect = ScreenRectOfListRow(List(), row);
        return wxPoint(rect.x + 20, rect.y + rect.height / 2);
    }

    // Home shown, its row Lamp selected by a click, the list holding the focus.
    void ShowLampInHome() {
        const wxTreeItemId node = NodeItem("Home");
        ASSERT_TRUE(node.IsOk());
        ClickAt(Tree(), Tree().ScreenToClient(NodePoint("Home")));
        ASSERT_TRUE(WaitUntil([&] { return Tree().GetSelection() == node && RowOf("Lamp") >= 0; }));
        ClickAt(List(), List().ScreenToClient(RowPoint(RowOf("Lamp"))));
        ASSERT_TRUE(WaitUntil([&] { return List().GetCurrentRow() == RowOf("Lamp") && List().HasFocus(); }));
        WaitForIdle(5);
    }

    // Every table and the places of the items: what a command that changes data would change.
    std::string Fingerprint() {
        RawFile file(dataFile);
        std::string print = file.Text(
            "SELECT group_concat(ID || ':' || LocationID || ':' || IFNULL(RoomID, 0) || ':' || "
            "IFNULL(CategoryID, 0) || ':' || IFNULL(Status, '') || ':' || IFNULL(AssetNum, ''), ';') FROM "
            "(SELECT * FROM Assets ORDER BY ID)");
        const wxArrayString tables = wxSplit(
            wxString::FromUTF8(file.Text("SELECT group_concat(name) FROM sqlite_master WHERE type = 'table' AND "
                                         "name NOT LIKE 'sqlite_%'")),
            ',');
        for (const wxString& table : tables)
            print += " " + table.ToStdString() + "=" +
                     std::to_string(file.Scalar("SELECT COUNT(*) FROM [" + table.ToStdString() + "]"));
        return print;
    }

    // The right-click menu of a row or of a node, each entry's state as the user sees it.
    std::map<int, bool> RowMenu() {
        PopupLook look(List());
        ClickAt(List(), List().ScreenToClient(RowPoint(RowOf("Lamp"))), true);
        EXPECT_TRUE(WaitUntil([&] { return look.Seen(); })) << "no row menu";
        WaitForIdle(5);
        return look.Enabled();
    }
    std::map<int, bool> NodeMenu() {
        PopupLook look(Tree());
        ClickAt(Tree(), Tree().ScreenToClient(NodePoint("Home")), true);
        EXPECT_TRUE(WaitUntil([&] { return look.Seen(); })) << "no node menu";
        WaitForIdle(5);
        // The click selected the node; the list takes the focus back for the next checks.
        ClickAt(List(), List().ScreenToClient(RowPoint(RowOf("Lamp"))));
        WaitUntil([&] { return List().HasFocus(); });
        return look.Enabled();
    }

    // The state of the command in every place it is in: the main window's own update (what its
    // keys and any caller of the command id run behind), the menu bar, the tool bar and the two
    // context menus.
    Places Look(int id, const std::map<int, bool>& rowMenu, const std::map<int, bool>& nodeMenu) {
        Places places;
        CCmdUI command(id);
        frame->GetCommands().Update(command);
        places.enabled["the command"] = command.m_bEnabled;
        const int toolkitId = command_ids::ToToolkit(id);
        wxMenu* menu = nullptr;
        if (wxMenuItem* item = frame->GetMenuBar()->FindItem(toolkitId, &menu)) {
            menu->UpdateUI(frame);
            places.enabled["the menu bar"] = item->IsEnabled();
        }
        if (wxToolBar* tools = frame->GetToolBar(); tools && tools->FindById(toolkitId))
            places.enabled["the tool bar"] = tools->GetToolEnabled(toolkitId);
        if (const auto it = rowMenu.find(id); it != rowMenu.end())
            places.enabled["the row menu"] = it->second;
        if (const auto it = nodeMenu.find(id); it != nodeMenu.end())
            places.enabled["the node menu"] = it->second;
        return places;
    }

    // The menu key of the command, when its menu bar entry has one.
    std::unique_ptr<wxAcceleratorEntry> MenuKey(int id) {
        wxMenuItem* item = frame->GetMenuBar()->FindItem(command_ids::ToToolkit(id));
        return std::unique_ptr<wxAcceleratorEntry>(item ? item->GetAccel() : nullptr);
    }

    long long home = 0;
    long long garage = 0;
};

TEST_F(RightsTableTest, EveryCommandThatChangesDataFollowsItsRightWhereverItIsReached) {
    Start();
    app->SetUseWebcam(1); // Add Items using WebCam is offered only with the setting on
    ASSERT_TRUE(ShowAndActivate(*frame));
    WaitForIdle(10);
    ShowLampInHome();

    // With every right, each command is enabled in some place: the places where it is are the
    // ones checked below.
    app->SetUserRights(true, kEveryRight);
    WaitForIdle(5);
    std::map<int, std::set<wxString>> placesOf;
    {
        const std::map<int, bool> rowMenu = RowMenu(), nodeMenu = NodeMenu();
        for (const GuardedCommand& command : kGuardedCommands) {
            for (const auto& [place, enabled] : Look(command.id, rowMenu, nodeMenu).enabled)
                if (enabled)
                    placesOf[command.id].insert(place);
            EXPECT_FALSE(placesOf[command.id].empty()) << command.name << " is enabled nowhere with every right";
        }
    }

    for (int number = 0; number < CCollectApp::kUserRightCount; ++number) {
        const unsigned int right = 1u << number;
        SCOPED_TRACE("without right " + std::to_string(number));
        app->SetUserRights(true, kEveryRight & ~right);
        WaitForIdle(5);
        const std::map<int, bool> rowMenu = RowMenu(), nodeMenu = NodeMenu();
        for (const GuardedCommand& command : kGuardedCommands) {
            const Places places = Look(command.id, rowMenu, nodeMenu);
            for (const wxString& place : placesOf[command.id]) {
                const auto it = places.enabled.find(place);
                ASSERT_NE(it, places.enabled.end()) << command.name << " left " << place;
                // Only the commands of the missing right are greyed; the others stay as they were.
                EXPECT_EQ(it->second, command.right != right) << command.name << " in " << place;
            }
        }
        if (number == 3)
            SaveClientAreaPng(*frame, "rights-without-edit.png");

        // The menu keys of the right's commands, the run of every one of its commands by its id,
        // and, for the edit and add rights, the drags and the double click: nothing opens and
        // nothing changes.
        const std::string before = Fingerprint();
        OpenedWindows opened(*frame);
        for (const GuardedCommand& command : kGuardedCommands) {
            if (command.right != right)
                continue;
            if (const std::unique_ptr<wxAcceleratorEntry> key = MenuKey(command.id)) {
                int modifiers = 0;
                if (key->GetFlags() & wxACCEL_CTRL)
                    modifiers |= wxMOD_CONTROL;
                if (key->GetFlags() & wxACCEL_SHIFT)
                    modifiers |= wxMOD_SHIFT;
                if (key->GetFlags() & wxACCEL_ALT)
                    modifiers |= wxMOD_ALT;
                List().SetFocus();
                PressKey(key->GetKeyCode(), modifiers);
                WaitForIdle(5);
                opened.Sweep();
            }
            EXPECT_FALSE(frame->GetCommands().Execute(command.id)) << command.name;
            WaitForIdle(2);
            opened.Sweep();
        }
        if (right == CCollectApp::kRightEditRecords) {
            // A plain drop moves, and a double click or Enter on a row opens it for editing.
            DragAndDrop(RowPoint(RowOf("Lamp")), NodePoint("Garage"));
            WaitForIdle(10);
            DoubleClickAt(List(), List().ScreenToClient(RowPoint(RowOf("Lamp"))));
            WaitForIdle(10);
            List().SetFocus();
            PressKey(WXK_RETURN);
            WaitForIdle(10);
        }
        if (right == CCollectApp::kRightAddRecords) {
            // A drop with Ctrl held copies: new items.
            DragAndDrop(RowPoint(RowOf("Lamp")), NodePoint("Garage"), wxMOD_CONTROL);
            WaitForIdle(10);
        }
        opened.Sweep();
        EXPECT_EQ(opened.Titles(), std::vector<wxString>{}) << "opened without the right";
        EXPECT_EQ(Fingerprint(), before) << "changed without the right";
        ASSERT_GE(RowOf("Lamp"), 0);
        ShowLampInHome();
    }

    // With the rights back, the same drag moves the row: the drags above were refused by the
    // rights, not lost on the way.
    app->SetUserRights(true, kEveryRight);
    DragAndDrop(RowPoint(RowOf("Lamp")), NodePoint("Garage"));
    EXPECT_TRUE(WaitUntil([&] {
        return RawFile(dataFile).Scalar("SELECT LocationID FROM Assets WHERE DescriptiveName = 'Lamp'") == garage;
    }));
}

} // namespace
