/*
 * Moves values between a dialog's controls and its variables, in the direction the exchange
 * object's flag gives. Each DDX routine first prepares its control, which the exchange remembers
 * as the last one; a text that cannot be read brings up a message and then Fail, which focuses
 * that control and leaves by an exception. Values are parsed into locals first, so a refused field
 * keeps its old value while the fields before it are already stored. Length checks rely on the
 * same remembered control and so follow the exchange of their field.
 */
#include "platform/ui/wx/DataExchange.h"

#include "platform/ole/LocaleNumbers.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/wx/WxDates.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <unordered_map>
#include <wx/utils.h>

namespace {

// The framework's messages of the exchange.
constexpr unsigned int kParseInt = 61712;
constexpr unsigned int kParseStringSize = 61716;
constexpr unsigned int kParseDateTime = 61720;
constexpr unsigned int kParseCurrency = 61721;

// wxTextEntry is no wxWindow but a second base of the edit classes, so the way to it leads through
// the concrete control. Null for a static, another control or a null window.
wxTextEntry* AsTextEntry(wxWindow* window) {
    if (auto* text = dynamic_cast<wxTextCtrl*>(window))
        return text;
    if (auto* combo = dynamic_cast<wxComboBox*>(window))
        return combo;
    return nullptr;
}

wxString WindowText(wxWindow* window) {
    if (wxTextEntry* entry = AsTextEntry(window))
        return entry->GetValue();
    return window ? window->GetLabel() : wxString();
}

void SetWindowText(wxWindow* window, const wxString& text) {
    if (wxTextEntry* entry = AsTextEntry(window))
        entry->SetValue(text); // a validating edit formats it on the way in
    else if (window)
        window->SetLabel(text);
}

// The whole text must be a decimal number that fits a long: " 12 " gives 12, while "12a" and an
// empty text are refused.
bool ParseWhole(const wxString& text, long& value) {
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    return !trimmed.empty() && trimmed.ToLong(&value);
}

} // namespace

wxWindow* CDataExchange::PrepareCtrl(int id) {
    m_lastControl = m_pDlgWnd ? m_pDlgWnd->FindWindow(id) : nullptr;
    m_lastControlIsEdit = false;
    return m_lastControl;
}

wxWindow* CDataExchange::PrepareEditCtrl(int id) {
    PrepareCtrl(id);
    // Set after PrepareCtrl, which clears the flag for controls that have no text to select.
    m_lastControlIsEdit = true;
    return m_lastControl;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_lastControl) {
        m_lastControl->SetFocus();
        // Selecting the refused text lets the user's next typing replace it.
        if (m_lastControlIsEdit)
            if (wxTextEntry* entry = AsTextEntry(m_lastControl))
                entry->SelectAll();
    }
    throw CDataExchangeFailure{};
}

void DDX_Text(CDataExchange* pDX, int id, wxString& value) {
    wxWindow* control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(control);
    else
        SetWindowText(control, value);
}

void DDX_Text(CDataExchange* pDX, int id, long& value) {
    wxWindow* control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        SetWindowText(control, wxString::Format("%ld", value));
        return;
    }
    long read = 0;
    if (!ParseWhole(WindowText(control), read)) {
        // The message comes before Fail, since Fail throws and nothing after it runs.
        AfxMessageBox(kParseInt, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = read;
}

// Goes through the long version, which prepares the control and refuses what is no number. Where
// long has 64 bits, 3000000000 passes there but exceeds INT_MAX (2147483647), so the range is
// checked before narrowing.
void DDX_Text(CDataExchange* pDX, int id, int& value) {
    long wide = value;
    DDX_Text(pDX, id, wide);
    if (pDX->m_bSaveAndValidate) {
        if (wide < INT_MIN || wide > INT_MAX) {
            AfxMessageBox(kParseInt, MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        value = static_cast<int>(wide);
    }
}

void DDX_Text(CDataExchange* pDX, int id, COleCurrency& value) {
    wxWindow* control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        SetWindowText(control, value.Format());
        return;
    }
    const wxString text = ole::WithoutMoneySigns(WindowText(control));
    // Tested after the money signs are taken off, so a text that has nothing left without them
    // also counts as null.
    if (text.empty()) {
        value = COleCurrency::Null();
        return;
    }
    COleCurrency read;
    if (!read.ParseCurrency(text)) {
        AfxMessageBox(kParseCurrency, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = read;
}

void DDX_Text(CDataExchange* pDX, int id, COleDateTime& value) {
    wxWindow* control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        SetWindowText(control, value.GetStatus() == COleDateTime::valid ? value.Format() : wxString());
        return;
    }
    wxString text = WindowText(control);
    text.Trim(true).Trim(false);
    if (text.empty()) {
        value = COleDateTime::Null();
        return;
    }
    COleDateTime read;
    if (!read.ParseDateTime(text)) {
        AfxMessageBox(kParseDateTime, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = read;
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int id, COleDateTime& value) {
    auto* picker = dynamic_cast<wxDatePickerCtrl*>(pDX->PrepareCtrl(id));
    // Without a picker of this id the variable stays as it is, whereas the text routines read a
    // missing control as empty.
    if (!picker)
        return;
    if (pDX->m_bSaveAndValidate) {
        // A field whose typed text is no date says so itself (its validation) and is not stored.
        if (!picker->Validate())
            pDX->Fail();
        const wxDateTime shown = picker->GetValue();
        value = shown.IsValid() ? FromWxDate(shown) : COleDateTime::Null();
        return;
    }
    const wxDateTime date = ToWxDate(value);
    // A picker without wxDP_ALLOWNONE cannot take an invalid date, so it keeps the date it shows.
    if (date.IsValid() || picker->HasFlag(wxDP_ALLOWNONE))
        picker->SetValue(date);
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    auto* box = dynamic_cast<wxCheckBox*>(pDX->PrepareCtrl(id));
    if (!box)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = box->Is3State() ? static_cast<int>(box->Get3StateValue()) : (box->GetValue() ? 1 : 0);
        return;
    }
    // A three-state box takes 0 to 2 and shows anything else as cleared. A two-state box checks
    // for any value but 0, so a loaded 2 is saved back as 1.
    if (box->Is3State())
        box->Set3StateValue(static_cast<wxCheckBoxState>(value < 0 || value > 2 ? 0 : value));
    else
        box->SetValue(value != 0);
}

void DDX_CBString(CDataExchange* pDX, int id, wxString& value) {
    wxWindow* control = pDX->PrepareEditCtrl(id);
    auto* combo = dynamic_cast<wxComboBox*>(control);
    if (pDX->m_bSaveAndValidate) {
        value = WindowText(control);
        return;
    }
    if (!combo) {
        SetWindowText(control, value);
        return;
    }
    // The first match in list order wins: "box" selects an entry "Boxes", and saving then reads
    // the entry's full text back.
    const wxString lower = value.Lower();
    for (unsigned int i = 0; i < combo->GetCount(); ++i) {
        if (combo->GetString(i).Lower().StartsWith(lower)) {
            combo->SetSelection(static_cast<int>(i));
            return;
        }
    }
    combo->SetValue(value);
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
    // Combo boxes, choices and list boxes share the wxItemContainer base, so one routine serves
    // them all.
    auto* items = dynamic_cast<wxItemContainer*>(pDX->PrepareCtrl(id));
    if (!items)
        return;
    if (pDX->m_bSaveAndValidate)
        index = items->GetSelection();
    else
        items->SetSelection(index);
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index) {
    DDX_CBIndex(pDX, id, index);
}

// Call it right after the field's DDX routine: saving checks the variable that routine has just
// filled, and both Fail and the typing limit act on the control it prepared last.
void DDV_MaxChars(CDataExchange* pDX, const wxString& value, int maxChars) {
    if (pDX->m_bSaveAndValidate) {
        if (static_cast<int>(value.length()) > maxChars) {
            AfxMessageBox(FormatStringResource(kParseStringSize, wxString::Format("%d", maxChars)),
                          MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        return;
    }
    LimitTextLength(pDX->m_lastControl, maxChars);
}

void LimitTextLength(wxWindow* control, int maxChars) {
    auto* text = dynamic_cast<wxTextCtrl*>(control);
    if (!text || !text->IsMultiLine()) {
        if (wxTextEntry* entry = AsTextEntry(control))
            entry->SetMaxLength(static_cast<unsigned long>(maxChars));
        return;
    }
    // The limit lives with the edit, so that loading the page again does not bind it twice.
    static std::unordered_map<wxTextCtrl*, int> limits;
    const bool bound = limits.count(text) != 0;
    // Stored before the early return, so a repeated call changes the limit that the handler
    // already bound reads.
    limits[text] = maxChars;
    if (bound)
        return;
    // With a limit of 5, a paste that makes the text "abcdefg" leaves "abcde" and rings the bell.
    // A limit of 0 or less lets everything through.
    text->Bind(wxEVT_TEXT, [text](wxCommandEvent& event) {
        event.Skip();
        const auto found = limits.find(text);
        if (found == limits.end() || found->second <= 0)
            return;
        const wxString value = text->GetValue();
        if (static_cast<int>(value.length()) > found->second) {
            // ChangeValue sends no text event, unlike SetValue, so the handler does not call
            // itself.
            text->ChangeValue(value.Left(static_cast<size_t>(found->second)));
            text->SetInsertionPointEnd();
            wxBell();
        }
    });
    // The map is keyed by address. If the entry stayed, a later edit created at the same address
    // would count as bound and get no handler.
    text->Bind(wxEVT_DESTROY, [text](wxWindowDestroyEvent& event) {
        if (event.GetWindow() == text)
            limits.erase(text);
        event.Skip();
    });
}
