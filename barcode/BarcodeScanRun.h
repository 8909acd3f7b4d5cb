#pragma once
// The creation loop of the barcode scan wizard: every line of the list is one code; each
// non-empty line is looked up (and, when the product is known, becomes an item) with the
// wizard's location and room, a line without a product is listed as not found, and after every
// line, empty or not, the progress advances and the run pauses, so that the product service is
// asked at most once a second.
#include "barcode/ProductItemLookup.h"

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

// Runs the lookups of the lines; `lastItemId` is the ID of the last item made (as it was when
// none was made).
BarcodeScanResult RunBarcodeScan(const wxArrayString& lines, const BarcodeScanHooks& hooks, long& lastItemId);

} // namespace barcode
