/*
 * Splits a pasted or typed code list into lines and runs a lookup for each non-empty one.
 * RunBarcodeScan reaches the service, the progress display and the pause only through hooks, and
 * each hook may be left unset. Codes go into allCodes before their lookup, so notFound is always a
 * part of it.
 */
#include "barcode/BarcodeScanRun.h"

namespace barcode {

wxArrayString SplitCodeListLines(const wxString& text) {
    wxArrayString lines;
    wxString line;
    for (const wxUniChar c : text) {
        if (c == '\n') {
            if (line.EndsWith("\r"))
                line.RemoveLast();
            lines.Add(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (line.EndsWith("\r"))
        line.RemoveLast();
    if (!line.empty())
        lines.Add(line);
    return lines;
}

BarcodeScanResult RunBarcodeScan(const wxArrayString& lines, const BarcodeScanHooks& hooks,
                                 long& lastItemId) {
    BarcodeScanResult result;
    if (hooks.progress)
        hooks.progress(0);
    const size_t count = lines.size();
    for (size_t i = 0; i < count; ++i) {
        const wxString& code = lines[i];
        if (!code.empty()) {
            result.allCodes.Add(code);
            const ProductLookupResult found =
                hooks.lookup ? hooks.lookup(code, lastItemId) : ProductLookupResult::Failed;
            // Every outcome but Created counts as not found, including a missing lookup hook; only
            // UnknownProduct also triggers the sound.
            if (found != ProductLookupResult::Created)
                result.notFound.Add(code);
            if (found == ProductLookupResult::UnknownProduct && hooks.unknownProduct)
                hooks.unknownProduct();
        }
        // Counting from i + 1 makes the last line report 100: three lines give 33, 66 and 100.
        if (hooks.progress)
            hooks.progress(static_cast<int>((i + 1) * 100 / count));
        if (hooks.pause)
            hooks.pause();
    }
    return result;
}

} // namespace barcode
