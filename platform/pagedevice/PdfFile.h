#pragma once
// The object structure of a PDF file written front to back: numbered objects, streams (deflated
// where that helps), the cross-reference table and the trailer. What the objects say is the
// caller's; this keeps the offsets and tells whether everything reached the disk.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace pagedevice {

class PdfFile {
public:
    PdfFile() = default;
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // Creates the file and writes its header; false when it cannot be created.
    bool Open(const std::string& utf8Path);
    bool IsOpen() const { return file_ != nullptr; }

    // A number for an object written later (objects may refer to it before it is written).
    int Reserve();
    // One object: `body` is its dictionary or value.
    void WriteObject(int id, std::string_view body);
    // A stream object: `dictionary` holds its entries without the length and filter (e.g.
    // "/Type /XObject /Subtype /Image ..."); the data is deflated when `deflate` is true.
    void WriteStream(int id, std::string_view dictionary, std::string_view data, bool deflate = true);

    // Writes the cross-reference table and the trailer naming the catalog and the information
    // dictionary, and closes the file; false when any write failed.
    bool Close(int catalogId, int infoId);
    // Closes the file without completing it, and removes it.
    void Abandon();

private:
    void Put(std::string_view bytes);
    void BeginObject(int id);

    std::FILE* file_ = nullptr;
    std::string path_;
    long long written_ = 0;
    bool failed_ = false;
    std::vector<long long> offsets_; // by object number - 1; -1 until written
    std::string deflated_;           // reused between streams
};

// A PDF name from any text: characters outside the regular ones are written as #xx.
std::string PdfName(std::string_view text);
// The bytes of a PDF literal string (the parentheses around it are the caller's), with the
// delimiters and line ends escaped.
void AppendPdfStringBytes(std::string& out, std::string_view bytes);
// A number with at most `decimals` (up to 6) decimals and no trailing zeros ("12.5", "-3", "0").
void AppendPdfNumber(std::string& out, double value, int decimals = 3);

} // namespace pagedevice
