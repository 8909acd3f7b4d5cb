// The lookup of a scanned code on a real data file: each column of "Search In:", codes with
// apostrophes, several matches, and what a miss does (an editor on a new item, a silently made
// item that the next scan finds, nothing). Also the ID-made asset numbers without a blank.
#include "document/barcode/ScannedCodeLookup.h"

#include "records/items/ItemsSet.h"
#include "tests/document/barcode/BarcodeFixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace testing_support;
using namespace barcode;

namespace {

class RecordingEditor : public IScanLookupEditor {
public:
    void EditItem(long itemId) override { edited.push_back(itemId); }
    void EditNewItem(const wxString& code, SearchIn searchIn) override {
        newCodes.push_back(code);
        newKinds.push_back(CodeKind(searchIn));
    }
    std::vector<long> edited;
    std::vector<wxString> newCodes;
    std::vector<int> newKinds;
};

class ScannedCodeLookupTest : public BarcodeFixture {
protected:
    ScanOutcome Lookup(const wxString& code, SearchIn searchIn, FoundAction found, NotFoundAction notFound,
                       long location = 0) {
        ScanLookupChoices choices;
        choices.searchIn = searchIn;
        choices.found = found;
        choices.notFound = notFound;
        choices.resolveLocation = [location] { return location; };
        return LookupScannedCode(program, code, choices, editor);
    }
    RecordingEditor editor;
};

TEST_F(ScannedCodeLookupTest, FindsTheCodeInTheChosenColumnOnly) {
    const struct {
        const char* code;
        SearchIn searchIn;
        const char* item; // empty: no match
    } cases[] = {
        {"A1", SearchIn::AssetNumber, "Desk"},    {"111", SearchIn::Barcode, "Desk"},
        {"SN-2", SearchIn::SerialNumber, "Lamp"}, {"A1", SearchIn::Barcode, ""},
        {"111", SearchIn::AssetNumber, ""},       {"O'Neil-7", SearchIn::AssetNumber, "Clock"},
        {"4'4", SearchIn::Barcode, "Clock"},      {"SN'4", SearchIn::SerialNumber, "Clock"},
        {"' OR ''='", SearchIn::AssetNumber, ""}, {" A1", SearchIn::AssetNumber, ""}, // never trimmed
        {"999", SearchIn::Barcode, "Twin one"}, // several matches: the first row
    };
    for (const auto& c : cases) {
        ScannedItem item;
        const ScanMatch match = FindScannedItem(program, c.searchIn, c.code, item);
        if (*c.item) {
            ASSERT_EQ(match, ScanMatch::Found) << c.code;
            EXPECT_EQ(item.id, ids[c.item]) << c.code;
        } else {
            EXPECT_EQ(match, ScanMatch::NotFound) << c.code;
        }
    }
    CItemsSet set(Db());
    const wxString sql = BuildScannedCodeQuery(set, SearchIn::SerialNumber, "a'b");
    EXPECT_TRUE(sql.EndsWith(" WHERE [Serial Number] = 'a''b'")) << sql;
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ScannedCodeLookupTest, AMatchIsEditedOrLeftAlone) {
    EXPECT_EQ(Lookup("B1", SearchIn::AssetNumber, FoundAction::Edit, NotFoundAction::Nothing),
              ScanOutcome::Found);
    EXPECT_EQ(editor.edited, std::vector<long>{ids["Chair"]});
    EXPECT_EQ(Lookup("B1", SearchIn::AssetNumber, FoundAction::Nothing, NotFoundAction::Nothing),
              ScanOutcome::Found);
    EXPECT_EQ(Lookup("B1", SearchIn::AssetNumber, FoundAction::Display, NotFoundAction::Nothing),
              ScanOutcome::Found);
    EXPECT_EQ(editor.edited.size(), 1u);
    EXPECT_EQ(Lookup("", SearchIn::AssetNumber, FoundAction::Edit, NotFoundAction::CreateSilently),
              ScanOutcome::NothingDone);
}

TEST_F(ScannedCodeLookupTest, AMissOpensANewItemWithTheCodeInItsField) {
    EXPECT_EQ(Lookup("NEW-1", SearchIn::SerialNumber, FoundAction::Display, NotFoundAction::CreateAndEdit),
              ScanOutcome::NewItemOpened);
    EXPECT_EQ(Lookup("NEW-2", SearchIn::Barcode, FoundAction::Display, NotFoundAction::Nothing),
              ScanOutcome::NothingDone);
    EXPECT_EQ(editor.newCodes, std::vector<wxString>{"NEW-1"});
    EXPECT_EQ(editor.newKinds, std::vector<int>{2});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE BarCode = 'NEW-2'"), 0);
}

TEST_F(ScannedCodeLookupTest, ASilentlyMadeItemIsFoundByTheNextScan) {
    items.SetAssetPrefix("");
    ASSERT_EQ(
        Lookup("8 12'5", SearchIn::Barcode, FoundAction::Display, NotFoundAction::CreateSilently, office),
        ScanOutcome::Created)
        << Messages();
    const long id = Scalar("SELECT MAX(ID) FROM Assets");
    EXPECT_EQ(RawFile(DataFile())
                  .Text(wxString::Format("SELECT DescriptiveName || '|' || AssetNum || '|' || "
                                         "BarCode || '|' || LocationID FROM Assets WHERE ID = %ld",
                                         id)
                            .ToStdString()),
              wxString::Format("Asset with BarCode: 8 12'5|%ld|8 12'5|%ld", id, office).ToStdString());
    EXPECT_EQ(Lookup("8 12'5", SearchIn::Barcode, FoundAction::Edit, NotFoundAction::CreateSilently),
              ScanOutcome::Found);
    EXPECT_EQ(editor.edited, std::vector<long>{id});
    // Its generated asset number, as scanned from its label, finds it too.
    ScannedItem item;
    EXPECT_EQ(FindScannedItem(program, SearchIn::AssetNumber, wxString::Format("%ld", id), item),
              ScanMatch::Found);
    EXPECT_EQ(item.id, id);
    // No location chosen: the item goes where new items go, never to location -1.
    ASSERT_EQ(
        Lookup("SN-NEW", SearchIn::SerialNumber, FoundAction::Display, NotFoundAction::CreateSilently, -1),
        ScanOutcome::Created);
    EXPECT_GE(Scalar("SELECT LocationID FROM Assets WHERE [Serial Number] = 'SN-NEW'"), 0);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ScannedCodeLookupTest, NumbersMadeFromTheIdCarryNoBlank) {
    // Items without an asset number get their ID as one when a new item is numbered.
    const long bare = AddItem("Bare", "", "", "", ordinaryLocation, 0);
    items.SetAssetPrefix("A-");
    ASSERT_EQ(Lookup("X-1", SearchIn::AssetNumber, FoundAction::Display, NotFoundAction::CreateSilently),
              ScanOutcome::Created);
    ScannedItem item;
    ASSERT_EQ(FindScannedItem(program, SearchIn::AssetNumber, wxString::Format("%ld", bare), item),
              ScanMatch::Found);
    EXPECT_EQ(item.id, bare);
    // The start-up fix-up gives them the same number.
    const long other = AddItem("Other bare", "", "", "", ordinaryLocation, 0);
    ASSERT_TRUE(app.FixEmptyAssetNumbers());
    EXPECT_EQ(FindScannedItem(program, SearchIn::AssetNumber, wxString::Format("%ld", other), item),
              ScanMatch::Found);
}

// Files of earlier versions hold numbers made from the ID with a blank before them: a scan of the
// digits finds those too, after an item whose number is the digits themselves; a code that is not
// digits alone is still compared as scanned.
TEST_F(ScannedCodeLookupTest, TheDigitsFindANumberWithABlankBeforeIt) {
    const long blank = AddItem("Old form", " 8301", "", "", ordinaryLocation, 0);
    const long exact = AddItem("New form", "8302", "", "", ordinaryLocation, 0);
    const long both = AddItem("Blank twin", " 8302", "", "", ordinaryLocation, 0);
    const long lettered = AddItem("Lettered", " B-9", "", "", ordinaryLocation, 0);
    const struct {
        const char* code;
        long id; // 0: no match
    } cases[] = {
        {"8301", blank}, {" 8301", blank}, {"8302", exact}, {" 8302", both}, {"B-9", 0}, {" B-9", lettered},
        {"830", 0},
    };
    for (const auto& c : cases) {
        ScannedItem item;
        const ScanMatch match = FindScannedItem(program, SearchIn::AssetNumber, c.code, item);
        if (c.id == 0) {
            EXPECT_EQ(match, ScanMatch::NotFound) << c.code;
        } else {
            ASSERT_EQ(match, ScanMatch::Found) << c.code;
            EXPECT_EQ(item.id, c.id) << c.code;
        }
    }
    ScannedItem item;
    EXPECT_EQ(FindScannedItem(program, SearchIn::Barcode, "8301", item), ScanMatch::NotFound);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

} // namespace
