/*
 * Lets the user compose an ordered list of report fields from a list of available ones. Create
 * makes the controls and Fill loads them from the column sets; the other methods use the two list
 * pointers and so need Create first. The rows of the chosen list are themselves the state: the
 * commands edit them, ChosenFields reads them for a build, and StoreChosenFields writes them back
 * to the column set. A fixed field set still allows moving rows and changing widths, but no adding
 * or removing.
 */
#include "windows/reports/generators/PrintFieldPicker.h"

#include "widgets/adapters/ControlAdapters.h"
#include "domain/columns/ColumnInfo.h"
#include "domain/columns/ColumnsApp.h"
#include "domain/columns/HeaderMgr.h"
#include "widgets/controls/FieldLists.h"
#include "windows/printing/lists/ListPrintDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

wxSizer* CPrintFieldPicker::Create(wxWindow* parent) {
    m_pParent = parent;
    const int gap = parent->ConvertDialogToPixels(wxSize(4, 4)).x;
    // The controls made here are children of this box, which belongs to the parent window.
    // wxWidgets destroys them with the parent, so the picker never deletes its pointers and must
    // not use them afterwards.
    auto* frame = new wxStaticBoxSizer(wxHORIZONTAL, parent, "Report Format");
    wxWindow* box = frame->GetStaticBox();

    auto* available = new wxBoxSizer(wxVERTICAL);
    available->Add(new wxStaticText(box, wxID_ANY, "Available Fields:"));
    m_pAvailable = new CTextList;
    m_pAvailable->Create(box, IDC_AVAILABLE_FIELDS, wxDefaultPosition,
                         parent->ConvertDialogToPixels(wxSize(100, 110)));
    available->Add(m_pAvailable, 1, wxEXPAND | wxTOP, gap / 2);
    frame->Add(available, 1, wxEXPAND | wxALL, gap);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->AddStretchSpacer();
    // The handler is captured by value because the bound lambda outlives this call; `box`, `gap`
    // and `buttons` are captured by reference and used only while Create runs.
    const auto addButton = [&](int id, const char* text, auto handler) {
        auto* button = new wxButton(box, id, text);
        button->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, gap);
        return button;
    };
    m_pSelect = addButton(IDC_SELECT, "Sele&ct >>", &CPrintFieldPicker::SelectFields);
    m_pUnselect = addButton(IDC_UNSELECT, "<< &Unselect", &CPrintFieldPicker::Unselect);
    m_pMoveUp = addButton(IDC_MOVE_UP, "Move U&p", &CPrintFieldPicker::MoveUp);
    m_pMoveDown = addButton(IDC_MOVE_DOWN, "Move &Down", &CPrintFieldPicker::MoveDown);
    auto* width = new wxBoxSizer(wxHORIZONTAL);
    auto* spin = new wxSpinButton(box, IDC_COLUMN_WIDTH, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The spin button serves as a pair of arrows. Both events are vetoed, so its value stays at 0
    // in the middle of the range and never reaches an end where an arrow would stop working.
    spin->SetRange(-1000000, 1000000);
    spin->SetValue(0);
    // The up arrow widens the selected field by one, the down arrow narrows it.
    spin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& event) {
        WidthStep(-1);
        event.Veto();
    });
    spin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) {
        WidthStep(1);
        event.Veto();
    });
    width->Add(spin, 0, wxALIGN_CENTRE_VERTICAL);
    width->Add(new wxStaticText(box, wxID_ANY, "+/-  Column Width"), 0, wxLEFT | wxALIGN_CENTRE_VERTICAL,
               gap);
    buttons->Add(width, 0, wxTOP, gap);
    buttons->AddStretchSpacer();
    frame->Add(buttons, 0, wxEXPAND | wxTOP | wxBOTTOM, gap);

    auto* chosen = new wxBoxSizer(wxVERTICAL);
    chosen->Add(new wxStaticText(box, wxID_ANY, "Fields to print:"));
    m_pChosen = new CPrintFieldsListCtrl(box, IDC_FIELDS_TO_PRINT);
    m_pChosen->SetMinSize(parent->ConvertDialogToPixels(wxSize(120, 110)));
    chosen->Add(m_pChosen, 1, wxEXPAND | wxTOP, gap / 2);
    frame->Add(chosen, 1, wxEXPAND | wxALL, gap);

    m_pAvailable->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        wxArrayInt selections;
        m_pSelect->Enable(!FixedFieldSet() && m_pAvailable->GetSelections(selections) > 0);
    });
    m_pAvailable->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { SelectFields(); });
    m_pChosen->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
    m_pChosen->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    return frame;
}

void CPrintFieldPicker::Fill() {
    m_pAvailable->RegisterDropTarget();
    m_pChosen->Initialize();
    CColumnListBoxAdapter availableBox(*m_pAvailable, true);
    m_columns.GetHeaderMgr().FillAvailableFieldsListBox(m_nAvailableListType, availableBox);
    m_columns.GetHeaderMgr().FillColumnPickerList(m_nChosenListType, *m_pChosen);
    // The rest of the class reads the width from cell 0 and the heading from cell 1, so these
    // columns must keep this order.
    if (m_pChosen->GetColumnCount() == 0) {
        m_pChosen->InsertColumn(0, "Width", 60);
        m_pChosen->InsertColumn(1, "Heading", 160);
    }
    UpdateButtons();
    // UpdateButtons does not handle the Select button, whose state follows the selection in the
    // available list. Nothing has been picked yet, so it starts disabled.
    m_pSelect->Enable(false);
    if (FixedFieldSet()) {
        m_pAvailable->Disable();
        m_pUnselect->Disable();
    }
}

// Inserts the picked fields from the first selected row of the chosen list onwards. With row 2
// selected, two new fields are passed positions 2 and 3, which keeps their order; with no row
// selected the position stays -1 for all of them. The entries also remain in the available list.
void CPrintFieldPicker::SelectFields() {
    if (m_pAvailable->GetCount() == 0 || FixedFieldSet())
        return;
    long insertAt = m_pChosen->GetFirstSelected();
    wxArrayInt selections;
    m_pAvailable->GetSelections(selections);
    for (int entry : selections) {
        const wxString caption = m_pAvailable->GetString(unsigned(entry));
        bool present = false;
        // A field counts as present when its heading matches a row exactly. The rows are read
        // again for each entry, so those added earlier in this loop are compared too.
        for (int row = 0; row < m_pChosen->GetItemCount() && !present; ++row)
            present = m_pChosen->GetItemText(row, 1) == caption;
        auto* column = static_cast<CColumnInfo*>(m_pAvailable->GetClientData(unsigned(entry)));
        if (present || !column)
            continue;
        column->InsertIntoList(int(insertAt), *m_pChosen);
        if (insertAt >= 0)
            ++insertAt;
    }
    UpdateButtons();
}

void CPrintFieldPicker::Unselect() {
    if (FixedFieldSet())
        return;
    m_pChosen->RemoveSelectedFields();
    UpdateButtons();
}

// Moves the first selected row by `by` places. A target outside the list changes nothing: row 0
// moving up would go to -1. The definition is fetched before the row is deleted, since it is
// reached through the row. The target needs no correction after the deletion: in a list of 5, row
// 3 moving down leaves 4 rows and goes in at 4, the end.
void CPrintFieldPicker::MoveSelected(int by) {
    const long row = m_pChosen->GetFirstSelected();
    const long to = row + by;
    if (row >= 0 && to >= 0 && to < m_pChosen->GetItemCount()) {
        CColumnInfo* column = m_pChosen->GetColumn(int(row));
        m_pChosen->DeleteItem(row);
        column->InsertIntoList(int(to), *m_pChosen);
        m_pChosen->Select(to);
        m_pChosen->Focus(to);
        m_pChosen->EnsureVisible(to);
    }
    UpdateButtons();
}

void CPrintFieldPicker::MoveUp() {
    MoveSelected(-1);
}

void CPrintFieldPicker::MoveDown() {
    MoveSelected(1);
}

// The spin control counts downwards as positive, so the sign is turned: the up arrow's -1 adds 1
// to the width.
void CPrintFieldPicker::WidthStep(int delta) {
    m_pChosen->SetSelectedFieldNumber(-delta);
}

void CPrintFieldPicker::UpdateButtons() {
    const long row = m_pChosen->GetFirstSelected();
    m_pUnselect->Enable(row >= 0 && !FixedFieldSet());
    m_pMoveUp->Enable(row >= 0);
    m_pMoveDown->Enable(row >= 0 && row + 1 < m_pChosen->GetItemCount());
}

std::vector<generators::PrintField> CPrintFieldPicker::ChosenFields() const {
    std::vector<generators::PrintField> fields;
    for (int row = 0; row < m_pChosen->GetItemCount(); ++row) {
        generators::PrintField field;
        long width = 0;
        // The width is parsed from the shown text; an empty cell leaves it at 0.
        m_pChosen->GetItemText(row, 0).ToLong(&width);
        field.width = int(width);
        field.caption = m_pChosen->GetItemText(row, 1);
        // A row without a definition still becomes a field, with its width and caption but no
        // report variable set here.
        if (const CColumnInfo* column = m_pChosen->GetColumn(row))
            field.reportVariable = column->GetReportVariable();
        fields.push_back(field);
    }
    return fields;
}

int CPrintFieldPicker::ChosenCount() const {
    return m_pChosen->GetItemCount();
}

// With no rows the stored column set stays as it was, so an emptied list does not wipe it.
void CPrintFieldPicker::StoreChosenFields() {
    if (m_pChosen->GetItemCount() == 0)
        return;
    m_columns.GetHeaderMgr().StoreSelectedColumns(m_nChosenListType, *m_pChosen);
}
