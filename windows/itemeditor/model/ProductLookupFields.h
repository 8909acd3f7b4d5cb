#pragma once
// What a product of the product-data web service gives the item sheet that looks it up: the
// General page's description, manufacturer, brand, model and category, the item's notes,
// ASIN, material, year text, colour, author and size, and up to four picture addresses. An
// unset member leaves its field as it is.
#include "domain/backup/ProductReply.h"

#include <optional>
#include <vector>
#include <wx/string.h>

namespace itemeditor {

struct ProductLookupFields {
    std::optional<wxString> description;
    // Cut to 49 characters: matched against the manufacturers' names, else (unless "null")
    // typed into the box.
    std::optional<wxString> manufacturer;
    std::optional<wxString> comments;
    std::optional<wxString> asin;
    std::optional<wxString> madeOf;
    // An empty text clears the brand field.
    std::optional<wxString> brand;
    std::vector<wxString> pictureUrls; // at most four, for pictures 1 to 4
    std::optional<wxString> yearMade;
    std::optional<wxString> model;
    std::optional<wxString> color;
    std::optional<wxString> author;
    std::optional<wxString> size;
    std::optional<wxString> category;
};

// The fields of a product object of the reply; picture addresses under `imageHost`.
ProductLookupFields MapProductForItemSheet(const online::ProductObject& product, const wxString& imageHost);

} // namespace itemeditor
