// Mnemonics of their own in a dialog whose texts share letters (as templates and the user's
// captions make them): as it opens, every entry in sight underlines a letter no other entry in
// sight has, the buttons and the first of the others keep theirs, the rest move to a free letter
// of their text (or lose the mark), and Alt and the moved letter reaches the entry's field. Each
// tab page keeps clear of the buttons, not of the other page.
#include "platform/ui/wx/FieldLabels.h"
#include "platform/ui/wx/Mnemonics.h"

#include "tests/support/Screenshot.h"
#include "tests/support/gui/Mnemonics.h"
#include "tests/support/gui/UiInput.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace testing_support;

namespace {

enum { kCategory = 100, kCost, kCount, kColour, kNotes, kCase, kOther = 200 };

wxStaticText* Row(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, int id) {
    auto* text = new wxStaticText(parent, wxID_ANY, label);
    grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(parent, id), 1, wxEXPAND);
    return text;
}

class SharedLettersDialog : public wxDialog {
public:
    SharedLettersDialog() : wxDialog(nullptr, wxID_ANY, "Shared letters") {
        auto* outer = new wxBoxSizer(wxVERTICAL);
        auto* book = new wxNotebook(this, wxID_ANY);
        auto* first = new wxPanel(book);
        auto* grid = new wxFlexGridSizer(2, 4, 6);
        category = Row(first, grid, "&Category:", kCategory); // Cancel has C
        cost = Row(first, grid, "&Cost:", kCost);
        count = Row(first, grid, "&Count:", kCount);
        colour = Row(first, grid, "C&olour:", kColour);         // OK has O
        caseBox = new wxCheckBox(first, kCase, "&Case && cover");
        grid->Add(caseBox);
        grid->AddSpacer(0);
        // Every letter of it is taken before it comes.
        full = Row(first, grid, "&Cola:", kNotes);
        first->SetSizer(grid);
        book->AddPage(first, "First");
        auto* second = new wxPanel(book);
        auto* secondGrid = new wxFlexGridSizer(2, 4, 6);
        other = Row(second, secondGrid, "&Category:", kOther);
        second->SetSizer(secondGrid);
        book->AddPage(second, "Second");
        outer->Add(book, 1, wxEXPAND | wxALL, 8);
        outer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
        SetSizerAndFit(outer);
    }

    wxStaticText *category, *cost, *count, *colour, *full, *other;
    wxCheckBox* caseBox;
};

} // namespace

TEST(MnemonicsInput, EveryEntryInSightHasALetterOfItsOwnAndReachesItsField) {
    SharedLettersDialog dialog;
    ASSERT_TRUE(ShowAndActivate(dialog));
    ASSERT_TRUE(WaitUntil([&] { return SharedMnemonics(dialog).empty(); })) << SharedMnemonics(dialog);
    // The buttons keep theirs; the first of the rest keeps its letter where it is free.
    const struct {
        wxWindow* entry;
        const char* label;
    } cases[] = {{dialog.category, "C&ategory:"}, {dialog.cost, "Co&st:"},
                 {dialog.count, "Co&unt:"},      {dialog.colour, "Co&lour:"},
                 {dialog.caseBox, "Cas&e && cover"}, {dialog.full, "Cola:"},
                 {dialog.other, "C&ategory:"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.entry->GetLabel(), c.label);
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), "&Cancel");
    SaveScreenshot(dialog, "mnemonics-shared-letters.png");
    // The moved letters reach their fields.
    for (const auto& [key, id] : {std::pair{'a', kCategory}, {'s', kCost}, {'u', kCount}, {'l', kColour}}) {
        dialog.FindWindow(kNotes)->SetFocus();
        WaitForIdle();
        PressMnemonic(key);
        EXPECT_TRUE(WaitUntil([&, id = id] { return HasFocusWithin(*dialog.FindWindow(id)); })) << key;
    }
    dialog.Hide();
}
