/*
 * Turns document events into the HTML page on screen, and clicks, keys, menu choices and dropped
 * files into actions on the record shown. A record event stores the record in m_pRecord and hands
 * this view to the record, which builds its page; ShowHtml then themes and displays the markup it
 * is given. The commands read m_pRecord too, so a cleared pane has nothing to print, export or
 * attach to. After an attachment is added the record builds its page again, which is how the pane
 * picks up the change.
 */
#include "windows/details/DetailsHtmlView.h"

#include "core/app/AppCore.h"
#include "data/datafile/DisplayRecord.h"
#include "data/datafile/views/AppDocument.h"
#include "domain/details/LinkSchemes.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/wx/ScreenReaders.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/AttachmentToRecord.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/NotebookItemSet.h"
#include "windows/details/ThemedPage.h"

#include <wx/accel.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/statusbr.h>

namespace details {

CDetailsHtmlView::CDetailsHtmlView(wxWindow* parent, IDetailLinkNavigator& navigator, IAppDocument* document)
    : wxHtmlWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO | wxBORDER_THEME),
      m_dispatcher(navigator), m_pDocument(document) {
    SetBorders(2);
    // An empty page shows the theme's window colour too.
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    // Without this call the window gets no wxEVT_DROP_FILES, and the handler bound below would not
    // run.
    DragAcceptFiles(true);
    // Each key arrives as a menu event with the given ID, so OnMenu handles the shortcuts.
    // Ctrl+Insert copies just as Ctrl+C does.
    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'A', wxID_SELECTALL},
                                 {wxACCEL_CTRL, 'C', wxID_COPY},
                                 {wxACCEL_CTRL, WXK_INSERT, wxID_COPY}};
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
    Bind(wxEVT_CONTEXT_MENU, &CDetailsHtmlView::OnContextMenu, this);
    Bind(wxEVT_DROP_FILES, &CDetailsHtmlView::OnDropFiles, this);
    Bind(wxEVT_MENU, &CDetailsHtmlView::OnMenu, this);
    // A screen reader reads the page as its text, named by its title or else its first line.
    ui::ExposeTextToReaders(*this, [this] {
        const wxString text = ToText();
        wxString name = GetOpenedPageTitle();
        // The escape character 0 turns off wxSplit's backslash escaping, so a line ending in a
        // backslash is not joined to the next. With no title and a text of an empty line followed
        // by "  Camera ", the name becomes "Camera"; a page with a title leaves the loop at once.
        for (const wxString& line : wxSplit(text, '\n', 0)) {
            if (!name.empty())
                break;
            name = wxString(line).Trim().Trim(false);
        }
        return ui::ReaderPage{name, text};
    });
}

CDetailsHtmlView::~CDetailsHtmlView() = default;

// A page of 31999 characters is shown, one of 32000 is replaced by an empty page after the
// message. m_strShownHtml keeps the page as the record built it, without the theme colours, so
// GetShownPage does not depend on the desktop theme. Screen readers are told last, when ToText
// already returns the new text.
void CDetailsHtmlView::ShowHtml(const wxString& page) {
    const bool tooLarge = page.length() >= kTooLargePage;
    if (tooLarge)
        AfxMessageBox("TOO LARGE", MB_OK);
    m_strShownHtml = tooLarge ? wxString() : page;
    SetPage(ThemedPage(m_strShownHtml, wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW),
                       wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
    ui::ReaderTextChanged(*this);
}

void CDetailsHtmlView::OnViewEvent(const ViewEvent& event) {
    if (const auto* shown = std::get_if<view_event::RecordShown>(&event)) {
        // An event without a record changes nothing: the previous page and record both stay.
        if (!shown->record)
            return;
        m_pRecord = shown->record;
        {
            // The inner block ends the wait cursor before the repaint and before other views are
            // told.
            ui::WaitCursor wait;
            shown->record->BuildDetailPage(this);
        }
        Refresh();
        // Update paints at once instead of waiting for the event loop, so the page is visible
        // before the parent item is published.
        Update();
        FollowShownParentItem(shown->record);
    } else if (std::holds_alternative<view_event::DetailsCleared>(event)) {
        ui::WaitCursor wait;
        ShowHtml(wxString());
        m_pRecord = nullptr;
    } else if (std::holds_alternative<view_event::CurrentRecordChanged>(event)) {
        // The same record builds its page again, but its parent item is not published a second
        // time.
        if (m_pRecord)
            m_pRecord->BuildDetailPage(this);
    }
}

// Publishing sends a further RecordShown event from inside the handling of the first. A view that
// receives it with a record that is no notebook entry stops at the cast below, which ends the
// chain.
void CDetailsHtmlView::FollowShownParentItem(CDisplayRecord* record) {
    // A notebook entry's page is its item's: the other views follow that item.
    auto* entry = dynamic_cast<CNotebookItemSet*>(record);
    if (!entry || !m_pDocument)
        return;
    if (CDisplayRecord* item = entry->GetShownParentItem())
        m_pDocument->Publish(view_event::RecordShown{item});
}

wxString CDetailsHtmlView::GetSelectedText() const {
    // SelectionToText is not a const method in wxWidgets, hence the cast.
    return const_cast<CDetailsHtmlView*>(this)->SelectionToText();
}

void CDetailsHtmlView::OnLinkClicked(const wxHtmlLinkInfo& link) {
    // Only in-page anchors move the pane itself; every other address is the dispatcher's.
    if (m_dispatcher.Dispatch(link.GetHref(), m_pRecord) == LinkOutcome::Ordinary)
        wxHtmlWindow::OnLinkClicked(link);
}

void CDetailsHtmlView::SelectAllText() {
    ui::WaitCursor wait;
    SelectAll();
}

void CDetailsHtmlView::CopyToClipboard() {
    const wxString text = GetSelectedText();
    // Copying with nothing selected leaves the clipboard's present contents alone.
    if (text.empty())
        return;
    ui::WaitCursor wait;
    // The locker opens the clipboard and closes it on leaving the function. If it could not be
    // opened, no data object is created; otherwise the clipboard takes ownership of the object
    // passed to SetData.
    wxClipboardLocker lock;
    if (!!lock)
        wxTheClipboard->SetData(new wxTextDataObject(text));
}

void CDetailsHtmlView::AddDroppedFiles(const wxArrayString& paths) {
    CLookupApp* app = AfxGetLookupApp();
    // An attachment needs an owner kind; notebook entries and the like have none of their own.
    if (!m_pRecord || !app || m_pRecord->GetListKind() == CDisplayRecord::kNoListKind)
        return;
    if (!app->Core().CanEditRecords())
        return;
    ui::WaitCursor wait;
    // The page is built again only if the application reports success, unlike AddAttachment, which
    // always rebuilds.
    if (app->AddDroppedFilesAsAttachments(paths, m_pRecord->GetID(), m_pRecord->GetListKind()))
        m_pRecord->BuildDetailPage(this);
}

namespace {
// Returns a reference to the one static pointer, so SetPrinter can assign through it. All views
// share that printer, and whoever registers it must keep it alive until another or null is set.
IDetailPagePrinter*& Printer() {
    static IDetailPagePrinter* printer = nullptr;
    return printer;
}
} // namespace

void CDetailsHtmlView::SetPrinter(IDetailPagePrinter* printer) {
    Printer() = printer;
}

IDetailPagePrinter* CDetailsHtmlView::GetPrinter() {
    return Printer();
}

void CDetailsHtmlView::AddAttachment() {
    CLookupApp* app = AfxGetLookupApp();
    if (!m_pRecord || !app || !app->Core().CanEditRecords())
        return;
    // The page shows the new attachment whether or not the row could be stored.
    lookup_attachments::AddAttachmentToRecord(m_pRecord);
    m_pRecord->BuildDetailPage(this);
}

bool CDetailsHtmlView::CanExportDepreciationTable() const {
    // The cast gives null both for no record and for a record of another kind, so either case
    // answers false.
    const auto* item = dynamic_cast<const CItemsSet*>(m_pRecord);
    return item && item->HasDepreciationData();
}

std::unique_ptr<wxMenu> CDetailsHtmlView::CreateContextMenu() {
    auto popup = std::make_unique<wxMenu>();
    popup->Append(wxID_PRINT, "&Print");
    popup->Append(wxID_PREVIEW, "Print Preview");
    popup->AppendSeparator();
    popup->Append(kAddAttachmentId, "Add an Attachment...");
    UpdateContextMenuItems(*popup);
    return popup;
}

void CDetailsHtmlView::UpdateContextMenuItems(wxMenu& menu) {
    const auto enable = [&menu](int id, bool on) {
        // The same states serve menus with different contents: the context menu above has no Copy,
        // Select All or export entry. wxMenu::Enable asserts on an ID the menu lacks, so absent
        // ones are passed over.
        if (menu.FindItem(id))
            menu.Enable(id, on);
    };
    enable(wxID_COPY, !GetSelectedText().empty());
    enable(wxID_SELECTALL, m_pRecord != nullptr);
    const bool printable = m_pRecord != nullptr && GetPrinter() != nullptr;
    enable(wxID_PRINT, printable);
    enable(wxID_PREVIEW, printable);
    enable(kExportDepreciationId, CanExportDepreciationTable());
    // The attachment dialog is the record editors'.
    CLookupApp* app = AfxGetLookupApp();
    enable(kAddAttachmentId,
           lookup_attachments::CanAddAttachmentTo(m_pRecord) && app && app->Core().CanEditRecords());
}

// Conditions are tested again here because a command can arrive without its menu state having been
// refreshed, as Ctrl+C does. Unknown IDs are ignored.
void CDetailsHtmlView::RunCommand(int commandId) {
    switch (commandId) {
    case wxID_SELECTALL:
        SelectAllText();
        return;
    case wxID_COPY:
        CopyToClipboard();
        return;
    case wxID_PRINT:
    case wxID_PREVIEW:
        if (m_pRecord && GetPrinter())
            GetPrinter()->PrintDetailPage(*this, *m_pRecord, commandId == wxID_PREVIEW);
        return;
    case kAddAttachmentId:
        AddAttachment();
        return;
    case kExportDepreciationId:
        // The static_cast relies on CanExportDepreciationTable having just found the record to be
        // a CItemsSet.
        if (CanExportDepreciationTable())
            static_cast<CItemsSet*>(m_pRecord)->ExportDepreciationTable();
        return;
    default:
        return;
    }
}

// Everything up to and including the file scheme is cut, wherever in the text it stands. Text with
// neither a blank page nor that scheme comes back unchanged.
wxString CDetailsHtmlView::CleanStatusText(const wxString& text) {
    if (text.Contains("about:blank"))
        return wxString();
    const int scheme = text.Find(link_scheme::kFile);
    if (scheme != wxNOT_FOUND)
        return text.Mid(static_cast<std::size_t>(scheme) + wxStrlen(link_scheme::kFile));
    return text;
}

void CDetailsHtmlView::OnCellMouseHover(wxHtmlCell* cell, wxCoord x, wxCoord y) {
    const wxHtmlLinkInfo* link = cell ? cell->GetLink(x, y) : nullptr;
    // Moving onto a cell without a link writes an empty text, which removes the last link's
    // address.
    ShowStatusText(link ? CleanStatusText(link->GetHref()) : wxString());
}

void CDetailsHtmlView::ShowStatusText(const wxString& text) {
    auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame);
    if (frame && frame->GetStatusBar())
        frame->SetStatusText(text, 0);
}

void CDetailsHtmlView::OnContextMenu(wxContextMenuEvent& event) {
    std::unique_ptr<wxMenu> popup = CreateContextMenu();
    wxPoint at = event.GetPosition();
    // A menu opened from the keyboard reports wxDefaultPosition, which makes the popup appear at
    // the mouse pointer. Converting it to client coordinates would turn it into an ordinary, wrong
    // point.
    at = at == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(at);
    const int chosen = GetPopupMenuSelectionFromUser(*popup, at);
    if (chosen != wxID_NONE)
        RunCommand(chosen);
}

void CDetailsHtmlView::OnDropFiles(wxDropFilesEvent& event) {
    wxArrayString paths;
    for (int i = 0; i < event.GetNumberOfFiles(); ++i)
        paths.Add(event.GetFiles()[i]);
    AddDroppedFiles(paths);
}

void CDetailsHtmlView::OnMenu(wxCommandEvent& event) {
    if (event.GetId() == wxID_SELECTALL || event.GetId() == wxID_COPY)
        RunCommand(event.GetId());
    else
        event.Skip();
}

} // namespace details
