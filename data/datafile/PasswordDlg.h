#pragma once
// The password prompt of a protected data file. It asks through the prompt layer, which shows
// a masked text entry in the program and lets tests answer.
#include <wx/string.h>

class CPasswordDlg {
public:
    CPasswordDlg() = default;
    // IDOK when the user confirmed (m_strPassword then holds the typed text), IDCANCEL otherwise.
    int DoModal();

    wxString m_strPassword;
};
