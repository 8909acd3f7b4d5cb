#pragma once
// The caption bar above the list: the icon and title of the node whose records the list shows.
#include "resources/menus/CommandIds.h"

#include <wx/panel.h>

class wxStaticBitmap;
class wxStaticText;

class CCaptionBar : public wxPanel {
public:
    static constexpr int kId = cmd::ID_VIEW_CAPTION_BAR;
    explicit CCaptionBar(wxWindow* parent);
    // The text, left aligned after the icon; an invalid bitmap leaves no icon.
    void SetCaption(const wxString& text, const wxBitmap& icon);
    wxString GetCaption() const;

private:
    wxStaticBitmap* m_icon = nullptr;
    wxStaticText* m_text = nullptr;
};
