// The report twin of the employees set on a real data file: rows written through the employees
// set read back through the twin's buffers, with texts cut to their buffers, the longs, dates
// and Null columns, the cleared buffers and the picture names of the bound key.
#include "records/lookups/AdoEmployeesSet.h"
#include "records/lookups/EmployeesSet.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "platform/ado/AdoDatabase.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ole/OleDateTime.h"

#include <functional>

namespace {

using testing_support::AdoLookupsDataFileTest;

// Adds a writer on top of the shared data file fixture, so that a test can put in rows through the
// DAO set and read them back through the ADO twin.
class AdoEmployeesSetTest : public AdoLookupsDataFileTest {
protected:
    // Writes one employee and returns its key. The callback runs between AddNew and Update, so
    // whatever it assigns to the set's members goes into the new row.
    long AddEmployee(const std::function<void(CEmployeesSet&)>& fill) {
        CEmployeesSet set(Db());
        // The condition on key 0 opens the dynaset without fetching the existing employees, since
        // only an append follows.
        set.Open(dbOpenDynaset, set.GetSelectSQL(false) + " WHERE [EmployeeID] = 0", dbSeeChanges);
        set.AddNew();
        fill(set);
        set.Update();
        // In DAO, Update leaves the position where it was before AddNew. Without the jump to the
        // last modified row, m_EmployeeID would not be the new row's key.
        set.SetBookmark(set.GetLastModifiedBookmark());
        const long id = set.m_EmployeeID;
        set.Close();
        return id;
    }
};

TEST_F(AdoEmployeesSetTest, OpensOnTheSelectOfTheEmployeesSet) {
    CADOEmployeesSet twin(&ado);
    CEmployeesSet set(Db());
    EXPECT_EQ(twin.GetSelectSQL(false), set.GetSelectSQL(false));
    // The twin is asked with true and the DAO set with false on purpose: the flag makes no
    // difference to the twin's select.
    EXPECT_EQ(twin.GetSelectSQL(true), set.GetSelectSQL(false));
}

TEST_F(AdoEmployeesSetTest, RowsWrittenByTheEmployeesSetReadBackThroughTheBuffers) {
    Run(wxString::Format(
        "INSERT INTO Rooms (DeptName, NumberOrCode, LocationID) VALUES ('Office', 'R1', %ld)",
        ordinaryLocation));
    // The worker below needs a real RoomID for its m_DeptID, so the room is written first.
    const long office = Scalar("SELECT RoomID FROM Rooms WHERE DeptName = 'Office'");
    // Each of these texts is longer than the twin's buffer for it: 50 letters against 49 kept, 150
    // against 149, 243 + 12 = 255 against 254, and 5000 against 4095. The first three overrun by a
    // single character, which pins the exact buffer sizes.
    const wxString longLast(wxUniChar('L'), 50);
    const wxString address(wxUniChar('a'), 150);
    const wxString email = wxString(wxUniChar('e'), 243) + "@example.com";
    const wxString notes(wxUniChar('n'), 5000);

    // The boss has to exist before the worker, whose m_ReportsTo takes this key.
    const long boss = AddEmployee([](CEmployeesSet& set) {
        set.m_LastName = "Boss";
        set.m_FirstName = "Big";
    });
    const long worker = AddEmployee([&](CEmployeesSet& set) {
        set.m_EmployeeNumber = "W'1";
        set.m_LastName = longLast;
        set.m_FirstName = "Wendy";
        set.m_Middle = "Q";
        set.m_Title = "Daughter";
        set.m_TitleOf = "Clerk";
        set.m_BirthDate = COleDateTime(1990, 3, 7, 0, 0, 0);
        set.m_HireDate = COleDateTime(2015, 6, 1, 0, 0, 0);
        set.m_ReleaseDate.SetStatus(COleDateTime::null);
        set.m_LocationID = ordinaryLocation;
        set.m_DeptID = office;
        set.m_CompanyClientID = 7;
        set.m_ReportsTo = boss;
        set.m_Address = address;
        set.m_City = "Springfield";
        set.m_Region = "IL";
        set.m_PostalCode = "12345";
        set.m_Country = "USA";
        set.m_HomePhone = "555-1";
        set.m_CellPhone = "555-2";
        set.m_Extension = "12";
        set.m_DirectLine = "555-3";
        set.m_Email = email;
        set.m_Notes = notes;
    });
    // SQL sets these Nulls directly, so the checks don't depend on what the DAO set stores for
    // members the boss's callback left alone.
    Run(wxString::Format(
        "UPDATE Employees SET BirthDate = NULL, HireDate = NULL, City = NULL WHERE EmployeeID = %ld", boss));

    CADOEmployeesSet twin(&ado);
    // Ordering by key puts the boss, inserted first, on the first row and the worker on the
    // second. The checks below walk the rows in that order.
    OpenAndBind(twin, " ORDER BY EmployeeID");
    ASSERT_FALSE(twin.IsEOF());
    EXPECT_EQ(twin.m_EmployeeID, boss);
    EXPECT_EQ(AdoBufferText(twin.m_LastName), "Boss");
    // A Null date reads as 0.0, which is also a valid OLE date, so only the status entry tells the
    // two apart. Entries of m_Status go by column: 2 belongs to the last name, 7 to the birth
    // date, 11 to the address.
    EXPECT_EQ(twin.m_BirthDate, 0.0);
    EXPECT_EQ(twin.m_Status[7], adFldNull);
    EXPECT_EQ(twin.m_Status[10], adFldNull);
    EXPECT_EQ(AdoBufferText(twin.m_City), "");
    EXPECT_EQ(twin.m_Status[12], adFldNull);

    twin.MoveNext();
    ASSERT_FALSE(twin.IsEOF());
    EXPECT_EQ(twin.m_EmployeeID, worker);
    EXPECT_EQ(AdoBufferText(twin.m_EmployeeNumber), "W'1");
    // A buffer keeps one unit for the ending 0, so the fiftieth letter is lost, and the status
    // says truncated instead of OK.
    EXPECT_EQ(AdoBufferText(twin.m_LastName), longLast.Left(49));
    EXPECT_EQ(twin.m_Status[2], adFldTruncated);
    EXPECT_EQ(AdoBufferText(twin.m_FirstName), "Wendy");
    EXPECT_EQ(twin.m_Status[3], adFldOK);
    EXPECT_EQ(AdoBufferText(twin.m_Middle), "Q");
    EXPECT_EQ(AdoBufferText(twin.m_Title), "Daughter");
    EXPECT_EQ(AdoBufferText(twin.m_TitleOf), "Clerk");
    // The buffers hold dates as plain OLE day numbers, so they are wrapped in COleDateTime before
    // comparing.
    EXPECT_EQ(COleDateTime(twin.m_BirthDate), COleDateTime(1990, 3, 7, 0, 0, 0));
    EXPECT_EQ(twin.m_Status[7], adFldOK);
    EXPECT_EQ(COleDateTime(twin.m_HireDate), COleDateTime(2015, 6, 1, 0, 0, 0));
    EXPECT_EQ(twin.m_ReleaseDate, 0.0);
    EXPECT_EQ(twin.m_Status[23], adFldNull);
    EXPECT_EQ(twin.m_LocationID, ordinaryLocation);
    EXPECT_EQ(twin.m_DeptID, office);
    EXPECT_EQ(twin.m_ReportsTo, boss);
    EXPECT_EQ(twin.m_CompanyClientID, 7);
    EXPECT_EQ(AdoBufferText(twin.m_Address), address.Left(149));
    EXPECT_EQ(twin.m_Status[11], adFldTruncated);
    EXPECT_EQ(AdoBufferText(twin.m_City), "Springfield");
    EXPECT_EQ(AdoBufferText(twin.m_Region), "IL");
    EXPECT_EQ(AdoBufferText(twin.m_PostalCode), "12345");
    EXPECT_EQ(AdoBufferText(twin.m_Country), "USA");
    EXPECT_EQ(AdoBufferText(twin.m_HomePhone), "555-1");
    EXPECT_EQ(AdoBufferText(twin.m_CellPhone), "555-2");
    EXPECT_EQ(AdoBufferText(twin.m_Extension), "12");
    EXPECT_EQ(AdoBufferText(twin.m_DirectLine), "555-3");
    EXPECT_EQ(AdoBufferText(twin.m_Email), email.Left(254));
    EXPECT_EQ(twin.m_Status[22], adFldTruncated);
    EXPECT_EQ(AdoBufferText(twin.m_Notes), notes.Left(4095));
    EXPECT_EQ(twin.m_Status[20], adFldTruncated);
    // The picture name is built from the key of the current row and the picture number: key 2 and
    // picture 3 would give Beneficiary2(3).jpg.
    EXPECT_EQ(twin.GetImagePath(3),
              CLookupSet::GetPicturesFolder() + wxString::Format("Beneficiary%ld(3).jpg", worker));
    CEmployeesSet dao(Db());
    // The DAO set is not opened here. Setting its key is enough, because the path depends on that
    // member and not on a fetched row.
    dao.m_EmployeeID = worker;
    EXPECT_EQ(twin.GetImagePath(4), dao.GetImagePath(4));

    twin.MoveNext();
    EXPECT_TRUE(twin.IsEOF());

    twin.ClearBuffers();
    EXPECT_EQ(twin.m_EmployeeID, 0);
    EXPECT_EQ(twin.m_DeptID, 0);
    EXPECT_EQ(twin.m_ReportsTo, 0);
    EXPECT_EQ(twin.m_HireDate, 0.0);
    EXPECT_EQ(AdoBufferText(twin.m_LastName), "");
    EXPECT_EQ(AdoBufferText(twin.m_Notes), "");
    // Clearing resets the status entries along with the values, so a Null or truncated mark of an
    // earlier row can't be read against an emptied buffer.
    EXPECT_EQ(twin.m_Status[2], 0u);
}

} // namespace
