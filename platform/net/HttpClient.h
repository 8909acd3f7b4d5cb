#pragma once
// One HTTPS request or download at a time, through libcurl. Only https addresses are fetched
// (redirects too), the server's certificate is always verified (against the system's
// authorities, or against the file a request names), and every call has connect and total
// timeouts, since the callers wait for the answer. Bodies are kept up to a size limit.
#include <string>
#include <wx/string.h>

namespace net {

struct HttpOptions {
    // A file of certificate authorities to trust instead of the system's; empty: the system's.
    wxString caFile;
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 30;
    // Longer bodies end the transfer as failed.
    size_t maxBodyBytes = 16 * 1024 * 1024;
};

struct HttpResponse {
    // False when no response arrived (no connection, a refused certificate, a timeout).
    bool arrived = false;
    long status = 0;
    std::string body;
    // Why no response arrived.
    std::string error;
};

// A GET of the address with no body.
HttpResponse HttpGet(const std::string& url, const HttpOptions& options = {});
// A POST of the form (already URL-encoded; empty for none) as
// "application/x-www-form-urlencoded" to the address.
HttpResponse HttpPostForm(const std::string& url, const std::string& form, const HttpOptions& options = {});

// Fetches the address into the file (replacing it). True only for status 200 with the whole
// body written; otherwise the file does not exist afterwards and `error` tells why.
bool DownloadToFile(const std::string& url, const wxString& path, const HttpOptions& options = {},
                    std::string* error = nullptr);

// A text percent-encoded as a query value or path part (RFC 3986 unreserved characters stay).
std::string EscapeUrlPart(const std::string& text);

} // namespace net
