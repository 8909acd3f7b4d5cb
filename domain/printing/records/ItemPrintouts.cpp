// The item's printouts: the card of the detail print, the pictures page, the details block of
// the detailed list print and the catalog text.
#include "domain/printing/records/RecordPrintoutService.h"

#include "data/depreciation/DepreciationSettings.h"
#include "platform/dao/DaoConstants.h"
#include "domain/printing/Page.h"
#include "domain/printing/PrintRegion.h"
#include "domain/printing/records/PrintoutBlocks.h"
#include "records/items/ItemRecordServices.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/LookupApp.h"

#include <algorithm>

namespace printouts {

namespace {

constexpr unsigned int IDS_COMMENTS = 431;
// The least height of the comments' box on the card: its heading and a few lines.
constexpr double kCommentsRoom = 0.75;

// For columns whose heading is supplied by the record services under an id, so the heading on
// paper is whatever they return. The other headings are literals.
wxString Caption(unsigned int captionId) {
    return DefaultItemRecordServices().GetFieldCaption(captionId);
}

// A whole number; a Null column (the pseudo-null value) prints an empty cell.
wxString Number(long value) {
    return value == AFX_DAO_LONG_PSEUDO_NULL ? wxString() : wxString::Format("%ld", value);
}

// Gives the name behind a group id, or an empty cell when there is no lookup application.
wxString SetName(long setId) {
    CLookupApp* app = AfxGetLookupApp();
    return app ? app->GetSetName(setId) : wxString();
}

// The method's name; the percentage method adds its rate ("Percentage-12.5%").
wxString MethodText(const CItemsSet& item) {
    // Method 4 is the percentage method. The %.12g format drops trailing zeros, so a rate of 20
    // prints as "20%" and 12.5 as "12.5%". A method without a name gets no rate either.
    wxString text = GetDepreciationMethodName(int(item.m_DepMethod));
    if (!text.empty() && item.m_DepMethod == 4)
        text << "-" << wxString::Format("%.12g", item.m_NewDepPercent) << "%";
    return text;
}

// A zero flag prints an empty cell, not "No".
wxString YesText(int flag) {
    return flag ? wxString("Yes") : wxString();
}

} // namespace

// Lays the card out from top to bottom: title, pictures, eight tables, two boxes side by side,
// comments and footer. The start of the tables is worked out before the pictures are printed,
// because it sets how far down the pictures may go.
void RecordPrintoutService::PrintItemCard(CItemsSet& item, CPage* page, CPrintInfo* info) {
    if (!page)
        return;
    const double W = page->GetWidthInches(), H = page->GetHeightInches();
    const double R = PrintRuledTitle(*page, item.GetDisplayTitle(), 0.1);
    // The eight tables start halfway down; on a page too short for them, the purchase boxes and
    // the comments below, the tables move up into the pictures' half, so the comments keep room.
    const double tables = 8 * FieldTableHeight(*page);
    // With tables 0.4 inches high, a page of 11 inches gives the smaller of 5.5 and 5.95, so the
    // tables start halfway. A page of 8.5 inches gives the smaller of 4.25 and 3.45, so they move
    // up to 3.45. R + 1.0 outranks both and keeps an inch under the title.
    double row = std::max(R + 1.0, std::min(H / 2, H - 0.5 - kCommentsRoom - 0.6 - tables));
    // The last argument ends the pictures a tenth of an inch above the first table, wherever that
    // table has moved to.
    PrintCardPictures(item, *page, R, row - 0.1);

    // From here to G there are eight tables, the number used above to work out their height. A
    // table added or removed here needs the same change there, or the room kept for the comments
    // is wrong.
    row = PrintFieldTable(*page, row, W,
                          {{3.0, "Description", item.m_DescriptiveName},
                           {2.1, "Location", item.m_LocationName},
                           {1.4, "Brand Name", item.m_BrandName},
                           {1.5, "Model", item.m_ModelNum}});
    row = PrintFieldTable(*page, row, W,
                          {{0.75, "Value", MoneyText(item.m_CurrentValue)},
                           {0.5, "Quantity", Number(item.m_Quantity)},
                           {0.75, "Rep. Cost", MoneyText(item.m_ReplacementCost)},
                           {1.0, "Invoice/PO #", item.m_Invoice},
                           {1.0, "Serial #", item.m_SerialNumber},
                           {1.0, "Asset #", item.m_AssetNum},
                           {0.8, "Category", item.m_CategoryName}});
    // The ids passed to Caption must stay paired with their fields, here 729 with m_UD1 and 730
    // with m_UD2. The details block uses the same pairs.
    row = PrintFieldTable(*page, row, W,
                          {{2.0, Caption(729), item.m_UD1},
                           {2.0, Caption(730), item.m_UD2},
                           {2.0, "Insurer", item.m_InsurerName},
                           {2.0, "Manufacturer", item.m_CompanyName}});
    row = PrintFieldTable(*page, row, W,
                          {{2.0, "Policy", item.m_Policy},
                           {1.5, "Condition", item.m_Condition},
                           {2.0, "Status", item.m_Status},
                           {1.0, Caption(726), item.m_Size},
                           {1.5, Caption(724), item.m_Color}});
    row = PrintFieldTable(*page, row, W,
                          {{1.5, Caption(728), item.m_YearMade},
                           {1.5, Caption(725), item.m_MadeOf},
                           {1.0, Caption(708), item.m_NumberMade},
                           {1.0, Caption(7), item.m_Shape},
                           {1.5, "Warranty", item.m_WarrantyType},
                           {1.5, "Warranty Expire", DateText(item.m_WarrantyExpire)}});
    row = PrintFieldTable(*page, row, W,
                          {{2.0, "Department", item.m_DeptName},
                           {2.0, "Group 1", SetName(item.m_SetId)},
                           {2.0, "Group 2", SetName(item.m_SetId2)},
                           {2.0, "Group 3", SetName(item.m_SetId3)}});
    row = PrintFieldTable(*page, row, W,
                          {{1.5, "Placed Into Service", DateText(item.m_PlacedIntoService)},
                           {2.0, "Depreciation Method", MethodText(item)},
                           {1.0, "Life In Years", Number(item.m_LifeInYears)},
                           {1.5, "Business Use Pct.", Number(item.m_BusinessUsePct)},
                           {1.0, "Salvage Value", MoneyText(item.m_SalvageValue)}});
    // The headings do not follow the field names here: m_Want prints as Insured, m_Sell as Taxable
    // and m_PresentLocation as Beneficiary. G is the row under the last table, where the boxes
    // begin.
    double G = PrintFieldTable(*page, row, W,
                               {{1.75, "Insured", YesText(item.m_Want)},
                                {2.0, "Taxable", YesText(item.m_Sell)},
                                {1.0, "Beneficiary", item.m_PresentLocation}});

    // The purchase and sale boxes side by side, the comments below them; a box that does not
    // fit the page is left out with its text.
    if (CPrintRegion* region = page->AddRegionInches(G, 0, G + 0.6, 4.0, 0)) {
        region->DrawBorder();
        region->PrintLine("Purchasing Info", 8, TEXT_BOLD | TEXT_SHADED | TEXT_CENTER, 2);
        page->PrintFormattedInRegionInches(region, 0.01, 0.01, 0, 9, item.BuildPurchaseSentence());
    }
    // Shares its top and its height of 0.6 with the purchase box and takes the rest of the width
    // from 4 inches on. Each box is tested by itself, so one can be missing without the other.
    if (CPrintRegion* region = page->AddRegionInches(G, 4.0, G + 0.6, W, 0)) {
        region->DrawBorder();
        region->PrintLine("Selling Info", 8, TEXT_BOLD | TEXT_SHADED | TEXT_CENTER, 2);
        page->PrintFormattedInRegionInches(region, 0.01, 0.01, 0, 9, item.BuildSaleSentence());
    }
    // Moves on by the height of the boxes even when one was left out, so the comments keep their
    // place.
    G += 0.6;
    // The comments take all the height that is left, down to half an inch above the page's end. If
    // they start at 9.3 on a page of 11 inches, the box is 1.2 inches high.
    if (CPrintRegion* region = page->AddRegionInches(G, 0, H - 0.5, W, 0)) {
        region->DrawBorder();
        region->PrintResourceLine(IDS_COMMENTS, 8, TEXT_BOLD | TEXT_SHADED, 2);
        page->PrintFormattedInRegionInches(region, 0, 0.01, 0, 9, item.m_Comments);
    }
    G += 0.6;
    // G is now 0.6 below the top of the comments, and the footer is printed only if that is above
    // H - 0.3. On a page of 11 inches, comments starting at 9.3 give 9.9 against 10.7, so it is
    // printed.
    if (G < H - 0.3)
        PrintPageFooter(*page, info);
}

// Gives the whole page under the title to the pictures, with no tables and no footer.
void RecordPrintoutService::PrintItemPictures(CItemsSet& item, CPage* page) {
    if (!page)
        return;
    const double R = PrintRuledTitle(*page, item.GetDisplayTitle(), 0);
    PrintPagePictures(item, *page, R);
}

// Prints five tables from the caller's row, across the full page width and not the fixed 8 inches
// of the contact printouts. Purchase and sale appear as separate cells here, where the card prints
// them as sentences, and the comments are left out.
void RecordPrintoutService::PrintItemDetails(CItemsSet& item, CPage* page, double row) {
    if (!page)
        return;
    const double W = page->GetWidthInches();
    row = PrintFieldTable(*page, row, W,
                          {{3.5, "Description", item.m_DescriptiveName},
                           {1.5, "Location", item.m_LocationName},
                           {1.5, "Brand Name", item.m_BrandName},
                           {2.0, "Model", item.m_ModelNum}});
    row = PrintFieldTable(*page, row, W,
                          {{0.75, "Value", MoneyText(item.m_CurrentValue)},
                           {0.5, "Qty", Number(item.m_Quantity)},
                           {0.75, "Rep. Cost", MoneyText(item.m_ReplacementCost)},
                           {1.0, "Invoice/PO #", item.m_Invoice},
                           {1.0, "Serial #", item.m_SerialNumber},
                           {1.0, "Asset #", item.m_AssetNum},
                           {1.0, Caption(7), item.m_Shape},
                           {0.8, "Category", item.m_CategoryName}});
    row = PrintFieldTable(*page, row, W,
                          {{1.5, Caption(729), item.m_UD1},
                           {1.5, Caption(730), item.m_UD2},
                           {2.0, "Insurer", item.m_InsurerName},
                           {2.0, "Manufacturer", item.m_CompanyName}});
    row = PrintFieldTable(*page, row, W,
                          {{2.0, "Policy", item.m_Policy},
                           {1.5, "Condition", item.m_Condition},
                           {1.0, "Buy Date", DateText(item.m_DatePurchased)},
                           {1.5, "Vendor", item.m_DealerName},
                           {1.0, "Cost", MoneyText(item.m_AmountPaid)}});
    // The row it returns is dropped, so the caller is not told where the block ends.
    PrintFieldTable(*page, row, W,
                    {{1.5, "Sell Date", DateText(item.m_DateSold)},
                     {2.0, "Sold To", item.m_CustomerName},
                     {1.5, "Sold For", MoneyText(item.m_SoldFor)},
                     {1.5, "Section", item.m_Section},
                     {1.5, "Room", item.m_DeptName}});
}

// Writes the summary into a region the caller has placed on the page. AddRegionInches gives null
// for a region that does not fit, and the test lets such a result be passed in: the text is then
// left out.
void RecordPrintoutService::PrintItemCatalogText(CItemsSet& item, CPage* page, CPrintRegion* region) {
    if (page && region)
        page->PrintFormattedInRegionInches(region, 0.1, 0.1, 0, 8, item.BuildSummaryText());
}

} // namespace printouts
