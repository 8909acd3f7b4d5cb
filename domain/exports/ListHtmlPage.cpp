/*
 * Streams a list as an HTML table, one record at a time, so only the names of pictures to be
 * packed build up in memory. WriteListHtmlPage pulls rows from the caller's IHtmlPageRows and puts
 * them through PageFile into the temporary file of a CReplacedFile, which is committed once the
 * page is closed without error. When asked, WriteZip then packs the finished page with its
 * pictures, again by way of a temporary file, and the loose page is removed. Failures come back as
 * text in the result.
 */
#include "domain/exports/ListHtmlPage.h"

#include "platform/files/ReplacedFile.h"
#include "platform/markup/HtmlEscape.h"
#include "records/items/ItemPageRows.h"

#include <memory>
#include <set>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

using markup::HtmlEscaped;

namespace listexport {

namespace {

constexpr double kTableScale = 0.209973;
constexpr PageColour kWhite = MakePageColour(255, 255, 255);
constexpr PageColour kDarkBlue = MakePageColour(0, 0, 127);
constexpr PageColour kBlack = MakePageColour(0, 0, 0);
constexpr int kPictureCellWidth = 50;
constexpr int kRowHeight = 50;

class PageFile {
public:
    explicit PageFile(const wxString& path) : m_file(std::fopen(path.utf8_string().c_str(), "wb")) {}
    // Closes the file on early returns such as a cancel; Close() leaves m_file null, so it is not
    // closed twice.
    ~PageFile() {
        if (m_file)
            std::fclose(m_file);
    }
    bool IsOpen() const { return m_file != nullptr; }
    void Put(const wxString& text) {
        const std::string utf8 = text.utf8_string();
        // The first short write turns m_ok false for good: later calls write nothing, and Close()
        // reports the failure.
        m_ok = m_ok && std::fwrite(utf8.data(), 1, utf8.size(), m_file) == utf8.size();
    }
    bool Close() {
        // Buffered bytes may reach the disk only here, so a full disk can first show as a failed
        // fclose.
        const bool closed = std::fclose(m_file) == 0;
        m_file = nullptr;
        return m_ok && closed;
    }

private:
    FILE* m_file;
    bool m_ok = true;
};

// Packs the page and the pictures (under their bare names, as the page links them) into the ZIP
// file; false with `error` when it could not be written.
bool WriteZip(const wxString& zipPath, const wxString& page, const std::vector<wxString>& pictures,
              wxString& error) {
    CReplacedFile target(zipPath, false);
    if (!target.IsReady()) {
        error = target.Error();
        return false;
    }
    {
        // This block ends the streams' lives before Commit, so the temporary file is no longer
        // open when it is put in place.
        wxFFileOutputStream out(target.TempPath());
        wxZipOutputStream zip(out);
        std::set<wxString> added;
        std::vector<wxString> files{page};
        files.insert(files.end(), pictures.begin(), pictures.end());
        for (const wxString& file : files) {
            const wxString name = wxFileName(file).GetFullName();
            // A picture that several rows link is packed once; the first file of a bare name wins.
            if (!added.insert(name).second)
                continue;
            wxFFileInputStream in(file);
            // One unreadable file gives up the whole archive, since the return comes before
            // Commit.
            if (!in.IsOk()) {
                error = wxString::Format("%s cannot be read.\r\n", file);
                return false;
            }
            if (!zip.PutNextEntry(name) || !zip.Write(in).IsOk()) {
                error = wxString::Format("%s cannot be added to %s.\r\n", file, zipPath);
                return false;
            }
        }
        // The ZIP stream closes first because it still writes the archive's directory into `out`.
        if (!zip.Close() || !out.Close()) {
            error = wxString::Format("%s cannot be written.\r\n", zipPath);
            return false;
        }
    }
    if (!target.Commit()) {
        error = target.Error() + "\r\n";
        return false;
    }
    return true;
}

} // namespace

// Bold with underline gives <strong><u><font ...>text</font></u></strong>. `html` goes in as it
// stands, so callers escape data texts first.
wxString WrapInFont(const wxString& html, const HtmlFont& font, PageColour colour) {
    wxString text;
    if (font.bold)
        text += "<strong>";
    if (font.italic)
        text += "<em>";
    if (font.underline)
        text += "<u>";
    text += wxString::Format("<font style=\"%s\" size=\"%d\" color=\"%s\">", HtmlEscaped(font.face),
                             item_page::HtmlFontSize(font.points), item_page::ColourText(colour));
    text += html;
    text += "</font>";
    if (font.underline)
        text += "</u>";
    if (font.italic)
        text += "</em>";
    if (font.bold)
        text += "</strong>";
    return text;
}

// For /lists/tools.html, an empty name gives /lists/tools.zip and "pics.zip" gives
// /lists/pics.zip; no extension is added to a given name.
wxString ZipPathFor(const wxString& pagePath, const wxString& zipName) {
    if (zipName.empty()) {
        wxFileName name(pagePath);
        name.SetExt("zip");
        return name.GetFullPath();
    }
    return wxFileName(zipName).IsAbsolute() ? zipName : wxFileName(pagePath).GetPath() + "/" + zipName;
}

HtmlPageResult WriteListHtmlPage(const wxString& path, const HtmlPageOptions& options, IHtmlPageRows& rows,
                                 const RowProgress& progress) {
    HtmlPageResult result;
    std::vector<wxString> pictures;
    {
        CReplacedFile target(path, false);
        if (!target.IsReady()) {
            result.error = target.Error();
            return result;
        }
        PageFile page(target.TempPath());
        if (!page.IsOpen()) {
            result.error = wxString::Format("%s cannot be written.", path);
            return result;
        }
        page.Put("<META charset=\"utf-8\">\r\n");
        if (options.hasTitle)
            page.Put("<TITLE>" + HtmlEscaped(options.title) + "</TITLE>");
        // The default margin of 10 gives 2.09973, written as 2; margins below 5 give 0.
        page.Put(wxString::Format("<TABLE cellpadding=%d cellspacing=0 border=2 BORDERCOLOR=\"#FFFFFF\" "
                                  "width=\"100%%\">\r\n",
                                  static_cast<int>(options.marginValue * kTableScale)));
        page.Put("<tr>\r\n");
        if (options.pictureCount > 0)
            page.Put(wxString::Format("<th width=\"%d\" align=\"%s\" bgcolor=\"%s\">",
                                      kPictureCellWidth * options.pictureCount, "center",
                                      item_page::ColourText(kDarkBlue)) +
                     WrapInFont("Images", options.titleFont, kWhite) + "</th>\r\n");
        for (const wxString& caption : options.captions)
            page.Put(wxString::Format("<th align=\"%s\" bgcolor=\"%s\">", "center",
                                      item_page::ColourText(kDarkBlue)) +
                     WrapInFont(HtmlEscaped(caption), options.titleFont, kWhite) + "</th>\r\n");
        page.Put("</tr>\r\n\r\n");

        std::vector<COleVariant> values;
        wxString picturesHtml;
        std::vector<wxString> files;
        long count = 0;
        for (;;) {
            // Both are emptied for each row so that no links carry over; `values` is not, so the
            // row source must set it afresh.
            picturesHtml.clear();
            files.clear();
            if (!rows.NextRow(values, picturesHtml, files))
                break;
            page.Put(wxString::Format("<tr height=\"%d\" bgcolor=\"%s\">", kRowHeight,
                                      item_page::ColourText(kWhite)));
            if (options.pictureCount > 0) {
                // The links are markup and go in unescaped, so the row source must escape any data
                // inside them.
                page.Put("<td>" + picturesHtml + "</td>");
                if (options.zip)
                    pictures.insert(pictures.end(), files.begin(), files.end());
            }
            for (const COleVariant& value : values)
                page.Put("<td BGCOLOR=\"#E3F0FF\">" +
                         WrapInFont(HtmlEscaped(DisplayText(value)), options.bodyFont, kBlack) + "</td>\r\n");
            page.Put("</tr>\r\n");
            // Asked at rows 500, 1000 and so on; a cancel returns before Commit, with `written`
            // still false.
            if (progress && ++count % 500 == 0 && !progress(count)) {
                result.cancelled = true;
                return result;
            }
        }
        page.Put("</TABLE>\r\n");
        // Close comes first: it flushes the page and reports earlier write errors, and a failure
        // there skips Commit.
        if (!page.Close() || !target.Commit()) {
            result.error =
                target.Error().empty() ? wxString::Format("%s cannot be written.", path) : target.Error();
            return result;
        }
    }
    // Set before packing, so after a failed archive the result still names the page, beside the
    // error and `written` false.
    result.shownPath = path;
    if (options.zip) {
        const wxString zipPath = options.zipPath.empty() ? ZipPathFor(path, {}) : options.zipPath;
        // The page stays when the archive could not be written.
        if (!WriteZip(zipPath, path, pictures, result.error))
            return result;
        // The page goes only once the archive is committed; the picture files stay where they are.
        wxRemoveFile(path);
        result.shownPath = zipPath;
    }
    result.written = true;
    return result;
}

} // namespace listexport
