/*
 * Guides the user through an asset audit: a list of barcodes is entered, the matching and missing
 * assets are listed, and changes to them are applied together at the end. Leaving the barcode page
 * splits its text into codes, and each result page builds its own selection from those codes when
 * it is shown. Nothing chosen on a result page is applied until Finish, when ApplyFinish gathers
 * the choices of all result pages and passes them to FinishAssetAudit in one call. If that fails,
 * the wizard stays open. The report callbacks sit in one static slot shared by all wizards.
 */
#include "windows/tracking/AssetAuditWizard.h"

#include "document/app/CollectApp.h"
#include "domain/columns/HeaderMgr.h"
#include "widgets/adapters/ControlAdapters.h"
#include "data/datafile/ReportedOperations.h"
#include "data/datafile/views/AppDocument.h"
#include "windows/lists/YearsListCtrl.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "domain/navigation/CoinCollObject.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/WizardPages.h"
#include "records/items/ItemsSet.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <algorithm>

namespace tracking {

namespace {

constexpr int kPasteTimer = 666;
constexpr int kListType = 8;

// The wording of one kind of result page. The count stands between countBefore and countAfter, as
// in "Stowly found 12 assets from the list of barcodes...".
struct PageTexts {
    const char* caption;
    const char* header;
    const char* listLabel;
    const char* countBefore;
    const char* countAfter;
    const char* group;
};

// The texts are static, so the returned reference stays valid. Any kind other than Found and
// NotFound gets the wrong-location texts.
const PageTexts& TextsOf(AuditPageKind kind) {
    static const PageTexts kFound{"Found Assets",
                                  "List of Found Assets",
                                  "List of Assets with Barcodes matching the barcode input list.",
                                  "Stowly found ",
                                  "assets from the list of barcodes specified on the previous screen.",
                                  "Perform the following actions with the found assets"};
    static const PageTexts kNotFound{"Assets Not Found",
                                     "List of Not Found Assets",
                                     "List of Assets not found",
                                     "Stowly did not find",
                                     "assets from the list of barcodes specified.",
                                     "Perform the following actions with the assets not found"};
    static const PageTexts kWrong{"Assets in the Wrong Location",
                                  "List of Assets in Wrong Location",
                                  "List of Assets with Barcodes matching the barcode input list.",
                                  "Stowly found ",
                                  "assets from the list of barcodes specified on the previous screen.",
                                  "Perform the following actions with the found assets"};
    switch (kind) {
    case AuditPageKind::Found:
        return kFound;
    case AuditPageKind::NotFound:
        return kNotFound;
    default:
        return kWrong;
    }
}

// Holds the callbacks set by SetAuditResultReports. Being a local static, it is constructed on
// first use, whatever the order in which other globals are initialised.
AuditResultReports& ResultReportsSlot() {
    static AuditResultReports reports;
    return reports;
}

// The page's header: its title and subtitle above the page's own controls.
void AddHeader(wxWindow* page, wxSizer* sizer, const wxString& title, const wxString& subtitle) {
    auto* heading = new wxStaticText(page, wxID_ANY, title);
    wxFont bold = heading->GetFont();
    bold.MakeBold();
    heading->SetFont(bold);
    sizer->Add(heading, 0, wxBOTTOM, 2);
    auto* sub = new wxStaticText(page, wxID_ANY, subtitle);
    sizer->Add(sub, 0, wxBOTTOM, 8);
}

} // namespace

// ---- Intro page ----

CImportBarCodeIntroPage::CImportBarCodeIntroPage(CImportBarCodesWizard* wizard) : wxWizardPageSimple(wizard) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* title = new wxStaticText(this, wxID_ANY, "Asset Audit Wizard");
    wxFont big = title->GetFont();
    big.MakeBold().MakeLarger();
    title->SetFont(big);
    sizer->Add(title, 0, wxBOTTOM, 12);
    const char* texts[] = {"Use this Wizard to conduct an \"asset audit\".  First scan the barcode labels "
                           "for all the assets in the "
                           "target area.",
                           "Stowly will show all the assets with barcodes matching the input list.  You will "
                           "be able to reassign or "
                           "change the status or location of these found assets.",
                           "Next, a list of all assets not found in the list of barcodes will be shown.  You "
                           "will be able to change "
                           "the status or location of these 'unfound' assets. ",
                           "For example, you may want to set the status of all matching assets to 'FOUND' "
                           "and all assets not located "
                           "to 'MISSING'."};
    for (const char* text : texts) {
        auto* line = new wxStaticText(this, wxID_ANY, text);
        // Without a wrap width each paragraph would be one long line and stretch the page.
        line->Wrap(FromDIP(460));
        sizer->Add(line, 0, wxBOTTOM, 10);
    }
    SetSizer(sizer);
}

// ---- Barcode list page ----

CImportBarCodeFileSelectPage::CImportBarCodeFileSelectPage(CImportBarCodesWizard* wizard)
    : wxWizardPageSimple(wizard), m_wizard(wizard), m_timer(this, kPasteTimer) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    AddHeader(
        this, sizer, "List of Barcodes to Find;",
        "You can load the list of Barcodes from a text file, Paste them in from the keyboard, or scan them "
        "in directly using your Barcode scanner.");
    sizer->Add(new wxStaticText(this, wxID_ANY, "Barcode list (1 Barcode per line):"), 0, wxBOTTOM, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Wrapping is off, so one line on screen is one barcode.
    m_list = new wxTextCtrl(this, IDC_BARCODE_LIST, wxString(), wxDefaultPosition, FromDIP(wxSize(320, 200)),
                            wxTE_MULTILINE | wxTE_DONTWRAP | wxVSCROLL);
    row->Add(m_list, 1, wxEXPAND | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    m_paste = new wxButton(this, IDC_PASTE, "Paste");
    buttons->Add(m_paste, 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, IDC_CLEAR, "Clear"), 0, wxEXPAND);
    row->Add(buttons, 0);
    sizer->Add(row, 1, wxEXPAND | wxBOTTOM, 8);
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, "Import Barcodes from a text file");
    m_fileName = new wxTextCtrl(group->GetStaticBox(), IDC_FILE_NAME, wxString(), wxDefaultPosition,
                                wxDefaultSize, wxTE_READONLY);
    group->Add(m_fileName, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    group->Add(new wxButton(group->GetStaticBox(), IDC_BROWSE, "Browse..."), 0);
    sizer->Add(group, 0, wxEXPAND);
    SetSizer(sizer);

    Bind(wxEVT_BUTTON, &CImportBarCodeFileSelectPage::OnBnClickedBrowse, this, IDC_BROWSE);
    Bind(wxEVT_BUTTON, &CImportBarCodeFileSelectPage::OnBnClickedPaste, this, IDC_PASTE);
    Bind(wxEVT_BUTTON, &CImportBarCodeFileSelectPage::OnBnClickedClear, this, IDC_CLEAR);
    // Typing, pasting, clearing and loading all change the text and so pass through this handler.
    m_list->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeBarcodeList(); });
    Bind(wxEVT_TIMER, &CImportBarCodeFileSelectPage::OnTimer, this, kPasteTimer);
    // The clipboard is polled twice a second, which also catches text copied in other programs.
    m_timer.Start(500);
}

CImportBarCodeFileSelectPage::~CImportBarCodeFileSelectPage() {
    m_timer.Stop();
}

// Enables Paste while the clipboard holds text. If the clipboard cannot be opened, because another
// program has it open, the button is disabled until a later tick succeeds. Each successful Open is
// paired with a Close, since other programs cannot use the clipboard in the meantime.
void CImportBarCodeFileSelectPage::OnTimer(wxTimerEvent&) {
    if (!m_paste)
        return;
    bool hasText = false;
    if (wxTheClipboard->Open()) {
        hasText = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
        wxTheClipboard->Close();
    }
    m_paste->Enable(hasText);
}

// For "ab\ncd" the text has 5 characters and one line break, which gives 6.
int CImportBarCodeFileSelectPage::CountedLength(const wxString& text) {
    // A line break counts as two characters, as the list's lines end in "\r\n".
    return static_cast<int>(text.length()) + static_cast<int>(text.Freq('\n'));
}

// Accepts the new text or puts the last accepted one back. Only growth beyond the limit is
// refused: after a file longer than the limit was loaded, the user can still delete from it,
// although the text stays too long, but cannot add to it.
void CImportBarCodeFileSelectPage::OnEnChangeBarcodeList() {
    const wxString text = m_list->GetValue();
    // Typing and pasting stop at the limit; a loaded file is taken whole.
    if (!m_loading && CountedLength(text) > kMaxTypedLength &&
        CountedLength(text) > CountedLength(m_accepted)) {
        // The caret belongs to the refused text and may lie past the end of the restored one, so
        // it is capped at that end.
        const long caret =
            std::min<long>(m_list->GetInsertionPoint(), static_cast<long>(m_accepted.length()));
        // ChangeValue sends no text event; SetValue would call this handler again.
        m_list->ChangeValue(m_accepted);
        m_list->SetInsertionPoint(caret);
        wxBell();
        return;
    }
    // The text to go back to if the next change is refused.
    m_accepted = text;
    UpdateButtons();
}

// The Next button belongs to the wizard and is shared by its pages, so its state is set again when
// this page is shown as well as when the text changes.
void CImportBarCodeFileSelectPage::UpdateButtons() {
    if (wxWindow* next = m_wizard->FindWindow(wxID_FORWARD))
        next->Enable(!m_list->GetValue().empty());
}

void CImportBarCodeFileSelectPage::OnBnClickedPaste(wxCommandEvent&) {
    m_list->Paste();
}

void CImportBarCodeFileSelectPage::OnBnClickedClear(wxCommandEvent&) {
    m_list->SelectAll();
    // Removing the text raises a text event, which disables Next through the handler above.
    m_list->Remove(0, m_list->GetLastPosition());
}

// Replaces the list with the lines of a text file, whatever line ends the file uses. If it cannot
// be opened, the list keeps its text and the result is false.
bool CImportBarCodeFileSelectPage::LoadFile(const wxString& path) {
    wxTextFile file;
    if (!file.Open(path))
        return false;
    wxString text;
    for (size_t i = 0; i < file.GetLineCount(); ++i)
        text += file.GetLine(i) + "\r\n";
    file.Close();
    // Clear and SetValue both send text events; the flag lets the handler take them without
    // applying the limit.
    m_loading = true;
    m_list->Clear();
    m_list->SetValue(text);
    m_loading = false;
    // Read back from the control, which may store line ends differently from the "\r\n" used
    // above; later lengths are compared with this form.
    m_accepted = m_list->GetValue();
    UpdateButtons();
    return true;
}

void CImportBarCodeFileSelectPage::OnBnClickedBrowse(wxCommandEvent&) {
    ui::FileChoice choice;
    choice.defaultName = "*.txt";
    choice.filter = "Text Files (*.txt)|*.txt";
    wxString path;
    if (!ui::UserInterface().ChooseFile(choice, path))
        return;
    m_fileName->SetValue(path);
    LoadFile(path);
}

// ---- Result pages ----

CAuditResultPage::CAuditResultPage(CImportBarCodesWizard* wizard, AuditPageKind kind)
    : wxWizardPageSimple(wizard), m_wizard(wizard), m_kind(kind) {
    const PageTexts& texts = TextsOf(kind);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    AddHeader(this, sizer, texts.header, "Specify any changes you wish to make to these records");
    sizer->Add(new wxStaticText(this, wxID_ANY, texts.listLabel), 0, wxBOTTOM, 4);
    // The list of assets not found allows several rows to be selected, the other two a single one.
    const long listStyle = wxLC_REPORT | (kind == AuditPageKind::NotFound ? 0 : wxLC_SINGLE_SEL);
    // Exactly one of m_items and m_years is created, and the other stays null. The page's later
    // methods test these pointers to know which kind of list they have. The item list holds record
    // copies, while the other list loads itself from a statement.
    if (kind == AuditPageKind::WrongLocation) {
        m_items = new CItemLst();
        m_items->Create(this, 1561, wxDefaultPosition, FromDIP(wxSize(560, 170)), listStyle);
        m_items->SetListType(kListType);
        m_wizard->GetApp().GetHeaderMgr().SetupListColumns(kListType, *m_items, true);
        sizer->Add(m_items, 1, wxEXPAND | wxBOTTOM, 6);
    } else {
        m_years = new CYearsListCtrl(m_wizard->GetApp());
        m_years->Create(this, kind == AuditPageKind::Found ? 1561 : 1567, wxDefaultPosition,
                        FromDIP(wxSize(560, 170)), listStyle);
        m_years->SetupColumns();
        sizer->Add(m_years, 1, wxEXPAND | wxBOTTOM, 6);
    }
    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    // The row's gap separates the words; the text's own trailing blank would double it.
    countRow->Add(new wxStaticText(this, wxID_ANY, wxString(texts.countBefore).Trim()), 0, wxRIGHT, 4);
    m_countLabel = new wxStaticText(this, kind == AuditPageKind::NotFound ? 1573 : 1572, "0");
    countRow->Add(m_countLabel, 0, wxRIGHT, 4);
    countRow->Add(new wxStaticText(this, wxID_ANY, texts.countAfter), 0);
    sizer->Add(countRow, 0, wxBOTTOM, 8);

    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, texts.group);
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    grid->AddGrowableCol(1);
    // The four combos take consecutive IDs from this base: location, room, assignee and status are
    // 1568 to 1571 on the not-found page and 1562 to 1565 on the other two.
    const int base = kind == AuditPageKind::NotFound ? 1568 : 1562;
    const auto combo = [&](int id) {
        return new wxComboBox(box, id, wxString(), wxDefaultPosition, FromDIP(wxSize(220, -1)), 0, nullptr,
                              wxCB_DROPDOWN);
    };
    grid->Add(new wxStaticText(box, wxID_ANY, "Move them to Location:"), 0, wxALIGN_CENTER_VERTICAL);
    m_location = combo(base);
    grid->Add(m_location, 1, wxEXPAND);
    grid->Add(new wxStaticText(box, wxID_ANY, "Move them to Room:"), 0, wxALIGN_CENTER_VERTICAL);
    m_room = combo(base + 1);
    grid->Add(m_room, 1, wxEXPAND);
    // The grid fills cell by cell in two columns, so the empty label is still needed; without it
    // the controls that follow would move one cell over.
    grid->Add(new wxStaticText(box, wxID_ANY, kind == AuditPageKind::WrongLocation ? "" : "Assign them to:"),
              0, wxALIGN_CENTER_VERTICAL);
    auto* assign = new wxBoxSizer(wxHORIZONTAL);
    m_assignee = combo(base + 2);
    m_assignee->SetMaxLength(255);
    assign->Add(m_assignee, 1, wxRIGHT, 6);
    // The radio buttons are numbered the same way: 1680 to 1682 for assets not found, otherwise
    // 1677 to 1679.
    const int choiceBase = kind == AuditPageKind::NotFound ? 1680 : 1677;
    m_beneficiary =
        new wxRadioButton(box, choiceBase, "Beneficiary", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_customer = new wxRadioButton(box, choiceBase + 1, "Customer");
    m_other = new wxRadioButton(box, choiceBase + 2, "Other");
    for (wxRadioButton* radio : {m_beneficiary, m_customer, m_other})
        assign->Add(radio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    grid->Add(assign, 1, wxEXPAND);
    grid->Add(new wxStaticText(box, wxID_ANY, "Set their status as:"), 0, wxALIGN_CENTER_VERTICAL);
    m_status = combo(base + 3);
    grid->Add(m_status, 1, wxEXPAND);
    group->Add(grid, 1, wxEXPAND | wxALL, 4);
    sizer->Add(group, 0, wxEXPAND);
    m_report = new wxButton(this, kind == AuditPageKind::NotFound ? IDC_RUN_REPORT_NOT_FOUND : IDC_RUN_REPORT,
                            "Run Report Using Result List...");
    sizer->Add(m_report, 0, wxALIGN_RIGHT | wxTOP, 8);
    SetSizer(sizer);

    // The fill functions work on these adapters, so they must exist before the combos are filled.
    m_locationAdapter = std::make_unique<CLookupComboAdapter>(*m_location, true);
    m_roomAdapter = std::make_unique<CLookupComboAdapter>(*m_room, true);
    m_assigneeAdapter = std::make_unique<CLookupComboAdapter>(*m_assignee, true);
    m_statusAdapter = std::make_unique<CLookupComboAdapter>(*m_status, true);
    CCollectApp& app = m_wizard->GetApp();
    {
        ui::WaitCursor wait;
        // Employees are the names for the Beneficiary choice, which is preselected below; the
        // other two choices refill this combo.
        app.FillEmployeeCombo(*m_assigneeAdapter, false);
        RefillLocationCombos();
        app.FillStatusCombo(*m_statusAdapter);
    }
    m_room->Disable();
    m_beneficiary->SetValue(true);

    m_beneficiary->Bind(wxEVT_RADIOBUTTON, &CAuditResultPage::OnBnClickedAssignBeneficiary, this);
    m_customer->Bind(wxEVT_RADIOBUTTON, &CAuditResultPage::OnBnClickedAssignCustomer, this);
    m_other->Bind(wxEVT_RADIOBUTTON, &CAuditResultPage::OnBnClickedAssignOther, this);
    m_report->Bind(wxEVT_BUTTON, &CAuditResultPage::OnBnClickedRunReport, this);
    // Picking an entry and typing a text raise different events, and both can change whether a
    // location is given.
    m_location->Bind(wxEVT_COMBOBOX, &CAuditResultPage::OnLocationChanged, this);
    m_location->Bind(wxEVT_TEXT, &CAuditResultPage::OnLocationChanged, this);
}

// The item list's records were released to it and are freed here, while the window still exists.
// The other kind of list has none from this page.
CAuditResultPage::~CAuditResultPage() {
    if (m_items)
        m_items->DeleteAllItemsAndData();
}

// Fills the location and room lists anew without losing what the user entered: both texts are
// saved first and put back afterwards. ChangeValue raises no event, so OnLocationChanged does not
// run. The constructor uses it for the first fill, ApplyFinish after a failed finish.
void CAuditResultPage::RefillLocationCombos() {
    CCollectApp& app = m_wizard->GetApp();
    const wxString location = m_location->GetValue(), room = m_room->GetValue();
    app.FillLocationCombo(*m_locationAdapter);
    app.FillRoomCombo(*m_roomAdapter, -1, false);
    m_location->ChangeValue(location);
    m_room->ChangeValue(room);
}

wxRadioButton* CAuditResultPage::GetChoice(AssigneeChoice choice) const {
    switch (choice) {
    case AssigneeChoice::Customer:
        return m_customer;
    case AssigneeChoice::Other:
        return m_other;
    default:
        return m_beneficiary;
    }
}

// The three assign handlers work alike: they load the names that suit the choice, then clear the
// text, since a name from the previous list need not exist in the new one.
void CAuditResultPage::OnBnClickedAssignBeneficiary(wxCommandEvent&) {
    m_wizard->GetApp().FillEmployeeCombo(*m_assigneeAdapter, false);
    m_assignee->ChangeValue(wxString());
}

void CAuditResultPage::OnBnClickedAssignCustomer(wxCommandEvent&) {
    m_wizard->GetApp().FillCustomerCombo(*m_assigneeAdapter);
    m_assignee->ChangeValue(wxString());
}

void CAuditResultPage::OnBnClickedAssignOther(wxCommandEvent&) {
    m_wizard->GetApp().FillAssignedToCombo(*m_assigneeAdapter);
    m_assignee->ChangeValue(wxString());
}

// The page title is set only when the wizard has a title suffix, so an audit without a node uses
// the plain caption: "Found Assets" instead of "Found Assets Using: ..." with the node's title.
wxString CAuditResultPage::GetReportTitle() const {
    return m_pageTitle.empty() ? wxString(TextsOf(m_kind).caption) : m_pageTitle;
}

void CAuditResultPage::OnBnClickedRunReport(wxCommandEvent&) {
    // An item list without results still has one row, so the count is tested rather than the list.
    if (m_count <= 0)
        return;
    const AuditResultReports& reports = ResultReportsSlot();
    if (m_years && reports.printResultList)
        reports.printResultList(*m_years, GetReportTitle());
    else if (m_items && reports.printItemList)
        reports.printItemList(*m_items, GetReportTitle());
}

void CAuditResultPage::OnLocationChanged(wxCommandEvent& event) {
    // Lets the combo's own handling of the event go on.
    event.Skip();
    // A room needs a location to belong to, so it stays disabled until a location is entered, and
    // also while there are no assets to move.
    m_room->Enable(m_count > 0 && !m_location->GetValue().empty());
}

// Brings the controls in line with m_count, so it has to run after the list is loaded. With no
// assets everything is disabled.
void CAuditResultPage::EnableActions() {
    const bool any = m_count > 0;
    m_location->Enable(any);
    m_assignee->Enable(any);
    m_status->Enable(any);
    for (wxRadioButton* radio : {m_beneficiary, m_customer, m_other})
        radio->Enable(any);
    m_room->Enable(any && !m_location->GetValue().empty());
    const AuditResultReports& reports = ResultReportsSlot();
    // The report button also needs the callback that fits this page's kind of list. The slot is
    // read each time, so a callback set later counts when the page is next shown.
    m_report->Enable(any && (m_years ? bool(reports.printResultList) : bool(reports.printItemList)));
}

// Loads the page each time it is shown, forwards or backwards, so the list follows the codes last
// entered. The selection is built first, then the list is filled from its statement, and the count
// taken from that decides which actions are enabled.
void CAuditResultPage::OnSetActive() {
    if (!m_wizard->GetTitleSuffix().empty()) {
        m_pageTitle = TextsOf(m_kind).caption + m_wizard->GetTitleSuffix();
        m_wizard->SetTitle(m_pageTitle);
    }
    CCollectApp& app = m_wizard->GetApp();
    m_count = 0;
    // Kept in the member because GetActions hands the same selection to the finish step.
    m_selection = BuildAuditSelection(app, m_wizard->GetAuditNode(), m_kind, m_wizard->GetCodeList());
    if (m_years) {
        m_years->LoadItems(m_selection.statement);
        m_count = m_years->GetItemCount();
    } else if (m_items) {
        // Coming back to the page would otherwise add the rows a second time.
        m_items->DeleteAllItemsAndData();
        int rows = 0;
        const bool read = db::RunReported(app, [&] {
            CItemsSet set(app.GetDatabase());
            set.Open(dbOpenDynaset, m_selection.statement, dbSeeChanges);
            for (; !set.IsEOF(); set.MoveNext()) {
                // The recordset is a cursor that moves on, so each row needs a record object of
                // its own; release() then passes it to the list.
                auto copy = std::make_unique<CItemsSet>(app.GetDatabase());
                copy->CopyFrom(set);
                m_items->InsertRecord(rows++, copy.release());
            }
            set.Close();
        });
        // An empty result is shown as one row without a record. The list then has one row while
        // m_count is 0.
        if (rows == 0)
            m_items->InsertRecord(0, nullptr);
        // After a read error the count is 0 even if some rows were already added: failing after
        // three rows leaves them visible but disables the actions.
        m_count = read ? rows : 0;
    }
    m_countLabel->SetLabel(wxString::Format("%d", m_count));
    // The label's width changes with the number of digits, so the row is laid out again.
    Layout();
    EnableActions();
}

// Counts the rows on screen, including the row without a record that stands for an empty item
// list; m_count leaves that one out.
int CAuditResultPage::GetListRowCount() const {
    return m_years ? static_cast<int>(m_years->GetItemCount()) : m_items ? m_items->GetItemCount() : 0;
}

// Takes a snapshot of the page for FinishAssetAudit. Texts and selection are copied, but the combo
// pointers still belong to the page, so the result must not outlive it.
AuditPageActions CAuditResultPage::GetActions() {
    AuditPageActions page;
    page.kind = m_kind;
    page.selection = m_selection;
    page.count = m_count;
    page.locationText = m_location->GetValue();
    page.roomText = m_room->GetValue();
    page.statusText = m_status->GetValue();
    page.assigneeText = m_assignee->GetValue();
    // A typed name that matches no entry exactly has no item data and is passed with 0; the text
    // itself still goes along.
    const int selected = m_assigneeAdapter->FindStringExact(page.assigneeText);
    page.assigneeData = selected >= 0 ? m_assigneeAdapter->GetItemData(selected) : 0;
    page.choice = m_customer->GetValue() ? AssigneeChoice::Customer
                  : m_other->GetValue()  ? AssigneeChoice::Other
                                         : AssigneeChoice::Beneficiary;
    page.locationCombo = m_locationAdapter.get();
    page.roomCombo = m_roomAdapter.get();
    page.statusCombo = m_statusAdapter.get();
    page.assigneeCombo = m_assigneeAdapter.get();
    return page;
}

// ---- The wizard ----

CImportBarCodesWizard::CImportBarCodesWizard(CCollectApp& app, wxWindow* parent, CCoinCollObject* node)
    : wxWizard(parent, wxID_ANY, "Import Bar Codes"), m_app(app), m_node(node) {
    // Without a node the suffix stays empty, and the window keeps the title "Import Bar Codes" on
    // all pages.
    if (m_node)
        m_titleSuffix = " Using: " + m_node->GetTitle();
    // The wizard is the parent of its pages and destroys them with itself, so they are not deleted
    // here. The result pages call GetApp while they are built, which works because m_app is set in
    // the initialiser list.
    m_intro = new CImportBarCodeIntroPage(this);
    m_fileSelect = new CImportBarCodeFileSelectPage(this);
    m_found = new CAuditResultPage(this, AuditPageKind::Found);
    m_notFound = new CAuditResultPage(this, AuditPageKind::NotFound);
    wxWizardPageSimple::Chain(m_intro, m_fileSelect);
    wxWizardPageSimple::Chain(m_fileSelect, m_found);
    wxWizardPageSimple::Chain(m_found, m_notFound);
    // The wrong-location page exists only for a location audit and then comes last. Otherwise its
    // pointer stays null and the not-found page is where Finish appears.
    if (IsLocationAudit(m_node)) {
        m_wrongLocation = new CAuditResultPage(this, AuditPageKind::WrongLocation);
        wxWizardPageSimple::Chain(m_notFound, m_wrongLocation);
    }
    ui::AddPageChainToPageArea(*this, m_intro);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &CImportBarCodesWizard::OnPageChanging, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &CImportBarCodesWizard::OnPageChanged, this);
}

CImportBarCodesWizard::~CImportBarCodesWizard() = default;

void CImportBarCodesWizard::SetPageTitle(const wxString& caption) {
    // With an empty suffix the title is left as it is.
    if (!m_titleSuffix.empty())
        SetTitle(caption + m_titleSuffix);
}

bool CImportBarCodesWizard::Run() {
    // True only when the user finishes; cancelling gives false.
    return RunWizard(m_intro);
}

void CImportBarCodesWizard::OnPageChanging(wxWizardEvent& event) {
    // Going back neither reads the codes nor applies anything.
    if (!event.GetDirection())
        return;
    if (event.GetPage() == m_fileSelect) {
        ui::WaitCursor wait;
        // Must happen before the page changes, because the next page builds its selection from
        // these codes as soon as it is shown.
        m_codes = SplitAuditCodeList(m_fileSelect->GetBarcodeList()->GetValue());
        return;
    }
    // Next on the last page is Finish.
    if (event.GetPage() && !event.GetPage()->GetNext() && !ApplyFinish())
        event.Veto();
}

void CImportBarCodesWizard::OnPageChanged(wxWizardEvent& event) {
    wxWizardPage* page = event.GetPage();
    if (page == m_intro) {
        SetPageTitle("Asset Audit Wizard");
    } else if (page == m_fileSelect) {
        SetPageTitle("Barcode List");
        m_fileSelect->UpdateButtons();
    } else if (auto* result = dynamic_cast<CAuditResultPage*>(page)) {
        // Loading waits for the changed event, so a move that was vetoed costs no query.
        result->OnSetActive();
    }
    if (wxWindow* back = FindWindow(wxID_BACKWARD))
        back->Enable(page != m_intro);
}

// Applies the choices of all result pages in one call, in the order found, not found, wrong
// location. On failure it restores the combos, shows the message and returns false, which makes
// OnPageChanging veto the change and keeps the wizard open with the user's entries.
bool CImportBarCodesWizard::ApplyFinish() {
    std::vector<AuditPageActions> pages;
    for (CAuditResultPage* page : {m_found, m_notFound, m_wrongLocation})
        if (page)
            pages.push_back(page->GetActions());
    wxString message;
    if (FinishAssetAudit(m_app, m_node, pages, message))
        return true;
    // Refilled before the message appears, so the lists match the data file again when the user
    // returns to the page.
    for (CAuditResultPage* page : {m_found, m_notFound, m_wrongLocation})
        if (page)
            page->RefillLocationCombos();
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Installs new callbacks and returns the previous ones, so a caller can put them back later. After
// the swap the parameter holds the old set.
AuditResultReports SetAuditResultReports(AuditResultReports reports) {
    std::swap(ResultReportsSlot(), reports);
    return reports;
}

bool RunAssetAuditWizard(CCollectApp& app, wxWindow* parent, CCoinCollObject* node) {
    CImportBarCodesWizard wizard(app, parent, node);
    const bool finished = wizard.Run();
    // The changes are applied on Finish, so the list behind the wizard is read again only then.
    if (finished)
        app.GetAppDocument().RequeryActiveList();
    return finished;
}

} // namespace tracking
