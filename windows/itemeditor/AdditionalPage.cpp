/*
 * Builds one page of the item sheet and moves data between its controls and the sheet's CItemsSet
 * record. OnInitDialog sets limits, captions and combo lists, then selects the stored keys and
 * applies the presets of the navigation node. DoDataExchange works in both directions; when saving
 * it also turns combo texts into keys and a sale date into disposal data. The profit is worked out
 * when the selling price loses the focus or the page becomes active, and for a new item the save
 * reads it back from its label, so that label carries data as well as showing it.
 */
#include "windows/itemeditor/AdditionalPage.h"

#include "core/Formatters.h"
#include "data/datafile/DataFileApp.h"
#include "document/app/CollectApp.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/Prompt.h"
#include "records/items/ItemApp.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupCombo.h"
#include "widgets/controls/ComboBoxes.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "widgets/controls/ValixTextCtrl.h"
#include "windows/itemeditor/ItemEditorRules.h"
#include "windows/itemeditor/ItemSheet.h"
#include "windows/itemeditor/PageLayout.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kShortChars = 50, kLongChars = 255, kCommentChars = 32000;

// The text columns of the page with their edits and (for a new item) their limits.
struct TextField {
    int id;
    wxString CItemsSet::*member;
    int maxChars;
};
// OnInitDialog and DoDataExchange both walk this table, so a row here gives a plain text column
// its typing limit, its exchange and its length check. CreateControls still has to make the edit
// under the same id.
constexpr TextField kTextFields[] = {
    {CCoin2Page::IDC_WARRANTY_TYPE, &CItemsSet::m_WarrantyType, kShortChars},
    {CCoin2Page::IDC_COMMENTS, &CItemsSet::m_Comments, kCommentChars},
    {CCoin2Page::IDC_NUMBER_MADE, &CItemsSet::m_NumberMade, kShortChars},
    {CCoin2Page::IDC_COLOR, &CItemsSet::m_Color, kShortChars},
    {CCoin2Page::IDC_MADE_OF, &CItemsSet::m_MadeOf, kShortChars},
    {CCoin2Page::IDC_SIZE, &CItemsSet::m_Size, kShortChars},
    {CCoin2Page::IDC_SHAPE, &CItemsSet::m_Shape, kShortChars},
    {CCoin2Page::IDC_YEAR_MADE, &CItemsSet::m_YearMade, kShortChars},
    {CCoin2Page::IDC_POLICY, &CItemsSet::m_Policy, kShortChars},
    {CCoin2Page::IDC_LEASE_DESC, &CItemsSet::m_LeaseDesc, kLongChars},
    {CCoin2Page::IDC_ASIN, &CItemsSet::m_ASIN, kLongChars},
    {CCoin2Page::IDC_AUTHOR, &CItemsSet::m_Author, kLongChars},
};

// The user's own captions of the physical description's labels.
constexpr struct {
    int labelId;
    long captionId;
} kCaptionLabels[] = {
    {CCoin2Page::IDC_WARRANTY_LABEL, 706}, {CCoin2Page::IDC_NUMBER_MADE_LABEL, 708},
    {CCoin2Page::IDC_COLOR_LABEL, 724},    {CCoin2Page::IDC_YEAR_MADE_LABEL, 728},
    {CCoin2Page::IDC_SHAPE_LABEL, 7},      {CCoin2Page::IDC_MADE_OF_LABEL, 725},
    {CCoin2Page::IDC_SIZE_LABEL, 726},
};

// A date whose serial number is 0 or less counts as not set, even if its status is valid. So m_dt
// 0, which is 30 December 1899, gives false, and 36526, which is 1 January 2000, gives true.
bool IsValidDate(const COleDateTime& date) {
    return date.GetStatus() == COleDateTime::valid && date.m_dt > 0;
}

CFlatComboBox* GroupCombo(wxWindow* parent, int id) {
    auto* combo = new CFlatComboBox;
    combo->Create(parent, id);
    combo->SetMaxLength(kShortChars);
    return combo;
}

// The find-or-add calls give -1 when there is no key, while the record's key columns hold 0 for
// that: -1 becomes 0, and a key such as 12 stays 12.
long KeyOrNone(long key) {
    return key == -1 ? 0 : key;
}

using itemeditor::AddLabelledRow;
using itemeditor::LabelledGrid;
using itemeditor::MoneyEdit;

} // namespace

CCoin2Page::CCoin2Page(CCoinFormSheet& sheet)
    : CPropertyPage("Additional"), m_sheet(sheet), m_combos(*this) {}

CCoin2Page::~CCoin2Page() = default;

// Controls in a group have the static box as their parent, not the page. The lookups by id
// elsewhere still work because FindWindow also searches the children of children. The windows
// belong to their parents, so nothing here is deleted by hand.
void CCoin2Page::CreateControls() {
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    bool pickersMade = true;
    // Makes a date picker, or an empty text as a placeholder when that fails. The first failure
    // shows one message and stops further attempts, so the user isn't told again for each
    // remaining date. The placeholder doesn't get the id, so DoDataExchange finds no picker there
    // and leaves that date of the record untouched.
    auto picker = [&](wxWindow* parent, int id) -> wxWindow* {
        CDateTimeCtrlEx* made = pickersMade ? MakeDatePicker(parent, id) : nullptr;
        if (!made && pickersMade) {
            pickersMade = false;
            AfxMessageBox("Cannot create Date/Time Control", MB_OK);
        }
        return made ? static_cast<wxWindow*>(made) : new wxStaticText(parent, wxID_ANY, wxString());
    };

    // ---- Sale ----
    auto* sale = new wxStaticBoxSizer(wxVERTICAL, this, "Sale");
    wxWindow* saleParent = sale->GetStaticBox();
    auto* saleGrid = LabelledGrid();
    AddLabelledRow(saleGrid, saleParent, "Date Sold:", picker(saleParent, IDC_DATE_SOLD));
    auto* buyer = new CAutoCompleteCbo;
    buyer->Create(saleParent, IDC_SOLD_TO);
    buyer->SetMaxLength(kShortChars);
    AddLabelledRow(saleGrid, saleParent, "&Sold To:", buyer);
    AddLabelledRow(saleGrid, saleParent, "Se&lling Price:", MoneyEdit(saleParent, IDC_SELLING_PRICE));
    AddLabelledRow(saleGrid, saleParent, "As&king Price:", MoneyEdit(saleParent, IDC_ASKING_PRICE));
    AddLabelledRow(saleGrid, saleParent, "Profit:", new wxStaticText(saleParent, IDC_PROFIT, wxString()));
    AddLabelledRow(saleGrid, saleParent, "Profit %",
                   new wxStaticText(saleParent, IDC_PROFIT_PERCENT, wxString()));
    sale->Add(saleGrid, 0, wxEXPAND | wxALL, 4);
    auto* flags = new wxBoxSizer(wxHORIZONTAL);
    flags->Add(new wxCheckBox(saleParent, IDC_TAXABLE, "Ta&xable"), 0, wxRIGHT, 12);
    flags->Add(new wxCheckBox(saleParent, IDC_INSURED, "&Insured"), 0);
    sale->Add(flags, 0, wxALL, 4);
    left->Add(sale, 0, wxEXPAND | wxBOTTOM, 6);

    // ---- Warranty, groups, comments ----
    auto* warranty = LabelledGrid();
    // The last argument gives the label an id, under which OnInitDialog puts the user's caption on
    // it. OnInitDialog does not test for null there, so each id in kCaptionLabels needs its label
    // made in this method.
    AddLabelledRow(warranty, this, "S&A/Warr. Expire:", picker(this, IDC_WARRANTY_EXPIRE),
                   IDC_WARRANTY_LABEL);
    auto* warrantyType = new wxTextCtrl(this, IDC_WARRANTY_TYPE);
    AddLabelledRow(warranty, this, "SA/&Warr. Type:", warrantyType);
    left->Add(warranty, 0, wxEXPAND | wxBOTTOM, 6);
    auto* groups = new wxStaticBoxSizer(wxVERTICAL, this, "Groups");
    wxWindow* groupParent = groups->GetStaticBox();
    auto* groupGrid = LabelledGrid();
    AddLabelledRow(groupGrid, groupParent, "&1:", GroupCombo(groupParent, IDC_GROUP1));
    AddLabelledRow(groupGrid, groupParent, "&2:", GroupCombo(groupParent, IDC_GROUP2));
    AddLabelledRow(groupGrid, groupParent, "&3:", GroupCombo(groupParent, IDC_GROUP3));
    groups->Add(groupGrid, 0, wxEXPAND | wxALL, 4);
    left->Add(groups, 0, wxEXPAND | wxBOTTOM, 6);
    left->Add(new wxStaticText(this, wxID_ANY, "&Comments:"), 0, wxBOTTOM, 2);
    // The comments edit is the one item of the left column with a proportion, so it takes up the
    // spare height when the sheet grows.
    left->Add(new wxTextCtrl(this, IDC_COMMENTS, wxString(), wxDefaultPosition, FromDIP(wxSize(-1, 60)),
                             wxTE_MULTILINE),
              1, wxEXPAND);
    columns->Add(left, 1, wxEXPAND | wxALL, 8);

    // ---- Physical description, tracking, insurance, lease, identifiers ----
    auto* physical = LabelledGrid(4);
    // Four columns hold two pairs of label and edit side by side, so the six fields fill three
    // rows. Column 3 is the edit of the second pair and has to be made growable to widen with the
    // page.
    physical->AddGrowableCol(3, 1);
    AddLabelledRow(physical, this, "Num&ber made:", new wxTextCtrl(this, IDC_NUMBER_MADE),
                   IDC_NUMBER_MADE_LABEL);
    AddLabelledRow(physical, this, "C&olor:", new wxTextCtrl(this, IDC_COLOR), IDC_COLOR_LABEL);
    AddLabelledRow(physical, this, "Ma&de Of:", new wxTextCtrl(this, IDC_MADE_OF), IDC_MADE_OF_LABEL);
    AddLabelledRow(physical, this, "Si&ze:", new wxTextCtrl(this, IDC_SIZE), IDC_SIZE_LABEL);
    AddLabelledRow(physical, this, "Sha&pe:", new wxTextCtrl(this, IDC_SHAPE), IDC_SHAPE_LABEL);
    AddLabelledRow(physical, this, "&Year Made:", new wxTextCtrl(this, IDC_YEAR_MADE), IDC_YEAR_MADE_LABEL);
    right->Add(physical, 0, wxEXPAND | wxBOTTOM, 6);

    auto* tracking = new wxStaticBoxSizer(wxVERTICAL, this, "Asset Tracking");
    tracking->Add(new wxCheckBox(tracking->GetStaticBox(), IDC_TRACK_LOCATION, "Record Chan&ges in Location"),
                  0, wxALL, 2);
    // The double ampersand shows as a single one, while the single ampersand before it marks the
    // access key.
    tracking->Add(
        new wxCheckBox(tracking->GetStaticBox(), IDC_TRACK_STATUS, "Record Changes in Stat&us && Assignment"),
        0, wxALL, 2);
    right->Add(tracking, 0, wxEXPAND | wxBOTTOM, 6);

    auto* insurance = new wxStaticBoxSizer(wxVERTICAL, this, "Insurance Info");
    wxWindow* insuranceParent = insurance->GetStaticBox();
    auto* insuranceGrid = LabelledGrid();
    auto* insurer = new wxComboBox(insuranceParent, IDC_INSURER);
    insurer->SetMaxLength(kShortChars);
    AddLabelledRow(insuranceGrid, insuranceParent, "&Insurer:", insurer);
    AddLabelledRow(insuranceGrid, insuranceParent, "Polic&y:", new wxTextCtrl(insuranceParent, IDC_POLICY));
    AddLabelledRow(insuranceGrid, insuranceParent, "Expires:", picker(insuranceParent, IDC_INSURANCE_EXPIRE));
    insurance->Add(insuranceGrid, 0, wxEXPAND | wxALL, 4);
    right->Add(insurance, 0, wxEXPAND | wxBOTTOM, 6);

    auto* lease = new wxStaticBoxSizer(wxVERTICAL, this, "Lease Info");
    wxWindow* leaseParent = lease->GetStaticBox();
    auto* leaseGrid = LabelledGrid(4);
    leaseGrid->AddGrowableCol(3, 1);
    AddLabelledRow(leaseGrid, leaseParent, "Begin:", picker(leaseParent, IDC_LEASE_BEGIN));
    AddLabelledRow(leaseGrid, leaseParent, "End:", picker(leaseParent, IDC_LEASE_END));
    lease->Add(leaseGrid, 0, wxEXPAND | wxALL, 4);
    auto* leaseDesc = LabelledGrid();
    AddLabelledRow(leaseDesc, leaseParent, "Desc:", new wxTextCtrl(leaseParent, IDC_LEASE_DESC));
    lease->Add(leaseDesc, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    right->Add(lease, 0, wxEXPAND | wxBOTTOM, 6);

    auto* identifiers = LabelledGrid();
    AddLabelledRow(identifiers, this, "ASIN:", new wxTextCtrl(this, IDC_ASIN));
    AddLabelledRow(identifiers, this, "Creator/Author:", new wxTextCtrl(this, IDC_AUTHOR));
    right->Add(identifiers, 0, wxEXPAND);
    columns->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
    SetSizer(columns);

    // This can be bound only now that the edit exists. The event is skipped because the edit needs
    // its own handling of the focus change as well.
    FindWindow(IDC_SELLING_PRICE)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        OnSellingPriceKillFocus();
        event.Skip();
    });
}

bool CCoin2Page::OnInitDialog() {
    CCollectApp& app = m_sheet.App();
    const bool existing = m_sheet.IsExistingRecord();
    // For a new item the limits are also the typing limits.
    if (!existing)
        for (const TextField& field : kTextFields)
            if (wxWindow* edit = FindWindow(field.id); edit && field.id != IDC_COMMENTS)
                LimitTextLength(edit, field.maxChars);
    // The comments take 32000 characters in both forms.
    LimitTextLength(FindWindow(IDC_COMMENTS), kCommentChars);
    for (const auto& label : kCaptionLabels) {
        wxString caption;
        app.GetFieldCaption(caption, label.captionId, true);
        // Without a caption of the user's own the label keeps its text from CreateControls. The
        // ampersand makes the first letter the access key, so "Finish" is shown as the label
        // "Finish:" with F as its key.
        if (!caption.empty())
            FindWindow(label.labelId)->SetLabel("&" + caption + ":");
    }
    // The lists have to be filled before the selections further down, since SelectByData looks for
    // a key among the entries.
    for (int id : {IDC_GROUP1, IDC_GROUP2, IDC_GROUP3})
        app.FillSetCombo(m_combos.Combo(id));
    app.FillCustomerComboUnsorted(m_combos.Combo(IDC_SOLD_TO));
    app.FillInsurerCombo(m_combos.Combo(IDC_INSURER));
    CPropertyPage::OnInitDialog();
    // DoDataExchange does not load the combos, so an existing item's buyer, groups and insurer are
    // selected here by their stored keys. Without this, the next save would read the combos' texts
    // and replace the keys with whatever those give.
    if (existing) {
        CItemsSet& item = m_sheet.GetItemTarget();
        const struct {
            int id;
            long value;
        } selections[] = {{IDC_SOLD_TO, item.m_CustomerID},
                          {IDC_GROUP1, item.m_SetId},
                          {IDC_GROUP2, item.m_SetId2},
                          {IDC_GROUP3, item.m_SetId3},
                          {IDC_INSURER, item.m_InsurerID}};
        for (const auto& selection : selections)
            m_combos.SelectByData(selection.id, selection.value);
    }
    // Comes after the record's values are in place, because a preset replaces the value both in
    // the control and, for most kinds, in the record.
    ApplyNodePresets();
    // Filling the page is not an edit by the user, so the page starts out unmodified.
    SetModified(false);
    return true;
}

void CCoin2Page::ApplyNodePresets() {
    using K = itemeditor::NodePreset::Kind;
    const itemeditor::NodePreset& node = m_sheet.GetNodePreset();
    CItemsSet& item = m_sheet.GetItemTarget();
    auto select = [this](int id, long data) { m_combos.SelectByData(id, data); };
    // ChangeValue sets the text without sending a text event, so a preset does not look like
    // typing. If the id does not belong to a text control, nothing happens.
    auto show = [this](int id, const wxString& text) {
        if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id)))
            edit->ChangeValue(text);
    };
    switch (node.kind) {
    case K::Customer:
        // The record and the control are set together. A save reads the control, so a value put
        // into the record alone would be overwritten by it.
        item.m_CustomerID = node.id;
        select(IDC_SOLD_TO, node.id);
        break;
    case K::Set:
        // The node's group goes into the first group; the second and third combos are set again
        // from the keys the record already has.
        item.m_SetId = node.id;
        select(IDC_GROUP1, item.m_SetId);
        select(IDC_GROUP2, item.m_SetId2);
        select(IDC_GROUP3, item.m_SetId3);
        break;
    case K::Insurer:
        // Here just the combo is set; the key reaches the record when StoreLookupSelections next
        // runs.
        select(IDC_INSURER, node.id);
        break;
    case K::Color:
        item.m_Color = node.description;
        show(IDC_COLOR, node.description);
        break;
    case K::Year:
        item.m_YearMade = node.description;
        show(IDC_YEAR_MADE, node.description);
        break;
    case K::MadeOf:
        item.m_MadeOf = node.description;
        show(IDC_MADE_OF, node.description);
        break;
    default:
        break;
    }
}

void CCoin2Page::StoreLookupSelections() {
    CCollectApp& app = m_sheet.App();
    // The buyer combo stands for the whole set: while it does not exist, the record keeps its keys
    // instead of having them cleared.
    if (!m_combos.Box(IDC_SOLD_TO))
        return;
    CItemsSet& item = m_sheet.GetItemTarget();
    // The lookup goes by the combo's text and not by its selection, so a name that was typed and
    // never picked from the list is found or added too.
    item.m_CustomerID = KeyOrNone(
        app.FindOrAddCustomerFromCombo(m_combos.Box(IDC_SOLD_TO)->GetValue(), m_combos.Combo(IDC_SOLD_TO)));
    item.m_SetId = KeyOrNone(
        app.FindOrAddSetFromCombo(m_combos.Box(IDC_GROUP1)->GetValue(), m_combos.Combo(IDC_GROUP1)));
    item.m_SetId2 = KeyOrNone(
        app.FindOrAddSetFromCombo(m_combos.Box(IDC_GROUP2)->GetValue(), m_combos.Combo(IDC_GROUP2)));
    item.m_SetId3 = KeyOrNone(
        app.FindOrAddSetFromCombo(m_combos.Box(IDC_GROUP3)->GetValue(), m_combos.Combo(IDC_GROUP3)));
    item.m_InsurerID = KeyOrNone(
        app.FindOrAddInsurerFromCombo(m_combos.Box(IDC_INSURER)->GetValue(), m_combos.Combo(IDC_INSURER)));
}

void CCoin2Page::DoDataExchange(CDataExchange* pDX) {
    CItemsSet& item = m_sheet.GetItemTarget();
    // True for a new item. It turns on the length checks and, further down, the storing of the
    // profit. An existing item is exchanged without the checks, so longer text already in its
    // columns does not hold up a save.
    const bool limit = !m_sheet.IsExistingRecord();
    for (const TextField& field : kTextFields) {
        DDX_Text(pDX, field.id, item.*field.member);
        if (limit)
            DDV_MaxChars(pDX, item.*field.member, field.maxChars);
    }
    // Yes/No columns may hold -1 (files of other programs): any value but 0 is checked.
    for (const auto& [id, member] : {std::pair{IDC_TAXABLE, &CItemsSet::m_Sell},
                                     {IDC_INSURED, &CItemsSet::m_Want},
                                     {IDC_TRACK_LOCATION, &CItemsSet::m_TrackLocation},
                                     {IDC_TRACK_STATUS, &CItemsSet::m_TrackStatus}}) {
        // The check box works on a plain 0 or 1, so the column's value is normalized on the way in
        // and out. A column holding -1 shows as checked and is stored back as 1; a 0 stays 0
        // unless the user checks the box.
        int checked = item.*member != 0 ? 1 : 0;
        DDX_Check(pDX, id, checked);
        if (pDX->m_bSaveAndValidate)
            item.*member = checked ? 1 : 0;
    }
    DDX_Text(pDX, IDC_SELLING_PRICE, item.m_SoldFor);
    DDX_Text(pDX, IDC_ASKING_PRICE, item.m_AskingPrice);
    if (pDX->m_bSaveAndValidate) {
        // Runs only when saving, as it can add rows to the lookup tables.
        StoreLookupSelections();
        // The label is empty until a selling price has been worked out, and then the record's
        // profit is left alone. The same holds when the text cannot be read as money.
        if (limit && FindWindow(IDC_PROFIT) && !FindWindow(IDC_PROFIT)->GetLabel().empty()) {
            COleCurrency profit;
            if (itemeditor::ParseMoney(FindWindow(IDC_PROFIT)->GetLabel(), profit))
                item.m_Profit = profit;
        }
    }
    for (const auto& [id, member] : {std::pair{IDC_WARRANTY_EXPIRE, &CItemsSet::m_WarrantyExpire},
                                     {IDC_INSURANCE_EXPIRE, &CItemsSet::m_InsuranceExpire},
                                     {IDC_LEASE_BEGIN, &CItemsSet::m_LeaseBegin},
                                     {IDC_LEASE_END, &CItemsSet::m_LeaseEnd}})
        if (dynamic_cast<CDateTimeCtrlEx*>(FindWindow(id)))
            DDX_DateTimeCtrl(pDX, id, item.*member);
    if (auto* sold = dynamic_cast<CDateTimeCtrlEx*>(FindWindow(IDC_DATE_SOLD))) {
        if (!pDX->m_bSaveAndValidate) {
            sold->LoadRecordDate(item.m_DateSold);
        } else if (!sold->HasDate()) {
            // Without a sale date just this column is written; the out of service date and the
            // disposal method stay as they are.
            item.m_DateSold = sold->SaveRecordDate();
        } else {
            // A sold item is out of service from its sale on, unless it was already.
            item.m_DateSold = sold->GetDate();
            // With a sale on 1 January 2000 and no out of service date, that date becomes 1
            // January 2000 too. A valid date already there is kept, whether earlier or later.
            if (!IsValidDate(item.m_PlacedOutService))
                item.m_PlacedOutService = item.m_DateSold;
            item.m_DisposalMethod = kSoldDisposalMethod;
        }
    }
}

void CCoin2Page::OnSellingPriceKillFocus() {
    auto* price = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_SELLING_PRICE));
    COleCurrency sale;
    // Both profit labels are left alone when the edit holds "0" or a text that is not an amount.
    if (!price || price->GetValue() == "0" || !itemeditor::ParseMoney(price->GetValue(), sale))
        return;
    CItemsSet& item = m_sheet.GetItemTarget();
    wxString text;
    // A price of 150 for an item that cost 100 gives a profit of 50. DoDataExchange parses this
    // text again for a new item, so the format used here has to stay one that ParseMoney can read.
    formatters::FormatCurrency(sale - item.m_AmountPaid, text, 0);
    FindWindow(IDC_PROFIT)->SetLabel(text);
    if (item.m_AmountPaid.IsValid()) {
        wxString percent;
        CItemApp::CalcItemProfit(item, item.m_AmountPaid, sale, percent);
        m_strProfitPercent = percent;
        FindWindow(IDC_PROFIT_PERCENT)->SetLabel(percent);
    }
}

bool CCoin2Page::OnSetActive() {
    // The amount paid is not edited on this page and may have changed while another page was
    // active, so the profit is worked out again on each return.
    OnSellingPriceKillFocus();
    return CPropertyPage::OnSetActive();
}

void CCoin2Page::OnOK() {
    // The sheet's OK stores every shown page into the item before the General page writes it.
    UpdateData(true);
}

bool CCoin2Page::OnApply() {
    // The save has to come before the presets at the end, because it reads the controls that they
    // change.
    UpdateData(true);
    SetModified(false);
    // The description edit is on the General page, so that page is made active before the focus
    // can go there.
    m_sheet.SetActivePage(&m_sheet.GetGeneralPage());
    if (wxWindow* description = m_sheet.GetGeneralPage().FindWindow(CCoin1Page::IDC_DESCRIPTION))
        description->SetFocus();
    // Puts the node's values back into the controls and the sheet's current item target, so the
    // page continues with the same presets it opened with.
    ApplyNodePresets();
    return true;
}
