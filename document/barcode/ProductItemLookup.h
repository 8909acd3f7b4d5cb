#pragma once
// The product lookup of the scan wizard: a scanned product code (UPC, EAN, ISBN) is asked of the
// product-data web service in the user's marketplace, and the first product of the reply becomes
// a new item in the given location and room, with its name, category, manufacturer, notes, year
// text, material, brand, model, colour, size, author, ASIN with a link to its product page, up
// to four pictures and a generated asset number.
#include "domain/backup/ProductReply.h"

#include <optional>
#include <vector>
#include <wx/string.h>

class CCollectApp;

namespace barcode {

// What a product gives the new item; empty texts are not written (but Comments and Size always
// are). Texts are cut to what their columns hold.
struct ProductItemFields {
    wxString description;
    wxString category;     // found or made by name
    wxString manufacturer; // found or made by name
    wxString comments;
    wxString yearMade;
    wxString madeOf;
    wxString brand;
    wxString model;
    wxString color;
    wxString size;
    wxString author;
    wxString asin;
    std::vector<wxString> pictureUrls; // at most four, for pictures 1 to 4
};

// The fields of a product object, picture addresses under `imageHost`; none when the product's
// title is null (the service does not know the code).
std::optional<ProductItemFields> MapProductForNewItem(const online::ProductObject& product,
                                                      const wxString& imageHost);

enum class ProductLookupResult {
    Created,        // an item was made; its ID is in `newItemId`
    UnknownProduct, // the service does not know the code: nothing was made
    Failed,         // no product (no answer, another status, no product in the reply, a reported error)
};

// The marketplaces the lookup names; another setting asks for the first.
inline constexpr int kHighestLookupMarketplace = 12;

// Looks the code up (unchanged; an empty code, or a user without the add right, asks nothing) and
// makes the item. `newItemId` is
// left as it was unless an item was made.
ProductLookupResult LookupProductByBarcode(CCollectApp& app, const wxString& code, long locationId,
                                           long roomId, long& newItemId);

} // namespace barcode
