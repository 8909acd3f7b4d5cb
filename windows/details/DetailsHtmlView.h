#pragma once
// CDetailsHtmlView: the HTML pane of the main window that shows the page of the record selected
// in a list. It is a view of the document: a record shown makes it ask the record for its page,
// the details cleared blank it, the current record changed shows it again. Clicks on
// the page's links go to the link dispatcher; files dropped on it become attachments of the
// shown record; Ctrl+A and Ctrl+C select and copy the page's text.
#include "document/doc/DocumentViews.h"
#include "domain/details/DetailLinks.h"
#include "domain/details/DetailsView.h"
#include "resources/menus/CommandIds.h"

#include <memory>
#include <wx/html/htmlwin.h>

class IAppDocument;
class wxMenu;

namespace details {

// What printing the shown record's page needs; the printing subsystem registers one. While none
// is registered the view's Print and Print Preview are disabled.
class IDetailPagePrinter {
public:
    virtual ~IDetailPagePrinter() = default;
    // Prints, or previews, the record's printout (its card and notebook page).
    virtual void PrintDetailPage(wxWindow& parent, CDisplayRecord& record, bool preview) = 0;
};

class CDetailsHtmlView : public wxHtmlWindow, public CDetailsView, public IDocumentView {
public:
    // Pages of this length or more are refused with "TOO LARGE": the pane goes blank.
    static constexpr std::size_t kTooLargePage = 32000;
    // Commands of the view besides the framework's Select All, Copy, Print and Print Preview.
    static constexpr int kAddAttachmentId = cmd::ID_ADD_ATTACHMENT;
    static constexpr int kExportDepreciationId = cmd::ID_EXPORT_DEPRECIATION;

    // With a document, the views of that document follow the item whose page a notebook
    // entry shows.
    CDetailsHtmlView(wxWindow* parent, IDetailLinkNavigator& navigator, IAppDocument* document = nullptr);
    ~CDetailsHtmlView() override;

    // The printer of the run (not owned; null: none).
    static void SetPrinter(IDetailPagePrinter* printer);
    static IDetailPagePrinter* GetPrinter();

    // ---- CDetailsView ----
    void ShowHtml(const wxString& page) override;
    // ---- IDocumentView ----
    void OnViewEvent(const ViewEvent& event) override;

    // The record whose page is shown (borrowed from the list that broadcast it), and the page.
    CDisplayRecord* GetShownRecord() const { return m_pRecord; }
    const wxString& GetShownPage() const { return m_strShownHtml; }
    // The text of the selection; empty without one.
    wxString GetSelectedText() const;

    // ---- What a click or a key reaches ----
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
    void SelectAllText();
    void CopyToClipboard();
    // Stores the files as attachments of the shown record and shows its page again; without a
    // record, or without the right to edit records, nothing is stored.
    void AddDroppedFiles(const wxArrayString& paths);
    // "Add an Attachment...": the record editors' dialog for the shown record, then its page
    // again; nothing without a record or without the right to edit records.
    void AddAttachment();
    // Command 607 has a schedule to export: the shown record is an item with depreciation data.
    bool CanExportDepreciationTable() const;
    // The context menu with the states of its commands.
    std::unique_ptr<wxMenu> CreateContextMenu();
    void UpdateContextMenuItems(wxMenu& menu);
    // Carries out a command chosen in the context menu.
    void RunCommand(int commandId);
    // A hovered link as the status bar shows it: a file link's path alone, nothing for a blank page.
    static wxString CleanStatusText(const wxString& text);

private:
    void OnCellMouseHover(wxHtmlCell* cell, wxCoord x, wxCoord y) override;
    void OnContextMenu(wxContextMenuEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void OnMenu(wxCommandEvent& event);
    void ShowStatusText(const wxString& text);
    void FollowShownParentItem(CDisplayRecord* record);

    DetailLinkDispatcher m_dispatcher;
    IAppDocument* m_pDocument;
    CDisplayRecord* m_pRecord = nullptr;
    wxString m_strShownHtml;
};

} // namespace details
