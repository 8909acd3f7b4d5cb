#pragma once
// The commands of the main window's menus, toolbar and accelerators, and who decides on each:
// the main frame's and the application's own commands (a table of an update rule and a handler
// each), then the document's, in that order. A command nobody handles yet is disabled. Every
// handler runs only when its update rule enables it at that moment, so a command that changes
// data asks the current user's right again when it runs, whatever enabled its menu entry.
// While the item sheet is open every command is swallowed.
#include "resources/menus/CommandIds.h"
#include "windows/tracking/CheckOutReceipt.h"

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
    // Command ids of the main window, by their names in resources/menus/CommandIds.h.
    using enum cmd::Id;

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
    // The check-out receipt printed through the window's report runs
    // (windows/mainframe/MainFrameTracking.cpp).
    tracking::ReceiptPrinter CheckOutReceiptPrinter();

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
    // The check-out and check-in commands (windows/mainframe/MainFrameTracking.cpp).
    void AddTrackingCommands();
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
