// What the mouse does on a list view beyond selecting rows: the context menu with its enable
// rules and the dispatcher of its commands, the drag of item rows onto the trees, the double
// click, and the moves of columns by their headings.
#include "document/app/CollectApp.h"
#include "document/doc/CmdUI.h"
#include "document/doc/CollectDoc.h"
#include "domain/columns/HeaderMgr.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/CommandIds.h"
#include "records/items/CheckOutStatus.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/AttachmentToRecord.h"
#include "records/lookups/EmployeesSet.h"
#include "resources/menus/CommandIds.h"
#include "widgets/controls/GlyphMenu.h"
#include "windows/lists/CoinRecDragItem.h"
#include "windows/lists/ListColumnControl.h"
#include "windows/lists/ListPrintJob.h"
#include "windows/lists/MyHeaderCtrl.h"
#include "windows/lists/TesselListView.h"

#include <algorithm>
#include <wx/dnd.h>
#include <wx/menu.h>

namespace {

// The values are compared with the ids that command_ids::FromToolkit gives back and with
// CCmdUI::m_nID, so each one has to stay equal to the id its menu entry carries. Check-out and
// check-in have two ids each: one pair for selected item rows, the other for a selected employee
// row.
enum MenuCommand : int {
    kDuplicate = 406,
    kAddImage = 414,
    kAddAttachment = 422,
    kViewInBrowser = 450,
    kOutputReportUsing = 465,
    kAddItems = 32773,
    kDelete = 32776,
    kProperties = 32777,
    kMoveCopy = 32780,
    kAddItemsForRow = 32784,
    kOutputLabelsUsing = 32859,
    kOutputFileCardsUsing = 32862,
    kCheckOut = 32997,
    kCheckIn = 32998,
    kDispose = 33095,
    kCheckInFromEmployee = 33138,
    kCheckOutToEmployee = 33139,
    kPrintRows = 57607,
};

// The row commands that act on the selection.
constexpr int kSelectionCommands[] = {kMoveCopy,         kAddAttachment, kAddImage, kDelete,
                                      kProperties,       kDuplicate,     kViewInBrowser, kOutputReportUsing,
                                      kOutputFileCardsUsing, kOutputLabelsUsing};

// The commands whose work the dispatcher always carries out. Pictures, attachments, the browser,
// Move/Copy, Add Item(s), disposal and check-out and check-in need what the window layers put in
// place; the reports belong to windows that are not part of this build, so their entries stay
// greyed.
constexpr int kBuiltCommands[] = {kDuplicate, kDelete, kProperties, kPrintRows};

template <size_t N> bool IsOneOf(int id, const int (&ids)[N]) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// Every command entry of a menu and its submenus.
template <typename Visit> void ForEachCommand(wxMenu& menu, Visit visit) {
    // An entry that opens a submenu is not visited itself, only the entries inside it, and
    // separators are passed over. The visitor gets the application's id, not the toolkit's, so it
    // can be compared with MenuCommand directly.
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (wxMenu* sub = item->GetSubMenu())
            ForEachCommand(*sub, visit);
        else if (!item->IsSeparator())
            visit(*item, command_ids::FromToolkit(item->GetId()));
    }
}

} // namespace

// Hands dropped picture files to the service that opens them. False means the drop was refused: no
// such service, no files, or no right to add records. True says only that the service was called,
// not what came of it.
bool CTesselListView::DropFiles(const std::vector<wxString>& files) {
    const PictureFilesDrop& opener = m_services.pictureFilesDrop;
    if (!opener || files.empty() || !m_document.GetApp().CanAddRecords())
        return false;
    ui::WaitCursor wait;
    opener(*this, files);
    return true;
}

// Disposal needs its service, a list of kind 0, at least one selected row and the application's
// permission. The menu's greying and DisposeSelected both ask here, so what is enabled and what
// runs stay in step.
bool CTesselListView::CanDisposeSelected() const {
    return m_services.dispose && m_nListKind == 0 && GetSelectedItemCount() > 0 &&
           m_document.GetApp().CanDispose();
}

// Tests the conditions itself, which lets RunMenuCommand call it without a test of its own. The
// result tells whether the service was called.
bool CTesselListView::DisposeSelected() {
    if (!CanDisposeSelected())
        return false;
    m_services.dispose(*this);
    return true;
}

namespace {
bool IsReportCommand(const ListServices::ReportCommands& reports, int id) {
    return reports.handles && reports.run && reports.handles(id);
}
} // namespace

// A single selected row is judged by the selected record, and anything that is not an item
// refuses. In a larger selection each row's record is fetched in turn, a row that yields no record
// is passed over, and one row that is no item or is already checked out refuses the whole
// selection. An empty selection refuses too.
bool CTesselListView::CanCheckOutSelected() {
    if (m_nListKind != 0 || !m_services.checkOutIn)
        return false;
    const std::vector<long> rows = GetSelectedRows();
    const wxString checkedOut = items::CheckedOutStatus();
    if (rows.size() == 1) {
        const auto* item = dynamic_cast<CItemsSet*>(GetSelectedRecord());
        return item && item->m_Status != checkedOut;
    }
    for (long row : rows) {
        CDisplayRecord* record = GetRowRecord(row);
        if (!record)
            continue;
        const auto* item = dynamic_cast<CItemsSet*>(record);
        if (!item || item->m_Status == checkedOut)
            return false;
    }
    return !rows.empty();
}

// The counterpart of CanCheckOutSelected. A single row must stand checked out; in a larger
// selection, one row that is no item or already has the checked-in status refuses them all.
bool CTesselListView::CanCheckInSelected() {
    if (m_nListKind != 0 || !m_services.checkOutIn)
        return false;
    const std::vector<long> rows = GetSelectedRows();
    if (rows.size() == 1) {
        const auto* item = dynamic_cast<CItemsSet*>(GetSelectedRecord());
        return item && item->m_Status == items::CheckedOutStatus();
    }
    for (long row : rows) {
        CDisplayRecord* record = GetRowRecord(row);
        if (!record)
            continue;
        const auto* item = dynamic_cast<CItemsSet*>(record);
        if (!item || item->m_Status == items::CheckedInStatus())
            return false;
    }
    return !rows.empty();
}

// Serves both as a getter and as the test for an employee row: the cast fails for every other kind
// of record and for no record at all. `number` is written only when the result is true.
bool CTesselListView::GetSelectedEmployeeNumber(wxString& number) {
    const auto* employee = dynamic_cast<CEmployeesSet*>(GetSelectedRecord());
    if (!employee)
        return false;
    number = employee->m_EmployeeNumber;
    return true;
}

// Runs one of the four check-out and check-in commands if the right and the selection allow it, by
// the same conditions that EnableMenuCommands greys the entries with. Any other id leaves
// `allowed` false, so nothing runs and false comes back.
bool CTesselListView::RunCheckOutInCommand(int commandId) {
    const CheckOutInCommand& command = m_services.checkOutIn;
    if (!command)
        return false;
    const CCollectApp& app = m_document.GetApp();
    wxString number;
    bool allowed = false;
    switch (commandId) {
    case kCheckOut:
        allowed = app.CanCheckOut() && CanCheckOutSelected();
        break;
    case kCheckIn:
        allowed = app.CanCheckIn() && CanCheckInSelected();
        break;
    // The employee's number is fetched only to learn whether the row is an employee's. The command
    // itself receives the list and the id, not the number.
    case kCheckOutToEmployee:
        allowed = app.CanCheckOut() && GetSelectedEmployeeNumber(number);
        break;
    case kCheckInFromEmployee:
        allowed = app.CanCheckIn() && GetSelectedEmployeeNumber(number);
        break;
    default:
        break;
    }
    if (allowed)
        command(*this, commandId);
    return allowed;
}

// Asked by the context menu, by RunMenuCommand and by HandleRowCommand, so a condition added here
// takes effect in the greying and in the running at once.
bool CTesselListView::MayMoveOrCopySelected() const {
    return CanMoveOrCopySelected() && GetSelectedItemCount() > 0 && m_document.GetApp().CanEditRecords();
}

bool CTesselListView::CanAddAttachmentToFocusedRecord() {
    return m_document.GetApp().CanEditRecords() && lookup_attachments::CanAddAttachmentTo(GetSelectedRecord());
}

bool CTesselListView::IsMenuCommandBuilt(int id) {
    return IsOneOf(id, kBuiltCommands);
}

bool CTesselListView::IsActiveView() const {
    return m_document.GetActiveListView() == this;
}

// Decides each entry in three steps: whether the command can work at all, whether it needs a
// selection, and then the rules of the single command. Delete with no row selected, for example,
// starts on as a built command and goes off at the second step. An id that none of the steps know
// ends up greyed.
void CTesselListView::EnableMenuCommands(wxMenu& menu) {
    const CCollectApp& app = m_document.GetApp();
    const bool selection = GetSelectedItemCount() > 0;
    ForEachCommand(menu, [&](wxMenuItem& item, int id) {
        // Commands that depend on a service or on the selected record are switched on only while
        // that holds. A new command has to be added here, or be given a case below that sets `on`
        // afresh, or its entry stays greyed.
        bool on = IsMenuCommandBuilt(id) || (id == kMoveCopy && MayMoveOrCopySelected()) ||
                  (id == kAddItems && m_services.addItems) || (id == kDispose && CanDisposeSelected()) ||
                  IsReportCommand(m_services.reports, id) || (id == kAddImage && CanAddPictureToSelected()) ||
                  (id == kViewInBrowser && CanOpenSelectedInBrowser()) ||
                  (id == kAddAttachment && CanAddAttachmentToFocusedRecord());
        if (IsOneOf(id, kSelectionCommands))
            on = on && selection;
        wxString employeeNumber;
        // Two kinds of cases stand here. The check-out and check-in ids and kAddItemsForRow are
        // missing from the first expression, so their cases set `on` anew; the others keep `on &&`
        // and can only narrow what was found so far.
        switch (id) {
        case kCheckIn:
            on = app.CanCheckIn() && CanCheckInSelected();
            break;
        case kCheckOut:
            on = app.CanCheckOut() && CanCheckOutSelected();
            break;
        case kCheckInFromEmployee:
            on = app.CanCheckIn() && m_services.checkOutIn && GetSelectedEmployeeNumber(employeeNumber);
            break;
        case kCheckOutToEmployee:
            on = app.CanCheckOut() && m_services.checkOutIn && GetSelectedEmployeeNumber(employeeNumber);
            break;
        case kDelete:
            on = on && app.CanDeleteRecords();
            break;
        case kDuplicate:
            on = on && CanDuplicateSelected();
            break;
        case kAddItems:
            on = on && app.CanAddRecords();
            break;
        // This entry is about one row, so besides the right and the service it needs a selected
        // record to hand over.
        case kAddItemsForRow:
            on = app.CanAddRecords() && m_services.addItemsForRow && GetSelectedRecord();
            break;
        case kDispose:
            on = on && app.CanDispose();
            break;
        case kProperties:
            on = on && app.CanEditRecords() && CanEditSelection();
            break;
        default:
            break;
        }
        item.Enable(on);
    });
}

// Carries out one chosen command. The commands handled one by one, the report commands and those
// of the first switch each test their own conditions or leave that to the method they call, and
// all of them return before the IsMenuCommandBuilt test further down. Moved below that test they
// would never run, because their ids are not in kBuiltCommands.
void CTesselListView::RunMenuCommand(int id) {
    if (id == kMoveCopy) {
        if (MayMoveOrCopySelected())
            MoveOrCopySelected();
        return;
    }
    if (id == kAddItems) {
        if (const AddItemsCommand& command = m_services.addItems)
            command();
        return;
    }
    if (id == kDispose) {
        DisposeSelected();
        return;
    }
    if (id == kAddItemsForRow) {
        CDisplayRecord* row = GetSelectedRecord();
        // The service takes the record by reference, so a missing record has to be ruled out
        // before the call.
        if (row && m_services.addItemsForRow && m_document.GetApp().CanAddRecords())
            m_services.addItemsForRow(*row, this);
        return;
    }
    if (id == kCheckOut || id == kCheckIn || id == kCheckOutToEmployee || id == kCheckInFromEmployee) {
        RunCheckOutInCommand(id);
        return;
    }
    // The reports are asked before both switches, so an id that they claim goes to them even if a
    // case below names it too.
    if (IsReportCommand(m_services.reports, id)) {
        m_services.reports.run(id, *this);
        return;
    }
    switch (id) {
    case kAddImage:
        AddPictureToSelected();
        return;
    case kAddAttachment:
        // One attachment for the record of the focused row, filed under its key and kind.
        if (!CanAddAttachmentToFocusedRecord())
            return;
        // The change is published only when the call reports that an attachment was added.
        if (CDisplayRecord* record = GetSelectedRecord(); lookup_attachments::AddAttachmentToRecord(record))
            m_document.Publish(view_event::CurrentRecordChanged{});
        return;
    case kViewInBrowser:
        OpenSelectedRecordsInBrowser();
        return;
    default:
        break;
    }
    // From here on only the ids in kBuiltCommands pass, so a new case in the switch below also
    // needs its id in that array.
    if (!IsMenuCommandBuilt(id))
        return;
    switch (id) {
    case kDuplicate:
        DuplicateSelected();
        break;
    case kDelete:
        // Only the list in the upper pane deletes: a view about to go deletes nothing.
        if (IsActiveView())
            DeleteSelected(true);
        break;
    case kProperties:
        EditSelected();
        break;
    case kPrintRows:
        // An empty list starts no print job. The false asks for printing rather than a preview.
        if (GetItemCount() > 0)
            PrintList(false);
        break;
    default:
        break;
    }
}

// The entries have to be enabled or greyed before the menu is shown, since the test after the
// choice reads that same state from them.
void CTesselListView::ShowContextMenu() {
    NotifyCurrentRow();
    GlyphMenu* menu = GetContextMenu();
    wxMenu* popup = menu ? menu->GetSubMenu(0) : nullptr;
    if (!popup)
        return;
    EnableMenuCommands(*popup);
    // Zero stands for no choice. The id comes back as the application's own and is translated
    // again for FindItem, which searches the submenus as well.
    const int id = GlyphMenu::Track(*this, *popup);
    // A greyed entry is never run, whoever chose it.
    const wxMenuItem* item = id != 0 ? popup->FindItem(command_ids::ToToolkit(id)) : nullptr;
    if (item && item->IsEnabled())
        RunMenuCommand(id);
}

void CTesselListView::OnContextMenu(wxContextMenuEvent&) {
    ShowContextMenu();
}

void CTesselListView::OnActivated(wxListEvent&) {
    EditSelected();
}

// ---- Dragging rows ----

void CTesselListView::OnBeginDrag(wxListEvent&) {
    BeginRowDrag();
}

void CTesselListView::BeginRowDrag() {
    // Only the rows of an item list travel onto the trees.
    if (m_nListKind != 0 || GetSelectedItemCount() == 0)
        return;
    // The payload, the data object and the drop source all live in this scope, and DoDragDrop
    // returns only when the drag is over. wxDropSource does not take ownership of the data, so
    // `data` has to outlive it.
    CCoinRecDragItem payload(m_document);
    payload.SetSource(this, "[Assets]");
    std::unique_ptr<wxDataObject> data = payload.MakeDataObject();
    wxDropSource source(*data, this);
    // wxDrag_AllowMove permits a copy as well as a move. Only a finished move reopens the list;
    // after a copy or a cancelled drag it is left alone.
    if (source.DoDragDrop(wxDrag_AllowMove) == wxDragMove) {
        ReopenAfterMove();
        ShowCurrentRowAnew();
    }
}

// ---- Moving columns by their headings ----

void CTesselListView::MoveColumn(int source, int target) {
    // A negative list type means there are no columns to arrange. The boundaries `source` and
    // `source + 1` are the moved heading's own two edges, so a drop on either changes nothing.
    // Taking the column out shifts the boundaries right of it by one: column 1 dropped at boundary
    // 4 lands at index 3, while column 3 dropped at boundary 1 lands at index 1.
    if (m_nColumnsListType < 0 || source < 0 || target < 0 || target == source || target == source + 1)
        return;
    // The target is a boundary between headings; the column lands just left of it.
    const int to = target > source ? target - 1 : target;
    CHeaderMgr& headers = m_document.GetApp().GetHeaderMgr();
    // The header manager has to learn of the move first, because the columns are then set up again
    // by list type.
    headers.MoveColumn(m_nColumnsListType, *m_pColumnControl, source, to);
    // The control keeps no display order of its own: its columns are put in anew.
    SetupColumns(m_nColumnsListType);
    Refresh();
}

// ---- The document's commands on the selected rows ----

bool CTesselListView::RunRowCommand(int commandId) {
    return HandleRowCommand(commandId, nullptr);
}

bool CTesselListView::UpdateRowCommand(CCmdUI& commandUI) {
    return HandleRowCommand(commandUI.m_nID, &commandUI);
}

// Both asks about a command and runs it: with a `commandUI` it only sets the enabled state, with
// null it does the work. True means that the id is one of the list's row commands, even when
// nothing was enabled or run; false means that it is not.
bool CTesselListView::HandleRowCommand(int id, CCmdUI* commandUI) {
    switch (id) {
    case kDelete:
    case kProperties:
        // Only the list in the upper pane answers; another view neither enables nor runs them.
        if (!IsActiveView())
            return true;
        if (commandUI) {
            commandUI->Enable(id == kDelete ? GetSelectedItemCount() > 0 : CanEditSelection());
        } else if (id == kDelete) {
            DeleteSelected(true);
        } else {
            EditSelected();
        }
        return true;
    case kMoveCopy:
        if (!IsActiveView())
            return true;
        if (commandUI)
            commandUI->Enable(MayMoveOrCopySelected());
        else if (MayMoveOrCopySelected())
            MoveOrCopySelected();
        return true;
    case cmd::ID_FILE_PRINT:
    case cmd::ID_FILE_PRINT_PREVIEW:
        if (!IsActiveView())
            return true;
        if (commandUI) {
            // Printing is offered only when there are rows and the print services are in place.
            commandUI->Enable(GetItemCount() > 0 && printing::PrintServices() != nullptr);
        } else if (GetItemCount() > 0) {
            PrintList(id == cmd::ID_FILE_PRINT_PREVIEW);
        }
        return true;
    // Pictures, the browser and attachments are answered by whichever list receives the command,
    // without asking whether it is the active one.
    case kAddImage:
        if (commandUI)
            commandUI->Enable(CanAddPictureToSelected());
        else
            AddPictureToSelected();
        return true;
    case kViewInBrowser:
        if (commandUI)
            commandUI->Enable(CanOpenSelectedInBrowser());
        else
            OpenSelectedRecordsInBrowser();
        return true;
    // The context menu's entry with the same id is narrower: RunMenuCommand adds the attachment to
    // the focused row's record alone.
    case kAddAttachment:
        // One attachment entered once, a row of it for every selected record.
        if (commandUI)
            commandUI->Enable(CanAddAttachmentToSelected());
        else
            AddAttachmentToSelected();
        return true;
    case kDuplicate:
        if (!IsActiveView())
            return true;
        if (commandUI)
            commandUI->Enable(CanDuplicateSelected());
        else
            DuplicateSelected();
        return true;
    default:
        return false;
    }
}

// ---- Printing ----

void CTesselListView::PrintList(bool preview) {
    int available = 0, toPrint = 0;
    // Both types go on to the job's dialog; `toPrint` is also the list type whose columns the job
    // prints.
    GetPrintListTypes(available, toPrint);
    if (preview) {
        // The preview takes ownership of its job, whereas a job that prints at once can live on
        // the stack, since it is not needed after Print returns.
        printing::CPrinterJob::Preview(std::make_unique<CListViewPrintJob>(*this, available, toPrint));
        return;
    }
    CListViewPrintJob job(*this, available, toPrint);
    job.Print();
    // The next click on a row tells the other views about it again.
    m_nCurrentRow = -1;
    Refresh();
}
