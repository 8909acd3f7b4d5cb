#pragma once
// The commands of the main window's menus, toolbar and accelerators, and who decides on each:
// the main frame's and the application's own commands (a table of an update rule and a handler
// each), then the document's, in that order. A command nobody handles yet is disabled. Every
// handler runs only when its update rule enables it at that moment, so a command that changes
// data asks the current user's right again when it runs, whatever enabled its menu entry.
// While the item sheet is open every command is swallowed.
#include <functional>
#include <map>
#include <wx/string.h>

class CCmdUI;
class CCoinCollObject;
class CMainFrame;
namespace details {
class CDetailsHtmlView;
}

class CMainFrameCommands {
public:
    // Command ids of the main window (the numbers are the resources').
    enum Id : int {
        ID_ADD_ROOM = 418,
        ID_SHOW_TOTALS = 415,
        ID_EXPORT_DEPRECIATION = 607,
        ID_NEW_LOCATION = 32771,
        ID_ADD_ITEMS = 32773,
        ID_EDIT_DELETE = 32776,
        ID_PROPERTIES = 32777,
        ID_PREFERENCES = 32778,
        ID_VIEW_FULL_SCREEN = 32791,
        ID_COMPACT_DATA_FILE = 32795,
        ID_REPAIR_DATA_FILE = 32797,
        ID_VIEW_DETAILS = 32813,
        ID_EXPORT = 32818,
        ID_EXPORT_HTML = 32821,
        ID_ADD_SET = 32822,
        ID_ADD_CUSTOMER = 32827,
        ID_ADD_DEALER = 32828,
        ID_ADD_INSURER = 32829,
        ID_ADD_MANUFACTURER = 32830,
        ID_ADD_CATEGORY = 32831,
        ID_ADD_BENEFICIARY = 32849,
        ID_ADD_VEHICLE = 33096,
        ID_EMPTY_DELETED_ITEMS = 32826,
        ID_FILE_OPEN_DATA_FILE = 33068,
        ID_MANAGE_BACKUP_FILES = 32930,
        ID_GOTO_DATA_FOLDER = 32931,
        ID_GOTO_IMAGES_FOLDER = 32932,
        ID_GOTO_EXPORTS_FOLDER = 32934,
        ID_GOTO_REPORTS_FOLDER = 32954,
        ID_VIEW_BENEFICIARIES = 33055,
        ID_VIEW_MANUFACTURERS = 33056,
        ID_VIEW_CUSTOMERS = 33057,
        ID_VIEW_INSURERS = 33058,
        ID_VIEW_GROUPS = 33059,
        ID_VIEW_VENDORS = 33064,
        ID_VIEW_VEHICLES = 33098,
        ID_VIEW_ALL_LOCATIONS = 33167,
        ID_VIEW_ALL_CATEGORIES = 33168,
        ID_DELETE_ALL_ITEMS = 33086,
        ID_LOOK_FIRST = 33194,
        ID_LOOK_LAST = 33204,
        ID_VIEW_CUSTOMIZE = 33205,
        ID_VIEW_CAPTION_BAR = 33207,
        ID_VIEW_STATUS_BAR = 59393,
        ID_APP_EXIT = 57665,
        ID_APP_ABOUT = 57664,
        ID_FIND = 32820,
        ID_ADD_QUERY = 32814,
        ID_ASSET_AUDIT_ALL_DATA = 32889,
    };

    explicit CMainFrameCommands(CMainFrame& frame);
    ~CMainFrameCommands();
    CMainFrameCommands(const CMainFrameCommands&) = delete;
    CMainFrameCommands& operator=(const CMainFrameCommands&) = delete;

    // Answers the update request of the command (enabled, check mark).
    void Update(CCmdUI& command);
    // Runs the command when its update enables it; false when it did not run.
    bool Execute(int id);
    // True for a command of the frame's or the application's own (not the document's).
    bool Handles(int id) const { return m_commands.count(id) != 0; }
    // True while the modeless item sheet is open (commands are swallowed then).
    bool IsItemSheetOpen() const { return m_itemSheetOpen; }
    void SetItemSheetOpen(bool open) { m_itemSheetOpen = open; }

    // The location a new room goes into from the node: the location itself (not the deleted
    // items), or a room's location; 0 when the Locations view is not active or for another node.
    long RoomLocationOf(const CCoinCollObject* node) const;
    // Add Room for the node (the selected one from the menu, the right-clicked one from the
    // tree): the room sheet, then the room's node under its location, selected. Asks the adding
    // right again.
    void AddRoomTo(const CCoinCollObject* node);

private:
    struct Command {
        std::function<void(CCmdUI&)> update;
        std::function<void()> run;
    };
    void Add(int id, std::function<void(CCmdUI&)> update, std::function<void()> run);
    void AddFrameCommands();
    void AddApplicationCommands();
    void AddBarcodeCommands();
    void AddRecordEditorCommands();
    // The depreciation and disposal commands (windows/mainframe/MainFrameDepreciation.cpp).
    void AddDepreciationCommands();
    // The check-out and check-in commands and the receipt (windows/mainframe/MainFrameTracking.cpp).
    void AddTrackingCommands();
    void RemoveTrackingCommands();
    // The report, label and card commands and the totals and warranty dialogs
    // (windows/mainframe/MainFrameReportCommands.cpp).
    void AddReportCommands();
    void AddViewByJump(int id, bool (CMainFrame::*select)(long), std::function<bool()> allowed = nullptr);
    void OpenFolder(const wxString& folder);
    void DeleteAllItems();
    void EmptyDeletedItems();
    // The navigation tree that has the keyboard focus, when one has.
    class COrvaneFolderTree* FocusedTree() const;
    // The detail view when the focus is in it.
    details::CDetailsHtmlView* FocusedDetailView() const;

    CMainFrame& m_frame;
    std::map<int, Command> m_commands;
    bool m_itemSheetOpen = false;
};
