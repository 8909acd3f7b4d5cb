#include "platform/ui/wx/Mnemonics.h"

#include <algorithm>
#include <set>
#include <vector>
#include <wx/anybutton.h>
#include <wx/bookctrl.h>
#include <wx/control.h>
#include <wx/stockitem.h>
#include <wx/window.h>

namespace ui {

namespace {

using Letters = std::set<wxUniChar>;

wxUniChar Folded(wxUniChar c) {
    return wxUniChar(wxTolower(c));
}

// The label as the toolkit shows it: a button of a stock id with the stock text ("Cancel") shows
// the toolkit's own button, which underlines a letter of its own.
wxString ShownLabel(const wxControl& control) {
    const wxString label = control.GetLabel();
    if (dynamic_cast<const wxAnyButton*>(&control) && wxIsStockID(control.GetId()) &&
        wxIsStockLabel(control.GetId(), label))
        return wxGetStockLabel(control.GetId(), wxSTOCK_WITH_MNEMONIC);
    return label;
}

// The index in the shown text of the label's first marked letter, -1 for none; the shown text
// (without the marks, "&&" as "&") into `text`. Unlike the toolkit's own finder it takes a
// label with more than one mark, which some older texts have, without complaint.
int MarkedLetter(const wxString& label, wxString* text = nullptr) {
    int at = -1;
    wxString shown;
    for (size_t i = 0; i < label.length(); ++i) {
        if (label[i] != '&') {
            shown += label[i];
            continue;
        }
        if (i + 1 < label.length() && label[i + 1] == '&') {
            shown += '&';
            ++i;
        } else if (at < 0 && i + 1 < label.length()) {
            at = static_cast<int>(shown.length());
        }
    }
    if (text)
        *text = shown;
    return at;
}

// The entries with a mnemonic among the windows in `window`, in the order they were made;
// the tab pages' own entries are left out when `books` is given, which gets their book controls.
void Collect(wxWindow& window, std::vector<wxControl*>& entries, std::vector<wxBookCtrlBase*>* books) {
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(child); book && books) {
            books->push_back(book);
            continue;
        }
        if (auto* control = dynamic_cast<wxControl*>(child))
            if (MarkedLetter(ShownLabel(*control)) >= 0)
                entries.push_back(control);
        Collect(*child, entries, books);
    }
}

// Buttons first: they are the same in every dialog, and the user knows their letters.
void ButtonsFirst(std::vector<wxControl*>& entries) {
    std::stable_partition(entries.begin(), entries.end(),
                          [](wxControl* entry) { return dynamic_cast<wxAnyButton*>(entry) != nullptr; });
}

void Separate(const std::vector<wxControl*>& entries, Letters& taken) {
    for (wxControl* entry : entries) {
        const wxString label = ShownLabel(*entry);
        wxString text;
        const int at = MarkedLetter(label, &text);
        if (at < 0 || at >= static_cast<int>(text.length()))
            continue;
        if (taken.insert(Folded(text[at])).second)
            continue;
        // The first letter or digit of the text that no entry before it has.
        int free = -1;
        for (size_t i = 0; i < text.length() && free < 0; ++i)
            if (wxIsalnum(text[i]) && !taken.count(Folded(text[i])))
                free = static_cast<int>(i);
        wxString marked = wxControl::EscapeMnemonics(text.Left(free < 0 ? text.length() : free));
        if (free >= 0) {
            taken.insert(Folded(text[free]));
            marked += "&" + wxControl::EscapeMnemonics(text.Mid(free));
        }
        entry->SetLabel(marked);
    }
}

// The letters of the window's entries outside its tab pages, separated first.
Letters SeparateAround(wxWindow& window, std::vector<wxBookCtrlBase*>* books) {
    std::vector<wxControl*> entries;
    Collect(window, entries, books);
    ButtonsFirst(entries);
    Letters taken;
    Separate(entries, taken);
    return taken;
}

void SeparatePage(wxWindow& page, const Letters& around) {
    std::vector<wxControl*> entries;
    std::vector<wxBookCtrlBase*> books;
    Collect(page, entries, &books);
    ButtonsFirst(entries);
    Letters taken = around;
    Separate(entries, taken);
    for (wxBookCtrlBase* book : books)
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            SeparatePage(*book->GetPage(i), taken);
}

} // namespace

void SeparateMnemonics(wxWindow& window) {
    std::vector<wxBookCtrlBase*> books;
    const Letters around = SeparateAround(window, &books);
    for (wxBookCtrlBase* book : books)
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            SeparatePage(*book->GetPage(i), around);
}

void SeparatePageMnemonics(wxWindow& page, wxWindow& around) {
    std::vector<wxBookCtrlBase*> books; // the page's own book among them
    SeparatePage(page, SeparateAround(around, &books));
}

} // namespace ui
