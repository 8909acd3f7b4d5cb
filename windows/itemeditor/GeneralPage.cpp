/*
 * Builds and runs the "General" tab of the item sheet, where an item gets its name, place,
 * quantity, purchase data and assignment. The controls and the sheet's item record are the two
 * sides: the exchange copies plain fields between them, while combo boxes are filled and selected
 * separately, and a few values go straight into the record. Initialisation depends on its order,
 * because lists must be filled before anything is selected in them and the presets of a new item
 * come after the exchange. From then on events keep the parts in step: the place tree drives the
 * location and room boxes, amounts and quantity drive the total, and a change to a naming field
 * decides whether OK is enabled. Saving starts from OK or Apply, and the latter can leave the page
 * ready for another item.
 */
#include "windows/itemeditor/GeneralPage.h"

#include "core/app/AppCore.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "document/app/CollectApp.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/LocationNodes.h"
#include "domain/navigation/NavigationApp.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemApp.h"
#include "records/lookups/CompanySet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/LookupCombo.h"
#include "widgets/controls/ComboBoxes.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "widgets/controls/ValixTextCtrl.h"
#include "windows/editors/EditorExchange.h"
#include "windows/itemeditor/ItemEditorRules.h"
#include "windows/itemeditor/ItemSheet.h"
#include "windows/itemeditor/PageLayout.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace {

// A control of the page by its id, as the kind it was made as.
template <class Control> Control* As(wxWindow* window) {
    // The cast is unchecked, so the caller must name the class the control was really created as.
    // A null window stays null and is not caught here.
    return static_cast<Control*>(window);
}

// The limits of the texts (the columns' widths).
constexpr int kDescriptionChars = 255, kBarcodeChars = 100, kSerialChars = 255, kInvoiceChars = 255,
              kBrandChars = 255, kModelChars = 255, kNameComboChars = 50, kDealerChars = 47,
              kAssignedChars = 47, kConditionChars = 100, kListChars = 255;

// A long column without a value can arrive as 0 or as DAO's pseudo null, and both mean "no
// reference". Testing only for 0 would take the pseudo null for a real ID.
bool IsZeroOrNull(long value) {
    return value == 0 || value == AFX_DAO_LONG_PSEUDO_NULL;
}

// A location (roomId 0) or a room of the place tree.
class PlaceData : public wxTreeItemData {
public:
    // A room node carries its location's ID as well as its own, so a click on it can set both
    // combo boxes without looking at the parent node. The tree owns these objects and deletes them
    // with their nodes.
    PlaceData(long locationId, long roomId) : locationId(locationId), roomId(roomId) {}
    long locationId;
    long roomId;
};

wxStaticText* Label(wxWindow* parent, const wxString& text, int id = wxID_ANY) {
    return new wxStaticText(parent, id, text);
}

// With maxChars at 0 the edit gets no limit from this page, as for the asset number and the
// quantity.
wxTextCtrl* Edit(wxWindow* parent, int id, int maxChars = 0) {
    auto* edit = new wxTextCtrl(parent, id);
    if (maxChars > 0)
        edit->SetMaxLength(maxChars);
    return edit;
}

// Made in two steps, default construction and then Create, so the length limit can only be set
// once the window exists.
CAutoCompleteCbo* NameCombo(wxWindow* parent, int id, int maxChars) {
    auto* combo = new CAutoCompleteCbo;
    combo->Create(parent, id);
    combo->SetMaxLength(maxChars);
    return combo;
}

// The control takes the spare width (proportion 1) and the button keeps its natural size. The
// returned sizer has no owner until the caller adds it to another one.
wxBoxSizer* WithButton(wxWindow* control, wxWindow* button) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(control, 1, wxEXPAND | wxRIGHT, 4);
    row->Add(button, 0);
    return row;
}

using itemeditor::AddLabelledRow;
using itemeditor::LabelledGrid;

} // namespace

// No controls exist yet at this point. The sheet is held by reference and must outlive the page.
CCoin1Page::CCoin1Page(CCoinFormSheet& sheet) : CPropertyPage("General"), m_sheet(sheet), m_combos(*this) {}

CCoin1Page::~CCoin1Page() = default;

// Works for edits and combo boxes alike, since both are text entries, and finds controls nested in
// the group boxes too. An unknown id or a control of another kind gives an empty string, so
// callers cannot tell that from an empty field.
wxString CCoin1Page::Text(int id) const {
    if (auto* entry = dynamic_cast<wxTextEntry*>(FindWindow(id)))
        return entry->GetValue();
    return wxString();
}

// Creates the controls first and binds events last, because many bindings look a control up by id
// and use the result without a null check. The order of creation is also the tab order, so moving
// a block changes how the keyboard walks through the page.
void CCoin1Page::CreateControls() {
    auto* columns = new wxBoxSizer(wxHORIZONTAL);

    // ---- Left: identity, place, quantity and assignment ----
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* identity = LabelledGrid();
    wxTextCtrl* description = Edit(this, IDC_DESCRIPTION, kDescriptionChars);
    description->SetHint("Enter Description (Required)");
    description->SetBackgroundColour(editors::RequiredEditColour());
    AddLabelledRow(identity, this, "&Description:", description);
    // wxTE_PROCESS_ENTER is what makes the edit send wxEVT_TEXT_ENTER; without it, Enter would go
    // to the dialog's default button and the lookup bound below would not run.
    auto* barcode =
        new wxTextCtrl(this, IDC_BARCODE, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    barcode->SetMaxLength(kBarcodeChars);
    barcode->SetHint("UPC, EAN or ISBN");
    AddLabelledRow(identity, this, "Barcode:", WithButton(barcode, new wxButton(this, IDC_LOOKUP, "Lookup")));
    auto* asset = Edit(this, IDC_ASSET_NUMBER);
    AddLabelledRow(identity, this,
                   "&Asset #:", WithButton(asset, new wxButton(this, IDC_CHECK_ASSET, "Check")));
    AddLabelledRow(identity, this, "&Category:", NameCombo(this, IDC_CATEGORY, kNameComboChars));
    auto* serial =
        new wxTextCtrl(this, IDC_SERIAL, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    serial->SetMaxLength(kSerialChars);
    AddLabelledRow(identity, this,
                   "Serial Num&ber:", WithButton(serial, new wxButton(this, IDC_CHECK_SERIAL, "Check")));
    left->Add(identity, 0, wxEXPAND | wxBOTTOM, 6);

    auto* placeBox = new wxStaticBoxSizer(wxVERTICAL, this, "Location / Room");
    // The box gets an id of its own so that ApplyCaptions can find it and put the user's captions
    // into its title.
    placeBox->GetStaticBox()->SetId(IDC_PLACE_GROUP);
    // Controls inside a group are children of the static box itself, not of the page. Id lookups
    // from the page still reach them because FindWindow searches all descendants.
    wxWindow* placeParent = placeBox->GetStaticBox();
    // The root is hidden, so the locations appear as the top level with their rooms below them.
    // Single selection lets OnPlaceSelected work with one node.
    m_placeTree = new wxTreeCtrl(placeParent, IDC_PLACE_TREE, wxDefaultPosition, FromDIP(wxSize(-1, 96)),
                                 wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_SINGLE);
    placeBox->Add(m_placeTree, 1, wxEXPAND | wxALL, 4);
    auto* placeGrid = LabelledGrid();
    AddLabelledRow(placeGrid, placeParent,
                   "&Location:   ", NameCombo(placeParent, IDC_LOCATION, kNameComboChars),
                   IDC_LOCATION_LABEL);
    AddLabelledRow(placeGrid, placeParent, "&Room:", NameCombo(placeParent, IDC_ROOM, kNameComboChars),
                   IDC_ROOM_LABEL);
    placeBox->Add(placeGrid, 0, wxEXPAND | wxALL, 4);
    left->Add(placeBox, 1, wxEXPAND | wxBOTTOM, 6);

    auto* quantityRow = new wxBoxSizer(wxHORIZONTAL);
    quantityRow->Add(Label(this, "&Quantity:", IDC_QUANTITY_LABEL), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    quantityRow->Add(Edit(this, IDC_QUANTITY), 0, wxALIGN_CENTER_VERTICAL);
    auto* spin = new wxSpinButton(this, IDC_QUANTITY_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The handlers below veto each step, so the button's own value does not move. The range only
    // has to leave room in both directions for the two arrows to keep firing; it is no limit on
    // the quantity.
    spin->SetRange(-1000000, 1000000);
    quantityRow->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    quantityRow->Add(Label(this, "In Vehicle:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    quantityRow->Add(new wxComboBox(this, IDC_VEHICLE, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                    nullptr, wxCB_READONLY),
                     1, wxALIGN_CENTER_VERTICAL);
    left->Add(quantityRow, 0, wxEXPAND | wxBOTTOM, 6);

    auto* assignedBox = new wxStaticBoxSizer(wxVERTICAL, this, "Assigned To");
    wxWindow* assignedParent = assignedBox->GetStaticBox();
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP opens the group that the next two buttons join. Checking the hidden customer
    // button therefore clears both visible ones, which is how the page shows a customer
    // assignment.
    radios->Add(new wxRadioButton(assignedParent, IDC_BENEFICIARY, "Beneficiary", wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP),
                0, wxRIGHT, 12);
    radios->Add(new wxRadioButton(assignedParent, IDC_OTHER, "Other"), 0);
    // Checked while the item is assigned to a customer: neither visible button is then.
    auto* customerMark = new wxRadioButton(assignedParent, IDC_CUSTOMER_MARK, "Customer");
    customerMark->Hide();
    radios->Add(customerMark, 0);
    assignedBox->Add(radios, 0, wxALL, 4);
    assignedBox->Add(NameCombo(assignedParent, IDC_ASSIGNED_TO, kAssignedChars), 0, wxEXPAND | wxALL, 4);
    left->Add(assignedBox, 0, wxEXPAND);
    columns->Add(left, 1, wxEXPAND | wxALL, 8);

    // ---- Right: purchase, maker, value and lists ----
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* purchaseBox = new wxStaticBoxSizer(wxVERTICAL, this, "Purchase Info");
    wxWindow* purchaseParent = purchaseBox->GetStaticBox();
    auto* purchase = LabelledGrid();
    AddLabelledRow(purchase, purchaseParent,
                   "In&voice/PO #:", Edit(purchaseParent, IDC_INVOICE, kInvoiceChars));
    m_dateBought = MakeDatePicker(purchaseParent, IDC_DATE_BOUGHT);
    // A null picker is tolerated: the page opens without the date field, and DoDataExchange tests
    // the same pointer before it exchanges the date.
    if (!m_dateBought) {
        AfxMessageBox("Cannot create Date/Time Control", MB_OK);
        purchase->Add(Label(purchaseParent, "Da&te Bought:"));
        // An empty spacer takes the cell of the missing field, so that the rows after it keep
        // their labels and fields in the right columns.
        purchase->AddSpacer(0);
    } else {
        AddLabelledRow(purchase, purchaseParent, "Da&te Bought:", m_dateBought);
    }
    AddLabelledRow(purchase, purchaseParent, "&Dealer:", NameCombo(purchaseParent, IDC_DEALER, kDealerChars));
    AddLabelledRow(purchase, purchaseParent,
                   "Su&btotal:", itemeditor::MoneyEdit(purchaseParent, IDC_SUBTOTAL));
    AddLabelledRow(purchase, purchaseParent, "Tax &1:", itemeditor::MoneyEdit(purchaseParent, IDC_TAX1),
                   IDC_TAX1_LABEL);
    AddLabelledRow(purchase, purchaseParent, "Tax &2:", itemeditor::MoneyEdit(purchaseParent, IDC_TAX2),
                   IDC_TAX2_LABEL);
    AddLabelledRow(purchase, purchaseParent,
                   "Total Co&st:", itemeditor::MoneyEdit(purchaseParent, IDC_TOTAL_COST));
    purchaseBox->Add(purchase, 0, wxEXPAND | wxALL, 4);
    right->Add(purchaseBox, 0, wxEXPAND | wxBOTTOM, 6);

    auto* details = LabelledGrid();
    AddLabelledRow(details, this, "&Manufacturer:", NameCombo(this, IDC_MANUFACTURER, kNameComboChars),
                   IDC_MANUFACTURER_LABEL);
    AddLabelledRow(details, this, "&Brand Name:", Edit(this, IDC_BRAND, kBrandChars), IDC_BRAND_LABEL);
    AddLabelledRow(details, this, "Mo&del Number:", Edit(this, IDC_MODEL, kModelChars));
    AddLabelledRow(details, this, "Estimated &Value", itemeditor::MoneyEdit(this, IDC_VALUE));
    AddLabelledRow(details, this, "Re&pl. Cost:", itemeditor::MoneyEdit(this, IDC_REPLACEMENT_COST));
    AddLabelledRow(details, this, "Co&ndition:", NameCombo(this, IDC_CONDITION, kConditionChars),
                   IDC_CONDITION_LABEL);
    AddLabelledRow(details, this, "Stat&us:", NameCombo(this, IDC_STATUS, kListChars), IDC_STATUS_LABEL);
    AddLabelledRow(details, this, "Se&ction:", NameCombo(this, IDC_SECTION, kListChars), IDC_SECTION_LABEL);
    right->Add(details, 0, wxEXPAND);
    columns->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
    SetSizer(columns);

    // ---- Events ----
    for (int id : {IDC_TOTAL_COST, IDC_VALUE, IDC_DESCRIPTION, IDC_BRAND, IDC_MODEL})
        Bind(
            wxEVT_TEXT, [this](wxCommandEvent&) { UpdateOkButton(); }, id);
    // Focus events do not travel up to the parent as command events do, so they are bound on the
    // control itself. Skip lets the control finish its own focus handling; without it the caret
    // can misbehave.
    FindWindow(IDC_DESCRIPTION)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        UpdateOkButton();
        event.Skip();
    });
    // These events come from picking an entry in the list. Typing a name does not raise them, so a
    // typed category or location does not run its handler.
    Bind(
        wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnCategoryChanged(); }, IDC_CATEGORY);
    Bind(
        wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnLocationChanged(); }, IDC_LOCATION);
    Bind(
        wxEVT_COMBOBOX, [this](wxCommandEvent&) { UpdateOkButton(); }, IDC_ROOM);
    m_placeTree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnPlaceSelected(); });
    // The total follows when the user leaves an amount, not at each key, so a half-typed number is
    // not used.
    for (int id : {IDC_SUBTOTAL, IDC_TAX1, IDC_TAX2})
        FindWindow(id)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            RecalculateTotalCost();
            event.Skip();
        });
    // The quantity matters to the total only when the application multiplies the base cost. This
    // also covers the arrows, since OnQuantityStep writes with SetValue, which raises the text
    // event.
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) {
            if (m_sheet.App().GetMultiplyBaseCost() == 1)
                RecalculateTotalCost();
        },
        IDC_QUANTITY);
    FindWindow(IDC_TOTAL_COST)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        // The profit against the sale price follows the total cost.
        COleCurrency cost;
        // An amount that cannot be parsed, or one of zero, skips the profit calculation.
        if (itemeditor::ParseMoney(Text(IDC_TOTAL_COST), cost) && cost.ToDouble() != 0) {
            CItemsSet& item = m_sheet.GetItemTarget();
            wxString percent;
            CItemApp::CalcItemProfit(item, cost, item.m_SoldFor, percent);
        }
        event.Skip();
    });
    // The veto keeps the step out of the spin button itself, as the quantity lives in the edit
    // beside it and is changed there by OnQuantityStep.
    spin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& event) {
        OnQuantityStep(true);
        event.Veto();
    });
    spin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) {
        OnQuantityStep(false);
        event.Veto();
    });
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBeneficiaryClicked(); }, IDC_BENEFICIARY);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnOtherClicked(); }, IDC_OTHER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CheckSerialNumber(); }, IDC_CHECK_SERIAL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CheckAssetNumber(); }, IDC_CHECK_ASSET);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { LookupProduct(); }, IDC_LOOKUP);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { OnBarcodeChanged(); }, IDC_BARCODE);
    // Enter in the barcode looks it up, once the key has done its own work.
    barcode->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { CallAfter([this] { LookupProduct(); }); });
    // Enter in the serial number runs its check, once the key has done its own work.
    serial->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { CallAfter([this] { CheckSerialNumber(); }); });
    // The id is captured because both edits share one handler, which uses it to choose the button
    // to enable.
    for (int id : {IDC_SERIAL, IDC_ASSET_NUMBER})
        Bind(
            wxEVT_TEXT, [this, id](wxCommandEvent&) { OnIdentifierChanged(id); }, id);
    // The long value lists reach their combo boxes when the user first goes there: with the
    // pointer (the toolkit opens no drop-down of an empty box, so the entries must be there
    // before the click), or with the keyboard, whose typing completes from the entries.
    for (int id : {IDC_CONDITION, IDC_STATUS, IDC_SECTION}) {
        wxWindow* combo = FindWindow(id);
        // Three events can lead here and whichever comes first does the work. FillDeferredList
        // drops the entry it has used, so the frequent motion events after that cost only a failed
        // map lookup.
        combo->Bind(wxEVT_MOTION, [this, id](wxMouseEvent& event) {
            FillDeferredList(id);
            event.Skip();
        });
        combo->Bind(wxEVT_SET_FOCUS, [this, id](wxFocusEvent& event) {
            FillDeferredList(id);
            event.Skip();
        });
        combo->Bind(wxEVT_COMBOBOX_DROPDOWN, [this, id](wxCommandEvent& event) {
            FillDeferredList(id);
            event.Skip();
        });
    }
}

// For a new item, quantity 1 and a preset barcode are put into the record before the exchange,
// which then shows them. An existing item gets its list selections before the exchange; a new item
// gets its presets after it. The result is false because the focus has been set here, and true
// would let the dialog choose the first control instead.
bool CCoin1Page::OnInitDialog() {
    CItemsSet& item = m_sheet.GetItemTarget();
    const bool existing = m_sheet.IsExistingRecord();
    ApplyCaptions();
    if (!existing)
        item.m_Quantity = 1;
    FillPlaceTree();
    if (!existing && !m_sheet.m_strPresetBarcode.empty())
        item.m_BarCode = m_sheet.m_strPresetBarcode;
    FillCombos();
    if (!existing) {
        // A new item starts as assigned to a beneficiary. ApplyNewItemPresets relies on the
        // employee list loaded here when it selects an employee by ID.
        As<wxRadioButton>(FindWindow(IDC_BENEFICIARY))->SetValue(true);
        m_sheet.App().FillEmployeeCombo(m_combos.Combo(IDC_ASSIGNED_TO), false);
    } else {
        LoadExistingSelections(item);
    }
    CPropertyPage::OnInitDialog(); // the exchange into the controls
    if (!existing)
        ApplyNewItemPresets(item);
    // Sorting goes one level deep, so the locations are put in order while the rooms keep the
    // order in which they were added.
    m_placeTree->SortChildren(m_placeTree->GetRootItem());
    HideCompanyControls();
    UpdateOkButton();
    FindWindow(IDC_DESCRIPTION)->SetFocus();
    // The button states follow text events during editing; these direct calls give them their
    // starting state from the texts just loaded.
    OnIdentifierChanged(IDC_SERIAL);
    OnIdentifierChanged(IDC_ASSET_NUMBER);
    OnBarcodeChanged();
    return false;
}

// Replaces built-in labels by the captions set in the data file. An empty caption means none is
// set, and the label made in CreateControls stays.
void CCoin1Page::ApplyCaptions() {
    CDataFileApp& app = m_sheet.App();
    wxString location, room;
    app.GetFieldCaption(location, 700, true);
    app.GetFieldCaption(room, 701, true);
    if (!location.empty()) {
        // The title needs both names, so a missing room caption falls back to string 701. With the
        // location caption "Building" and no room caption the title is "Building/" followed by
        // that string.
        if (auto* box = dynamic_cast<wxStaticBox*>(FindWindow(IDC_PLACE_GROUP)))
            box->SetLabel(location + "/" + (room.empty() ? LoadStringResource(701) : room));
        FindWindow(IDC_LOCATION_LABEL)->SetLabel(location);
    }
    if (!room.empty())
        FindWindow(IDC_ROOM_LABEL)->SetLabel(room);
    const struct {
        long captionId;
        int labelId;
    } labels[] = {{453, IDC_TAX1_LABEL},
                  {454, IDC_TAX2_LABEL},
                  {30, IDC_SECTION_LABEL},
                  {723, IDC_MANUFACTURER_LABEL},
                  {749, IDC_STATUS_LABEL}};
    // These captions get a leading ampersand, which makes their first letter the keyboard
    // shortcut, and a colon: "Region" becomes "&Region:".
    for (const auto& label : labels) {
        wxString caption;
        app.GetFieldCaption(caption, label.captionId, true);
        if (!caption.empty())
            FindWindow(label.labelId)->SetLabel("&" + caption + ":");
    }
}

// Rebuilds the tree from the location manager. Deleting the old nodes also frees their PlaceData,
// so no pointer to one may be kept across this call. Without a manager only the hidden root
// remains and the tree looks empty.
void CCoin1Page::FillPlaceTree() {
    m_placeTree->DeleteAllItems();
    const wxTreeItemId root = m_placeTree->AddRoot(wxString());
    CLocationMgr* locations = m_sheet.App().GetLocationMgr();
    if (!locations)
        return;
    for (const auto& location : locations->GetLocations()) {
        // Items are never put into the deleted-items location by hand.
        if (location->IsDeletedItemsLocation())
            continue;
        const wxTreeItemId item =
            m_placeTree->AppendItem(root, location->GetTitle(), -1, -1, new PlaceData(location->GetID(), 0));
        for (const auto& room : location->GetRooms())
            m_placeTree->AppendItem(item, room->GetName(), -1, -1,
                                    new PlaceData(location->GetID(), room->GetID()));
    }
}

// Moves a long list into its combo box once. A missing map entry means the box has been filled
// already or was never deferred, and nothing happens.
void CCoin1Page::FillDeferredList(int id) {
    const auto it = m_deferredLists.find(id);
    if (it == m_deferredLists.end())
        return;
    const wxArrayString* values = it->second;
    // The list's address is copied out first, because the iterator is invalid after the erase. The
    // list itself belongs to the application and is not affected.
    m_deferredLists.erase(it);
    wxComboBox* box = m_combos.Box(id);
    // Replacing the entries can clear the text, so a value already loaded or typed is saved and
    // put back. ChangeValue does that without a text event, so it does not look like an edit by
    // the user.
    const wxString text = box->GetValue();
    box->Freeze();
    box->Set(*values);
    box->ChangeValue(text);
    box->Thaw();
}

// Must run before any selection by ID, because an ID can only be found among entries that are
// already loaded. Rooms are left out, since their list depends on the chosen location.
void CCoin1Page::FillCombos() {
    CCollectApp& app = m_sheet.App();
    app.FillDealerCombo(m_combos.Combo(IDC_DEALER));
    app.FillManufacturerCombo(m_combos.Combo(IDC_MANUFACTURER));
    if (CLocationMgr* locations = app.GetLocationMgr())
        locations->FillLocationCombo(m_combos.Combo(IDC_LOCATION), false);
    app.FillCategoryCombo(m_combos.Combo(IDC_CATEGORY));
    // Conditions, statuses and sections come from the lists the program keeps (loaded at start,
    // grown by each save). Those lists can be long: a combo box gets its entries when the user
    // first goes to it, so that the sheet opens at once.
    m_deferredLists = {{IDC_CONDITION, &app.GetLookupCaches().conditions},
                       {IDC_STATUS, &app.GetStatusList()},
                       {IDC_SECTION, &app.GetSectionList()}};
    app.FillVehicleCombo(m_combos.Combo(IDC_VEHICLE), 0, -1);
    // No vehicle is chosen until the item's own or a preset one is selected.
    m_combos.Combo(IDC_VEHICLE).SetCurSel(-1);
}

void CCoin1Page::LoadExistingSelections(CItemsSet& item) {
    CCollectApp& app = m_sheet.App();
    // If the room is not found under its location, the location alone is selected. For location 4
    // and room 12 with no such room node, the first call returns false and the second, with room
    // 0, selects location 4.
    if (!SelectPlace(item.m_LocationID, item.m_RoomID))
        SelectPlace(item.m_LocationID, 0);
    // The room list is that of the item's location.
    app.FillRoomCombo(m_combos.Combo(IDC_ROOM), item.m_LocationID, true);
    // The boxes are set explicitly as well, so they do not depend on the tree having found the
    // place. The room comes after FillRoomCombo, which replaces the entries it is searched in.
    m_combos.SelectByData(IDC_LOCATION, item.m_LocationID);
    m_combos.SelectByData(IDC_CATEGORY, item.m_CategoryID);
    m_combos.SelectByData(IDC_DEALER, item.m_DealerId);
    m_combos.SelectByData(IDC_MANUFACTURER, item.m_CompanyID);
    m_combos.SelectByData(IDC_ROOM, item.m_RoomID);
    m_combos.SelectByData(IDC_VEHICLE, item.m_AssignedToVehicle);
    // These three go by text because the item stores the words themselves and not an ID.
    m_combos.SelectByText(IDC_SECTION, item.m_Section);
    m_combos.SelectByText(IDC_STATUS, item.m_Status);
    m_combos.SelectByText(IDC_CONDITION, item.m_Condition);
    // One combo box serves three kinds of assignee, so each branch checks the button, loads the
    // matching list and only then selects. An employee takes precedence over a customer, and with
    // neither ID the free text in m_PresentLocation is shown.
    if (!IsZeroOrNull(item.m_AssignedToEmployee)) {
        As<wxRadioButton>(FindWindow(IDC_BENEFICIARY))->SetValue(true);
        app.FillEmployeeCombo(m_combos.Combo(IDC_ASSIGNED_TO), false);
        m_combos.SelectByData(IDC_ASSIGNED_TO, item.m_AssignedToEmployee);
    } else if (!IsZeroOrNull(item.m_AssignedToCustomer)) {
        As<wxRadioButton>(FindWindow(IDC_CUSTOMER_MARK))->SetValue(true);
        app.FillCustomerCombo(m_combos.Combo(IDC_ASSIGNED_TO));
        m_combos.SelectByData(IDC_ASSIGNED_TO, item.m_AssignedToCustomer);
    } else {
        As<wxRadioButton>(FindWindow(IDC_OTHER))->SetValue(true);
        app.FillAssignedToCombo(m_combos.Combo(IDC_ASSIGNED_TO));
        m_combos.SelectByText(IDC_ASSIGNED_TO, item.m_PresentLocation);
    }
}

// Applies first what the new record already carries and then the navigation node the item is
// created from, so the node wins where both set the same field. Runs after the exchange, so a
// value meant to be seen must be written to its control here as well as to the record.
void CCoin1Page::ApplyNewItemPresets(CItemsSet& item) {
    if (!item.m_Status.empty())
        m_combos.SelectByText(IDC_STATUS, item.m_Status);
    if (!item.m_Condition.empty())
        m_combos.SelectByText(IDC_CONDITION, item.m_Condition);
    if (!IsZeroOrNull(item.m_CategoryID))
        m_combos.SelectByData(IDC_CATEGORY, item.m_CategoryID);
    if (!IsZeroOrNull(item.m_AssignedToEmployee)) {
        As<wxRadioButton>(FindWindow(IDC_BENEFICIARY))->SetValue(true);
        m_combos.SelectByData(IDC_ASSIGNED_TO, item.m_AssignedToEmployee);
    }
    using K = itemeditor::NodePreset::Kind;
    const itemeditor::NodePreset& node = m_sheet.GetNodePreset();
    // Kinds without a field on this page, such as account code, colour or insurer, go only into
    // the record. Kinds with a list here select their entry, and some of them also set the record.
    switch (node.kind) {
    case K::Room:
        // For a room node, id is the room and locationId its location. For a location node,
        // further down, id is the location itself.
        SelectPlace(node.locationId, node.id);
        break;
    case K::AssignedTo:
        item.m_PresentLocation = node.name;
        As<wxRadioButton>(FindWindow(IDC_OTHER))->SetValue(true);
        // The list has to be swapped before the selection, because OnInitDialog loaded the
        // employees into this box.
        m_sheet.App().FillAssignedToCombo(m_combos.Combo(IDC_ASSIGNED_TO));
        m_combos.SelectByText(IDC_ASSIGNED_TO, node.name);
        break;
    case K::Section:
        item.m_Section = node.description;
        m_combos.SelectByText(IDC_SECTION, node.description);
        break;
    case K::AccountCode:
        item.m_AccountCode = node.description;
        break;
    case K::Invoice:
        item.m_Invoice = node.description;
        // The exchange has already run, so setting the record alone would leave the edit empty,
        // and a later exchange from the controls would overwrite the preset with that empty text.
        As<wxTextCtrl>(FindWindow(IDC_INVOICE))->ChangeValue(node.description);
        break;
    case K::Vehicle:
        item.m_AssignedToVehicle = node.id;
        m_combos.SelectByData(IDC_VEHICLE, node.id);
        break;
    case K::Employee:
        item.m_AssignedToEmployee = node.id;
        // Neither the button nor the list needs a change here: a new item starts on Beneficiary
        // with the employees loaded.
        m_combos.SelectByData(IDC_ASSIGNED_TO, node.id);
        break;
    case K::AssignedToCustomer:
        item.m_AssignedToCustomer = node.id;
        As<wxRadioButton>(FindWindow(IDC_CUSTOMER_MARK))->SetValue(true);
        m_sheet.App().FillCustomerCombo(m_combos.Combo(IDC_ASSIGNED_TO));
        m_combos.SelectByData(IDC_ASSIGNED_TO, node.id);
        break;
    case K::Location:
        SelectPlace(node.id, 0);
        break;
    case K::Category:
        m_combos.SelectByData(IDC_CATEGORY, node.id);
        // The category's defaults fill gaps only. A record with a life of 7 years keeps it when
        // the category says 5, while one with 0 or null takes the 5. OnCategoryChanged, in
        // contrast, overwrites.
        if (IsZeroOrNull(item.m_LifeInYears))
            item.m_LifeInYears = node.lifeInYears;
        if (IsZeroOrNull(item.m_DepMethod))
            item.m_DepMethod = node.depMethod;
        break;
    case K::Dealer:
        m_combos.SelectByData(IDC_DEALER, node.id);
        break;
    case K::Manufacturer:
        m_combos.SelectByData(IDC_MANUFACTURER, node.id);
        break;
    case K::Status:
        if (const int index = m_combos.Combo(IDC_STATUS).FindStringExact(node.description); index >= 0)
            m_combos.Combo(IDC_STATUS).SetCurSel(index);
        break;
    case K::Customer:
        item.m_CustomerID = node.id;
        break;
    case K::Set:
        item.m_SetId = node.id;
        break;
    case K::Insurer:
        item.m_InsurerID = node.id;
        break;
    case K::Color:
        item.m_Color = node.description;
        break;
    case K::Year:
        item.m_YearMade = node.description;
        break;
    case K::MadeOf:
        item.m_MadeOf = node.description;
        break;
    case K::None:
        break;
    }
}

// Hides the controls that the company's settings exclude; without company data all stay visible. A
// hidden control still exists and still takes part in the exchange, so its stored value is kept.
void CCoin1Page::HideCompanyControls() {
    CCompanyInfo* company = m_sheet.App().GetCompanyInfo();
    if (!company)
        return;
    for (int id : itemeditor::HiddenGeneralControls(company->m_GeneralNotToShow))
        if (wxWindow* control = FindWindow(id))
            control->Hide();
    // Sizers give hidden windows no space, so a new layout closes the gaps they leave.
    Layout();
}

// Finds the node of a place and selects it; roomId 0 asks for the location itself. Returns false,
// with the selection untouched, if the location is not in the tree or has no such room.
bool CCoin1Page::SelectPlace(long locationId, long roomId) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId location = m_placeTree->GetFirstChild(m_placeTree->GetRootItem(), cookie);
         location.IsOk(); location = m_placeTree->GetNextChild(m_placeTree->GetRootItem(), cookie)) {
        auto* data = static_cast<PlaceData*>(m_placeTree->GetItemData(location));
        if (!data || data->locationId != locationId)
            continue;
        // With roomId 0 the location is the result at once and the room loop ends before its first
        // pass. Otherwise found starts invalid and the loop runs until a room matches. The rooms
        // need a cookie of their own, since the outer loop is still using the first.
        wxTreeItemId found = roomId == 0 ? location : wxTreeItemId();
        wxTreeItemIdValue roomCookie;
        for (wxTreeItemId room = m_placeTree->GetFirstChild(location, roomCookie);
             !found.IsOk() && room.IsOk(); room = m_placeTree->GetNextChild(location, roomCookie))
            if (static_cast<PlaceData*>(m_placeTree->GetItemData(room))->roomId == roomId)
                found = room;
        if (!found.IsOk())
            return false;
        m_placeTree->EnsureVisible(found);
        m_placeTree->SelectItem(found); // the selection handler sets the combo boxes
        return true;
    }
    return false;
}

// Carries a tree selection over to the location and room boxes. The traffic is one way: choosing a
// location in the box does not move the tree. A missing selection or a node without data, such as
// the root, is ignored, which also covers events raised while the tree is rebuilt.
void CCoin1Page::OnPlaceSelected() {
    const wxTreeItemId selected = m_placeTree->GetSelection();
    auto* data = selected.IsOk() ? static_cast<PlaceData*>(m_placeTree->GetItemData(selected)) : nullptr;
    if (!data)
        return;
    ui::WaitCursor wait;
    m_combos.SelectByData(IDC_LOCATION, data->locationId);
    // The rooms of the new location are loaded before one is selected. Otherwise the ID would be
    // looked up among the rooms of the previous location.
    m_sheet.App().FillRoomCombo(m_combos.Combo(IDC_ROOM), data->locationId, m_sheet.IsExistingRecord());
    // A click on a location itself clears the room, so that no room of the former location remains
    // in the box.
    if (data->roomId != 0)
        m_combos.SelectByData(IDC_ROOM, data->roomId);
    else
        m_combos.Box(IDC_ROOM)->SetValue(wxString());
    UpdateOkButton();
}

void CCoin1Page::OnLocationChanged() {
    const int index = m_combos.Combo(IDC_LOCATION).GetCurSel();
    // With nothing selected the index is negative, and location 0 is passed on in place of an ID.
    const long locationId = index >= 0 ? m_combos.Combo(IDC_LOCATION).GetItemData(index) : 0;
    m_sheet.App().FillRoomCombo(m_combos.Combo(IDC_ROOM), locationId, m_sheet.IsExistingRecord());
    UpdateOkButton();
}

// Takes over the depreciation defaults of the category picked. A default of 0 means none: with
// life 5 and method 0 the record's life becomes 5 and its method stays as it was. The record is
// changed directly, since this page shows neither value.
void CCoin1Page::OnCategoryChanged() {
    const int index = m_combos.Combo(IDC_CATEGORY).GetCurSel();
    if (index >= 0) {
        wxString name, description, code;
        long method = 0, life = 0;
        if (m_sheet.App().GetCategoryFields(m_combos.Combo(IDC_CATEGORY).GetItemData(index), name,
                                            description, code, method, life)) {
            // The category's depreciation defaults go where the save takes them from.
            CItemsSet& item = m_sheet.GetItemTarget();
            if (life != 0)
                item.m_LifeInYears = life;
            if (method != 0)
                item.m_DepMethod = method;
        }
    }
    UpdateOkButton();
}

// Computes the total from the texts as they stand in the controls, not from the record, which may
// lag behind until the next exchange.
void CCoin1Page::RecalculateTotalCost() {
    const bool multiply = m_sheet.App().GetMultiplyBaseCost() == 1;
    const std::optional<COleCurrency> total =
        itemeditor::ComputeTotalCost(Text(IDC_SUBTOTAL), Text(IDC_TAX1), Text(IDC_TAX2),
                                     itemeditor::ParseQuantity(Text(IDC_QUANTITY)), multiply);
    // Without a result the total already in the field stays, so input that gives no sum does not
    // wipe an amount typed by hand.
    if (!total)
        return;
    wxString text;
    CAppCore::FormatCurrency(*total, text, 0);
    As<wxTextCtrl>(FindWindow(IDC_TOTAL_COST))->SetValue(text);
}

void CCoin1Page::OnQuantityStep(bool up) {
    const long quantity = itemeditor::StepQuantity(itemeditor::ParseQuantity(Text(IDC_QUANTITY)), up);
    // SetValue is used on purpose: its text event is what recalculates the total when the base
    // cost is multiplied. ChangeValue would change the number silently.
    As<wxTextCtrl>(FindWindow(IDC_QUANTITY))->SetValue(wxString::Format("%ld", quantity));
}

void CCoin1Page::OnBeneficiaryClicked() {
    m_sheet.App().FillEmployeeCombo(m_combos.Combo(IDC_ASSIGNED_TO), false);
}

void CCoin1Page::OnOtherClicked() {
    m_sheet.App().FillAssignedToCombo(m_combos.Combo(IDC_ASSIGNED_TO));
}

// An id other than the serial number's is treated as the asset number. The text is not trimmed, so
// a single blank is enough to enable the button.
void CCoin1Page::OnIdentifierChanged(int editId) {
    const int buttonId = editId == IDC_SERIAL ? IDC_CHECK_SERIAL : IDC_CHECK_ASSET;
    if (wxWindow* button = FindWindow(buttonId))
        button->Enable(!Text(editId).empty());
}

// Runs in both directions: into the controls when m_bSaveAndValidate is false, and into the record
// when it is true. Each length check directly follows the exchange of its field, as the check
// refers to the control exchanged last. The combo boxes are not handled here.
void CCoin1Page::DoDataExchange(CDataExchange* pDX) {
    CItemsSet& item = m_sheet.GetItemTarget();
    // Only a new item has its text lengths checked in the exchange; for an existing record the
    // limits set on the edits remain.
    const bool limit = !m_sheet.IsExistingRecord();
    DDX_Text(pDX, IDC_MODEL, item.m_ModelNum);
    if (limit)
        DDV_MaxChars(pDX, item.m_ModelNum, kModelChars);
    DDX_Text(pDX, IDC_SERIAL, item.m_SerialNumber);
    if (limit)
        DDV_MaxChars(pDX, item.m_SerialNumber, kSerialChars);
    DDX_Text(pDX, IDC_BRAND, item.m_BrandName);
    if (limit)
        DDV_MaxChars(pDX, item.m_BrandName, kBrandChars);
    DDX_Text(pDX, IDC_INVOICE, item.m_Invoice);
    if (limit)
        DDV_MaxChars(pDX, item.m_Invoice, kInvoiceChars);
    DDX_Text(pDX, IDC_BARCODE, item.m_BarCode);
    if (limit)
        DDV_MaxChars(pDX, item.m_BarCode, kBarcodeChars);
    DDX_Text(pDX, IDC_DESCRIPTION, item.m_DescriptiveName);
    if (limit)
        DDV_MaxChars(pDX, item.m_DescriptiveName, kDescriptionChars);
    DDX_Text(pDX, IDC_ASSET_NUMBER, item.m_AssetNum);
    // The quantity is converted by hand because a null must appear as 0 and not as DAO's large
    // placeholder number. ChangeValue sends no text event, so loading an item does not recalculate
    // its stored total.
    if (pDX->m_bSaveAndValidate)
        item.m_Quantity = itemeditor::ParseQuantity(Text(IDC_QUANTITY));
    else
        As<wxTextCtrl>(FindWindow(IDC_QUANTITY))
            ->ChangeValue(wxString::Format("%ld", IsZeroOrNull(item.m_Quantity) ? 0L : item.m_Quantity));
    DDX_Text(pDX, IDC_SUBTOTAL, item.m_BaseCost);
    DDX_Text(pDX, IDC_TAX1, item.m_Tax1);
    DDX_Text(pDX, IDC_TAX2, item.m_Tax2);
    DDX_Text(pDX, IDC_TOTAL_COST, item.m_AmountPaid);
    DDX_Text(pDX, IDC_VALUE, item.m_CurrentValue);
    DDX_Text(pDX, IDC_REPLACEMENT_COST, item.m_ReplacementCost);
    if (m_dateBought)
        DDX_DateTimeCtrl(pDX, IDC_DATE_BOUGHT, item.m_DatePurchased);
    // After a load the OK button has to match the texts just put in.
    if (!pDX->m_bSaveAndValidate)
        UpdateOkButton();
}

// The description, model and brand together decide whether the item counts as named, and OK
// follows that. Apply and the modified flag follow it only for a new item. The Apply button is
// looked up with a null check, as the sheet may not have one.
void CCoin1Page::UpdateOkButton() {
    const bool named = itemeditor::IsItemNamed(Text(IDC_DESCRIPTION), Text(IDC_MODEL), Text(IDC_BRAND));
    m_sheet.EnableOK(named);
    if (!m_sheet.IsExistingRecord()) {
        if (wxWindow* apply = m_sheet.FindWindow(wxID_APPLY))
            apply->Enable(named);
        SetModified(named);
    }
}

void CCoin1Page::ShowStatus(const wxString& status) {
    m_combos.SelectByText(IDC_STATUS, status);
}

bool CCoin1Page::OnSetActive() {
    // The work is postponed until the page switch is over, as focus set during it could be moved
    // again. The test for an empty barcode is made at that later time, so a code already present
    // keeps the focus where it is.
    if (m_sheet.m_bScanMode)
        CallAfter([this] {
            if (Text(IDC_BARCODE).empty()) {
                FindWindow(IDC_BARCODE)->SetFocus();
                As<wxTextCtrl>(FindWindow(IDC_BARCODE))->SetHint("Scan UPC, EAN or ISBN codes");
            }
        });
    return CPropertyPage::OnSetActive();
}

void CCoin1Page::OnOK() {
    // The page cannot stop the closing of the sheet through a return value, so a failed save is
    // reported to the sheet by a call.
    if (!SaveItem(false))
        m_sheet.SaveFailed();
}

bool CCoin1Page::OnApply() {
    // The focus goes to the field where the next entry begins, and this happens before the save.
    // Leaving the subtotal or a tax field this way triggers its recalculation of the total.
    if (m_sheet.m_bScanMode) {
        FindWindow(IDC_BARCODE)->SetFocus();
        As<wxTextCtrl>(FindWindow(IDC_BARCODE))->SetHint("Scan UPC, EAN or ISBN codes");
    } else {
        FindWindow(IDC_DESCRIPTION)->SetFocus();
    }
    SaveItem(true);
    // The order matters: UpdateOkButton sets the modified flag again for a new item that has a
    // name, while for an existing record the flag stays cleared.
    SetModified(false);
    UpdateOkButton();
    return true;
}

void CCoin1Page::OnCancel() {
    CItemsSet* set = m_sheet.GetItemSet();
    // Drops a pending edit or addition only if the sheet was really cancelled. The tests run from
    // left to right, so the edit mode is asked only of a recordset that exists and is open.
    // RunReported wraps the database call.
    if (m_sheet.m_bCancelled && set && set->IsOpen() && set->GetEditMode() != dbEditNone)
        db::RunReported([&] { set->CancelUpdate(); });
}

// Prepares the page for another item of the same kind: serial number, invoice and model are
// emptied, while the remaining fields keep their contents as a starting point.
void CCoin1Page::ResetForNextItem() {
    // The pictures of the stored item stay with it.
    if (CItemsSet* set = m_sheet.GetItemSet())
        set->ReleaseImages();
    for (int id : {IDC_SERIAL, IDC_INVOICE, IDC_MODEL})
        As<wxTextCtrl>(FindWindow(id))->ChangeValue(wxString());
    if (m_sheet.m_bScanMode) {
        FindWindow(IDC_BARCODE)->SetFocus();
        As<wxTextCtrl>(FindWindow(IDC_BARCODE))->SetHint("Scan UPC, EAN or ISBN codes");
    } else {
        FindWindow(IDC_DESCRIPTION)->SetFocus();
    }
    // ChangeValue raised no text event when the serial number was emptied, so its check button has
    // to be disabled by this call.
    OnIdentifierChanged(IDC_SERIAL);
}
