#pragma once
// The HTML page of a list (File > Export to HTML): a table with a heading row in the title font
// on dark blue and one row per record in the body font, optionally led by a cell of the
// record's picture links, optionally packed into a ZIP file with the pictures it links. The
// page is written in UTF-8 with every text of the data escaped, so that what the user typed
// shows as text.
#include "data/datafile/DisplayRecord.h"
#include "platform/ole/OleVariant.h"
#include "domain/exports/ListExport.h"

#include <cstdint>
#include <vector>
#include <wx/string.h>

namespace listexport {

// A font of the page.
struct HtmlFont {
    wxString face;
    int points = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};
// The (already escaped) text inside the font's tags, nested as they open: <strong>, <em>, <u>
// and the font element, closed in the same order.
wxString WrapInFont(const wxString& html, const HtmlFont& font, PageColour colour);

// The rows of the page in list order.
class IHtmlPageRows {
public:
    virtual ~IHtmlPageRows() = default;
    // The next record's values of the chosen columns; with pictures, the picture links of the
    // row's first cell and the files they name (packed into the ZIP file). False at the end.
    virtual bool NextRow(std::vector<COleVariant>& values, wxString& picturesHtml,
                         std::vector<wxString>& pictureFiles) = 0;
};

struct HtmlPageOptions {
    bool hasTitle = false; // a <TITLE> with `title` (the selected node's)
    wxString title;
    std::vector<wxString> captions; // of the chosen columns
    int pictureCount = 0;           // pictures per row; 0: no picture column
    bool zip = false;
    wxString zipPath; // empty: the page's path with ".zip" in place of its extension
    HtmlFont titleFont{"Times New Roman", 14, true};
    HtmlFont bodyFont{"Times New Roman", 12};
    int marginValue = 10; // the cell padding is this times 0.209973, truncated
};

struct HtmlPageResult {
    bool written = false; // the page (and the ZIP file when asked) is in place
    wxString shownPath;   // the page, or the ZIP file
    wxString error;       // what to tell the user when not written
    bool cancelled = false;
};

// The ZIP file of a page: the name typed (with ".zip"; a bare name goes beside the page), or the
// page's path with ".zip" in place of its extension.
wxString ZipPathFor(const wxString& pagePath, const wxString& zipName);

HtmlPageResult WriteListHtmlPage(const wxString& path, const HtmlPageOptions& options, IHtmlPageRows& rows,
                                 const RowProgress& progress = {});

} // namespace listexport
