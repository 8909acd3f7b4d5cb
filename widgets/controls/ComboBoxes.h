#pragma once
// Combo boxes of the dialogs: one that completes what the user types with the first entry that
// begins with it, the same with completion switched off by Backspace and Delete until the next
// other key (the flat combo box), and a list of the screen's font names, each entry drawn in its
// own face.
#include <wx/combobox.h>
#include <wx/odcombo.h>

class CAutoCompleteCbo : public wxComboBox {
public:
    CAutoCompleteCbo() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                const wxArrayString& choices = wxArrayString(), long style = wxCB_DROPDOWN);

    // The edit text changed by the user: complete it with the first matching entry and select
    // the completed tail, so the next key replaces it.
    void OnEditUpdate();

protected:
    virtual bool CompletionEnabled() const { return true; }

private:
    bool m_completing = false;
};

class CFlatComboBox : public CAutoCompleteCbo {
public:
    CFlatComboBox() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                const wxArrayString& choices = wxArrayString(), long style = wxCB_DROPDOWN);

    // A key press: completion goes off for Backspace and Delete, on for any other key.
    void OnKeyPressed(int keyCode);
    bool IsAutoComplete() const { return m_autoComplete; }

protected:
    bool CompletionEnabled() const override { return m_autoComplete; }

private:
    bool m_autoComplete = true;
};

class CFontCombo : public wxOwnerDrawnComboBox {
public:
    // Style 0 lists the font names in their own faces; any other style is a plain list.
    explicit CFontCombo(int style = 0) : m_style(style) {}
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // Empties the list and adds the face name of every scalable font of the screen.
    void FillFonts();
    bool IsFilled() const { return m_filled; }
    // The selected entry's font at 9 points; the index, -1 when nothing is selected.
    int GetSelectedFont(wxFont& font) const;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;

private:
    int m_style;
    bool m_filled = false;
};
