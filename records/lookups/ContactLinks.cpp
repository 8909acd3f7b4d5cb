#include "records/lookups/ContactLinks.h"

namespace contact_links {

namespace {

bool HasUnsafeCharacters(const wxString& text, const wxString& forbidden) {
    for (const wxUniChar ch : text)
        if (ch.GetValue() <= 0x20 || ch.GetValue() == 0x7F || forbidden.Find(ch) != wxNOT_FOUND)
            return true;
    return false;
}

} // namespace

wxString WebSiteAddress(const wxString& typed) {
    const wxString text = wxString(typed).Trim(true).Trim(false);
    if (text.empty() || HasUnsafeCharacters(text, "\"<>\\^`{|}"))
        return wxString();
    const wxString lower = text.Lower();
    for (const wxString scheme : {"http://", "https://"})
        if (lower.StartsWith(scheme))
            return lower.length() > scheme.length() ? text : wxString();
    // Any other scheme ("file:", "javascript:", a program path with "C:") is refused; a colon
    // after the host (a port) is fine. A number after a word is a port only after a host name
    // ("shop.example.com:8080", "localhost:8080"), so "trovellalink:7" or "builddetails:7",
    // the detail page's own links, never pass for one.
    const int colon = text.Find(':');
    const int slash = text.Find('/');
    if (colon != wxNOT_FOUND && (slash == wxNOT_FOUND || colon < slash)) {
        const wxString host = text.Left(static_cast<size_t>(colon));
        const wxString port = text.Mid(static_cast<size_t>(colon) + 1).BeforeFirst('/');
        if (port.empty() || !port.IsNumber() || !(host.Contains(".") || host.Lower() == "localhost"))
            return wxString();
    }
    if (text.StartsWith("/") || text.StartsWith("."))
        return wxString();
    return "http://" + text;
}

wxString MailtoAddress(const wxString& typed) {
    wxString text = wxString(typed).Trim(true).Trim(false);
    if (text.Lower().StartsWith("mailto:"))
        text = text.Mid(7);
    if (text.empty() || HasUnsafeCharacters(text, "?&#%\"<>()[]\\,;:"))
        return wxString();
    const int at = text.Find('@');
    if (at <= 0 || at != text.Find('@', true) || static_cast<size_t>(at) + 1 >= text.length())
        return wxString();
    return "mailto:" + text;
}

} // namespace contact_links
