// Notebook entries: saving and loading entries of every record kind on a real data file, the
// owner conditions and sort terms of the reports, field texts, imports, the delete of listed
// entries and the detail page through the parent item.
#include "records/lookups/NotebookItemSet.h"
#include "records/items/ItemsSet.h"
#include "tests/records/lookups/LookupsDataFile.h"
#include "tests/support/LocaleScope.h"

#include <gtest/gtest.h>

namespace {

using testing_support::LookupsDataFileTest;

// Entries are written through the record set itself, so the tests read back what a real Update()
// stored in the data file.
class NotebookItemSetTest : public LookupsDataFileTest {
protected:
    // Adds an entry through the record set and answers its new ID.
    long AddEntry(long parentId, long kind, const wxString& description) {
        CNotebookItemSet entry(Db());
        entry.Open();
        entry.AddNew();
        entry.m_ItemDate = COleDateTime(2024, 5, 6, 14, 30, 0);
        entry.m_Description = description;
        entry.m_Type = "Maintenance";
        // COleCurrency keeps amounts in ten-thousandths, so 12.5 comes back as m_cur 125000 in the
        // load test.
        entry.m_Cost = COleCurrency::FromDouble(12.5);
        entry.m_ParentItemID = parentId;
        entry.m_AssignedTo = "Someone";
        entry.m_Invoice = "INV-1";
        entry.m_Quantity = "2";
        entry.m_Odometer = "1000";
        entry.m_ChangedByUser = "tester";
        entry.m_ParentItemType = kind;
        // The due date is stored as Null on purpose: the load test checks that it comes back as
        // null and not as a zero date.
        entry.m_DueDate.SetStatus(COleDateTime::null);
        entry.Update();
        // After AddNew() and Update() a DAO set does not stand on the new row. Moving to the last
        // modified bookmark loads it, and only then does m_ItemID hold the key the database gave.
        entry.SetBookmark(entry.GetLastModifiedBookmark());
        const long id = entry.m_ItemID;
        entry.Close();
        return id;
    }
    // The condition follows WHERE directly, so it must begin with a blank, as the texts of
    // GetParentFilter do. An empty filter would leave an incomplete statement, which is why empty
    // ones are only compared as text.
    long CountWhere(const wxString& condition) {
        return Scalar("SELECT COUNT(*) FROM NotebookItems WHERE" + condition);
    }
};

// The set is never opened here, so these values come from construction alone.
TEST_F(NotebookItemSetTest, NewEntryStartsWithItsDefaults) {
    CNotebookItemSet entry(Db());
    EXPECT_EQ(entry.m_ItemID, 0);
    EXPECT_TRUE(entry.m_ItemDate.IsValid());
    // A date value of 0.0 is still a valid date; being null is a matter of the status, not of the
    // value.
    EXPECT_EQ(entry.m_ItemDate.m_dt, 0.0);
    EXPECT_TRUE(entry.m_Cost.IsValid());
    EXPECT_EQ(entry.m_ParentItemType, kRecordKindItem);
    EXPECT_EQ(entry.GetDefaultSQL(), "[NotebookItems]");
    EXPECT_EQ(entry.GetSelectSQL(), "SELECT * FROM NotebookItems");
    EXPECT_EQ(entry.m_nFields, 18);
}

TEST_F(NotebookItemSetTest, EntriesOfEveryKindSaveLoadAndEdit) {
    const long kinds[] = {kRecordKindItem, kRecordKindLocation, kRecordKindCategory,
                          kRecordKindRoom, kRecordKindEmployee, kRecordKindVehicle};
    // All six kinds share the parent ID 77, so the kind alone tells their owners apart. The test
    // adds no owner with that ID.
    for (const long kind : kinds) {
        const long id = AddEntry(77, kind, wxString::Format("kind %ld", kind));
        ASSERT_GT(id, 0);
        CNotebookItemSet found(Db());
        // FindByItemID takes its key from the member, so m_ItemID must be set before the call.
        found.m_ItemID = id;
        ASSERT_TRUE(found.FindByItemID()) << kind;
        EXPECT_EQ(found.m_ParentItemType, kind);
        EXPECT_EQ(found.m_ParentItemID, 77);
        EXPECT_EQ(found.m_Description, wxString::Format("kind %ld", kind));
        EXPECT_EQ(found.m_Cost.m_cur, 125000);
        EXPECT_EQ(found.m_ItemDate.GetHour(), 14);
        EXPECT_EQ(found.m_DueDate.GetStatus(), COleDateTime::null);
        EXPECT_EQ(found.m_ChangedByUser, "tester");
        // Edit() has to come before the new value is assigned, because Update() writes only an
        // edit that has been started.
        found.Edit();
        found.m_Description = "changed";
        found.Update();
        found.Close();
        // Reading by SQL after Close() proves that the row changed and not merely the member.
        EXPECT_EQ(Text(wxString::Format("SELECT Description FROM NotebookItems WHERE ItemID = %ld", id)),
                  "changed");
    }
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(NotebookItemSetTest, ParentFiltersSelectTheEntriesOfOneOwner) {
    AddEntry(5, kRecordKindItem, "item");
    AddEntry(5, kRecordKindLocation, "location");
    AddEntry(5, kRecordKindEmployee, "employee");
    AddEntry(6, kRecordKindItem, "other item");
    Run("INSERT INTO NotebookItems (Description, ParentItemID) VALUES ('legacy item', 5)"); // kind Null
    CNotebookItemSet entry(Db());
    // The parentheses matter: AND binds tighter than OR, so without them the entries with a Null
    // kind of every owner would match.
    EXPECT_EQ(entry.GetParentFilter(5, "Asset", ""),
              " [ParentItemID] = 5 AND ([ParentItemType] = 0 OR [ParentItemType] IS NULL)");
    // The two are 'item' with kind 0 and 'legacy item' with a Null kind. 'other item' falls out by
    // its parent 6, the location and employee entries by their kind.
    EXPECT_EQ(CountWhere(entry.GetParentFilter(5, "Asset", "")), 2);
    EXPECT_EQ(CountWhere(entry.GetParentFilter(5, "Location", "")), 1);
    // Both names select the entries of employees, so they must give the very same condition.
    EXPECT_EQ(entry.GetParentFilter(5, "Beneficiary", ""), entry.GetParentFilter(5, "Employee", ""));
    EXPECT_EQ(CountWhere(entry.GetParentFilter(5, "Employee", "")), 1);
    EXPECT_EQ(entry.GetParentFilter(5, "Vehicle", ""), " [ParentItemID] = 5 AND [ParentItemType] = 49");
    EXPECT_EQ(entry.GetParentFilter(5, "Category", ""), " [ParentItemID] = 5 AND [ParentItemType] = 3");
    // A name without a condition of its own gives an empty text. Case counts, so "asset" is not
    // taken for "Asset".
    EXPECT_EQ(entry.GetParentFilter(5, "Room", ""), "");
    EXPECT_EQ(entry.GetParentFilter(5, "asset", ""), "");
}

// Keys are separated by tabs and lose their "NotebookItem." prefix. A direction is carried over as
// written, and a missing one is not filled in.
TEST_F(NotebookItemSetTest, SortKeysBecomeOrderByTerms) {
    CNotebookItemSet entry(Db());
    struct Case {
        const char* keys;
        const char* orderBy;
    };
    // An unknown key is dropped together with its separator: Type and Unknown give "[Type]" with
    // no comma left behind. If no key is known, as with the lower-case one, the result is empty.
    const Case cases[] = {
        {"NotebookItem.Type\tNotebookItem.ItemDate DESC", "[Type], [ItemDate] DESC"},
        {"NotebookItem.Type\tNotebookItem.Unknown", "[Type]"},
        {"NotebookItem.Cost\tNotebookItem.DueDate ASC\tNotebookItem.CompletionDate DESC",
         "[Cost], [DueDate] ASC, [CompletionDate] DESC"},
        {"NotebookItem.InvoiceDate ASC", "[InvoiceDate] ASC"},
        {"notebookitem.type", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry.BuildOrderBy(c.keys), wxString(c.orderBy)) << c.keys;
}

TEST_F(NotebookItemSetTest, FieldCodesAndTexts) {
    // The money texts below expect a decimal point, so the locale is fixed before anything is
    // formatted.
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    Run("INSERT INTO Employees (LastName, FirstName) VALUES ('Smith', 'Anna')");
    // The row just inserted has the highest key, so MAX finds it.
    const long employee = Scalar("SELECT MAX(EmployeeID) FROM Employees");
    Run("INSERT INTO Customers (CustomerName) VALUES ('Client')");
    const long customer = Scalar("SELECT MAX(CustomerID) FROM Customers");
    Run("INSERT INTO Dealers (DealerName) VALUES ('Vendor Co')");
    const long dealer = Scalar("SELECT MAX(DealerId) FROM Dealers");

    CNotebookItemSet entry(Db());
    EXPECT_EQ(entry.GetFieldText(CNotebookItemSet::kFieldAssignedTo), "");
    // With no typed name, the employee's ID is resolved to "last name, first name".
    entry.m_AssignedToEmployee = employee;
    EXPECT_EQ(entry.GetFieldText(CNotebookItemSet::kFieldAssignedTo), "Smith, Anna");
    // The typed name wins although the employee ID is still set.
    entry.m_AssignedTo = "Typed Name";
    EXPECT_EQ(entry.GetFieldText(CNotebookItemSet::kFieldAssignedTo), "Typed Name");
    // A new entry's cost is a valid zero and shows as "0.00"; only a null cost shows as empty.
    EXPECT_EQ(entry.GetFieldText(CNotebookItemSet::kFieldCost), "0.00");
    entry.m_Cost.SetStatus(COleCurrency::null);
    EXPECT_EQ(entry.GetFieldText(CNotebookItemSet::kFieldCost), "");
    entry.m_Cost = COleCurrency::FromDouble(3.5);
    EXPECT_EQ(entry.GetFieldText(CNotebookItemSet::kFieldCost), "3.50");
    EXPECT_EQ(entry.GetFieldText(CNotebookItemSet::kFieldCustomer), "");
    entry.m_AssignedToCustomer = customer;
    EXPECT_EQ(entry.GetFieldText(CNotebookItemSet::kFieldCustomer), "Client");
    entry.m_Vendor = dealer;
    EXPECT_EQ(entry.GetFieldText(CNotebookItemSet::kFieldVendor), "Vendor Co");
    entry.m_DueDate.SetStatus(COleDateTime::null);
    EXPECT_EQ(entry.GetFieldText(CNotebookItemSet::kFieldDueDate), "");
    // The time of 10:00 must not show, as the text holds the date part alone.
    entry.m_InvoiceDate = COleDateTime(2023, 2, 1, 10, 0, 0);
    EXPECT_EQ(entry.GetFieldText(CNotebookItemSet::kFieldInvoiceDate),
              entry.m_InvoiceDate.Format(COleDateTime::VAR_DATEVALUEONLY));
    EXPECT_EQ(entry.GetFieldText(999), "");

    // The lookup from column name to code respects case and answers 0 for a name without a code.
    EXPECT_EQ(entry.GetFieldCode("Odometer"), 127);
    EXPECT_EQ(entry.GetFieldCode("ChangedByUser"), 239);
    // No codes for these three, although their texts have codes.
    EXPECT_EQ(entry.GetFieldCode("DueDate"), 0);
    EXPECT_EQ(entry.GetFieldCode("CompletionDate"), 0);
    EXPECT_EQ(entry.GetFieldCode("AssignedToCustomer"), 0);
    EXPECT_EQ(entry.GetFieldCode("odometer"), 0);
    EXPECT_EQ(entry.GetColumnName(19), "AssignedTo");
    // -1 stands for the key column, while a number without a column, such as 35, gives an empty
    // name.
    EXPECT_EQ(entry.GetColumnName(-1), "ItemID");
    EXPECT_EQ(entry.GetColumnName(35), "");
}

TEST_F(NotebookItemSetTest, ImportedFieldsAndCopies) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    CNotebookItemSet entry(Db());
    const COleDateTime before = entry.m_ItemDate;
    // An empty text leaves the date as it was and does not set it to null.
    entry.SetImportedField(CNotebookItemSet::kFieldItemDate, "", 50);
    EXPECT_EQ(entry.m_ItemDate, before);
    // The last argument is the longest text allowed: of 300 characters the first 50 are kept.
    entry.SetImportedField(CNotebookItemSet::kFieldDescription, wxString('x', 300), 50);
    EXPECT_EQ(entry.m_Description, wxString('x', 50));
    // The cost is not taken from an import: "12" would make m_cur 120000, yet it stays 0.
    entry.SetImportedField(CNotebookItemSet::kFieldCost, "12", 50);
    EXPECT_EQ(entry.m_Cost.m_cur, 0);
    // Month 3 shows that the text is read as year, month, day even under the US locale; swapped
    // parts would give 4.
    entry.SetImportedField(CNotebookItemSet::kFieldDueDate, "2024-03-04", 50);
    EXPECT_EQ(entry.m_DueDate.GetMonth(), 3);
    entry.SetImportedField(CNotebookItemSet::kFieldChangedByUser, "importer", 50);
    entry.SetImportedField(CNotebookItemSet::kFieldType, "Fuel", 50);

    CNotebookItemSet copy(Db());
    // Neither set has been opened, so the assignment works on the members alone.
    copy = entry;
    EXPECT_EQ(copy.m_Description, entry.m_Description);
    EXPECT_EQ(copy.m_DueDate, entry.m_DueDate);
    EXPECT_EQ(copy.m_ChangedByUser, "importer");
    EXPECT_EQ(copy.m_Type, "Fuel");
}

TEST_F(NotebookItemSetTest, FindMissingEntryAndDeleteListedOnes) {
    const long a = AddEntry(1, kRecordKindItem, "a");
    const long b = AddEntry(1, kRecordKindItem, "b");
    const long c = AddEntry(1, kRecordKindItem, "c");
    CNotebookItemSet entry(Db());
    // A key 100 above the last one given out belongs to no entry.
    entry.m_ItemID = c + 100;
    EXPECT_FALSE(entry.FindByItemID());
    // A failed find leaves the set closed, and the same object can go on to the delete below.
    EXPECT_FALSE(entry.IsOpen());
    // The IDs come as one comma-separated text. Entries a and b go, and c is the one left.
    EXPECT_TRUE(entry.DeleteUnused(wxString::Format("%ld,%ld", a, b)));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NotebookItems"), 1);
    // A text that is not a plain list of IDs is refused as a whole, without a message, and the
    // count stays at 1.
    EXPECT_FALSE(entry.DeleteUnused("1) OR (1=1"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NotebookItems"), 1);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(NotebookItemSetTest, DetailPageFollowsTheParentItemOnly) {
    AddItem(ordinaryLocation);
    const long item = Scalar("SELECT MAX(ID) FROM Assets");
    CNotebookItemSet entry(Db());
    entry.EditRecord(); // nothing built yet: nothing happens
    entry.m_ParentItemID = item;
    // The ID is that of a real item, but the kind says location. The kind decides, so no item is
    // loaded.
    entry.m_ParentItemType = kRecordKindLocation;
    entry.BuildDetailPage(nullptr);
    EXPECT_EQ(entry.GetParentItemRecord(), nullptr);
    EXPECT_EQ(entry.GetShownParentItem(), nullptr);

    entry.m_ParentItemType = kRecordKindItem;
    entry.BuildDetailPage(nullptr);
    // This must be an ASSERT, since the next line follows the pointer.
    ASSERT_NE(entry.GetParentItemRecord(), nullptr);
    EXPECT_EQ(entry.GetParentItemRecord()->GetID(), item);
    // The item the other views follow.
    EXPECT_EQ(entry.GetShownParentItem(), entry.GetParentItemRecord());
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

} // namespace
