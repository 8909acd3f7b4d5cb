// The four check-out and check-in dialogs driven by real clicks and keys: the candidate lists,
// asset numbers added by typing (without regard to case, shared by two items, unknown), from a
// text file and from the candidates, the assignee that OK needs, the employee found by number
// with Return pressing Find or Add, the receipt, and what OK hands back and the commands do.
// Each dialog is saved as a screenshot.
#include "windows/tracking/CheckInDlg.h"
#include "windows/tracking/CheckOutCommands.h"
#include "windows/tracking/CheckOutDlg.h"
#include "windows/tracking/CheckOutReceipt.h"
#include "windows/tracking/EmployeeCheckDlgs.h"

#include "widgets/controls/DateTimeCtrlEx.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "records/items/ItemsSet.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"
#include "tests/document/tracking/checkout/CheckOutFixture.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace testing_support;

namespace {

// Works on a small database of items known by name through ids. Each test registers a callback
// that drives a dialog once it is shown modally, copies what it sees into locals, and presses OK
// or Cancel. The expectations then compare those locals and the Assets rows after the dialog has
// closed.
class CheckOutDialogsTest : public CheckOutFixture {
protected:
    void SetUp() override {
        CheckOutFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // test the statements below would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        // A second ladder shares the number in other letter case; the saw is checked in, the bit
        // checked out to Anna, the cart checked out to nobody in particular.
        AddItem("Spare ladder", "t-200", 0, "Checked In");
        // Being checked in makes the saw a candidate for check-out. With the spare ladder it forms
        // the whole candidate list of the first test.
        Run(wxString::Format("UPDATE Assets SET Status = 'Checked In' WHERE ID = %ld", ids["Saw"]));
        Run(wxString::Format(
            "UPDATE Assets SET Status = 'Checked Out', AssignedToEmployee = %ld WHERE ID = %ld", anna,
            ids["Bit"]));
        // The assignee columns are left alone, so the cart is the checked-out item that belongs to
        // no employee. The employee check-in test relies on that.
        Run(wxString::Format("UPDATE Assets SET Status = 'Checked Out' WHERE ID = %ld", ids["Cart"]));
    }

    // Replaces the whole content of a control by real input: the click gives it the focus, the
    // selection makes the first key overwrite the old text. The cast works for text fields and
    // combo boxes alike, because both also derive from wxTextEntry.
    static void TypeInto(wxWindow& control, const wxString& text) {
        Click(control);
        WaitForIdle();
        if (auto* entry = dynamic_cast<wxTextEntry*>(&control))
            entry->SelectAll();
        TypeText(text);
        // Handlers that react to the text have run when this returns, so a caller can read the OK
        // button or another control at once.
        WaitForIdle();
    }

    // A point inside a row's first cell, in the list's client coordinates.
    static wxPoint RowPoint(CItemLst& list, long row) {
        // The row's rectangle is in screen coordinates. The point lies 10 pixels from its left
        // edge and halfway down, so a row 20 pixels high gives an offset of (10, 10), which is
        // then converted for ClickAt and DoubleClickAt.
        const wxRect rect = ScreenRectOfListRow(list, row);
        return list.ScreenToClient(rect.GetPosition() + wxPoint(10, rect.GetHeight() / 2));
    }

    // Names the rows in display order, so comparisons check the order too. A row whose record is
    // not an item yields the "No Items Found" text, so a list showing just such a row gives one
    // name and not an empty vector.
    static std::vector<wxString> RowNames(CItemLst& list) {
        std::vector<wxString> names;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            auto* item = dynamic_cast<CItemsSet*>(list.GetRecord(row));
            names.push_back(item ? item->m_DescriptiveName : wxString("No Items Found"));
        }
        return names;
    }

    static std::vector<wxString> SelectedRowNames(CItemLst& list) {
        std::vector<wxString> names;
        // Starting at -1 includes row 0 in the search, and each later search begins after the row
        // just found. The loop ends when GetNextItem returns -1. Every selected row must hold an
        // item, since the cast result is used unchecked.
        for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
             row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            names.push_back(
                dynamic_cast<CItemsSet*>(list.GetRecord(static_cast<int>(row)))->m_DescriptiveName);
        return names;
    }

    // Joins status, employee key, customer key and present location with bars, for example
    // "Checked Out|0|0|Van 3". In SQL a NULL operand makes the whole concatenation NULL; only the
    // location is guarded with IFNULL, so the two keys are expected to be 0 when unassigned.
    std::string Status(const wxString& name) {
        return Raw(
            wxString::Format("SELECT Status || '|' || AssignedToEmployee || '|' || AssignedToCustomer || "
                             "'|' || IFNULL(PresentLocation, '') FROM Assets WHERE ID = %ld",
                             ids[name])
                .ToStdString());
    }

    // What each typed number does to the chosen list: the rows afterwards and the messages.
    struct NumberCase {
        const char* typed;
        // The complete list after this number, not just the rows it added, because the cases of
        // one call build on each other.
        std::vector<wxString> rows;
        // The running total since the test began. After an unknown number has raised it to 1, a
        // following number that causes no message still expects 1.
        size_t messages;
    };
    void TypeNumbers(CItemGatheringDlg& dialog, const std::vector<NumberCase>& cases) {
        for (const NumberCase& c : cases) {
            TypeInto(*dialog.GetAssetNumberEdit(), c.typed);
            // Return is pressed with the focus still in the number field, so this goes through the
            // dialog's default button and not through a click on Add.
            PressKey(WXK_RETURN);
            WaitForIdle();
            EXPECT_EQ(RowNames(*dialog.GetChosenList()), c.rows) << c.typed;
            EXPECT_EQ(prompts.messages.size(), c.messages) << c.typed;
            // The field must be empty after unknown and repeated numbers as well, so that the next
            // scan does not get appended to the old one.
            EXPECT_TRUE(dialog.GetAssetNumberEdit()->GetValue().empty()) << c.typed;
        }
    }
};

using Names = std::vector<wxString>;

// Follows one request from input to result: numbers typed, numbers loaded from a file, an
// assignee, a note, then OK. The dialog is run directly, without the command that would write to
// the database, so the test can read the request it returns.
TEST_F(CheckOutDialogsTest, CheckOutGathersItemsAndHandsThemToAnEmployeeFoundByNumber) {
    const wxString file = dir.File("scans.txt");
    {
        // The inner block closes the file before the dialog reads it. Of the four lines, T-102
        // finds the saw and t-103 the bit, while NOPE and the blank line add nothing.
        wxFFile out(file, "w");
        out.Write("T-102\nNOPE\n\nt-103\n");
    }
    // The path has to be queued before the dialog runs, because the Load button is clicked inside
    // the modal loop.
    prompts.QueuePath(file);
    tracking::CheckOutRequest request;
    // Both flags start at the opposite of what is expected, so the test also fails if the callback
    // never gets as far as setting them.
    bool okBeforeAssignee = true, okWithAssignee = false;
    Names candidates, selectedAfterRepeat;
    WhenModalDialogShown([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<CCheckOutDlg&>(shown);
        ASSERT_TRUE(ShowAndActivate(dialog));
        WaitForIdle();
        // Read before any number is added, so it shows the list as the dialog opens it: the two
        // items that are checked in.
        candidates = RowNames(*dialog.GetCandidateList());
        // Typed or scanned numbers, each ended by Return.
        TypeNumbers(dialog, {
                                {"T-101", {"Drill"}, 0},
                                {"t-200", {"Drill", "Ladder", "Spare ladder"}, 0}, // both carriers
                                {"ZZZ", {"Drill", "Ladder", "Spare ladder"}, 1},   // no item: a message
                                {"t-101", {"Drill", "Ladder", "Spare ladder"}, 1}, // listed: selected again
                            });
        // The last number typed was t-101, which is already listed. Just the drill may be selected
        // now, so repeating a number also drops any earlier selection.
        selectedAfterRepeat = SelectedRowNames(*dialog.GetChosenList());
        // A file of scans: an unknown number and a blank line pass without a message.
        Click(*dialog.GetLoadButton());
        WaitForIdle();
        EXPECT_EQ(RowNames(*dialog.GetChosenList()),
                  (Names{"Drill", "Ladder", "Spare ladder", "Saw", "Bit"}));
        // The one message is still the one for ZZZ; NOPE in the file has not added a second.
        EXPECT_EQ(prompts.messages.size(), 1u);
        // Five items are listed at this point, so a disabled OK can only come from the missing
        // assignee.
        okBeforeAssignee = dialog.GetOkButton()->IsEnabled();
        // The employee by number: the combo follows.
        TypeInto(*dialog.GetEmployeeNumberEdit(), "e-8");
        // No Return was pressed: typing the number is enough to fill the combo, and the lower-case
        // e-8 finds the employee E-8.
        EXPECT_EQ(dialog.GetAssigneeCombo()->GetValue(), "Olsen, Piet  (E-8)");
        okWithAssignee = dialog.GetOkButton()->IsEnabled();
        TypeInto(*dialog.GetNoteEdit(), "Site 4");
        SaveClientAreaPng(dialog, "check-out-dialog.png");
        Click(*dialog.GetOkButton());
    });
    CCheckOutDlg dialog(program, wxArrayString(), nullptr);
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(candidates, (Names{"Saw", "Spare ladder"}));
    EXPECT_EQ(selectedAfterRepeat, Names{"Drill"});
    EXPECT_FALSE(okBeforeAssignee);
    EXPECT_TRUE(okWithAssignee);
    // The dialog is a local object and outlives its modal loop, so its request can still be read
    // after OK.
    request = dialog.GetRequest();
    // The numbers come back in list order and in the items' own spelling: t-103 from the file is
    // returned as T-103, while T-200 and t-200 stay apart because they belong to two items.
    EXPECT_EQ(Names(request.assetNumbers.begin(), request.assetNumbers.end()),
              (Names{"T-101", "T-200", "t-200", "T-102", "T-103"}));
    // The ids run parallel to the numbers above. They are what tells the two ladders apart, whose
    // numbers differ in letter case alone.
    EXPECT_EQ(request.assetIds,
              (std::vector<long>{ids["Drill"], ids["Ladder"], ids["Spare ladder"], ids["Saw"], ids["Bit"]}));
    EXPECT_EQ(request.employeeId, piet);
    // Zero stands for no customer, since the request goes to an employee.
    EXPECT_EQ(request.customerId, 0);
    EXPECT_EQ(request.note, "Site 4");
    EXPECT_FALSE(request.dueDate.IsValid()); // a check-out starts without a due date
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.Contains("ZZZ")) << prompts.messages[0].text;
}

// Checks out the same two ladders three times, to an employee, a customer and a free text. Each
// pass starts from the row the last one left, so it also shows that the former assignee is
// cleared: the customer pass expects 0 where the employee key was.
TEST_F(CheckOutDialogsTest, CheckOutNeedsAnAssigneeAndMakesANewOneByName) {
    struct Case {
        CCheckOutDlg::Assignee choice;
        const char* typed;
        // The words "employee" and "customer" are placeholders replaced by the real keys below.
        // The last field is the present location, and for the employee it is filled in from the
        // lookups.
        const char* storedAs; // the item's row afterwards, the assignee's key left out
    };
    const Case cases[] = {
        {CCheckOutDlg::Assignee::Employee, "Zoe Miller", "Checked Out|employee|0|"},
        {CCheckOutDlg::Assignee::Customer, "Acme Rentals", "Checked Out|0|customer|Acme Rentals"},
        {CCheckOutDlg::Assignee::Other, "Van 3", "Checked Out|0|0|Van 3"},
    };
    for (const Case& c : cases) {
        bool okEmpty = true, okTyped = false;
        WhenModalDialogShown([&](wxDialog& shown) {
            auto& dialog = dynamic_cast<CCheckOutDlg&>(shown);
            ASSERT_TRUE(ShowAndActivate(dialog));
            Click(*dialog.GetChoiceButton(c.choice));
            WaitForIdle();
            // The combo is still empty while the preset items are already listed, so this isolates
            // the assignee as the condition for OK.
            okEmpty = dialog.GetOkButton()->IsEnabled();
            TypeInto(*dialog.GetAssigneeCombo(), c.typed);
            okTyped = dialog.GetOkButton()->IsEnabled();
            if (c.choice == CCheckOutDlg::Assignee::Customer)
                SaveClientAreaPng(dialog, "check-out-dialog-customer.png");
            Click(*dialog.GetOkButton());
        });
        wxArrayString preset;
        preset.push_back("T-200");
        // Unlike the dialog alone, this command also carries out the check-out, so the database
        // can be checked once it returns.
        tracking::RunCheckOutDialog(program, nullptr, preset);
        EXPECT_FALSE(okEmpty) << c.typed;
        EXPECT_TRUE(okTyped) << c.typed;
        wxString expected = c.storedAs;
        // The query accepts the typed name whole in LastName or split over the two name columns,
        // so the test does not depend on how it was divided.
        const long zoe = Scalar("SELECT EmployeeID FROM Employees WHERE LastName = 'Zoe Miller' OR "
                                "FirstName = 'Zoe' OR LastName = 'Miller'");
        expected.Replace("employee", wxString::Format("%ld", zoe));
        expected.Replace("customer", wxString::Format("%ld", acme));
        if (c.choice == CCheckOutDlg::Assignee::Employee)
            expected += lookups.GetEmployeeName(zoe);
        // The preset held one number, T-200, but both ladders carry it, so both rows must have
        // changed in the same way.
        EXPECT_EQ(Status("Ladder"), expected.ToStdString()) << c.typed;
        EXPECT_EQ(Status("Spare ladder"), expected.ToStdString()) << c.typed;
    }
    // No item may be left with -1 as the key of its employee or customer, which would point at no
    // record.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE AssignedToEmployee = -1 OR AssignedToCustomer = -1"),
              0);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// The receipt prints the rows as the check-out leaves them: assigned and checked out.
TEST_F(CheckOutDialogsTest, TheReceiptRowsCarryTheAssigneeTheStatusAndTheDueDate) {
    struct Row {
        wxString name, assignedTo, status;
    };
    std::vector<Row> printed;
    wxString receiptTitle;
    // Takes the place of the printing and copies the texts out during the call, so the checks
    // below do not need the dialog's list any more.
    tracking::SetCheckOutReceiptPrinter([&](const wxString& assignee, const wxString& note, CItemLst& rows) {
        receiptTitle = tracking::CheckOutReceiptTitle(assignee, note);
        for (int row = 0; row < rows.GetItemCount(); ++row)
            if (auto* item = dynamic_cast<CItemsSet*>(rows.GetRecord(row)))
                printed.push_back({item->m_DescriptiveName, item->GetAssignedToText(), item->m_Status});
    });
    WhenModalDialogShown([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<CCheckOutDlg&>(shown);
        ASSERT_TRUE(ShowAndActivate(dialog));
        Click(*dialog.GetChoiceButton(CCheckOutDlg::Assignee::Other));
        WaitForIdle();
        TypeInto(*dialog.GetAssigneeCombo(), "Van 3");
        TypeInto(*dialog.GetNoteEdit(), "for the fair");
        CItemLst& chosen = *dialog.GetChosenList();
        // Selects one of the two rows before the receipt is requested. Two printed rows are
        // expected below, so the selection must not narrow the receipt.
        ClickAt(chosen, RowPoint(chosen, 0));
        WaitForIdle();
        Click(*dialog.GetReceiptBox());
        WaitForIdle();
        SaveClientAreaPng(dialog, "check-out-dialog-receipt.png");
        Click(*dialog.GetOkButton());
    });
    wxArrayString preset;
    preset.push_back("T-200");
    tracking::RunCheckOutDialog(program, nullptr, preset);
    // The installed function refers to locals of this test by reference, so it has to be removed
    // before they go out of scope.
    tracking::SetCheckOutReceiptPrinter(nullptr);
    // Fatal, because with no rows printed the loop below would check nothing and pass.
    ASSERT_EQ(printed.size(), 2u) << "both items numbered T-200";
    for (const Row& row : printed) {
        EXPECT_EQ(row.assignedTo, "Van 3") << row.name;
        EXPECT_EQ(row.status, "Checked Out") << row.name;
    }
    EXPECT_EQ(receiptTitle, "Checked out: for the fair") << "a typed assignee is no listed entry";
}

// Opens the dialog three times. The first run checks items in and stores a window position, the
// second moves the window and cancels, and the third shows which of the two positions was kept.
TEST_F(CheckOutDialogsTest, CheckInMovesCandidatesAndKeepsItsPlacementOnlyAfterOk) {
    Names candidates, afterMove, candidatesAfter;
    bool okAtStart = false;
    wxPoint placed;
    WhenModalDialogShown([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<CCheckInDlg&>(shown);
        ASSERT_TRUE(ShowAndActivate(dialog));
        WaitForIdle();
        // Check-in needs no assignee, so OK is expected to be enabled as soon as the dialog opens,
        // before anything is chosen.
        okAtStart = dialog.GetOkButton()->IsEnabled();
        candidates = RowNames(*dialog.GetCandidateList());
        // A double click on the cart moves it over.
        DoubleClickAt(*dialog.GetCandidateList(), RowPoint(*dialog.GetCandidateList(), 0));
        WaitForIdle();
        // Both lists are read, because the item must arrive in one and leave the other: the cart
        // is chosen and the bit alone remains.
        afterMove = RowNames(*dialog.GetChosenList());
        candidatesAfter = RowNames(*dialog.GetCandidateList());
        // An item that is not checked out is taken by its number all the same.
        TypeInto(*dialog.GetAssetNumberEdit(), "T-200");
        PressKey(WXK_RETURN);
        WaitForIdle();
        dialog.Move(40, 60);
        WaitForIdle();
        // The position is read back instead of assuming (40, 60), because the window system may
        // adjust a move. The later comparisons allow 2 pixels for the same reason.
        placed = dialog.GetPosition();
        SaveClientAreaPng(dialog, "check-in-dialog.png");
        Click(*dialog.GetOkButton());
    });
    tracking::RunCheckInDialog(program, nullptr, wxArrayString());
    EXPECT_TRUE(okAtStart);
    EXPECT_EQ(candidates, (Names{"Cart", "Bit"}));
    EXPECT_EQ(afterMove, Names{"Cart"});
    EXPECT_EQ(candidatesAfter, Names{"Bit"});
    // The drill was neither moved nor typed. It ends up checked in because the check-in of the
    // cart also reaches what lies directly in it, but goes no deeper.
    for (const char* name : {"Cart", "Ladder", "Spare ladder", "Drill", "Saw"})
        EXPECT_EQ(Status(name), "Checked In|0|0|") << name;
    // The cart's grandchild stays out of it.
    EXPECT_EQ(Status("Bit"), "Checked Out|" + std::to_string(anna) + "|0|Front desk");
    // The placement is back at the next opening; a Cancel does not store it.
    wxPoint reopened;
    WhenModalDialogShown([&](wxDialog& shown) {
        ASSERT_TRUE(ShowAndActivate(shown));
        // Taken before the next move, so it holds the restored position and not (300, 300).
        reopened = shown.GetPosition();
        shown.Move(300, 300);
        Click(*shown.FindWindow(wxID_CANCEL));
    });
    CCheckInDlg again(program, nullptr);
    EXPECT_EQ(again.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(again.GetAssetNumbers().empty());
    EXPECT_NEAR(reopened.x, placed.x, 2);
    EXPECT_NEAR(reopened.y, placed.y, 2);
    WhenModalDialogShown([&](wxDialog& shown) {
        ASSERT_TRUE(ShowAndActivate(shown));
        reopened = shown.GetPosition();
        Click(*shown.FindWindow(wxID_CANCEL));
    });
    // If the cancelled run had stored its position, this opening would appear near x = 300 and
    // miss the comparison below.
    CCheckInDlg third(program, nullptr);
    third.ShowModal();
    EXPECT_NEAR(reopened.x, placed.x, 2);
}

// Starts with a number that matches nobody, tries a second unknown one and then a valid one. The
// item is added while no employee is known, which separates the two conditions for OK.
TEST_F(CheckOutDialogsTest, EmployeeCheckOutSwitchesTheDefaultButtonAndPrintsAReceipt) {
    wxString receiptAssignee;
    Names receiptRows;
    tracking::SetCheckOutReceiptPrinter([&](const wxString& assignee, const wxString&, CItemLst& rows) {
        receiptAssignee = assignee;
        receiptRows = RowNames(rows);
    });
    wxString nameAtStart, nameUnknown, nameFound;
    bool okUnknown = true, okFound = false, findDefaultWhileNumber = false, addDefaultAfterFind = false;
    COleDateTime dueShown;
    WhenModalDialogShown([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<CEmployeeCheckOutDlg&>(shown);
        ASSERT_TRUE(ShowAndActivate(dialog));
        WaitForIdle();
        nameAtStart = dialog.GetEmployeeNameLabel()->GetLabel();
        // Read before any input, so it is the date the dialog proposes by itself.
        dueShown = dialog.GetDuePicker()->GetDate();
        // Return in the employee number presses Find.
        TypeInto(*dialog.GetEmployeeNumberEdit(), "E-99");
        // Must be read before Return, since a successful Find passes the default on to the Add
        // button.
        findDefaultWhileNumber = dialog.GetDefaultItem() == dialog.GetFindButton();
        PressKey(WXK_RETURN);
        WaitForIdle();
        nameUnknown = dialog.GetEmployeeNameLabel()->GetLabel();
        TypeInto(*dialog.GetAssetNumberEdit(), "T-102");
        PressKey(WXK_RETURN);
        WaitForIdle();
        // The saw is listed by now, yet OK has to stay disabled because no employee has been
        // found.
        okUnknown = dialog.GetOkButton()->IsEnabled();
        TypeInto(*dialog.GetEmployeeNumberEdit(), "E-7");
        PressKey(WXK_RETURN);
        WaitForIdle();
        nameFound = dialog.GetEmployeeNameLabel()->GetLabel();
        addDefaultAfterFind = dialog.GetDefaultItem() == dialog.GetAddButton();
        // The focus is on the asset number now: Return adds (the saw is listed already).
        TypeText("T-102");
        PressKey(WXK_RETURN);
        WaitForIdle();
        okFound = dialog.GetOkButton()->IsEnabled();
        Click(*dialog.GetReceiptBox());
        SaveClientAreaPng(dialog, "employee-check-out-dialog.png");
        Click(*dialog.GetOkButton());
    });
    // The handed number E-404 matches no employee, which gives the empty name at the start.
    tracking::RunEmployeeCheckOutDialog(program, nullptr, "E-404");
    tracking::SetCheckOutReceiptPrinter(nullptr);
    EXPECT_EQ(nameAtStart, ""); // a handed number of nobody shows no name at start
    EXPECT_TRUE(findDefaultWhileNumber);
    EXPECT_EQ(nameUnknown, "Employee Not Found");
    EXPECT_FALSE(okUnknown);
    EXPECT_EQ(nameFound, "Berg, Anna");
    EXPECT_TRUE(addDefaultAfterFind);
    EXPECT_TRUE(okFound);
    // The whole part of m_dt counts days and the fraction is the time of day. The cast to long
    // further down drops the fraction, so 45000.75 becomes 45000, the same day at midnight.
    const COleDateTime today = COleDateTime::GetCurrentTime();
    EXPECT_EQ(dueShown.GetDay(), today.GetDay());
    EXPECT_EQ(receiptAssignee, "Berg, Anna");
    // The saw's number was entered twice, but the receipt must hold it once.
    EXPECT_EQ(receiptRows, Names{"Saw"});
    EXPECT_EQ(Status("Saw"), "Checked Out|" + std::to_string(anna) + "|0|Berg, Anna");
    // The due date is today's, at midnight.
    EXPECT_EQ(
        Raw(wxString::Format("SELECT CheckOutDueDate FROM Assets WHERE ID = %ld", ids["Saw"]).ToStdString()),
        std::to_string(static_cast<long>(today.m_dt)));
}

// The candidate list depends on the employee: an unknown number leaves the items assigned to
// nobody, a found one replaces them with that employee's items. Items are then added in two ways,
// by selection and by number.
TEST_F(CheckOutDialogsTest, EmployeeCheckInListsTheEmployeesItems) {
    Names unknown, found, chosen;
    wxString unknownName, foundName;
    bool okUnknown = true, okFound = false;
    WhenModalDialogShown([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<CEmployeeCheckInDlg&>(shown);
        ASSERT_TRUE(ShowAndActivate(dialog));
        WaitForIdle();
        // The handed number matches nobody: the unassigned checked-out items and no OK.
        unknown = RowNames(*dialog.GetCandidateList());
        unknownName = dialog.GetEmployeeNameLabel()->GetLabel();
        okUnknown = dialog.GetOkButton()->IsEnabled();
        TypeInto(*dialog.GetEmployeeNumberEdit(), "E-7");
        // Uses the Find button itself; the check-out test above covers Return in the same field.
        Click(*dialog.GetFindButton());
        WaitForIdle();
        // The cart must have left the list, as it belongs to no employee, and the bit taken its
        // place.
        found = RowNames(*dialog.GetCandidateList());
        foundName = dialog.GetEmployeeNameLabel()->GetLabel();
        okFound = dialog.GetOkButton()->IsEnabled();
        // The click only selects the row. It is Add Selected that moves it, in contrast to the
        // double click in the check-in dialog.
        ClickAt(*dialog.GetCandidateList(), RowPoint(*dialog.GetCandidateList(), 0));
        Click(*dialog.GetAddSelectedButton());
        WaitForIdle();
        // An item of nobody in particular can be added by its number all the same.
        TypeInto(*dialog.GetAssetNumberEdit(), "T-100");
        PressKey(WXK_RETURN);
        WaitForIdle();
        chosen = RowNames(*dialog.GetChosenList());
        SaveClientAreaPng(dialog, "employee-check-in-dialog.png");
        Click(*dialog.GetOkButton());
    });
    tracking::RunEmployeeCheckInDialog(program, nullptr, "E-404");
    EXPECT_EQ(unknown, Names{"Cart"});
    EXPECT_EQ(unknownName, "Employee Not Found");
    EXPECT_FALSE(okUnknown);
    EXPECT_EQ(found, Names{"Bit"});
    EXPECT_EQ(foundName, "Berg, Anna");
    EXPECT_TRUE(okFound);
    EXPECT_EQ(chosen, (Names{"Bit", "Cart"}));
    EXPECT_EQ(Status("Bit"), "Checked In|0|0|");
    EXPECT_EQ(Status("Cart"), "Checked In|0|0|");
}

} // namespace
