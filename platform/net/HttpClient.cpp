/*
 * Makes blocking HTTPS transfers, with one libcurl easy handle per call. MakeHandle applies the
 * shared options; HttpGet and HttpPostForm give Fetch a small callback that picks the method, and
 * Fetch gathers the body in memory, while DownloadToFile drives its own handle and streams to
 * disk. Either way libcurl hands chunks to a write callback, which counts them against
 * maxBodyBytes and stops the transfer by returning fewer bytes than it was given. The error buffer
 * and the sink live on the caller's stack, so they must stay in scope until the handle is done
 * with them.
 */
#include "platform/net/HttpClient.h"

#include <cstdio>
#include <curl/curl.h>
#include <memory>
#include <wx/filefn.h>

namespace net {
namespace {

// libcurl's process-wide set-up, once, before the first handle.
void EnsureCurl() {
    // A function-local static is initialised once even when several threads arrive together; the
    // others wait for it.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

// The options every transfer has: https only, verified, bounded in time.
Easy MakeHandle(const std::string& url, const HttpOptions& options, char* errorBuffer) {
    EnsureCurl();
    Easy handle(curl_easy_init());
    if (!handle)
        return handle;
    CURL* h = handle.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // libcurl keeps this pointer and does not copy the buffer, so callers declare the buffer
    // before the handle and it outlives it.
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without this libcurl may use SIGALRM to time out name lookups, which does not go with
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    // Covers the whole call, connecting and body included, so a download that takes longer than
    // the default 30 seconds needs a larger value.
    curl_easy_setopt(h, CURLOPT_TIMEOUT, options.totalTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Stowly");
    if (!options.caFile.empty())
        curl_easy_setopt(h, CURLOPT_CAINFO, static_cast<const char*>(options.caFile.utf8_str()));
    return handle;
}

struct MemorySink {
    std::string* body;
    size_t limit;
};

size_t WriteToMemory(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<MemorySink*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the body never passes the limit: with 8 bytes held and a limit
    // of 10, a chunk of 3 is dropped whole.
    if (sink->body->size() + bytes > sink->limit)
        return 0; // ends the transfer with a write error
    sink->body->append(data, bytes);
    return bytes;
}

struct FileSink {
    FILE* file;
    size_t written;
    size_t limit;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<FileSink*>(user);
    const size_t bytes = size * count;
    if (sink->written + bytes > sink->limit)
        return 0;
    sink->written += bytes;
    // A short count, as on a full disk, differs from `bytes` and so makes libcurl end the
    // transfer.
    return std::fwrite(data, 1, bytes, sink->file);
}

std::string ErrorText(CURLcode code, const char* buffer) {
    // The buffer stays empty when libcurl has no detail to add; the general text for the code
    // serves then.
    return buffer[0] ? std::string(buffer) : std::string(curl_easy_strerror(code));
}

} // namespace

namespace {

// Runs the transfer that `prepare` set the method of, keeping the body in memory.
template <class Prepare>
HttpResponse Fetch(const std::string& url, const HttpOptions& options, Prepare prepare) {
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Easy handle = MakeHandle(url, options, errorBuffer);
    if (!handle) {
        response.error = "the transfer could not be set up";
        return response;
    }
    MemorySink sink{&response.body, options.maxBodyBytes};
    prepare(handle.get());
    curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, WriteToMemory);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(handle.get());
    if (code != CURLE_OK) {
        // Part of the body may have come before the failure; it is dropped so that it cannot pass
        // for an answer.
        response.body.clear();
        response.error = ErrorText(code, errorBuffer);
        return response;
    }
    // Set for any status, 404 and 500 included, so callers must look at `status` as well.
    response.arrived = true;
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

} // namespace

HttpResponse HttpGet(const std::string& url, const HttpOptions& options) {
    return Fetch(url, options, [](CURL* h) { curl_easy_setopt(h, CURLOPT_HTTPGET, 1L); });
}

HttpResponse HttpPostForm(const std::string& url, const std::string& form, const HttpOptions& options) {
    // libcurl sends its form body with the URL-encoded content type; a 30x answer is not
    // followed as a GET, so the method stays POST wherever the request goes.
    return Fetch(url, options, [&form](CURL* h) {
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once and
        // also switches the method to POST.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
        curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, form.c_str());
        curl_easy_setopt(h, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    });
}

bool DownloadToFile(const std::string& url, const wxString& path, const HttpOptions& options,
                    std::string* error) {
    char errorBuffer[CURL_ERROR_SIZE] = {};
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        // Also runs for failures before the file is opened, so an older file at the path goes too.
        if (wxFileExists(path))
            wxRemoveFile(path);
        return false;
    };
    Easy handle = MakeHandle(url, options, errorBuffer);
    if (!handle)
        return fail("the transfer could not be set up");
    FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file)
        return fail("the file cannot be written");
    FileSink sink{file, 0, options.maxBodyBytes};
    curl_easy_setopt(handle.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(handle.get());
    // Closed before the result is looked at, as `fail` removes the file. fclose writes out the
    // last buffered bytes, so its failure means an incomplete file.
    const bool closed = std::fclose(file) == 0;
    if (code != CURLE_OK)
        return fail(ErrorText(code, errorBuffer));
    long status = 0;
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
    // The body of an error answer is already in the file here; `fail` deletes it.
    if (status != 200)
        return fail("status " + std::to_string(status));
    if (!closed)
        return fail("the file cannot be written");
    return true;
}

std::string EscapeUrlPart(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, since a negative char would index outside `hex` below. Bytes are escaped one by
    // one: a UTF-8 "é" (C3 A9) becomes "%C3%A9".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace net
