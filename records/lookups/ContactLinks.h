#pragma once
// What a contact's stored web site and e-mail addresses may become: the address the contact
// dialogs' web and e-mail buttons hand to the desktop, and the target of the links on a
// contact's detail page. A stored address can come from anywhere (typed, imported, merged), so
// only a web address or one e-mail address is opened, never a local file, a program or a link
// of another kind.
#include <wx/string.h>

namespace contact_links {

// An http or https address as typed; a bare host ("example.com/shop") gets "http://" in front.
// An empty text for anything else (another scheme, blanks inside, control characters).
wxString WebSiteAddress(const wxString& typed);
// "mailto:" and the address, for one address of the form name@host without blanks or the
// characters that would add header fields; a "mailto:" already in front (in any case) is
// taken off first. An empty text for anything else.
wxString MailtoAddress(const wxString& typed);

} // namespace contact_links
