// The four contact record sets (customers, dealers, insurers, manufacturers): their table texts,
// field codes and texts, the import's setter, the sort comparison and report sort map, and on
// a real data file the writes, the opens by key and by name and the delete of unused rows.
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

namespace {

using testing_support::LookupsDataFileTest;
using testing_support::RecordingLookupServices;
using testing_support::RecordingPrompts;

// What is expected of one contact set. The tests loop over these records, so a new kind is covered
// by adding one entry here, plus its branch in the two helpers below.
struct ContactKind {
    const char* label;
    // Makes the set as its base class. A null database will do for the tests that open nothing.
    std::function<std::unique_ptr<CContactSet>(CDaoDatabase*)> make;
    const char* table;
    const char* key;
    const char* name;
    // The mail columns differ by table: customers use Email and Email2, the other kinds SalesEmail
    // and TechSupportEmail. The field codes 44 and 45 are the same for all of them.
    const char* email1;
    const char* email2;
    // Start of the picture file names, followed by the key and the picture number.
    const char* prefix;
    // Word before the dot in a report's sort keys, as in "Customer.Name".
    const char* report;
    int listKind;
    int fieldCount;
    const char* editorCaption;
    // Id passed to the views after an accepted edit. With 1 the edited record goes along; with 8
    // no record is passed.
    int hintAfterEdit;
};

// One function per class, all with the same signature, so that they fit the make member.
template <class T> std::unique_ptr<CContactSet> Make(CDaoDatabase* db) {
    return std::make_unique<T>(db);
}

// The order matters: one delete test pairs these entries by position with the referring columns of
// Assets, and another takes entry 0 as the customers. The table is built on the first call and
// shared after that.
const std::vector<ContactKind>& Kinds() {
    static const std::vector<ContactKind> kinds = {
        {"customers", Make<CCustomersSet>, "Customers", "CustomerID", "CustomerName", "Email", "Email2",
         "Customer", "Customer", 1, 17, "175", 8},
        {"dealers", Make<CDealersSet>, "Dealers", "DealerId", "DealerName", "SalesEmail", "TechSupportEmail",
         "Dealer", "Dealer", 2, 16, "167", 1},
        {"insurers", Make<CInsurersSet>, "Insurers", "InsurerID", "InsurerName", "SalesEmail",
         "TechSupportEmail", "Insurer", "Insurer", 4, 16, "59394", 8},
        {"manufacturers", Make<CManufacturersSet>, "Manufacturers", "CompanyID", "CompanyName", "SalesEmail",
         "TechSupportEmail", "Manufacturer", "Manufacturer", 3, 16, "177", 8},
    };
    return kinds;
}

// The ways a contact set is opened by key and found by name, whatever its kind.
bool OpenByID(CContactSet& set, long id) {
    // Tries the concrete classes in turn, since the open is called on the class itself and not
    // through the base.
    if (auto* s = dynamic_cast<CCustomersSet*>(&set))
        return s->OpenByID(id);
    if (auto* s = dynamic_cast<CDealersSet*>(&set))
        return s->OpenByID(id);
    if (auto* s = dynamic_cast<CInsurersSet*>(&set))
        return s->OpenByID(id);
    // The last cast is to a reference, so a set of an unknown kind throws std::bad_cast instead of
    // going on with a null pointer.
    return dynamic_cast<CManufacturersSet&>(set).OpenByID(id);
}

// Same dispatch as OpenByID. The answer is the key, or 0 when no row has the name.
long FindIDByName(CContactSet& set, const wxString& name) {
    if (auto* s = dynamic_cast<CCustomersSet*>(&set))
        return s->FindIDByName(name);
    if (auto* s = dynamic_cast<CDealersSet*>(&set))
        return s->FindIDByName(name);
    if (auto* s = dynamic_cast<CInsurersSet*>(&set))
        return s->FindIDByName(name);
    return dynamic_cast<CManufacturersSet&>(set).FindIDByName(name);
}

TEST(ContactSetsTest, EachKindNamesItsTableColumnsAndTexts) {
    for (const ContactKind& kind : Kinds()) {
        SCOPED_TRACE(kind.label);
        auto set = kind.make(nullptr);
        EXPECT_FALSE(set->IsOpen());
        EXPECT_EQ(set->m_nFields, kind.fieldCount);
        EXPECT_EQ(set->m_nDefaultType, dbOpenDynaset);
        EXPECT_EQ(set->GetListKind(), kind.listKind);
        EXPECT_EQ(set->GetID(), 0);
        EXPECT_EQ(set->GetDefaultSQL(), wxString("[") + kind.table + "]");
        EXPECT_EQ(set->GetSelectSQL(true), wxString("SELECT * FROM ") + kind.table);

        EXPECT_EQ(set->GetFieldCode(kind.name), 23);
        EXPECT_EQ(set->GetFieldCode(kind.email1), 44);
        EXPECT_EQ(set->GetFieldCode(kind.email2), 45);
        EXPECT_EQ(set->GetFieldCode(wxString(kind.name).Lower()), 0); // exact comparison
        // City has a text under code 40, but neither lookup links that code with its column:
        // GetFieldCode answers 0 and GetColumnName an empty text.
        EXPECT_EQ(set->GetFieldCode("City"), 0);
        // The code -1 stands for the key column.
        EXPECT_EQ(set->GetColumnName(-1), kind.key);
        EXPECT_EQ(set->GetColumnName(23), kind.name);
        EXPECT_EQ(set->GetColumnName(44), kind.email1);
        EXPECT_EQ(set->GetColumnName(45), kind.email2);
        EXPECT_EQ(set->GetColumnName(40), "");

        const wxString report = kind.report;
        // Each tab-separated part is mapped to its column. For customers, "Customer.Name" and
        // "Customer.Country" become "[CustomerName], [Country]".
        EXPECT_EQ(set->BuildOrderBy(report + ".Name\t" + report + ".Country"),
                  wxString("[") + kind.name + "], [Country]");
        // An unknown part is dropped at the end as well as at the start, and no stray comma
        // remains.
        EXPECT_EQ(set->BuildOrderBy(report + ".Name\tNobody.Knows"), wxString("[") + kind.name + "]");
        EXPECT_EQ(set->BuildOrderBy("Nobody.Knows\t" + report + ".Country"), "[Country]");
        EXPECT_EQ(set->BuildOrderBy(""), "");

        set->m_ID = 12;
        // For customers, key 12 and picture 3 give "Customer12(3).jpg".
        EXPECT_EQ(set->GetImagePath(3), CLookupSet::GetPicturesFolder() + kind.prefix + "12(3).jpg");
    }
}

TEST(ContactSetsTest, FieldTextsFollowTheFieldCodes) {
    for (const ContactKind& kind : Kinds()) {
        SCOPED_TRACE(kind.label);
        auto set = kind.make(nullptr);
        // Pairs each code with the member it must read. The pointers lead into the set made above
        // and are valid as long as it lives.
        const struct {
            FieldCode code;
            wxString* member;
        } fields[] = {
            {23, &set->m_Name},         {39, &set->m_Address}, {40, &set->m_City},
            {41, &set->m_PostalCode},   {42, &set->m_Region},  {43, &set->m_WebSite},
            {44, &set->m_Email1},       {45, &set->m_Email2},  {46, &set->m_ContactName},
            {47, &set->m_ContactTitle}, {48, &set->m_Phone},   {49, &set->m_Fax},
            {50, &set->m_Country},
        };
        // All members are filled before one is read, each with a text holding its own code. Two
        // codes that were swapped or shared a member would therefore fail.
        for (const auto& field : fields)
            *field.member = wxString::Format("value %d", field.code);
        set->m_Notes = "notes";
        for (const auto& field : fields)
            EXPECT_EQ(set->GetFieldText(field.code), wxString::Format("value %d", field.code)) << field.code;
        // The notes are set by the import only; unknown codes never answer an empty text.
        EXPECT_EQ(set->GetFieldText(22), "NYI");
        EXPECT_EQ(set->GetFieldText(0), "NYI");
        EXPECT_EQ(set->GetFieldText(51), "NYI");
        EXPECT_EQ(set->GetDisplayTitle(), "value 23");
    }
}

TEST(ContactSetsTest, OnlyCustomersHaveACompanyField) {
    CCustomersSet customer(nullptr);
    customer.m_CompanyName = "Acme Ltd";
    EXPECT_EQ(customer.GetFieldText(241), "Acme Ltd");
    CDealersSet dealer(nullptr);
    // The base answers "NYI" for 241, so shared code must not count on a company text.
    EXPECT_EQ(dealer.GetFieldText(241), "NYI");
}

TEST(ContactSetsTest, ImportSetterCutsTextsAndStoresOnlyItsCodes) {
    CCustomersSet set(nullptr);
    const wxString sixty(wxUniChar('N'), 60);
    // The last argument is the greatest length: 60 characters are cut to 49, without an error.
    set.SetFieldFromText(23, sixty, 49);
    EXPECT_EQ(set.m_Name, wxString(wxUniChar('N'), 49));
    set.SetFieldFromText(22, "short notes", 255);
    EXPECT_EQ(set.m_Notes, "short notes");
    set.SetFieldFromText(50, "Österreich", 49);
    EXPECT_EQ(set.m_Country, "Österreich");
    // The company column and unknown codes are not the import's.
    set.SetFieldFromText(241, "Company", 49);
    EXPECT_EQ(set.m_CompanyName, "");
    set.SetFieldFromText(99, "x", 49);
    // The setter ignores an unknown code silently, so a caller learns of the mistake only by
    // reading back.
    EXPECT_EQ(set.GetFieldText(99), "NYI");
}

TEST(ContactSetsTest, CopyTakesKeyAndTextsButNotTheNotes) {
    CCustomersSet source(nullptr);
    source.m_ID = 5;
    source.m_Name = "Ann";
    source.m_CompanyName = "Acme";
    source.m_Phone = "555";
    source.m_Notes = "private";
    // The image is left behind like the notes: the copy's stays empty.
    source.m_Image = {1, 2, 3};
    CCustomersSet copy(nullptr);
    copy = source;
    EXPECT_EQ(copy.GetID(), 5);
    EXPECT_EQ(copy.m_Name, "Ann");
    EXPECT_EQ(copy.m_CompanyName, "Acme");
    EXPECT_EQ(copy.m_Phone, "555");
    EXPECT_EQ(copy.m_Notes, "");
    EXPECT_TRUE(copy.m_Image.empty());
    // A record of another class is not copied.
    CDealersSet dealer(nullptr);
    // The class is checked at run time, and on a mismatch the target keeps its values, here the
    // key 0.
    dealer.CopyColumnValues(source);
    EXPECT_EQ(dealer.GetID(), 0);
}

TEST(ContactSetsTest, ComparisonOrdersByTextWithoutCaseAndDirection) {
    RecordingLookupServices services;
    CCustomersSet a(nullptr), b(nullptr);
    a.m_CompanyName = "alpha";
    b.m_CompanyName = "BETA";
    // The cases are mixed on purpose. Compared by character codes, "BETA" would come before
    // "alpha", since capitals have the lower codes.
    EXPECT_LT(a.CompareField(b, 241, 1), 0);
    // Direction 1 is ascending. Both 2 and -1 turn the result round.
    EXPECT_GT(a.CompareField(b, 241, 2), 0);
    EXPECT_GT(a.CompareField(b, 241, -1), 0);
    b.m_CompanyName = "ALPHA";
    EXPECT_EQ(a.CompareField(b, 241, 1), 0);
    // The caller passes the order of the list shown.
    b.m_CompanyName = "beta";
    services.sortOrder = 1;
    EXPECT_LT(a.CompareField(b, 241, services.sortOrder), 0);
    services.sortOrder = 2;
    EXPECT_GT(a.CompareField(b, 241, services.sortOrder), 0);
    // A code without a field, or a record of another class, gives no order.
    EXPECT_EQ(a.CompareField(b, 22, 1), 0);
    EXPECT_EQ(a.CompareField(b, 999, 1), 0);
    CDealersSet dealer(nullptr);
    // Both sets have a field 23, but a customer and a dealer still compare as equal.
    EXPECT_EQ(a.CompareField(dealer, 23, 1), 0);
}

TEST(ContactSetsTest, SortingOverTheComparisonIsWellDefinedForEveryCode) {
    std::vector<std::unique_ptr<CCustomersSet>> rows;
    // A fixed seed gives the same rows on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // Holds an empty text, pairs that differ only in case and letters outside ASCII. With ten
    // names for 200 rows, many rows tie.
    const wxString names[] = {"b", "A", "a", "", "C", "c", "Zed", "zed", "ä", "Ä"};
    for (int i = 0; i < 200; ++i) {
        auto row = std::make_unique<CCustomersSet>(nullptr);
        row->m_ID = i;
        row->m_Name = names[random() % 10];
        row->m_CompanyName = names[random() % 10];
        rows.push_back(std::move(row));
    }
    // 23 and 241 are real texts. The other three codes compare all rows as equal, which is still a
    // valid order for a sort.
    for (FieldCode code : {23, 241, 22, 0, 777}) {
        // std::sort needs a strict weak ordering. With a comparison that contradicts itself its
        // behaviour is undefined, and it may even run past the ends of the vector.
        std::sort(rows.begin(), rows.end(),
                  [code](const auto& x, const auto& y) { return x->CompareField(*y, code, 1) < 0; });
        // Each neighbouring pair is checked, and equal rows are allowed.
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_LE(rows[i - 1]->CompareField(*rows[i], code, 1), 0) << code;
    }
}

TEST(ContactSetsTest, EditorRunsOnTheSetAndTheViewsShowTheRecordAfterOk) {
    RecordingPrompts prompts;
    for (const ContactKind& kind : Kinds()) {
        SCOPED_TRACE(kind.label);
        // The set is not handed this object, yet its calls are recorded here, so it has to exist
        // before EditRecord runs. A new one for each kind starts with no calls.
        RecordingLookupServices services;
        auto set = kind.make(nullptr);
        set->EditRecord(0, 0);
        ASSERT_EQ(services.calls.size(), 2u);
        EXPECT_EQ(services.calls[0].what, "editor");
        EXPECT_EQ(services.calls[0].caption, kind.editorCaption);
        EXPECT_EQ(services.calls[0].object, set.get());
        EXPECT_EQ(services.calls[1].what, "views");
        EXPECT_EQ(services.calls[1].id, kind.hintAfterEdit);
        // Only dealers, with hint 1, pass the edited record to the views; the other kinds pass
        // null.
        EXPECT_EQ(services.calls[1].object, kind.hintAfterEdit == 1 ? set.get() : nullptr);

        services.calls.clear();
        services.editorAnswer = IDCANCEL;
        set->EditRecord(0, 0);
        // After Cancel the editor is the one call left, and the views are not told to refresh.
        ASSERT_EQ(services.calls.size(), 1u);
        EXPECT_EQ(services.calls[0].what, "editor");
    }
}

TEST(ContactSetsTest, WithoutAnApplicationOrEditorNothingIsDeletedOrEdited) {
    RecordingPrompts prompts;
    CCustomersSet set(nullptr);
    set.m_ID = 3;
    // No services object exists in this test, so the delete has nothing to work through. It
    // answers false and shows no message.
    EXPECT_FALSE(set.DeleteCurrent());
    set.EditRecord(0, 0); // no editor: nothing happens
    EXPECT_TRUE(prompts.messages.empty());
}

// ---- On a real data file ----

class ContactSetsFileTest : public LookupsDataFileTest {
protected:
    // Adds a row through the record set and answers its key.
    long AddContact(const ContactKind& kind, const wxString& name, const wxString& country = "NZ") {
        auto set = kind.make(Db());
        // No row has the key 0, so the set opens empty, which is enough for adding a row.
        set->Open(dbOpenDynaset, wxString("SELECT * FROM ") + kind.table + " WHERE " + kind.key + " = 0",
                  dbSeeChanges);
        set->AddNew();
        set->m_Name = name;
        set->m_Country = country;
        set->m_Email1 = "sales@example.com";
        set->m_Notes = "notes of " + name;
        set->Update();
        // After Update, DAO does not make the added row the current one. Moving to the bookmark of
        // the last change is needed before the key can be read.
        set->SetBookmark(set->GetLastModifiedBookmark());
        const long id = set->GetID();
        set->Close();
        return id;
    }
    // Counts all rows of the kind's table, whoever added them.
    long Count(const ContactKind& kind) { return Scalar(wxString("SELECT COUNT(*) FROM ") + kind.table); }
};

TEST_F(ContactSetsFileTest, RowsWrittenThroughTheSetReadBackByKey) {
    for (const ContactKind& kind : Kinds()) {
        SCOPED_TRACE(kind.label);
        const long first = AddContact(kind, "First");
        const long second = AddContact(kind, "Second", "AU");
        ASSERT_GT(first, 0);
        // Later tests lean on this too: a key past the newest one belongs to no row.
        ASSERT_GT(second, first);

        auto set = kind.make(Db());
        ASSERT_TRUE(OpenByID(*set, second));
        EXPECT_EQ(set->GetID(), second);
        EXPECT_EQ(set->m_Name, "Second");
        EXPECT_EQ(set->GetFieldText(50), "AU");
        EXPECT_EQ(set->GetFieldText(44), "sales@example.com");
        EXPECT_EQ(set->m_Notes, "notes of Second");

        // An edit through the open set reaches the file.
        set->Edit();
        set->m_Phone = "555-0101";
        set->Update();
        set->Close();
        // Reads the column by SQL, not through the set, whose member would hold the text even if
        // nothing had been written.
        EXPECT_EQ(Text(wxString("SELECT Phone FROM ") + kind.table + " WHERE " + kind.key + " = " +
                       wxString::Format("%ld", second)),
                  "555-0101");

        // A key that no row has answers false, leaves the set closed and changes nothing.
        auto missing = kind.make(Db());
        EXPECT_FALSE(OpenByID(*missing, second + 100));
        EXPECT_FALSE(missing->IsOpen());
        EXPECT_EQ(Count(kind), 2);
    }
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ContactSetsFileTest, OpenByIdOnAnOpenSetSeeksTheKey) {
    for (const ContactKind& kind : Kinds()) {
        SCOPED_TRACE(kind.label);
        const long first = AddContact(kind, "First");
        const long second = AddContact(kind, "Second");
        auto set = kind.make(Db());
        set->Open(dbOpenDynaset, set->GetSelectSQL(false), dbSeeChanges);
        // The set starts on the first row, so the open below has to move it to reach the second.
        ASSERT_EQ(set->GetID(), first);
        ASSERT_TRUE(OpenByID(*set, second));
        EXPECT_EQ(set->GetID(), second);
        EXPECT_EQ(set->m_Name, "Second");
    }
}

TEST_F(ContactSetsFileTest, FindByNameQuotesTheNameAndIgnoresCase) {
    for (const ContactKind& kind : Kinds()) {
        SCOPED_TRACE(kind.label);
        {
            // The inner block destroys this set before the first rows are added.
            auto empty = kind.make(Db());
            EXPECT_EQ(FindIDByName(*empty, "Anyone"), 0);
        }
        AddContact(kind, "Smith");
        const long obrien = AddContact(kind, "O'Brien");
        // A name that looks like SQL is stored as plain text. It is one of the three rows counted
        // at the end.
        AddContact(kind, "x' OR '1'='1");
        // The first two cases must find the row with its apostrophe, whatever the case. The others
        // must find nothing: put into the statement without doubling the quotes, "' OR ''='" would
        // make the condition true for each row.
        const struct {
            const char* name;
            bool found;
        } cases[] = {
            {"O'Brien", true},
            {"o'brien", true},
            {"OBrien", false},
            {"' OR ''='", false},
            {"O'Brien' OR 1=1 --", false},
        };
        for (const auto& c : cases) {
            auto set = kind.make(Db());
            const long id = FindIDByName(*set, wxString::FromUTF8(c.name));
            EXPECT_EQ(id, c.found ? obrien : 0) << c.name;
            if (c.found) {
                // A successful search leaves the set open on the row it found, so callers can read
                // its fields straight away.
                EXPECT_TRUE(set->IsOpen());
                EXPECT_EQ(set->m_Name, "O'Brien"); // stored as given, found whatever its case
            }
        }
        EXPECT_EQ(Count(kind), 3);
    }
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ContactSetsFileTest, DeleteUnusedAnsweredNoOrClosedChangesNothing) {
    for (const ContactKind& kind : Kinds()) {
        SCOPED_TRACE(kind.label);
        const long id = AddContact(kind, "Unused");
        auto set = kind.make(Db());
        // The answer must be queued before the call that asks. Cancel and No both end the delete
        // with false.
        prompts.QueueAnswer(IDCANCEL);
        EXPECT_FALSE(set->DeleteUnused(wxString::Format("%ld", id)));
        EXPECT_EQ(Count(kind), 1);
        prompts.QueueAnswer(IDNO);
        EXPECT_FALSE(set->DeleteUnused(wxString::Format("%ld", id)));
        EXPECT_EQ(Count(kind), 1);
        ASSERT_FALSE(prompts.messages.empty());
        EXPECT_EQ(
            prompts.messages.back().text,
            "Only items that are not currently used by an existing asset will be deleted...Are you sure you "
            "want to Continue?");
        // The mask keeps the bits for the buttons and ignores other flags in the style, such as an
        // icon.
        EXPECT_EQ(prompts.messages.back().style & MB_TYPEMASK, MB_YESNO);
    }
}

TEST_F(ContactSetsFileTest, DeleteUnusedKeepsEveryRowAnItemRefersTo) {
    // Column of Assets that refers to each kind.
    const char* referring[] = {"CustomerID", "DealerId", "InsurerID", "CompanyID"};
    // Counts by index because the position also picks the referring column, so the array above
    // must keep the order of Kinds().
    for (size_t k = 0; k < Kinds().size(); ++k) {
        const ContactKind& kind = Kinds()[k];
        SCOPED_TRACE(kind.label);
        // Three rows are in use, each from another location. Items in the deleted and disposed
        // locations protect their row just as ordinary ones do.
        const long inDeleted = AddContact(kind, "Used in deleted items");
        const long inDisposed = AddContact(kind, "Used in disposed");
        const long inHome = AddContact(kind, "Used at home");
        const long unused = AddContact(kind, "Unused");
        // Also unused, so nothing but its absence from the list keeps this row.
        const long notListed = AddContact(kind, "Not listed");
        AddItem(deletedLocation, referring[k], inDeleted);
        AddItem(disposedLocation, referring[k], inDisposed);
        AddItem(ordinaryLocation, referring[k], inHome);
        // Items without a reference (a Null column) block nothing.
        AddItem(ordinaryLocation);
        AddItem(deletedLocation);

        auto set = kind.make(Db());
        prompts.QueueAnswer(IDYES);
        // True means that the delete ran, not that each listed row went: three of the four stay.
        // The blank after a comma in the list is accepted.
        EXPECT_TRUE(
            set->DeleteUnused(wxString::Format("%ld,%ld, %ld,%ld", inDeleted, inDisposed, inHome, unused)))
            << Messages();
        const wxString existsSql =
            wxString("SELECT COUNT(*) FROM ") + kind.table + " WHERE " + kind.key + " = ";
        EXPECT_EQ(Scalar(existsSql + wxString::Format("%ld", inDeleted)), 1);
        EXPECT_EQ(Scalar(existsSql + wxString::Format("%ld", inDisposed)), 1);
        EXPECT_EQ(Scalar(existsSql + wxString::Format("%ld", inHome)), 1);
        EXPECT_EQ(Scalar(existsSql + wxString::Format("%ld", unused)), 0);
        EXPECT_EQ(Scalar(existsSql + wxString::Format("%ld", notListed)), 1);
        // Clears the items, so the next kind starts without references from this one.
        Run("DELETE FROM Assets");
    }
    // One question per kind, however many keys were listed, and no error message besides.
    ASSERT_EQ(prompts.messages.size(), Kinds().size()) << Messages();
}

TEST_F(ContactSetsFileTest, CustomerAssignedToAnItemIsKept) {
    const ContactKind& customers = Kinds()[0];
    const long assigned = AddContact(customers, "Assigned");
    // Customers are referred to by a second column of Assets, AssignedToCustomer, which the loop
    // over the kinds above does not cover. The delete has to look at both.
    AddItem(ordinaryLocation, "AssignedToCustomer", assigned);
    CCustomersSet set(Db());
    prompts.QueueAnswer(IDYES);
    // Answers true although the one listed row is kept.
    EXPECT_TRUE(set.DeleteUnused(wxString::Format("%ld", assigned)));
    EXPECT_EQ(Count(customers), 1);
}

TEST_F(ContactSetsFileTest, DeleteUnusedRefusesAnythingButAKeyList) {
    for (const ContactKind& kind : Kinds()) {
        SCOPED_TRACE(kind.label);
        AddContact(kind, "Keep me");
        // Refused are an empty list, separators alone, SQL text, an empty part between commas and
        // a word. One bad part is enough to refuse the whole list, as "1,,2" shows.
        for (const char* list : {"", " , ", "1) OR (1=1", "1; DROP TABLE Customers", "1,,2", "one"}) {
            auto set = kind.make(Db());
            EXPECT_FALSE(set->DeleteUnused(list)) << list;
        }
        EXPECT_EQ(Count(kind), 1);
        // The list is checked before the user is asked, so no question appears and no answer has
        // to be queued.
        EXPECT_TRUE(prompts.messages.empty()) << Messages();
    }
}

} // namespace
