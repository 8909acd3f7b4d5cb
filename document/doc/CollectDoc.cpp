/*
 * Keeps the main window's lists, trees and detail views in step with the data, and decides which
 * commands are enabled and who carries them out. The document holds plain pointers to its views,
 * the active list and the selected nodes, but owns the recordsets kept for the navigation tabs. An
 * update request goes to OnUpdateCommand and a chosen command to OnCommand; both try the
 * row-command table first and their own cases after it. OnNewDocument enters the document in the
 * application's table of parts, and OnCloseDocument lets go of views and windows. Changes reach
 * the views through Publish.
 */
#include "document/doc/CollectDoc.h"

#include "core/app/AppCore.h"
#include "core/app/Paths.h"
#include "core/AppParts.h"
#include "domain/backup/LocalBackup.h"
#include "domain/columns/ColumnsApp.h"
#include "domain/columns/HeaderMgr.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/DisplayRecord.h"
#include "document/doc/CmdUI.h"
#include "domain/navigation/LocationManager.h"
#include "domain/navigation/NavigationApp.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/LookupApp.h"

#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "resources/menus/CommandIds.h"

#include <algorithm>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

// SW_SHOWNORMAL: the show mode the manuals are opened with.
constexpr int kShowNormal = 1;
constexpr unsigned int IDS_MANUAL_MISSING = 40101;

// The commands that the document hands to the list view in the upper pane, with the right
// their update asks first (null: always allowed).
struct RowCommand {
    int id;
    bool (LoginRights::*right)() const;
};
// Both OnUpdateCommand and OnCommand search this table before their switches, so an entry here
// takes precedence over a case with the same ID and sends the command to the active list.
constexpr RowCommand kRowCommands[] = {
    {CCollectDoc::ID_EDIT_DELETE, &LoginRights::CanDeleteRecords},
    {CCollectDoc::ID_PROPERTIES, &LoginRights::CanEditRecords},
    {CCollectDoc::ID_MOVE_COPY_ITEMS, &LoginRights::CanEditRecords},
    {CCollectDoc::ID_ADD_ATTACHMENT, &LoginRights::CanEditRecords},
    {CCollectDoc::ID_ADD_IMAGE, &LoginRights::CanEditRecords},
    {CCollectDoc::ID_FILE_PRINT, nullptr},
    {CCollectDoc::ID_FILE_PRINT_PREVIEW, nullptr},
    {CCollectDoc::ID_ADD_ITEMS_FOR_NODE, nullptr},
    {CCollectDoc::ID_CLONE_SELECTED, &LoginRights::CanAddRecords},
};

// Commands whose enabling is only the current user's right; other classes carry most of them
// out, the document answers their updates.
struct RightCommand {
    int id;
    bool (LoginRights::*right)() const;
};
// Read by OnUpdateCommand alone. An entry here enables a command but does not run it: that takes a
// case in OnCommand or a handler in another class.
constexpr RightCommand kRightCommands[] = {
    {CCollectDoc::ID_NEW_LOCATION, &LoginRights::CanAddRecords},
    {CCollectDoc::ID_ADD_ITEMS, &LoginRights::CanAddRecords},
    {CCollectDoc::ID_MOVE_DUPLICATE_ITEMS, &LoginRights::CanDeleteRecords},
    {CCollectDoc::ID_MOVE_DUPLICATE_ASSET_NUMBERS, &LoginRights::CanDeleteRecords},
    {CCollectDoc::ID_MOVE_DUPLICATE_SERIAL_NUMBERS, &LoginRights::CanDeleteRecords},
    {CCollectDoc::ID_DISPOSE, &LoginRights::CanDispose},
    {CCollectDoc::ID_CHECK_IN, &LoginRights::CanCheckIn},
    {CCollectDoc::ID_EMPLOYEE_CHECK_IN, &LoginRights::CanCheckIn},
    {CCollectDoc::ID_CHECK_OUT, &LoginRights::CanCheckOut},
    {CCollectDoc::ID_EMPLOYEE_CHECK_OUT, &LoginRights::CanCheckOut},
    {CCollectDoc::ID_ADD_ROOM, &LoginRights::CanAddRecords},    // Add Room
    {CCollectDoc::ID_ADD_VEHICLE, &LoginRights::CanAddRecords}, // Add Vehicle
    {32970, &LoginRights::CanAddRecords},
    {CCollectDoc::ID_FILE_IMPORT, &LoginRights::CanImportOrRestore},           // Import
    {CCollectDoc::ID_RESTORE_BACKUP, &LoginRights::CanImportOrRestore},        // Restore Backup
    {CCollectDoc::ID_RESTORE_FROM_INTERNET, &LoginRights::CanImportOrRestore}, // Restore from Internet Backup
    {CCollectDoc::ID_BACKUP_DATABASE, &LoginRights::CanBackup},                // Backup Database
    {CCollectDoc::ID_MANAGE_BACKUP_FILES, &LoginRights::CanBackup},            // Manage Backup Files
    {CCollectDoc::ID_BACKUP_TO_INTERNET, &LoginRights::CanBackup},             // Backup Data to Internet
    {CCollectDoc::ID_FILE_OPEN_DATA_FILE, &LoginRights::IsAdministrator},      // Open Stowly Data File
    {CCollectDoc::ID_CHECK_FOR_UPDATES, &LoginRights::IsAdministrator},        // Check For Updates
    {CCollectDoc::ID_RECOMPUTE_ALL_DEPRECIATION, &LoginRights::IsAdministrator},
    {CCollectDoc::ID_PROPAGATE_DISPOSALS, &LoginRights::IsAdministrator},
    {CCollectDoc::ID_VIEW_BENEFICIARIES, &LoginRights::CanViewBeneficiaries},
    {CCollectDoc::ID_BARCODE_SCAN_WIZARD, &LoginRights::CanAddRecords}, // makes an item per product found
    {CCollectDoc::ID_LOCATION_SCAN, &LoginRights::CanAudit},
    {CCollectDoc::ID_GENERATE_ITEM_REPORT, &LoginRights::CanEditReports}, // Generate Item Report
    {CCollectDoc::ID_CREATE_NEW_REPORT, &LoginRights::CanEditReports},    // Create New Report
    {CCollectDoc::ID_EDIT_REPORT, &LoginRights::CanEditReports},          // Edit Report
    {CCollectDoc::ID_CREATE_LABELS, &LoginRights::CanEditReports},        // Create Labels
    {CCollectDoc::ID_EDIT_LABELS, &LoginRights::CanEditReports},          // Edit Labels
    {CCollectDoc::ID_CREATE_FILE_CARD, &LoginRights::CanEditReports},     // Create File Card
    {CCollectDoc::ID_EDIT_FILE_CARDS, &LoginRights::CanEditReports},      // Edit File Cards
};

constexpr int kAuditCommands[] = {
    CCollectDoc::ID_ASSET_AUDIT_ALL_DATA,
    CCollectDoc::ID_ASSET_AUDIT_SELECTED_NODE}; // asset audits over the active item list
// Compared with m_nOtherListKind, which SetOtherListKind stores; the badge command is enabled only
// for this kind.
constexpr int kEmployeesListKind = 14;

// The application object's document slot and the slot of the document as the code below it
// reaches it, both attached to the object's table of parts, set together.
void InstallDocument(AppParts& parts, CCollectDoc* document) {
    // Find returns null for a slot that is not in the table, so each of the two is looked up and
    // set independently of the other.
    if (CCollectDoc** slot = parts.Find<CCollectDoc*>())
        *slot = document;
    if (CAppDocumentSlot* views = parts.Find<CAppDocumentSlot>())
        views->SetAppDocument(document);
}

} // namespace

CCollectDoc::CCollectDoc(CCollectApp& app, const Parts& parts) : m_app(app), m_parts(parts) {}

// Undoes what OnNewDocument attached, but only where this document is still the one in place. If
// another document has taken the slot or the listener since, clearing it here would cut that one
// off.
CCollectDoc::~CCollectDoc() {
    AppParts& parts = TableOfParts();
    if (CCollectDoc** slot = parts.Find<CCollectDoc*>(); slot && *slot == this)
        InstallDocument(parts, nullptr);
    if (m_bListening && parts.Find<IDataViews>() == this)
        AttachDataViews(parts, m_pPreviousDataViews);
}

bool CCollectDoc::OnNewDocument() {
    InstallDocument(TableOfParts(), this);
    // The application object's listener of what the records and the data layer tell the windows.
    if (!m_bListening) {
        // The listener that was attached before is kept so that the destructor can put it back.
        // The m_bListening guard matters on a second call: without it the document would record
        // itself as its own predecessor.
        m_pPreviousDataViews = AttachDataViews(TableOfParts(), this);
        m_bListening = true;
    }
    return true;
}

AppParts& CCollectDoc::TableOfParts() const {
    return m_parts.core.GetParts();
}

// Runs its work once, however often it is called. Afterwards Publish reaches nobody until a view
// registers again, the view tests answer false because there are no windows, and the list
// recordsets stay until they are released or the document is destroyed.
void CCollectDoc::OnCloseDocument() {
    // The main window closes the document, and shut-down closes it when no window did.
    if (m_bClosed)
        return;
    // Set before the work, so that a call coming back in from the steps below returns at once.
    m_bClosed = true;
    if (ILocationManager* locations = Navigation().GetLocationManager())
        locations->SaveLastLocation();
    m_views.clear();
    m_pItemListView = m_pOtherListView = m_pValueListView = m_pActiveListView = nullptr;
    m_pWindows = nullptr;
}

// Null and already registered views are ignored, which keeps Publish from telling one view twice
// about the same event.
void CCollectDoc::AddView(IDocumentView* view) {
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

// A view has to be removed before it is destroyed, because the document keeps only plain pointers
// to it. One list can sit in its own slot and in the active one at the same time, so all four are
// compared.
void CCollectDoc::RemoveView(IDocumentView* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    for (IListView** slot : {&m_pItemListView, &m_pOtherListView, &m_pValueListView, &m_pActiveListView})
        if (*slot == view)
            *slot = nullptr;
}

void CCollectDoc::Publish(const ViewEvent& event) {
    // A copy: a view may register or leave while it handles the event.
    const std::vector<IDocumentView*> views = m_views;
    // Membership is checked again before each call. With views A and B, if A removes B while
    // handling the event, B is skipped and its pointer is not used; a view that A adds is not in
    // the copy and hears only later events.
    for (IDocumentView* view : views)
        if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnViewEvent(event);
}

CHeaderMgr& CCollectDoc::Headers() const {
    return m_parts.columns.GetHeaderMgr();
}

// The cast is unchecked: the node that AppDocument() returns must really be a CCoinCollObject or
// null.
CCoinCollObject* CCollectDoc::SelectedNode() {
    return static_cast<CCoinCollObject*>(AppDocument().GetSelectedNode());
}

// The current node wins. Without one the answer is the selection of the locations tab, whichever
// tab is showing; GetActiveSelection is the method that goes by the visible view.
CCoinCollObject* CCollectDoc::GetSelectedNode() const {
    if (CCoinCollObject* current = GetCurrentNode())
        return current;
    return GetSelection(NavigationTab::Locations);
}

// Gives -1 when no node is selected, which GetSelectedListSortOrder relies on to recognise that
// case.
int CCollectDoc::GetSelectedNodeKind() {
    const CCoinCollObject* node = SelectedNode();
    return node ? node->GetKind() : -1;
}

int CCollectDoc::GetSelectedListSortOrder() {
    const int kind = GetSelectedNodeKind();
    // Without a node there is no kind to look up, so the order is 1 and the header manager is not
    // asked.
    return kind < 0 ? 1 : Headers().GetSortOrder(kind);
}

// Shared by the three setters, which pass their slot by reference. A view that is set is also
// registered for events and becomes the active list, so the last one set is the one row commands
// go to. Null empties just the slot; the registration and the active pointer are cleared by
// RemoveView.
void CCollectDoc::SetListView(IListView*& slot, IListView* view) {
    slot = view;
    if (view) {
        AddView(view);
        m_pActiveListView = view;
    }
}

void CCollectDoc::SetItemListView(IListView* view) {
    SetListView(m_pItemListView, view);
}

void CCollectDoc::SetOtherListView(IListView* view) {
    SetListView(m_pOtherListView, view);
}

void CCollectDoc::SetValueListView(IListView* view) {
    SetListView(m_pValueListView, view);
}

// The kind is stored even when there is no list view yet, because ShowsItemTotals and the badge
// command read it from here.
void CCollectDoc::SetOtherListKind(int listKind) {
    m_nOtherListKind = listKind;
    if (m_pOtherListView)
        m_pOtherListView->SetListKind(listKind);
}

// Takes ownership. The recordset held for that tab before is destroyed at once, so pointers
// obtained earlier from GetListRecordset for the same tab are no longer valid.
void CCollectDoc::AttachListRecordset(NavigationTab tab, std::unique_ptr<CDisplayRecord> recordset) {
    m_pListRecordset[TabIndex(tab)] = std::move(recordset);
}

CDisplayRecord* CCollectDoc::GetListRecordset(NavigationTab tab) const {
    return m_pListRecordset[TabIndex(tab)].get();
}

void CCollectDoc::SetSelection(NavigationTab tab, CCoinCollObject* node) {
    m_pSelection[TabIndex(tab)] = node;
}

CCoinCollObject* CCollectDoc::GetSelection(NavigationTab tab) const {
    return m_pSelection[TabIndex(tab)];
}

// To be called before a node is destroyed, since selections and the current node are plain
// pointers. The same node may be selected in several tabs, so the loop goes through all of them
// instead of stopping at the first match.
void CCollectDoc::ForgetNode(const CCoinCollObject* node) {
    if (!node)
        return;
    for (CCoinCollObject*& selection : m_pSelection)
        if (selection == node)
            selection = nullptr;
    if (m_pCurrentNode == node)
        m_pCurrentNode = nullptr;
}

// Like the two tests below, false while no windows are attached. GetActiveSelection then returns
// null and ShowsItemTotals returns true.
bool CCollectDoc::IsLocationsViewActive() const {
    return m_pWindows && m_pWindows->IsLocationsViewActive();
}

bool CCollectDoc::IsCategoriesViewActive() const {
    return m_pWindows && m_pWindows->IsCategoriesViewActive();
}

bool CCollectDoc::IsViewByActive() const {
    return m_pWindows && m_pWindows->IsViewByActive();
}

CCoinCollObject* CCollectDoc::GetActiveSelection() const {
    if (IsLocationsViewActive())
        return GetSelection(NavigationTab::Locations);
    if (IsCategoriesViewActive())
        return GetSelection(NavigationTab::Categories);
    if (IsViewByActive())
        return GetSelection(NavigationTab::ViewBy);
    return nullptr;
}

// False only when the View By tab shows a list of a kind other than 0. With kind 14 stored, the
// answer is false in View By but true in the locations tab, where the stored kind does not count.
bool CCollectDoc::ShowsItemTotals() const {
    return !(IsViewByActive() && m_nOtherListKind != 0);
}

// A missing right disables the command without asking the list. With the right but no active list,
// the request is left unanswered: m_bAnswered stays false and m_bEnabled keeps its initial false.
void CCollectDoc::UpdateRowCommand(CCmdUI& commandUI, bool allowed) {
    if (!allowed) {
        commandUI.Enable(false);
        return;
    }
    if (m_pActiveListView)
        m_pActiveListView->UpdateRowCommand(commandUI);
}

// The first match decides: row commands, the report output, the right-only commands, then the
// switch and the audits. True means that the ID belongs to the document, not that the command is
// enabled; false leaves the request to others.
bool CCollectDoc::OnUpdateCommand(CCmdUI& commandUI) {
    const int id = commandUI.m_nID;
    for (const RowCommand& command : kRowCommands)
        if (command.id == id) {
            // The null test has to come first, since calling through a null member pointer is
            // undefined; entries without a right count as allowed.
            UpdateRowCommand(commandUI, !command.right || (Core().*command.right)());
            return true;
        }
    // Asks the active list as a row command does, but stands outside the table, so OnCommand does
    // not pass this ID to the list.
    if (id == ID_OUTPUT_REPORT_USING) {
        UpdateRowCommand(commandUI, true);
        return true;
    }
    for (const RightCommand& command : kRightCommands)
        if (command.id == id) {
            commandUI.Enable((Core().*command.right)());
            return true;
        }
    const IListView* active = m_pActiveListView;
    switch (id) {
    case ID_REFRESH:
    case ID_GETTING_STARTED_GUIDE:
    case ID_DESIGNER_MANUAL:
        commandUI.Enable(true);
        return true;
    case ID_SHOW_THUMBNAILS:
        commandUI.Enable(true);
        // Any display mode other than 0 shows the tick, the same test by which ToggleThumbnails
        // decides that thumbnails are on.
        commandUI.SetCheck(Core().GetListDisplayMode(0) != 0 ? 1 : 0);
        return true;
    case ID_VIEW_IN_BROWSER:
        commandUI.Enable(active && ShowsItemTotals() && active->GetRowCount() > 0);
        return true;
    case ID_GENERATE_ASSET_NUMBERS:
        // The active pointer is tested before it is used. Besides the right to edit, the list must
        // be of type 0 and have at least one row selected.
        commandUI.Enable(Core().CanEditRecords() && active && active->GetListType() == 0 &&
                         active->GetSelectedCount() > 0);
        return true;
    case cmd::ID_ADD_ITEMS_USING_WEBCAM:
        commandUI.Enable(Core().CanAddRecords() && Core().GetUseWebcam() != 0);
        return true;
    case cmd::ID_EMPLOYEE_BADGES:
        // The stored kind outlives a change of tab, so the View By test is needed as well: kind 14
        // alone does not mean that employees are on screen.
        commandUI.Enable(IsViewByActive() && m_nOtherListKind == kEmployeesListKind && active &&
                         active->GetSelectedCount() > 0);
        return true;
    default:
        break;
    }
    if (std::find(std::begin(kAuditCommands), std::end(kAuditCommands), id) != std::end(kAuditCommands)) {
        commandUI.Enable(Core().CanAudit() && active && active->GetListType() == 0);
        return true;
    }
    return false;
}

// True means that the ID was recognised, even if no list or window was there to act on it. An ID
// that gets false here has to be handled elsewhere.
bool CCollectDoc::OnCommand(int id) {
    for (const RowCommand& command : kRowCommands)
        if (command.id == id) {
            if (m_pActiveListView)
                m_pActiveListView->RunRowCommand(id);
            return true;
        }
    switch (id) {
    case ID_NEW_LOCATION:
        if (m_pWindows)
            m_pWindows->ShowLocationsView(true);
        if (ILocationManager* locations = Navigation().GetLocationManager())
            locations->AddNewLocation();
        return true;
    case ID_ADD_ITEMS:
        if (m_pWindows)
            m_pWindows->OpenItemSheet(nullptr, 1);
        return true;
    case ID_REFRESH:
        ReloadAll();
        return true;
    case ID_SHOW_THUMBNAILS:
        ToggleThumbnails();
        return true;
    case ID_GENERATE_ASSET_NUMBERS:
        GenerateAssetNumbers();
        return true;
    case ID_MOVE_DUPLICATE_ITEMS:
        MoveDuplicateItems();
        return true;
    case ID_MOVE_DUPLICATE_ASSET_NUMBERS:
        // The reload is costly and needed only when the call reports true; otherwise the lists
        // stay as they are.
        if (Items().MoveDuplicateAssetNumberItems())
            ReloadAll();
        return true;
    case ID_MOVE_DUPLICATE_SERIAL_NUMBERS:
        if (Items().MoveDuplicateSerialNumberItems())
            ReloadAll();
        return true;
    case ID_GETTING_STARTED_GUIDE:
        OpenManual("QuorvikHome.pdf");
        return true;
    case ID_DESIGNER_MANUAL:
        OpenManual("Designer-Manual.PDF");
        return true;
    default:
        return false;
    }
}

void CCollectDoc::OpenManual(const wxString& fileName) {
    // A manual that is not installed gets a message naming the file and where it belongs,
    // rather than nothing at all.
    const wxString folder = CAppCore::GetProgramFolder();
    const wxString path = paths::Join(folder, fileName);
    if (!wxFileName::FileExists(path)) {
        wxString text = LoadStringResource(IDS_MANUAL_MISSING);
        text.Replace("%1", fileName);
        text.Replace("%2", folder);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Core().ShellOpen(path, kShowNormal);
}

void CCollectDoc::GenerateAssetNumbers() {
    IListView* list = m_pActiveListView;
    if (!list || !m_pWindows)
        return;
    AssetNumbering numbering;
    // The dialog is told how many rows are selected and fills in the numbering. When it returns
    // false, nothing is written.
    if (m_pWindows->AskAssetNumbering(list->GetSelectedCount(), numbering))
        AssignAssetNumbersToSelection(*list, numbering.prefix, numbering.startNumber, numbering.suffix,
                                      numbering.verify);
}

void CCollectDoc::MoveDuplicateItems() {
    // The attachments and employees are cleaned up only when the user confirmed the items.
    if (!Items().MoveDuplicateItems())
        return;
    Items().DeleteDuplicateAttachments();
    Items().DeleteDuplicateEmployees();
    // The moved duplicates leave the lists that showed them.
    ReloadAll();
}

void CCollectDoc::ToggleThumbnails() {
    Publish(view_event::DetailsCleared{});
    // Read before the mode is changed, because the list branch below still needs the old state.
    // Any mode other than 0 counts as on and goes to 0; mode 0 goes to 1.
    const bool wereOn = Core().GetListDisplayMode(0) != 0;
    Core().SetThumbnailMode(wereOn ? 0 : 1);
    if (m_pActiveListView) {
        if (wereOn)
            m_pActiveListView->RemoveThumbnails();
        else
            m_pActiveListView->CreateThumbnailImageLists();
    }
    if (!m_pWindows)
        return;
    CCoinCollObject* node = SelectedNode();
    // The list is shown again for the selected node under the tab that is active, now with the new
    // mode already stored. If none of the three views is active, no list is rebuilt.
    if (IsCategoriesViewActive())
        m_pWindows->ShowListForNode(NavigationTab::Categories, node);
    else if (IsLocationsViewActive())
        m_pWindows->ShowListForNode(NavigationTab::Locations, node);
    else if (IsViewByActive())
        m_pWindows->ShowListForNode(NavigationTab::ViewBy, node);
}

wxString CCollectDoc::BuildItemListSQL() const {
    // Created for its SELECT text; the query is not opened here. The WHERE clause names the table
    // Assets, so it depends on GetSelectSQL(false) selecting from a table of that name.
    CItemsSet items(DataFile().GetDatabase());
    // With deleted items in location 2 and disposed ones in 5, the condition becomes LocationID <>
    // 2 AND LocationID <> 5. A Null LocationID makes both comparisons Null in SQL, so such rows
    // are left out too.
    const wxString sql =
        items.GetSelectSQL(false) +
        wxString::Format(" WHERE [Assets].[LocationID] <> %ld AND [Assets].[LocationID] <> %ld",
                         DataFile().GetDeletedItemsLocationID(), DataFile().GetDisposedLocationID());
    wxLogTrace("stowly-sql", "%s", sql);
    return sql;
}

// The order is what protects the lists. Redrawing goes off first so that no row is painted from a
// recordset that is going away, then the lists are told to let go, and only then are the
// recordsets destroyed. The details are cleared before redrawing comes back on. Empty slots are
// skipped in each pass.
void CCollectDoc::ReleaseListRecordsets() {
    IListView* const lists[] = {m_pItemListView, m_pOtherListView, m_pValueListView};
    for (IListView* list : lists)
        if (list)
            list->SetRedraw(false);
    for (IListView* list : lists)
        if (list)
            list->OnRecordsetReleased();
    for (std::unique_ptr<CDisplayRecord>& recordset : m_pListRecordset)
        recordset.reset();
    Publish(view_event::DetailsCleared{});
    for (IListView* list : lists)
        if (list)
            list->SetRedraw(true);
}

void CCollectDoc::ReloadAll() {
    // The cached lists first: the lists and trees read them.
    Lookups().LoadStatusList();
    Lookups().LoadSectionList();
    Lookups().LoadConditionList();
    Lookups().LoadAssignedToList();
    Lookups().LoadCategoryList();
    Lookups().LoadEmployeeList();
    Lookups().LoadVehicleList();
    Lookups().LoadNotebookTypes();
    Lookups().LoadVehicleNotebookTypes();
    Lookups().LoadLocationNotebookTypes();
    Lookups().LoadKind4NotebookTypes();
    if (m_pActiveListView)
        m_pActiveListView->Requery();
    // The location nodes are made again: the old current node goes with them.
    m_pCurrentNode = nullptr;
    if (ILocationManager* locations = Navigation().GetLocationManager()) {
        // Locations are loaded before RebuildTrees, so that the trees are made from the new nodes
        // and not from those just replaced.
        locations->LoadLocations();
        locations->LoadCategoryAndRoomNames();
    }
    if (m_pWindows)
        m_pWindows->RebuildTrees();
    // The details go blank, and no row may stay highlighted without them.
    Publish(view_event::DetailsCleared{});
    // Comes last, after the requery and the tree rebuild, so that a selection made by either of
    // them is removed as well.
    if (m_pActiveListView)
        m_pActiveListView->DeselectAll();
}

// Acts only on a list of type 0; a list of another type keeps its rows.
void CCollectDoc::RequeryActiveList() {
    if (m_pActiveListView && m_pActiveListView->GetListType() == 0)
        m_pActiveListView->Requery();
}

void CCollectDoc::RefreshViewByTree() {
    if (m_pWindows)
        m_pWindows->RefreshViewByTree();
}

void CCollectDoc::DeletedItemsEmptied() {
    Publish(view_event::DeletedItemsEmptied{});
}

// With a recordset, the views receive it in the event and can show that record. Null sends an
// event without one, saying only that the current record has changed.
void CCollectDoc::RecordSaved(CDisplayRecord* shown) {
    if (shown)
        Publish(view_event::RecordShown{shown});
    else
        Publish(view_event::CurrentRecordChanged{});
}

void CCollectDoc::ResortActiveList() {
    if (m_pActiveListView)
        m_pActiveListView->Resort();
}

// False also when no windows are attached. LookupScannedCode goes on to SelectRecordInActiveList
// only after true.
bool CCollectDoc::SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) {
    return m_pWindows && m_pWindows->SelectLocationOrCategoryNode(locationId, roomId, categoryId);
}

// Searches the active list alone, so the node that holds the record has to be selected first, as
// LookupScannedCode does.
void CCollectDoc::SelectRecordInActiveList(long recordId) {
    if (m_pActiveListView)
        m_pActiveListView->SelectRecordById(recordId);
}

// The backup service is optional in the table of parts. False therefore means either that there is
// none or that the service itself returned false; callers cannot tell the two apart.
bool CCollectDoc::BackupToZip(bool askForFile, bool refreshViews, bool silent) {
    IBackupService* backup = TableOfParts().Find<IBackupService>();
    return backup && backup->BackupToZip(askForFile, refreshViews, silent);
}

// Looks the service up afresh, as BackupToZip does, and answers false in the same two cases.
bool CCollectDoc::RestoreFromZip(bool refreshViews) {
    IBackupService* backup = TableOfParts().Find<IBackupService>();
    return backup && backup->RestoreFromZip(refreshViews);
}
