/*
 * Reads a file in chunks of 64 KB and counts its bytes, lines and separators without parsing it,
 * returning a refusal at the first bound passed. Memory stays at one chunk however large the file
 * is.
 */
#include "data/worksheet/TextImportBounds.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace worksheet {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

wxString Count(std::uint64_t number) {
    return wxString::Format("%llu", static_cast<unsigned long long>(number));
}

} // namespace

wxString TextImportBounds::Check(const wxString& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.utf8_string().c_str(), "rb"));
    if (!file)
        return wxString();
    const auto refuse = [&](const wxString& what) {
        return wxString::Format("%s cannot be imported: it holds %s. Split it into smaller files.", path, what);
    };
    // The first line and its first field have no separator before them, so these counts start at
    // 1: "a,b", a line feed and "c" give 2 lines and 3 fields.
    std::uint64_t bytes = 0, lines = 1, fields = 1, lineFields = 1;
    std::vector<unsigned char> chunk(1 << 16);
    for (std::size_t read; (read = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0;) {
        bytes += read;
        if (bytes > kMaxBytes)
            return refuse("more than " + Count(kMaxBytes >> 20) + " MB");
        for (std::size_t i = 0; i < read; ++i) {
            const unsigned char c = chunk[i];
            if (c == '\n') {
                ++lines;
                // A line feed also begins the first field of the next line.
                ++fields;
                lineFields = 1;
            } else if (c == ',' || c == ';' || c == '\t') {
                ++fields;
                ++lineFields;
            } else {
                // Other bytes change no line or field count, so they skip the checks below.
                continue;
            }
            if (lines > kMaxLines)
                return refuse("more than " + Count(kMaxLines) + " lines");
            if (lineFields > kMaxLineFields)
                return refuse("a line of more than " + Count(kMaxLineFields) + " fields");
            if (fields > kMaxFields)
                return refuse("more than " + Count(kMaxFields) + " fields");
        }
    }
    return wxString();
}

} // namespace worksheet
