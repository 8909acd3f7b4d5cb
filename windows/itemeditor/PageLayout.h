#pragma once
// The pieces the item sheet's pages lay their fields out with: a grid of labels and fields
// whose field column grows, one labelled row of it, and the money edit of an amount.
#include <wx/defs.h>
#include <wx/string.h>

class CValixCurrencyEdit;
class wxFlexGridSizer;
class wxSizer;
class wxWindow;

namespace itemeditor {

// Labels in the first column of each pair, fields in the second, which grows.
wxFlexGridSizer* LabelledGrid(int columns = 2);
// The label and its field (which takes the column's width) as the next cells of the grid.
void AddLabelledRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxWindow* field,
                    int labelId = wxID_ANY);
// The same with a row of fields (a field and its button).
void AddLabelledRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxSizer* fields,
                    int labelId = wxID_ANY);
// An amount in the user's currency format.
CValixCurrencyEdit* MoneyEdit(wxWindow* parent, int id);

} // namespace itemeditor
