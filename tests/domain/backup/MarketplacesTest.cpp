// The marketplace list of the Preferences page and the product links of each marketplace.
#include "domain/backup/Marketplaces.h"
#include "records/lookups/LookupCombo.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A list that keeps its entries in insertion order.
class EntryList : public ILookupCombo {
public:
    // An emptied list has no entry selected, so the selection goes back to -1 together with the
    // texts and numbers.
    void ResetContent() override { texts.clear(), data.clear(), selection = -1; }
    int AddString(const wxString& text) override { return InsertString(-1, text); }
    // The position argument is ignored: AddString passes -1 and each text goes to the end. Texts
    // and data grow together, so the returned index is valid for both; the first entry gets 0.
    int InsertString(int, const wxString& text) override {
        texts.push_back(text);
        data.push_back(0);
        return static_cast<int>(texts.size()) - 1;
    }
    // There is no range check here, so the index must be one that InsertString has returned.
    void SetItemData(int index, long value) override { data[index] = value; }
    long GetItemData(int index) const override { return data[index]; }
    int FindStringExact(const wxString&) const override { return -1; }
    int GetCount() const override { return static_cast<int>(texts.size()); }
    wxString GetText(int index) const override { return texts[index]; }
    int GetCurSel() const override { return selection; }
    void SetCurSel(int index) override { selection = index; }

    std::vector<wxString> texts;
    std::vector<long> data;
    int selection = -1;
};

TEST(MarketplacesTest, TheListHoldsTenMarketplacesAndSelectsTheCurrentOne) {
    struct Case {
        int current;
        int selected; // the entry's position, -1 for none
    } const cases[] = {
        {1, 0}, {9, 7}, {8, 6}, {11, 9},
        {7, -1}, // no marketplace has the number 7
        {12, -1},
    };
    for (const Case& c : cases) {
        EntryList list;
        online::FillAmazonDomainCombo(list, c.current);
        // Number 7 is missing from the sequence, so positions and numbers drift apart: number 6
        // sits at position 5, but 8 at 6 and 11 at 9.
        EXPECT_EQ(list.data, (std::vector<long>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11})) << c.current;
        EXPECT_EQ(list.selection, c.selected) << c.current;
    }
}

TEST(MarketplacesTest, LinksUseTheChosenMarketplaceOrTheFirst) {
    EXPECT_EQ(online::GetAmazonProductUrlPrefix(3), "https://www.amazon.de/dp/");
    EXPECT_EQ(online::GetAmazonLinkCaption(3), "amazon.de product listing");
    // 7 falls in the gap, 0 and -5 below the range and 12 above it; each gets the links of
    // marketplace 1.
    for (int number : {7, 0, -5, 12}) {
        EXPECT_EQ(online::GetAmazonProductUrlPrefix(number), "https://www.amazon.com/dp/") << number;
        EXPECT_EQ(online::GetAmazonLinkCaption(number), "amazon.com product listing") << number;
    }
}

} // namespace
