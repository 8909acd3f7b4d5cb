/*
 * Turns the tab-separated sort keys of an item report into the column list of an ORDER BY clause.
 * A call with at least one key builds a fresh table of keys and columns, because part of the keys
 * come from field captions that the passed lookup supplies, and then walks the tokens against that
 * table. CItemsSet::BuildOrderBy passes a lookup that asks the item set's services, while
 * DefaultFieldCaption has the same signature and asks the application or the string table. The
 * table is not kept between calls, so a renamed field counts from the next call on.
 */
#include "records/items/ItemSortMap.h"

#include "data/datafile/DataFileApp.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemRecordServices.h"
#include "records/items/ItemsSet.h"

#include <vector>
#include <wx/tokenzr.h>

namespace {

// `key` is compared whole with a token. `columns` is a plain pointer that goes into the SQL as it
// stands, so it must point at text that outlives the table, as the string literals below do.
struct SortKey {
    wxString key;
    const char* columns;
};

// The keys in the order they are tested, built from the captions of this call: the first key
// that equals a sort key gives its columns, so a caption renamed to an earlier fixed key
// reaches the earlier key's column.
std::vector<SortKey> ItemSortKeys(const FieldCaptionLookup& caption) {
    // Asks with `false`, so a field without a caption record still gets a key from its label
    // instead of a bare "Asset.".
    auto captioned = [&](unsigned int id) { return "Asset." + caption(id, false); };
    const wxString roomCaption = caption(701, false);
    const wxString locationCaption = caption(700, false);
    // An empty location caption falls back to the fixed key, since "Asset." alone would name no
    // field. The combined key below builds on this one: with the room caption "Room" it reads
    // "Asset.Location > Room" and sorts by location first, then by room.
    const wxString locationKey =
        locationCaption.empty() ? wxString("Asset.Location") : "Asset." + locationCaption;
    wxString warrantyKey = "Asset." + caption(706, true);
    // Only this exact caption loses its blank, so its keys read "Asset.WarrantyExpire ASC" and
    // "Asset.WarrantyExpire DESC". Another caption keeps its blanks.
    if (warrantyKey == "Asset.Warranty Expire")
        warrantyKey = "Asset.WarrantyExpire";
    // Takes its text by value because Replace changes the string in place. Only the two tax
    // captions, 453 and 454, go through it.
    auto withoutBlanks = [](wxString key) {
        key.Replace(" ", "");
        return key;
    };

    std::vector<SortKey> keys = {
        {"Asset.Quantity", "[Quantity]"},
        {"Asset.AssignedTo", "[PresentLocation]"},
        {"Asset.Author", "[Assets].[Author]"},
        {"Asset.Invoice", "[Invoice]"},
        {captioned(749), "[Status]"},
        {locationKey, "[BrindleLocations].[LocationName]"},
        {locationKey + " > " + roomCaption, "[BrindleLocations].[LocationName], [Rooms].[DeptName]"},
        {"Asset.Dealer", "[Dealers].[DealerName]"},
        {"Asset.DatePurchased DESC", "[Date Purchased] DESC"},
        {"Asset.DatePurchased ASC", "[Date Purchased]"},
        {"Asset.AssignedToEmployee", "[AssignedToEmployee]"},
        {"Asset.AssignedToCustomer", "[AssignedToCustomer]"},
        // The quick report groups by these two; rows not in their order would split the groups.
        {"Asset.AssignedToBeneficiary", "[AssignedToEmployee]"},
        {"Asset.AssignedToVehicle", "[AssignedToVehicle]"},
        {"Asset.BrandName", "[BrandName]"},
        {"Asset.DateSold ASC", "[Date Sold]"},
        {"Asset.DateSold DESC", "[Date Sold] DESC"},
        {"Asset.Description", "[DescriptiveName]"},
        {warrantyKey + " ASC", "[WarrantyExpire]"},
        {warrantyKey + " DESC", "[WarrantyExpire] DESC"},
        {"Asset.PlacedIntoService DESC", "[PlacedIntoService] DESC"},
        {"Asset.PlacedIntoService ASC", "[PlacedIntoService]"},
        {"Asset.PlacedOutService DESC", "[PlacedOutService] DESC"},
        {"Asset.PlacedOutService ASC", "[PlacedOutService]"},
        {"Asset.LeaseBegin DESC", "[LeaseBegin] DESC"},
        {"Asset.LeaseBegin ASC", "[LeaseBegin] ASC"},
        {"Asset.CheckOutDate DESC", "[CheckOutDate] DESC"},
        {"Asset.CheckOutDate ASC", "[CheckOutDate] ASC"},
        {"Asset.LastAudited DESC", "[LastAudited] DESC"},
        {"Asset.LastAudited ASC", "[LastAudited] ASC"},
        {"Asset.CheckOutDueDate DESC", "[CheckOutDueDate] DESC"},
        {"Asset.CheckOutDueDate ASC", "[CheckOutDueDate] ASC"},
        {"Asset.Category", "[Categories].[CategoryName]"},
        {"Asset.Insurer", "[Insurers].[InsurerName]"},
        {"Asset.SerialNum", "[Serial Number]"},
        {"Asset.Section", "[Section]"},
        {"Asset.CreatedBy", "[CreatedBy]"},
        {roomCaption.empty() ? wxString("Asset.Room") : "Asset." + roomCaption, "[Rooms].[DeptName]"},
        // The numeric value first, so that "9" sorts before "10", then the text itself.
        {"Asset.AssetNum", "VAL(AssetNum), AssetNum"},
        {"Asset.LeaseEnd DESC", "[LeaseEnd] DESC"},
        {"Asset.LeaseEnd ASC", "[LeaseEnd] ASC"},
        {"Asset.LifeInYears", "[LifeInYears]"},
        {"Asset.LifeInMonths", "[LifeInMonths]"},
        {"Asset.Manufacturer", "[Manufacturers].[CompanyName]"},
        {captioned(723), "[Manufacturers].[CompanyName]"},
        {"Asset.TotalCost", "[Amount Paid]"},
        {captioned(63), "[UDCurr1]"},
        {captioned(64), "[UDCurr2]"},
        {captioned(914), "[UDDate1]"},
        {captioned(62), "[UDDate2]"},
        {captioned(45), "[UDDate3]"},
        {"Asset.Tax1", "[Tax1]"},
        {withoutBlanks(captioned(453)), "[Tax1]"},
        {"Asset.Tax2", "[Tax2]"},
        {withoutBlanks(captioned(454)), "[Tax2]"},
        {captioned(729), "[UD1]"},
        {captioned(730), "[UD2]"},
        {captioned(30), "[Section]"},
        {captioned(728), "[YearMade]"},
        {"Asset.Made Of", "[MadeOf]"},
        {captioned(725), "[MadeOf]"},
        {captioned(726), "[Size]"},
        {captioned(7), "[Shape]"},
        {captioned(724), "[Color]"},
        {captioned(708), "[NumberMade]"},
    };
    // The position in this array decides the caption id: the first column belongs to 904, the last
    // to 913.
    static const char* const kUserFieldColumns[] = {"[UD3]", "[UD4]", "[UD5]",  "[UD6]",  "[UD7]",
                                                    "[UD8]", "[UD9]", "[UD10]", "[UD11]", "[UD12]"};
    // The bound must stay equal to the length of the array above. With i = 0 caption 904 gives
    // [UD3], with i = 9 caption 913 gives [UD12]. These keys come last, so an equal key higher up
    // wins over them.
    for (unsigned int i = 0; i < 10; ++i)
        keys.push_back({captioned(904 + i), kUserFieldColumns[i]});
    return keys;
}

} // namespace

wxString DefaultFieldCaption(unsigned int captionId, bool emptyWhenNone) {
    // The application's captions hold the names the user gave the fields.
    if (CItemApp* app = AfxGetItemApp()) {
        wxString caption;
        return app->DataFile().GetFieldCaption(caption, static_cast<long>(captionId), emptyWhenNone);
    }
    if (emptyWhenNone)
        return wxString();
    // A label such as "Serial Number" becomes "SerialNumber".
    wxString caption = LoadStringResource(captionId);
    caption.Replace(" ", "");
    return caption;
}

wxString BuildItemReportOrderBy(const wxString& sortKeys, const FieldCaptionLookup& caption) {
    // wxTOKEN_STRTOK drops empty tokens, so leading, trailing or doubled tabs do not count as
    // keys.
    const wxArrayString tokens = wxStringTokenize(sortKeys, "\t", wxTOKEN_STRTOK);
    if (tokens.empty())
        return wxString();
    const std::vector<SortKey> keys = ItemSortKeys(caption);
    wxString orderBy;
    // The tokens drive the outer loop, so the order of the report's keys decides the order of the
    // columns. A key given twice adds its columns twice.
    for (size_t i = 0; i < tokens.size(); ++i) {
        for (const SortKey& known : keys) {
            if (tokens[i] != known.key)
                continue;
            orderBy += known.columns;
            if (i + 1 < tokens.size())
                orderBy += ", ";
            break;
        }
    }
    // The separator is written after a match whenever another token follows, even one that turns
    // out to be unknown. A known "Asset.Quantity" followed by an unknown key leaves "[Quantity],
    // ", which is cut back to "[Quantity]" here.
    if (orderBy.EndsWith(", "))
        orderBy.RemoveLast(2);
    return orderBy;
}

wxString CItemsSet::BuildOrderBy(const wxString& sortKeys) {
    return BuildItemReportOrderBy(sortKeys, [this](unsigned int captionId, bool emptyWhenNone) {
        return m_services.GetSortKeyCaption(captionId, emptyWhenNone);
    });
}
