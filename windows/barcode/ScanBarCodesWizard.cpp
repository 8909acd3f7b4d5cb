/*
 * Runs a two-page wizard that turns a list of product codes into items, giving control back to the
 * event loop between lookups. The first Next on the list page is vetoed and starts a run, which a
 * one-shot timer then drives line by line. After the last line the page stores the result in the
 * wizard and calls ShowPage itself, and this time the change is let through. A set m_run marks a
 * run as under way, and m_lookupsDone is the permission to leave the page. The results page reads
 * the stored result when it is shown.
 */
#include "windows/barcode/ScanBarCodesWizard.h"

#include "core/app/AppCore.h"
#include "document/app/CollectApp.h"
#include "windows/barcode/ScannedCodeList.h"
#include "widgets/adapters/ControlAdapters.h"
#include "data/datafile/views/AppDocument.h"
#include "document/doc/CollectDoc.h"
#include "document/doc/DocumentViews.h"
#include "platform/ui/wx/WizardPages.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/sound.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace barcode {
namespace {

// The wait after each line, so that the service is asked at most once a second.
constexpr int kPauseMilliseconds = 1000;

// The sound of a code the product service does not know; no sound file or device plays nothing.
void PlayNotFoundSound() {
    const wxString sound = CAppCore::GetProgramFolder() + "/drumhit2.wav";
    if (!wxFileExists(sound))
        return;
    wxSound drum(sound);
    if (drum.IsOk())
        drum.Play(wxSOUND_ASYNC);
}

// The page's header: its title and subtitle above the page's own controls.
void AddHeader(wxWindow* page, wxSizer* sizer, const wxString& title, const wxString& subtitle) {
    auto* heading = new wxStaticText(page, wxID_ANY, title);
    wxFont bold = heading->GetFont();
    bold.MakeBold();
    heading->SetFont(bold);
    sizer->Add(heading, 0, wxBOTTOM, 2);
    auto* sub = new wxStaticText(page, wxID_ANY, subtitle);
    sub->Wrap(page->FromDIP(480));
    sizer->Add(sub, 0, wxBOTTOM, 8);
}

} // namespace

// ---- List page ----

CBarCodeScanWizardPage1::CBarCodeScanWizardPage1(CScanBarCodesWizard* wizard)
    : wxWizardPageSimple(wizard), m_wizard(wizard), m_stepTimer(this) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    AddHeader(this, sizer, "List of Barcodes to Find;",
              "You can load the list of Barcodes from a text file, Paste them in from the keyboard, or scan "
              "them in directly using your Barcode scanner.");
    sizer->Add(new wxStaticText(this, wxID_ANY, "Barcode list (1 Barcode per line):"), 0, wxBOTTOM, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxTextCtrl(this, IDC_BARCODE_LIST, wxString(), wxDefaultPosition, FromDIP(wxSize(320, 150)),
                            wxTE_MULTILINE | wxTE_DONTWRAP);
    row->Add(m_list, 1, wxEXPAND | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* paste = new wxButton(this, IDC_PASTE, "Paste");
    auto* clear = new wxButton(this, IDC_CLEAR, "Clear");
    buttons->Add(paste, 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(clear, 0, wxEXPAND);
    row->Add(buttons, 0);
    sizer->Add(row, 1, wxEXPAND | wxBOTTOM, 8);

    auto* file = new wxStaticBoxSizer(wxHORIZONTAL, this, "Import Barcodes from a text file");
    auto* fileName = new wxTextCtrl(file->GetStaticBox(), IDC_FILE_NAME, wxString(), wxDefaultPosition,
                                    wxDefaultSize, wxTE_READONLY);
    file->Add(fileName, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* browse = new wxButton(file->GetStaticBox(), IDC_BROWSE, "Browse...");
    file->Add(browse, 0);
    sizer->Add(file, 0, wxEXPAND | wxBOTTOM, 8);

    auto* place = new wxStaticBoxSizer(wxVERTICAL, this, "Put Found Items in the Following Location / Room:");
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    wxWindow* box = place->GetStaticBox();
    grid->Add(new wxStaticText(box, wxID_ANY, "Location:"), 0, wxALIGN_CENTER_VERTICAL);
    // Unsorted controls: their adapters keep the entries in order and insert at a position,
    // which a sorted control refuses.
    m_location = new wxComboBox(box, IDC_LOCATION, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_DROPDOWN | wxCB_READONLY);
    grid->Add(m_location, 1, wxEXPAND);
    grid->Add(new wxStaticText(box, wxID_ANY, "Room:"), 0, wxALIGN_CENTER_VERTICAL);
    m_room = new wxComboBox(box, IDC_ROOM, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                            wxCB_DROPDOWN | wxCB_READONLY);
    grid->Add(m_room, 1, wxEXPAND);
    place->Add(grid, 0, wxEXPAND | wxALL, 4);
    sizer->Add(place, 0, wxEXPAND);
    // Shown while the codes are looked up; the list gives up the room it takes.
    m_progressText = new wxStaticText(this, wxID_ANY, wxString());
    sizer->Add(m_progressText, 0, wxEXPAND | wxTOP, 8);
    m_progress = new wxGauge(this, wxID_ANY, 100);
    sizer->Add(m_progress, 0, wxEXPAND | wxTOP, 4);
    // Hidden through the sizer, so that the two take no space until StartLookups shows them.
    sizer->Hide(m_progressText);
    sizer->Hide(m_progress);
    SetSizer(sizer);
    // The timer was constructed with this page as its owner, so its ticks arrive here and are told
    // apart by the timer's id.
    Bind(wxEVT_TIMER, &CBarCodeScanWizardPage1::OnStepTimer, this, m_stepTimer.GetId());

    m_codes = std::make_unique<CScannedCodeList>(this, m_list, fileName, paste, clear, browse,
                                                 [this] { OnEnChangeBarcodeList(); });
    m_locationAdapter = std::make_unique<CLookupComboAdapter>(*m_location, true);
    m_roomAdapter = std::make_unique<CLookupComboAdapter>(*m_room, true);
    m_location->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnCbnSelchangeLocation(); });
    m_location->Bind(wxEVT_COMBOBOX_DROPDOWN,
                     [this](wxCommandEvent&) { m_room->Enable(!m_location->GetValue().empty()); });
    m_room->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnCbnSelchangeRoom(); });

    // The current location preselected, with its rooms; no room chosen yet.
    CCollectApp& app = m_wizard->GetApp();
    app.FillLocationComboSelected(*m_locationAdapter);
    // Without a selected location m_locationId stays 0 and the room list is not filled, so the
    // room box ends up disabled below.
    if (const int selected = m_locationAdapter->GetCurSel(); selected >= 0) {
        m_locationId = m_locationAdapter->GetItemData(selected);
        app.FillRoomCombo(*m_roomAdapter, m_locationId, false);
    }
    m_room->Enable(m_room->GetCount() > 0);
}

CBarCodeScanWizardPage1::~CBarCodeScanWizardPage1() {
    // Covers a page destroyed in the middle of a run: the busy cursor is global to the program and
    // would otherwise stay on. Does nothing when no run is under way.
    StopLookups();
}

void CBarCodeScanWizardPage1::EnableNext(bool enable) {
    // The button belongs to the wizard, not to this page, so it is looked up by its id.
    if (wxWindow* next = m_wizard->FindWindow(wxID_FORWARD))
        next->Enable(enable);
}

void CBarCodeScanWizardPage1::OnSetActive() {
    if (wxWindow* back = m_wizard->FindWindow(wxID_BACKWARD))
        back->Enable(false);
    // Text alone is not enough: m_changed must have been set by a text event as well.
    EnableNext(m_changed && !m_list->GetValue().empty());
}

void CBarCodeScanWizardPage1::OnEnChangeBarcodeList() {
    // Set on the first text event, whether from typing, Paste or a loaded file, and not cleared
    // again.
    m_changed = true;
    EnableNext(!m_list->GetValue().empty());
}

void CBarCodeScanWizardPage1::OnCbnSelchangeLocation() {
    m_room->Enable(true);
    if (const int selected = m_locationAdapter->GetCurSel(); selected >= 0) {
        m_locationId = m_locationAdapter->GetItemData(selected);
        m_wizard->GetApp().FillRoomCombo(*m_roomAdapter, m_locationId, false);
        // The old room belonged to the previous location. If room 12 was chosen and the user
        // switches location, the id goes back to 0 until a room of the new location is picked, so
        // no item is filed under a room from elsewhere.
        m_roomId = 0;
    }
    // A location without rooms leaves the box disabled; this overrides the Enable(true) above.
    m_room->Enable(m_room->GetCount() > 0);
}

void CBarCodeScanWizardPage1::OnCbnSelchangeRoom() {
    if (const int selected = m_roomAdapter->GetCurSel(); selected >= 0)
        m_roomId = m_roomAdapter->GetItemData(selected);
}

// Called from OnPageChanging for each forward move off this page, with three cases. With
// m_lookupsDone set, the flag is used up and the page may be left, so a later Next would need a
// new run. With no run under way, one is started and the move refused. During a run the move is
// just refused, and no second run begins.
bool CBarCodeScanWizardPage1::OnWizardNext() {
    if (m_lookupsDone) {
        m_lookupsDone = false;
        return true;
    }
    if (!m_run)
        StartLookups();
    return false;
}

void CBarCodeScanWizardPage1::StartLookups() {
    CCollectApp& app = m_wizard->GetApp();
    // A copy, so that the wrappers added below are not written back to the wizard; otherwise a
    // second run would wrap the first run's wrapper again.
    BarcodeScanHooks hooks = m_wizard->GetHooks();
    // The ids are read at the moment of each lookup. They hold still during a run because
    // EnableInput(false) disables the location and room boxes.
    if (!hooks.lookup)
        hooks.lookup = [&app, this](const wxString& code, long& newItemId) {
            return LookupProductByBarcode(app, code, m_locationId, m_roomId, newItemId);
        };
    // The caller's hook is kept in its own variable because hooks.progress is replaced next; the
    // new function would otherwise have nothing left to forward to. The gauge is updated in both
    // cases, the status bar only when no hook was set.
    const std::function<void(int)> progress = hooks.progress;
    hooks.progress = [&app, progress, this](int percent) {
        m_progress->SetValue(percent);
        if (progress)
            progress(percent);
        else
            app.SetStatusBarProgress(percent);
    };
    if (!hooks.unknownProduct)
        hooks.unknownProduct = PlayNotFoundSound;
    EnableInput(false);
    GetSizer()->Show(m_progressText);
    GetSizer()->Show(m_progress);
    // Showing items in a sizer does not move anything by itself; this makes the list shrink to
    // give them room.
    Layout();
    // Paired with wxEndBusyCursor in EndLookups; the calls nest, so each start needs exactly one
    // end.
    wxBeginBusyCursor();
    // From here on IsLookingUp() is true. The text is split once, at the start, so the run works
    // on a fixed set of lines.
    m_run = std::make_unique<BarcodeScanSteps>(SplitCodeListLines(m_list->GetValue()), std::move(hooks));
    LookUpNextLine();
}

void CBarCodeScanWizardPage1::LookUpNextLine() {
    m_progressText->SetLabel(wxString::Format("Looking up line %zu of %zu: %s", m_run->LinesDone() + 1,
                                              m_run->LineCount(), m_run->NextLine()));
    // Repaints at once, since the lookup on the next line runs before control returns to the event
    // loop.
    m_progressText->Update();
    m_run->LookUpNextLine(m_lastItemId);
    // One shot, started only after the lookup has returned, so a slow lookup cannot pile up ticks.
    // While it waits the event loop runs and Cancel can be handled. The last line is followed by a
    // wait too: three lines mean three lookups and three ticks, the third of which finds the run
    // done.
    m_stepTimer.StartOnce(kPauseMilliseconds);
}

void CBarCodeScanWizardPage1::OnStepTimer(wxTimerEvent&) {
    // Guards against a tick that arrives after the run was stopped.
    if (!m_run)
        return;
    if (!m_run->Done()) {
        LookUpNextLine();
        return;
    }
    // Must come before EndLookups, which destroys the run and its result with it.
    m_wizard->GetResult() = m_run->Result();
    EndLookups();
    // Next again, now that every line is done.
    m_lookupsDone = true;
    // ShowPage sends the page-changing event before it returns, so OnWizardNext is asked again
    // inside this call and needs the flag already set. If the move is refused all the same, the
    // flag is taken back, so that the next press of Next starts a run instead of skipping it.
    if (!m_wizard->ShowPage(m_wizard->GetResultsPage()))
        m_lookupsDone = false;
}

// Can be called at any time and more than once. The partial result is not handed to the wizard.
void CBarCodeScanWizardPage1::StopLookups() {
    if (m_run)
        EndLookups();
}

// Undoes what StartLookups set up, both for a finished run and for a stopped one. Needs a run
// under way, because the busy cursor is ended unconditionally; StopLookups checks that first.
void CBarCodeScanWizardPage1::EndLookups() {
    m_stepTimer.Stop();
    m_run.reset();
    wxEndBusyCursor();
    EnableInput(true);
    GetSizer()->Hide(m_progressText);
    GetSizer()->Hide(m_progress);
    Layout();
}

// Disabling records which controls were enabled, and enabling restores only those. A room box that
// was already disabled for want of rooms thus stays disabled after the run. The calls have to come
// in pairs, off and then on.
void CBarCodeScanWizardPage1::EnableInput(bool enable) {
    if (!enable) {
        m_disabled.clear();
        // These are the direct children only; the controls inside the two static boxes are
        // disabled along with their box.
        for (wxWindow* control : GetChildren())
            if (control->IsEnabled() && control != m_progress && control != m_progressText) {
                m_disabled.push_back(control);
                control->Disable();
            }
        // Next and Back are the wizard's own buttons, so the loop above does not reach them.
        // Cancel is left out on purpose, as it is the way to stop a run.
        for (int id : {wxID_FORWARD, wxID_BACKWARD})
            if (wxWindow* button = m_wizard->FindWindow(id); button && button->IsEnabled()) {
                m_disabled.push_back(button);
                button->Disable();
            }
        return;
    }
    for (wxWindow* control : m_disabled)
        control->Enable();
    m_disabled.clear();
}

// ---- Results page ----

CBarCodeScanNotFoundPage::CBarCodeScanNotFoundPage(CScanBarCodesWizard* wizard)
    : wxWizardPageSimple(wizard), m_wizard(wizard) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    AddHeader(this, sizer, "List of Not Found Assets",
              "Specify any changes you wish to make to these records");
    auto* counts = new wxFlexGridSizer(2, 4, 8);
    counts->Add(new wxStaticText(this, wxID_ANY, "Assets Found:"), 0);
    m_found = new wxStaticText(this, IDC_FOUND_COUNT, "0");
    counts->Add(m_found, 0);
    counts->Add(new wxStaticText(this, wxID_ANY, "Not Found:"), 0);
    m_notFound = new wxStaticText(this, IDC_NOT_FOUND_COUNT, "0");
    counts->Add(m_notFound, 0);
    sizer->Add(counts, 0, wxBOTTOM, 4);
    sizer->Add(new wxStaticText(this, wxID_ANY, "items from the list of barcodes specified."), 0, wxBOTTOM,
               8);

    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, "Items Not Found");
    m_list = new wxTextCtrl(group->GetStaticBox(), IDC_NOT_FOUND_LIST, wxString(), wxDefaultPosition,
                            FromDIP(wxSize(220, 150)), wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    group->Add(m_list, 1, wxEXPAND | wxALL, 4);
    auto* note = new wxStaticText(group->GetStaticBox(), wxID_ANY,
                                  "Information about these items can often be found online: paste or scan "
                                  "the barcode into the search box of an online marketplace's web site.");
    note->Wrap(FromDIP(200));
    group->Add(note, 0, wxALL, 4);
    sizer->Add(group, 1, wxEXPAND);
    SetSizer(sizer);
}

void CBarCodeScanNotFoundPage::OnSetActive() {
    // The wizard offers Back on a second page by itself; it is turned off each time the page is
    // shown, so the list cannot be run again from here.
    if (wxWindow* back = m_wizard->FindWindow(wxID_BACKWARD))
        back->Enable(false);
    const BarcodeScanResult& result = m_wizard->GetResult();
    wxString codes;
    // One code per line, in the order in which the run recorded them; an empty result gives an
    // empty, disabled box.
    for (const wxString& code : result.notFound)
        codes += code + "\r\n";
    m_list->SetValue(codes);
    m_list->Enable(!result.notFound.empty());
    m_found->SetLabel(wxString::Format("%zu", result.FoundCount()));
    m_notFound->SetLabel(wxString::Format("%zu", result.notFound.size()));
    Layout();
}

// ---- The wizard ----

CScanBarCodesWizard::CScanBarCodesWizard(CCollectApp& app, wxWindow* parent)
    : wxWizard(parent, wxID_ANY, "Import Bar Codes"), m_app(app) {
    // The pages are child windows of the wizard, which destroys them. The list page already calls
    // GetApp() in its constructor, so m_app has to be set before this point.
    m_listPage = new CBarCodeScanWizardPage1(this);
    m_resultsPage = new CBarCodeScanNotFoundPage(this);
    wxWizardPageSimple::Chain(m_listPage, m_resultsPage);
    ui::AddPageChainToPageArea(*this, m_listPage);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &CScanBarCodesWizard::OnPageChanging, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &CScanBarCodesWizard::OnPageChanged, this);
    Bind(wxEVT_WIZARD_CANCEL, &CScanBarCodesWizard::OnCancel, this);
}

CScanBarCodesWizard::~CScanBarCodesWizard() = default;

bool CScanBarCodesWizard::Run() {
    return RunWizard(m_listPage);
}

void CScanBarCodesWizard::OnPageChanging(wxWizardEvent& event) {
    // The order of the tests matters: OnWizardNext can start a run, so it may be called only for a
    // forward move off the list page.
    if (event.GetDirection() && event.GetPage() == m_listPage && !m_listPage->OnWizardNext())
        event.Veto();
}

void CScanBarCodesWizard::OnCancel(wxWizardEvent& event) {
    m_listPage->StopLookups();
    // Lets the wizard go on with its normal cancelling once the run has stopped.
    event.Skip();
}

void CScanBarCodesWizard::OnPageChanged(wxWizardEvent& event) {
    if (event.GetPage() == m_listPage)
        m_listPage->OnSetActive();
    else if (event.GetPage() == m_resultsPage)
        m_resultsPage->OnSetActive();
}

bool RunBarcodeScanWizard(CCollectApp& app, wxWindow* parent) {
    CScanBarCodesWizard wizard(app, parent);
    // A cancelled wizard returns here, before the views are touched.
    if (!wizard.Run())
        return false;
    IAppDocument& document = app.GetAppDocument();
    document.ResortActiveList();
    if (CCollectDoc* doc = app.GetDocument())
        if (IDocumentWindows* windows = doc->GetWindows())
            windows->ShowLocationsView(true);
    const CBarCodeScanWizardPage1* page = wizard.GetListPage();
    // An id of 0 means that no item was made. The location node is selected first and the record
    // only if that worked, as the record is looked for in the list then active.
    if (page->GetLastItemId() != 0 &&
        document.SelectLocationOrCategoryNode(page->GetLocationId(), page->GetRoomId(), 0))
        document.SelectRecordInActiveList(page->GetLastItemId());
    return true;
}

} // namespace barcode
