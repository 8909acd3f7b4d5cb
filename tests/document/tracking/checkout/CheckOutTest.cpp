// Check-out and check-in on a data file made by the program: who follows an item (its children,
// its parent and the parent's other children), the notebook entries and dates under a German
// locale, numbers that several items or no item carry, and the employee lookup of the combo.
#include "document/tracking/CheckOut.h"

#include "core/app/AppCore.h"
#include "platform/ole/OleDateTime.h"
#include "records/lookups/LookupCombo.h"
#include "tests/support/LocaleScope.h"
#include "tests/document/tracking/checkout/CheckOutFixture.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/utils.h>

using namespace tracking;

namespace {

// The employee combo of the check-out dialog, in memory.
class EntryList : public ILookupCombo {
public:
    void ResetContent() override { entries.clear(), selection = -1; }
    int AddString(const wxString& text) override { return InsertString(-1, text); }
    int InsertString(int, const wxString& text) override {
        entries.push_back({text, 0});
        return static_cast<int>(entries.size()) - 1;
    }
    void SetItemData(int index, long data) override { entries[index].second = data; }
    long GetItemData(int index) const override { return entries[index].second; }
    int FindStringExact(const wxString& text) const override {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].first.IsSameAs(text, false))
                return static_cast<int>(i);
        return -1;
    }
    int GetCount() const override { return static_cast<int>(entries.size()); }
    wxString GetText(int index) const override { return entries[index].first; }
    int GetCurSel() const override { return selection; }
    void SetCurSel(int index) override { selection = index; }

    std::vector<std::pair<wxString, long>> entries;
    int selection = -1;
};

class CheckOutTest : public testing_support::CheckOutFixture {
protected:
    // One line per item: status | employee | customer | PresentLocation | check-out date set |
    // due date | notebook entries.
    std::string Row(const wxString& name) {
        const long id = ids[name];
        return Raw(
            wxString::Format(
                "SELECT Status || '|' || AssignedToEmployee || '|' || AssignedToCustomer || '|' || "
                "IFNULL(PresentLocation, '') || '|' || "
                "CASE WHEN CheckOutDate IS NULL THEN '-' ELSE 'out' END || '|' || "
                "IFNULL(CheckOutDueDate, '-') || '|' || "
                "(SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID = %ld) FROM Assets WHERE ID = %ld",
                id, id)
                .ToStdString());
    }

    CheckOutRequest Request(const wxString& name) {
        CheckOutRequest request;
        request.assetNumbers.push_back(
            Raw(wxString::Format("SELECT AssetNum FROM Assets WHERE ID = %ld", ids[name]).ToStdString()));
        request.assetIds.push_back(ids[name]);
        request.dueTime.SetTime(0, 0, 0);
        return request;
    }

    // A number column of the item, read without regard to the C library's locale.
    double Number(const char* column, const wxString& name) {
        double value = -1;
        wxString(
            Raw(wxString::Format("SELECT %s FROM Assets WHERE ID = %ld", column, ids[name]).ToStdString()))
            .ToCDouble(&value);
        return value;
    }

    // The OLE day number of a date, as the data file keeps a whole day.
    static std::string Day(int year, int month, int day) {
        return std::to_string(static_cast<long>(COleDateTime(year, month, day, 0, 0, 0).m_dt));
    }
};

TEST_F(CheckOutTest, ChildCheckOutAndCheckInFollowTheWhoFollowsTable) {
    CheckOutRequest request = Request("Drill");
    request.employeeId = anna;
    request.note = "For the O'Brien job";
    request.dueDate = COleDateTime(2027, 3, 9, 15, 40, 0); // the time of day is not the due time
    CheckOutItems(program, request);
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    const std::string due = Day(2027, 3, 9);
    const std::string employee = std::to_string(anna);
    struct Expected {
        const char* item;
        std::string row;
    };
    const Expected afterCheckOut[] = {
        {"Drill", "Checked Out|" + employee + "|0|Berg, Anna|out|" + due + "|1"}, // the listed item
        {"Bit", "Checked Out|" + employee + "|0||out|" + due + "|1"},             // its child: name emptied
        {"Cart", "Checked Out|0|0|Front desk|-|-|0"},                             // the parent: status only
        {"Saw", "Checked Out|" + employee + "|0|Berg, Anna|-|-|0"},               // the parent's other child
        {"Ladder", "Stored|0|0|Front desk|-|-|0"},                                // unrelated
    };
    for (const Expected& e : afterCheckOut)
        EXPECT_EQ(Row(e.item), e.row) << e.item;
    EXPECT_EQ(Raw(wxString::Format("SELECT Description || '|' || Type || '|' || AssignedToEmployee || '|' || "
                                   "DueDate || '|' || AssignedToCustomer || '|' || AssignedTo "
                                   "FROM NotebookItems WHERE ParentItemID = %ld",
                                   ids["Drill"])
                      .ToStdString()),
              "Checked out - For the O'Brien job|Status Change|" + employee + "|" + due + "|0|");

    CheckInItems(program, request.assetNumbers, request.assetIds, "");
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    const Expected afterCheckIn[] = {
        {"Drill", "Checked In|0|0||-|-|2"},
        {"Bit", "Checked In|0|0||-|-|2"},
        {"Cart", "Checked In|0|0|Front desk|-|-|0"}, // the parent keeps its assignment
        {"Saw", "Checked In|0|0||-|-|0"},
        {"Ladder", "Stored|0|0|Front desk|-|-|0"},
    };
    for (const Expected& e : afterCheckIn)
        EXPECT_EQ(Row(e.item), e.row) << e.item;
    // The listed item's check-in entry carries the time of day, the child's the day alone.
    const auto entryHasTime = [&](const wxString& name) {
        return Raw(wxString::Format("SELECT ItemDate <> CAST(ItemDate AS INTEGER) FROM NotebookItems "
                                    "WHERE ParentItemID = %ld AND Description = 'Checked in'",
                                    ids[name])
                       .ToStdString());
    };
    const COleDateTime now = COleDateTime::GetCurrentTime();
    if (now.GetHour() != 0 || now.GetMinute() != 0 || now.GetSecond() != 0) {
        EXPECT_EQ(entryHasTime("Drill"), "1");
    }
    EXPECT_EQ(entryHasTime("Bit"), "0");
}

// The check-out and check-in entries, the listed item's and its child's, name the user of the
// change: the logged-in user's name while a login set one, else the system account's.
TEST_F(CheckOutTest, EntriesNameTheLoggedInUserElseTheSystemAccount) {
    struct Case {
        const char* name;
        bool loginActive;
        wxString user;
        wxString expected;
    };
    const Case cases[] = {
        {"no login", false, "", wxGetUserId()},
        {"logged in", true, "Lund, Eva", "Lund, Eva"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core.SetCurrentUser(c.user, true, true, true, true, true, true, true, true, true, true, true, true);
        core.SetLoginActive(c.loginActive);
        Run("DELETE * FROM NotebookItems");
        CheckOutRequest request = Request("Drill");
        request.employeeId = anna;
        CheckOutItems(program, request);
        CheckInItems(program, request.assetNumbers, request.assetIds, "");
        ASSERT_TRUE(prompts.messages.empty()) << Messages();
        // Drill and its child Bit: a check-out and a check-in entry each.
        EXPECT_EQ(Raw("SELECT COUNT(*) FROM NotebookItems"), "4");
        const std::string expected = c.expected.ToStdString();
        EXPECT_EQ(Raw("SELECT GROUP_CONCAT(DISTINCT ChangedByUser) FROM NotebookItems"), expected);
    }
}

TEST_F(CheckOutTest, DatesAreRightUnderAGermanLocale) {
    PIN_LOCALE_OR_SKIP(locale, "de_DE.UTF-8");
    CheckOutRequest request = Request("Ladder");
    request.customerId = acme;
    request.dueDate = COleDateTime(2027, 1, 12, 0, 0, 0); // 12 January, not 1 December
    request.dueTime.SetTime(9, 30, 0);
    const double before = COleDateTime::GetCurrentTime().m_dt;
    CheckOutItems(program, request);
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    const double after = COleDateTime::GetCurrentTime().m_dt;
    const double checkedOut = Number("CheckOutDate", "Ladder");
    EXPECT_GE(checkedOut, before - 1.0 / 86400);
    EXPECT_LE(checkedOut, after + 1.0 / 86400);
    const double due = COleDateTime(2027, 1, 12, 9, 30, 0).m_dt;
    EXPECT_NEAR(Number("CheckOutDueDate", "Ladder"), due, 1e-6);
    const std::string customer = "Checked Out|0|" + std::to_string(acme) + "|Acme Rentals|out|";
    EXPECT_EQ(Row("Ladder").substr(0, customer.size()), customer);
}

TEST_F(CheckOutTest, WithoutADueDateTheDueColumnsStayEmpty) {
    CheckOutRequest request = Request("Ladder");
    request.assignedTo = "Night shift";
    CheckOutItems(program, request);
    EXPECT_EQ(Row("Ladder"), "Checked Out|0|0|Night shift|out|-|1");
    EXPECT_EQ(
        Raw("SELECT IFNULL(DueDate, 'null') || '|' || AssignedTo || '|' || Description FROM NotebookItems"),
        "null|Night shift|Checked out");
}

TEST_F(CheckOutTest, SharedAndUnknownNumbers) {
    // A second item with the cart's number: both change status and assignment, the child and
    // sibling operations follow the first, and entries go to the IDs handed over only.
    const long second = AddItem("Other cart", "t-100", 0);
    (void)second;
    AddItem("Wheel", "T-105", ids["Other cart"]);
    CheckOutRequest request = Request("Cart");
    request.assetNumbers.push_back("NOBODY");
    request.employeeId = piet;
    CheckOutItems(program, request);
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    const std::string employee = std::to_string(piet);
    EXPECT_EQ(Row("Cart"), "Checked Out|" + employee + "|0|Olsen, Piet|out|-|1");
    EXPECT_EQ(Row("Other cart"), "Checked Out|" + employee + "|0|Olsen, Piet|-|-|0");
    EXPECT_EQ(Row("Drill"), "Checked Out|" + employee + "|0||out|-|1");
    EXPECT_EQ(Row("Wheel"), "Stored|0|0|Front desk|-|-|0");
    EXPECT_EQ(Row("Bit"), "Stored|0|0|Front desk|-|-|0"); // grandchildren do not follow
    EXPECT_EQ(FindAssetIDByNumber(program, "T-100"), ids["Cart"]);
    EXPECT_EQ(FindAssetIDByNumber(program, "NOBODY"), 0);
}

TEST_F(CheckOutTest, TheEmployeeComboFollowsTheEmployeeNumber) {
    EntryList combo;
    ASSERT_EQ(lookups.FillEmployeeCombo(combo, false), 1);
    struct Case {
        const char* number;
        long selected; // the employee whose entry is selected afterwards; 0: none
    };
    const Case cases[] = {{"E-8", piet}, {"", piet}, {"E-99", piet}, {"E-7", anna}, {"e-8", piet}};
    for (const Case& c : cases) {
        SelectEmployeeByNumber(program, combo, c.number);
        ASSERT_GE(combo.GetCurSel(), 0) << c.number;
        EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), c.selected) << c.number;
    }
}

} // namespace
