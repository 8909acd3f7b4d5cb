/*
 * Builds a bordered strip with an icon and bold text side by side, in the system's tooltip
 * colours. It starts with an information icon and a text from the string table, and SetCaption
 * later replaces both in the same two child controls.
 */
#include "windows/mainframe/CaptionBar.h"

#include "windows/mainframe/CommandIds.h"
#include "platform/ui/StringTable.h"

#include <wx/artprov.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {
constexpr unsigned int IDS_CAPTION_BAR_TEXT = 114;
constexpr unsigned int IDS_CAPTION_BAR_TOOLTIP = 2129;
} // namespace

CCaptionBar::CCaptionBar(wxWindow* parent) : wxPanel(parent, command_ids::ToToolkit(kId), wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    m_icon = new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MENU));
    m_icon->SetToolTip(LoadStringResource(IDS_CAPTION_BAR_TOOLTIP));
    m_text = new wxStaticText(this, wxID_ANY, LoadStringResource(IDS_CAPTION_BAR_TEXT));
    m_text->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    wxFont font = m_text->GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    m_text->SetFont(font);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_icon, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    // Proportion 1 gives the text all the width the icon leaves.
    sizer->Add(m_text, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    SetSizer(sizer);
}

void CCaptionBar::SetCaption(const wxString& text, const wxBitmap& icon) {
    m_icon->SetBitmap(icon.IsOk() ? icon : wxNullBitmap);
    // A hidden child takes no room in the sizer, so the Layout below moves the text to the left
    // edge, or back when an icon returns.
    m_icon->Show(icon.IsOk());
    m_text->SetLabel(text);
    Layout();
    Refresh();
}

wxString CCaptionBar::GetCaption() const {
    return m_text->GetLabel();
}
