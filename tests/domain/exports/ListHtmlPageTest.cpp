/*
 * Rows held in memory go through WriteListHtmlPage, and the tests then check the bytes of the page
 * or the entries of the archive. A row brings cell values, which are escaped, picture markup,
 * which goes into the page as it is, and paths of picture files, which matter when the page is
 * packed into a zip file.
 */
#include "domain/exports/ListHtmlPage.h"

#include "tests/support/ExportReaders.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

using namespace listexport;
using testing_support::ReadFileBytes;
using testing_support::TempDir;

namespace {

struct PageRow {
    std::vector<COleVariant> values;
    wxString picturesHtml;
    std::vector<wxString> files;
};

class PageRows : public IHtmlPageRows {
public:
    explicit PageRows(std::vector<PageRow> rows) : m_rows(std::move(rows)) {}
    // The three outputs are replaced together for each row; at the end they are left untouched.
    bool NextRow(std::vector<COleVariant>& values, wxString& picturesHtml,
                 std::vector<wxString>& files) override {
        if (m_next >= m_rows.size())
            return false;
        values = m_rows[m_next].values;
        picturesHtml = m_rows[m_next].picturesHtml;
        files = m_rows[m_next].files;
        ++m_next;
        return true;
    }

private:
    std::vector<PageRow> m_rows;
    size_t m_next = 0;
};

std::vector<wxString> ZipNames(const wxString& path) {
    std::vector<wxString> names;
    // The zip stream reads from this one, so it is declared first and destroyed last.
    wxFFileInputStream file(path);
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    // GetNextEntry hands over ownership, so the entry goes into the unique_ptr before the pointer
    // is tested; null after the last entry ends the loop.
    while (entry.reset(zip.GetNextEntry()), entry)
        names.push_back(entry->GetName());
    return names;
}

} // namespace

// Tags close in the reverse of their opening order. The 10 point size becomes HTML size 2, and the
// colour parts 255, 0 and 16 become FF0010.
TEST(ListHtmlPage, FontTagsNestAsTheyOpen) {
    EXPECT_EQ(WrapInFont("x", {"Arial", 10, true, true, true}, MakePageColour(255, 0, 16)),
              "<strong><em><u><font style=\"Arial\" size=\"2\" color=\"#FF0010\">x</font></u></em></strong>");
}

TEST(ListHtmlPage, TheTableHasItsHeadingsRowsAndEscapedTexts) {
    TempDir dir;
    HtmlPageOptions options;
    options.hasTitle = true;
    options.title = "Kitchen & Hall";
    options.captions = {"Description", "Amount Paid"};
    // Asking for pictures adds an Images column before the captions, so the row's markup fills the
    // first cell.
    options.pictureCount = 2;
    PageRows rows({{{COleVariant("<script>"), COleVariant(3L)}, "<img src=\"a.jpg\">", {}}});
    const wxString path = dir.File("index.htm");
    const HtmlPageResult result = WriteListHtmlPage(path, options, rows);
    ASSERT_TRUE(result.written) << result.error;
    EXPECT_EQ(result.shownPath, path);
    const std::string page = ReadFileBytes(path);
    // Each fragment is searched for on its own, so their order on the page is not checked.
    for (const char* expected :
         {"<TITLE>Kitchen &amp; Hall</TITLE>",
          "<TABLE cellpadding=2 cellspacing=0 border=2 BORDERCOLOR=\"#FFFFFF\" width=\"100%\">\r\n<tr>\r\n",
          "<th width=\"100\" align=\"center\" bgcolor=\"#00007F\"><strong><font style=\"Times New Roman\" "
          "size=\"4\" color=\"#FFFFFF\">Images</font></strong></th>\r\n",
          "<th align=\"center\" bgcolor=\"#00007F\"><strong><font style=\"Times New Roman\" size=\"4\" "
          "color=\"#FFFFFF\">Amount Paid</font></strong></th>\r\n</tr>\r\n\r\n",
          "<tr height=\"50\" bgcolor=\"#FFFFFF\"><td><img src=\"a.jpg\"></td><td BGCOLOR=\"#E3F0FF\"><font "
          "style=\"Times New Roman\" size=\"3\" color=\"#000000\">&lt;script&gt;</font></td>\r\n",
          ">3</font></td>\r\n</tr>\r\n</TABLE>\r\n"})
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
}

TEST(ListHtmlPage, AZipFilePacksThePageAndPicturesAndReplacesThePage) {
    TempDir dir;
    const wxString picture = dir.File("Asset7(1).jpg"), thumbnail = dir.File("Asset7(1)THUMB.jpg");
    wxFFile(picture, "wb").Write(wxString("jpeg"));
    wxFFile(thumbnail, "wb").Write(wxString("thumb"));
    HtmlPageOptions options;
    options.captions = {"Description"};
    options.pictureCount = 1;
    // With no zipPath set, the archive takes the page's name: index.htm gives index.zip in the
    // same folder.
    options.zip = true;
    PageRows rows({{{COleVariant("Chair")}, "<img src=\"Asset7(1)THUMB.jpg\">", {picture, thumbnail}}});
    const wxString page = dir.File("index.htm");
    const HtmlPageResult result = WriteListHtmlPage(page, options, rows);
    ASSERT_TRUE(result.written) << result.error;
    EXPECT_EQ(result.shownPath, dir.File("index.zip"));
    EXPECT_FALSE(wxFileName::FileExists(page));
    // Entries carry bare file names, so the page's relative picture links still work after
    // unpacking.
    EXPECT_EQ(ZipNames(dir.File("index.zip")),
              (std::vector<wxString>{"index.htm", "Asset7(1).jpg", "Asset7(1)THUMB.jpg"}));

    // A picture that has gone leaves the page and no archive.
    wxRemoveFile(thumbnail);
    PageRows again({{{COleVariant("Chair")}, "", {picture, thumbnail}}});
    // A separate archive name keeps the index.zip of the first run from blurring the check that no
    // archive was left.
    options.zipPath = dir.File("pages.zip");
    const HtmlPageResult failed = WriteListHtmlPage(page, options, again);
    EXPECT_FALSE(failed.written);
    EXPECT_TRUE(failed.error.EndsWith("\r\n"));
    EXPECT_TRUE(wxFileName::FileExists(page));
    EXPECT_FALSE(wxFileName::FileExists(dir.File("pages.zip")));
}
