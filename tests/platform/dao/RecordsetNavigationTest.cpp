#include "platform/dao/DaoReadTransaction.h"
#include "platform/dao/DaoSqlParts.h"
#include "platform/jet/JetError.h"
#include "tests/platform/dao/DaoTestFixture.h"
#include "tests/support/dao/DaoErrors.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace dao_test {
namespace {

using testing_support::DaoErrorOf;

using RecordsetNavigationTest = DaoFileTest;

TEST_F(RecordsetNavigationTest, MovesCountAndPositionsAsADynaset) {
    AddItems(5);
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].Description", dbSeeChanges);
    EXPECT_FALSE(set.IsBOF());
    EXPECT_FALSE(set.IsEOF());
    EXPECT_EQ(set.m_Description, "Item 01");
    EXPECT_EQ(set.GetRecordCount(), 1) << "rows visited so far";
    set.MoveNext();
    set.MoveNext();
    EXPECT_EQ(set.GetAbsolutePosition(), 2);
    EXPECT_EQ(set.GetRecordCount(), 3);
    set.MoveLast();
    EXPECT_EQ(set.GetRecordCount(), 5);
    EXPECT_EQ(set.m_Description, "Item 05");
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.GetAbsolutePosition(), -1);
    EXPECT_EQ(DaoErrorOf([&] { set.MoveNext(); }), 3021);
    EXPECT_EQ(DaoErrorOf([&] { set.GetFieldValue("[ID]"); }), 3021);
    set.MovePrev();
    EXPECT_EQ(set.m_Description, "Item 05");
    set.MoveFirst();
    set.MovePrev();
    EXPECT_TRUE(set.IsBOF());
    set.SetAbsolutePosition(3);
    EXPECT_EQ(set.m_Description, "Item 04");
    EXPECT_EQ(set.m_RoomName, "Kitchen");
    EXPECT_EQ(DaoErrorOf([&] { set.SetAbsolutePosition(5); }), 3001);
    EXPECT_EQ(DaoErrorOf([&] { set.SetAbsolutePosition(-1); }), 3001);
    set.Move(-2);
    EXPECT_EQ(set.m_Description, "Item 02");
}

TEST_F(RecordsetNavigationTest, AnEmptySetIsAtBothEnds) {
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " WHERE [Items].[ID] = 0", dbSeeChanges);
    EXPECT_TRUE(set.IsBOF());
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.GetRecordCount(), 0);
    EXPECT_EQ(DaoErrorOf([&] { set.MoveFirst(); }), 3021);
    EXPECT_EQ(DaoErrorOf([&] { set.MoveLast(); }), 3021);
}

TEST_F(RecordsetNavigationTest, ValuesOfEveryKindReadAsTheFileHoldsThem) {
    RawExec(path,
            "INSERT INTO Items (ID, Description, RoomID, Quantity, Insured, [Date Purchased], [Amount Paid],"
            " [Percent], Picture) VALUES (7, 'Lamp', 2, NULL, -1, 43831.5, 12.3456, 0.125, x'0102ff');"
            "INSERT INTO Items (ID) VALUES (8);");
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID");
    EXPECT_EQ(set.m_ID, 7);
    EXPECT_EQ(set.m_Description, "Lamp");
    EXPECT_EQ(set.m_RoomName, "Garage");
    EXPECT_EQ(set.m_Quantity, AFX_DAO_LONG_PSEUDO_NULL) << "a Null long reads as the pseudo-null";
    EXPECT_EQ(set.m_Insured, 1);
    EXPECT_DOUBLE_EQ(set.m_DatePurchased.m_dt, 43831.5);
    EXPECT_EQ(set.m_DatePurchased.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(set.m_AmountPaid.m_cur, 123456);
    EXPECT_DOUBLE_EQ(set.m_Percent, 0.125);
    EXPECT_EQ(set.m_Picture, (std::vector<uint8_t>{1, 2, 0xff}));
    EXPECT_TRUE(set.IsFieldNull(&set.m_Quantity));
    set.MoveNext();
    EXPECT_EQ(set.m_Description, "");
    EXPECT_EQ(set.m_RoomName, "");
    EXPECT_EQ(set.m_DatePurchased.GetStatus(), COleDateTime::null);
    EXPECT_EQ(set.m_AmountPaid.GetStatus(), COleCurrency::null);
    EXPECT_EQ(set.m_RoomID, AFX_DAO_LONG_PSEUDO_NULL);
    EXPECT_TRUE(set.m_Picture.empty());
    EXPECT_GT(set.exchanges[CDaoFieldExchange::Fixup], 1) << "the fix-up runs after every fetch";
}

TEST_F(RecordsetNavigationTest, FieldValuesByIndexAndName) {
    RawExec(path, "INSERT INTO Items (ID, Description, RoomID, Insured, [Date Purchased], [Amount Paid]) "
                  "VALUES (3, 'Chair', 1, -1, 40000, 2.5)");
    CDaoRecordset set(&db);
    set.Open(dbOpenSnapshot, kItemSelect);
    struct Case {
        const char* name;
        VARTYPE type;
    } cases[] = {{"[ID]", VT_I4},
                 {"ID", VT_I4},
                 {"[Items].[ID]", VT_I4},
                 {"Description", VT_BSTR},
                 {"[RoomName]", VT_BSTR},
                 {"Insured", VT_BOOL},
                 {"[Date Purchased]", VT_DATE},
                 {"[Amount Paid]", VT_CY},
                 {"Percent", VT_NULL}};
    for (const Case& c : cases)
        EXPECT_EQ(set.GetFieldValue(c.name).vt, c.type) << c.name;
    EXPECT_EQ(set.GetFieldValue(0).lVal, 3);
    EXPECT_EQ(set.GetFieldValue(1).bstrVal, "Chair");
    EXPECT_EQ(set.GetFieldValue("Insured").boolVal, VARIANT_TRUE);
    EXPECT_EQ(set.GetFieldValue("[Amount Paid]").cyVal, 25000);
    EXPECT_EQ(set.GetFieldValue(set.GetFieldCount() - 1).bstrVal, "Kitchen");
    EXPECT_EQ(DaoErrorOf([&] { set.GetFieldValue("[NoSuchColumn]"); }), 3265);
    EXPECT_EQ(DaoErrorOf([&] { set.GetFieldValue(99); }), 3265);
}

TEST_F(RecordsetNavigationTest, BookmarksReturnToTheirRow) {
    AddItems(6);
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY Description DESC");
    set.SetAbsolutePosition(2);
    const COleVariant mark = set.GetBookmark();
    const wxString there = set.m_Description;
    set.MoveLast();
    set.SetBookmark(mark);
    EXPECT_EQ(set.m_Description, there);
    EXPECT_EQ(set.GetAbsolutePosition(), 2);
    EXPECT_EQ(DaoErrorOf([&] { set.SetBookmark(COleVariant(std::vector<uint8_t>{1, 2})); }), 3159);
    EXPECT_EQ(DaoErrorOf([&] { set.SetBookmark(COleVariant(std::vector<uint8_t>(8, 0x7f))); }), 3159);
}

TEST_F(RecordsetNavigationTest, FindFirstAndFindNextWithJetCriteria) {
    AddItems(6);
    RawExec(path, "INSERT INTO Items (ID, Description, RoomID) VALUES (50, 'O''Brien''s desk', 1)");
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID");
    set.MoveLast();
    ASSERT_TRUE(set.FindFirst("[RoomID] = 1"));
    EXPECT_EQ(set.m_ID, 2) << "FindFirst searches from the first row";
    ASSERT_TRUE(set.FindNext("[RoomID] =1"));
    EXPECT_EQ(set.m_ID, 4);
    ASSERT_TRUE(set.FindNext("[Items].[RoomID] = 1"));
    EXPECT_EQ(set.m_ID, 6);
    ASSERT_TRUE(set.FindNext("[RoomID] = 1"));
    EXPECT_EQ(set.m_ID, 50);
    EXPECT_FALSE(set.FindNext("[RoomID] = 1"));
    EXPECT_EQ(set.m_ID, 50) << "no match leaves the current row";
    ASSERT_TRUE(set.FindFirst("[Description] = 'O''Brien''s desk'"));
    EXPECT_EQ(set.m_ID, 50);
    ASSERT_TRUE(set.FindFirst("[RoomName] = 'Garage'"));
    EXPECT_EQ(set.m_ID, 1) << "a joined name can be searched";
    ASSERT_TRUE(set.FindLast("Quantity < 4"));
    EXPECT_EQ(set.m_ID, 3);
    ASSERT_TRUE(set.FindPrev("Quantity < 4"));
    EXPECT_EQ(set.m_ID, 2);
    EXPECT_FALSE(set.FindFirst("[ID] = 999"));
    EXPECT_THROW(set.FindFirst("[NoSuchColumn] = 1"), CDaoException);
}

TEST_F(RecordsetNavigationTest, FindInASnapshot) {
    AddItems(4);
    CDaoRecordset set(&db);
    set.Open(dbOpenSnapshot, "SELECT Description, Quantity FROM Items ORDER BY Quantity DESC");
    ASSERT_TRUE(set.FindFirst("Quantity = 2"));
    EXPECT_EQ(set.GetAbsolutePosition(), 2);
    EXPECT_EQ(set.GetFieldValue("Description").bstrVal, "Item 02");
    EXPECT_FALSE(set.FindNext("Quantity = 2"));
}

TEST_F(RecordsetNavigationTest, ADynasetSeesOtherStatementsChangesOnRefetchASnapshotDoesNot) {
    AddItems(3);
    CTestItemSet dynaset(&db);
    dynaset.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID", dbSeeChanges);
    CTestItemSet snapshot(&db);
    snapshot.Open(dbOpenSnapshot, wxString(kItemSelect) + " ORDER BY [Items].ID");
    // Another connection changes the first row and adds one.
    RawExec(path, "UPDATE Items SET Description = 'Changed', RoomID = 2 WHERE ID = 1;"
                  "INSERT INTO Items (Description) VALUES ('Newcomer')");
    dynaset.MoveNext();
    dynaset.MoveFirst();
    EXPECT_EQ(dynaset.m_Description, "Changed");
    EXPECT_EQ(dynaset.m_RoomName, "Garage");
    snapshot.MoveNext();
    snapshot.MoveFirst();
    EXPECT_EQ(snapshot.m_Description, "Item 01");
    dynaset.MoveLast();
    EXPECT_EQ(dynaset.GetRecordCount(), 3) << "the membership stays until Requery";
    dynaset.Requery();
    dynaset.MoveLast();
    EXPECT_EQ(dynaset.GetRecordCount(), 4);
    EXPECT_EQ(dynaset.m_Description, "Newcomer");
}

TEST_F(RecordsetNavigationTest, ARowDeletedByAnotherStatementReportsDeletedOnFetch) {
    AddItems(3);
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID");
    RawExec(path, "DELETE FROM Items WHERE ID = 2");
    EXPECT_EQ(DaoErrorOf([&] { set.MoveNext(); }), 3167);
    set.MoveNext();
    EXPECT_EQ(set.m_ID, 3);
}

TEST_F(RecordsetNavigationTest, ForwardOnlySteps) {
    AddItems(4);
    CDaoRecordset set(&db);
    set.Open(dbOpenSnapshot, "SELECT Description FROM Items ORDER BY ID",
             dbForwardOnly | dbReadOnly | dbSeeChanges);
    std::vector<wxString> read;
    while (!set.IsEOF()) {
        read.push_back(set.GetFieldValue(0).bstrVal);
        read.push_back(set.GetFieldValue("Description").bstrVal); // asked twice: the same row
        set.MoveNext();
    }
    EXPECT_EQ(read, (std::vector<wxString>{"Item 01", "Item 01", "Item 02", "Item 02", "Item 03", "Item 03",
                                           "Item 04", "Item 04"}));
    EXPECT_EQ(set.GetRecordCount(), 4);
    EXPECT_EQ(DaoErrorOf([&] { set.GetFieldValue(0); }), 3021) << "no current row after the end";
    EXPECT_EQ(DaoErrorOf([&] { set.MovePrev(); }), 3251);
    EXPECT_EQ(DaoErrorOf([&] { set.AddNew(); }), 3027);

    // MoveLast keeps the values of the last row; Requery starts again at the first.
    CDaoRecordset last(&db);
    last.Open(dbOpenSnapshot, "SELECT ID, Description FROM Items ORDER BY ID", dbForwardOnly | dbReadOnly);
    EXPECT_EQ(last.GetFieldValue(1).bstrVal, "Item 01");
    last.MoveLast();
    EXPECT_EQ(last.GetFieldValue(1).bstrVal, "Item 04");
    last.Requery();
    EXPECT_EQ(last.GetFieldValue(0).lVal, 1);
}

TEST_F(RecordsetNavigationTest, SourcesOtherThanAPlainSelect) {
    AddItems(3);
    struct Case {
        const char* sql;
        long rows;
    } cases[] = {
        {"[Rooms]", 2},
        {"Rooms", 2},
        {"SELECT DISTINCT RoomID FROM Items", 2},
        {"SELECT RoomID, COUNT(*) AS N FROM Items GROUP BY RoomID", 2},
        {"SELECT COUNT(*) FROM Items", 1},
        {"select * from Items where Quantity > 1;", 2},
    };
    for (const Case& c : cases) {
        CDaoRecordset set(&db);
        set.Open(dbOpenDynaset, c.sql, dbSeeChanges);
        if (!set.IsEOF())
            set.MoveLast();
        EXPECT_EQ(set.GetRecordCount(), c.rows) << c.sql;
    }
    CDaoRecordset count(&db);
    count.Open(dbOpenSnapshot, "SELECT COUNT(*) FROM Items");
    EXPECT_EQ(count.GetFieldValue(0).lVal, 3);
    CDaoRecordset filtered(&db);
    filtered.m_strFilter = "[Quantity] >= 2";
    filtered.m_strSort = "[Quantity] DESC";
    filtered.Open(dbOpenDynaset, "SELECT * FROM Items");
    EXPECT_EQ(filtered.GetFieldValue("Quantity").lVal, 3);
    filtered.MoveLast();
    EXPECT_EQ(filtered.GetRecordCount(), 2);
}

TEST_F(RecordsetNavigationTest, BadStatementsThrowWithNumberAndTextAndRunNothing) {
    AddItems(2);
    const char* statements[] = {"SELECT * FROM NoSuchTable", "SELECT FROM WHERE",
                                "SELECT [NoColumn] FROM Items", "DELETE FROM Items",
                                "UPDATE Items SET Quantity = 0"};
    for (const char* sql : statements) {
        CDaoRecordset set(&db);
        try {
            set.Open(dbOpenDynaset, sql);
            ADD_FAILURE() << "opened: " << sql;
        } catch (const CDaoException& e) {
            ASSERT_NE(e.m_pErrorInfo, nullptr) << sql;
            EXPECT_GT(e.m_pErrorInfo->m_lErrorCode, 0) << sql;
            EXPECT_FALSE(e.m_pErrorInfo->m_strDescription.empty()) << sql;
        }
        EXPECT_FALSE(set.IsOpen());
    }
    EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items WHERE Quantity > 0"), 2)
        << "no action statement ran";
}

TEST_F(RecordsetNavigationTest, ClosingTheDatabaseClosesItsRecordsets) {
    AddItems(2);
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, kItemSelect);
    db.Close();
    EXPECT_FALSE(set.IsOpen());
    EXPECT_THROW(set.MoveNext(), CDaoException);
    set.Close();
}

} // namespace
} // namespace dao_test

namespace dao_test {
namespace {

// The Jet dialect reaches SQLite through the engine's translation.
TEST_F(RecordsetNavigationTest, JetCriteriaInStatementsAndFinds) {
    AddItems(6); // dates 40001 .. 40006
    struct Case {
        const char* where;
        long rows;
    } cases[] = {
        {"[Date Purchased] > #7/9/2009#", 3}, // 40003 is 9 July 2009
        {"Description LIKE 'item 0[1-3]'", 3}, {"Description LIKE '*5'", 1},
        {"[Description] = 'ITEM 02'", 1},      {"Insured = True", 3},
    };
    for (const Case& c : cases) {
        CDaoRecordset set(&db);
        set.Open(dbOpenDynaset, wxString("SELECT * FROM Items WHERE ") + c.where);
        if (!set.IsEOF())
            set.MoveLast();
        EXPECT_EQ(set.GetRecordCount(), c.rows) << c.where;
    }
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID");
    ASSERT_TRUE(set.FindFirst("[Date Purchased] = #7/10/2009#"));
    EXPECT_EQ(set.m_ID, 4);
    ASSERT_TRUE(set.FindFirst("[Description] Like '*06'"));
    EXPECT_EQ(set.m_ID, 6);
}

TEST_F(RecordsetNavigationTest, ANewRowGetsItsYesNoFlagsWritten) {
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " WHERE [Items].[ID] = 0");
    set.AddNew();
    set.m_Description = "Flag left alone";
    set.Update();
    EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items WHERE Insured = 0"), 1);
}

} // namespace
} // namespace dao_test

namespace dao_test {
namespace {

// A walk that changes rows out of the set's condition keeps its positions until Requery.
TEST_F(RecordsetNavigationTest, RowsChangedOutOfTheConditionStayUntilRequery) {
    AddItems(6);
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " WHERE [Items].RoomID = 1 ORDER BY [Items].ID",
             dbSeeChanges);
    set.MoveLast();
    ASSERT_EQ(set.GetRecordCount(), 3); // IDs 2, 4, 6
    for (long row = 0; row < 3; ++row) {
        set.SetAbsolutePosition(row);
        EXPECT_EQ(set.m_ID, 2 * (row + 1));
        db.Execute(wxString::Format("UPDATE Items SET RoomID = 2 WHERE ID = %ld", set.m_ID), dbSeeChanges);
    }
    set.MoveFirst();
    EXPECT_EQ(set.m_RoomName, "Garage");
    set.Requery();
    EXPECT_TRUE(set.IsEOF());
}

} // namespace
} // namespace dao_test

namespace dao_test {
namespace {

// A statement opened again and again with other numbers is translated and its key query made
// once, with the numbers as parameters; each open still finds its own rows, and a Requery
// finds them again.
TEST_F(RecordsetNavigationTest, StatementsThatDifferOnlyInTheirNumbersFindTheirOwnRows) {
    AddItems(6); // rooms 2, 1, 2, 1, 2, 1
    struct Case {
        const char* where;
        long rows;
        long firstId;
    } cases[] = {
        {"[Items].[ID] = 3", 1, 3},
        {"[Items].[ID] = 5", 1, 5},
        {"[Items].[ID] = 0", 0, 0},
        {"[Items].[ID] IN (2, 4, 6)", 3, 2},
        {"[Items].[ID] IN (1, 6)", 2, 1},
        {"[Items].RoomID = 1 AND [Items].ID > 3", 2, 4},
        {"[Items].RoomID = 2 AND [Items].ID > 3", 1, 5},
        {"[Items].ID - 1 = 2", 1, 3},
        {"[Items].[ID] = 2.0", 1, 2},                         // not a whole number: stays in the text
        {"[Items].ID = 4 AND Description = 'Item 04'", 1, 4}, // with a text: stays as written
    };
    for (const Case& c : cases) {
        CTestItemSet set(&db);
        set.Open(dbOpenDynaset, wxString(kItemSelect) + " WHERE " + c.where + " ORDER BY [Items].ID");
        for (int pass = 0; pass < 2; ++pass) {
            if (!set.IsEOF())
                set.MoveLast();
            EXPECT_EQ(set.GetRecordCount(), c.rows) << c.where;
            if (c.rows > 0) {
                set.MoveFirst();
                EXPECT_EQ(set.m_ID, c.firstId) << c.where;
            }
            set.Requery();
        }
        // The caller's statement is kept as written.
        EXPECT_TRUE(set.GetSQL().Contains(c.where)) << c.where;
    }
}

TEST(LiftWholeNumbersTest, OnlyPlainClausesLoseTheirNumbers) {
    struct Case {
        const char* where;
        const char* lifted; // null: left as it is
        std::vector<int64_t> values;
    } cases[] = {
        {"[ID] = 7", "[ID] = ?1", {7}},
        {"[ID] IN (1, 22, 333)", "[ID] IN (?1, ?2, ?3)", {1, 22, 333}},
        {"LocationID = 3 AND ID > -5", "LocationID = ?1 AND ID > -?2", {3, 5}},
        {"[Amount] > 2.5", nullptr, {}},
        {"[ID] = 7 AND [Name] = 'x 8'", nullptr, {}},
        {"[Date Purchased] > #7/9/2009# AND ID = 1", nullptr, {}},
        {"[ID] = ?1 OR ID = 2", nullptr, {}},
        {"[ID] IN (SELECT TOP 5 ID FROM Assets ORDER BY 1)", nullptr, {}},
        {"[ID] = 12345678901234567890", nullptr, {}}, // too long for a whole number here
        {"[Name] IS NULL", nullptr, {}},
    };
    for (const Case& c : cases) {
        std::string where = c.where;
        std::vector<int64_t> values;
        EXPECT_EQ(dao::LiftWholeNumbers(where, values), c.lifted != nullptr) << c.where;
        EXPECT_EQ(where, c.lifted ? c.lifted : c.where) << c.where;
        EXPECT_EQ(values, c.values) << c.where;
    }
}

TEST_F(RecordsetNavigationTest, AStatementOpenedAgainAfterASchemaChangeDescribesItsColumnsAnew) {
    AddItems(2);
    const wxString sql = wxString(kItemSelect) + " WHERE [Items].[ID] = 1";
    {
        CTestItemSet set(&db);
        set.Open(dbOpenDynaset, sql);
        EXPECT_EQ(set.GetFieldCount(), 11);
    }
    // Another connection adds a column and narrows the description: the same statement opened
    // again shows the new column and refuses a text the old width would have taken.
    RawExec(path, "ALTER TABLE Items ADD COLUMN Colour TEXT(10) COLLATE NOCASE;"
                  "ALTER TABLE Items RENAME COLUMN Description TO OldDescription;"
                  "ALTER TABLE Items ADD COLUMN Description TEXT(4) COLLATE NOCASE;");
    CDaoRecordset plain(&db);
    plain.Open(dbOpenDynaset, sql);
    EXPECT_EQ(plain.GetFieldCount(), 13);
    CDaoFieldInfo info;
    plain.GetFieldInfo("Colour", info);
    EXPECT_EQ(info.m_lSize, 10);
    plain.Edit();
    plain.SetFieldValue("Description", "Longer");
    EXPECT_EQ(DaoErrorOf([&] { plain.Update(); }), jet::kErrFieldTooSmall);
    plain.CancelUpdate();
    // A set binding the old names reads them from the columns they name now.
    CTestItemSet bound(&db);
    bound.Open(dbOpenDynaset, sql);
    EXPECT_TRUE(bound.m_Description.empty());
    EXPECT_EQ(bound.m_ID, 1);
}

// What a walk's set reads of its rows.
enum class WalkReads { AllFields, DescriptionAndRoom, DescriptionRoomAndQuantity };

// The rows of a walk forward over `statement`, each as "ID description room quantity", and
// "error N" for a move that failed; `atRow` is given each row shown and the count of rows walked
// so far.
std::vector<std::string> WalkedRows(CDaoDatabase& db, const wxString& statement, bool readAhead,
                                    WalkReads reads,
                                    const std::function<void(CTestItemSet&, size_t)>& atRow) {
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, statement, dbSeeChanges);
    if (reads == WalkReads::DescriptionAndRoom)
        set.ReadOnlyFields({&set.m_Description, &set.m_RoomName});
    else if (reads == WalkReads::DescriptionRoomAndQuantity)
        set.ReadOnlyFields({&set.m_Description, &set.m_RoomName, &set.m_Quantity});
    set.SetReadAhead(readAhead);
    std::vector<std::string> rows;
    bool onMissingRow = false;
    while (!set.IsEOF()) {
        if (!onMissingRow) {
            rows.push_back(std::to_string(set.m_ID) + " " + set.m_Description.utf8_string() + " " +
                           set.m_RoomName.utf8_string() + " " + std::to_string(set.m_Quantity));
            if (atRow)
                atRow(set, rows.size());
        }
        const int error = DaoErrorOf([&] { set.MoveNext(); });
        onMissingRow = error != 0;
        if (onMissingRow)
            rows.push_back("error " + std::to_string(error));
    }
    return rows;
}

// A walk with read-ahead gives every row as a walk without it does, with all columns and with
// some, in orders and filters whose keys ascend closely, ascend far apart or descend; it misses a
// row deleted before it was read, reads the rows it changed afresh, and leaves a transaction of
// the caller's as it was.
TEST_F(RecordsetNavigationTest, AWalkWithReadAheadGivesTheRowsOfAPlainWalk) {
    AddItems(150);
    RawExec(path, "DELETE FROM Items WHERE ID = 3");
    const wxString sql = wxString(kItemSelect) + " ORDER BY [Items].ID";
    using Walked = std::vector<std::string>;
    const auto walkOf = [&](const wxString& statement, bool readAhead, bool someFields,
                            const std::function<void(CTestItemSet&)>& atRow) {
        return WalkedRows(db, statement, readAhead,
                          someFields ? WalkReads::DescriptionAndRoom : WalkReads::AllFields,
                          [&](CTestItemSet& set, size_t) {
                              if (atRow)
                                  atRow(set);
                          });
    };
    const auto walk = [&](bool readAhead, bool someFields, const std::function<void(CTestItemSet&)>& atRow) {
        return walkOf(sql, readAhead, someFields, atRow);
    };
    const struct {
        const char* tail;
        size_t rows;
    } walks[] = {
        {" ORDER BY [Items].ID", 149},                     // keys side by side, one missing
        {" WHERE [Items].ID % 2 = 0 ORDER BY [Items].ID", 75}, // every other key
        {" WHERE [Items].ID % 3 = 0 ORDER BY [Items].ID", 49}, // keys far apart
        {" ORDER BY [Items].ID DESC", 149},                // keys descending
        {" ORDER BY [Items].Description", 149},            // keys in another order
    };
    for (const auto& w : walks)
        for (const bool someFields : {false, true}) {
            SCOPED_TRACE(std::string(w.tail) + (someFields ? ", some fields" : ", all fields"));
            const wxString statement = wxString(kItemSelect) + w.tail;
            const Walked plain = walkOf(statement, false, someFields, nullptr);
            ASSERT_EQ(plain.size(), w.rows);
            EXPECT_EQ(walkOf(statement, true, someFields, nullptr), plain);
        }

    // Another statement deletes a row before the walk reads it; the walk changes a row itself.
    bool deleted = false;
    const Walked changed = walk(true, false, [&](CTestItemSet& set) {
        if (set.m_ID == 1 && !deleted) {
            deleted = true;
            RawExec(path, "DELETE FROM Items WHERE ID = 140");
        }
        if (set.m_ID == 5) {
            set.Edit();
            set.m_Quantity = 500;
            set.Update();
        }
    });
    ASSERT_EQ(changed.size(), 149u);
    EXPECT_EQ(changed[0], "1 Item 01 Garage 1");
    EXPECT_EQ(changed[138], "error 3167") << "the row of ID 140 is gone";
    EXPECT_EQ(RawScalar(path, "SELECT Quantity FROM Items WHERE ID = 5"), 500);
    EXPECT_EQ(walk(true, false, nullptr)[3], "5 Item 05 Garage 500");

    // Inside the caller's transaction the walk reads its uncommitted change and ends nothing.
    db.BeginTrans();
    db.Execute("UPDATE Items SET Quantity = 7 WHERE ID = 100");
    const Walked inside = walk(true, false, nullptr);
    EXPECT_EQ(inside[98], "100 Item 100 Kitchen 7");
    db.Rollback();
    EXPECT_EQ(RawScalar(path, "SELECT Quantity FROM Items WHERE ID = 100"), 100);
}

// A narrowed walk with read-ahead over more rows than a walk by key pays for reads them in the
// order of its keys: it gives the rows of a walk by key in orders whose keys scatter, lie in
// runs, tie or descend, with the filter's numbers as parameters and without an order; and so it
// does when another statement deletes a row ahead of it, when it moves elsewhere and walks on,
// and when it changes a row itself.
TEST_F(RecordsetNavigationTest, ANarrowedWalkInTheOrderOfItsKeysGivesTheRowsOfAWalkByKey) {
    AddItems(3000);
    RawExec(path, "CREATE TABLE KeptItems AS SELECT * FROM Items WHERE ID = 2500");
    using Walked = std::vector<std::string>;
    const auto walkOf = [&](const wxString& statement, bool readAhead,
                            const std::function<void(CTestItemSet&, size_t)>& atRow) {
        return WalkedRows(db, statement, readAhead, WalkReads::DescriptionRoomAndQuantity, atRow);
    };
    const struct {
        const char* tail;
        size_t rows;
    } walks[] = {
        {" ORDER BY [Items].Description", 3000},                            // runs side by side and jumps
        {" ORDER BY [Items].RoomID DESC, [Items].Description", 3000},       // every other key
        {" ORDER BY [Items].RoomID", 3000},                                 // two ties of 1,500 rows
        {" WHERE [Items].RoomID = 2 ORDER BY [Items].Quantity DESC", 1500}, // a parameter, descending
        {" WHERE [Items].ID % 3 = 0", 1000},                                // no order, keys far apart
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.tail);
        const wxString statement = wxString(kItemSelect) + w.tail;
        const Walked byKey = walkOf(statement, false, nullptr);
        ASSERT_EQ(byKey.size(), w.rows);
        EXPECT_EQ(walkOf(statement, true, nullptr), byKey);
    }

    // What the walk meets on its way, done alike in the walk by key and the walk in order.
    const wxString statement = wxString(kItemSelect) + " ORDER BY [Items].RoomID DESC, [Items].Description";
    const struct {
        const char* what;
        std::function<void(CTestItemSet&, size_t)> atRow;
    } events[] = {
        {"another statement deletes a row ahead",
         [&](CTestItemSet&, size_t row) {
             if (row == 1)
                 RawExec(path, "DELETE FROM Items WHERE ID = 2500");
         }},
        {"a move elsewhere, then on",
         [](CTestItemSet& set, size_t row) {
             if (row == 1800) // once: the rows walked grow by one a row
                 set.SetAbsolutePosition(10);
         }},
        {"a change through the set",
         [](CTestItemSet& set, size_t row) {
             if (row == 1200) {
                 set.Edit();
                 set.m_Quantity = 7000;
                 set.Update();
             }
         }},
    };
    for (const auto& e : events) {
        SCOPED_TRACE(e.what);
        const auto undo = [&] {
            RawExec(path, "INSERT OR IGNORE INTO Items SELECT * FROM KeptItems;"
                          "UPDATE Items SET Quantity = ID WHERE Quantity = 7000");
        };
        const Walked byKey = walkOf(statement, false, e.atRow);
        undo();
        const Walked inOrder = walkOf(statement, true, e.atRow);
        undo();
        EXPECT_GE(byKey.size(), 3000u);
        EXPECT_EQ(inOrder, byKey);
    }

    // A walk in order that took its last row ends its read of the file with it: while the set is
    // still open, the connection sees what another one wrote afterwards.
    CTestItemSet walked(&db);
    walked.Open(dbOpenDynaset, statement, dbSeeChanges);
    walked.ReadOnlyFields({&walked.m_Description});
    walked.SetReadAhead(true);
    while (!walked.IsEOF())
        walked.MoveNext();
    RawExec(path, "UPDATE Items SET Quantity = 9 WHERE ID = 1");
    CDaoRecordset check(&db);
    check.Open(dbOpenSnapshot, "SELECT Quantity FROM Items WHERE ID = 1");
    EXPECT_EQ(check.GetFieldValue(0).lVal, 9);
}

// A narrowed walk in order stopped between its rows holds a read of the file. A change the
// program makes meanwhile on the same database, through another set, a statement or a
// transaction, while another program changed the file since the walk began, is made (it does not
// fail on the old state the walk read), and the rest of the walk shows both changes, inside a
// scope that holds one read for the walk and without one.
TEST_F(RecordsetNavigationTest, AChangeBesideAWalkInOrderIsMadeAndTheWalkShowsIt) {
    AddItems(3000);
    const wxString statement = wxString(kItemSelect) + " ORDER BY [Items].RoomID DESC, [Items].Description";
    const struct {
        const char* what;
        std::function<void()> change; // sets the quantity of item 2999 to 77
    } changes[] = {
        {"another set's edit",
         [&] {
             CTestItemSet other(&db);
             other.Open(dbOpenDynaset, wxString(kItemSelect) + " WHERE [Items].ID = 2999", dbSeeChanges);
             other.Edit();
             other.m_Quantity = 77;
             other.Update();
         }},
        {"a statement", [&] { db.Execute("UPDATE Items SET Quantity = 77 WHERE ID = 2999"); }},
        {"a transaction",
         [&] {
             db.BeginTrans();
             db.Execute("UPDATE Items SET Quantity = 77 WHERE ID = 2999");
             db.CommitTrans();
         }},
    };
    for (const bool heldRead : {false, true})
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(c.what) + (heldRead ? ", in one read" : ""));
            RawExec(path, "UPDATE Items SET Quantity = ID WHERE ID IN (1000, 2999)");
            std::unique_ptr<CDaoReadTransaction> read;
            if (heldRead)
                read = std::make_unique<CDaoReadTransaction>(&db);
            const auto walked = WalkedRows(
                db, statement, true, WalkReads::DescriptionRoomAndQuantity, [&](CTestItemSet&, size_t row) {
                    if (row != 100)
                        return;
                    RawExec(path, "UPDATE Items SET Quantity = 55 WHERE ID = 1000");
                    c.change();
                });
            read.reset();
            ASSERT_EQ(walked.size(), 3000u);
            EXPECT_EQ(RawScalar(path, "SELECT Quantity FROM Items WHERE ID = 2999"), 77);
            // Room 2 (odd IDs) comes first; in each room the descriptions sort as text.
            const auto shown = [&](const std::string& row) {
                return std::find(walked.begin() + 100, walked.end(), row) != walked.end();
            };
            EXPECT_TRUE(shown("2999 Item 2999 Garage 77"));
            EXPECT_TRUE(shown("1000 Item 1000 Kitchen 55"));
        }
}

// A dynaset without an ORDER BY walks the rows its key query gives, in the order SQLite gives
// them, whether the keys can be read from the first table alone (through an index that holds the
// filtered column, in another order, or from the table itself) or only through the joins.
TEST_F(RecordsetNavigationTest, AKeyListWithoutAnOrderWalksTheKeysInTheOrderOfItsQuery) {
    AddItems(40); // rooms 2, 1, 2, 1...: the room index holds the keys in another order
    RawExec(path, "CREATE INDEX ItemsRoom ON Items (RoomID); DELETE FROM Items WHERE ID = 7;"
                  "CREATE TABLE Shelves (ShelfID INTEGER PRIMARY KEY, ShelfName TEXT(20));"
                  "ALTER TABLE Items ADD COLUMN ShelfID INTEGER");
    // Two lookups, as the item statements join them: SQLite then walks the items' own table.
    const std::string from = " FROM (([Items] LEFT JOIN Rooms ON [Items].RoomID = Rooms.RoomID)"
                             " LEFT JOIN Shelves ON [Items].ShelfID = Shelves.ShelfID)";
    const auto queried = [&](const std::string& where) {
        sqlite3* raw = nullptr;
        sqlite3_stmt* stmt = nullptr;
        std::vector<long> keys;
        if (sqlite3_open_v2(path.utf8_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(raw, ("SELECT [Items].rowid" + from + where).c_str(), -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                keys.push_back(static_cast<long>(sqlite3_column_int64(stmt, 0)));
        else
            ADD_FAILURE() << sqlite3_errmsg(raw);
        sqlite3_finalize(stmt);
        sqlite3_close(raw);
        return keys;
    };
    const auto walked = [&](const std::string& where) {
        CDaoRecordset set(&db);
        set.Open(dbOpenDynaset, "SELECT [Items].*, Rooms.RoomName, Shelves.ShelfName" + from + where);
        std::vector<long> ids;
        for (; !set.IsEOF(); set.MoveNext())
            ids.push_back(set.GetFieldValue("ID").lVal);
        return ids;
    };
    const struct {
        const char* where;
        size_t rows;
    } cases[] = {
        {" WHERE [Items].RoomID <> 3", 39},       // the table alone, through the room index
        {" WHERE [Items].Quantity > 5", 34},      // the table alone, every row of it
        {"", 39},                                 // every row
        {" WHERE Rooms.RoomName = 'Garage'", 19}, // the join filters: read through it
        {" WHERE [Items].RoomID = 2", 19},        // one room, through its index
        {" WHERE [Items].RoomID IN (1, 2) AND [Items].Quantity < 30", 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const std::vector<long> expected = queried(c.where);
        ASSERT_EQ(expected.size(), c.rows);
        EXPECT_EQ(walked(c.where), expected);
    }
}

} // namespace
} // namespace dao_test
