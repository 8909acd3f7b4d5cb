#include "windows/mainframe/MainFrameCommands.h"

#include "resources/menus/CommandIds.h"
#include "windows/lists/TesselListView.h"

#include "document/app/CollectApp.h"
#include "windows/dialogs/AboutSheet.h"
#include "windows/dialogs/DataFileCommands.h"
#include "windows/dialogs/DathmorSetupSheet.h"
#include "document/doc/CmdUI.h"
#include "document/doc/CollectDoc.h"
#include "domain/backup/InternetBackup.h"
#include "domain/backup/UpdateCheck.h"
#include "windows/barcode/BarCodeLookupDlg.h"
#include "windows/barcode/BarcodeLabelDlgs.h"
#include "windows/barcode/BarcodeLocationDlg.h"
#include "windows/barcode/ScanBarCodesWizard.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/details/DetailsHtmlView.h"
#include "windows/editors/EditorOpeners.h"
#include "windows/editors/RoomSheet.h"
#include "records/pictures/Thumbnails.h"
#include "windows/pictures/capture/WebCamAddDlg.h"
#include "windows/import/ImportCommand.h"
#include "windows/itemeditor/ItemEditorInstall.h"
#include "windows/mainframe/CaptionBar.h"
#include "windows/mainframe/DetailPane.h"
#include "windows/mainframe/FolderTree.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameReports.h"
#include "windows/mainframe/NodeEditors.h"
#include "windows/mainframe/OtherFolderTree.h"
#include "windows/mainframe/PendingCommands.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "windows/printing/jobs/ListCtrlPrintSetup.h"
#include "document/reports/runs/LabelRuns.h"
#include "document/reports/runs/DesignerCommands.h"
#include "windows/tracking/AssetAuditWizard.h"
#include "windows/users/UserCommands.h"

#include <wx/filename.h>
#include <wx/window.h>

namespace {

constexpr unsigned int IDS_DELETE_ALL_ITEMS_WARNING = 449;
constexpr int kShowNormal = 1;
constexpr long kIgnoredDeleteError = 3380;
constexpr unsigned int IDS_ROOM_FIELD_CAPTION = 701;

// The record kinds (list kinds) of the contact dialogs the add commands open.
struct ContactAddCommand {
    int id;
    int listKind;
};
constexpr ContactAddCommand kContactAddCommands[] = {
    {CMainFrameCommands::ID_ADD_CUSTOMER, 1},
    {CMainFrameCommands::ID_ADD_DEALER, 2},
    {CMainFrameCommands::ID_ADD_MANUFACTURER, 3},
    {CMainFrameCommands::ID_ADD_INSURER, 4},
};

void Always(CCmdUI& command) {
    command.Enable(true);
}

// The item sheet as the barcode lookup opens it: the matching item, or a new one with the code,
// over the program's main window.
class ItemSheetScanEditor : public barcode::IScanLookupEditor {
public:
    explicit ItemSheetScanEditor(CCollectApp& app) : m_app(app) {}
    void EditItem(long itemId) override { itemeditor::OpenItemProperties(m_app, itemId, 0, nullptr); }
    void EditNewItem(const wxString& code, barcode::SearchIn searchIn) override {
        NewItemPresets presets;
        if (searchIn == barcode::SearchIn::Barcode)
            presets.barcode = code;
        else if (searchIn == barcode::SearchIn::SerialNumber)
            presets.serialNumber = code;
        else
            presets.assetNumber = code;
        itemeditor::OpenAddItemsSheet(m_app, nullptr, presets);
    }

private:
    CCollectApp& m_app;
};

} // namespace

CMainFrameCommands::CMainFrameCommands(CMainFrame& frame) : m_frame(frame) {
    AddFrameCommands();
    AddApplicationCommands();
    AddRecordEditorCommands();
    AddDepreciationCommands();
    AddReportCommands();
    AddTrackingCommands();
}

CMainFrameCommands::~CMainFrameCommands() = default;

void CMainFrameCommands::Add(int id, std::function<void(CCmdUI&)> update, std::function<void()> run) {
    m_commands[id] = Command{std::move(update), std::move(run)};
}

COrvaneFolderTree* CMainFrameCommands::FocusedTree() const {
    wxWindow* focus = wxWindow::FindFocus();
    auto* tree = dynamic_cast<COrvaneFolderTree*>(focus);
    return tree && tree == m_frame.GetActiveTree() ? tree : nullptr;
}

details::CDetailsHtmlView* CMainFrameCommands::FocusedDetailView() const {
    CDetailPane* pane = m_frame.GetDetailPane();
    details::CDetailsHtmlView* view = pane ? pane->GetView() : nullptr;
    for (wxWindow* window = wxWindow::FindFocus(); view && window; window = window->GetParent())
        if (window == view)
            return view;
    return nullptr;
}

void CMainFrameCommands::Update(CCmdUI& command) {
    if (m_itemSheetOpen || pending_commands::IsNotBuiltYet(command.m_nID)) {
        command.Enable(false);
        return;
    }
    const auto it = m_commands.find(command.m_nID);
    if (it != m_commands.end()) {
        it->second.update(command);
        return;
    }
    if (m_frame.GetDocument().OnUpdateCommand(command) && command.m_bAnswered)
        return;
    // Nobody carries the command out (yet): it is shown disabled.
    command.Enable(false);
}

bool CMainFrameCommands::Execute(int id) {
    if (m_itemSheetOpen)
        return true;
    CCmdUI state(id);
    Update(state);
    if (!state.m_bEnabled) {
        wxBell();
        return false;
    }
    const auto it = m_commands.find(id);
    if (it != m_commands.end()) {
        it->second.run();
        return true;
    }
    return m_frame.GetDocument().OnCommand(id);
}

// ---- The main frame's commands ----

void CMainFrameCommands::AddFrameCommands() {
    CMainFrame& frame = m_frame;
    // Delete: the node of the focused navigation tree; else the rows of the active list.
    Add(
        ID_EDIT_DELETE,
        [this, &frame](CCmdUI& command) {
            if (COrvaneFolderTree* tree = FocusedTree()) {
                tree->OnNodeCommand(ID_EDIT_DELETE, &command);
                return;
            }
            if (!frame.IsLocationsViewActive() || !frame.GetDocument().OnUpdateCommand(command) ||
                !command.m_bAnswered)
                command.Enable(false);
        },
        [this, &frame] {
            if (COrvaneFolderTree* tree = FocusedTree())
                tree->OnNodeCommand(ID_EDIT_DELETE, nullptr);
            else
                frame.GetDocument().OnCommand(ID_EDIT_DELETE);
        });
    // Properties: the node of the focused navigation tree; else the document's (the list rows).
    Add(
        ID_PROPERTIES,
        [this, &frame](CCmdUI& command) {
            if (COrvaneFolderTree* tree = FocusedTree()) {
                tree->OnNodeCommand(ID_PROPERTIES, &command);
                return;
            }
            if (!frame.GetDocument().OnUpdateCommand(command) || !command.m_bAnswered)
                command.Enable(false);
        },
        [this, &frame] {
            if (COrvaneFolderTree* tree = FocusedTree())
                tree->OnNodeCommand(ID_PROPERTIES, nullptr);
            else
                frame.GetDocument().OnCommand(ID_PROPERTIES);
        });
    Add(
        ID_VIEW_DETAILS,
        [&frame](CCmdUI& command) {
            command.Enable(true);
            command.SetCheck(frame.IsDetailRowShown() ? 1 : 0);
        },
        [&frame] {
            if (frame.IsDetailRowShown())
                frame.HideDetailRow(false);
            else
                frame.ShowDetailRow();
        });
    Add(
        ID_VIEW_STATUS_BAR,
        [&frame](CCmdUI& command) {
            command.Enable(true);
            command.SetCheck(frame.GetStatusBar() && frame.GetStatusBar()->IsShown() ? 1 : 0);
        },
        [&frame] { frame.ToggleStatusBar(); });
    Add(
        ID_VIEW_CAPTION_BAR,
        [&frame](CCmdUI& command) {
            command.Enable(true);
            command.SetCheck(frame.IsCaptionBarShown() ? 1 : 0);
        },
        [&frame] { frame.ToggleCaptionBar(); });
    Add(ID_VIEW_CUSTOMIZE, Always, [&frame] { frame.OnViewCustomize(); });
    for (int look = ID_LOOK_FIRST; look <= ID_LOOK_LAST; ++look)
        Add(
            look,
            [&frame, look](CCmdUI& command) {
                command.Enable(true);
                command.SetCheck(frame.GetApplicationLook() == look ? 1 : 0);
            },
            [&frame, look] { frame.OnApplicationLook(look); });
    Add(ID_FIND, Always, [&frame] { frame.OnFind(); });
    // Compaction and repair rewrite the data file: they are the administrator's, as opening
    // another data file is. The data file closes and opens again, and the trees and lists are
    // built again: the tree then shows the node it showed before, and the list that node's rows.
    const auto administrator = [&app = frame.GetApp()](CCmdUI& command) { command.Enable(app.IsAdministrator()); };
    Add(ID_COMPACT_DATA_FILE, administrator, [&frame] {
        const std::vector<wxString> shown = frame.SelectedNodePath();
        frame.GetApp().CompactDataFile(wxString(), false, true);
        frame.ShowNodeAtPath(shown);
    });
    Add(ID_REPAIR_DATA_FILE, administrator, [&frame] { frame.GetApp().RepairDataFile(); });
    Add(ID_APP_EXIT, Always, [&frame] { frame.Close(); });
    // The printer, paper and orientation that every later print and preview starts from.
    Add(cmd::ID_FILE_PRINT_SETUP, Always, [&frame] { CListPrintSetup::RunPrinterSetup(&frame); });
}

// ---- The application's commands ----

void CMainFrameCommands::AddViewByJump(int id, bool (CMainFrame::*select)(long), std::function<bool()> allowed) {
    CMainFrame& frame = m_frame;
    Add(
        id, [allowed](CCmdUI& command) { command.Enable(!allowed || allowed()); },
        [&frame, select] {
            frame.ShowViewByView(true);
            (frame.*select)(0);
        });
}

void CMainFrameCommands::OpenFolder(const wxString& folder) {
    // The program's folders are made when first needed: one that is not there yet is made now,
    // so that the command shows it (empty) rather than nothing. A folder that does not open
    // gives no message.
    if (!folder.empty() && !wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    m_frame.GetApp().ShellOpen(folder, kShowNormal);
}

void CMainFrameCommands::AddApplicationCommands() {
    CMainFrame& frame = m_frame;
    CCollectApp& app = frame.GetApp();
    Add(
        ID_EMPTY_DELETED_ITEMS, [&app](CCmdUI& command) { command.Enable(app.CanDeleteRecords()); },
        [this] { EmptyDeletedItems(); });
    Add(
        ID_MANAGE_BACKUP_FILES, [&app](CCmdUI& command) { command.Enable(app.CanBackup()); },
        [this, &app] { OpenFolder(app.GetBackupDirectory()); });
    // ---- Backup and restore (the local ZIP backup of the backup subsystem) ----
    {
        Add(
            cmd::ID_BACKUP_DATABASE, [&app](CCmdUI& command) { command.Enable(app.CanBackup()); },
            [&frame] { frame.GetDocument().BackupToZip(true, true, false); });
        Add(
            cmd::ID_RESTORE_BACKUP, [&app](CCmdUI& command) { command.Enable(app.CanImportOrRestore()); },
            [&frame] {
                ui::WaitCursor wait;
                frame.GetDocument().RestoreFromZip(true);
            });
    }
    // ---- Internet backup and restore, and the update check (the backup subsystem) ----
    {
        Add(
            cmd::ID_BACKUP_TO_INTERNET, [&app](CCmdUI& command) { command.Enable(app.CanBackup()); },
            [&app] { backup::CInternetBackup(app).BackupToInternet(); });
        Add(
            cmd::ID_RESTORE_FROM_INTERNET,
            [&app](CCmdUI& command) { command.Enable(app.CanImportOrRestore()); },
            [&app] { backup::CInternetBackup(app).RestoreFromInternet(); });
        Add(
            cmd::ID_CHECK_FOR_UPDATES, [&app](CCmdUI& command) { command.Enable(app.IsAdministrator()); },
            [&app] {
                // The updater reports what it finds; when it cannot even start, the user hears so.
                if (!backup::CheckForUpdates(app))
                    AfxMessageBox("Stowly could not check for updates: the updater program\n" +
                                      backup::UpdaterPath(app) + "\nis not there or cannot be started.",
                                  MB_OK | MB_ICONEXCLAMATION);
            });
    }
    // ---- File > Import (the import of workbooks, text files and Access tables) ----
    {
        Add(
            cmd::ID_FILE_IMPORT, [&app](CCmdUI& command) { command.Enable(app.CanImportOrRestore()); },
            [&frame, &app] { import_wx::OnFileImport(&frame, app, frame.GetDocument()); });
    }
    Add(ID_GOTO_DATA_FOLDER, Always, [this, &app] { OpenFolder(app.GetDataDirectory()); });
    Add(ID_GOTO_IMAGES_FOLDER, Always, [this, &app] { OpenFolder(app.GetImagesFolder()); });
    Add(ID_GOTO_EXPORTS_FOLDER, Always, [this, &app] { OpenFolder(app.GetExportsFolder()); });
    Add(ID_GOTO_REPORTS_FOLDER, Always, [this, &app] { OpenFolder(app.GetReportsFolder()); });
    // The exports act on the list in the upper pane.
    const auto activeList = [&frame] { return dynamic_cast<CTesselListView*>(frame.GetDocument().GetActiveListView()); };
    Add(
        ID_EXPORT_HTML,
        [activeList](CCmdUI& command) {
            CTesselListView* list = activeList();
            command.Enable(list && list->CanExportToHtml());
        },
        [activeList] {
            if (CTesselListView* list = activeList())
                list->ExportToHtml();
        });
    Add(
        ID_EXPORT,
        [activeList](CCmdUI& command) {
            CTesselListView* list = activeList();
            command.Enable(list && list->GetRecordset() && list->GetItemCount() > 0);
        },
        [activeList] {
            if (CTesselListView* list = activeList())
                list->Export();
        });
    // The detail pane exports its shown item while it has the focus, the list its selected rows
    // otherwise.
    Add(
        ID_EXPORT_DEPRECIATION,
        [this, activeList](CCmdUI& command) {
            if (details::CDetailsHtmlView* details = FocusedDetailView()) {
                command.Enable(details->CanExportDepreciationTable());
                return;
            }
            CTesselListView* list = activeList();
            command.Enable(list && list->CanExportDepreciationTables());
        },
        [this, activeList] {
            if (details::CDetailsHtmlView* details = FocusedDetailView())
                details->RunCommand(details::CDetailsHtmlView::kExportDepreciationId);
            else if (CTesselListView* list = activeList())
                list->ExportDepreciationTables();
        });
    Add(cmd::ID_CREATE_THUMBNAILS, Always, [&app] { imaging::CreateThumbnailsForAllImages(app); });
    Add(
        cmd::ID_ADD_ITEMS_USING_WEBCAM,
        [&app](CCmdUI& command) { command.Enable(app.CanAddRecords() && app.GetUseWebcam() != 0); },
        [&app] {
            capture::RunWebCamAddDialog({app, app, app, app});
        });
    AddViewByJump(ID_VIEW_BENEFICIARIES, &CMainFrame::SelectBeneficiaryNode,
                  [&app] { return app.CanViewBeneficiaries(); });
    AddViewByJump(ID_VIEW_MANUFACTURERS, &CMainFrame::SelectManufacturerNode);
    AddViewByJump(ID_VIEW_CUSTOMERS, &CMainFrame::SelectCustomerNode);
    AddViewByJump(ID_VIEW_INSURERS, &CMainFrame::SelectInsurerNode);
    AddViewByJump(ID_VIEW_GROUPS, &CMainFrame::SelectGroupNode);
    AddViewByJump(ID_VIEW_VENDORS, &CMainFrame::SelectVendorNode);
    AddViewByJump(ID_VIEW_VEHICLES, &CMainFrame::SelectVehicleNode);
    AddViewByJump(ID_VIEW_ALL_LOCATIONS, &CMainFrame::SelectAllLocationsNode);
    AddViewByJump(ID_VIEW_ALL_CATEGORIES, &CMainFrame::SelectAllCategoriesNode);
    Add(
        ID_DELETE_ALL_ITEMS, [&app](CCmdUI& command) { command.Enable(app.CanDeleteRecords()); },
        [this] { DeleteAllItems(); });
    Add(ID_PREFERENCES, Always, [&app, &frame] {
        // The sheet may build the trees again (new field names); the list then shows, with the
        // columns and captions the sheet may have changed, the node the tree shows.
        const std::vector<wxString> shown = frame.SelectedNodePath();
        if (ShowPreferencesSheet(app, &frame) == wxID_OK)
            frame.ShowNodeAtPath(shown);
    });
    Add(ID_APP_ABOUT, Always, [&frame] {
        CAboutSheet about(&frame);
        about.DoModal();
    });
    Add(
        ID_FILE_OPEN_DATA_FILE, [&app](CCmdUI& command) { command.Enable(app.IsAdministrator()); },
        [&app] { OpenAnotherDataFile(app); });
    // The login feature: the user list for an administrator, the password of the current user
    // while the store holds users.
    Add(
        users::ID_MANAGE_USERS, [&app](CCmdUI& command) { command.Enable(users::CanManageUsers(app)); },
        [&app, &frame] { users::OnManageUsers(app, &frame); });
    Add(
        users::ID_CHANGE_PASSWORD, [](CCmdUI& command) { command.Enable(users::CanChangePassword()); },
        [&app, &frame] { users::OnChangePassword(app, &frame); });
    // The asset audit of all data (Tools menu); the document decides when it is enabled.
    Add(
        ID_ASSET_AUDIT_ALL_DATA,
        [&frame](CCmdUI& command) {
            command.Enable(false);
            frame.GetDocument().OnUpdateCommand(command);
        },
        [&app, &frame] { tracking::RunAssetAuditWizard(app, &frame, nullptr); });
    // The audit of the node the Locations tree shows; enabled as the audit of all data.
    Add(
        cmd::ID_ASSET_AUDIT_SELECTED_NODE,
        [&frame](CCmdUI& command) {
            command.Enable(false);
            frame.GetDocument().OnUpdateCommand(command);
            command.Enable(command.m_bEnabled && frame.GetApp().GetSelectedNode() != nullptr);
        },
        [&app, &frame] { tracking::RunAssetAuditWizard(app, &frame, app.GetSelectedNode()); });
    // Items whose location no longer exists go to a location of their own, with a message; the
    // trees and lists then show it.
    Add(
        cmd::ID_MOVE_ORPHANED_RECORDS, [&app](CCmdUI& command) { command.Enable(app.CanEditRecords()); },
        [&app, &frame] {
            if (!app.MoveOrphanedRecords(true))
                return;
            const std::vector<wxString> shown = frame.SelectedNodePath();
            frame.GetDocument().ReloadAll();
            frame.ShowNodeAtPath(shown);
        });
    AddBarcodeCommands();
    // The designer commands of the Reporting menu, for users who may edit reports.
    {
        const auto canEditReports = [&app](CCmdUI& command) { command.Enable(app.CanEditReports()); };
        const std::pair<int, void (CDesignerCommands::*)()> designers[] = {
            {cmd::ID_CREATE_NEW_REPORT, &CDesignerCommands::OnCreateNewReport},
            {cmd::ID_EDIT_REPORT, &CDesignerCommands::OnEditReport},
            {cmd::ID_CREATE_LABELS, &CDesignerCommands::OnCreateLabels},
            {cmd::ID_EDIT_LABELS, &CDesignerCommands::OnEditLabels},
            {cmd::ID_CREATE_FILE_CARD, &CDesignerCommands::DesignNewFileCard},
            {cmd::ID_EDIT_FILE_CARDS, &CDesignerCommands::EditFileCards},
        };
        for (const auto& [id, command] : designers)
            Add(id, canEditReports, [&frame, command] { (frame.GetDesignerCommands().*command)(); });
    }
    // The commands whose windows or subsystems are not part of this build stay disabled: the
    // document's own rules would enable some of them without anything carrying them out.
    for (int pending : {ID_VIEW_FULL_SCREEN})
        Add(pending, [](CCmdUI& command) { command.Enable(false); }, [] {});
}

// ---- The barcode tools ----

void CMainFrameCommands::AddBarcodeCommands() {
    CMainFrame& frame = m_frame;
    CCollectApp& app = frame.GetApp();
    // The lookup dialog outlives the command: its editor lives as long as the window's commands
    // (the dialog is the window's child).
    Add(cmd::ID_BARCODE_LOOKUP, Always, [&app, &frame, sheets = std::make_shared<ItemSheetScanEditor>(app)] {
        barcode::CBarCodeLookupDlg::Open(app, *sheets, &frame);
    });
    // The wizard makes an item of every product it finds.
    Add(
        cmd::ID_BARCODE_SCAN_WIZARD, [&app](CCmdUI& command) { command.Enable(app.CanAddRecords()); },
        [&app, &frame] { barcode::RunBarcodeScanWizard(app, &frame); });
    Add(
        cmd::ID_LOCATION_SCAN, [&app](CCmdUI& command) { command.Enable(app.CanAudit()); },
        [&app, &frame] { barcode::RunLocationScanCommand(app, &frame); });
    // After OK the labels of the range, or of the ticked locations that carry a barcode.
    Add(cmd::ID_SEQUENTIAL_BARCODE_LABELS, Always, [&frame] {
        barcode::CBarCodeLabelsDlg dialog(&frame);
        if (dialog.DoModal() != wxID_OK)
            return;
        frame.GetReports().Runs().Labels().PrintBarcodeLabels(dialog.m_strPrefix, dialog.m_nStart, dialog.m_nEnd, dialog.m_strSuffix);
    });
    Add(cmd::ID_LOCATION_BARCODE_LABELS, Always, [&app, &frame] {
        barcode::CPrintLocationBarcodesDlg dialog(app.GetLocationMgr(), &frame);
        if (dialog.DoModal() != wxID_OK)
            return;
        frame.GetReports().Runs().Labels().PrintLocationBarcodeLabels(dialog.m_chosen);
    });
}

// ---- The commands that add records in their editors ----

void CMainFrameCommands::AddRecordEditorCommands() {
    CMainFrame& frame = m_frame;
    CCollectApp& app = frame.GetApp();
    const auto canAdd = [&app](CCmdUI& command) { command.Enable(app.CanAddRecords()); };
    for (const ContactAddCommand& contact : kContactAddCommands)
        Add(contact.id, canAdd, [&frame, kind = contact.listKind] { editors::AddContactRecord(kind, &frame); });
    Add(ID_ADD_SET, canAdd, [&frame] { editors::AddSetRecord(&frame); });
    // The employees (beneficiaries) are the right of those who may see them, adding included.
    Add(
        ID_ADD_BENEFICIARY, [&app](CCmdUI& command) { command.Enable(app.CanViewBeneficiaries()); },
        [&frame] { editors::AddEmployeeRecord(&frame); });
    Add(ID_ADD_VEHICLE, canAdd, [&frame] { editors::AddVehicleRecord(&frame); });
    Add(ID_ADD_ITEMS, canAdd, [&frame] { frame.OpenItemSheet(nullptr, 1); });
    // The new-item sheet in scan mode: the barcode box takes the focus for each next item.
    Add(cmd::ID_ADD_ITEMS_BY_BARCODE_SCAN, canAdd,
        [&app, &frame] { itemeditor::OpenAddItemsSheet(app, &frame, {}, true); });
    Add(ID_ADD_CATEGORY, canAdd, [&frame] { node_editors::AddCategory(frame.GetApp(), &frame); });
    Add(
        ID_ADD_ROOM,
        [this, &app](CCmdUI& command) {
            command.Enable(app.CanAddRecords() && RoomLocationOf(app.GetSelectedNode()) != 0);
        },
        [this, &app] { AddRoomTo(app.GetSelectedNode()); });
    // New Location is the document's command; the frame adds the rights check it runs behind.
    Add(ID_NEW_LOCATION, canAdd, [&frame] { frame.GetDocument().OnCommand(ID_NEW_LOCATION); });
    Add(ID_ADD_QUERY, canAdd, [&frame] { frame.OnAddQuery(); });
}

long CMainFrameCommands::RoomLocationOf(const CCoinCollObject* node) const {
    if (!m_frame.IsLocationsViewActive())
        return 0;
    if (auto* room = dynamic_cast<const CRoom*>(node))
        return room->GetLocationID();
    if (auto* location = dynamic_cast<const CLocation*>(node))
        return location->IsDeletedItemsLocation() ? 0 : location->GetID();
    return 0;
}

void CMainFrameCommands::AddRoomTo(const CCoinCollObject* node) {
    const long locationId = RoomLocationOf(node);
    if (locationId == 0 || !m_frame.GetApp().CanAddRecords())
        return;
    wxString field;
    m_frame.GetApp().GetFieldCaption(field, IDS_ROOM_FIELD_CAPTION);
    if (field.empty())
        field = LoadStringResource(IDS_ROOM_FIELD_CAPTION);
    CRoomSheet sheet(FormatStringResource(CRoomSheet::IDS_ADD_ROOM, field), static_cast<CRoomsSet*>(nullptr),
                     &m_frame);
    sheet.SetTargetLocationID(locationId);
    if (sheet.DoModal() != wxID_OK)
        return;
    // The sheet's OK found or made the room in the location; its node goes under the location.
    const long roomId = sheet.GetRoomSet()->m_RoomID;
    if (roomId == 0)
        return;
    m_frame.AddRoomToCollectionTree(locationId, roomId);
    m_frame.SelectLocationOrCategoryNode(locationId, roomId, 0);
}

void CMainFrameCommands::EmptyDeletedItems() {
    m_frame.GetApp().EmptyDeletedItemsLocation();
    m_frame.GetDocument().RequeryActiveList();
}

void CMainFrameCommands::DeleteAllItems() {
    if (AfxMessageBox(IDS_DELETE_ALL_ITEMS_WARNING, MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    CCollectApp& app = m_frame.GetApp();
    CDaoDatabase* database = app.GetDatabase();
    if (!database)
        return;
    for (const char* sql : {"DELETE * FROM NotebookItems", "DELETE * FROM Attachments", "DELETE * FROM Assets"}) {
        bool stop = false;
        db::RunReportedTo(
            [&](const CDaoException& e) {
                stop = true;
                const bool ignored = e.m_pErrorInfo && e.m_pErrorInfo->m_lErrorCode == kIgnoredDeleteError;
                if (!ignored)
                    db::ReportDaoErrorTo(app, e);
            },
            [&] { database->Execute(sql, dbSeeChanges); });
        if (stop)
            break;
    }
}
