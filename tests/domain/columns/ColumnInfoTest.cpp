// The column definition: sort toggling, the ORDER BY texts, copies, scaled widths, picker rows
// and its archive bytes.
#include "domain/columns/ColumnInfo.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "tests/domain/columns/ColumnTestDoubles.h"

#include <gtest/gtest.h>

namespace {

using columns_test::FakeRowList;
using Bytes = std::vector<std::uint8_t>;

CColumnInfo Column(std::uint16_t id, const char* field, std::uint16_t sortState) {
    return CColumnInfo(700, 80, id, field, "", 1, sortState);
}

// State 1 is the one that turns into 2, which GetOrderBy writes as DESC. The unsorted 0, the
// descending 2 and the out-of-range 7 become 1.
TEST(ColumnInfo, ToggleSortOrderGoesBetweenAscendingAndDescending) {
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {{0, 1}, {1, 2}, {2, 1}, {7, 1}};
    for (auto [before, after] : cases) {
        CColumnInfo c = Column(11, "[Date Purchased]", before);
        c.ToggleSortOrder();
        EXPECT_EQ(c.GetSortState(), after) << before;
    }
}

// The clause is the sort key, with DESC for state 2, followed by the record set's own keys, which
// order equal rows. A key spelled like the sort field is not repeated: column 23 on items gives
// DescriptiveName,ID. Column 61 sorts by VAL and then by text, and DESC must stand on both. Column
// id and record set decide the qualifier or replacement: on items, 30 and 145 get [Assets] and 146
// does not, while dealers turn 23 into DealerName.
TEST(ColumnInfo, OrderByTexts) {
    CItemsSet items(nullptr);
    CManufacturersSet manufacturers(nullptr);
    CDealersSet dealers(nullptr);
    struct Case {
        CDisplayRecord* record;
        std::uint16_t id;
        const char* field;
        std::uint16_t state;
        const char* clause;
    } cases[] = {
        // Without a record set: the field (or the asset-number form) and nothing after it.
        {nullptr, 11, "[Date Purchased]", 2, " ORDER BY [Date Purchased] DESC"},
        {nullptr, 24, "[CompanyName]", 1, " ORDER BY [CompanyName]"},
        {nullptr, 61, "AssetNum", 2, " ORDER BY VAL(AssetNum) DESC, AssetNum DESC"},
        {nullptr, 61, "AssetNum", 0, " ORDER BY VAL(AssetNum), AssetNum"},
        // The item record set.
        {&items, 11, "[Date Purchased]", 2, " ORDER BY [Date Purchased] DESC,DescriptiveName,ID"},
        {&items, 23, "DescriptiveName", 1, " ORDER BY DescriptiveName,ID"},
        {&items, 24, "[CompanyName]", 1, " ORDER BY [Manufacturers].[CompanyName],DescriptiveName,ID"},
        {&items, 61, "AssetNum", 2, " ORDER BY VAL(AssetNum) DESC, AssetNum DESC,DescriptiveName,ID"},
        {&items, 30, "[UD1]", 1, " ORDER BY [Assets].[UD1],DescriptiveName,ID"},
        {&items, 145, "[UD25]", 2, " ORDER BY [Assets].[UD25] DESC,DescriptiveName,ID"},
        {&items, 146, "[UD26]", 1, " ORDER BY [UD26],DescriptiveName,ID"},
        // Other record sets name the keys by their own columns.
        {&manufacturers, 24, "[CompanyName]", 1, " ORDER BY [CompanyName],CompanyName,CompanyID"},
        {&dealers, 24, "[CompanyName]", 1, " ORDER BY [Manufacturers].[CompanyName],DealerName,DealerId"},
        {&dealers, 23, "DescriptiveName", 2, " ORDER BY DealerName DESC,DealerId"},
        {&dealers, 44, "", 1, " ORDER BY SalesEmail,DealerName,DealerId"},
    };
    for (const Case& c : cases) {
        const CColumnInfo column = Column(c.id, c.field, c.state);
        // The message omits the record set, and 24 with state 1 fits four rows; the compared texts
        // tell them apart.
        EXPECT_EQ(column.GetOrderBy(c.record), c.clause) << c.id << " " << c.state;
    }
}

// The copy constructor and CopyFrom are checked separately. A column that lost its report variable
// would no longer be offered among the available item fields.
TEST(ColumnInfo, CopiesKeepTheReportVariable) {
    const CColumnInfo category(702, 95, 3, "CategoryName", "Asset.Category", 1, 2);
    const CColumnInfo copy(category);
    EXPECT_EQ(copy.GetReportVariable(), "Asset.Category");
    EXPECT_EQ(copy.GetFieldName(), "CategoryName");
    EXPECT_EQ(copy.GetSortState(), 2);
    CColumnInfo target;
    EXPECT_EQ(&target.CopyFrom(category), &target);
    EXPECT_EQ(target.GetReportVariable(), "Asset.Category");
    EXPECT_EQ(target.GetWidth(), 95);
    EXPECT_EQ(target.GetHeadingId(), 702);
}

// The product is cut, not rounded: 85 x 1.15 is 97.75 and gives 97. The 80 x 1.15 row also pins
// the precision: 1.15f lies just below 1.15, so the exact product is about 91.999998. Single
// precision rounds that to 92 before the cut; a product kept in double would give 91.
TEST(ColumnInfo, ScaledWidthsDropTheFraction) {
    struct Case {
        std::uint16_t width;
        float factor;
        std::uint16_t scaled;
    } cases[] = {{85, 1.15f, 97}, {80, 1.15f, 92}, {275, 1.15f, 316}, {46, 1.15f, 52}, {46, 1.25f, 57},
                 {46, 1.5f, 69},  {46, 1.75f, 80}, {46, 2.0f, 92},    {80, 1.0f, 80}};
    for (const Case& c : cases) {
        const CColumnInfo column(700, c.width, 1, "", "", 1, 0);
        EXPECT_EQ(column.GetScaledWidth(c.factor), c.scaled) << c.width << " x " << c.factor;
    }
}

// A row carries the column's address, not a copy, so a column must live as long as the list that
// shows it.
TEST(ColumnInfo, InsertIntoListAddsAWidthAndCaptionRow) {
    columns_test::TestHost host;
    host.captions[755] = "Tag";
    FakeRowList list;
    CColumnInfo other(700, 10, 1, "", "", 1, 0);
    // Three rows come first so that -1 has an end to find. The fake inserts at exactly the index
    // it gets, so InsertIntoList itself must turn -1 into the row count, here 3.
    for (int i = 0; i < 3; ++i)
        other.InsertIntoList(-1, list, host);
    CColumnInfo asset(755, 80, 61, "AssetNum", "Asset.AssetNum", 1, 0);
    asset.InsertIntoList(-1, list, host);
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_EQ(list.rows[3].text, "80");
    EXPECT_EQ(list.rows[3].caption, "Tag");
    EXPECT_EQ(list.rows[3].column, &asset);
    asset.InsertIntoList(0, list, host);
    EXPECT_EQ(list.rows[0].column, &asset);
    // Without a caption of the user's the label loses its blanks.
    EXPECT_EQ(list.rows[1].caption, "Location");
    EXPECT_EQ(CColumnInfo(721, 1, 22, "", "", 1, 0).GetCaption(), "Comments");
}

TEST(ColumnInfo, ArchiveBytes) {
    const CColumnInfo location(700, 85, 1, "LocationName", "", 1, 0);
    // Numbers are 16-bit, low byte first: 700 is 0x02BC and stands as BC 02. A text starts with FF
    // FE FF and its length in characters, here 12.
    Bytes expected = {0xBC, 0x02, 0x55, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0x0C};
    for (char ch : std::string("LocationName")) {
        expected.push_back(static_cast<std::uint8_t>(ch));
        expected.push_back(0);
    }
    const Bytes tail = {0x01, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0x00};
    expected.insert(expected.end(), tail.begin(), tail.end());
    // 8 bytes of numbers, 4 of text header, 24 of characters and 20 of tail; the offsets below
    // rely on this.
    ASSERT_EQ(expected.size(), 56u);

    Bytes out;
    {
        archive::Archive ar(out);
        // Serialize serves both directions and is not const, hence the cast. Writing must leave
        // the column unchanged, because the object itself is const.
        const_cast<CColumnInfo&>(location).Serialize(ar);
    }
    EXPECT_EQ(out, expected);

    // Read back, with a report variable and a sort state that the file holds.
    Bytes stored = expected;
    // Heading id, width and column id take two bytes each, so offset 6 is the low byte of the sort
    // state.
    stored[6] = 0x02;
    // Removes the header of the zero-length report variable, so that the longer text takes its
    // place.
    stored.resize(stored.size() - 4);
    const Bytes variable = {0xFF, 0xFE, 0xFF, 0x03, 'A', 0, '.', 0, 'B', 0};
    stored.insert(stored.end(), variable.begin(), variable.end());
    archive::Archive in(stored.data(), stored.size());
    CColumnInfo read;
    read.Serialize(in);
    // All 62 bytes (56 - 4 + 10) must be consumed, or whatever follows a column in a settings file
    // would be read from the wrong place.
    EXPECT_EQ(in.GetPosition(), stored.size());
    EXPECT_EQ(read.GetHeadingId(), 700);
    EXPECT_EQ(read.GetWidth(), 85);
    EXPECT_EQ(read.GetColumnId(), 1);
    EXPECT_EQ(read.GetSortState(), 2);
    EXPECT_EQ(read.GetFieldName(), "LocationName");
    EXPECT_EQ(read.GetDefaultSortOrder(), 1);
    EXPECT_EQ(read.GetReportVariable(), "A.B");

    // A definition cut short raises the end-of-file error.
    const Bytes cut(expected.begin(), expected.begin() + 40);
    // The 40 bytes end after the default sort order and the reserved word, so reading runs out at
    // the reserved values.
    archive::Archive shortArchive(cut.data(), cut.size());
    CColumnInfo partial;
    try {
        partial.Serialize(shortArchive);
        ADD_FAILURE() << "read a cut definition";
    } catch (const archive::ArchiveException& e) {
        EXPECT_EQ(e.GetCause(), archive::Cause::EndOfFile);
    }
}

} // namespace
