#include "platform/ui/wx/PropertySheet.h"

#include "platform/ui/wx/FieldLabels.h"
#include "platform/ui/wx/Mnemonics.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/sizer.h>

#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>
#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

// No handler of the window or of the windows in it runs any more: they belong to an object that
// is being taken apart.
void StopHandlers(wxWindow& window) {
    window.SetEvtHandlerEnabled(false);
    for (wxWindow* child : window.GetChildren())
        StopHandlers(*child);
}

// The size each kind of page asked for when its controls were last made, by its class and
// caption: a sheet makes a page only when it is first shown, yet opens as large as its largest
// page and keeps that size from tab to tab. A page no sheet of the run has made yet is made
// after its sheet is on the screen, which then grows to it if it needs more.
std::map<std::string, wxSize>& MeasuredPageSizes() {
    static std::map<std::string, wxSize> sizes;
    return sizes;
}

std::string PageSizeKey(const CPropertyPage& page) {
    return std::string(typeid(page).name()) + '\n' + page.GetCaption().utf8_string();
}

} // namespace

// ---- CPropertyPage ----

CPropertyPage::CPropertyPage(const wxString& caption) : m_caption(caption) {}

CPropertyPage::~CPropertyPage() {
    // The derived page is gone already, but its handlers are bound on the page and on its
    // controls; taking the page out of the book moves the focus and sends events: none may run.
    StopHandlers(*this);
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    if (!m_sheet)
        return;
    // Out of the book first, so that the sheet's window does not delete the page again; the
    // book's change of page while it lets go is no user's choice, and the sheet forgets the page.
    if (m_sheet->m_windowMade)
        if (wxBookCtrlBase* book = m_sheet->GetBookCtrl()) {
            const int index = book->FindPage(this);
            if (index != wxNOT_FOUND) {
                m_sheet->m_removingPage = true;
                book->RemovePage(static_cast<size_t>(index));
                m_sheet->m_removingPage = false;
            }
        }
    auto& pages = m_sheet->m_pages;
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

void CPropertyPage::MakeWindow(CPropertySheet* sheet, wxWindow* parent) {
    m_sheet = sheet;
    wxPanel::Create(parent, wxID_ANY);
}

void CPropertyPage::MakeControls() {
    if (m_controlsMade)
        return;
    m_controlsMade = true;
    // Made after another page, the page takes the place the book gives its pages before it gets
    // its controls: laid out in a page of no size they would be given less than they can be.
    bool placed = false;
    if (m_sheet && m_sheet->m_windowMade && m_sheet->m_pagesWhenShown)
        for (const CPropertyPage* made : m_sheet->m_pages)
            if (made != this && made->m_controlsMade) {
                SetSize(made->GetRect()); // the pages of a book share one place
                placed = true;
                break;
            }
    CreateControls();
    // Its labels name their fields (a page can be made after its sheet opened).
    ui::TieLabelsToFields(*this);
    // The controls take their places in the page at once, never a default size of their own.
    if (placed && GetSizer())
        Layout();
    // A page made beside the one on top has its letters kept clear of the sheet's as it was
    // built, as the sheet does for the pages it opens with; its setup separates them again.
    if (placed)
        ui::SeparatePageMnemonics(*this, *m_sheet);
    MeasuredPageSizes()[PageSizeKey(*this)] = GetBestSize();
}

bool CPropertyPage::EnsureCreated() {
    if (m_created)
        return true;
    m_created = true;
    MakeControls();
    const bool ok = OnInitDialog();
    // Once the page has set its texts (the user's captions among them).
    if (m_sheet)
        ui::SeparatePageMnemonics(*this, *m_sheet);
    if (GetSizer())
        GetSizer()->Layout();
    return ok;
}

bool CPropertyPage::OnInitDialog() {
    UpdateData(false);
    return true;
}

bool CPropertyPage::UpdateData(bool saveAndValidate) {
    return UpdateDialogData(*this, this, saveAndValidate);
}

bool CPropertyPage::OnSetActive() {
    if (m_firstSetActive)
        m_firstSetActive = false; // OnInitDialog has just loaded the controls
    else
        UpdateData(false);
    return true;
}

bool CPropertyPage::OnKillActive() {
    return UpdateData(true);
}

bool CPropertyPage::OnApply() {
    OnOK();
    m_modified = false;
    return true;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

void CPropertyPage::SetModified(bool changed) {
    m_modified = changed;
    if (m_sheet)
        if (wxWindow* apply = m_sheet->FindWindow(wxID_APPLY))
            apply->Enable(changed || apply->IsEnabled());
}

// ---- CPropertySheet ----

CPropertySheet::CPropertySheet(const wxString& caption, wxWindow* parent, int startPage)
    : m_caption(caption), m_parent(parent), m_startPage(startPage) {}

CPropertySheet::~CPropertySheet() {
    // The derived sheet is gone: its handlers, and this sheet's on the book, must not hear of
    // the rest of the destruction (the window's own destructor sends wxEVT_DESTROY).
    StopHandlers(*this);
}

bool CPropertySheet::Destroy() {
    if (!m_destroying) {
        m_destroying = true;
        // The sheet's handlers hear of its end now, while the whole sheet is there; from here
        // on nothing of it runs, not even what was still queued for it.
        wxWindowDestroyEvent event(this);
        ProcessWindowEvent(event);
        StopHandlers(*this);
    }
    return wxPropertySheetDialog::Destroy();
}

void CPropertySheet::SetTitle(const wxString& title) {
    m_caption = title;
    if (m_windowMade)
        wxPropertySheetDialog::SetTitle(title);
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    m_pages.push_back(page);
    if (m_windowMade) {
        page->MakeWindow(this, GetBookCtrl());
        GetBookCtrl()->AddPage(page, page->GetCaption());
        page->MakeControls();
        FitToPages();
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[index] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[i] == page)
            return i;
    return -1;
}

int CPropertySheet::GetActiveIndex() const {
    if (!m_windowMade)
        return m_startPage;
    return GetBookCtrl()->GetSelection();
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(GetActiveIndex());
}

bool CPropertySheet::MakeWindow(wxWindow* parent) {
    if (m_windowMade)
        return true;
    if (!wxPropertySheetDialog::Create(parent, wxID_ANY, m_caption, wxDefaultPosition, wxDefaultSize,
                                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER))
        return false;
    m_windowMade = true;
    for (CPropertyPage* page : m_pages) {
        page->MakeWindow(this, GetBookCtrl());
        GetBookCtrl()->AddPage(page, page->GetCaption());
    }
    CreateButtons(wxOK | wxCANCEL | (m_showApply ? wxAPPLY : 0));
    // Unless they are made when first shown, every page's controls now (a page is still set up
    // only when first shown), so that the sheet is as large as its largest page from the start.
    if (!m_pagesWhenShown)
        for (CPropertyPage* page : m_pages)
            page->MakeControls();
    LayoutDialog();
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CPropertySheet::OnPageChanging, this);
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &CPropertySheet::OnPageChanged, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSheetOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSheetCancel(); }, wxID_CANCEL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSheetApply(); }, wxID_APPLY);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto()) {
            event.Veto();
            OnSheetCancel();
        } else {
            event.Skip();
        }
    });
    int start = m_startPage >= 0 && m_startPage < GetPageCount() ? m_startPage : 0;
    if (GetPageCount() > 0) {
        GetBookCtrl()->ChangeSelection(start);
        ActivatePage(start);
    }
    // Every tab is to be seen, whatever the pages hold.
    GetBookCtrl()->SetMinSize(wxSize(std::max(TabStripWidth(), FromDIP(320)), FromDIP(160)));
    FitToPages();
    return true;
}

int CPropertySheet::TabStripWidth() const {
    int tabs = 0;
    for (CPropertyPage* page : m_pages)
        tabs += GetTextExtent(page->GetCaption()).x + FromDIP(32);
#ifdef __WXGTK__
    // The toolkit knows the width of its tabs with their padding: its notebook's width when it
    // may not scroll the tabs.
    if (GtkWidget* widget = GetBookCtrl()->GetHandle(); widget && GTK_IS_NOTEBOOK(widget)) {
        GtkNotebook* notebook = GTK_NOTEBOOK(widget);
        const gboolean scrollable = gtk_notebook_get_scrollable(notebook);
        gtk_notebook_set_scrollable(notebook, FALSE);
        gint minimum = 0, natural = 0;
        gtk_widget_get_preferred_width(widget, &minimum, &natural);
        gtk_notebook_set_scrollable(notebook, scrollable);
        tabs = std::max(tabs, static_cast<int>(minimum) + FromDIP(8));
    }
#endif
    return tabs;
}

void CPropertySheet::FitToPages() {
    // The sheet grows to hold its pages, never shrinks.
    const wxSize before = GetSize();
    // The book is at least as large as every page whose controls exist, and as every other page
    // was when it was last made.
    wxSize book = GetBookCtrl()->GetMinSize();
    const std::map<std::string, wxSize>& measured = MeasuredPageSizes();
    for (CPropertyPage* page : m_pages)
        if (page->HasControls())
            book.IncTo(GetBookCtrl()->CalcSizeFromPage(page->GetBestSize()));
        else if (const auto found = measured.find(PageSizeKey(*page)); found != measured.end())
            book.IncTo(GetBookCtrl()->CalcSizeFromPage(found->second));
    GetBookCtrl()->SetMinSize(book);
    GetSizer()->SetSizeHints(this);
    const wxSize needed = GetSize();
    SetSize(wxSize(std::max(before.x, needed.x), std::max(before.y, needed.y)));
}

void CPropertySheet::ActivatePage(int index) {
    CPropertyPage* page = GetPage(index);
    if (!page)
        return;
    const bool first = !page->IsCreated();
    if (first && m_windowMade && IsShown() && !page->HasControls()) {
        // Shown before it was measured: the sheet grows to it where it needs more.
        page->MakeControls();
        FitToPages();
    }
    page->EnsureCreated();
    if (first && m_windowMade && GetSizer() && !IsShown()) {
        // The page on top at the start: the sheet fits it as it is set up. Once the sheet is on
        // the screen it keeps its size (the other pages are measured as they were last made); a
        // page set up later lays itself out in it.
        page->InvalidateBestSize();
        GetBookCtrl()->InvalidateBestSize();
        FitToPages();
    }
    page->OnSetActive();
    page->Layout();
}

void CPropertySheet::OnPageChanging(wxBookCtrlEvent& event) {
    if (event.GetEventObject() != GetBookCtrl() || m_removingPage) {
        event.Skip();
        return;
    }
    m_refusedPage = -1;
    CPropertyPage* current = GetPage(event.GetOldSelection());
    if (current && current->IsCreated() && !current->OnKillActive()) {
        event.Veto();
        const int back = event.GetOldSelection();
        m_refusedPage = back;
        // GTK may show the other tab all the same: the refusing page comes back on top.
        CallAfter([this, back] {
            if (GetBookCtrl()->GetSelection() != back)
                GetBookCtrl()->ChangeSelection(back);
        });
    }
}

void CPropertySheet::OnPageChanged(wxBookCtrlEvent& event) {
    if (event.GetEventObject() != GetBookCtrl() || m_removingPage) {
        event.Skip();
        return;
    }
    if (m_refusedPage >= 0) {
        // The toolkit changed the page although the page refused: back to it.
        m_refusedPage = -1;
        return; // the refusing page is put back on top
    }
    ActivatePage(event.GetSelection());
}

bool CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount())
        return false;
    if (!m_windowMade) {
        m_startPage = index;
        return true;
    }
    const int current = GetActiveIndex();
    if (current == index)
        return true;
    CPropertyPage* page = GetPage(current);
    if (page && page->IsCreated() && !page->OnKillActive())
        return false;
    GetBookCtrl()->ChangeSelection(index);
    ActivatePage(index);
    return true;
}

int CPropertySheet::DoModal() {
    m_modal = true;
    if (!MakeWindow(m_parent))
        return wxID_CANCEL;
    CentreOnParent();
    CallAfter([this] {
        FocusFirstControl();
        MeasureUnmeasuredPages();
    });
    return ShowModal();
}

bool CPropertySheet::Create(wxWindow* parent) {
    m_modal = false;
    if (!MakeWindow(parent ? parent : m_parent))
        return false;
    if (!Show())
        return false;
    FocusFirstControl();
    CallAfter([this] { MeasureUnmeasuredPages(); });
    return true;
}

void CPropertySheet::MeasureUnmeasuredPages() {
    if (m_destroying || !m_pagesWhenShown)
        return;
    const std::map<std::string, wxSize>& measured = MeasuredPageSizes();
    // Pages made behind the one on top leave the user's field and its place as they were.
    wxWindow* const focus = wxWindow::FindFocus();
    bool made = false;
    for (CPropertyPage* page : m_pages)
        if (!page->HasControls() && measured.find(PageSizeKey(*page)) == measured.end()) {
            page->MakeControls();
            made = true;
        }
    if (!made)
        return;
    FitToPages();
    if (focus && wxWindow::FindFocus() != focus && IsDescendant(focus))
        focus->SetFocus();
}

namespace {

wxWindow* FirstFocusableChild(wxWindow& parent) {
    for (wxWindow* child : parent.GetChildren()) {
        if (!child->IsShown() || !child->IsEnabled())
            continue;
        if (child->AcceptsFocusFromKeyboard() && child->GetChildren().empty())
            return child;
        if (wxWindow* inner = FirstFocusableChild(*child))
            return inner;
    }
    return nullptr;
}

} // namespace

void CPropertySheet::FocusFirstControl() {
    CPropertyPage* page = GetPage(GetActiveIndex());
    if (!page || !page->IsCreated())
        return;
    const wxWindow* focus = wxWindow::FindFocus();
    // A control of the page that has the focus already keeps it.
    if (focus && focus != page && page->IsDescendant(const_cast<wxWindow*>(focus)))
        return;
    if (wxWindow* first = FirstFocusableChild(*page))
        first->SetFocus();
}

void CPropertySheet::EndDialog(int result) {
    if (m_modal && IsModal())
        EndModal(result);
    else
        Hide();
}

void CPropertySheet::OnSheetOK() {
    CPropertyPage* active = GetActivePage();
    if (active && active->IsCreated() && !active->OnKillActive())
        return;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[i];
        if (page->IsCreated() && !page->OnApply()) {
            SetActivePage(i);
            return;
        }
    }
    EndDialog(wxID_OK);
}

void CPropertySheet::OnSheetCancel() {
    CPropertyPage* active = GetActivePage();
    if (active && active->IsCreated() && !active->OnQueryCancel())
        return;
    for (CPropertyPage* page : m_pages)
        if (page->IsCreated())
            page->OnReset();
    EndDialog(wxID_CANCEL);
}

void CPropertySheet::OnSheetApply() {
    CPropertyPage* active = GetActivePage();
    if (active && active->IsCreated() && !active->OnKillActive())
        return;
    for (CPropertyPage* page : m_pages)
        if (page->IsCreated() && !page->OnApply())
            return;
}
