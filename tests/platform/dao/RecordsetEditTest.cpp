/*
 * Tests how a record set changes rows: Edit or AddNew opens an edit, bound members or
 * SetFieldValue fill it, and Update stores it or CancelUpdate drops it. Most tests use
 * CTestItemSet on the fixture's db and then read the file by its path, so that a value is judged
 * by what was stored and not by what the member holds. Along the way they fix the DAO error
 * numbers for refused changes, the state an edit is left in after a failure, and how AutoNumbers
 * are claimed by several writers at once.
 */
#include "tests/platform/dao/DaoTestFixture.h"
#include "tests/support/dao/DaoErrors.h"

#include <functional>

namespace dao_test {
namespace {

using testing_support::DaoErrorOf;

using RecordsetEditTest = DaoFileTest;

TEST_F(RecordsetEditTest, EditWritesOnlyTheChangedFields) {
    AddItems(2);
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID", dbSeeChanges);
    // Another statement changes a field after the fetch; the edit must not overwrite it.
    RawExec(path, "UPDATE Items SET Quantity = 77, Notes = 'kept' WHERE ID = 1");
    // The other statement ran after the fetch but before this Edit, so the Update goes through.
    // The same change made between Edit and Update would be refused, as
    // UpdateRefusesARowChangedSinceEdit shows.
    set.Edit();
    set.m_Description = "Renamed";
    set.m_RoomName = "Not written"; // a joined name
    set.Update();
    EXPECT_EQ(RawText(path, "SELECT Description FROM Items WHERE ID = 1"), "Renamed");
    EXPECT_EQ(RawScalar(path, "SELECT Quantity FROM Items WHERE ID = 1"), 77);
    // The value given to the joined member is dropped without an error: the Rooms table keeps its
    // names, and the fetch after Update puts 'Garage' back into the member.
    EXPECT_EQ(RawText(path, "SELECT group_concat(RoomName) FROM Rooms"), "Kitchen,Garage");
    EXPECT_EQ(set.m_Quantity, 77) << "the row is fetched again after Update";
    EXPECT_EQ(set.m_RoomName, "Garage");
}

TEST_F(RecordsetEditTest, ValuesAreStoredInTheFilesConventions) {
    AddItems(1);
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, kItemSelect);
    set.Edit();
    set.m_Insured = 1;
    // Dates are stored as a day number with the time as a fraction: 29 February 2024 is day 45351
    // and noon adds .5, which gives the 45351.5 expected below.
    set.m_DatePurchased = COleDateTime(2024, 2, 29, 12, 0, 0);
    // The second argument counts ten-thousandths, so this is 19.9999, the finest step a currency
    // value can hold.
    set.m_AmountPaid = COleCurrency(19, 9999);
    set.m_Percent = 0.5;
    set.m_Picture = {9, 8, 7};
    set.SetFieldDirty(&set.m_Picture); // a binary member has no field cache
    set.Update();
    EXPECT_EQ(RawScalar(path, "SELECT Insured FROM Items"), -1) << "Yes is stored as -1";
    EXPECT_EQ(RawText(path, "SELECT typeof([Date Purchased]) || ':' || [Date Purchased] FROM Items"),
              "real:45351.5");
    EXPECT_EQ(RawText(path, "SELECT [Amount Paid] FROM Items"), "19.9999");
    EXPECT_EQ(RawText(path, "SELECT hex(Picture) FROM Items"), "090807");
    set.Edit();
    set.m_Insured = 0;
    // The second edit takes the values back: a date with null status and an emptied binary member
    // are both stored as Null, while No is stored as 0.
    set.m_DatePurchased.SetStatus(COleDateTime::null);
    set.m_Picture.clear();
    set.SetFieldDirty(&set.m_Picture);
    set.Update();
    EXPECT_EQ(RawScalar(path, "SELECT Insured FROM Items"), 0);
    EXPECT_EQ(RawScalar(path, "SELECT [Date Purchased] IS NULL FROM Items"), 1);
    EXPECT_EQ(RawScalar(path, "SELECT Picture IS NULL FROM Items"), 1);
}

TEST_F(RecordsetEditTest, PseudoNullRoundTrip) {
    RawExec(path, "INSERT INTO Items (ID, Description, Quantity) VALUES (1, 'Box', NULL)");
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, kItemSelect);
    // A long member cannot be Null itself, so a Null column is fetched as this reserved value.
    ASSERT_EQ(set.m_Quantity, AFX_DAO_LONG_PSEUDO_NULL);
    set.Edit();
    set.m_Description = "Crate";
    set.Update();
    EXPECT_EQ(RawScalar(path, "SELECT Quantity IS NULL FROM Items"), 1) << "an untouched Null stays Null";
    set.Edit();
    set.m_Quantity = 5;
    set.Update();
    EXPECT_EQ(RawScalar(path, "SELECT Quantity FROM Items"), 5);
    set.Edit();
    set.m_Quantity = AFX_DAO_LONG_PSEUDO_NULL;
    set.Update();
    EXPECT_EQ(RawScalar(path, "SELECT Quantity IS NULL FROM Items"), 1)
        << "the pseudo-null is written as Null";
    // Makes sure that the reserved number itself has not been stored as if it were a quantity.
    EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items WHERE Quantity = 1246576928"), 0);
}

TEST_F(RecordsetEditTest, AFailedUpdateWritesNothingAndKeepsTheEdit) {
    AddItems(1);
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, kItemSelect);
    set.Edit();
    // A valid change made beside the invalid one. It must not reach the file when the Update
    // fails, so Quantity is still 1 afterwards.
    set.m_Quantity = 42;
    // One character more than the column takes.
    set.m_Description = wxString('x', 51); // TEXT(50)
    EXPECT_EQ(DaoErrorOf([&] { set.Update(); }), 3163);
    EXPECT_EQ(RawScalar(path, "SELECT Quantity FROM Items"), 1);
    EXPECT_EQ(RawText(path, "SELECT Description FROM Items"), "Item 01");
    // The edit survives the failure, so the caller can correct the member and call Update again
    // without a new Edit. The 42 assigned earlier is then written along with the corrected text.
    EXPECT_EQ(set.GetEditMode(), dbEditInProgress);
    // The limit counts characters, not bytes: 4 + 46 makes 50 characters, but each é takes two
    // bytes in UTF-8, so the text is 52 bytes long and must still be accepted.
    set.m_Description = wxString::FromUTF8("\xc3\xa9t\xc3\xa9 ") + wxString('y', 46); // 50 characters
    set.Update();
    EXPECT_EQ(RawScalar(path, "SELECT Quantity FROM Items"), 42);
    EXPECT_EQ(set.GetEditMode(), dbEditNone);
}

// Optimistic locking: whoever changes the row between Edit and Update, the Update is refused
// with 3197 and changes nothing; the edit stays open for CancelUpdate.
TEST_F(RecordsetEditTest, UpdateRefusesARowChangedSinceEdit) {
    struct Case {
        const char* who;
        // Makes the competing change while the edit in mine is open. The second connection is
        // passed in for the case that needs it; the other cases go through db or the path.
        std::function<void(CDaoDatabase& other)> change;
    };
    const Case cases[] = {
        {"a record set of another connection",
         [](CDaoDatabase& other) {
             CTestItemSet theirs(&other);
             theirs.Open(dbOpenDynaset, wxString(kItemSelect) + " WHERE [Items].[ID] = 1");
             theirs.Edit();
             theirs.m_Description = "Theirs";
             theirs.Update();
         }},
        {"another record set on the same connection",
         [this](CDaoDatabase&) {
             CTestItemSet theirs(&db);
             theirs.Open(dbOpenDynaset, wxString(kItemSelect) + " WHERE [Items].[ID] = 1");
             theirs.Edit();
             theirs.m_Description = "Theirs";
             theirs.Update();
         }},
        {"another statement, letter case only",
         [this](CDaoDatabase&) { RawExec(path, "UPDATE Items SET Description = 'ITEM 01' WHERE ID = 1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // Clearing sqlite_sequence starts the numbering again, so AddItems gives ID 1 in each
        // round. Without it the second round's row would get ID 2 and the sets opened on ID 1
        // would be empty.
        RawExec(path, "DELETE FROM Items; DELETE FROM sqlite_sequence");
        AddItems(1);
        CDaoDatabase other;
        other.Open(path);
        CTestItemSet mine(&db);
        mine.Open(dbOpenDynaset, wxString(kItemSelect) + " WHERE [Items].[ID] = 1");
        mine.Edit();
        // This edit touches Quantity while the others change Description. The Update is refused
        // all the same, so it is enough that the row changed, even in a field this edit leaves
        // alone.
        mine.m_Quantity = 42;
        c.change(other);
        // Read after the competing change, so that the checks below can tell whether the refused
        // Update, or the later successful one, overwrote it.
        const std::string stored = RawText(path, "SELECT Description FROM Items WHERE ID = 1");
        try {
            mine.Update();
            ADD_FAILURE() << "Update went through";
        } catch (const CDaoException& e) {
            ASSERT_TRUE(e.m_pErrorInfo);
            EXPECT_EQ(e.m_pErrorInfo->m_lErrorCode, 3197);
            EXPECT_EQ(e.m_pErrorInfo->m_strDescription, "Data has changed; operation stopped.");
        }
        EXPECT_EQ(RawScalar(path, "SELECT Quantity FROM Items WHERE ID = 1"), 1) << "nothing written";
        EXPECT_EQ(RawText(path, "SELECT Description FROM Items WHERE ID = 1"), stored);
        EXPECT_EQ(mine.GetEditMode(), dbEditInProgress);
        mine.CancelUpdate();
        // Edited again from the row as it is now, the change goes through.
        mine.Requery();
        // Requery has fetched the row with the other writer's change in it, so this Edit starts
        // from the present state and its Update is accepted.
        mine.Edit();
        mine.m_Quantity = 43;
        mine.Update();
        EXPECT_EQ(RawScalar(path, "SELECT Quantity FROM Items WHERE ID = 1"), 43);
        EXPECT_EQ(RawText(path, "SELECT Description FROM Items WHERE ID = 1"), stored);
    }
}

// AddNew claims its AutoNumber at once: pending additions of two record sets and of another
// writer never collide, and a number once handed out is not handed out again.
TEST_F(RecordsetEditTest, AddNewClaimsItsAutoNumber) {
    AddItems(3);
    CDaoDatabase other;
    other.Open(path);
    CTestItemSet first(&db), second(&db), elsewhere(&other);
    // No row has ID 0, so the sets open empty. AddNew needs no current row, which makes this a
    // cheap way to open a set just for adding.
    for (CTestItemSet* set : {&first, &second, &elsewhere})
        set->Open(dbOpenDynaset, wxString(kItemSelect) + " WHERE [Items].[ID] = 0");
    first.AddNew();
    second.AddNew();
    elsewhere.AddNew();
    // The three numbers differ although no row has been stored yet, so each claim is already
    // visible to the other sets and to the other connection.
    EXPECT_EQ(first.m_ID, 4);
    EXPECT_EQ(second.m_ID, 5);
    EXPECT_EQ(elsewhere.m_ID, 6);
    // An ordinary INSERT respects the pending claims too: it gets 7 while rows 4 to 6 do not exist
    // yet.
    RawExec(path, "INSERT INTO Items (Description) VALUES ('Another writer')");
    EXPECT_EQ(RawScalar(path, "SELECT ID FROM Items WHERE Description = 'Another writer'"), 7);
    // Stored in the reverse order of the claims, which shows that the number is fixed by AddNew
    // and not by Update.
    for (CTestItemSet* set : {&elsewhere, &second, &first}) {
        set->m_Description = wxString::Format("Added %ld", set->m_ID);
        set->Update();
    }
    EXPECT_EQ(RawText(path, "SELECT group_concat(ID || ':' || Description) FROM (SELECT * FROM Items "
                            "WHERE ID > 3 ORDER BY ID)"),
              "4:Added 4,5:Added 5,6:Added 6,7:Another writer");
    // A cancelled addition keeps its number too.
    first.AddNew();
    EXPECT_EQ(first.m_ID, 8);
    // Cancelling does not free the number, so the next AddNew gets 9 and the table may be left
    // with a gap at 8.
    first.CancelUpdate();
    first.AddNew();
    EXPECT_EQ(first.m_ID, 9);
}

// A loop of additions claims its numbers in blocks: the rows still get consecutive numbers, a
// closing set gives back what it did not use unless someone claimed past it, and a rollback of
// the transaction that claimed a block never lets its numbers collide with another writer's.
TEST_F(RecordsetEditTest, AutoNumbersClaimedAheadStayConsecutiveAndUnique) {
    AddItems(3);
    const wxString none = wxString(kItemSelect) + " WHERE [Items].[ID] = 0";
    auto addRows = [&](CTestItemSet& set, int count) {
        for (int i = 0; i < count; ++i) {
            set.AddNew();
            // The text repeats the number the member showed before Update, so a stored row whose
            // ID differs from it stands out in the checks below.
            set.m_Description = wxString::Format("Row %ld", set.m_ID);
            set.Update();
        }
    };
    {
        CTestItemSet set(&db);
        set.Open(dbOpenDynaset, none);
        db.BeginTrans();
        addRows(set, 20);
        db.CommitTrans();
        set.Close();
    }
    // Twenty rows after ID 3 must end at 23; the smallest, the largest and the count together
    // prove that there is no gap.
    EXPECT_EQ(RawText(path, "SELECT min(ID) || '-' || max(ID) || ':' || count(*) FROM Items WHERE ID > 3"),
              "4-23:20");
    RawExec(path, "INSERT INTO Items (Description) VALUES ('Next writer')");
    EXPECT_EQ(RawScalar(path, "SELECT ID FROM Items WHERE Description = 'Next writer'"), 24)
        << "the numbers claimed ahead and not used were given back";

    // Another writer claims past a set's block: the set keeps its numbers and gives none back.
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, none);
    addRows(set, 2); // 25, then a block of 26 and 27
    RawExec(path, "INSERT INTO Items (Description) VALUES ('Past the block')");
    // The first call used 25 and 26, so 27 is still held by the set and is used now, although 28
    // already exists in the file.
    addRows(set, 1);
    // Nothing may be given back here: lowering the counter after someone else claimed 28 would
    // hand that number out twice.
    set.Close();
    EXPECT_EQ(RawText(path, "SELECT group_concat(ID || ':' || Description) FROM (SELECT * FROM Items "
                            "WHERE ID > 24 ORDER BY ID)"),
              "25:Row 25,26:Row 26,27:Row 27,28:Past the block");

    // A block claimed in a transaction that is rolled back is not used afterwards.
    set.Open(dbOpenDynaset, none);
    db.BeginTrans();
    addRows(set, 2); // 29, then a block of 30 and 31
    db.Rollback();
    // Three rows from another writer, enough to take 29 to 31 if the rollback made them available
    // again. The set must not go on with 31 from its undone block, or its next row could collide.
    RawExec(path, "INSERT INTO Items (Description) VALUES ('After the rollback'), ('Second'), ('Third')");
    EXPECT_EQ(DaoErrorOf([&] { addRows(set, 3); }), 0) << "no number of the undone block is reused";
    set.Close();
    // Three rows from the other writer and three from the set; the two rows that were rolled back
    // are gone.
    EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items WHERE ID > 28"), 6);
    // Equal totals with and without DISTINCT mean that no ID occurs twice in the table.
    EXPECT_EQ(RawScalar(path, "SELECT count(DISTINCT ID) FROM Items"), RawScalar(path, "SELECT count(*) FROM Items"));
}

TEST_F(RecordsetEditTest, AFailedAddNewWritesNothing) {
    AddItems(2);
    RawExec(path, "CREATE UNIQUE INDEX ItemsDescription ON Items (Description)");
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID");
    set.AddNew();
    set.m_Description = "item 02"; // the same text to the case-insensitive index
    set.m_Quantity = 9;
    // The duplicate is found at Update, not when the member is set, and the pending addition then
    // has to be cancelled.
    EXPECT_EQ(DaoErrorOf([&] { set.Update(); }), 3022);
    EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items"), 2);
    set.CancelUpdate();
    EXPECT_EQ(set.m_Description, "Item 01") << "the row current before AddNew is back";
    // Going to the end makes the count complete; it shows that the failed addition has not entered
    // the set's own list of rows either.
    set.MoveLast();
    EXPECT_EQ(set.GetRecordCount(), 2);
}

TEST_F(RecordsetEditTest, AddNewGivesTheIdAtOnceAndTheBookmarkReachesTheNewRow) {
    AddItems(3);
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " WHERE [Items].[ID] = 0", dbSeeChanges);
    set.AddNew();
    // Kept aside because the member is overwritten below, before Update.
    const long newId = set.m_ID;
    EXPECT_EQ(newId, 4);
    // Before Update the field value already comes from the pending row, so it agrees with the
    // member.
    EXPECT_EQ(set.GetFieldValue("[ID]").lVal, 4);
    EXPECT_EQ(set.m_Quantity, AFX_DAO_LONG_PSEUDO_NULL) << "AddNew starts from Null members";
    set.m_Description = "Added";
    set.m_RoomID = 2;
    set.m_Insured = 1;
    set.m_ID = 0; // the key member is the engine's, whatever the caller puts there
    set.Update();
    EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items WHERE ID = 4 AND Description = 'Added'"), 1);
    EXPECT_EQ(RawScalar(path, "SELECT Quantity IS NULL FROM Items WHERE ID = 4"), 1)
        << "unset members are not written";
    // The bookmark reaches the new row although it does not match the set's own condition, ID = 0.
    // Arriving there fetches the row, which also fills the joined room name for RoomID 2.
    set.SetBookmark(set.GetLastModifiedBookmark());
    EXPECT_EQ(set.m_ID, newId);
    EXPECT_EQ(set.m_RoomName, "Garage");
    // The set was opened empty and now counts the row it added itself.
    EXPECT_EQ(set.GetRecordCount(), 1);
}

TEST_F(RecordsetEditTest, AutoNumberIsNotReusedAfterTheTopRowIsDeleted) {
    AddItems(3);
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID");
    set.MoveLast();
    ASSERT_EQ(set.m_ID, 3);
    set.Delete();
    EXPECT_TRUE(set.IsDeleted());
    // The deleted row stays current until the set moves, but its fields can no longer be read.
    EXPECT_EQ(DaoErrorOf([&] { set.GetFieldValue("ID"); }), 3167);
    set.AddNew();
    // The highest ID left in the table is 2, so a number derived from the rows would be 3 again.
    // The claim has to come from a counter that remembers deleted rows.
    EXPECT_EQ(set.m_ID, 4);
    set.m_Description = "Fresh";
    set.Update();
    EXPECT_EQ(RawScalar(path, "SELECT max(ID) FROM Items"), 4);
    EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items WHERE ID = 3"), 0);
}

TEST_F(RecordsetEditTest, DeleteLeavesTheNextRowForMoveNext) {
    AddItems(4);
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID");
    // Visiting the last row first makes the count complete, so the 3 expected below is the whole
    // set after the deletion.
    set.MoveLast();
    // Positions start at 0, so this is the row with ID 2.
    set.SetAbsolutePosition(1);
    set.Delete();
    set.MoveNext();
    EXPECT_EQ(set.m_ID, 3);
    // The row with ID 3 has moved up into the place of the deleted one. MoveNext must stop there
    // and not go on to position 2, which would skip a row.
    EXPECT_EQ(set.GetAbsolutePosition(), 1);
    EXPECT_EQ(set.GetRecordCount(), 3);
    EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items"), 3);
}

TEST_F(RecordsetEditTest, SetFieldValueOnAnUnboundSet) {
    AddItems(1);
    // A plain record set has no bound members, so values can only be passed by field name or
    // index, and a name may stand with or without brackets.
    CDaoRecordset set(&db);
    set.Open(dbOpenDynaset, "SELECT * FROM Items");
    set.Edit();
    set.SetFieldValue("Notes", "free text");
    set.SetFieldValue("[Quantity]", COleVariant(12L));
    set.SetFieldValue("[Date Purchased]", COleVariant(COleDateTime(2020, 1, 1, 0, 0, 0)));
    set.SetFieldValue("Insured", COleVariant::MakeBool(true));
    EXPECT_EQ(set.GetFieldValue("Notes").bstrVal, "free text") << "the edit buffer reads back";
    set.Update();
    EXPECT_EQ(RawText(path, "SELECT Notes || ',' || Quantity || ',' || Insured FROM Items"),
              "free text,12,-1");
    // Day 43831 is 1 January 2020 in the same day numbering.
    EXPECT_EQ(RawScalar(path, "SELECT [Date Purchased] = 43831 FROM Items"), 1);
    set.Edit();
    set.SetFieldValueNull("Notes");
    // A field can be given by its index, here that of Quantity, and text that reads as a number is
    // converted to the column's type.
    set.SetFieldValue(3, COleVariant(wxString("8")));
    set.Update();
    EXPECT_EQ(RawText(path, "SELECT coalesce(Notes, 'null') || ',' || Quantity FROM Items"), "null,8");
    set.Edit();
    // A value that cannot be converted is refused at once, not at Update; so are an unknown field
    // and a write to the AutoNumber. The edit stays open throughout, which is why it can still be
    // cancelled below.
    EXPECT_EQ(DaoErrorOf([&] { set.SetFieldValue("Quantity", "many"); }), 3421);
    EXPECT_EQ(DaoErrorOf([&] { set.SetFieldValue("NoSuchField", "x"); }), 3265);
    EXPECT_EQ(DaoErrorOf([&] { set.SetFieldValue("ID", COleVariant(99L)); }), 3164);
    set.CancelUpdate();
    // With no edit open, both Update and SetFieldValue give 3020 instead of starting one.
    EXPECT_EQ(DaoErrorOf([&] { set.Update(); }), 3020);
    EXPECT_EQ(DaoErrorOf([&] { set.SetFieldValue("Notes", "x"); }), 3020);
}

TEST_F(RecordsetEditTest, CancelUpdateRestoresTheMembers) {
    AddItems(1);
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, kItemSelect);
    set.Edit();
    set.m_Description = "Scratch";
    set.CancelUpdate();
    EXPECT_EQ(set.m_Description, "Item 01");
    // Cancelling an addition has to bring back the row that was current before AddNew, not leave
    // the members Null.
    set.AddNew();
    set.m_Description = "Never stored";
    set.CancelUpdate();
    EXPECT_EQ(set.m_Description, "Item 01");
    EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items"), 1);
}

TEST_F(RecordsetEditTest, SnapshotsAndReadOnlySetsRefuseChanges) {
    AddItems(1);
    // A snapshot, a dynaset opened read-only and a forward-only snapshot must all refuse alike,
    // and already at Edit or AddNew, before a caller has filled any members.
    struct Case {
        int type;
        int options;
    } cases[] = {{dbOpenSnapshot, 0}, {dbOpenDynaset, dbReadOnly}, {dbOpenSnapshot, dbForwardOnly}};
    for (const Case& c : cases) {
        CTestItemSet set(&db);
        set.Open(c.type, kItemSelect, c.options);
        EXPECT_FALSE(set.CanUpdate());
        EXPECT_EQ(DaoErrorOf([&] { set.Edit(); }), 3027);
        EXPECT_EQ(DaoErrorOf([&] { set.AddNew(); }), 3027);
        EXPECT_EQ(DaoErrorOf([&] { set.Delete(); }), 3027);
    }
}

TEST_F(RecordsetEditTest, AValueHolderThatIsNeverOpenedKeepsItsMembers) {
    CTestItemSet holder(&db);
    EXPECT_FALSE(holder.IsOpen());
    // A set that is constructed but not opened can serve as a plain holder of values. It keeps
    // what its constructor gave it, a quantity of 1 and a valid date, not the Null values that
    // AddNew would set; moving in it still throws.
    EXPECT_EQ(holder.m_Quantity, 1);
    EXPECT_EQ(holder.m_DatePurchased.GetStatus(), COleDateTime::valid);
    EXPECT_THROW(holder.MoveNext(), CDaoException);
}

// A record whose exchange gives a member a value of its own, as the item record gives a missing
// quantity 1.
class CDefaultingItemSet : public CTestItemSet {
public:
    using CTestItemSet::CTestItemSet;
    void DoFieldExchange(CDaoFieldExchange* pFX) override {
        // The base exchange has to run first, because it may load the member; testing m_Quantity
        // before it would look at the old value.
        CTestItemSet::DoFieldExchange(pFX);
        if (m_Quantity == AFX_DAO_LONG_PSEUDO_NULL)
            m_Quantity = 1;
    }
};

// A new row stores the members given and what the record's own exchange gave it; the other
// columns stay Null. Rows added in a loop, with a requery between, all arrive.
TEST_F(RecordsetEditTest, AddNewStoresTheMembersThatHoldAValue) {
    CDefaultingItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " WHERE [Items].[ID] = 0");
    for (int i = 0; i < 4; ++i) {
        set.AddNew();
        set.m_Description = wxString::Format("Row %d", i);
        set.Update();
        // The set's condition still matches no row, so after the Requery it is empty again, and
        // the two additions that follow must work from there.
        if (i == 1)
            set.Requery();
    }
    // Quantity is 1 in all four rows though the loop never assigns it: AddNew starts it as Null
    // and the exchange replaces that. RoomID and Amount Paid get no value from either side and
    // stay Null.
    EXPECT_EQ(RawText(path, "SELECT group_concat(Description || ':' || Quantity || ':' || "
                            "coalesce(RoomID, 'null') || ':' || coalesce([Amount Paid], 'null')) FROM Items"),
              "Row 0:1:null:null,Row 1:1:null:null,Row 2:1:null:null,Row 3:1:null:null");
}

} // namespace
} // namespace dao_test
