#pragma once
// The online marketplaces of the product lookup, numbered as the product-data web service
// numbers them (7 has no marketplace). The user picks one on the Preferences page; its number
// is sent with every lookup and picks the site that product links point to.
#include <wx/string.h>

class ILookupCombo;

namespace online {

struct Marketplace {
    int number;
    const char* siteName; // the site's host without its web-host label, as the list shows it
    const char* address;  // scheme and host of the site
};

// The marketplaces in the order of the Preferences list.
const Marketplace* GetMarketplaces(size_t& count);

// Adds one entry per marketplace (item data: its number) and selects the entry of
// `currentNumber`; a number without a marketplace selects nothing.
void FillAmazonDomainCombo(ILookupCombo& combo, int currentNumber);
// The product-page address prefix of the marketplace: its address and "/dp/"; the ASIN
// follows. A number without a marketplace gives the first marketplace's.
wxString GetAmazonProductUrlPrefix(int number);
// The caption of a product link: the site's name and " product listing".
wxString GetAmazonLinkCaption(int number);

} // namespace online
