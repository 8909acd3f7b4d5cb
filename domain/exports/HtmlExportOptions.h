#pragma once
// The choices of the HTML export, kept for the rest of the run (not saved): the next HTML export
// starts from the choices of the previous one.
namespace listexport {

struct HtmlExportOptions {
    int pictureCount = 2;      // pictures of each record on the page, 1 to 4 (0: none)
    int showInBrowser = 1;     // open the page after the export
    int showFirstPictures = 1; // the page shows the first pictures of each record
    int selectedItemsOnly = 0; // export only the selected rows
};

// The options of the run, as the application holds them.
void GetHtmlExportOptions(int& pictureCount, int& showInBrowser, int& showFirstPictures,
                          int& selectedItemsOnly);
void SetHtmlExportOptions(int pictureCount, int showInBrowser, int showFirstPictures, int selectedItemsOnly);
// Back to the start values (for a new run within one process, as the tests are).
void ResetHtmlExportOptions();

} // namespace listexport
