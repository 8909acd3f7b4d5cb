// Record sets of the report path: rows copied at the open, values by position in their
// conversions, the errors of misuse, and the record binding by column name.
#include "platform/ado/AdoRecordset.h"
#include "platform/ado/AdoRecordBinding.h"
#include "platform/ole/OleDateTime.h"
#include "platform/ole/OleVariant.h"
#include "tests/platform/ado/AdoTestFile.h"
#include "tests/support/LocaleScope.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testing_support::AdoTestFile;

// Two connections share the file in each test: the inherited dao writes the rows and db reads them
// through the record set being checked, so the writes do not pass through the layer being tested.
class AdoRecordsetTest : public AdoTestFile {
protected:
    // The base goes first because it copies the file and sets path, which ConnectionText needs. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override {
        AdoTestFile::SetUp();
        ASSERT_TRUE(db.Open(false, ConnectionText())) << db.GetLastErrorString();
    }
    void TearDown() override {
        db.Close();
        AdoTestFile::TearDown();
    }
    // Finds the new row's ID by asking for the highest one, which holds as long as IDs grow with
    // each insert. Both arguments are pasted into the SQL as they stand, so the caller supplies
    // quotes, brackets and date marks.
    long AddItem(const wxString& columns, const wxString& values) {
        Run("INSERT INTO Assets (" + columns + ") VALUES (" + values + ")");
        CDaoRecordset rs(&dao);
        rs.Open(dbOpenSnapshot, "SELECT MAX(ID) FROM Assets");
        return rs.GetFieldValue(0).AsLong();
    }
    // Gives 0 when the action throws nothing, so a result other than 0 means that some error was
    // raised. An exception of another type is not caught here and fails the test.
    long ThrownCode(const std::function<void()>& action) {
        try {
            action();
        } catch (const CADOException& e) {
            return e.GetError();
        }
        return 0;
    }

    CADODatabase db;
};

TEST_F(AdoRecordsetTest, EmptyResultOpensWithoutRows) {
    CADORecordset rs(&db);
    EXPECT_FALSE(rs.IsOpen());
    // Before the first open the count is -1, while an open result without rows counts 0, so the
    // two states can be told apart.
    EXPECT_EQ(rs.GetRecordCount(), -1);
    EXPECT_TRUE(rs.Open(db.GetActiveConnection(), "SELECT * FROM [Assets]"));
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.GetRecordCount(), 0);
    rs.Close();
    EXPECT_FALSE(rs.IsOpen());
}

TEST_F(AdoRecordsetTest, RowsAreCopiedAtTheOpen) {
    Run("INSERT INTO Dealers (DealerName) VALUES ('Alpha')");
    Run("INSERT INTO Dealers (DealerName) VALUES ('Beta')");
    CADORecordset rs(&db);
    rs.Open(db.GetActiveConnection(), "SELECT DealerName FROM Dealers ORDER BY DealerName",
            CADORecordset::openQuery);
    // Both writes come after the open and on the other connection. The set must still show Alpha
    // and two rows, and the later MoveFirst must return to the copied rows without asking the file
    // again.
    Run("UPDATE Dealers SET DealerName = 'Gamma' WHERE DealerName = 'Alpha'");
    Run("INSERT INTO Dealers (DealerName) VALUES ('Delta')");
    EXPECT_EQ(rs.GetRecordCount(), 2);
    wxString name;
    rs.GetTextByIndex(0, name);
    EXPECT_EQ(name, "Alpha");
    rs.MoveNext();
    rs.GetTextByIndex(0, name);
    EXPECT_EQ(name, "Beta");
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    rs.MoveFirst();
    rs.GetTextByIndex(0, name);
    EXPECT_EQ(name, "Alpha");
    // Opening anew shows the changes.
    rs.Open(db.GetActiveConnection(), "SELECT DealerName FROM Dealers ORDER BY DealerName");
    EXPECT_EQ(rs.GetRecordCount(), 3);
}

TEST_F(AdoRecordsetTest, FieldValuesByPositionInTheirConversions) {
    // The currency text expected below, "$12.50", depends on the locale.
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    AddItem("DescriptiveName, Quantity, [Date Purchased], [Current Value], Want, Sell, NewDepPercent",
            "'Lamp', 3, #3/15/2021 2:05:09 PM#, 12.5, -1, 0, 2.5");
    AddItem("DescriptiveName", "'Empty'");
    // Sets the nulls outright, so the row does not depend on what the table puts into columns that
    // an insert leaves out.
    Run("UPDATE Assets SET Quantity = NULL, [Date Purchased] = NULL, [Current Value] = NULL WHERE "
        "DescriptiveName = 'Empty'");
    CADORecordset rs(&db);
    rs.Open(db.GetActiveConnection(),
            "SELECT DescriptiveName, Quantity, [Date Purchased], [Current Value], Want, Sell, NewDepPercent "
            "FROM Assets ORDER BY ID");
    ASSERT_EQ(rs.GetFieldCount(), 7);
    EXPECT_EQ(rs.GetFieldName(2), "Date Purchased");

    wxString text;
    long number = -1;
    COleDateTime date;
    COleVariant variant;
    rs.GetTextByIndex(1, text);
    EXPECT_EQ(text, "3");
    rs.GetLongByIndex(1, number);
    EXPECT_EQ(number, 3);
    rs.GetDateByIndex(2, date);
    EXPECT_TRUE(date.IsValid());
    EXPECT_EQ(date.GetYear(), 2021);
    EXPECT_EQ(date.GetMonth(), 3);
    EXPECT_EQ(date.GetDay(), 15);
    rs.GetTextByIndex(2, text, "%Y-%m-%d");
    EXPECT_EQ(text, "2021-03-15");
    rs.GetTextByIndex(2, text);
    EXPECT_EQ(text, "2021-03-15 14:05:09") << "without a format, whatever the locale";
    rs.GetTextByIndex(3, text);
    EXPECT_EQ(text, "$12.50");
    rs.GetVariantByIndex(3, variant);
    EXPECT_EQ(variant.vt, VT_CY);
    // A currency variant holds an integer count of ten-thousandths: 12.5 * 10000 = 125000.
    EXPECT_EQ(variant.cyVal, 125000);
    rs.GetTextByIndex(4, text);
    EXPECT_EQ(text, "T");
    rs.GetVariantByIndex(4, variant);
    EXPECT_EQ(variant.vt, VT_BOOL);
    EXPECT_EQ(variant.boolVal, VARIANT_TRUE);
    rs.GetTextByIndex(5, text);
    EXPECT_EQ(text, "F");
    rs.GetTextByIndex(6, text);
    EXPECT_EQ(text, "2.5");
    rs.GetVariantByIndex(2, variant);
    EXPECT_EQ(variant.vt, VT_DATE);

    rs.MoveNext(); // the row of missing values
    // A null has to overwrite the caller's variable, and 99 shows that the 0 was really stored.
    // The date, text and variant still hold values from the first row, so they prove the same.
    number = 99;
    rs.GetLongByIndex(1, number);
    EXPECT_EQ(number, 0);
    rs.GetDateByIndex(2, date);
    EXPECT_EQ(date.GetStatus(), COleDateTime::null);
    rs.GetTextByIndex(2, text);
    EXPECT_EQ(text, "");
    rs.GetTextByIndex(3, text);
    EXPECT_EQ(text, "");
    rs.GetVariantByIndex(3, variant);
    EXPECT_TRUE(variant.IsNull());
}

TEST_F(AdoRecordsetTest, MisuseAndBadSqlRaiseTheirErrors) {
    CADORecordset rs(&db);
    const auto connection = db.GetActiveConnection();
    // Jet takes an unknown column name for a parameter that was given no value, hence 3061 and not
    // an error about the column.
    EXPECT_EQ(ThrownCode([&] { rs.Open(connection, "SELECT NoSuchColumn FROM Dealers"); }), 3061);
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_NE(ThrownCode([&] { rs.Open(connection, "SELECT * FROM NoSuchTable"); }), 0);
    EXPECT_EQ(ThrownCode([&] { rs.Open(connection, "DELETE * FROM Dealers"); }), kAdoErrNotAllowed);
    EXPECT_EQ(ThrownCode([&] { rs.Open(CADOConnectionPtr(), "SELECT * FROM Dealers"); }),
              kAdoErrConnectionClosed);

    rs.Open(connection, "SELECT DealerName FROM Dealers");
    wxString text;
    // Dealers has no rows yet, so the open succeeds but there is no row to read or to move away
    // from.
    EXPECT_EQ(ThrownCode([&] { rs.GetTextByIndex(0, text); }), kAdoErrNoCurrentRecord);
    EXPECT_EQ(ThrownCode([&] { rs.MoveNext(); }), kAdoErrNoCurrentRecord);
    // The index checks need a current row, otherwise the missing row would be reported first. The
    // set has to be opened again because its earlier copy stays empty.
    Run("INSERT INTO Dealers (DealerName) VALUES ('Alpha')");
    rs.Open(connection, "SELECT DealerName FROM Dealers");
    EXPECT_EQ(ThrownCode([&] { rs.GetTextByIndex(1, text); }), kAdoErrItemNotFound);
    EXPECT_EQ(ThrownCode([&] { rs.GetTextByIndex(-1, text); }), kAdoErrItemNotFound);
}

// A binding with one buffer of each kind, the way the report records declare theirs.
class ItemBinding : public CADORecordBinding {
public:
    ItemBinding() {
        // Columns are found by name, so the entries need not follow the order of the SELECT, and a
        // name may stand with or without its brackets.
        m_entries = {
            AdoBindInteger("ID", m_ID, m_statusID, false),
            AdoBindLongVarWChar("Comments", m_Comments, m_statusComments, true),
            AdoBindDate("Date Purchased", m_DatePurchased, m_statusDatePurchased, true),
            AdoBindCurrency("[Current Value]", m_CurrentValue, m_statusCurrentValue, true),
            AdoBindVarWChar("PresentLocation", m_PresentLocation, m_statusPresentLocation, true),
            AdoBindBoolean("Want", m_Want, m_statusWant, true),
            AdoBindInteger("NewDepPercent", m_NewDepPercent, m_statusNewDepPercent, true),
            AdoBindVarWChar("LocationName", m_LocationName, m_statusLocationName, true),
            ADO_BINDING_ENTRY(),
        };
    }
    // The caller gets a bare pointer without a length, so the empty entry has to stay last in the
    // list.
    const ADO_BINDING_ENTRY* GetADOBindingEntries() override { return m_entries.data(); }

    std::int32_t m_ID = 0;
    // The text sizes are written as bytes divided by two, the size of a char16_t. One unit goes to
    // the closing zero: 96 / 2 = 48 units hold 47 characters of PresentLocation.
    char16_t m_Comments[8192 / 2] = {};
    double m_DatePurchased = 0;
    std::int64_t m_CurrentValue = 0;
    char16_t m_PresentLocation[96 / 2] = {};
    std::int16_t m_Want = 0;
    std::int32_t m_NewDepPercent = 0;
    char16_t m_LocationName[100 / 2] = {};
    std::uint32_t m_statusID = 0, m_statusComments = 0, m_statusDatePurchased = 0, m_statusCurrentValue = 0,
                  m_statusPresentLocation = 0, m_statusWant = 0, m_statusNewDepPercent = 0,
                  m_statusLocationName = 0;

private:
    std::vector<ADO_BINDING_ENTRY> m_entries;
};

TEST_F(AdoRecordsetTest, BindingFillsTheBuffersOnEveryMove) {
    Run("INSERT INTO BrindleLocations (LocationName) VALUES ('Attic')");
    // Letters outside ASCII show that the limit counts UTF-16 units and not UTF-8 bytes, which
    // would be 100 here.
    const wxString fifty(wxUniChar(0x00E9), 50); // 50 accented letters
    const long first = AddItem(
        "PresentLocation, Comments, [Date Purchased], [Current Value], Want, NewDepPercent, LocationID",
        "'" + fifty +
            "', 'note', #1/2/2020#, 9.99, -1, 12.5, (SELECT MAX(LocationID) FROM BrindleLocations WHERE "
            "LocationName = 'Attic')");
    // This item names no location, so the LEFT JOIN below yields a null LocationName for it.
    AddItem("PresentLocation, Want, NewDepPercent", "'Short', 0, 13.5");
    Run("UPDATE Assets SET Comments = NULL, [Date Purchased] = NULL WHERE PresentLocation = 'Short'");

    CADORecordset rs(&db);
    rs.Open(db.GetActiveConnection(),
            "SELECT [Assets].*, BrindleLocations.LocationName FROM [Assets] LEFT JOIN BrindleLocations ON "
            "[Assets].[LocationID] = [BrindleLocations].[LocationID] ORDER BY [Assets].ID");
    ItemBinding b;
    // Binding already fills the buffers from the current row; no move is needed before the first
    // checks.
    rs.BindRecord(b);
    EXPECT_EQ(b.m_ID, first);
    EXPECT_EQ(AdoBufferText(b.m_PresentLocation), fifty.Left(47));
    EXPECT_EQ(b.m_statusPresentLocation, adFldTruncated);
    EXPECT_EQ(AdoBufferText(b.m_Comments), "note");
    EXPECT_EQ(b.m_statusComments, adFldOK);
    EXPECT_EQ(COleDateTime(b.m_DatePurchased).GetYear(), 2020);
    // Ten-thousandths again: 9.99 * 10000 = 99900.
    EXPECT_EQ(b.m_CurrentValue, 99900);
    EXPECT_EQ(b.m_Want, -1);
    EXPECT_EQ(b.m_NewDepPercent, 12); // a fraction is lost, halves go to the even number
    EXPECT_EQ(AdoBufferText(b.m_LocationName), "Attic");

    rs.MoveNext();
    EXPECT_EQ(AdoBufferText(b.m_PresentLocation), "Short");
    EXPECT_EQ(b.m_statusPresentLocation, adFldOK);
    // The null must clear what the first row left behind, or "note" would still be in the buffer.
    EXPECT_EQ(AdoBufferText(b.m_Comments), "");
    EXPECT_EQ(b.m_statusComments, adFldNull);
    EXPECT_EQ(b.m_DatePurchased, 0.0);
    EXPECT_EQ(b.m_statusDatePurchased, adFldNull);
    EXPECT_EQ(b.m_Want, 0);
    // 13.5 goes up to 14 while 12.5 went down to 12. Cutting off would give 13 here, and rounding
    // halves up would have given 13 there.
    EXPECT_EQ(b.m_NewDepPercent, 14);
    EXPECT_EQ(b.m_statusLocationName, adFldNull);
}

TEST_F(AdoRecordsetTest, BindingAColumnTheResultLacksFails) {
    CADORecordset rs(&db);
    rs.Open(db.GetActiveConnection(), "SELECT ID, Comments FROM Assets");
    ItemBinding b;
    // ID and Comments are found, but Date Purchased and the entries after it are not in this
    // result. The missing column is reported even though the table has no rows.
    EXPECT_EQ(ThrownCode([&] { rs.BindRecord(b); }), kAdoErrItemNotFound);
    CADORecordset closed;
    EXPECT_EQ(ThrownCode([&] { closed.BindRecord(b); }), kAdoErrNotAllowed);
}

TEST(AdoBufferTest, CopyCutsToTheBufferAndKeepsSurrogatePairsWhole) {
    // The size is passed in bytes, so sizeof gives 8 for four units: three for text and one for
    // the closing zero. The function returns true when the text had to be cut, so "abc" just fits
    // and "abcd" does not.
    char16_t buffer[4];
    EXPECT_FALSE(CopyToAdoBuffer("abc", buffer, sizeof buffer));
    EXPECT_EQ(AdoBufferText(buffer), "abc");
    EXPECT_TRUE(CopyToAdoBuffer("abcd", buffer, sizeof buffer));
    EXPECT_EQ(AdoBufferText(buffer), "abc");
    wxString wide = "ab";
    wide += wxUniChar(0x1F600);
    // Three units are free for text, enough for "ab" and half of the pair. The half is dropped,
    // because a lone surrogate is not a character; with five units the whole text fits.
    EXPECT_TRUE(CopyToAdoBuffer(wide, buffer, sizeof buffer)); // the pair needs two units
    EXPECT_EQ(AdoBufferText(buffer), "ab");
    char16_t five[5];
    EXPECT_FALSE(CopyToAdoBuffer(wide, five, sizeof five));
    EXPECT_EQ(AdoBufferText(five), wide);
}

} // namespace
