/*
 * Answers marketplace questions from one constant table: filling the list stores each row's number
 * as item data, and the link functions later turn such a number back into a row.
 */
#include "domain/backup/Marketplaces.h"

#include "records/lookups/LookupCombo.h"

#include <iterator>

namespace online {
namespace {

// Rows are found by their number, not their position: 8 sits at index 6. The first row doubles as
// the fallback.
constexpr Marketplace kMarketplaces[] = {
    {1, "amazon.com", "https://www.amazon.com"},    {2, "amazon.co.uk", "https://www.amazon.co.uk"},
    {3, "amazon.de", "https://www.amazon.de"},      {4, "amazon.fr", "https://www.amazon.fr"},
    {5, "amazon.co.jp", "https://www.amazon.co.jp"}, {6, "amazon.ca", "https://www.amazon.ca"},
    {8, "amazon.it", "https://www.amazon.it"},      {9, "amazon.es", "https://www.amazon.es"},
    {10, "amazon.in", "https://www.amazon.in"},     {11, "amazon.com.mx", "https://www.amazon.com.mx"},
};

// Never fails: 7 matches no row and yields amazon.com.
const Marketplace& MarketplaceOrFirst(int number) {
    for (const Marketplace& marketplace : kMarketplaces)
        if (marketplace.number == number)
            return marketplace;
    return kMarketplaces[0];
}

} // namespace

const Marketplace* GetMarketplaces(size_t& count) {
    count = std::size(kMarketplaces);
    return kMarketplaces;
}

void FillAmazonDomainCombo(ILookupCombo& combo, int currentNumber) {
    for (const Marketplace& marketplace : kMarketplaces) {
        // Nothing is cleared first, so a second call adds the rows again.
        const int index = combo.InsertString(-1, marketplace.siteName);
        combo.SetItemData(index, marketplace.number);
        if (marketplace.number == currentNumber)
            combo.SetCurSel(index);
    }
}

wxString GetAmazonProductUrlPrefix(int number) {
    return wxString(MarketplaceOrFirst(number).address) + "/dp/";
}

wxString GetAmazonLinkCaption(int number) {
    return wxString(MarketplaceOrFirst(number).siteName) + " product listing";
}

} // namespace online
