// The sort map of item report tables: fixed and caption-built keys, separators, exact matching,
// and keys that follow captions the user renamed.
#include "records/items/ItemSortMap.h"
#include "records/items/ItemRecordServices.h"
#include "records/items/ItemsSet.h"

#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace {

// Item record services whose sort-key captions come from a look-up.
class CaptionServices : public ItemRecordServices {
public:
    explicit CaptionServices(FieldCaptionLookup lookup) : m_lookup(std::move(lookup)) {}
    wxString GetSortKeyCaption(unsigned int captionId, bool emptyWhenNone) override {
        return m_lookup(captionId, emptyWhenNone);
    }

private:
    FieldCaptionLookup m_lookup;
};

TEST(ItemSortMapTest, KeysWithDefaultCaptions) {
    CItemsSet set(nullptr);
    const struct {
        const char* keys;
        const char* orderBy;
    } cases[] = {
        {"Asset.DatePurchased DESC", "[Date Purchased] DESC"},
        {"Asset.DatePurchased ASC", "[Date Purchased]"},
        {"Asset.Location\tAsset.Description", "[BrindleLocations].[LocationName], [DescriptiveName]"},
        {"Asset.Location > Room", "[BrindleLocations].[LocationName], [Rooms].[DeptName]"},
        {"Asset.Room", "[Rooms].[DeptName]"},
        {"Asset.Status", "[Status]"},
        {"Asset.AssetNum", "VAL(AssetNum), AssetNum"},
        {"Asset.LeaseBegin ASC\tAsset.DateSold ASC", "[LeaseBegin] ASC, [Date Sold]"},
        {"Asset.Company", "[Manufacturers].[CompanyName]"},
        {"Asset.Manufacturer", "[Manufacturers].[CompanyName]"},
        {"Asset.SalesTax1\tAsset.Tax2", "[Tax1], [Tax2]"},
        {"Asset.UserField1\tAsset.UserField12", "[UD1], [UD12]"},
        {"Asset.UserCurrencyField2", "[UDCurr2]"},
        {"Asset.Dept.Section\tAsset.Made Of\tAsset.Madeof", "[Section], [MadeOf], [MadeOf]"},
        // An unknown key adds nothing, not even its separator.
        {"Asset.Quantity\tAsset.AccountCode", "[Quantity]"},
        {"Asset.Quantity\tAsset.Value\tAsset.Invoice", "[Quantity], [Invoice]"},
        {"Asset.Quantity\t\t\tAsset.Invoice", "[Quantity], [Invoice]"},
        {"Asset.AccountCode\tAsset.AssignedToBeneficiary\tAsset.AssignedToVehicle",
         "[AssignedToEmployee], [AssignedToVehicle]"},
        {"", ""},
        // Matching is exact and with case.
        {"asset.quantity", ""},
        {"Asset.Quantity ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(set.BuildOrderBy(c.keys), c.orderBy) << c.keys;
}

TEST(ItemSortMapTest, KeysFollowTheCurrentCaptions) {
    std::map<unsigned int, wxString> captions = {
        {700, "Location"}, {701, "Room"}, {706, "Warranty Expire"}, {729, "Colour code"}, {749, "State"}};
    const FieldCaptionLookup lookup = [&](unsigned int id, bool emptyWhenNone) {
        const auto it = captions.find(id);
        return it != captions.end() ? it->second : DefaultFieldCaption(id, emptyWhenNone);
    };
    EXPECT_EQ(BuildItemReportOrderBy("Asset.Colour code", lookup), "[UD1]");
    EXPECT_EQ(BuildItemReportOrderBy("Asset.UserField1", lookup), "");
    EXPECT_EQ(BuildItemReportOrderBy("Asset.State\tAsset.Status", lookup), "[Status]");
    EXPECT_EQ(BuildItemReportOrderBy("Asset.WarrantyExpire DESC", lookup), "[WarrantyExpire] DESC");

    // A caption renamed to an earlier fixed key reaches that key's column.
    captions[729] = "Quantity";
    EXPECT_EQ(BuildItemReportOrderBy("Asset.Quantity", lookup), "[Quantity]");

    // Empty location and room captions fall back to the fixed names.
    captions[700] = "";
    captions[701] = "";
    EXPECT_EQ(BuildItemReportOrderBy("Asset.Location\tAsset.Room", lookup),
              "[BrindleLocations].[LocationName], [Rooms].[DeptName]");
    captions[700] = "Place";
    captions[701] = "Area";
    EXPECT_EQ(BuildItemReportOrderBy("Asset.Place > Area", lookup),
              "[BrindleLocations].[LocationName], [Rooms].[DeptName]");

    // The item set sorts by the captions of its services.
    CaptionServices services(lookup);
    CItemsSet set(nullptr, services);
    EXPECT_EQ(set.BuildOrderBy("Asset.Place"), "[BrindleLocations].[LocationName]");
    CItemsSet withDefaults(nullptr);
    EXPECT_EQ(withDefaults.BuildOrderBy("Asset.Place"), "");
}

} // namespace
