/*
 * Lets the user put together a stored query from a name, a match mode and rows of field, operator
 * and value, and saves it in the data file. Choosing a field refills the operators of its row, and
 * changes to the inputs recheck whether the Create buttons may be used. The combo entries carry
 * pointers to the search descriptors, from which BuildQuerySQL assembles its rows. Once the query
 * is appended, the m_show callback gets its name and the dialog ends.
 */
#include "windows/search/QueryDlg.h"

#include "widgets/controls/ValixTextCtrl.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/DataFileErrors.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoQueryDef.h"
#include "domain/search/QueryBuilder.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The DAO error number for an object name that already exists; OnCreate then lets the user choose
// another one.
constexpr long kNameInUse = 3012;

// Gives the descriptor stored with the chosen entry, or null when nothing is chosen. The cast is
// unchecked: T must be the type the combo was filled with, QueryFieldDesc for fields and
// QueryOperatorDesc for operators.
template <typename T> const T* DataOf(const wxChoice& combo) {
    const int selection = combo.GetSelection();
    return selection == wxNOT_FOUND
               ? nullptr
               : static_cast<const T*>(combo.GetClientData(static_cast<unsigned>(selection)));
}

} // namespace

CQueryDlg::CQueryDlg(CDataFileApp& app, wxWindow* parent, ShowStoredQuery show)
    : wxDialog(parent, wxID_ANY, "Create a Query"), m_app(app), m_show(std::move(show)) {
    CreateControls();
    // The match modes show sorted: "all" first, and it is the one chosen.
    m_match->SetSelection(0);
    // SetSelection sends no choice event, so the buttons need this first update; with the name
    // still empty they start disabled.
    UpdateCreateButtons();
    CentreOnParent();
    m_name->SetFocus();
}

void CQueryDlg::CreateControls() {
    const int gap = FromDIP(6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, wxID_ANY, "Create a Query &named:"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_name =
        new wxTextCtrl(this, IDC_NAME, wxString(), wxDefaultPosition, ConvertDialogToPixels(wxSize(160, 12)));
    nameRow->Add(m_name, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(nameRow, 0, wxEXPAND | wxALL, gap);

    auto* matchRow = new wxBoxSizer(wxHORIZONTAL);
    matchRow->Add(new wxStaticText(this, wxID_ANY, "&Show records where"), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    // These words are also data: BuildQuerySQL passes the chosen one on as text, so a new wording
    // would reach the query builder too.
    const wxString modes[] = {"all", "any", "none"};
    m_match = new wxChoice(this, IDC_MATCH, wxDefaultPosition, wxDefaultSize, 3, modes);
    matchRow->Add(m_match, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    matchRow->Add(new wxStaticText(this, wxID_ANY, "of the following apply:"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(matchRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, gap);

    auto* grid = new wxFlexGridSizer(4, gap / 2, gap);
    grid->AddGrowableCol(3, 1);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, "Field"));
    grid->Add(new wxStaticText(this, wxID_ANY, "Operator"));
    grid->Add(new wxStaticText(this, wxID_ANY, "Value (mm/dd/yy for dates)"));
    const wxSize comboSize = ConvertDialogToPixels(wxSize(110, 12));
    for (int row = 0; row < kRowCount; ++row) {
        Row& r = m_rows[static_cast<size_t>(row)];
        grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format("%d", row + 1)), 0,
                  wxALIGN_CENTER_VERTICAL);
        r.field = new wxChoice(this, kFieldIds[static_cast<size_t>(row)], wxDefaultPosition, comboSize);
        FillFieldCombo(*r.field);
        r.op = new wxChoice(this, kOperatorIds[static_cast<size_t>(row)], wxDefaultPosition, comboSize);
        r.value = new CValixMaskedEdit;
        r.value->Create(this, kValueIds[static_cast<size_t>(row)], wxString(), wxDefaultPosition,
                        ConvertDialogToPixels(wxSize(90, 12)));
        grid->Add(r.field, 0, wxEXPAND);
        grid->Add(r.op, 0, wxEXPAND);
        grid->Add(r.value, 1, wxEXPAND);
        // The row number is captured by value, as the handler runs long after the loop variable is
        // gone.
        r.field->Bind(wxEVT_CHOICE, [this, row](wxCommandEvent&) { OnSelChangeField(row); });
        r.op->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateCreateButtons(); });
        // The buttons this handler enables are created further down, so no value may be set
        // between this Bind and their creation.
        r.value->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            event.Skip();
            UpdateCreateButtons();
        });
    }
    top->Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT, gap);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_create = new wxButton(this, IDC_CREATE, "C&reate");
    m_create->SetDefault();
    m_createAndExecute = new wxButton(this, IDC_CREATE_AND_EXECUTE, "Create and E&xecute");
    buttons->Add(m_create, 0, wxRIGHT, gap);
    buttons->Add(m_createAndExecute, 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, gap);
    SetSizerAndFit(top);

    m_name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateCreateButtons(); });
    m_match->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateCreateButtons(); });
    m_create->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCreate(false); });
    m_createAndExecute->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCreate(true); });
}

void CQueryDlg::FillFieldCombo(wxChoice& combo) {
    // The captions are read at every opening, so a field the user renamed shows its new name.
    std::vector<std::pair<wxString, const search::QueryFieldDesc*>> entries;
    // Pointers to these descriptors go into the combo, so the table must outlive the dialog.
    for (const search::QueryFieldDesc& field : search::QueryFields()) {
        const wxString caption = search::QueryFieldCaption(m_app, field);
        // A field with an empty caption is not offered.
        if (!caption.empty())
            entries.emplace_back(caption, &field);
    }
    // Case is ignored, so "category" comes before "Location"; captions that differ only in case
    // keep the order of the field table.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first.CmpNoCase(b.first) < 0; });
    // Client data is a plain void pointer, hence the const_cast; DataOf reads it back as const.
    for (const auto& [caption, field] : entries)
        combo.Append(caption, const_cast<search::QueryFieldDesc*>(field));
}

// Offers the text operators or, for the other kinds of field, the comparison operators. Clear also
// drops the selection, so the row has no operator until one is chosen again.
void CQueryDlg::FillOperators(int row, bool text) {
    wxChoice& combo = *m_rows[static_cast<size_t>(row)].op;
    combo.Clear();
    std::vector<const search::QueryOperatorDesc*> operators;
    for (const search::QueryOperatorDesc& op : text ? search::TextOperators() : search::CompareOperators())
        operators.push_back(&op);
    std::stable_sort(operators.begin(), operators.end(),
                     [](const auto* a, const auto* b) { return wxString(a->label).CmpNoCase(b->label) < 0; });
    for (const search::QueryOperatorDesc* op : operators)
        combo.Append(op->label, const_cast<search::QueryOperatorDesc*>(op));
}

void CQueryDlg::OnSelChangeField(int row) {
    Row& r = m_rows[static_cast<size_t>(row)];
    const auto* field = DataOf<search::QueryFieldDesc>(*r.field);
    if (!field)
        return;
    const bool date = field->kind == search::QueryValueKind::Date;
    r.value->SetMask(date ? "##/##/####" : "");
    // The old text was typed for the previous field, whose kind may differ, so it is dropped even
    // when the mask stays the same.
    r.value->SetValue(wxString());
    FillOperators(row, field->kind == search::QueryValueKind::Text);
    // A text event from SetValue would come before the operators are refilled, so the state is
    // checked again here.
    UpdateCreateButtons();
}

void CQueryDlg::UpdateCreateButtons() {
    const Row& first = m_rows[0];
    wxString condition;
    // Only the first row has to be complete; the later rows do not count here. BuildCondition is
    // called for its result alone, and the text it writes is dropped.
    const bool ready = !m_name->GetValue().empty() && m_match->GetSelection() != wxNOT_FOUND &&
                       search::BuildCondition(condition, {DataOf<search::QueryFieldDesc>(*first.field),
                                                          DataOf<search::QueryOperatorDesc>(*first.op),
                                                          first.value->GetValue()});
    m_create->Enable(ready);
    m_createAndExecute->Enable(ready);
}

wxString CQueryDlg::BuildQuerySQL() const {
    std::vector<search::QueryRow> rows;
    // Each row is passed on, filled in or not; one without a chosen field or operator carries null
    // pointers, which the builder must accept.
    for (const Row& r : m_rows)
        rows.push_back({DataOf<search::QueryFieldDesc>(*r.field), DataOf<search::QueryOperatorDesc>(*r.op),
                        r.value->GetValue()});
    return search::BuildQuerySQL(m_match->GetStringSelection(), rows, m_app.GetDeletedItemsLocationID());
}

void CQueryDlg::OnCreate(bool execute) {
    const wxString name = m_name->GetValue();
    try {
        CDaoQueryDef query(m_app.GetDatabase());
        // Create only sets up the definition in memory; Append is what stores it in the database.
        query.Create(name, BuildQuerySQL());
        query.Append();
    } catch (const CDaoException& e) {
        m_app.ReportDaoError(&e);
        // A name already taken returns before m_show and EndModal: the dialog stays open with its
        // rows intact and the name selected for retyping.
        if (e.m_pErrorInfo && e.m_pErrorInfo->m_lErrorCode == kNameInUse) {
            m_name->SetFocus();
            m_name->SelectAll();
            return;
        }
    } catch (const std::bad_alloc&) {
        // Reported as every memory failure is; the dialog goes on as if the query were stored.
        db::ReportOutOfMemory();
    }
    // The callback may be empty. It runs while the dialog is still open, and execute tells it
    // which of the two buttons was pressed.
    if (m_show)
        m_show(name, execute);
    EndModal(wxID_OK);
}
