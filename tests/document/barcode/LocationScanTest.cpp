// The location scan on a real data file: the split of the scanned list, the quoted IN list, the
// moves of each group with the rooms found or made by name in the new location, the result
// blocks, and the runs that stop (no location first, an unknown location code).
#include "document/barcode/LocationScan.h"

#include "platform/ui/StringTable.h"
#include "tests/document/barcode/BarcodeFixture.h"

#include <gtest/gtest.h>

using namespace testing_support;
using namespace barcode;

namespace {

wxArrayString Codes(std::initializer_list<const char*> texts) {
    wxArrayString codes;
    for (const char* text : texts)
        codes.Add(wxString::FromUTF8(text));
    return codes;
}

TEST(LocationScanLines, SplitsAtEveryLineBreakAndKeepsCodesAsScanned) {
    const std::pair<const char*, wxArrayString> cases[] = {
        {"LHOME\r\nA1\r\n\r\nA2\n", Codes({"LHOME", "A1", "A2"})},
        {"\r\n\r\n", Codes({})},
        {" A1 \rlower\n", Codes({" A1 ", "lower"})}, // neither trimmed nor case-folded
        {"L1\nL2", Codes({"L1", "L2"})},
    };
    for (const auto& [text, codes] : cases)
        EXPECT_EQ(SplitScannedLines(wxString::FromUTF8(text)), codes) << text;
    EXPECT_TRUE(IsLocationCode("LHOME"));
    EXPECT_FALSE(IsLocationCode("lhome")) << "only a capital L marks a location";
    EXPECT_FALSE(IsLocationCode(""));
}

TEST(LocationScanLines, QuotedInList) {
    EXPECT_EQ(BuildQuotedInList(Codes({})), "()");
    EXPECT_EQ(BuildQuotedInList(Codes({"A1"})), "('A1')");
    EXPECT_EQ(BuildQuotedInList(Codes({"A1", "O'Neil-7", "x','y"})), "('A1','O''Neil-7','x'',''y')");
}

class LocationScanTest : public BarcodeFixture {
protected:
    bool Scan(const wxString& list) { return RunLocationScan(program, list, codes, results); }
    static wxString Block(const wxString& code, const wxString& lines) {
        return wxString(kResultSeparator) + LoadStringResource(IDS_SCAN_BLOCK_LOCATION) + code + "\r\n" +
               lines;
    }
    long RoomCount() { return Scalar("SELECT COUNT(*) FROM Rooms"); }

    wxArrayString codes;
    wxString results;
};

TEST_F(LocationScanTest, MovesEachGroupAndMakesItsRoomsThereByName) {
    const long rooms = RoomCount();
    ASSERT_TRUE(Scan("LOFF\r\nA1\r\nA2\r\nZZZ\r\nO'Neil-7\r\nLHOME\r\nB1\r\n")) << Messages();
    // The desk's Attic is the one Office has; the lamp's Cellar is made there; the clock has no
    // room and gets none.
    EXPECT_EQ(PlaceOf("Desk"), "Office/Attic");
    EXPECT_EQ(Scalar(wxString::Format("SELECT RoomID FROM Assets WHERE ID = %ld", ids["Desk"])), officeAttic);
    EXPECT_EQ(PlaceOf("Lamp"), "Office/Cellar");
    EXPECT_EQ(RoomCount(), rooms + 1);
    EXPECT_EQ(Scalar(wxString::Format(
                  "SELECT COUNT(*) FROM Rooms WHERE DeptName = 'Cellar' AND LocationID = %ld", office)),
              1);
    EXPECT_EQ(PlaceOf("Clock"), "Office/-");
    EXPECT_EQ(PlaceOf("Chair"), "Home/-");
    EXPECT_EQ(results,
              Block("LOFF", "ZZZ > NOT FOUND\r\n") + Block("LHOME", LoadStringResource(IDS_SCAN_ALL_FOUND)));
    EXPECT_EQ(codes.size(), 7u);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();

    // The same list again moves nothing further and builds the results anew.
    ASSERT_TRUE(Scan("LOFF\r\nA1\r\nA2\r\nZZZ\r\nO'Neil-7\r\nLHOME\r\nB1\r\n"));
    EXPECT_EQ(PlaceOf("Lamp"), "Office/Cellar");
    EXPECT_EQ(RoomCount(), rooms + 1);
    EXPECT_EQ(results,
              Block("LOFF", "ZZZ > NOT FOUND\r\n") + Block("LHOME", LoadStringResource(IDS_SCAN_ALL_FOUND)));
}

TEST_F(LocationScanTest, TheLaterGroupWinsAndAnEmptyGroupMovesNothing) {
    ASSERT_TRUE(Scan("LOFF\nA1\nLHOME\nLOFF\nlhome\nA1\n")) << Messages();
    // "lhome" is an asset number of no item; A1 ends in the later Office group.
    EXPECT_EQ(PlaceOf("Desk"), "Office/Attic");
    EXPECT_EQ(results, Block("LOFF", LoadStringResource(IDS_SCAN_ALL_FOUND)) +
                           Block("LHOME", LoadStringResource(IDS_SCAN_ALL_FOUND)) +
                           Block("LOFF", "lhome > NOT FOUND\r\n"));
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(LocationScanTest, AListThatDoesNotBeginWithALocationMovesNothing) {
    EXPECT_FALSE(Scan("\r\nA1\r\nLOFF\r\nA2\r\n"));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, LoadStringResource(IDS_SCAN_MUST_START_WITH_LOCATION));
    EXPECT_EQ(PlaceOf("Lamp"), "Home/Cellar");
    EXPECT_EQ(results, "");
}

TEST_F(LocationScanTest, AnUnknownLocationStopsTheRunAfterTheGroupsDone) {
    EXPECT_FALSE(Scan("LOFF\nA1\nLNONE\nA2\nLOFF\nO'Neil-7\n"));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "A Location with the Barcode: LNONE was not found.");
    EXPECT_EQ(PlaceOf("Desk"), "Office/Attic");
    EXPECT_EQ(PlaceOf("Lamp"), "Home/Cellar");
    EXPECT_EQ(PlaceOf("Clock"), "Home/-");
    EXPECT_EQ(results, Block("LOFF", LoadStringResource(IDS_SCAN_ALL_FOUND)));
    // A barcode with an apostrophe is looked up as it stands.
    long id = 0;
    wxString name;
    EXPECT_FALSE(FindLocationByBarcode(program, "L' OR '1'='1", id, name));
    EXPECT_TRUE(FindLocationByBarcode(program, "LOFF", id, name));
    EXPECT_EQ(id, office);
    EXPECT_EQ(name, "Office");
}

TEST_F(LocationScanTest, ChildItemsMoveWithTheirParent) {
    const long child = AddItem("Desk drawer", "A1-D", "", "", ordinaryLocation, 0);
    Run(wxString::Format("UPDATE Assets SET ParentItem = %ld WHERE ID = %ld", ids["Desk"], child));
    ASSERT_TRUE(Scan("LOFF\nA1\n")) << Messages();
    EXPECT_EQ(PlaceOf("Desk drawer"), "Office/-");
}

} // namespace
