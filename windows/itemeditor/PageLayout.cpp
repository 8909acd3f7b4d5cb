/*
 * Builds label and field rows for a page's flex grid; both row overloads end in one template.
 */
#include "windows/itemeditor/PageLayout.h"

#include "widgets/controls/ValixTextCtrl.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace itemeditor {

namespace {

// A template because wxSizer::Add has separate overloads for a window and a sizer, chosen here by
// Field's type.
template <class Field>
void AddRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, Field* field, int labelId) {
    grid->Add(new wxStaticText(parent, labelId, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field, 1, wxEXPAND);
}

} // namespace

wxFlexGridSizer* LabelledGrid(int columns) {
    auto* grid = new wxFlexGridSizer(columns, 4, 6);
    // Column indexes start at 0, so 1 is the first field column; with four columns, the second
    // field column (3) doesn't grow.
    grid->AddGrowableCol(1, 1);
    return grid;
}

void AddLabelledRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxWindow* field,
                    int labelId) {
    AddRow(grid, parent, label, field, labelId);
}

void AddLabelledRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxSizer* fields,
                    int labelId) {
    AddRow(grid, parent, label, fields, labelId);
}

CValixCurrencyEdit* MoneyEdit(wxWindow* parent, int id) {
    auto* edit = new CValixCurrencyEdit;
    edit->Create(parent, id);
    return edit;
}

} // namespace itemeditor
