/*
 * Writes a PDF file from front to back while noting the byte position at which each numbered
 * object starts. Open comes first, Reserve gives out the numbers, WriteObject and WriteStream fill
 * them in any order, and Close turns the noted positions into the cross-reference table. A failed
 * write only sets a flag that Close reports, so callers need not check each object. The free
 * functions at the end format names, strings and numbers for the objects' text.
 */
#include "platform/pagedevice/PdfFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <zlib.h>

namespace pagedevice {

PdfFile::~PdfFile() {
    // A file that was never closed has no cross-reference table, so it is removed instead of being
    // left behind.
    if (file_)
        Abandon();
}

bool PdfFile::Open(const std::string& utf8Path) {
    file_ = std::fopen(utf8Path.c_str(), "wb");
    if (!file_)
        return false;
    path_ = utf8Path;
    // The comment's bytes above 127 tell a transfer program that the file is binary.
    Put("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
    return !failed_;
}

void PdfFile::Put(std::string_view bytes) {
    if (!file_ || bytes.empty())
        return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        failed_ = true;
    // The running count stands in for asking the file its position; offsets_ and the startxref
    // value both come from it, so all output has to pass through here.
    written_ += static_cast<long long>(bytes.size());
}

int PdfFile::Reserve() {
    // Object numbers start at 1, so number n has its offset at index n - 1.
    offsets_.push_back(-1);
    return static_cast<int>(offsets_.size());
}

void PdfFile::BeginObject(int id) {
    if (id < 1 || size_t(id) > offsets_.size()) {
        failed_ = true;
        return;
    }
    offsets_[size_t(id) - 1] = written_;
    Put(std::to_string(id) + " 0 obj\n");
}

void PdfFile::WriteObject(int id, std::string_view body) {
    BeginObject(id);
    Put(body);
    Put("\nendobj\n");
}

void PdfFile::WriteStream(int id, std::string_view dictionary, std::string_view data, bool deflate) {
    std::string_view payload = data;
    bool deflated = false;
    // Very short data goes in as it is, since the filter entry and zlib's own overhead could
    // outweigh the gain.
    if (deflate && data.size() > 64) {
        // compressBound gives the worst-case size; compress2 then sets size to the bytes really
        // used, and only those become the payload. If it fails, the data is written undeflated.
        uLongf size = compressBound(static_cast<uLong>(data.size()));
        deflated_.resize(size);
        // The fastest level: a long report's pages are mostly text, which compresses well anyway.
        if (compress2(reinterpret_cast<Bytef*>(deflated_.data()), &size,
                      reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                      Z_BEST_SPEED) == Z_OK) {
            payload = std::string_view(deflated_.data(), size);
            deflated = true;
        }
    }
    BeginObject(id);
    std::string head = "<<";
    head += dictionary;
    if (deflated)
        head += " /Filter /FlateDecode";
    head += " /Length " + std::to_string(payload.size()) + " >>\nstream\n";
    Put(head);
    Put(payload);
    Put("\nendstream\nendobj\n");
}

bool PdfFile::Close(int catalogId, int infoId) {
    if (!file_)
        return false;
    // Taken before the table is written, because startxref must name the table's first byte.
    const long long xref = written_;
    std::string table = "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    char entry[40];
    for (long long offset : offsets_) {
        if (offset < 0) {
            // A reserved number nothing was written for: listed as free, so the table stays whole.
            table += "0000000000 65535 f \n";
            continue;
        }
        // Each entry must be exactly 20 bytes, as readers reach an entry by multiplying; the space
        // before the line end is part of that.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", offset);
        table += entry;
    }
    table += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " + std::to_string(catalogId) +
             " 0 R /Info " + std::to_string(infoId) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    Put(table);
    // Buffered bytes may fail to reach the disk only now, so the results of flushing and closing
    // count as writes too.
    if (std::fflush(file_) != 0)
        failed_ = true;
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
    return !failed_;
}

void PdfFile::Abandon() {
    if (!file_)
        return;
    std::fclose(file_);
    file_ = nullptr;
    std::remove(path_.c_str());
}

std::string PdfName(std::string_view text) {
    std::string name = "/";
    static const char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        const bool regular = c > 0x20 && c < 0x7F && c != '#' && c != '/' && c != '(' && c != ')' && c != '<' &&
                             c != '>' && c != '[' && c != ']' && c != '{' && c != '}' && c != '%';
        if (regular) {
            name += static_cast<char>(c);
        } else {
            // Two hex digits for each byte: a space, 0x20, becomes #20, so "A B" gives /A#20B.
            name += '#';
            name += kHex[c >> 4];
            name += kHex[c & 15];
        }
    }
    return name;
}

void AppendPdfStringBytes(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        switch (c) {
        case '(':
        case ')':
        case '\\':
            out += '\\';
            out += c;
            break;
        // A bare carriage return inside a literal string would be read back as a line feed, so it
        // is escaped.
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
}

void AppendPdfNumber(std::string& out, double value, int decimals) {
    // Written by hand: page content holds several numbers per text, and a formatted print of each
    // would cost more than the rest of the text's content.
    static const long long kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    decimals = std::clamp(decimals, 0, 6);
    const long long scale = kScales[decimals];
    // The value becomes a whole number of its smallest decimal step: 12.5 with 3 decimals is
    // 12500, whose fraction 500 is cut to 5 with one place left.
    long long scaled = std::llround(value * static_cast<double>(scale));
    // Tested after rounding, so -0.0004 with 3 decimals comes out as 0 and not as -0.
    if (scaled == 0) {
        out += '0';
        return;
    }
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    // Digits from the last one backwards: the fraction without its trailing zeros, the point,
    // the whole part.
    char digits[32];
    int at = sizeof digits;
    long long fraction = scaled % scale;
    int places = decimals;
    while (places > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    for (int i = 0; i < places; ++i) {
        digits[--at] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    if (places > 0)
        digits[--at] = '.';
    long long whole = scaled / scale;
    // Runs at least once, so that a value below one keeps its leading zero, as in 0.25.
    do {
        digits[--at] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    out.append(digits + at, sizeof digits - size_t(at));
}

} // namespace pagedevice
