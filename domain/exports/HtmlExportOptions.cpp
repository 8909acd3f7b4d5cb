/*
 * Keeps one set of HTML export choices in a function-local static, built from the struct's
 * defaults on first use; the setter and the reset replace it whole.
 */
#include "domain/exports/HtmlExportOptions.h"

namespace listexport {

namespace {

HtmlExportOptions& RunOptions() {
    static HtmlExportOptions options;
    return options;
}

} // namespace

void GetHtmlExportOptions(int& pictureCount, int& showInBrowser, int& showFirstPictures,
                          int& selectedItemsOnly) {
    const HtmlExportOptions& options = RunOptions();
    pictureCount = options.pictureCount;
    showInBrowser = options.showInBrowser;
    showFirstPictures = options.showFirstPictures;
    selectedItemsOnly = options.selectedItemsOnly;
}

void SetHtmlExportOptions(int pictureCount, int showInBrowser, int showFirstPictures, int selectedItemsOnly) {
    // The values are matched by position to the struct's fields; all are ints, so a changed order
    // would still compile.
    RunOptions() = {pictureCount, showInBrowser, showFirstPictures, selectedItemsOnly};
}

void ResetHtmlExportOptions() {
    RunOptions() = HtmlExportOptions();
}

} // namespace listexport
