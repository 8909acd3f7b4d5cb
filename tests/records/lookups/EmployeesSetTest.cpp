// The employees (beneficiaries) record set: its texts, field texts and import setter, the sort
// comparison and report sort map, and on a real data file the writes through the joined
// SELECT, the opens by ID and by number, the application's look-up by number and the delete of
// unused employees.
#include "records/lookups/EmployeesSet.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"
#include "tests/support/LocaleScope.h"

#include <algorithm>
#include <memory>
#include <random>

namespace {

using testing_support::LookupsDataFileTest;
using testing_support::RecordingLookupServices;
using testing_support::RecordingPrompts;

// Stands in for a loaded picture in the cache. SaveToFile writes nothing and reports success,
// because the test that uses it asks only whether the cache still holds the object.
class FakePicture : public CRecordPicture {
public:
    bool SaveToFile(const wxString&) const override { return true; }
};

TEST(EmployeesSetTest, NewSetAndItsTexts) {
    CEmployeesSet set(nullptr);
    EXPECT_EQ(set.m_nFields, 26);
    EXPECT_EQ(set.m_nDefaultType, dbOpenDynaset);
    EXPECT_EQ(set.GetListKind(), 14);
    EXPECT_EQ(set.GetID(), 0);
    EXPECT_EQ(set.GetDefaultSQL(), "[Employees]");
    EXPECT_EQ(set.GetSelectSQL(true), "SELECT Employees.*, Rooms.DeptName FROM (Employees LEFT JOIN Rooms "
                                         "ON [Employees].DeptID = Rooms.RoomID)");
    // A new set starts with dates that are valid and zero, not Null, so a status check cannot tell
    // an unset date on a fresh set. A row read from a file with no birth date gives Null instead.
    for (const COleDateTime* date : {&set.m_BirthDate, &set.m_ReleaseDate, &set.m_HireDate}) {
        EXPECT_EQ(date->GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(date->m_dt, 0.0);
    }
    EXPECT_EQ(set.GetFieldCode("Email"), 44);
    // The two mappings do not mirror each other. LastName gives 0 here although text code 82 reads
    // the last name, and code 83 below has a text but no column.
    EXPECT_EQ(set.GetFieldCode("LastName"), 0);
    EXPECT_EQ(set.GetColumnName(2), "DeptName");
    EXPECT_EQ(set.GetColumnName(44), "Email");
    EXPECT_EQ(set.GetColumnName(-1), "EmployeeID");
    EXPECT_EQ(set.GetColumnName(83), "");
    // Picture names are built from the key, so the key must be set first: key 12 and picture 3
    // give Beneficiary12(3).jpg.
    set.m_EmployeeID = 12;
    EXPECT_EQ(set.GetImagePath(3), CLookupSet::GetPicturesFolder() + "Beneficiary12(3).jpg");
    EXPECT_EQ(set.GetThumbnailPath(3), "");
}

TEST(EmployeesSetTest, DisplayTitleAlwaysHasItsThreeParts) {
    CEmployeesSet set(nullptr);
    // The separator stays even when both names are empty. The look-up by number further down
    // expects plain "Smith" for an employee without a first name, so that result is not simply
    // this title.
    EXPECT_EQ(set.GetDisplayTitle(), ", ");
    set.m_LastName = "Smith";
    EXPECT_EQ(set.GetDisplayTitle(), "Smith, ");
    set.m_FirstName = "Ann";
    EXPECT_EQ(set.GetDisplayTitle(), "Smith, Ann");
    EXPECT_EQ(set.GetNumberInParentheses(), "");
    set.m_EmployeeNumber = "E-7";
    EXPECT_EQ(set.GetNumberInParentheses(), "(E-7)");
}

TEST(EmployeesSetTest, FieldTextsByCode) {
    CEmployeesSet set(nullptr);
    struct Text {
        FieldCode code;
        // A pointer to member lets one table drive both the writing and the reading of the texts.
        wxString CEmployeesSet::*member;
    };
    const Text texts[] = {
        {39, &CEmployeesSet::m_Address},    {40, &CEmployeesSet::m_City},
        {41, &CEmployeesSet::m_PostalCode}, {42, &CEmployeesSet::m_Region},
        {44, &CEmployeesSet::m_Email},      {50, &CEmployeesSet::m_Country},
        {80, &CEmployeesSet::m_Middle},     {81, &CEmployeesSet::m_FirstName},
        {82, &CEmployeesSet::m_LastName},   {83, &CEmployeesSet::m_EmployeeNumber},
        {84, &CEmployeesSet::m_TitleOf},    {85, &CEmployeesSet::m_Title},
        {88, &CEmployeesSet::m_HomePhone},  {89, &CEmployeesSet::m_CellPhone},
        {90, &CEmployeesSet::m_Extension},  {91, &CEmployeesSet::m_DirectLine},
    };
    // All members are filled before the first is read, each with its own code in the text, so a
    // code tied to a neighbour's member shows up. Code 84, for example, must give "text 84" and
    // not the "text 85" stored in m_Title.
    for (const Text& t : texts)
        set.*t.member = wxString::Format("text %d", t.code);
    set.m_Notes = "notes";
    for (const Text& t : texts)
        EXPECT_EQ(set.GetFieldText(t.code), wxString::Format("text %d", t.code)) << t.code;
    // The notes hold text at this point, so the placeholder for code 22 does not come from an
    // empty member.
    EXPECT_EQ(set.GetFieldText(22), "NYI");
    EXPECT_EQ(set.GetFieldText(1), "NYI");
    EXPECT_EQ(set.GetFieldText(23), "NYI");
    // Without a department or manager there is nothing to look up.
    EXPECT_EQ(set.GetFieldText(2), "");
    EXPECT_EQ(set.GetFieldText(87), "");
    // The hire date of a new set is a valid zero date, so it must be made Null by hand to reach
    // the empty text.
    set.m_HireDate = COleDateTime::Null();
    EXPECT_EQ(set.GetFieldText(93), "");
}

TEST(EmployeesSetTest, DateFieldsShowTheLocaleDate) {
    // The expected texts put the month first, so the locale has to be fixed before a date is
    // formatted or read.
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    CEmployeesSet set(nullptr);
    // The time of 10:30 is there to show that only the date part reaches the text.
    set.m_BirthDate = COleDateTime(1990, 3, 7, 10, 30, 0);
    set.m_ReleaseDate = COleDateTime(2024, 12, 31, 0, 0, 0);
    set.m_HireDate = COleDateTime(2010, 1, 2, 0, 0, 0);
    EXPECT_EQ(set.GetFieldText(92), "03/07/1990");
    EXPECT_EQ(set.GetFieldText(86), "12/31/2024");
    EXPECT_EQ(set.GetFieldText(93), "01/02/2010");
}

TEST(EmployeesSetTest, ReportSortKeys) {
    CEmployeesSet set(nullptr);
    // Keys are separated by tabs, and [-] and [+] become DESC and ASC. Both prefixes, Employee and
    // Beneficiary, lead to the same columns, while empty and unknown keys drop out. In these cases
    // [LastName] is added at the end unless a first or last name key is already there, so
    // "Employee.Country" gives "[Country],[LastName]". When no key is known the result is empty
    // and gets no last name either.
    const struct {
        const char* keys;
        const char* orderBy;
    } cases[] = {
        {"Employee.HireDate [-]\tBeneficiary.FirstName", "[HireDate] DESC, [FirstName]"},
        {"Employee.Country", "[Country],[LastName]"},
        {"Employee.LastName\tEmployee.ReleaseDate [+]", "[LastName], [ReleaseDate] ASC"},
        {"Employee.ReleaseDate [-]\t\tEmployee.DeptName", "[ReleaseDate] DESC, [DeptName],[LastName]"},
        {"Employee.ReportsTo\tEmployee.Unknown", "[ReportsTo],[LastName]"},
        {"Employee.HireDate [+]\tBeneficiary.LastName", "[HireDate] ASC, [LastName]"},
        {"Employee.Unknown", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(set.BuildOrderBy(c.keys), c.orderBy) << c.keys;
}

TEST(EmployeesSetTest, ImportSetterCutsStoresAndLeavesDatesItCannotRead) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    CEmployeesSet set(nullptr);
    // The third argument is the greatest length stored: 60 letters go in and 49 remain.
    set.SetFieldText(81, wxString(wxUniChar('F'), 60), 49);
    EXPECT_EQ(set.m_FirstName, wxString(wxUniChar('F'), 49));
    // Code 22 can be written here although GetFieldText answers "NYI" for it, so the member is
    // checked directly.
    set.SetFieldText(22, "long notes", 255);
    EXPECT_EQ(set.m_Notes, "long notes");
    // Codes 84 and 85 have similar names and are easily swapped, so they get different texts and
    // both members are checked.
    set.SetFieldText(84, "Manager", 49);
    set.SetFieldText(85, "Son", 49);
    EXPECT_EQ(set.m_TitleOf, "Manager");
    EXPECT_EQ(set.m_Title, "Son");

    set.SetFieldText(92, "03/15/1990", 50);
    ASSERT_TRUE(set.m_BirthDate.IsValid());
    EXPECT_EQ(set.m_BirthDate.GetYear(), 1990);
    EXPECT_EQ(set.m_BirthDate.GetDay(), 15);
    // Kept to compare with after two inputs that give no date. Both the empty text and the
    // unreadable one must leave 03/15/1990 in place, not reset it to zero or Null.
    const COleDateTime before = set.m_BirthDate;
    set.SetFieldText(92, "", 50);
    EXPECT_EQ(set.m_BirthDate, before);
    set.SetFieldText(92, "not a date", 50);
    EXPECT_EQ(set.m_BirthDate, before);

    // Codes 87 and 2 stand for related records, and the setter must not turn their texts into
    // keys. Even "7", which could pass for a key, leaves m_ReportsTo at 3. The unknown code 999
    // changes neither key.
    set.m_ReportsTo = 3;
    set.m_DeptID = 4;
    set.SetFieldText(87, "7", 49);
    set.SetFieldText(2, "Office", 49);
    set.SetFieldText(999, "x", 49);
    EXPECT_EQ(set.m_ReportsTo, 3);
    EXPECT_EQ(set.m_DeptID, 4);
}

TEST(EmployeesSetTest, CopyLeavesTheJoinedDepartmentName) {
    CEmployeesSet source(nullptr);
    source.m_EmployeeID = 8;
    source.m_DeptID = 2;
    source.m_LastName = "Lee";
    source.m_Notes = "n";
    source.m_DeptName = "Office";
    source.m_HireDate = COleDateTime(2001, 5, 6, 0, 0, 0);
    CEmployeesSet copy(nullptr);
    // Assignment takes over the employee's own values, key included. m_DeptName comes from the
    // joined Rooms row, so the copy keeps its own empty text.
    copy = source;
    EXPECT_EQ(copy.GetID(), 8);
    EXPECT_EQ(copy.m_DeptID, 2);
    EXPECT_EQ(copy.m_LastName, "Lee");
    EXPECT_EQ(copy.m_Notes, "n");
    EXPECT_EQ(copy.m_HireDate, source.m_HireDate);
    EXPECT_EQ(copy.m_DeptName, "");
}

TEST(EmployeesSetTest, ComparisonGivesAConsistentOrderForEveryCode) {
    // The fixed seed gives the same rows on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 random(11);
    const wxString names[] = {"", "adams", "Adams", "Baker", "baker", "Zuse"};
    std::vector<std::unique_ptr<CEmployeesSet>> rows;
    // With 150 rows and only six names there are many ties and pairs that differ only in case.
    // std::sort needs a strict weak order, and a comparison that contradicts itself on such rows
    // would break its precondition.
    for (int i = 0; i < 150; ++i) {
        auto row = std::make_unique<CEmployeesSet>(nullptr);
        row->m_EmployeeID = i;
        row->m_LastName = names[random() % 6];
        row->m_City = names[random() % 6];
        // A pick of 0 gives a Null date and picks 1 to 3 give the years 2001 to 2003, so Null is
        // compared both with dates and with other Nulls.
        const int pick = random() % 4;
        row->m_HireDate = pick == 0 ? COleDateTime::Null() : COleDateTime(2000 + pick, 1, 1, 0, 0, 0);
        rows.push_back(std::move(row));
    }
    for (FieldCode code : {82, 40, 93, 22, 5}) {
        std::sort(rows.begin(), rows.end(),
                  [code](const auto& x, const auto& y) { return x->CompareField(*y, code, 1) < 0; });
        // Neighbours may be equal, so the check is "not greater" instead of "less".
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_LE(rows[i - 1]->CompareField(*rows[i], code, 1), 0) << code;
    }
    CEmployeesSet a(nullptr), b(nullptr);
    // Null comes before a real date in direction 1, and direction 2 turns that round.
    a.m_HireDate = COleDateTime::Null();
    b.m_HireDate = COleDateTime(1999, 1, 1, 0, 0, 0);
    EXPECT_LT(a.CompareField(b, 93, 1), 0);
    EXPECT_GT(a.CompareField(b, 93, 2), 0);
    a.m_LastName = "b";
    b.m_LastName = "A";
    EXPECT_GT(a.CompareField(b, 82, 1), 0);
    EXPECT_EQ(a.CompareField(b, 22, 1), 0);
}

TEST(EmployeesSetTest, EditorGetsTheCaptionAndFreshPictures) {
    RecordingLookupServices services;
    CEmployeesSet set(nullptr);
    set.m_EmployeeID = 5;
    set.m_LastName = "Smith";
    // Puts a picture in the cache so that the null check after EditRecord proves it was dropped;
    // on an empty cache that check would pass without proving anything.
    set.SetCachedImage(1, std::make_unique<FakePicture>());
    set.EditRecord(0, 0);
    EXPECT_EQ(set.GetCachedImage(1), nullptr);
    // This has to be an ASSERT, because the next lines index two entries and would read past the
    // end if fewer calls were recorded.
    ASSERT_EQ(services.calls.size(), 2u);
    EXPECT_EQ(services.calls[0].caption, "Beneficiary Properties: ");
    EXPECT_EQ(services.calls[1].id, 8);
}

// ---- On a real data file ----

class EmployeesSetFileTest : public LookupsDataFileTest {
protected:
    // Adds a row through the same joined SELECT that the set uses in normal work and returns the
    // new key. Only the hire date is set, which lets a later test expect a Null birth date.
    long AddEmployee(const wxString& last, const wxString& first, const wxString& number = wxString(),
                     long deptId = 0, long reportsTo = 0) {
        CEmployeesSet set(Db());
        // Key 0 is expected to match no row, so the set opens merely as a target for AddNew.
        set.Open(dbOpenDynaset, set.GetSelectSQL(false) + " WHERE [EmployeeID] = 0", dbSeeChanges);
        set.AddNew();
        set.m_LastName = last;
        set.m_FirstName = first;
        set.m_EmployeeNumber = number;
        set.m_DeptID = deptId;
        set.m_ReportsTo = reportsTo;
        set.m_HireDate = COleDateTime(2015, 6, 1, 0, 0, 0);
        set.Update();
        // After Update a DAO recordset does not stand on the row it added. Without this move
        // m_EmployeeID would not be the new row's key.
        set.SetBookmark(set.GetLastModifiedBookmark());
        const long id = set.m_EmployeeID;
        set.Close();
        return id;
    }
    long CountEmployees() { return Scalar("SELECT COUNT(*) FROM Employees"); }
};

TEST_F(EmployeesSetFileTest, RowsWrittenThroughTheJoinedSelectReadBackWithTheirNames) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    Run(wxString::Format(
        "INSERT INTO Rooms (DeptName, NumberOrCode, LocationID) VALUES ('Office', 'R1', %ld)",
        ordinaryLocation));
    const long office = Scalar("SELECT RoomID FROM Rooms WHERE DeptName = 'Office'");
    // The boss and the room must exist before the worker, whose row stores both of their keys.
    const long boss = AddEmployee("Boss", "Big");
    const long worker = AddEmployee("Worker", "", "W'1", office, boss);
    ASSERT_GT(worker, boss);

    CEmployeesSet set(Db());
    ASSERT_TRUE(set.OpenByID(worker));
    EXPECT_EQ(set.m_LastName, "Worker");
    EXPECT_EQ(set.m_DeptName, "Office");
    // These two texts are looked up through the stored keys: the department with its room code in
    // brackets, and the manager as last and first name.
    EXPECT_EQ(set.GetFieldText(2), "Office [R1]");
    EXPECT_EQ(set.GetFieldText(87), "Boss, Big");
    EXPECT_EQ(set.GetFieldText(93), "06/01/2015");
    // Dates that were never set are Null and show nothing.
    EXPECT_EQ(set.m_BirthDate.GetStatus(), COleDateTime::null);
    EXPECT_EQ(set.GetFieldText(92), "");

    // An edit through the joined set goes to the Employees row.
    set.Edit();
    set.m_City = "Wellington";
    set.Update();
    set.Close();
    EXPECT_EQ(Text(wxString::Format("SELECT City FROM Employees WHERE EmployeeID = %ld", worker)),
              "Wellington");

    // An open set is sought for the key, whatever row is current.
    CEmployeesSet list(Db());
    list.Open(dbOpenDynaset, list.GetSelectSQL(false), dbSeeChanges);
    // Makes sure the set stands on the other row, so that OpenByID has to move to succeed.
    ASSERT_EQ(list.GetID(), boss);
    ASSERT_TRUE(list.OpenByID(worker));
    EXPECT_EQ(list.m_LastName, "Worker");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(EmployeesSetFileTest, MissingIdAnswersFalseAndLeavesTheSetClosed) {
    const long id = AddEmployee("Only", "One");
    CEmployeesSet set(Db());
    // The table holds a single row, so the next key up is certain to be missing.
    EXPECT_FALSE(set.OpenByID(id + 1));
    EXPECT_FALSE(set.IsOpen());
    EXPECT_EQ(CountEmployees(), 1);
}

TEST_F(EmployeesSetFileTest, FindByNumberMatchesTheQuotedNumber) {
    {
        // On an empty table the answer is 0 and the set stays open. With rows present but no
        // match, as below, the answer is also 0 but the set is closed, so the returned key is what
        // tells whether something was found.
        CEmployeesSet empty(Db());
        EXPECT_EQ(empty.FindIDByNumber("1"), 0);
        EXPECT_TRUE(empty.IsOpen());
    }
    AddEmployee("Smith", "Ann", "A-1");
    const long wanted = AddEmployee("O'Neil", "Pat", "O'7");
    CEmployeesSet set(Db());
    EXPECT_EQ(set.FindIDByNumber("O'7"), wanted);
    EXPECT_EQ(set.m_LastName, "O'Neil");
    // The whole text has to be compared as one number. If its apostrophe ended the SQL literal,
    // the OR part would hold for both rows and a key would come back instead of 0.
    CEmployeesSet injected(Db());
    EXPECT_EQ(injected.FindIDByNumber("O'7' OR '1'='1"), 0);
    EXPECT_FALSE(injected.IsOpen());
    CEmployeesSet none(Db());
    EXPECT_EQ(none.FindIDByNumber(""), 0);
    EXPECT_FALSE(none.IsOpen());
    EXPECT_EQ(CountEmployees(), 2);
}

TEST_F(EmployeesSetFileTest, ApplicationFindsAnEmployeeByNumber) {
    AddEmployee("Smith", "", "S'1");
    const long pat = AddEmployee("O'Neil", "Pat", "O'7");
    // Start values that no look-up returns make it visible which outputs were touched. An empty
    // number leaves both alone, while an unknown one sets the key to 0 and keeps the name, so a
    // caller must look at the key before using the name.
    long id = -5;
    wxString name = "unchanged";
    lookups.FindEmployeeByNumber("", id, name);
    EXPECT_EQ(id, -5);
    EXPECT_EQ(name, "unchanged");
    lookups.FindEmployeeByNumber("nobody", id, name);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(name, "unchanged");
    lookups.FindEmployeeByNumber("O'7", id, name);
    EXPECT_EQ(id, pat);
    EXPECT_EQ(name, "O'Neil, Pat");
    // The number is matched without regard to case, and a missing first name leaves no trailing
    // comma.
    lookups.FindEmployeeByNumber("s'1", id, name);
    EXPECT_EQ(name, "Smith");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(EmployeesSetFileTest, DeleteUnusedKeepsEveryEmployeeAnItemIsAssignedTo) {
    const long assigned = AddEmployee("Assigned", "A");
    const long inDeleted = AddEmployee("Deleted", "D");
    const long free = AddEmployee("Free", "F");
    AddItem(ordinaryLocation, "AssignedToEmployee", assigned);
    // An item in the deleted location still counts as a use, so this employee has to stay.
    AddItem(deletedLocation, "AssignedToEmployee", inDeleted);
    // Neither 0 nor Null names an employee. The Null in the next row matters most: in SQL a plain
    // NOT IN over a list with a Null is never true, and then the free employee would not be
    // deleted.
    AddItem(disposedLocation, "AssignedToEmployee", 0);
    AddItem(ordinaryLocation); // Null: assigned to nobody
    CEmployeesSet set(Db());

    // The answer is queued before the call that asks. A No must return false and leave all three
    // rows.
    prompts.QueueAnswer(IDNO);
    EXPECT_FALSE(set.DeleteUnused(wxString::Format("%ld,%ld,%ld", assigned, inDeleted, free)));
    EXPECT_EQ(CountEmployees(), 3);

    prompts.QueueAnswer(IDYES);
    // All three keys are listed, yet only the one without an item goes, so the count falls from 3
    // to 2.
    EXPECT_TRUE(set.DeleteUnused(wxString::Format("%ld,%ld,%ld", assigned, inDeleted, free)));
    EXPECT_EQ(CountEmployees(), 2);
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Employees WHERE EmployeeID = %ld", free)), 0);
}

} // namespace
