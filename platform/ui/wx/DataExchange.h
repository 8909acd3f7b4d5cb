#pragma once
// Dialog data exchange: a dialog or page lists its controls and their values in one
// DoDataExchange(CDataExchange*) routine that both loads the controls (m_bSaveAndValidate
// false) and saves and validates them (true). The first field that fails shows the framework's
// message, puts the focus on its control and ends the exchange (Fail), so nothing after it is
// stored.
#include <wx/string.h>

class COleCurrency;
class COleDateTime;
class wxWindow;
class wxTextEntry;

class CDataExchange {
public:
    CDataExchange(wxWindow* dialog, bool saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    // The control of an id in the dialog; null when it has none.
    wxWindow* PrepareCtrl(int id);
    wxWindow* PrepareEditCtrl(int id);
    // Ends the exchange: the last prepared control gets the focus (the caller has shown the
    // message), and UpdateData answers false.
    [[noreturn]] void Fail();

    wxWindow* m_pDlgWnd;
    bool m_bSaveAndValidate;
    wxWindow* m_lastControl = nullptr;
    bool m_lastControlIsEdit = false;
};

// What Fail throws; caught by UpdateData.
struct CDataExchangeFailure {};

// Runs a dialog's exchange; false when a field failed.
template <class Dialog> bool UpdateDialogData(Dialog& dialog, wxWindow* window, bool saveAndValidate) {
    CDataExchange dx(window, saveAndValidate);
    try {
        dialog.DoDataExchange(&dx);
    } catch (const CDataExchangeFailure&) {
        return false;
    }
    return true;
}

// Text of an edit, a combo box's edit or a static.
void DDX_Text(CDataExchange* pDX, int id, wxString& value);
// A whole number: "Enter an integer." when the text is none.
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, long& value);
// Money: loading shows the amount in the user's locale (a validating currency edit formats it
// on the way in), saving reads it back with or without the locale's currency symbol and group
// separators; "Enter a currency." when the text is none. An empty text is a null amount.
void DDX_Text(CDataExchange* pDX, int id, COleCurrency& value);
// A date and/or time in the user's locale: "Enter a date and/or time." when the text is none.
// An empty text is a null date, and a null date shows as an empty text.
void DDX_Text(CDataExchange* pDX, int id, COleDateTime& value);
// The date of a date picker: a picker that shows no date (its none state) saves a null date,
// and a null or invalid date shows none.
void DDX_DateTimeCtrl(CDataExchange* pDX, int id, COleDateTime& value);
// A check box: 0 cleared, 1 checked, 2 undetermined.
void DDX_Check(CDataExchange* pDX, int id, int& value);
// The edit text of a combo box; loading selects the first entry that begins with the text
// (without regard to case) or, without one, sets the text.
void DDX_CBString(CDataExchange* pDX, int id, wxString& value);
// The index of a combo box's or list box's selection (-1 for none).
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
void DDX_LBIndex(CDataExchange* pDX, int id, int& index);
// Limits typing in an edit or a combo box's edit to that many characters. A multi-line edit,
// which the toolkit cannot limit, drops what goes beyond the limit as it is typed or pasted.
void LimitTextLength(wxWindow* control, int maxChars);
// The longest text: limits typing when loading, refuses a longer text when saving with
// "Enter no more than %1 characters.".
void DDV_MaxChars(CDataExchange* pDX, const wxString& value, int maxChars);
