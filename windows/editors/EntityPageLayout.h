#pragma once
// What the General pages of the employee and vehicle sheets are built of: labelled fields in
// titled groups, drop-down lists whose entries carry a key, and the refresh of the item list's
// rows after a record they show was changed.
#include <wx/string.h>

class wxFlexGridSizer;
class wxItemContainer;
class wxSizer;
class wxTextCtrl;
class wxWindow;

namespace entity_layout {

// A group of label-and-control rows, in a titled box (no box for an empty title). Controls are
// made on Box().
class FieldGroup {
public:
    FieldGroup(wxWindow* page, const wxString& title);
    wxWindow* Box() const { return m_box; }
    wxSizer* Sizer() const { return m_sizer; }
    // A row; a hidden row is made and exchanged but never shown.
    void Add(const wxString& label, wxWindow* control, bool hidden = false);
    wxTextCtrl* AddEdit(const wxString& label, int id, long style = 0, int lines = 1);

private:
    wxWindow* m_box;
    wxSizer* m_sizer;
    wxFlexGridSizer* m_grid;
};

// Stops typing into an edit (or a combo box's edit) at that many characters. Unlike the
// toolkit's own limit it never cuts a text that is set or already stored: a longer stored
// text is shown and kept whole.
void LimitTyping(wxWindow* control, int maxChars);
// Selects the first entry whose key is `data`; the selection stays when none has it.
void SelectByData(wxItemContainer& control, long data);
// The key of the selected entry, or `none`.
long SelectedData(const wxItemContainer& control, long none);
// The item list draws its rows again from the data file (they may show the changed record).
void RefreshItemListRows();

} // namespace entity_layout
