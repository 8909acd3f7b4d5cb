/*
 * Puts the common parts of an account dialog onto the dialog passed in: the constructor sets the
 * icons and starts a two-column grid, AddEntry fills it a row at a time, and MakeButtons builds
 * the button row. The grid and the button row are left for the caller to place in its own sizer.
 */
#include "windows/users/AccountForm.h"

#include "windows/users/UserIcon.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace users {

CAccountForm::CAccountForm(wxDialog& dialog)
    : m_dialog(dialog), m_gap(dialog.ConvertDialogToPixels(wxSize(4, 4)).x),
      m_entries(new wxFlexGridSizer(2, m_gap, m_gap * 2)) {
    dialog.SetIcons(UserAccountsIcon());
    m_entries->AddGrowableCol(1);
}

wxTextCtrl* CAccountForm::AddEntry(int labelId, const wxString& label, int entryId, int widthUnits,
                                   long style) {
    m_entries->Add(new wxStaticText(&m_dialog, labelId, label), 0, wxALIGN_CENTRE_VERTICAL);
    // A width of -1 leaves the size to the control; otherwise only the width is converted and the
    // height stays the default.
    const wxSize size =
        widthUnits < 0 ? wxDefaultSize : wxSize(m_dialog.ConvertDialogToPixels(wxSize(widthUnits, -1)).x, -1);
    auto* entry = new wxTextCtrl(&m_dialog, entryId, wxString(), wxDefaultPosition, size, style);
    m_entries->Add(entry, 1, wxEXPAND);
    return entry;
}

wxStdDialogButtonSizer* CAccountForm::MakeButtons(wxButton*& affirmative, int id, const wxString& label,
                                                  std::function<void()> onClick) {
    auto* buttons = new wxStdDialogButtonSizer;
    affirmative = new wxButton(&m_dialog, id, label);
    affirmative->SetDefault();
    // The event is not skipped, so onClick has to end the dialog itself.
    affirmative->Bind(wxEVT_BUTTON, [onClick = std::move(onClick)](wxCommandEvent&) { onClick(); });
    buttons->SetAffirmativeButton(affirmative);
    buttons->AddButton(new wxButton(&m_dialog, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    return buttons;
}

} // namespace users
