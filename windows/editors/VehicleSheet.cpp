/*
 * Edits one vehicle: the sheet attaches a record set and shares it with its pages, and the general
 * page moves the fields between that set and its controls. On opening, the combo lists are filled
 * first, then the fields are exchanged, and vendor, insurer and location are selected by their
 * ids. On OK the page reads the controls back, turns the combo entries into ids, and stores the
 * edited row or adds a new one. Pictures and the other rows made on the sheet come last, since
 * they go under the vehicle's key.
 */
#include "windows/editors/VehicleSheet.h"

#include "widgets/adapters/ControlAdapters.h"
#include "widgets/controls/ComboBoxes.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "widgets/controls/ValixTextCtrl.h"
#include "windows/editors/EditorExchange.h"
#include "windows/editors/EntityPageLayout.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/DataExchange.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace {

using P = CVehicleInfoPage;

// A whole number shown only when it is not 0. Saving reads the edit when it holds text; an
// empty edit leaves the value, except that `emptyRefusedWhenSet` refuses clearing a value
// that is set ("Enter an integer.").
void DDX_NonZero(CDataExchange* pDX, int id, long& value, bool emptyRefusedWhenSet) {
    // Loading: a 0 shows as an empty edit. ChangeValue sends no text event, so filling the page
    // does not look like typing.
    if (!pDX->m_bSaveAndValidate) {
        if (value != 0)
            DDX_Text(pDX, id, value);
        else if (auto* edit = dynamic_cast<wxTextCtrl*>(pDX->PrepareCtrl(id)))
            edit->ChangeValue(wxString());
        return;
    }
    // At this point value still holds the stored number. If 1998 is stored and the edit was
    // emptied, DDX_Text runs and refuses it when emptyRefusedWhenSet is true; otherwise 1998
    // stays. With 0 stored, an empty edit is skipped in both cases.
    const bool empty = editors::ControlText(pDX->m_pDlgWnd, id).empty();
    if (!empty || (emptyRefusedWhenSet && value != 0))
        DDX_Text(pDX, id, value);
}

// Made in two steps: the constructor sets up the object, Create makes the window. The parent
// window then owns the control and deletes it, so no caller has to.
wxTextCtrl* MakeOdometer(wxWindow* parent, int id) {
    auto* edit = new CValixIntegerEdit(12);
    edit->Create(parent, id);
    return edit;
}

// The style has no wxCB_READONLY, so a text outside the list can be typed. OnOK decides for each
// combo what such a text means.
wxComboBox* MakeCombo(wxWindow* parent, int id) {
    return new wxComboBox(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                          wxCB_DROPDOWN);
}

} // namespace

// ---- CVehicleInfoPage ----

CVehicleInfoPage::CVehicleInfoPage(CVehicleSheet& sheet) : CPropertyPage("General"), m_sheet(sheet) {}

void CVehicleInfoPage::CreateControls() {
    using namespace entity_layout;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);

    FieldGroup vehicle(this, wxString());
    auto* year = vehicle.AddEdit("Year:", IDC_YEAR);
    year->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    // The make is the one field that must be filled: the colour marks it, and UpdateOkButton keeps
    // OK disabled while it is empty.
    vehicle.AddEdit("Make:", IDC_MAKE)->SetBackgroundColour(editors::RequiredEditColour());
    vehicle.AddEdit("Model:", IDC_MODEL);
    vehicle.AddEdit("License #", IDC_LICENSE);
    vehicle.AddEdit("Color", IDC_COLOR);
    vehicle.AddEdit("VIN:", IDC_VIN);
    vehicle.Add("Type:", MakeCombo(vehicle.Box(), IDC_TYPE));
    vehicle.Add("Location:", MakeCombo(vehicle.Box(), IDC_LOCATION));
    vehicle.Add("Insured by:", MakeCombo(vehicle.Box(), IDC_INSURER));
    // Not used: the driver is not edited here.
    vehicle.Add("Driver:", MakeCombo(vehicle.Box(), IDC_DRIVER), true);

    auto* right = new wxBoxSizer(wxVERTICAL);
    FieldGroup purchase(this, "Purchase Info");
    purchase.Add("Purchase Date:", MakeDatePicker(purchase.Box(), IDC_PURCHASE_DATE));
    auto* cost = new CValixCurrencyEdit;
    cost->Create(purchase.Box(), IDC_COST);
    purchase.Add("Cost:", cost);
    auto* vendor = new CAutoCompleteCbo;
    vendor->Create(purchase.Box(), IDC_VENDOR);
    purchase.Add("Purchased From:", vendor);
    purchase.Add("Purchase Odometer:", MakeOdometer(purchase.Box(), IDC_PURCHASE_ODOMETER));
    right->Add(purchase.Sizer(), 0, wxEXPAND);
    FieldGroup current(this, wxString());
    current.Add("Current Odometer:", MakeOdometer(current.Box(), IDC_CURRENT_ODOMETER));
    right->Add(current.Sizer(), 0, wxEXPAND | wxTOP, FromDIP(6));

    columns->Add(vehicle.Sizer(), 1, wxEXPAND | wxRIGHT, FromDIP(8));
    columns->Add(right, 1, wxEXPAND);
    outer->Add(columns, 0, wxEXPAND | wxALL, FromDIP(8));
    outer->Add(new wxStaticText(this, wxID_ANY, "Notes"), 0, wxLEFT | wxRIGHT, FromDIP(8));
    outer->Add(new wxTextCtrl(this, IDC_NOTES, wxString(), wxDefaultPosition, wxSize(-1, FromDIP(70)),
                              wxTE_MULTILINE),
               1, wxEXPAND | wxALL, FromDIP(8));
    SetSizer(outer);

    // Comes after the controls are made, because FindWindow looks them up by id. This limits
    // typing; on saving, DoDataExchange checks the length again for the text columns it stores,
    // except the notes.
    for (int id :
         {IDC_MAKE, IDC_MODEL, IDC_LICENSE, IDC_COLOR, IDC_VIN, IDC_TYPE, IDC_NOTES, IDC_INSURER, IDC_VENDOR})
        entity_layout::LimitTyping(FindWindow(id), kColumnChars);
    // OK follows each change of the make. Skip passes the event on, so that other handlers of it
    // still run.
    FindWindow(IDC_MAKE)->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        UpdateOkButton();
        event.Skip();
    });
}

bool CVehicleInfoPage::OnInitDialog() {
    CLookupApp* app = AfxGetLookupApp();
    auto* type = dynamic_cast<wxComboBox*>(FindWindow(IDC_TYPE));
    auto* insurer = dynamic_cast<wxComboBox*>(FindWindow(IDC_INSURER));
    auto* vendor = dynamic_cast<wxComboBox*>(FindWindow(IDC_VENDOR));
    auto* location = dynamic_cast<wxComboBox*>(FindWindow(IDC_LOCATION));
    // The lists first: the type's text then shows over its list.
    if (app) {
        // The fill functions work on an adapter and not on the combo itself; it is needed only for
        // the call.
        CLookupComboAdapter types(*type, true);
        app->FillVehicleTypeCombo(types);
        CLookupComboAdapter insurers(*insurer, true);
        app->FillInsurerCombo(insurers);
        CLookupComboAdapter dealers(*vendor, true);
        app->FillDealerCombo(dealers);
        CLookupComboAdapter locations(*location, true);
        app->FillLocationCombo(locations);
    }
    CPropertyPage::OnInitDialog();
    if (m_pSet) {
        // These three are stored as ids and are not part of DoDataExchange, so they are selected
        // here by the data of the list entries, which needs the lists filled above.
        entity_layout::SelectByData(*vendor, m_pSet->m_VendorID);
        entity_layout::SelectByData(*insurer, m_pSet->m_InsurerID);
        entity_layout::SelectByData(*location, m_pSet->m_LocationID);
    }
    UpdateOkButton();
    return true;
}

// Reads the control and not m_VehicleMake, which follows the user's typing only when the page is
// saved.
void CVehicleInfoPage::UpdateOkButton() {
    m_sheet.EnableOK(!editors::ControlText(this, IDC_MAKE).empty());
}

void CVehicleInfoPage::DoDataExchange(CDataExchange* pDX) {
    if (!m_pSet)
        return;
    DDX_NonZero(pDX, IDC_YEAR, m_pSet->m_VehicleYear, true);
    DDX_NonZero(pDX, IDC_PURCHASE_ODOMETER, m_pSet->m_PurchaseOdometer, false);
    DDX_NonZero(pDX, IDC_CURRENT_ODOMETER, m_pSet->m_CurrentOdometer, false);
    // Pairs each control with its column, so that one loop serves loading and saving. Another text
    // column needs an entry here and its id in the typing limits of CreateControls.
    const std::pair<int, wxString CVehicleSet::*> texts[] = {
        {IDC_MAKE, &CVehicleSet::m_VehicleMake},
        {IDC_MODEL, &CVehicleSet::m_VehicleModel},
        {IDC_VIN, &CVehicleSet::m_VIN},
        {IDC_LICENSE, &CVehicleSet::m_VehicleLicenseNumber},
        {IDC_COLOR, &CVehicleSet::m_VehicleColor},
        {IDC_TYPE, &CVehicleSet::m_TypeStyle},
        {IDC_NOTES, &CVehicleSet::m_VehicleNotes}};
    for (const auto& [id, column] : texts) {
        DDX_Text(pDX, id, m_pSet->*column);
        // A pasted text longer than its column is refused before anything is written.
        if (pDX->m_bSaveAndValidate && id != IDC_NOTES)
            DDV_MaxChars(pDX, m_pSet->*column, kColumnChars);
        // The cost comes after the model, as the page lists them.
        if (id == IDC_MODEL)
            DDX_Text(pDX, IDC_COST, m_pSet->m_PurchaseCost);
    }
    editors::DDX_RecordDate(pDX, IDC_PURCHASE_DATE, m_pSet->m_PurchaseDate);
}

void CVehicleInfoPage::OnOK() {
    ui::WaitCursor wait;
    // Nothing has been looked up or stored at this point, so the sheet can simply be told that the
    // record was not written.
    if (!m_pSet || !UpdateData(true)) {
        m_sheet.RecordNotWritten(this);
        return;
    }
    CLookupApp* app = AfxGetLookupApp();
    auto* insurer = dynamic_cast<wxComboBox*>(FindWindow(IDC_INSURER));
    auto* vendor = dynamic_cast<wxComboBox*>(FindWindow(IDC_VENDOR));
    auto* location = dynamic_cast<wxComboBox*>(FindWindow(IDC_LOCATION));
    // Only a chosen entry sets the location: a typed name is not looked up.
    const long locationId = entity_layout::SelectedData(*location, 0);
    // No location is stored as 0, the value a new vehicle starts with: -1 becomes 0, while an id
    // such as 12 is kept.
    m_pSet->m_LocationID = locationId == -1 ? 0 : locationId;
    if (app) {
        CLookupComboAdapter insurers(*insurer, true);
        // Unlike the location, a typed insurer or vendor is looked up by its text and may be
        // added. This runs before the vehicle is stored, so that the ids go into its row.
        const long insurerId = app->FindOrAddInsurerFromCombo(insurer->GetValue(), insurers);
        m_pSet->m_InsurerID = insurerId == -1 ? 0 : insurerId;
        CLookupComboAdapter dealers(*vendor, true);
        const long vendorId = app->FindOrAddDealerFromCombo(vendor->GetValue(), dealers);
        m_pSet->m_VendorID = vendorId == -1 ? 0 : vendorId;
    }
    long id = 0;
    if (m_sheet.IsExistingRecord()) {
        if (!m_sheet.StoreEditedRow(this))
            return;
        id = m_pSet->m_VehicleID;
    } else {
        // An id of 0 counts as a failure even when the call succeeded, because the steps below
        // need a real key.
        if (!app || !app->AddVehicleRecord(*m_pSet, id) || id == 0) {
            // Nothing was added: the entries made on the sheet stay where they are.
            m_sheet.RecordNotWritten(this);
            return;
        }
        m_pSet->m_VehicleID = id;
    }
    // A new vehicle's copy took the first pictures only: every changed one goes under the key.
    editors::WriteSheetPictures(*m_pSet, false);
    // Set for an edited vehicle as well as for a new one.
    m_sheet.m_newVehicleID = id;
    m_sheet.MoveNewRows(id);
    // A new vehicle has no items yet, so only an edited one can have item rows to refresh.
    if (m_sheet.IsExistingRecord())
        entity_layout::RefreshItemListRows();
}

// ---- CVehicleSheet ----

CVehicleSheet::CVehicleSheet(const wxString& caption, CVehicleSet* set, wxWindow* parent, int startPage)
    : CEntitySheet(caption, parent, startPage), m_generalPage(*this) {
    // Comes first, because the pages below get copies of the m_pSet pointer.
    AttachRecord(set);
    // A sheet opened without a set starts a new vehicle: the numbers are 0, which the general page
    // shows as empty edits, and the ids are 0 for none. A set that was handed in keeps its values.
    if (!set && !IsRecordMissing()) {
        m_pSet->m_VehicleYear = 0;
        m_pSet->m_PurchaseOdometer = 0;
        m_pSet->m_CurrentOdometer = 0;
        m_pSet->m_LocationID = 0;
        m_pSet->m_DeptID = 0;
        m_pSet->m_VendorID = 0;
        m_pSet->m_InsurerID = 0;
    }
    // The pages share one record set, so what the general page reads into it on OK, the key
    // included, is also what the pictures page works with.
    m_generalPage.m_pSet = m_pSet;
    m_assetsPage.m_pSet = m_pSet;
    m_notebookPage.SetOwnerRecord(m_pSet);
    AddPage(&m_generalPage);
    // A new vehicle has no items yet.
    if (IsExistingRecord())
        AddPage(&m_assetsPage);
    // Page positions depend on the record: counted from 0, the attachments are page 2 for an
    // existing vehicle and page 1 for a new one. Code that picks a page by number has to allow for
    // this.
    AddPage(&m_attachmentsPage);
    m_picturesPage.SetRecord(m_pSet);
    AddPage(&m_picturesPage);
    AddPage(&m_notebookPage);
}
