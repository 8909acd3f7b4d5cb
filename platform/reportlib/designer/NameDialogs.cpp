/*
 * Lets a user narrow the declared names by typing part of one, then pick a name or insert it into
 * a formula. Both dialogs embed a NameList, which refills its rows from the filter text and gives
 * back the name of the selected row. A result is stored only once OK is accepted, so callers read
 * it after ShowModal returns wxID_OK. The declared names are held by reference and must outlive
 * the dialog.
 */
#include "platform/reportlib/designer/NameDialogs.h"

#include "platform/reportlib/Formula.h"
#include "platform/ui/Prompt.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace reportdesigner {

// The most rows the list shows at once: an item project declares some hundreds of names.
constexpr size_t kMostShownNames = 2000;

NameList::NameList(wxWindow* parent, const DeclaredNames& names) : names_(names) {
    // The Enter style makes the filter send wxEVT_TEXT_ENTER, which the picker dialog treats as
    // OK.
    filter_ = new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    filter_->SetName("designer.names.filter");
    filter_->SetHint("Find a variable or field");
    list_ =
        new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(520, 300), wxLC_REPORT | wxLC_SINGLE_SEL);
    list_->SetName("designer.names");
    list_->AppendColumn("Name", wxLIST_FORMAT_LEFT, 260);
    list_->AppendColumn("Sample", wxLIST_FORMAT_LEFT, 240);
    filter_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Refill(); });
    Refill();
}

// Rebuilds the rows on each change of the filter, ignoring case; an empty filter matches every
// name, up to the row limit. shown_ maps a row to its index in names_: if only names 4 and 9
// match, shown_ is {4, 9} and row 1 stands for names_[9].
void NameList::Refill() {
    const wxString wanted = filter_->GetValue().Lower();
    list_->DeleteAllItems();
    shown_.clear();
    for (size_t i = 0; i < names_.size() && shown_.size() < kMostShownNames; ++i) {
        if (!wanted.empty() && names_[i].name.Lower().Find(wanted) == wxNOT_FOUND)
            continue;
        const long row = list_->InsertItem(long(shown_.size()), names_[i].name);
        list_->SetItem(row, 1, names_[i].SampleText());
        shown_.push_back(i);
    }
    // The first match is selected at once, so Enter in the filter takes it without a click in the
    // list.
    if (!shown_.empty())
        list_->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// GetNextItem gives -1 when no row is selected, as after a filter that matches nothing.
wxString NameList::Selected() const {
    const long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0 || size_t(row) >= shown_.size())
        return {};
    return names_[shown_[size_t(row)]].name;
}

NamePickerDialog::NamePickerDialog(wxWindow* parent, const wxString& title, const DeclaredNames& names)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      names_(this, names) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(names_.Filter(), 0, wxEXPAND | wxALL, 8);
    sizer->Add(names_.List(), 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &NamePickerDialog::OnOk, this, wxID_OK);
    // Activating a row and pressing Enter in the filter both go through OnOk, so they meet the
    // same check as the button.
    names_.List()->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        OnOk(ok);
    });
    names_.Filter()->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        OnOk(ok);
    });
    names_.Filter()->SetFocus();
}

// Without a selected name the dialog stays open.
void NamePickerDialog::OnOk(wxCommandEvent&) {
    chosen_ = names_.Selected();
    if (chosen_.empty()) {
        AfxMessageBox("Choose a variable or field from the list.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    EndModal(wxID_OK);
}

// Members are initialised in declaration order, so the formula box is created before the filter
// and the list and precedes them in the tab order.
FormulaDialog::FormulaDialog(wxWindow* parent, const wxString& formula, const DeclaredNames& names,
                             std::vector<wxString> sumVariables)
    : wxDialog(parent, wxID_ANY, "Edit Formula", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      declared_(names), sums_(std::move(sumVariables)),
      text_(new wxTextCtrl(this, wxID_ANY, formula, wxDefaultPosition, wxSize(520, 70), wxTE_MULTILINE)),
      names_(this, names) {
    text_->SetName("designer.formula");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Formula:"), 0, wxLEFT | wxTOP, 8);
    sizer->Add(text_, 0, wxEXPAND | wxALL, 8);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Variables and fields (double-click to insert):"), 0, wxLEFT,
               8);
    sizer->Add(names_.Filter(), 0, wxEXPAND | wxALL, 8);
    sizer->Add(names_.List(), 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* insert = new wxButton(this, wxID_ADD, "&Insert");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(insert, 0, wxRIGHT, 8);
    buttons->AddStretchSpacer();
    buttons->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL));
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    insert->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Insert(); });
    names_.List()->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Insert(); });
    Bind(wxEVT_BUTTON, &FormulaDialog::OnOk, this, wxID_OK);
    text_->SetFocus();
    text_->SetInsertionPointEnd();
}

// The name goes in at the insertion point, and the focus returns to the formula so that typing
// continues there.
void FormulaDialog::Insert() {
    const wxString name = names_.Selected();
    if (name.empty())
        return;
    text_->WriteText(name);
    text_->SetFocus();
}

// Parses the text only to check it: the Formula object is dropped and the text itself is the
// result. On an error the dialog stays open and formula_ is unchanged.
void FormulaDialog::OnOk(wxCommandEvent&) {
    const wxString text = text_->GetValue();
    reportlib::Formula formula;
    wxString error;
    // Names must match exactly here, case included, unlike in the filter.
    const auto known = [this](const wxString& name) {
        if (std::find(sums_.begin(), sums_.end(), name) != sums_.end())
            return true;
        return std::any_of(declared_.begin(), declared_.end(),
                           [&](const DeclaredName& declared) { return declared.name == name; });
    };
    if (!formula.Parse(text, known, error)) {
        AfxMessageBox("The formula has an error:\n" + error, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    formula_ = text;
    EndModal(wxID_OK);
}

} // namespace reportdesigner
