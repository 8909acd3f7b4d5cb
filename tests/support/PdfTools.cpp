/*
 * Builds shell command lines for the PDF and barcode tools, runs them and picks the wanted values
 * out of their standard output. Paths pass through Quoted and commands through Run, which reports
 * no failure of its own: a missing tool or an unreadable file shows up as empty output, and each
 * caller turns that into its own empty result, -1 or false.
 */
#include "tests/support/PdfTools.h"

#include <array>
#include <cstdio>
#include <sstream>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace testing_support {

namespace {

// Single quotes keep the shell from expanding anything in the path. A quote inside it closes the
// string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
std::string Quoted(const wxString& path) {
    std::string quoted = "'";
    for (char c : path.utf8_string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The tools' error messages are dropped, so they cannot mix with the output that callers parse.
// The exit status is ignored as well.
std::string Run(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return output;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    pclose(pipe);
    return output;
}

} // namespace

std::string PdfText(const wxString& path, int firstPage, int lastPage) {
    std::string command = "pdftotext -layout -enc UTF-8";
    if (firstPage > 0)
        command += " -f " + std::to_string(firstPage);
    if (lastPage > 0)
        command += " -l " + std::to_string(lastPage);
    // The closing "-" sends the text to standard output instead of a file beside the PDF.
    return Run(command + " " + Quoted(path) + " -");
}

std::vector<PdfWord> PdfWords(const wxString& path, int page) {
    // One "<word xMin=.. yMin=.. xMax=.. yMax=..>text</word>" line per word.
    const std::string html = Run("pdftotext -bbox -enc UTF-8 -f " + std::to_string(page) + " -l " +
                                 std::to_string(page) + " " + Quoted(path) + " -");
    std::vector<PdfWord> words;
    std::istringstream lines(html);
    std::string line;
    while (std::getline(lines, line)) {
        PdfWord word;
        // Only a line that yields all four coordinates is a word; the page's other markup lines
        // are skipped here.
        if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">", &word.left,
                        &word.top, &word.right, &word.bottom) != 4)
            continue;
        const size_t open = line.find('>'), close = line.rfind("</word>");
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        word.text = line.substr(open + 1, close - open - 1);
        words.push_back(word);
    }
    return words;
}

int PdfPageCount(const wxString& path) {
    const std::string info = Run("pdfinfo " + Quoted(path));
    const size_t at = info.find("Pages:");
    if (at == std::string::npos)
        return -1;
    // Six is the length of "Pages:"; stoi skips the padding blanks and stops at the line's end.
    return std::stoi(info.substr(at + 6));
}

std::string PdfPageSize(const wxString& path, int page) {
    const std::string info =
        Run("pdfinfo -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + Quoted(path));
    // With a page range pdfinfo puts the page number between "Page" and "size:", so only the
    // second word is searched for.
    const size_t at = info.find("size:");
    if (at == std::string::npos)
        return {};
    size_t start = info.find_first_not_of(' ', at + 5);
    return info.substr(start, info.find('\n', start) - start);
}

std::string PdfFonts(const wxString& path) {
    return Run("pdffonts " + Quoted(path));
}

bool RenderPdfPage(const wxString& path, int page, int dotsPerInch, const wxString& png) {
    // pdftoppm adds ".png" to the name it is given, so the ending is removed first: "a.png" is
    // passed as "a" and comes back as "a.png".
    wxString stem = png;
    if (stem.EndsWith(".png"))
        stem.RemoveLast(4);
    const std::string p = std::to_string(page);
    Run("pdftoppm -singlefile -png -r " + std::to_string(dotsPerInch) + " -f " + p + " -l " + p + " " +
        Quoted(path) + " " + Quoted(stem));
    return wxFileName::FileExists(stem + ".png");
}

std::vector<std::string> PdfPageBarcodes(const wxString& path, int page, int dotsPerInch) {
    // CreateTempFileName also creates the empty file to reserve the name. The picture goes beside
    // it with ".png" added, which is why two files are removed at the end.
    const wxString stem = wxFileName::CreateTempFileName("barcodes");
    const std::string p = std::to_string(page);
    Run("pdftoppm -gray -singlefile -png -r " + std::to_string(dotsPerInch) + " -f " + p + " -l " + p + " " +
        Quoted(path) + " " + Quoted(stem));
    const wxString png = stem + ".png";
    std::vector<std::string> codes;
    std::istringstream lines(Run("zbarimg -q " + Quoted(png)));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            codes.push_back(line);
    wxRemoveFile(png);
    wxRemoveFile(stem);
    return codes;
}

} // namespace testing_support
