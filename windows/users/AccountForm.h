#pragma once
// CAccountForm: the layout the account dialogs share (the login, the password dialog, the user
// editor): their picture as the window's icon, labelled entries in two columns spaced in the
// dialog's units, and the dialog's default button beside Cancel.
#include <functional>
#include <wx/string.h>

class wxButton;
class wxDialog;
class wxFlexGridSizer;
class wxStdDialogButtonSizer;
class wxTextCtrl;

namespace users {

class CAccountForm {
public:
    explicit CAccountForm(wxDialog& dialog);

    // The gap between the form's parts: 4 dialog units.
    int Gap() const { return m_gap; }
    // A label and its entry, `widthUnits` dialog units wide (-1: its own width), in the next row.
    wxTextCtrl* AddEntry(int labelId, const wxString& label, int entryId, int widthUnits, long style = 0);
    wxFlexGridSizer* Entries() const { return m_entries; }
    // The default button, which runs `onClick`, beside Cancel.
    wxStdDialogButtonSizer* MakeButtons(wxButton*& affirmative, int id, const wxString& label,
                                        std::function<void()> onClick);

private:
    wxDialog& m_dialog;
    int m_gap;
    wxFlexGridSizer* m_entries;
};

} // namespace users
