// The automatic match of source column names against the destination tables of each target.
#include "document/import/ImportFields.h"

#include <gtest/gtest.h>

namespace {

using namespace import_fields;

// Captions as a data file gives them: user fields 13 to 100 (user-caption-only) have none, the
// other renamable fields their default captions, here "Location" and "Room" for 700 and 701 and
// "Description" for user field 1 (729), which a user renamed so.
wxString TestCaptions(long captionId, bool userOnly) {
    if (userOnly)
        return captionId == 80 ? "Colour" : "";
    switch (captionId) {
    case 700:
        return "Location";
    case 701:
        return "Room";
    case 729:
        return "Description";
    default:
        return wxString::Format("Caption %ld", captionId);
    }
}

struct MatchCase {
    DestinationKind target;
    const char* heading;
    FieldCode expected; // 0: no match
};

TEST(AutoMatchTest, SourceHeadingsGiveTheFieldCodesOfEachTarget) {
    const MatchCase cases[] = {
        // Items: captions and aliases, whole texts without regard to case.
        {kItems, "Asset #", 61},
        {kItems, "ASSET #", 61},
        {kItems, "assetnum", 61},
        {kItems, "AssetNumber", 0},
        {kItems, "Base Cost", 70},
        {kItems, "basecost", 70},
        {kItems, "Tax1", 68},
        {kItems, "LocationName", 1},
        {kItems, "location", 1},
        {kItems, "Room", 2},
        {kItems, "DeptName", 2},
        {kItems, "CategoryName", 3},
        {kItems, "Dealer", 18},
        {kItems, "CompanyName", 24},
        {kItems, "Image 1 (URL or Path of Image)", 72},
        {kItems, "Image 1", 0},     // the combo's caption, not the match table's
        {kItems, "Invoice/PO#", 0}, // the same
        {kItems, "Invoice", 28},
        {kItems, "Description", 23}, // user field 1 is "Description" too: the later row wins
        {kItems, "UD1", 30},
        {kItems, "UD13", 133},   // a user field without a caption, by its alias only
        {kItems, "Colour", 133}, // the caption the user gave it
        {kItems, "UD100", 220},
        {kItems, "Assign to Employee - Employee ID", 83},
        {kItems, "Author", 247},
        {kItems, "ASIN", 248},
        {kItems, "", 0},
        {kItems, "Nothing like it", 0},
        // Beneficiaries.
        {kEmployees, "Title", 84}, // "Relation" by its alias first, then "Title" by caption
        {kEmployees, "Relation", 85},
        {kEmployees, "EmployeeNumber", 83},
        {kEmployees, "birth date", 92},
        {kEmployees, "Notes", 22},
        // Notebook entries.
        {kNotebookEntries, "EmployeeNumber", 61},
        {kNotebookEntries, "Type", 62},
        // The four contact targets share one table.
        {kDealers, "Name", 23},
        {kCustomers, "PostalCode", 41},
        {kManufacturers, "Web-Site", 43},
        {kInsurers, "WebSite", 43},
        {kInsurers, "Comments", 22},
        {kDealers, "Asset #", 0},
    };
    for (const MatchCase& c : cases) {
        const FieldTable table = MatchTableFor(c.target, TestCaptions);
        const int row = AutoMatch(table, wxString::FromUTF8(c.heading));
        const FieldCode got = row < 0 ? 0 : table[size_t(row)].code;
        EXPECT_EQ(got, c.expected) << "target " << c.target << ", heading \"" << c.heading << "\"";
    }
}

TEST(AutoMatchTest, TablesHoldTheirRowsAndLengths) {
    EXPECT_EQ(ItemImportFields(TestCaptions).size(), 179u);
    EXPECT_EQ(ItemPickListFields(TestCaptions).size(), 172u);
    EXPECT_EQ(ContactImportFields().size(), 14u);
    EXPECT_EQ(EmployeeImportFields().size(), 20u);
    EXPECT_EQ(NotebookImportFields().size(), 3u);
    const FieldTable items = ItemImportFields(TestCaptions);
    EXPECT_EQ(LongestLength(items, 23), 99);
    EXPECT_EQ(LongestLength(items, 72), 260);
    EXPECT_EQ(LongestLength(items, 70), 50) << "a currency row keeps 50";
    EXPECT_EQ(LongestLength(ContactImportFields(), 22), 255);
    EXPECT_EQ(LongestLength(ContactImportFields(), 23), 49);
    // The combo offers no item field whose caption is empty (an uncaptioned user field).
    const FieldTable pick = ItemPickListFields(TestCaptions);
    int uncaptioned = 0;
    for (const ImportFieldDesc& row : pick)
        uncaptioned += row.caption.empty() ? 1 : 0;
    EXPECT_EQ(uncaptioned, 87);
}

} // namespace
