// The report path's item record on a real data file, read through the application's ADO
// connection: the binding table's kinds and byte sizes, texts cut to their buffers, the
// assigned-to text, the picture path and an empty table.
#include "domain/reports/feed/AdoItemsSet.h"

#include "platform/ado/AdoDatabase.h"
#include "records/items/ItemsSet.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <cstring>
#include <map>
#include <string>

namespace {

using testing_support::ProgramDataFileTest;

class AdoItemsSetTest : public ProgramDataFileTest {
protected:
    void SetUp() override {
        ProgramDataFileTest::SetUp();
        // A fatal failure in the base class's SetUp only returns from that function, so it has to
        // be asked for here before the connection is opened.
        if (HasFatalFailure())
            return;
        // If this fails, GoogleTest skips the test body, so the tests may count on an open
        // connection.
        ASSERT_TRUE(app.OpenAdoConnection(true)) << Messages();
    }
    // The report code's sequence: open the SELECT, clear the buffers, bind the record.
    void OpenAndBind(CADOItemsSet& items, const wxString& order = " ORDER BY [Assets].[ID]") {
        // The order is part of the sequence: rows sorted by ID come back as they were inserted,
        // which the assigned-to test needs. Clearing must come before binding, as the tests read
        // the first row's values straight after it, without another move.
        items.Open(app.GetAdoConnection(), items.GetSelectSQL() + order);
        items.ClearBuffers();
        items.BindRecord(items);
    }
    std::map<std::string, ADO_BINDING_ENTRY> Entries(CADOItemsSet& items) {
        std::map<std::string, ADO_BINDING_ENTRY> byName;
        // The table ends with an entry whose column name is null. A name entered twice would take
        // one place in the map, so its size counts distinct names.
        for (const ADO_BINDING_ENTRY* e = items.GetADOBindingEntries(); e->columnName; ++e)
            byName[e->columnName] = *e;
        return byName;
    }
};

} // namespace

TEST_F(AdoItemsSetTest, BindsTheItemColumnsWithTheirKindsAndSizes) {
    CADOItemsSet items(app.GetAdoDatabase());
    const auto entries = Entries(items);
    EXPECT_EQ(entries.size(), 228u) << "220 Assets columns and eight names";
    struct Case {
        // Sizes are in bytes at two bytes a character, with the closing zero included: 96 bytes
        // hold 47 characters of text, 510 bytes hold 254.
        const char* column;
        int type;
        std::size_t bytes; // 0: not a text
        bool modify;
    } const cases[] = {
        {"ID", adInteger, 0, false},
        {"Comments", adLongVarWChar, 8192, true},
        {"PresentLocation", adVarWChar, 96, true},
        {"Serial Number", adVarWChar, 510, true},
        {"Condition", adVarWChar, 200, true},
        {"Size", adVarWChar, 100, true},
        {"Image16Caption", adVarWChar, 510, true},
        {"UD12", adVarWChar, 100, true},
        {"UD100", adVarWChar, 100, true},
        {"AccountCode", adVarWChar, 200, true},
        {"AppraisedBy", adVarWChar, 510, true},
        {"Date Purchased", adDate, 0, true},
        {"Amount Paid", adCurrency, 0, true},
        {"Want", adBoolean, 0, true},
        {"NewDepPercent", adInteger, 0, true},
        {"DisposalMethod", adInteger, 0, false},
        {"CompanyClientID", adInteger, 0, false},
        {"SetId", adInteger, 0, true},
        {"AskingPrice", adCurrency, 0, true},
        {"Author", adVarWChar, 510, true},
        {"ASIN", adVarWChar, 510, true},
        {"CategoryName", adVarWChar, 100, true},
        {"CompanyName", adVarWChar, 100, true},
    };
    for (const Case& c : cases) {
        const auto it = entries.find(c.column);
        // Has to be fatal, since the lines after it read through the iterator.
        ASSERT_NE(it, entries.end()) << c.column;
        EXPECT_EQ(it->second.dataType, c.type) << c.column;
        if (c.bytes) {
            EXPECT_EQ(it->second.bufferBytes, c.bytes) << c.column;
        }
        EXPECT_EQ(it->second.modify, c.modify) << c.column;
    }
    for (const char* unbound : {"Reserved1", "Reserved4"})
        EXPECT_EQ(entries.count(unbound), 0u) << unbound;
    // Both records must ask for the same columns, so a change to the item's SELECT has to reach
    // this class as well.
    EXPECT_EQ(items.GetSelectSQL(), CItemsSet(Db()).GetSelectSQL(false));
}

TEST_F(AdoItemsSetTest, RowsReadBackThroughTheBuffersCutToTheirSize) {
    // Both texts are longer than their buffers: 50 characters against room for 47, and 255 against
    // room for 254, so each must lose its end.
    const wxString fifty(wxUniChar('p'), 50);
    const wxString long255(wxUniChar('s'), 255);
    Run(wxString::Format(
        "INSERT INTO Assets (DescriptiveName, PresentLocation, [Serial Number], LocationID, "
        "[Amount Paid], Want, NewDepPercent, Author) VALUES ('Lamp', '%s', '%s', %ld, 12.5, -1, 7.75, '%s')",
        fifty, long255, ordinaryLocation, long255));
    CADOItemsSet items(app.GetAdoDatabase());
    OpenAndBind(items);
    ASSERT_FALSE(items.IsEOF());
    EXPECT_EQ(AdoBufferText(items.m_DescriptiveName), "Lamp");
    EXPECT_EQ(AdoBufferText(items.m_PresentLocation), fifty.Left(47));
    EXPECT_EQ(AdoBufferText(items.m_SerialNumber), long255.Left(254));
    EXPECT_EQ(AdoBufferText(items.m_Author), long255.Left(254));
    EXPECT_EQ(AdoBufferText(items.m_LocationName), "Home");
    // Currency values are whole numbers of ten-thousandths: 12.5 x 10000 = 125000.
    EXPECT_EQ(items.m_AmountPaid, 125000);
    EXPECT_EQ(items.m_Want, -1);
    EXPECT_EQ(items.m_NewDepPercent, 8) << "read as a whole number";
    // With no employee and no customer the text falls back to PresentLocation, taken from the
    // buffer and so already cut to 47 characters.
    EXPECT_EQ(items.GetAssignedToText(), fifty.Left(47));
}

TEST_F(AdoItemsSetTest, TheAssignedToTextPrefersTheEmployeeThenTheCustomer) {
    Run("INSERT INTO Employees (LastName, FirstName) VALUES ('Doe', 'Jane')");
    const long employee = Scalar("SELECT EmployeeID FROM Employees WHERE LastName = 'Doe'");
    Run("INSERT INTO Customers (CustomerName) VALUES ('Acme')");
    const long customer = Scalar("SELECT CustomerID FROM Customers WHERE CustomerName = 'Acme'");
    struct Case {
        const char* employee;
        const char* customer;
        const char* assignedTo;
    } const cases[] = {
        {"E", "C", "Doe, Jane"}, // both: the employee
        {"NULL", "0", "Desk 4"}, // a Null employee and no customer: PresentLocation
        {"0", "C", "Acme"},      // the customer
        {"999", "C", ""},        // an employee that is gone: empty, the customer not asked
    };
    for (const Case& c : cases) {
        // E and C stand for the numbers of the rows just inserted; anything else, such as NULL, 0
        // or 999, goes into the SQL as written.
        auto value = [&](const char* v, long id) {
            return wxString(v) == "E" || wxString(v) == "C" ? wxString::Format("%ld", id) : wxString(v);
        };
        // The rows are inserted in the order of the cases, and the second loop relies on that to
        // pair each record with its case. The expected text is stored as the item's name.
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, PresentLocation, AssignedToEmployee, "
                             "AssignedToCustomer, LocationID) VALUES ('%s', 'Desk 4', %s, %s, %ld)",
                             c.assignedTo, value(c.employee, employee), value(c.customer, customer),
                             ordinaryLocation));
    }
    CADOItemsSet items(app.GetAdoDatabase());
    OpenAndBind(items);
    for (const Case& c : cases) {
        ASSERT_FALSE(items.IsEOF());
        EXPECT_EQ(items.GetAssignedToText(), wxString::FromUTF8(c.assignedTo))
            << c.employee << " " << c.customer;
        // Moving on also refills the bound buffers, so the next case reads its own row without
        // binding again.
        items.MoveNext();
    }
    EXPECT_TRUE(items.IsEOF());
}

TEST_F(AdoItemsSetTest, PicturePathsAndAnEmptyTable) {
    CADOItemsSet items(app.GetAdoDatabase());
    OpenAndBind(items);
    // A SELECT without rows still counts as open: the record stands at its end at once and binding
    // it must do no harm.
    EXPECT_TRUE(items.IsOpen());
    EXPECT_TRUE(items.IsEOF());
    EXPECT_EQ(items.GetRecordCount(), 0);
    // The path is built from m_ID and the picture number alone, so setting the field by hand is
    // enough and no row is needed.
    items.m_ID = 17;
    EXPECT_EQ(items.GetImagePath(3), pictures + "/Asset17(3).jpg");
    items.Close();
}
