/*
 * Asks for the data file's password in a masked prompt.
 */
#include "data/datafile/PasswordDlg.h"

#include "platform/ui/Prompt.h"

namespace {
const char* const kCaption = "Enter Password";
const char* const kPrompt =
    "The Stowly data file (ASSETS.MDB) has been password protected.  Enter the Password below.";
} // namespace

int CPasswordDlg::DoModal() {
    // The prompt edits a copy, so cancelling leaves m_strPassword as it was.
    wxString text = m_strPassword;
    if (!ui::UserInterface().AskText(kPrompt, kCaption, true, text))
        return IDCANCEL;
    m_strPassword = text;
    return IDOK;
}
