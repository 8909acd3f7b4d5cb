/*
 * Runs one dialog for four kinds of contact: customers, dealers, insurers and manufacturers. Each
 * kind supplies a constant description with its captions, control ids, length limits and the
 * functions that make and open its table, and the base dialog works from that. Prepare builds the
 * controls, begins an edit or add, and fills the controls from the record; OK copies them back and
 * updates the row, and Cancel drops the change. Ids and limits are indexed by ContactField, where
 * id 0 means that the kind lacks the field. The m_ready flag tells whether a change is pending and
 * guards the exchanges with the record.
 */
#include "windows/editors/ContactDlg.h"

#include "windows/editors/ChangedElsewhere.h"
#include "windows/editors/OrvanePropertySheet.h"

// Before the hyperlink header: its generic static text hides the native one when it comes first.
#include <wx/stattext.h>

#include "widgets/controls/HyperLink.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/editors/EditorExchange.h"
#include "domain/navigation/CoinCollObject.h"
#include "domain/navigation/LookupNodes.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/wx/DataExchange.h"
#include "records/lookups/ContactLinks.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/ManufacturersSet.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

namespace {

constexpr int kShow = 5; // the show command of the opened page
constexpr int kNameLabelId = 1606;

using F = ContactField;
// Turns a field into its index in the ids and limits. The lists in the Info functions rely on the
// enum's order, so a field added or moved there needs the same change in each list.
constexpr size_t At(ContactField field) {
    return static_cast<size_t>(field);
}

// Gives the label shared by the kinds. The name has none here, as its label comes from the kind's
// description.
const char* FieldLabel(ContactField field) {
    switch (field) {
    case F::Company:
        return "Com&pany:";
    case F::Address:
        return "Street Add&ress:";
    case F::City:
        return "&City:";
    case F::Region:
        return "State/Pro&vince:";
    case F::PostalCode:
        return "&Zip/Postal Code:";
    case F::ContactName:
        return "Contac&t Name:";
    case F::ContactTitle:
        return "C&ontact Title:";
    case F::Phone:
        return "P&hone:";
    case F::Fax:
        return "Fa&x:";
    case F::Country:
        return "Countr&y:";
    case F::Notes:
        return "Co&mments:";
    case F::WebSite:
        return "&Web Site:";
    case F::Email:
        return "&Email:";
    case F::Email2:
        return "Email&2:";
    default:
        return "";
    }
}

// 50 characters in every edit but the comments.
constexpr std::array<int, At(F::Count)> kCommonLimits = {50, 50, 50, 50, 50, 50, 50, 50,
                                                         50, 50, 50, 0,  50, 50, 50};

// MakeSet and OpenSetById give each table the same function signature, so that the base dialog can
// hold them as plain pointers without knowing the table's class.
template <class Set> std::unique_ptr<CContactSet> MakeSet(CDaoDatabase* database) {
    return std::make_unique<Set>(database);
}
template <class Set> bool OpenSetById(CContactSet& set, long id) {
    // The cast is unchecked: the set must be of the class that this kind's MakeSet creates or its
    // constructor accepts.
    return static_cast<Set&>(set).OpenByID(id);
}

} // namespace

// ---- The family's tables ----

const ContactDialogInfo& CCustomerDlg::Info() {
    // The one kind whose ids hold no 0, so its dialog shows every field, the company included. A
    // limit of 0, as for the comments, means that no limit is set. The description is built at the
    // first call and lasts until the program ends.
    static const ContactDialogInfo info{
        CCustomersSet::kListKind,
        175,
        176,
        "Na&me:",
        {1492, 1291, 1292, 1293, 1294, 1295, 1296, 1297, 1298, 1299, 1300, 1340, 1301, 1302, 1303},
        {50, 50, 200, 50, 50, 20, 50, 50, 50, 50, 50, 0, 125, 100, 100},
        1304,
        1305,
        1306,
        false,
        &MakeSet<CCustomersSet>,
        &OpenSetById<CCustomersSet>};
    return info;
}

const ContactDialogInfo& CDealerDlg::Info() {
    // The 0 among the ids leaves out the company edit; insurers and manufacturers do the same.
    static const ContactDialogInfo info{
        CDealersSet::kListKind,
        167,
        174,
        "&Dealer:",
        {1274, 0, 1039, 1123, 1124, 1126, 1037, 1038, 1127, 1128, 1125, 1341, 1271, 1272, 1273},
        kCommonLimits,
        1116,
        1117,
        1118,
        false,
        &MakeSet<CDealersSet>,
        &OpenSetById<CDealersSet>};
    return info;
}

const ContactDialogInfo& CInsurerDlg::Info() {
    static const ContactDialogInfo info{
        CInsurersSet::kListKind,
        59394,
        181,
        "&Insurer:",
        {1313, 0, 1314, 1315, 1316, 1317, 1318, 1319, 1320, 1321, 1322, 1342, 1323, 1324, 1325},
        kCommonLimits,
        1326,
        1327,
        1328,
        false,
        &MakeSet<CInsurersSet>,
        &OpenSetById<CInsurersSet>};
    return info;
}

const ContactDialogInfo& CManufacturerDlg::Info() {
    // The only kind with the caption flag set: its title and name label are made from a field
    // caption that the application supplies, so the label given here is just the one the control
    // starts with.
    static const ContactDialogInfo info{
        CManufacturersSet::kListKind,
        177,
        178,
        "Manu&facturer:",
        {1275, 0, 1276, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1343, 1285, 1286, 1287},
        kCommonLimits,
        1288,
        1289,
        1290,
        true,
        &MakeSet<CManufacturersSet>,
        &OpenSetById<CManufacturersSet>};
    return info;
}

// The constructors come in pairs. Given a node, the dialog makes its own record set and opens the
// row with the node's key; given a set, it edits through that set, starting from the key the set
// holds.
CCustomerDlg::CCustomerDlg(unsigned int captionId, CCustomer* node, wxWindow* parent)
    : CContactDlg(Info(), captionId, node, parent) {}
CCustomerDlg::CCustomerDlg(unsigned int captionId, CCustomersSet* set, wxWindow* parent)
    : CContactDlg(Info(), captionId, set, parent) {}
CDealerDlg::CDealerDlg(unsigned int captionId, CDealer* node, wxWindow* parent)
    : CContactDlg(Info(), captionId, node, parent) {}
CDealerDlg::CDealerDlg(unsigned int captionId, CDealersSet* set, wxWindow* parent)
    : CContactDlg(Info(), captionId, set, parent) {}
CInsurerDlg::CInsurerDlg(unsigned int captionId, CInsurer* node, wxWindow* parent)
    : CContactDlg(Info(), captionId, node, parent) {}
CInsurerDlg::CInsurerDlg(unsigned int captionId, CInsurersSet* set, wxWindow* parent)
    : CContactDlg(Info(), captionId, set, parent) {}
CManufacturerDlg::CManufacturerDlg(unsigned int captionId, CManufacturer* node, wxWindow* parent)
    : CContactDlg(Info(), captionId, node, parent) {}
CManufacturerDlg::CManufacturerDlg(unsigned int captionId, CManufacturersSet* set, wxWindow* parent)
    : CContactDlg(Info(), captionId, set, parent) {}

// ---- CContactDlg ----

CContactDlg::CContactDlg(const ContactDialogInfo& info, unsigned int captionId, CCoinCollObject* node,
                         wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Dialog", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_info(info), m_nCaptionID(captionId), m_pNode(node) {}

// The cast picks the constructor that takes a node, since a bare null pointer would fit both. With
// m_pSet already filled, BeginChange makes no set of its own, and the caller's set is not closed
// by the dialog.
CContactDlg::CContactDlg(const ContactDialogInfo& info, unsigned int captionId, CContactSet* set,
                         wxWindow* parent)
    : CContactDlg(info, captionId, static_cast<CCoinCollObject*>(nullptr), parent) {
    m_pSet = set;
}

std::unique_ptr<CContactDlg> CContactDlg::CreateForAdd(const ContactDialogInfo& info, wxWindow* parent) {
    // The constructors are the family members'; a dialog of the base stands for any of them.
    struct AddDialog : CContactDlg {
        // Takes the kind's caption for adding and passes neither a node nor a set, so BeginChange
        // makes the set through the description.
        AddDialog(const ContactDialogInfo& info, wxWindow* parent)
            : CContactDlg(info, info.addCaptionId, static_cast<CCoinCollObject*>(nullptr), parent) {}
    };
    return std::make_unique<AddDialog>(info, parent);
}

CContactDlg::~CContactDlg() {
    // Closes only a set made by BeginChange; one passed in stays open for its owner.
    if (m_ownSet && m_ownSet->IsOpen())
        db::CloseQuietly(*m_ownSet);
}

wxString& CContactDlg::Member(ContactField field) {
    switch (field) {
    case F::Company:
        // This cast holds only for customers. The other kinds have id 0 for the company, and
        // DoDataExchange skips such fields before it asks for the member.
        return static_cast<CCustomersSet&>(*m_pSet).m_CompanyName;
    case F::Address:
        return m_pSet->m_Address;
    case F::City:
        return m_pSet->m_City;
    case F::Region:
        return m_pSet->m_Region;
    case F::PostalCode:
        return m_pSet->m_PostalCode;
    case F::ContactName:
        return m_pSet->m_ContactName;
    case F::ContactTitle:
        return m_pSet->m_ContactTitle;
    case F::Phone:
        return m_pSet->m_Phone;
    case F::Fax:
        return m_pSet->m_Fax;
    case F::Country:
        return m_pSet->m_Country;
    case F::Notes:
        return m_pSet->m_Notes;
    case F::WebSite:
        return m_pSet->m_WebSite;
    case F::Email:
        return m_pSet->m_Email1;
    case F::Email2:
        return m_pSet->m_Email2;
    default:
        return m_pSet->m_Name;
    }
}

wxString CContactDlg::Caption() const {
    // For most kinds the string is the whole title; with the flag set it is a pattern into which
    // the field's caption is put.
    if (!m_info.captionFromField)
        return LoadStringResource(m_nCaptionID);
    wxString field;
    if (CDataFileApp* app = AfxGetDataFileApp())
        app->GetFieldCaption(field, IDS_FIELD_COMPANY, false);
    else
        field = LoadStringResource(IDS_FIELD_COMPANY);
    return FormatStringResource(m_nCaptionID, field);
}

void CContactDlg::CreateControls() {
    const int gap = FromDIP(6);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto addColumn = [&](std::initializer_list<ContactField> fields) {
        auto* grid = new wxFlexGridSizer(2, gap, gap);
        grid->AddGrowableCol(1, 1);
        for (ContactField field : fields) {
            // Leaves no gap in the column for a field that the kind lacks.
            if (Id(field) == 0)
                continue;
            const bool multi = field == F::Address;
            wxString label = field == F::Name ? wxString(m_info.nameLabel) : wxString(FieldLabel(field));
            wxTextCtrl* edit = editors::AddLabelledEdit(this, grid, Id(field), label,
                                                        multi ? wxTE_MULTILINE : 0, multi ? 3 : 1);
            edit->SetMinSize(wxSize(FromDIP(180), edit->GetMinSize().y));
            if (field == F::Name) {
                // The label and its edit are the last two items of the grid, so the label is at
                // the count minus 2: with the name added first, item 0 of 2. The id lets Prepare
                // find the label and replace its text.
                grid->GetItem(grid->GetItemCount() - 2)->GetWindow()->SetId(kNameLabelId);
                edit->SetBackgroundColour(editors::RequiredEditColour());
            }
        }
        columns->Add(grid, 1, wxEXPAND | wxRIGHT, FromDIP(12));
    };
    // Windows are created in tab order, so the keyboard goes down the left column before the right
    // one.
    addColumn({F::Name, F::Address, F::City, F::Region, F::PostalCode});
    addColumn({F::Company, F::ContactName, F::ContactTitle, F::Phone, F::Fax, F::Country});

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(columns, 0, wxEXPAND | wxALL, FromDIP(10));
    outer->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
    auto* lower = new wxFlexGridSizer(3, gap, gap);
    lower->AddGrowableCol(1, 1);
    lower->Add(new wxStaticText(this, wxID_ANY, FieldLabel(F::Notes)), 0, wxALIGN_TOP | wxTOP, 4);
    auto* notes = new wxTextCtrl(this, Id(F::Notes), wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxVSCROLL);
    notes->SetMinSize(wxSize(-1, notes->GetCharHeight() * 4 + 8));
    lower->Add(notes, 1, wxEXPAND);
    // Fills the third column beside the comments, where the rows below have a button; without it
    // the next label would move up into this row.
    lower->AddSpacer(0);
    lower->AddGrowableRow(0, 1);
    const struct {
        ContactField field;
        int button;
        const char* caption;
    } links[] = {{F::WebSite, m_info.goButton, "&Go"},
                 {F::Email, m_info.sendButton, "&Send"},
                 {F::Email2, m_info.send2Button, "Se&nd"}};
    for (const auto& link : links) {
        lower->Add(new wxStaticText(this, wxID_ANY, FieldLabel(link.field)), 0, wxALIGN_CENTER_VERTICAL);
        lower->Add(new wxTextCtrl(this, Id(link.field)), 1, wxEXPAND);
        lower->Add(new wxButton(this, link.button, link.caption));
    }
    outer->Add(lower, 1, wxEXPAND | wxALL, FromDIP(10));
    outer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM,
               FromDIP(10));
    SetSizerAndFit(outer);

    // Runs once all edits exist, because they are found by id; missing fields and those without a
    // limit are passed over.
    for (size_t i = 0; i < At(F::Count); ++i)
        if (m_info.ids[i] != 0 && m_info.maxChars[i] > 0)
            LimitTextLength(FindWindow(m_info.ids[i]), m_info.maxChars[i]);
    // These are the edits whose text decides which buttons are enabled. Skipping the event lets
    // other handlers still receive it.
    for (ContactField field : {F::Name, F::Company, F::Email, F::Email2, F::WebSite})
        if (Id(field) != 0)
            FindWindow(Id(field))->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
                UpdateButtonStates();
                event.Skip();
            });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnVisitWebSite(); }, m_info.goButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSendEmail(); }, m_info.sendButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSendEmail2(); }, m_info.send2Button);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // Closing the window takes the same way as Cancel, so that the pending change is dropped here
    // too.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
}

// Puts the record in edit or add mode; false means that nothing is pending. The first call without
// a set makes one, owned by the dialog. Later calls, such as the reload in OnOK, find m_pSet
// filled and open the row again by its key, which brings in the values stored now.
bool CContactDlg::BeginChange() {
    return db::ReadReported(false, [&] {
        if (!m_pSet) {
            CLookupApp* app = AfxGetLookupApp();
            m_ownSet = m_info.makeSet(app ? app->DataFile().GetDatabase() : nullptr);
            m_pSet = m_ownSet.get();
            if (m_pNode && !m_info.openById(*m_pSet, m_pNode->GetID()))
                return false;
            // Reached with a closed set when there is no node to open a row for. With dbSeeChanges
            // the engine raises an error if another user changes the data being edited, instead of
            // overwriting it silently.
            if (!m_pSet->IsOpen())
                m_pSet->Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges);
        } else if (!m_info.openById(*m_pSet, m_pSet->m_ID)) {
            return false;
        }
        if (IsEditing())
            m_pSet->Edit();
        else
            m_pSet->AddNew();
        return true;
    });
}

// The order matters: the exchange needs both the controls and a record in edit or add mode, and
// the button states depend on the loaded texts and on m_ready.
bool CContactDlg::Prepare() {
    CreateControls();
    m_ready = BeginChange();
    if (m_ready)
        UpdateDialogData(*this, this, false);
    const wxString caption = Caption();
    SetTitle(caption);
    if (m_info.captionFromField)
        if (wxWindow* label = FindWindow(kNameLabelId)) {
            wxString field;
            if (CDataFileApp* app = AfxGetDataFileApp())
                app->GetFieldCaption(field, IDS_FIELD_COMPANY, false);
            label->SetLabel(field + ":");
            // The new label may be wider or narrower than the first, so the columns are arranged
            // again.
            Layout();
        }
    UpdateButtonStates();
    if (!m_ready)
        // The row could not be opened: nothing can be stored, only Cancel closes.
        AfxMessageBox(IDS_NOT_OPENED, MB_OK | MB_ICONWARNING);
    return m_ready;
}

int CContactDlg::DoModal() {
    // The result can be ignored: the dialog is shown even when no row was opened, and m_ready then
    // keeps OK from doing anything.
    Prepare();
    CentreOnParent();
    return ShowModal();
}

// Moves each field the kind has between its edit and the record, in the direction pDX gives. It
// needs m_pSet, so callers check m_ready first.
void CContactDlg::DoDataExchange(CDataExchange* pDX) {
    for (size_t i = 0; i < At(F::Count); ++i) {
        if (m_info.ids[i] == 0)
            continue;
        wxString& member = Member(static_cast<ContactField>(i));
        editors::DDX_FieldText(pDX, m_info.ids[i], member, m_pSet);
        if (m_info.maxChars[i] > 0)
            DDV_MaxChars(pDX, member, m_info.maxChars[i]);
    }
}

void CContactDlg::UpdateButtonStates() {
    auto holdsText = [this](ContactField field) {
        return Id(field) != 0 && !editors::ControlText(this, Id(field)).empty();
    };
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(m_ready && (holdsText(F::Name) || holdsText(F::Company)));
    FindWindow(m_info.sendButton)->Enable(holdsText(F::Email));
    FindWindow(m_info.send2Button)->Enable(holdsText(F::Email2));
    FindWindow(m_info.goButton)->Enable(holdsText(F::WebSite));
}

void CContactDlg::OpenLink(const wxString& address) {
    // Nothing is opened for an empty address; the user hears a beep and gets a message instead.
    if (address.empty()) {
        wxBell();
        AfxMessageBox(42603, MB_OK | MB_ICONWARNING);
        return;
    }
    ui::WaitCursor wait;
    CHyperLink::OpenUrl(address, kShow);
}

void CContactDlg::OnVisitWebSite() {
    // Copies the edits to the record's fields but stores nothing; Update runs only in OnOK. The
    // address itself is read from the control, so the link also works when no row could be opened.
    if (m_ready)
        UpdateDialogData(*this, this, true);
    OpenLink(contact_links::WebSiteAddress(editors::ControlText(this, Id(F::WebSite))));
}

void CContactDlg::OnSendEmail() {
    if (m_ready)
        UpdateDialogData(*this, this, true);
    OpenLink(contact_links::MailtoAddress(editors::ControlText(this, Id(F::Email))));
}

void CContactDlg::OnSendEmail2() {
    if (m_ready)
        UpdateDialogData(*this, this, true);
    OpenLink(contact_links::MailtoAddress(editors::ControlText(this, Id(F::Email2))));
}

void CContactDlg::OnOK() {
    if (!m_ready)
        return;
    UpdateDialogData(*this, this, true);
    bool changedElsewhere = false;
    const bool written = editors::WriteUnlessChangedElsewhere(changedElsewhere, [&] {
        m_pSet->Update();
        // After adding a row, DAO stays on the record that was current before. Moving to the last
        // modified one leaves the set on the contact just stored, so that a caller's set can be
        // read for its key.
        m_pSet->SetBookmark(m_pSet->GetLastModifiedBookmark());
    });
    // A refused write keeps the dialog open with the user's input, unless the user takes the
    // contact as another program stored it (or learns that it was deleted).
    if (written) {
        EndDialog(wxID_OK);
    } else if (changedElsewhere && editors::OfferReload()) {
        // The refused change is still pending and has to be dropped before the row is opened and
        // edited afresh.
        db::RunReported([&] { m_pSet->CancelUpdate(); });
        m_ready = BeginChange();
        // The row can't be opened again, for example because it was deleted, so the dialog has
        // nothing left to edit and ends as cancelled.
        if (!m_ready) {
            AfxMessageBox(COrvanePropertySheet::IDS_RECORD_GONE, MB_OK | MB_ICONWARNING);
            EndDialog(wxID_CANCEL);
            return;
        }
        // Replaces what the user typed with the values read again from the table.
        UpdateDialogData(*this, this, false);
    }
}

void CContactDlg::OnCancel() {
    // If dropping the change fails, the dialog stays open after the report. Without a pending
    // change it closes at once.
    if (m_ready && m_pSet && m_pSet->IsOpen() && !db::RunReported([&] { m_pSet->CancelUpdate(); }))
        return;
    EndDialog(wxID_CANCEL);
}

void CContactDlg::EndDialog(int result) {
    // Set first, so that the result can also be read after a dialog that is not modal has merely
    // been hidden.
    SetReturnCode(result);
    if (IsModal())
        EndModal(result);
    else
        Hide();
}
