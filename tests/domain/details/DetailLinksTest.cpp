// The links of the detail page: every record scheme moves the navigation to the node its item
// column names and then to the item; file links open the attached file through the desktop as
// one argument; the full page is written and opened in the browser; anything else opens
// nothing.
#include "domain/details/DetailLinks.h"
#include "records/items/ItemsSet.h"
#include "tests/domain/details/support/DetailsDataFile.h"
#include "tests/domain/details/support/RecordingNavigator.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

namespace {

using details::DetailLinkDispatcher;
using details::LinkOutcome;
using testing_support::DetailsDataFileTest;
using testing_support::RecordingNavigator;

// Leading blanks and a sign are accepted, and reading stops at the first character that is no
// digit, so "1 2" gives 1. Text without a number gives 0, and so does 99999999999, which exceeds
// the 32-bit maximum of 2147483647, rather than a clipped value.
TEST(DetailLinkIdTest, ArgumentsReadAsTheRunTimeReadsThem) {
    const struct {
        const char* argument;
        long id;
    } cases[] = {{"17", 17}, {"  12abc", 12}, {"+7", 7}, {"-3", -3}, {"abc", 0}, {"", 0},
                 {" ", 0},   {"1 2", 1},      {"99999999999", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(details::ParseLinkId(c.argument), c.id) << c.argument;
}

// Supplies one item whose linking columns are filled, plus a navigator that records each selection
// as text in place of a real tree.
class DetailLinksTest : public DetailsDataFileTest {
protected:
    // The base has to run first, because AddItem and ordinaryLocation depend on the data file it
    // prepares.
    void SetUp() override {
        DetailsDataFileTest::SetUp();
        // The numeric values differ from one another, so a scheme that reads the wrong column
        // shows up in the recorded text. SetId2 is 0 on purpose, to cover an item without a second
        // group.
        item = AddItem("DescriptiveName, LocationID, RoomID, CategoryID, CompanyID, Section, PresentLocation, "
                       "AccountCode, Invoice, Status, DealerId, CustomerID, AssignedToEmployee, InsurerID, "
                       "AssignedToVehicle, AssignedToCustomer, SetId, SetId2, SetId3",
                       wxString::Format("'Saw', %ld, 2, 3, 4, 'S', 'Desk 9', 'AC', 'INV', 'Used', 5, 6, 7, 8, 9, "
                                        "10, 11, 0, 13",
                                        ordinaryLocation));
    }
    // Clears the earlier calls, so the result holds the selections of this address alone. Followed
    // is expected even when a link selects nothing, and no open record is passed because the item
    // id in the address is enough.
    std::vector<wxString> Follow(const wxString& address) {
        navigator.calls.clear();
        EXPECT_EQ(dispatcher.Dispatch(address, nullptr), LinkOutcome::Followed) << address;
        return navigator.calls;
    }
    wxString Row() const { return wxString::Format("Row %ld", item); }

    // Members are initialised in the order of declaration, so the navigator has to stand before
    // the dispatcher that is built from it.
    RecordingNavigator navigator;
    DetailLinkDispatcher dispatcher{navigator};
    long item = 0;
};

TEST_F(DetailLinksTest, EveryRecordSchemeSelectsItsNodeThenTheItem) {
    // "Place" carries location, room and category, with 0 for a level the link does not narrow:
    // the location link gives 0 0, the department link 2 0 and the item link 2 3.
    const struct {
        const char* scheme;
        wxString selection;
    } cases[] = {
        {"assetitemlink:", wxString::Format("Place %ld 2 3", ordinaryLocation)},
        {"categorylink:", "Category 3"},
        {"locationlink:", wxString::Format("Place %ld 0 0", ordinaryLocation)},
        {"deptlink:", wxString::Format("Place %ld 2 0", ordinaryLocation)},
        {"manuflink:", "Manufacturer 4"},
        {"sectionlink:", "Section S"},
        {"assignedtolink:", "AssignedTo Desk 9"},
        {"accountcodelink:", "AccountCode AC"},
        {"invoicelink:", "Invoice INV"},
        {"statuslink:", "Status Used"},
        {"vendorlink:", "Vendor 5"},
        {"customerlink:", "Customer 6"},
        {"employeelink:", "Beneficiary 7"},
        {"insurerlink:", "Insurer 8"},
        {"vehiclelink:", "Vehicle 9"},
        {"assignedtovehiclelink:", "Vehicle 9"},
        {"assignedtocustomerlink:", "AssignedCustomer 10"},
        {"topiclink1:", "Group 11"},
        {"topiclink2:", "Group 0"},
        {"topiclink3:", "Group 13"},
    };
    for (const auto& c : cases) {
        // The vectors are compared whole, so the order counts and an extra selection fails the
        // case. The second group's 0 is still passed on as "Group 0".
        const std::vector<wxString> expected = {c.selection, Row()};
        EXPECT_EQ(Follow(wxString::Format("%s%ld", c.scheme, item)), expected) << c.scheme;
    }
}

TEST_F(DetailLinksTest, LinksThatNameNothingSelectNothing) {
    // In turn: no id, text that reads as 0, a plain 0, and an id that no item has.
    for (const char* address : {"categorylink:", "categorylink:abc", "categorylink:0", "assetitemlink:999999"})
        EXPECT_TRUE(Follow(address).empty()) << address;
    // A node that is not in the tree: the item's row is not selected.
    navigator.answer = false;
    // The number in the link is the id of the item, not of the category; the 3 is read from the
    // item's CategoryID.
    EXPECT_EQ(Follow(wxString::Format("categorylink:%ld", item)), std::vector<wxString>{"Category 3"});
    // A grouped item in the deleted-items location: the group, but not the row.
    navigator.answer = true;
    Run(wxString::Format("UPDATE Assets SET LocationID = %ld WHERE ID = %ld", deletedLocation, item));
    EXPECT_EQ(Follow(wxString::Format("topiclink1:%ld", item)), std::vector<wxString>{"Group 11"});
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DetailLinksTest, FileLinksOpenTheFileAsOneArgument) {
    const wxString path = dir.File("My Manual.pdf");
    // The file has to exist, since a link to a missing one opens nothing. The temporary closes it
    // before the link is followed.
    wxFFile(path, "w").Write("x");
    wxString link = path;
    link.Replace(" ", "%20");
    EXPECT_EQ(dispatcher.Dispatch("trovellalink:" + link, nullptr), LinkOutcome::Cancelled);
    // The %20 is turned back into a space, and the path arrives as one entry, not split at that
    // space.
    EXPECT_EQ(prompts.launched, std::vector<wxString>{path});
    // A missing file and an address with a scheme a page may not hand out open nothing.
    prompts.launched.clear();
    dispatcher.Dispatch("trovellalink:" + dir.File("missing.pdf"), nullptr);
    dispatcher.Dispatch("trovellalink:javascript://alert(1)", nullptr);
    EXPECT_TRUE(prompts.launched.empty());
    dispatcher.Dispatch("trovellalink:https://example.com/a", nullptr);
    EXPECT_EQ(prompts.launched, std::vector<wxString>{"https://example.com/a"});
    EXPECT_TRUE(navigator.calls.empty());
}

// Refused addresses are Cancelled just like those handed to the desktop, so the outcome alone
// cannot tell them apart and the launches are counted as well. Only the in-page anchor is left to
// the page as Ordinary.
TEST_F(DetailLinksTest, OtherAddressesGoOutOnlyAsWebOrMailAddresses) {
    const struct {
        const char* address;
        LinkOutcome outcome;
        bool launched;
    } cases[] = {
        {"http://example.com/", LinkOutcome::Cancelled, true},
        {"https://example.com/", LinkOutcome::Cancelled, true},
        {"mailto:a@b.c", LinkOutcome::Cancelled, true},
        {"javascript:alert(1)", LinkOutcome::Cancelled, false},
        {"file:///etc/passwd", LinkOutcome::Cancelled, false},
        {"Categorylink:1", LinkOutcome::Cancelled, false}, // schemes match case-sensitively
        {"#Notebook", LinkOutcome::Ordinary, false},
    };
    for (const auto& c : cases) {
        prompts.launched.clear();
        EXPECT_EQ(dispatcher.Dispatch(c.address, nullptr), c.outcome) << c.address;
        EXPECT_EQ(prompts.launched.size(), c.launched ? 1u : 0u) << c.address;
    }
    EXPECT_TRUE(navigator.calls.empty());
}

TEST_F(DetailLinksTest, BuildDetailsWritesThePageFileAndOpensIt) {
    // Without a record there is nothing to write, but the link is still cancelled.
    EXPECT_EQ(dispatcher.Dispatch("builddetails:", nullptr), LinkOutcome::Cancelled);
    EXPECT_TRUE(prompts.launched.empty());
    CItemsSet record(Db());
    ASSERT_TRUE(record.OpenByID(item));
    EXPECT_EQ(dispatcher.Dispatch("builddetails:", &record), LinkOutcome::Cancelled);
    const wxString path = dir.File("Documents") + wxString::Format("/Stowly/HTML/Item_%ld.htm", item);
    EXPECT_EQ(prompts.launched, std::vector<wxString>{path});
    // The launch is only recorded, so the file is checked separately to show that the page was
    // really written.
    EXPECT_TRUE(wxFileExists(path));
}

} // namespace
