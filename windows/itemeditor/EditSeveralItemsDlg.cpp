/*
 * Collects the values to set on several selected items at once and turns them into one update
 * statement. DoModal fills the lists and shows the dialog, whose OK button stays disabled until a
 * field changes. On OK, DoDataExchange stores the check boxes, dates and amounts in members, and
 * ReadValues joins them with the texts it reads from the controls. The builders then make the
 * column names, values and SQL, which are left in members; the dialog does not run the statement
 * itself. ReadValues can add new lookup entries, though, so it belongs only to a confirmed OK.
 * While m_bFilling is set, changes to the fields do not enable OK.
 */
#include "windows/itemeditor/EditSeveralItemsDlg.h"

#include "data/datafile/DataFileApp.h"
#include "document/app/CollectApp.h"
#include "domain/navigation/NavigationApp.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/wx/DataExchange.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupCombo.h"
#include "widgets/controls/ComboBoxes.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "widgets/controls/ValixTextCtrl.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dateevt.h>
#include <wx/display.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace {

// The fields' widths in the item columns.
constexpr int kNameChars = 50, kTextChars = 255, kCommentChars = 32000;

// captionId is the number GetFieldCaption is asked for, and labelId is the window whose text the
// caption replaces. The pair 914 and 1553, for example, renames "Custom Date Field 1:".
struct UserFieldLabel {
    long captionId;
    int labelId;
};
// The captions of the user fields that the user may have named, with the labels they replace.
constexpr UserFieldLabel kUserFieldLabels[] = {
    {729, 1541}, {730, 1542}, {904, 1543}, {905, 1544}, {906, 1545}, {907, 1546},
    {908, 1547}, {909, 1548}, {910, 1549}, {911, 1550}, {914, 1553}, {62, 1554},
    {63, 1555},  {64, 1556},  {65, 1557},  {66, 1387},  {67, 1388},
};

wxFlexGridSizer* Grid(int columns = 2) {
    auto* grid = new wxFlexGridSizer(columns, 4, 6);
    // Columns alternate between label and control, so only the odd ones grow: column 1 of two, or
    // columns 1 and 3 of four. Labels keep their natural width and the controls share the rest.
    for (int c = 1; c < columns; c += 2)
        grid->AddGrowableCol(c, 1);
    return grid;
}

// A date or an amount that the user gave; none for a picker without a date or an empty box.
template <class Value> std::optional<Value> Given(const Value& value) {
    // Dates and amounts both have GetStatus and valid, so one template serves them. Null and
    // invalid values both become none, while a valid amount of 0 is still given, as 0.
    if (value.GetStatus() != Value::valid)
        return std::nullopt;
    return value;
}

// Fills two cells, so in a four-column grid two calls make one line, as with the lease's begin and
// end.
void AddRow(wxFlexGridSizer* grid, wxWindow* label, wxWindow* control) {
    grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
}

} // namespace

CPropertiesDlg::CPropertiesDlg(CCollectApp& app, long selectedCount, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Properties", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_app(app), m_nSelected(selectedCount), m_combos(*this) {
    // The amounts start as null, so that Given takes them as not given until an exchange stores a
    // valid one.
    m_currency1.SetStatus(COleCurrency::null);
    m_currency2.SetStatus(COleCurrency::null);
    m_baseCost.SetStatus(COleCurrency::null);
    CreateControls();
}

CPropertiesDlg::~CPropertiesDlg() = default;

// Builds a scrolled page with the fields and, below it, a fixed row with the base cost and the
// buttons. The small functions at the top make each kind of control under an id, by which the
// other methods find it again.
void CPropertiesDlg::CreateControls() {
    const int gap = FromDIP(6);
    auto label = [](wxWindow* parent, const wxString& text, int id = wxID_ANY) {
        return new wxStaticText(parent, id, text);
    };
    auto edit = [](wxWindow* parent, int id, int maxChars, long style = 0) {
        auto* control = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, style);
        // The length is limited at the control because ReadValues takes the text as it is, without
        // checking or cutting it.
        LimitTextLength(control, maxChars);
        return control;
    };
    auto combo = [](wxWindow* parent, int id) {
        auto* control = new CAutoCompleteCbo;
        control->Create(parent, id);
        control->SetMaxLength(kNameChars);
        return control;
    };
    auto money = [](wxWindow* parent, int id) {
        auto* control = new CValixCurrencyEdit;
        control->Create(parent, id);
        return control;
    };
    auto date = [](wxWindow* parent, int id) -> wxWindow* {
        auto* picker = new CDateTimeCtrlEx;
        // DTS_SHOWNONE lets the picker stand without a date, so that a date not given can be told
        // from a chosen day.
        if (!picker->Create(CDateTimeCtrlEx::DTS_SHOWNONE, wxRect(wxDefaultPosition, wxDefaultSize), parent,
                            id)) {
            // A picker whose Create failed is deleted by hand. The empty text in its place keeps
            // the two cells of the row filled, so the following rows do not shift, and it is no
            // CDateTimeCtrlEx, so DoDataExchange passes over it.
            delete picker;
            AfxMessageBox("Cannot create Date/Time Control", MB_OK);
            return new wxStaticText(parent, wxID_ANY, wxString());
        }
        picker->SetNone();
        return picker;
    };
    auto group = [](wxWindow* parent, const wxString& title) {
        return new wxStaticBoxSizer(wxVERTICAL, parent, title);
    };

    // The fields are taller than a small screen: they scroll in a page of their own above the
    // buttons, which stay in view (OnInitDialog gives the dialog a height that fits the screen).
    m_page = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    // A horizontal rate of 0 turns off sideways scrolling; the page moves only up and down.
    m_page->SetScrollRate(0, FromDIP(10));
    wxWindow* page = m_page;
    auto* fields = new wxBoxSizer(wxVERTICAL);
    auto* note = new wxStaticText(page, IDC_NOTE, wxString());
    fields->Add(note, 0, wxEXPAND | wxALL, 2 * gap);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    // ---- Left: the general fields, the assignment and the flags ----
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* general = Grid();
    AddRow(general, label(page, "&Description:"), edit(page, IDC_DESCRIPTION, kTextChars));
    AddRow(general, label(page, "&Category:"), combo(page, IDC_CATEGORY));
    AddRow(general, label(page, "Date &Bought:"), date(page, IDC_DATE_BOUGHT));
    AddRow(general, label(page, "Bought Fr&om:"), combo(page, IDC_BOUGHT_FROM));
    AddRow(general, label(page, "Date Sol&d:"), date(page, IDC_DATE_SOLD));
    AddRow(general, label(page, "Sold &To:"), combo(page, IDC_SOLD_TO));
    AddRow(general, label(page, "Stat&us:"), combo(page, IDC_STATUS));
    AddRow(general, label(page, "Se&ction:"), edit(page, IDC_SECTION, kTextChars));
    AddRow(general, label(page, "Brand Name"), edit(page, IDC_BRAND, kTextChars));
    AddRow(general, label(page, "&Condition:"), combo(page, IDC_CONDITION));
    AddRow(general, label(page, "&Manufacturer:"), combo(page, IDC_MANUFACTURER));
    left->Add(general, 0, wxEXPAND | wxBOTTOM, gap);

    wxStaticBoxSizer* assigned = group(page, "Assigned To");
    wxWindow* assignedBox = assigned->GetStaticBox();
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP opens the group and the next two buttons join it, so just one is on at a time.
    // The chosen button decides which list fills the box below and whether an entry's ID counts as
    // an employee's or a customer's.
    radios->Add(new wxRadioButton(assignedBox, IDC_ASSIGN_BENEFICIARY, "Beneficiary", wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP),
                0, wxRIGHT, 2 * gap);
    radios->Add(new wxRadioButton(assignedBox, IDC_ASSIGN_CUSTOMER, "Customer"), 0, wxRIGHT, 2 * gap);
    radios->Add(new wxRadioButton(assignedBox, IDC_ASSIGN_OTHER, "Other"), 0);
    assigned->Add(radios, 0, wxALL, gap);
    assigned->Add(combo(assignedBox, IDC_ASSIGNED_TO), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);
    left->Add(assigned, 0, wxEXPAND | wxBOTTOM, gap);

    auto* flags = new wxGridSizer(2, gap, 2 * gap);
    flags->Add(new wxCheckBox(page, IDC_TRACK_LOCATION, "Track changes in Lo&cation"));
    flags->Add(new wxCheckBox(page, IDC_TAXABLE, "Ta&xable"));
    flags->Add(new wxCheckBox(page, IDC_TRACK_STATUS, "Trac&k changes in Status"));
    flags->Add(new wxCheckBox(page, IDC_INSURED, "&Insured"));
    left->Add(flags, 0, wxEXPAND);
    columns->Add(left, 1, wxEXPAND | wxLEFT | wxRIGHT, 2 * gap);

    // ---- Right: insurance, groups, lease, warranty and comments ----
    auto* right = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* insurance = group(page, "Insurance Info");
    auto* insuranceGrid = Grid();
    AddRow(insuranceGrid, label(insurance->GetStaticBox(), "&Insured By:"),
           combo(insurance->GetStaticBox(), IDC_INSURED_BY));
    AddRow(insuranceGrid, label(insurance->GetStaticBox(), "Polic&y:"),
           edit(insurance->GetStaticBox(), IDC_POLICY, kNameChars));
    insurance->Add(insuranceGrid, 0, wxEXPAND | wxALL, gap);
    right->Add(insurance, 0, wxEXPAND | wxBOTTOM, gap);

    wxStaticBoxSizer* groups = group(page, "Grou&p Info");
    for (int id : {IDC_GROUP1, IDC_GROUP2, IDC_GROUP3})
        groups->Add(combo(groups->GetStaticBox(), id), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);
    right->Add(groups, 0, wxEXPAND | wxBOTTOM, gap);

    wxStaticBoxSizer* lease = group(page, "Lease Info");
    auto* leaseGrid = Grid(4);
    AddRow(leaseGrid, label(lease->GetStaticBox(), "Begin:"), date(lease->GetStaticBox(), IDC_LEASE_BEGIN));
    AddRow(leaseGrid, label(lease->GetStaticBox(), "End:"), date(lease->GetStaticBox(), IDC_LEASE_END));
    lease->Add(leaseGrid, 0, wxEXPAND | wxALL, gap);
    auto* leaseDesc = new wxBoxSizer(wxHORIZONTAL);
    leaseDesc->Add(label(lease->GetStaticBox(), "Desc:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    leaseDesc->Add(edit(lease->GetStaticBox(), IDC_LEASE_DESC, kTextChars), 1);
    lease->Add(leaseDesc, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);
    right->Add(lease, 0, wxEXPAND | wxBOTTOM, gap);

    wxStaticBoxSizer* warranty = group(page, "Service Agreement/Warranty Info");
    auto* warrantyGrid = Grid(4);
    AddRow(warrantyGrid, label(warranty->GetStaticBox(), "Expire:"),
           date(warranty->GetStaticBox(), IDC_WARRANTY_EXPIRE));
    AddRow(warrantyGrid, label(warranty->GetStaticBox(), "Type:"),
           edit(warranty->GetStaticBox(), IDC_WARRANTY_TYPE, kNameChars));
    warranty->Add(warrantyGrid, 0, wxEXPAND | wxALL, gap);
    right->Add(warranty, 0, wxEXPAND | wxBOTTOM, gap);

    right->Add(label(page, "Comm&ents:"), 0, wxBOTTOM, 2);
    auto* comments = edit(page, IDC_COMMENTS, kCommentChars, wxTE_MULTILINE);
    // The minimum height keeps the comments usable when the column is tight; with proportion 1
    // they also take whatever height the groups above leave over.
    comments->SetMinSize(FromDIP(wxSize(-1, 60)));
    right->Add(comments, 1, wxEXPAND);
    columns->Add(right, 1, wxEXPAND | wxRIGHT, 2 * gap);
    fields->Add(columns, 0, wxEXPAND);

    // ---- The user-defined fields ----
    wxStaticBoxSizer* user = group(page, "&User-Defined Fields");
    wxWindow* userBox = user->GetStaticBox();
    auto* userGrid = Grid(4);
    // The index i ties together the label, the box and userTexts[i] in ReadValues, so the two id
    // arrays must keep the same order. The numbered label is only the default; RelabelUserFields
    // may replace it.
    for (int i = 0; i < 10; ++i)
        AddRow(userGrid, label(userBox, wxString::Format("Custom %d", i + 1), kUserTextLabelIds[i]),
               edit(userBox, kUserTextIds[i], kTextChars));
    // The label ids 1553 to 1556 must match those in kUserFieldLabels, or the user's captions
    // would not reach these labels.
    AddRow(userGrid, label(userBox, "Custom Date Field 1:", 1553), date(userBox, IDC_UD_DATE1));
    AddRow(userGrid, label(userBox, "Custom Date Field 2:", 1554), date(userBox, IDC_UD_DATE2));
    AddRow(userGrid, label(userBox, "Custom Currency Field 1:", 1555), money(userBox, IDC_UD_CURRENCY1));
    AddRow(userGrid, label(userBox, "Custom Currency Field 2:", 1556), money(userBox, IDC_UD_CURRENCY2));
    user->Add(userGrid, 0, wxEXPAND | wxALL, gap);
    auto* userFlags = new wxBoxSizer(wxHORIZONTAL);
    userFlags->Add(new wxCheckBox(userBox, IDC_UD_BOOL1, "Custom Boolean Field 1"), 0, wxRIGHT, 3 * gap);
    userFlags->Add(new wxCheckBox(userBox, IDC_UD_BOOL2, "Custom Boolean Field 2"), 0, wxRIGHT, 3 * gap);
    userFlags->Add(new wxCheckBox(userBox, IDC_UD_BOOL3, "Custom Boolean Field 3"), 0);
    user->Add(userFlags, 0, wxLEFT | wxRIGHT | wxBOTTOM, gap);
    fields->Add(user, 0, wxEXPAND | wxALL, 2 * gap);

    page->SetSizer(fields);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(page, 1, wxEXPAND);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    // The base cost is a child of the dialog, not of the scrolled page, so it stays in view with
    // the buttons.
    bottom->Add(label(this, "Base Cost:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    bottom->Add(money(this, IDC_BASE_COST), 0, wxALIGN_CENTER_VERTICAL);
    bottom->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "Ok");
    ok->SetDefault();
    bottom->Add(ok, 0, wxRIGHT, gap);
    bottom->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0);
    outer->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2 * gap);
    SetSizer(outer);

    // Any change of a field enables OK; the assignment buttons only refill their list.
    for (const auto& type : {wxEVT_TEXT, wxEVT_COMBOBOX, wxEVT_CHECKBOX})
        Bind(type, [this](wxCommandEvent& event) {
            // Command events travel up from a control through its parents, so one binding on the
            // dialog covers the fields in the page and its group boxes as well as the base cost.
            OnFieldChanged();
            event.Skip();
        });
    // The pickers report a change with an event class of their own, which needs a separate
    // binding.
    Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent& event) {
        OnFieldChanged();
        event.Skip();
    });
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnAssignBeneficiary(); }, IDC_ASSIGN_BENEFICIARY);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnAssignCustomer(); }, IDC_ASSIGN_CUSTOMER);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnAssignOther(); }, IDC_ASSIGN_OTHER);
    // The event is not skipped, so this replaces wxDialog's own handling of OK, which would close
    // the dialog. OnOK can thus keep it open when a field cannot be read.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

int CPropertiesDlg::DoModal() {
    // Runs before centring because it relabels the fields and settles the dialog's size.
    OnInitDialog();
    CentreOnParent();
    return ShowModal();
}

void CPropertiesDlg::OnInitDialog() {
    // Stays set to the end of the method, so that filling the boxes does not enable OK through the
    // change handlers.
    m_bFilling = true;
    wxString note = LoadStringResource(IDS_NOTE);
    // The text carries %1 as the place for the count: with 12 items selected, 12 appears there.
    note.Replace("%1", wxString::Format("%ld", m_nSelected));
    FindWindow(IDC_NOTE)->SetLabel(note);
    // Combo gives the lookup view of a box. ReadValues passes the same view back with the typed
    // text, so that the text can be matched against the entries filled in here.
    m_app.FillDealerCombo(m_combos.Combo(IDC_BOUGHT_FROM));
    for (int id : {IDC_GROUP1, IDC_GROUP2, IDC_GROUP3})
        m_app.FillSetCombo(m_combos.Combo(id));
    m_app.FillInsurerCombo(m_combos.Combo(IDC_INSURED_BY));
    m_app.FillManufacturerCombo(m_combos.Combo(IDC_MANUFACTURER));
    m_app.FillStatusCombo(m_combos.Combo(IDC_STATUS));
    m_app.FillCustomerComboUnsorted(m_combos.Combo(IDC_SOLD_TO));
    m_app.FillConditionCombo(m_combos.Combo(IDC_CONDITION));
    m_app.FillCategoryCombo(m_combos.Combo(IDC_CATEGORY));
    FindWindow(wxID_OK)->Enable(false);
    // SetValue on a radio button sends no event, so the list for beneficiaries has to be filled by
    // the call that follows.
    static_cast<wxRadioButton*>(FindWindow(IDC_ASSIGN_BENEFICIARY))->SetValue(true);
    RefillAssignedTo(IDC_ASSIGN_BENEFICIARY);
    // The application's icon, as its main window shows it.
    if (auto* owner =
            dynamic_cast<wxTopLevelWindow*>(GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr))
        SetIcons(owner->GetIcons());
    // Done before the sizes are measured, as a long caption can widen the page.
    RelabelUserFields();
    for (const int id : {IDC_DATE_BOUGHT, IDC_DATE_SOLD, IDC_WARRANTY_EXPIRE, IDC_LEASE_BEGIN, IDC_LEASE_END,
                         IDC_UD_DATE1, IDC_UD_DATE2})
        if (auto* picker = dynamic_cast<CDateTimeCtrlEx*>(FindWindow(id)))
            picker->SetNone();
    // The whole page is shown where the screen has room for it; else the page scrolls and the
    // dialog is as tall as the smallest screen the windows are made for, or the display.
    wxSize page = m_page->GetSizer()->GetMinSize();
    // With the page's full size as its minimum, Fit makes the dialog as tall as it must be to show
    // every field without scrolling. That height is then held against the limit below.
    m_page->SetMinSize(page);
    Layout();
    Fit();
    // The display's client area leaves out the space taken by bars such as the taskbar.
    const int fitting = std::min(kTallestDefaultHeight, wxDisplay(this).GetClientArea().height);
    if (GetSize().y > fitting) {
        // Only the page gives up height; the button row keeps its own. If the dialog came out 900
        // tall and 700 fits, the page loses 200 and the second Fit ends at 700.
        page.y -= GetSize().y - fitting;
        // The page's scroll bar takes some of its width.
        page.x += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
        m_page->SetMinSize(page);
        Fit();
    }
    // Sets the scrolling range from the sizer's full size, so that the last fields can be reached
    // when the page was cut.
    m_page->FitInside();
    // The user may make the dialog lower than it opens, down to 400 scaled pixels, but not
    // narrower. The inner minimum keeps this bound from exceeding the present height of a dialog
    // that is already lower.
    SetMinSize(wxSize(GetSize().x, std::min(GetSize().y, FromDIP(400))));
    m_bFilling = false;
}

// A field without a caption keeps its default label, and an id with no window is passed over. The
// caption Colour becomes "&Colour:", which makes its first letter the access key.
void CPropertiesDlg::RelabelUserFields() {
    for (const UserFieldLabel& field : kUserFieldLabels) {
        wxString caption;
        m_app.GetFieldCaption(caption, field.captionId, true);
        if (!caption.empty())
            if (wxWindow* control = FindWindow(field.labelId))
                control->SetLabel("&" + caption + ":");
    }
}

void CPropertiesDlg::OnFieldChanged() {
    // Turns OK on but never off again: clearing the field afterwards leaves it enabled.
    if (!m_bFilling)
        if (wxWindow* ok = FindWindow(wxID_OK))
            ok->Enable(true);
}

void CPropertiesDlg::RefillAssignedTo(int radioId) {
    // The old state is kept and put back because there are two kinds of callers. OnInitDialog
    // calls with the flag set and needs it to stay set, while the radio buttons call with it clear
    // and need it clear again, or later typing would not enable OK.
    const bool filling = m_bFilling;
    m_bFilling = true;
    ILookupCombo& box = m_combos.Combo(IDC_ASSIGNED_TO);
    box.ResetContent();
    // The text goes together with the list, so that a name from the former kind of assignment is
    // not left standing under the new one.
    m_combos.Box(IDC_ASSIGNED_TO)->ChangeValue(wxString());
    if (radioId == IDC_ASSIGN_BENEFICIARY)
        m_app.FillEmployeeCombo(box, false);
    else if (radioId == IDC_ASSIGN_CUSTOMER)
        m_app.FillCustomerCombo(box);
    else
        m_app.FillAssignedToCombo(box);
    m_bFilling = filling;
}

void CPropertiesDlg::OnAssignBeneficiary() {
    RefillAssignedTo(IDC_ASSIGN_BENEFICIARY);
}

void CPropertiesDlg::OnAssignCustomer() {
    RefillAssignedTo(IDC_ASSIGN_CUSTOMER);
}

void CPropertiesDlg::OnAssignOther() {
    RefillAssignedTo(IDC_ASSIGN_OTHER);
}

// Covers only the check boxes, amounts and dates; ReadValues takes the texts and lookup boxes from
// the controls. It has to run before ReadValues, which uses the members stored here.
void CPropertiesDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_TAXABLE, m_bTaxable);
    DDX_Check(pDX, IDC_INSURED, m_bInsured);
    DDX_Check(pDX, IDC_TRACK_LOCATION, m_bTrackLocation);
    DDX_Check(pDX, IDC_TRACK_STATUS, m_bTrackStatus);
    DDX_Check(pDX, IDC_UD_BOOL1, m_bBoolean1);
    DDX_Check(pDX, IDC_UD_BOOL2, m_bBoolean2);
    DDX_Check(pDX, IDC_UD_BOOL3, m_bBoolean3);
    DDX_Text(pDX, IDC_UD_CURRENCY1, m_currency1);
    DDX_Text(pDX, IDC_UD_CURRENCY2, m_currency2);
    DDX_Text(pDX, IDC_BASE_COST, m_baseCost);
    const struct {
        int id;
        COleDateTime* value;
    } dates[] = {{IDC_DATE_BOUGHT, &m_dateBought},
                 {IDC_DATE_SOLD, &m_dateSold},
                 {IDC_WARRANTY_EXPIRE, &m_warrantyExpire},
                 {IDC_UD_DATE1, &m_date1},
                 {IDC_UD_DATE2, &m_date2},
                 {IDC_LEASE_BEGIN, &m_leaseBegin},
                 {IDC_LEASE_END, &m_leaseEnd}};
    // The cast passes over a date whose picker could not be made; its member then keeps the value
    // it had.
    for (const auto& date : dates)
        if (dynamic_cast<CDateTimeCtrlEx*>(FindWindow(date.id)))
            DDX_DateTimeCtrl(pDX, date.id, *date.value);
}

// Gathers everything the update needs. Reading is not free of effects: a text unknown to a lookup
// list may be added to it on the way, so this should run once, after DoDataExchange has succeeded.
itemeditor::MultiEditValues CPropertiesDlg::ReadValues() {
    itemeditor::MultiEditValues v;
    auto text = [this](int id) {
        // wxTextEntry is the base that text boxes and combo boxes share, so one function reads
        // both. An id without such a control gives an empty text.
        auto* entry = dynamic_cast<wxTextEntry*>(FindWindow(id));
        return entry ? entry->GetValue() : wxString();
    };
    v.dealerId = m_app.FindOrAddDealerFromCombo(text(IDC_BOUGHT_FROM), m_combos.Combo(IDC_BOUGHT_FROM));
    wxString manufacturer = text(IDC_MANUFACTURER);
    v.manufacturerId = m_app.FindOrAddManufacturerFromCombo(manufacturer, m_combos.Combo(IDC_MANUFACTURER));
    v.insurerId = m_app.FindOrAddInsurerFromCombo(text(IDC_INSURED_BY), m_combos.Combo(IDC_INSURED_BY));
    v.customerId = m_app.FindOrAddCustomerFromCombo(text(IDC_SOLD_TO), m_combos.Combo(IDC_SOLD_TO));
    const int groups[] = {IDC_GROUP1, IDC_GROUP2, IDC_GROUP3};
    for (size_t i = 0; i < 3; ++i)
        v.setIds[i] = m_app.FindOrAddSetFromCombo(text(groups[i]), m_combos.Combo(groups[i]));
    v.policy = text(IDC_POLICY);
    v.section = text(IDC_SECTION);
    v.warrantyType = text(IDC_WARRANTY_TYPE);
    v.leaseDesc = text(IDC_LEASE_DESC);
    v.status = text(IDC_STATUS);
    v.comments = text(IDC_COMMENTS);
    v.description = text(IDC_DESCRIPTION);
    v.brandName = text(IDC_BRAND);
    for (size_t i = 0; i < 10; ++i)
        v.userTexts[i] = text(kUserTextIds[i]);
    // Only 1 counts as on. Unlike the dates and amounts, a flag has no form for not given: a box
    // never touched and one cleared again both read as false.
    v.insured = m_bInsured == 1;
    v.taxable = m_bTaxable == 1;
    v.trackLocation = m_bTrackLocation == 1;
    v.trackStatus = m_bTrackStatus == 1;
    v.userFlags = {m_bBoolean1 == 1, m_bBoolean2 == 1, m_bBoolean3 == 1};

    // The assignment: a chosen beneficiary or customer by ID, anything else by its text alone.
    m_strAssignedTo = text(IDC_ASSIGNED_TO);
    // Both IDs are reset first, and at most one is set below, so an assignment never names an
    // employee and a customer together.
    m_nEmployeeID = m_nCustomerID = 0;
    ILookupCombo& assigned = m_combos.Combo(IDC_ASSIGNED_TO);
    const int chosen = assigned.GetCurSel();
    // A selection can outlast the text it came from, so it counts only while both agree. If "Desk
    // 1" is chosen and then changed to "Desk 12", the IDs stay 0 and the typed text alone is used.
    const bool chosenEntry = chosen >= 0 && assigned.GetText(chosen) == m_strAssignedTo;
    // The number behind an entry has a meaning only together with the radio button that filled the
    // list: an employee's ID here, a customer's in the next branch. An entry chosen under Other
    // gives no ID.
    if (chosenEntry && static_cast<wxRadioButton*>(FindWindow(IDC_ASSIGN_BENEFICIARY))->GetValue())
        m_nEmployeeID = assigned.GetItemData(chosen);
    else if (chosenEntry && static_cast<wxRadioButton*>(FindWindow(IDC_ASSIGN_CUSTOMER))->GetValue())
        m_nCustomerID = assigned.GetItemData(chosen);
    v.assignedTo = m_strAssignedTo;
    v.assignedEmployeeId = m_nEmployeeID;
    v.assignedCustomerId = m_nCustomerID;
    v.condition = text(IDC_CONDITION);
    m_app.AddStatusIfNew(v.status, m_combos.Combo(IDC_STATUS));
    m_app.AddConditionIfNew(v.condition, m_combos.Combo(IDC_CONDITION));
    // Only a free text is offered as a new assignment entry; a chosen beneficiary or customer is
    // already known by ID.
    if (m_nEmployeeID == 0 && m_nCustomerID == 0)
        m_app.AddAssignedToIfNew(v.assignedTo, assigned);
    wxString category = text(IDC_CATEGORY);
    v.categoryId = m_app.FindOrAddCategoryFromCombo(category, m_combos.Combo(IDC_CATEGORY));
    // From here on, dates and amounts without a valid value are passed on as none instead of as a
    // zero or an empty date.
    v.dateBought = Given(m_dateBought);
    v.warrantyExpire = Given(m_warrantyExpire);
    v.dateSold = Given(m_dateSold);
    v.leaseBegin = Given(m_leaseBegin);
    v.leaseEnd = Given(m_leaseEnd);
    v.userDate1 = Given(m_date1);
    v.userDate2 = Given(m_date2);
    v.userCurrency1 = Given(m_currency1);
    v.baseCost = Given(m_baseCost);
    v.userCurrency2 = Given(m_currency2);
    return v;
}

void CPropertiesDlg::OnOK() {
    // When the exchange fails, the dialog stays open and the results of an earlier OK are not
    // touched. No lookup entry has been added by then either.
    if (!UpdateDialogData(*this, this, true))
        return;
    m_columnNames.clear();
    m_columnValues.clear();
    // Names, values and the statement all come from this one set of columns, so they agree with
    // each other in number and order.
    const itemeditor::MultiEditColumns columns = itemeditor::BuildMultiEditColumns(ReadValues());
    m_columnNames = columns.names;
    m_columnValues = columns.values;
    m_strUpdateSQL = itemeditor::BuildMultiEditUpdate(columns);
    // Ends the dialog last, so that the names, values and SQL are complete when ShowModal returns
    // wxID_OK.
    EndModal(wxID_OK);
}
