#pragma once
// The creation loop of the barcode scan wizard: every line of the list is one code; each
// non-empty line is looked up (and, when the product is known, becomes an item) with the
// wizard's location and room, a line without a product is listed as not found, and after every
// line, empty or not, the progress advances and the run pauses, so that the product service is
// asked at most once a second.
#include "document/barcode/ProductItemLookup.h"

#include <cstddef>
#include <functional>
#include <wx/arrstr.h>
#include <wx/string.h>

namespace barcode {

// The lines of a list as its edit shows them: split at "\n" (a "\r" before it belongs to the
// line break), each line unchanged otherwise, empty lines kept; nothing after a final break.
wxArrayString SplitCodeListLines(const wxString& text);

struct BarcodeScanHooks {
    // Looks one code up; an item's ID goes to the given variable.
    std::function<ProductLookupResult(const wxString& code, long& newItemId)> lookup;
    // The percentage of the lines done.
    std::function<void(int percent)> progress;
    // The pause after each line.
    std::function<void()> pause;
    // A code the service does not know (the not-found sound).
    std::function<void()> unknownProduct;
};

struct BarcodeScanResult {
    wxArrayString allCodes; // every non-empty line, in order, duplicates included
    wxArrayString notFound; // the codes without a product, in order
    // How many codes found a product.
    size_t FoundCount() const { return allCodes.size() - notFound.size(); }
};

// The run one line at a time, so that a window can wait between lines on a timer and stay
// responsive; the pause hook is not called here (the caller waits).
class BarcodeScanSteps {
public:
    // Sets the progress to 0.
    BarcodeScanSteps(wxArrayString lines, BarcodeScanHooks hooks);

    bool Done() const { return m_next >= m_lines.size(); }
    size_t LinesDone() const { return m_next; }
    size_t LineCount() const { return m_lines.size(); }
    // The line the next step looks up.
    const wxString& NextLine() const { return m_lines[m_next]; }
    // Looks the next line up (an empty line asks nothing) and advances the progress;
    // `lastItemId` is the ID of the last item made (as it was when none was made).
    void LookUpNextLine(long& lastItemId);
    const BarcodeScanResult& Result() const { return m_result; }

private:
    wxArrayString m_lines;
    BarcodeScanHooks m_hooks;
    size_t m_next = 0;
    BarcodeScanResult m_result;
};

// Runs the lookups of the lines, with the pause after each; `lastItemId` as above.
BarcodeScanResult RunBarcodeScan(const wxArrayString& lines, const BarcodeScanHooks& hooks, long& lastItemId);

} // namespace barcode
