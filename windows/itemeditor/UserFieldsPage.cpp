#include "windows/itemeditor/UserFieldsPage.h"

#include "data/datafile/DataFileApp.h"
#include "document/app/CollectApp.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemMembers.h"
#include "windows/itemeditor/ItemSheet.h"

#include <algorithm>
#include <wx/bookctrl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr unsigned int IDS_FIELD_NAME = 539, IDS_ENTER_VALUE = 541;
constexpr unsigned int IDS_TEXT_GROUP = 2124, IDS_DATE_GROUP = 2132, IDS_BOOLEAN_GROUP = 2130,
                       IDS_CURRENCY_GROUP = 2131;

using itemeditor::UserFieldKind;

// The groups in their order on screen.
constexpr UserFieldKind kGroupOrder[] = {UserFieldKind::Text, UserFieldKind::Date, UserFieldKind::Boolean,
                                         UserFieldKind::Currency};

wxString DateText(const COleDateTime& date) {
    return date.GetStatus() == COleDateTime::valid ? date.Format(COleDateTime::VAR_DATEVALUEONLY)
                                                   : wxString();
}

wxString AmountText(const COleCurrency& amount) {
    return amount.GetStatus() == COleCurrency::valid ? amount.Format() : wxString();
}

// The toolkit's manager makes its description box at its first resize from a width it has not
// measured yet, and so asks GTK for a box of a negative width (a critical on the terminal each
// time the page is made). Its first resize here makes the box from the manager's real width.
class CDescribedFieldsManager : public wxPropertyGridManager {
public:
    CDescribedFieldsManager(wxWindow* parent, wxWindowID id, const wxSize& size, long style)
        : wxPropertyGridManager(parent, id, wxDefaultPosition, size, style) {
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            if (m_width == kUnmeasuredWidth) {
                GetClientSize(&m_width, &m_height);
                // The box keeps its three-pixel margins on both sides even in a sliver of a window.
                m_width = std::max(m_width, 8);
                RecreateControls();
            }
            event.Skip();
        });
    }

private:
    // What the manager's width is until its first resize.
    static constexpr int kUnmeasuredWidth = -12345;
};

} // namespace

CUserFieldsPage::CUserFieldsPage(CCoinFormSheet& sheet)
    : CPropertyPage("User Defined Fields"), m_sheet(sheet) {}

wxPropertyGrid* CUserFieldsPage::GetGrid() const {
    return m_manager ? m_manager->GetGrid() : nullptr;
}

void CUserFieldsPage::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_manager = new CDescribedFieldsManager(this, IDC_GRID, FromDIP(wxSize(480, 320)),
                                            wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER | wxPG_DESCRIPTION);
    m_manager->AddPage();
    // The list takes the keyboard focus when the user clicks on a field's name, so that its arrow
    // keys and the sheet's Escape reach it; Ctrl+Page Down and Ctrl+Page Up go to the next and
    // the previous page from it, as from every other field, where the list would scroll.
    wxPropertyGrid* grid = m_manager->GetGrid();
    grid->Bind(wxEVT_LEFT_DOWN, [grid](wxMouseEvent& event) {
        if (!grid->HasFocus())
            grid->SetFocus();
        event.Skip();
    });
    grid->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        wxBookCtrlBase* book = m_sheet.GetBookCtrl();
        if (book && event.GetModifiers() == wxMOD_CONTROL && (key == WXK_PAGEDOWN || key == WXK_PAGEUP)) {
            book->AdvanceSelection(key == WXK_PAGEDOWN);
            return;
        }
        event.Skip();
    });
    top->Add(m_manager, 1, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(
                 this, wxID_ANY,
                 "You can add additional user fields in the Preferences (Tools > Preferences > ' Field "
                 "Names' tab)"),
             0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(top);
}

bool CUserFieldsPage::OnInitDialog() {
    CDataFileApp& dataFile = m_sheet.App();
    wxPropertyGrid* grid = GetGrid();
    m_manager->SetDescBoxHeight(3 * GetCharHeight() + FromDIP(8));

    const wxString pattern = itemeditor::UserShortDatePattern();
    m_dateMask = itemeditor::MakeDateMask(pattern);
    std::map<UserFieldKind, wxPGProperty*> groups;
    const std::map<UserFieldKind, wxString> groupNames = {
        {UserFieldKind::Text, LoadStringResource(IDS_TEXT_GROUP)},
        {UserFieldKind::Date, LoadStringResource(IDS_DATE_GROUP) + " " + pattern},
        {UserFieldKind::Boolean, LoadStringResource(IDS_BOOLEAN_GROUP)},
        {UserFieldKind::Currency, LoadStringResource(IDS_CURRENCY_GROUP)}};
    for (UserFieldKind kind : kGroupOrder)
        groups[kind] = grid->Append(new wxPropertyCategory(groupNames.at(kind)));

    CItemsSet& item = m_sheet.GetItemTarget();
    for (const itemeditor::UserFieldCandidate& field : itemeditor::UserFieldCandidates()) {
        wxString caption;
        dataFile.GetFieldCaption(caption, field.captionId, true);
        const ItemMember* member = FindItemMember(field.column.ToStdString());
        if (caption.empty() || !member)
            continue;
        Row row{field, nullptr, wxString()};
        // Each property is named after its column, so that two fields with one caption stay two.
        switch (field.kind) {
        case UserFieldKind::Text:
            row.property = new wxStringProperty(caption, field.column, item.*(member->text));
            break;
        case UserFieldKind::Boolean:
            // Other programs store Yes as -1: any value but 0 is true.
            row.property = new wxBoolProperty(caption, field.column, item.*(member->flag) != 0);
            break;
        case UserFieldKind::Date:
            row.property = new wxStringProperty(caption, field.column, DateText(item.*(member->date)));
            row.property->SetHelpString(pattern);
            break;
        case UserFieldKind::Currency:
            row.property = new wxStringProperty(caption, field.column, AmountText(item.*(member->money)));
            break;
        }
        grid->AppendIn(groups[field.kind], row.property);
        row.original = row.property->GetValueAsString();
        m_rows.push_back(row);
    }
    for (UserFieldKind kind : kGroupOrder)
        if (groups[kind]->GetChildCount() == 0)
            grid->DeleteProperty(groups[kind]);

    // A date is typed after the template of the user's date pattern ("_" a digit); an empty text
    // clears it.
    grid->Bind(wxEVT_PG_CHANGING, [this](wxPropertyGridEvent& event) {
        for (const Row& row : m_rows)
            if (row.property == event.GetProperty() && row.field.kind == UserFieldKind::Date &&
                !itemeditor::FitsDateMask(m_dateMask, event.GetValue().GetString())) {
                event.Veto();
                event.SetValidationFailureBehavior(wxPG_VFB_STAY_IN_PROPERTY | wxPG_VFB_BEEP |
                                                   wxPG_VFB_SHOW_MESSAGE);
                GetGrid()->SetValidationFailureBehavior(wxPG_VFB_STAY_IN_PROPERTY);
            }
    });
    // The header is made once the grid has its width (the toolkit refuses a header narrower
    // than nothing); the names take the left half.
    CallAfter([this] {
        m_manager->ShowHeader(true);
        m_manager->SetColumnTitle(0, LoadStringResource(IDS_FIELD_NAME));
        m_manager->SetColumnTitle(1, LoadStringResource(IDS_ENTER_VALUE));
        m_manager->GetGrid()->SetSplitterPosition(m_manager->GetClientSize().x / 2);
    });
    return true;
}

bool CUserFieldsPage::OnSetActive() {
    m_bVisited = true;
    return CPropertyPage::OnSetActive();
}

void CUserFieldsPage::OnOK() {
    // The sheet's OK stores every shown page before the General page writes the item.
    UpdateData(true);
}

void CUserFieldsPage::DoDataExchange(CDataExchange* pDX) {
    if (!pDX->m_bSaveAndValidate || !m_manager)
        return;
    // Text, boolean, date and currency, each in column order; an unchanged value is left alone.
    for (UserFieldKind kind :
         {UserFieldKind::Text, UserFieldKind::Boolean, UserFieldKind::Date, UserFieldKind::Currency})
        for (const Row& row : m_rows)
            if (row.field.kind == kind && row.property->GetValueAsString() != row.original)
                WriteBack(row);
}

void CUserFieldsPage::WriteBack(const Row& row) {
    const ItemMember* member = FindItemMember(row.field.column.ToStdString());
    if (!member)
        return;
    CItemsSet& item = m_sheet.GetItemTarget();
    const wxString text = row.property->GetValueAsString();
    switch (row.field.kind) {
    case UserFieldKind::Text:
        item.*(member->text) = text;
        break;
    case UserFieldKind::Boolean:
        item.*(member->flag) = row.property->GetValue().GetBool() ? 1 : 0;
        break;
    case UserFieldKind::Date: {
        COleDateTime date;
        if (!date.ParseDateTime(text, COleDateTime::VAR_DATEVALUEONLY))
            date.SetStatus(COleDateTime::invalid);
        item.*(member->date) = date;
        break;
    }
    case UserFieldKind::Currency: {
        COleCurrency amount;
        if (!amount.ParseCurrency(text)) {
            amount = COleCurrency();
            amount.SetStatus(COleCurrency::invalid);
        }
        item.*(member->money) = amount;
        break;
    }
    }
}

wxPGProperty* CUserFieldsPage::FindProperty(const wxString& column) const {
    for (const Row& row : m_rows)
        if (row.field.column == column)
            return row.property;
    return nullptr;
}

std::vector<wxString> CUserFieldsPage::GroupNames() const {
    std::vector<wxString> names;
    wxPropertyGrid* grid = GetGrid();
    if (!grid)
        return names;
    for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_CATEGORIES); !it.AtEnd(); ++it)
        names.push_back((*it)->GetLabel());
    return names;
}
