#pragma once
// A plain edit for decimal numbers with a fixed count of decimal places: refuses characters that
// would not give a well-formed number, keeps the value as a double and shows it formatted when
// the focus leaves it.
#include "widgets/controls/model/NumEditRules.h"

#include <wx/textctrl.h>

// The edit window is a wxTextCtrl the object makes and drives (its value is a number, not the
// text control's string).
class CNumEdit {
public:
    CNumEdit();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    wxTextCtrl* GetWindow() const { return m_window; }

    void SetValue(double value);
    double GetValue() const { return m_value; }
    const wxString& GetText() const { return m_text; }
    // Stores the settings and the value's text; the window shows it at the next focus.
    void SetParams(double value, int decimals, bool minusAllowed);
    void Setup(double value, int decimals, bool minusAllowed);

    // The focus leaves: the text is read as the value and shown formatted.
    void ParseText();
    void UpdateText();

private:
    void OnChar(wxKeyEvent& event);

    wxTextCtrl* m_window = nullptr;
    double m_value = 0;
    CNumEditRules m_rules;
    wxString m_text;
};
