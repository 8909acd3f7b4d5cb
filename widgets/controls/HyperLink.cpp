/*
 * A static text that acts as a link: it keeps a target, draws itself in one of two colours and
 * hands the target to an opener when clicked. The setters store their value and call ApplyLook or
 * FitWindowToText, which do nothing until the window exists, so they may be called before Create,
 * which then applies what was stored. OnClicked runs OpenUrl and turns its code into the visited
 * state or a message from ErrorText.
 */
#include "widgets/controls/HyperLink.h"

#include "platform/ui/Prompt.h"

#include <wx/utils.h>

namespace {

// One opener shared by all links, made on first use. While it is empty, OpenUrl falls back to the
// default browser.
CHyperLink::UrlOpener& Opener() {
    static CHyperLink::UrlOpener opener;
    return opener;
}

// OnClicked takes codes above 32 as success, so these two lie on either side of that limit; 31
// also selects the "no application associated" text in ErrorText.
constexpr int kOpened = 33;
constexpr int kNoAssociation = 31;

} // namespace

bool CHyperLink::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                        const wxSize& size, long style) {
    if (!wxGenericStaticText::Create(parent, id, label, pos, size, style))
        return false;
    // A URL set before Create wins over the label; with both empty, the link has neither text nor
    // target.
    if (m_url.empty())
        m_url = label;
    if (label.empty())
        SetLabel(m_url);
    SetCursor(wxCursor(wxCURSOR_ARROW));
    SetToolTip(m_url);
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { OnClicked(); });
    // The look comes before the fit, because the text is measured in the font that ApplyLook sets.
    ApplyLook();
    FitWindowToText();
    return true;
}

// Changes the target and its tooltip only; the visible label keeps its text.
void CHyperLink::SetURL(const wxString& url) {
    m_url = url;
    if (!GetHandle())
        return; // Create fits the window and sets the tooltip
    FitWindowToText();
    SetToolTip(url);
}

void CHyperLink::SetColors(const wxColour& link, const wxColour& visited) {
    m_linkColor = link;
    m_visitedColor = visited;
    ApplyLook();
}

void CHyperLink::SetVisited(bool visited) {
    m_visited = visited;
    ApplyLook();
}

void CHyperLink::SetUnderline(bool underline) {
    m_underline = underline;
    ApplyLook();
}

void CHyperLink::SetAutoSize(bool autoSize) {
    m_adjustToText = autoSize;
    FitWindowToText();
}

void CHyperLink::ApplyLook() {
    if (!GetHandle())
        return;
    SetForegroundColour(m_visited ? m_visitedColor : m_linkColor);
    // Starts from the parent's font each time, so only the underline differs from the surrounding
    // text.
    wxFont font = GetParent() ? GetParent()->GetFont() : GetFont();
    font.SetUnderlined(m_underline);
    SetFont(font);
    Refresh();
}

void CHyperLink::FitWindowToText() {
    if (!m_adjustToText || !GetHandle())
        return;
    const wxSize text = GetTextExtent(GetLabel());
    wxRect rect = GetRect();
    const long style = GetWindowStyle();
    if (style & wxALIGN_CENTRE_HORIZONTAL) {
        // Takes the same amount off both sides to keep the centre. Width 101 and text 60 give 20:
        // x moves right by 20 and the width becomes 61, the odd pixel staying. For text wider than
        // the window the value is negative and both sides grow.
        const int shrink = (rect.width - text.x) / 2;
        rect.x += shrink;
        rect.width -= 2 * shrink;
    } else if (style & wxALIGN_RIGHT) {
        // Keeps the right edge in place: x 10, width 100 and text 60 give x 109 + 1 - 60 = 50, and
        // 50 + 60 is again 110.
        rect.x = rect.GetRight() + 1 - text.x;
        rect.width = text.x;
    } else {
        rect.width = text.x;
    }
    rect.height = text.y;
    SetSize(rect);
    // The minimum size follows too, so that a sizer does not lay the link out smaller than its
    // text.
    SetMinSize(rect.GetSize());
}

void CHyperLink::SetUrlOpener(UrlOpener opener) {
    Opener() = std::move(opener);
}

int CHyperLink::OpenUrl(const wxString& url, int showCommand) {
    const bool opened = Opener() ? Opener()(url) : wxLaunchDefaultBrowser(url);
    return opened ? kOpened : kNoAssociation;
}

wxString CHyperLink::ErrorText(int code) {
    // The reasons a link can fail to open; those of program images, DDE and libraries belong to
    // another system's shell and fall to the last line.
    wxString reason;
    switch (code) {
    case 0:
        reason = "The operating system is out\nof memory or resources.";
        break;
    case 2:
        reason = "The specified file was not found.";
        break;
    case 3:
        reason = "The specified path was not found.";
        break;
    case 5:
        reason = "The operating system denied\naccess to the specified file.";
        break;
    case 8:
        reason = "There was not enough memory to complete the operation.";
        break;
    case 26:
        reason = "A sharing violation occurred. ";
        break;
    case 27:
        reason = "The filename association is\nincomplete or invalid.";
        break;
    case 31:
        reason = "There is no application associated\nwith the given filename extension.";
        break;
    default:
        reason = wxString::Format("Unknown Error (%d) occurred.", code);
        break;
    }
    return "Unable to open hyperlink:\n\n" + reason;
}

void CHyperLink::OnClicked() {
    const int result = OpenUrl(m_url, 5);
    // A failed click also clears an earlier visited mark, and the colour changes before the
    // message box appears.
    SetVisited(result > 32);
    if (result <= 32) {
        wxBell();
        AfxMessageBox(ErrorText(result), MB_ICONWARNING);
    }
}
