#pragma once
// A static text that is a link: drawn in the link colour (another once visited), underlined,
// with the target as its tooltip, opened by the desktop when clicked.
#include <functional>
#include <wx/generic/stattextg.h>

class CHyperLink : public wxGenericStaticText {
public:
    // Opens a target on the desktop: true when something opened it.
    using UrlOpener = std::function<bool(const wxString& url)>;

    CHyperLink() = default;
    // Makes the window over a static text; an empty URL takes the text, an empty text the URL.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    void SetURL(const wxString& url);
    const wxString& GetURL() const { return m_url; }
    void SetColors(const wxColour& link, const wxColour& visited);
    void SetVisited(bool visited = true);
    bool IsVisited() const { return m_visited; }
    void SetUnderline(bool underline = true);
    void SetAutoSize(bool autoSize = true);
    const wxColour& GetLinkColor() const { return m_linkColor; }
    const wxColour& GetVisitedColor() const { return m_visitedColor; }

    // Opens a URL; above 32 on success (the shell's answers), 31 when nothing opened it.
    static int OpenUrl(const wxString& url, int showCommand = 5);
    // Replaces the desktop opener (tests); an empty one puts the desktop's back.
    static void SetUrlOpener(UrlOpener opener);
    // "Unable to open hyperlink:" and the reason of a shell error code.
    static wxString ErrorText(int code);

    // A click: opens the URL, marks the link visited on success, else beeps and reports.
    void OnClicked();

private:
    void FitWindowToText();
    void ApplyLook();

    wxColour m_linkColor{0, 0, 238};
    wxColour m_visitedColor{85, 26, 139};
    bool m_visited = false;
    bool m_underline = true;
    bool m_adjustToText = true;
    wxString m_url;
};
