#include "widgets/controls/ComboBoxes.h"

#include <wx/dc.h>
#include <wx/fontenum.h>
#include <wx/settings.h>

// ---- CAutoCompleteCbo ----

bool CAutoCompleteCbo::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                              const wxSize& size, const wxArrayString& choices, long style) {
    if (!wxComboBox::Create(parent, id, value, pos, size, choices, style))
        return false;
    // The completion changes the text, so it runs after the change the user made.
    Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        event.Skip();
        if (!m_completing)
            CallAfter([this] { OnEditUpdate(); });
    });
    return true;
}

void CAutoCompleteCbo::OnEditUpdate() {
    if (!CompletionEnabled() || m_completing)
        return;
    const wxString typed = GetValue();
    const long n = static_cast<long>(typed.length());
    const wxString lower = typed.Lower();
    m_completing = true;
    int match = wxNOT_FOUND;
    if (!typed.empty())
        for (unsigned int i = 0; i < GetCount(); ++i)
            if (GetString(i).Lower().StartsWith(lower)) {
                match = static_cast<int>(i);
                break;
            }
    if (match != wxNOT_FOUND) {
        wxComboBox::SetSelection(match);
        ChangeValue(GetString(match));
    } else if (GetValue() != typed) {
        ChangeValue(typed);
    }
    wxComboBox::SetSelection(n, -1L);
    m_completing = false;
}

// ---- CFlatComboBox ----

bool CFlatComboBox::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                           const wxSize& size, const wxArrayString& choices, long style) {
    if (!CAutoCompleteCbo::Create(parent, id, value, pos, size, choices, style))
        return false;
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        OnKeyPressed(event.GetKeyCode());
        event.Skip();
    });
    return true;
}

void CFlatComboBox::OnKeyPressed(int keyCode) {
    m_autoComplete = !(keyCode == WXK_DELETE || keyCode == WXK_BACK || keyCode == WXK_NUMPAD_DELETE);
}

// ---- CFontCombo ----

bool CFontCombo::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
    if (!wxOwnerDrawnComboBox::Create(parent, id, wxString(), pos, size, wxArrayString(), wxCB_READONLY))
        return false;
    if (m_style == 0)
        CallAfter([this] {
            if (!m_filled)
                FillFonts();
        });
    return true;
}

void CFontCombo::FillFonts() {
    Clear();
    wxArrayString faces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    for (const wxString& face : faces)
        if (!face.StartsWith("@")) // vertical variants are no faces of their own
            Append(face);
    m_filled = true;
}

int CFontCombo::GetSelectedFont(wxFont& font) const {
    const int index = GetSelection();
    if (index == wxNOT_FOUND)
        return -1;
    font = wxFont(wxFontInfo(9).FaceName(GetString(index)));
    return index;
}

void CFontCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
    if (item < 0)
        return;
    // The text sits in the middle of its row, in the list as in the control's own box, which is
    // taller than a list row.
    if (m_style != 0) {
        const wxSize extent = dc.GetTextExtent(GetString(item));
        dc.DrawText(GetString(item), rect.x + 2, rect.y + (rect.height - extent.y) / 2);
        return;
    }
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
    dc.SetTextForeground(
        wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
    // Every entry in its own face at 9 points, whatever the face's stored size.
    dc.SetFont(wxFont(wxFontInfo(9).FaceName(GetString(item))));
    const wxSize extent = dc.GetTextExtent(GetString(item));
    dc.DrawText(GetString(item), rect.x + 2, rect.y + (rect.height - extent.y) / 2);
}

wxCoord CFontCombo::OnMeasureItem(size_t) const {
    // 14 pixels at 96 dots per inch, more on a finer screen.
    return std::max(14, FromDIP(18));
}
