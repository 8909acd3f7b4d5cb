/*
 * Edits the depreciation and disposal values of the item open in the sheet and lists the schedule
 * that follows from them. DoDataExchange moves the values straight between the controls and the
 * sheet's item, so Compute, OK and Apply all change that item through UpdateData(true).
 * ShowSchedule loads the page's own calculator from the item, never from the boxes, so a typed
 * value reaches the schedule only after a save pass. The disposal is compared with what the last
 * load pass showed and is written back only when it differs. CreateControls has to run first, as
 * the other methods use its control pointers and find controls by id.
 */
#include "windows/itemeditor/DepreciationPage.h"

#include "core/Formatters.h"
#include "core/app/AppCore.h"
#include "data/depreciation/DepreciationSettings.h"
#include "document/app/CollectApp.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/Prompt.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/LookupApp.h"
#include "widgets/adapters/ControlAdapters.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "widgets/controls/ValixTextCtrl.h"
#include "windows/itemeditor/ItemSheet.h"
#include "windows/itemeditor/PageLayout.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/numformatter.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

constexpr int kMethodCount = DEPRECIATION_175_DECLINING; // the methods are numbered from 1

using itemeditor::AddLabelledRow;
using itemeditor::LabelledGrid;
using itemeditor::MoneyEdit;

// A picker, or an empty text in its place when none could be made.
wxWindow* Picker(wxWindow* parent, int id) {
    if (CDateTimeCtrlEx* picker = MakeDatePicker(parent, id))
        return picker;
    return new wxStaticText(parent, wxID_ANY, wxString());
}

wxWindow* WholeNumber(wxWindow* parent, int id, int digits) {
    // The control is made in two steps: the constructor takes the digit limit, and Create makes
    // the window, which the parent then owns and deletes.
    auto* edit = new CValixIntegerEdit(digits);
    edit->Create(parent, id);
    return edit;
}

// A whole number of a Long column: a Null column (its pseudo-null value) shows and stays empty.
void ExchangeWholeNumber(CDataExchange* pDX, int id, long& value) {
    auto* edit = dynamic_cast<wxTextEntry*>(pDX->PrepareEditCtrl(id));
    // A control that is missing or holds no text leaves the value as it was, in both directions.
    if (!edit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        edit->ChangeValue(value == AFX_DAO_LONG_PSEUDO_NULL ? wxString() : wxString::Format("%ld", value));
        return;
    }
    // An emptied box depends on what was stored: a Null column stays Null, while a stored 5 whose
    // text is deleted becomes 0, not Null.
    if (edit->GetValue().Strip(wxString::both).empty()) {
        if (value != AFX_DAO_LONG_PSEUDO_NULL)
            value = 0;
        return;
    }
    DDX_Text(pDX, id, value);
}

// The percentage method's rate, 20 for 20 %, in the user's locale.
void ExchangePercent(CDataExchange* pDX, int id, double& value) {
    auto* edit = dynamic_cast<wxTextEntry*>(pDX->PrepareEditCtrl(id));
    if (!edit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        // A rate of 0 shows as an empty box, and an empty box reads back as 0. Others show up to
        // four decimals without trailing zeros, so 12.5 stays 12.5. ChangeValue sends no text
        // event, so loading does not look like typing.
        edit->ChangeValue(
            value == 0 ? wxString()
                       : wxNumberFormatter::ToString(value, 4, wxNumberFormatter::Style_NoTrailingZeroes));
        return;
    }
    const wxString text = edit->GetValue().Strip(wxString::both);
    double typed = 0;
    // An empty box skips the parse and leaves typed at 0, so clearing the rate is accepted instead
    // of being reported as a bad number.
    if (!text.empty() && !wxNumberFormatter::FromString(text, &typed)) {
        AfxMessageBox("Enter a number.", MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = typed;
}

// All forms of no date count as equal: a status other than valid, or a day number of 0 or less. A
// null date thus equals a valid 0 but differs from 45000. Two set dates compare exactly with their
// time of day, so 45000.0 and 45000.5 differ.
bool SameDate(const COleDateTime& a, const COleDateTime& b) {
    const bool aSet = a.GetStatus() == COleDateTime::valid && a.m_dt > 0;
    const bool bSet = b.GetStatus() == COleDateTime::valid && b.m_dt > 0;
    return aSet == bSet && (!aSet || a.m_dt == b.m_dt);
}

} // namespace

CDepreciationPage::CDepreciationPage(CCoinFormSheet& sheet) : CPropertyPage("Depreciation"), m_sheet(sheet) {}

// Defined here because the header only declares CLookupComboAdapter, and the unique_ptr needs the
// full type to delete it.
CDepreciationPage::~CDepreciationPage() = default;

void CDepreciationPage::CreateControls() {
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);

    // ---- The inputs of the schedule ----
    auto* inputs = new wxStaticBoxSizer(wxVERTICAL, this, "Depreciation");
    // The controls of a group are children of its static box, not of the page. FindWindow searches
    // all descendants, so the page still finds them by id.
    wxWindow* in = inputs->GetStaticBox();
    auto* grid = LabelledGrid();
    wxArrayString methods;
    methods.Add(wxString()); // no method: no schedule
    // Entry n is the method with code n, so the box's index is stored as the code without any
    // translation. A new method must keep the codes without gaps.
    for (int code = 1; code <= kMethodCount; ++code)
        methods.Add(GetDepreciationMethodName(code));
    m_method = new wxChoice(in, IDC_DEP_METHOD, wxDefaultPosition, wxDefaultSize, methods);
    AddLabelledRow(grid, in, "Depreciation &Method:", m_method);
    AddLabelledRow(grid, in, "&Rate (%):", new wxTextCtrl(in, IDC_PERCENT));
    AddLabelledRow(grid, in, "Placed &Into Service:", Picker(in, IDC_PLACED_INTO_SERVICE));
    AddLabelledRow(grid, in, "Cost:", new wxStaticText(in, IDC_COST, wxString()));
    AddLabelledRow(grid, in, "Sal&vage Value:", MoneyEdit(in, IDC_SALVAGE_VALUE));
    AddLabelledRow(grid, in, "&Life in Years:", WholeNumber(in, IDC_LIFE_IN_YEARS, 3));
    AddLabelledRow(grid, in, "&Business Use (%):", WholeNumber(in, IDC_BUSINESS_USE, 3));
    inputs->Add(grid, 0, wxEXPAND | wxALL, 4);
    left->Add(inputs, 0, wxEXPAND | wxBOTTOM, 6);

    auto* prior = new wxStaticBoxSizer(wxVERTICAL, this, "Prior Depreciation");
    wxWindow* pr = prior->GetStaticBox();
    prior->Add(new wxCheckBox(pr, IDC_USE_PRIOR, "&Depreciation was taken before"), 0, wxALL, 4);
    auto* priorGrid = LabelledGrid();
    AddLabelledRow(priorGrid, pr, "&Amount:", MoneyEdit(pr, IDC_PRIOR_DEPRECIATION));
    // The box stays empty here; ShowSchedule fills it with the fiscal years of the current inputs.
    m_priorEnd = new wxComboBox(pr, IDC_PRIOR_END_PERIOD, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                nullptr, wxCB_READONLY);
    AddLabelledRow(priorGrid, pr, "&Through Year Ending:", m_priorEnd);
    prior->Add(priorGrid, 0, wxEXPAND | wxALL, 4);
    left->Add(prior, 0, wxEXPAND | wxBOTTOM, 6);

    auto* disposal = new wxStaticBoxSizer(wxVERTICAL, this, "Disposal");
    wxWindow* di = disposal->GetStaticBox();
    auto* disposalGrid = LabelledGrid();
    AddLabelledRow(disposalGrid, di, "&Out of Service:", Picker(di, IDC_PLACED_OUT_SERVICE));
    // Unlike the year box this one can be typed in: DoDataExchange passes a changed text on to be
    // found or added as a disposal method.
    m_disposalMethod = new wxComboBox(di, IDC_DISPOSAL_METHOD);
    m_disposalMethod->SetMaxLength(50);
    AddLabelledRow(disposalGrid, di, "M&ethod:", m_disposalMethod);
    disposal->Add(disposalGrid, 0, wxEXPAND | wxALL, 4);
    left->Add(disposal, 0, wxEXPAND);
    columns->Add(left, 0, wxEXPAND | wxALL, 8);

    // ---- The schedule ----
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* kinds = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts the group and its first button begins selected, so the page opens with the
    // yearly schedule.
    kinds->Add(new wxRadioButton(this, IDC_YEARLY, "&Yearly", wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
               0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    kinds->Add(new wxRadioButton(this, IDC_MONTHLY, "Mont&hly"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    kinds->AddStretchSpacer();
    kinds->Add(new wxButton(this, IDC_COMPUTE, "&Compute"), 0);
    right->Add(kinds, 0, wxEXPAND | wxBOTTOM, 4);
    m_schedule = new wxListCtrl(this, IDC_SCHEDULE, wxDefaultPosition, FromDIP(wxSize(420, 200)),
                                wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    right->Add(m_schedule, 1, wxEXPAND);
    right->Add(new wxStaticText(this, IDC_SCHEDULE_NOTE, wxString()), 0, wxEXPAND | wxTOP, 4);
    columns->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
    SetSizer(columns);

    // Four columns sharing the list's width, as wide as the list grows with the page.
    int column = 0;
    for (const char* title : {"Date Ending", "Depreciation", "Total Depreciation", "Book Value"})
        m_schedule->InsertColumn(column++, title, wxLIST_FORMAT_LEFT,
                                 m_schedule->GetClientSize().GetWidth() / 4);
    m_schedule->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // The division rounds down, so the columns together are never wider than the list: 418
        // pixels give 104 each and leave 2 over.
        const int width = m_schedule->GetClientSize().GetWidth() / 4;
        for (int i = 0; i < m_schedule->GetColumnCount(); ++i)
            m_schedule->SetColumnWidth(i, width);
        // Without Skip the list's own handling of the new size would not run.
        event.Skip();
    });

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ComputeSchedule(); }, IDC_COMPUTE);
    // Switching between yearly and monthly does not read the boxes: it shows the item's values as
    // last stored. Only Compute reads them first.
    for (int id : {IDC_YEARLY, IDC_MONTHLY})
        Bind(
            wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowSchedule(); }, id);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateControlStates(); }, IDC_DEP_METHOD);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControlStates(); }, IDC_USE_PRIOR);
}

bool CDepreciationPage::OnInitDialog() {
    CItemsSet& item = m_sheet.GetItemTarget();
    CCollectApp& app = m_sheet.App();
    // The adapter is made and filled before the base class's OnInitDialog, so that a load pass run
    // from there can select the item's method. DoDataExchange skips that selection while there is
    // no adapter.
    m_disposalMethods = std::make_unique<CLookupComboAdapter>(*m_disposalMethod, false);
    app.FillDisposalMethodCombo(*m_disposalMethods, item.m_DisposalMethod);
    CPropertyPage::OnInitDialog();
    // Only a user with the dispose right disposes of the item here.
    const bool canDispose = app.CanDispose();
    FindWindow(IDC_PLACED_OUT_SERVICE)->Enable(canDispose);
    m_disposalMethod->Enable(canDispose);
    ShowSchedule();
    // Comes last, so that filling the controls above does not count as a change by the user.
    SetModified(false);
    return true;
}

void CDepreciationPage::DoDataExchange(CDataExchange* pDX) {
    CItemsSet& item = m_sheet.GetItemTarget();
    // A stored code outside 1 to kMethodCount shows as the blank entry 0, and the next save pass
    // then stores 0. A box with no selection at all (-1) leaves the stored code as it is.
    int method = item.m_DepMethod >= 1 && item.m_DepMethod <= kMethodCount ? int(item.m_DepMethod) : 0;
    DDX_CBIndex(pDX, IDC_DEP_METHOD, method);
    if (pDX->m_bSaveAndValidate && method >= 0)
        item.m_DepMethod = method;
    ExchangePercent(pDX, IDC_PERCENT, item.m_NewDepPercent);
    if (dynamic_cast<CDateTimeCtrlEx*>(FindWindow(IDC_PLACED_INTO_SERVICE)))
        DDX_DateTimeCtrl(pDX, IDC_PLACED_INTO_SERVICE, item.m_PlacedIntoService);
    DDX_Text(pDX, IDC_SALVAGE_VALUE, item.m_SalvageValue);
    ExchangeWholeNumber(pDX, IDC_LIFE_IN_YEARS, item.m_LifeInYears);
    ExchangeWholeNumber(pDX, IDC_BUSINESS_USE, item.m_BusinessUsePct);
    // Any nonzero flag shows as checked and is stored as 1 from then on.
    int usePrior = item.m_UsePrior != 0 ? 1 : 0;
    DDX_Check(pDX, IDC_USE_PRIOR, usePrior);
    if (pDX->m_bSaveAndValidate)
        item.m_UsePrior = usePrior ? 1 : 0;
    DDX_Text(pDX, IDC_PRIOR_DEPRECIATION, item.m_PriorDepreciation);
    // Without a selected year both stored values stay. Entries count from 0 and years from 1, so
    // choosing the third entry, index 2, stores an offset of 3.
    if (pDX->m_bSaveAndValidate && m_priorEnd->GetSelection() >= 0) {
        // The fiscal year the prior depreciation ran through, and how many years that was.
        item.m_PriorEndingPeriod = m_priorEnd->GetStringSelection();
        item.m_PriorEndingOffset = m_priorEnd->GetSelection() + 1;
    }

    auto* outOfService = dynamic_cast<CDateTimeCtrlEx*>(FindWindow(IDC_PLACED_OUT_SERVICE));
    if (!pDX->m_bSaveAndValidate) {
        if (outOfService)
            outOfService->LoadRecordDate(item.m_PlacedOutService);
        m_shownOutOfService = item.m_PlacedOutService;
        if (m_disposalMethods) {
            // Cleared first, so that an ID with no entry in the list shows no method instead of
            // the one selected before.
            m_disposalMethods->SetCurSel(-1);
            for (int i = 0; i < m_disposalMethods->GetCount(); ++i)
                if (m_disposalMethods->GetItemData(i) == item.m_DisposalMethod)
                    m_disposalMethods->SetCurSel(i);
        }
        // Taken from the box after the selection is made, because the save pass compares this text
        // with the box's text, not the IDs.
        m_shownDisposalMethod = m_disposalMethod->GetValue();
        wxString cost;
        CAppCore::FormatCurrency(item.m_AmountPaid, cost, 0);
        FindWindow(IDC_COST)->SetLabel(cost);
        // Follows the loading of the method and the prior flag, since it reads both from their
        // controls.
        UpdateControlStates();
        return;
    }
    if (outOfService) {
        const COleDateTime typed =
            outOfService->HasDate() ? outOfService->GetDate() : outOfService->SaveRecordDate();
        // Setting a date where none was shown, or clearing a shown one, counts as a change. When
        // neither side has a date, the item keeps its own empty value.
        if (!SameDate(typed, m_shownOutOfService))
            item.m_PlacedOutService = typed;
    }
    if (m_disposalMethods && m_disposalMethod->GetValue() != m_shownDisposalMethod) {
        const long id =
            m_sheet.App().FindOrAddDisposalMethodFromCombo(m_disposalMethod->GetValue(), *m_disposalMethods);
        // A result of -1, no method found or added, is stored as 0.
        item.m_DisposalMethod = id == -1 ? 0 : id;
    }
}

// Only enables and disables: a disabled box keeps its text, and DoDataExchange still reads it.
void CDepreciationPage::UpdateControlStates() {
    const bool percentage = m_method->GetSelection() == DEPRECIATION_PERCENTAGE; // entry 0 is no method
    FindWindow(IDC_PERCENT)->Enable(percentage);
    const bool prior = static_cast<wxCheckBox*>(FindWindow(IDC_USE_PRIOR))->GetValue();
    FindWindow(IDC_PRIOR_DEPRECIATION)->Enable(prior);
    m_priorEnd->Enable(prior);
}

bool CDepreciationPage::ComputeSchedule() {
    // The typed values are written into the item here, not just used for the display. When the
    // read fails, the list keeps the schedule it had.
    if (!UpdateData(true))
        return false;
    ShowSchedule();
    return true;
}

void CDepreciationPage::ShowSchedule() {
    LoadFromItem(m_calc, m_sheet.GetItemTarget());
    m_calc.SetDatabase(nullptr); // shown, never stored
    // Refilling the box can drop its selection, so the chosen year is kept as text and selected
    // again unless the calculator has selected one itself. If that year is no longer listed, the
    // box stays unselected.
    const wxString chosenEnd = m_priorEnd->GetStringSelection();
    m_calc.FillFiscalYearCombo(m_priorEnd);
    if (m_priorEnd->GetSelection() < 0 && !chosenEnd.empty())
        m_priorEnd->SetStringSelection(chosenEnd);
    const bool monthly = static_cast<wxRadioButton*>(FindWindow(IDC_MONTHLY))->GetValue();
    if (monthly)
        m_calc.FillMonthlyList(m_schedule);
    else
        m_calc.FillAnnualList(m_schedule);
    wxString note;
    if (m_schedule->GetItemCount() == 0)
        note = m_calc.GetNoScheduleText();
    wxWindow* shownNote = FindWindow(IDC_SCHEDULE_NOTE);
    shownNote->SetLabel(note);
    // Wrap breaks the text that is set now, so it follows SetLabel. A wrapped note may need more
    // lines, hence the Layout after it.
    static_cast<wxStaticText*>(shownNote)->Wrap(m_schedule->GetSize().GetWidth());
    Layout();
}

bool CDepreciationPage::OnSetActive() {
    // The cost and a sale's disposal may have changed on the other pages.
    const bool shown = CPropertyPage::OnSetActive();
    // The schedule is made anew even when the base class returns false; that result is passed on
    // unchanged.
    ShowSchedule();
    return shown;
}

void CDepreciationPage::OnOK() {
    // The sheet's OK stores every shown page into the item before the General page writes it.
    UpdateData(true);
}

bool CDepreciationPage::OnApply() {
    UpdateData(true);
    SetModified(false);
    return true;
}
