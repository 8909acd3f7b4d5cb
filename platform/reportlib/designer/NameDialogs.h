#pragma once
// The dialogs in which a user picks a declared variable or field (with its sample value shown)
// and edits a formula with the names at hand.
#include "platform/reportlib/designer/DeclaredNames.h"

#include <wx/dialog.h>

class wxListCtrl;
class wxTextCtrl;

namespace reportdesigner {

// A list of the declared names with their samples, narrowed by a text the user types.
class NameList {
public:
    NameList(wxWindow* parent, const DeclaredNames& names);
    wxTextCtrl* Filter() const { return filter_; }
    wxListCtrl* List() const { return list_; }
    // The name of the selected row; empty when none.
    wxString Selected() const;
    void Refill();

private:
    const DeclaredNames& names_;
    wxTextCtrl* filter_;
    wxListCtrl* list_;
    std::vector<size_t> shown_;
};

// "Add Column": the name for the new column's data cell.
class NamePickerDialog : public wxDialog {
public:
    NamePickerDialog(wxWindow* parent, const wxString& title, const DeclaredNames& names);
    wxString GetName() const { return chosen_; }
    NameList& Names() { return names_; }

private:
    void OnOk(wxCommandEvent& event);
    NameList names_;
    wxString chosen_;
};

// A formula, checked against the declared names (and the project's sum variables) on OK.
class FormulaDialog : public wxDialog {
public:
    FormulaDialog(wxWindow* parent, const wxString& formula, const DeclaredNames& names,
                  std::vector<wxString> sumVariables);
    wxString GetFormula() const { return formula_; }
    wxTextCtrl* Text() const { return text_; }
    NameList& Names() { return names_; }

private:
    void Insert();
    void OnOk(wxCommandEvent& event);
    const DeclaredNames& declared_;
    std::vector<wxString> sums_;
    wxTextCtrl* text_;
    NameList names_;
    wxString formula_;
};

} // namespace reportdesigner
