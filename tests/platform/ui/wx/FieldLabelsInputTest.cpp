// Labels tied to their fields in a dialog built as the program's dialogs are (each field made
// before its label, which left every mnemonic on the field of the next row): Alt and a label's
// letter puts the focus into the label's own field, whatever kind of control it is, and the
// field's accessible name is its own label, also after the label is renamed. A label that
// names no field (a value beside its caption, a unit after an edit) is tied to nothing.
#include "platform/ui/wx/FieldLabels.h"

#include "tests/support/Screenshot.h"
#include "tests/support/gui/Mnemonics.h"
#include "tests/support/gui/UiInput.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace testing_support;

namespace {

enum { kName = 100, kKind, kNotes, kBought, kCode, kPrice, kProfit, kCheck };

// Each field first, then its label: the order in which the arguments of one call are made.
class FieldsFirstDialog : public wxDialog {
public:
    FieldsFirstDialog() : wxDialog(nullptr, wxID_ANY, "Fields first") {
        auto* outer = new wxBoxSizer(wxVERTICAL);
        auto* grid = new wxFlexGridSizer(2, 4, 6);
        grid->AddGrowableCol(1, 1);
        Row(grid, new wxTextCtrl(this, kName), "&Name:");
        Row(grid, new wxComboBox(this, kKind), "&Kind:");
        Row(grid, new wxDatePickerCtrl(this, kBought), "&Bought:");
        // A field with its button beside it.
        auto* code = new wxTextCtrl(this, kCode);
        auto* check = new wxButton(this, kCheck, "Check");
        auto* codeRow = new wxBoxSizer(wxHORIZONTAL);
        codeRow->Add(code, 1, wxRIGHT, 4);
        codeRow->Add(check, 0);
        grid->Add(new wxStaticText(this, wxID_ANY, "Co&de:"), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(codeRow, 1, wxEXPAND);
        // An amount and its unit after it.
        auto* price = new wxTextCtrl(this, kPrice);
        auto* priceRow = new wxBoxSizer(wxHORIZONTAL);
        priceRow->Add(price, 1, wxRIGHT, 4);
        priceRow->Add(new wxStaticText(this, wxID_ANY, "per piece"), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxStaticText(this, wxID_ANY, "&Price:"), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(priceRow, 1, wxEXPAND);
        // A value shown beside its caption.
        auto* profit = new wxStaticText(this, kProfit, "12.50");
        grid->Add(new wxStaticText(this, wxID_ANY, "Profit:"), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(profit, 1, wxEXPAND);
        outer->Add(grid, 0, wxEXPAND | wxALL, 8);
        // A label above its field, in a group box.
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "More");
        auto* notes = new wxTextCtrl(box->GetStaticBox(), kNotes, wxString(), wxDefaultPosition,
                                     wxSize(-1, 60), wxTE_MULTILINE);
        box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, "No&tes:"), 0, wxALL, 2);
        box->Add(notes, 1, wxEXPAND | wxALL, 2);
        outer->Add(box, 1, wxEXPAND | wxALL, 8);
        outer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
        SetSizerAndFit(outer);
    }

private:
    void Row(wxFlexGridSizer* grid, wxWindow* field, const wxString& label) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(field, 1, wxEXPAND);
    }
};

wxString AccessibleName(GtkWidget* widget) {
    const char* name = atk_object_get_name(gtk_widget_get_accessible(widget));
    return name ? wxString::FromUTF8(name) : wxString();
}

// The accessible names of the field: its outer widget's and its focus widget's.
std::pair<wxString, wxString> NamesOf(wxWindow& field) {
    return {AccessibleName(field.GetHandle()), AccessibleName(field.GetConnectWidget())};
}

wxStaticText* LabelOf(wxWindow& dialog, const wxString& text) {
    std::vector<wxWindow*> windows(dialog.GetChildren().begin(), dialog.GetChildren().end());
    for (size_t i = 0; i < windows.size(); ++i) {
        if (auto* label = dynamic_cast<wxStaticText*>(windows[i]); label && label->GetLabel() == text)
            return label;
        for (wxWindow* child : windows[i]->GetChildren())
            windows.push_back(child);
    }
    return nullptr;
}

} // namespace

TEST(FieldLabelsInput, EachMnemonicFocusesTheFieldOfItsOwnLabel) {
    FieldsFirstDialog dialog;
    ASSERT_TRUE(ShowAndActivate(dialog));
    const struct {
        wxUniChar key;
        int field;
        const char* name;
    } cases[] = {{'n', kName, "Name:"},     {'k', kKind, "Kind:"},   {'b', kBought, "Bought:"},
                 {'d', kCode, "Code:"},     {'p', kPrice, "Price:"}, {'t', kNotes, "Notes:"}};
    for (const auto& c : cases) {
        wxWindow* field = dialog.FindWindow(c.field);
        ASSERT_NE(field, nullptr);
        // The focus starts elsewhere, so that the key has to move it.
        dialog.FindWindow(c.field == kName ? kNotes : kName)->SetFocus();
        WaitForIdle();
        PressMnemonic(c.key);
        EXPECT_TRUE(WaitUntil([&] { return HasFocusWithin(*field); }))
            << "Alt+" << wxString(c.key) << " went to "
            << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetId() : -1) << ", not " << c.field;
        EXPECT_EQ(NamesOf(*field), std::make_pair(wxString(c.name), wxString(c.name))) << c.name;
    }
    SaveScreenshot(dialog, "field-labels-fields-first.png");
    // Ties only to fields: a shown value and a unit after its amount name nothing, and the
    // button beside a field is not its field.
    EXPECT_EQ(ui::FieldOfLabel(*LabelOf(dialog, "Profit:")), nullptr);
    EXPECT_EQ(ui::FieldOfLabel(*LabelOf(dialog, "per piece")), nullptr);
    EXPECT_EQ(ui::FieldOfLabel(*LabelOf(dialog, "Co&de:")), dialog.FindWindow(kCode));
    EXPECT_EQ(AccessibleName(dialog.FindWindow(kCheck)->GetHandle()), "Check");
    dialog.Hide();
}

TEST(FieldLabelsInput, RenamedLabelRenamesItsFieldAndAScreenReaderSeesTheRelation) {
    FieldsFirstDialog dialog;
    ASSERT_TRUE(ShowAndActivate(dialog));
    wxStaticText* label = LabelOf(dialog, "&Kind:");
    ASSERT_NE(label, nullptr);
    wxWindow& kind = *dialog.FindWindow(kKind);
    // The caption the user gave the field.
    label->SetLabel("&Sort of thing:");
    WaitForIdle();
    EXPECT_EQ(NamesOf(kind), std::make_pair(wxString("Sort of thing:"), wxString("Sort of thing:")));
    dialog.FindWindow(kName)->SetFocus();
    WaitForIdle();
    PressMnemonic('s');
    EXPECT_TRUE(WaitUntil([&] { return HasFocusWithin(kind); }));
    // The widget that has the focus is labelled by the label, as the reader announces it.
    AtkRelationSet* relations = atk_object_ref_relation_set(gtk_widget_get_accessible(kind.GetConnectWidget()));
    AtkRelation* labelledBy = atk_relation_set_get_relation_by_type(relations, ATK_RELATION_LABELLED_BY);
    ASSERT_NE(labelledBy, nullptr);
    GPtrArray* targets = atk_relation_get_target(labelledBy);
    ASSERT_EQ(targets->len, 1u);
    EXPECT_EQ(g_ptr_array_index(targets, 0), gtk_widget_get_accessible(label->GetHandle()));
    g_object_unref(relations);
    dialog.Hide();
}
