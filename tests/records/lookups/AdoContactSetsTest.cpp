// The report twins of the contact tables on a real data file: rows written through the DAO
// sets read back through the twins' buffers, with texts cut to the buffers, Null columns, the
// customers' extra column, the cleared buffers and the picture names of the bound key.
#include "records/lookups/AdoContactSets.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "platform/ado/AdoDatabase.h"
#include "platform/dao/DaoDatabase.h"

#include <functional>
#include <memory>

namespace {

using testing_support::AdoLookupsDataFileTest;

// Ties a contact table to its DAO set, which writes the rows, and its ADO twin, which reads them.
// It holds functions that make the sets, not the sets themselves, so a test gets fresh ones on its
// own databases. The key goes into the SQL, and the prefix begins the picture file names.
struct TwinKind {
    const char* label;
    std::function<std::unique_ptr<CContactSet>(CDaoDatabase*)> makeDao;
    std::function<std::unique_ptr<CADOContactSet>(CADODatabase*)> makeTwin;
    const char* table;
    const char* key;
    const char* prefix;
};

// Wraps the two concrete classes in functions that return them by their base class. The caller
// owns the set it gets and works with it without knowing the table.
template <class Dao, class Twin>
TwinKind Kind(const char* label, const char* table, const char* key, const char* prefix) {
    return {label,
            [](CDaoDatabase* db) { return std::unique_ptr<CContactSet>(std::make_unique<Dao>(db)); },
            [](CADODatabase* db) { return std::unique_ptr<CADOContactSet>(std::make_unique<Twin>(db)); },
            table,
            key,
            prefix};
}

const std::vector<TwinKind>& Kinds() {
    // Built on the first call and then kept, so the reference returned stays valid for the rest of
    // the run.
    static const std::vector<TwinKind> kinds = {
        Kind<CCustomersSet, CADOCustomersSet>("customers", "Customers", "CustomerID", "Customer"),
        Kind<CDealersSet, CADOVendorsSet>("dealers", "Dealers", "DealerId", "Dealer"),
        Kind<CInsurersSet, CADOInsurersSet>("insurers", "Insurers", "InsurerID", "Insurer"),
        Kind<CManufacturersSet, CADOManufacturersSet>("manufacturers", "Manufacturers", "CompanyID",
                                                      "Manufacturer"),
    };
    return kinds;
}

class AdoContactSetsTest : public AdoLookupsDataFileTest {
protected:
    // Writes one row through the DAO set; `fill` sets its columns.
    long AddContact(const TwinKind& kind, const std::function<void(CContactSet&)>& fill) {
        auto set = kind.makeDao(Db());
        // No contact is expected to have the key 0, so the set opens empty and is used just for
        // adding.
        set->Open(dbOpenDynaset, wxString("SELECT * FROM ") + kind.table + " WHERE " + kind.key + " = 0",
                  dbSeeChanges);
        set->AddNew();
        fill(*set);
        set->Update();
        // DAO does not stay on an added row. The bookmark moves there, so that GetID answers the
        // key of the new contact.
        set->SetBookmark(set->GetLastModifiedBookmark());
        const long id = set->GetID();
        set->Close();
        return id;
    }
    // The twin opened in key order and bound.
    void OpenAndBind(const TwinKind& kind, CADOContactSet& twin) {
        // The base class name is needed because this method hides the inherited one of the same
        // name. The order by key puts the first contact added before the second, which the tests
        // rely on.
        AdoLookupsDataFileTest::OpenAndBind(twin, wxString(" ORDER BY ") + kind.key);
    }
};

TEST_F(AdoContactSetsTest, TwinsOpenOnTheListSelect) {
    for (const TwinKind& kind : Kinds()) {
        SCOPED_TRACE(kind.label);
        auto twin = kind.makeTwin(&ado);
        EXPECT_EQ(twin->GetSelectSQL(), wxString("SELECT * FROM ") + kind.table);
        EXPECT_EQ(twin->GetSelectSQL(true), twin->GetSelectSQL());
    }
}

TEST_F(AdoContactSetsTest, RowsWrittenByTheRecordSetsReadBackThroughTheBuffers) {
    // The texts are made longer than what comes back: 50 characters against 49 for the name, 8 +
    // 80 + 12 = 100 against 49 for the web site, and 5000 against 4095 for the notes. The name is
    // just one character over, which checks the limit itself.
    const wxString longName(wxUniChar('N'), 50);
    const wxString longWebSite = "https://" + wxString(wxUniChar('w'), 80) + ".example.com";
    const wxString longNotes(wxUniChar('x'), 5000);
    for (const TwinKind& kind : Kinds()) {
        SCOPED_TRACE(kind.label);
        const long first = AddContact(kind, [&](CContactSet& set) {
            set.m_Name = longName;
            set.m_Email1 = "sales@example.com";
            set.m_Email2 = "help@example.com";
            set.m_Address = "1 Main St";
            set.m_City = "Springfield";
            set.m_PostalCode = "12345";
            set.m_Region = "IL";
            set.m_WebSite = longWebSite;
            set.m_ContactName = "Pat";
            set.m_ContactTitle = "Owner";
            set.m_Phone = "555-1000";
            set.m_Fax = "555-1001";
            set.m_Country = "USA";
            set.m_Notes = longNotes;
            // The shared base has no such member, so the customers' own column is filled after a
            // cast that gives null for the other kinds.
            if (auto* customer = dynamic_cast<CCustomersSet*>(&set))
                customer->m_CompanyName = "Acme";
        });
        const long second =
            AddContact(kind, [](CContactSet& set) { set.m_Name = wxString::FromUTF8("Zoë"); });
        // Sets the Nulls by SQL, so they are certain whatever the DAO set stored for columns that
        // were not filled.
        Run(wxString("UPDATE ") + kind.table + " SET City = NULL, Notes = NULL WHERE " + kind.key + " = " +
            wxString::Format("%ld", second));

        auto twin = kind.makeTwin(&ado);
        OpenAndBind(kind, *twin);
        ASSERT_FALSE(twin->IsEOF());
        EXPECT_EQ(twin->m_ID, first);
        EXPECT_EQ(twin->m_IDStatus, adFldOK);
        EXPECT_EQ(AdoBufferText(twin->m_Name), longName.Left(49));
        // The cut is not silent: the status tells a shortened text from one that fitted, as with
        // the city below.
        EXPECT_EQ(twin->m_NameStatus, adFldTruncated);
        EXPECT_EQ(AdoBufferText(twin->m_Email1), "sales@example.com");
        EXPECT_EQ(AdoBufferText(twin->m_Email2), "help@example.com");
        EXPECT_EQ(AdoBufferText(twin->m_Address), "1 Main St");
        EXPECT_EQ(AdoBufferText(twin->m_City), "Springfield");
        EXPECT_EQ(twin->m_CityStatus, adFldOK);
        EXPECT_EQ(AdoBufferText(twin->m_PostalCode), "12345");
        EXPECT_EQ(AdoBufferText(twin->m_Region), "IL");
        EXPECT_EQ(AdoBufferText(twin->m_WebSite), longWebSite.Left(49));
        EXPECT_EQ(twin->m_WebSiteStatus, adFldTruncated);
        EXPECT_EQ(AdoBufferText(twin->m_ContactName), "Pat");
        EXPECT_EQ(AdoBufferText(twin->m_ContactTitle), "Owner");
        EXPECT_EQ(AdoBufferText(twin->m_Phone), "555-1000");
        EXPECT_EQ(AdoBufferText(twin->m_Fax), "555-1001");
        EXPECT_EQ(AdoBufferText(twin->m_Country), "USA");
        EXPECT_EQ(AdoBufferText(twin->m_Notes), longNotes.Left(4095));
        EXPECT_EQ(twin->m_NotesStatus, adFldTruncated);
        if (auto* customers = dynamic_cast<CADOCustomersSet*>(twin.get())) {
            EXPECT_EQ(AdoBufferText(customers->m_CompanyName), "Acme");
        }
        // The name is put together from the bound key and the picture number: for customer 5 and
        // picture 2 it is Customer5(2).jpg.
        EXPECT_EQ(twin->GetImagePath(2),
                  CLookupSet::GetPicturesFolder() + kind.prefix + wxString::Format("%ld(2).jpg", first));

        // The next move refills every buffer; Null columns come back empty with their status.
        twin->MoveNext();
        ASSERT_FALSE(twin->IsEOF());
        EXPECT_EQ(twin->m_ID, second);
        EXPECT_EQ(AdoBufferText(twin->m_Name), wxString::FromUTF8("Zoë"));
        // The status belongs to the current row. It was adFldTruncated for the first contact and
        // has to be set back for this short name.
        EXPECT_EQ(twin->m_NameStatus, adFldOK);
        EXPECT_EQ(AdoBufferText(twin->m_City), "");
        // The buffer is empty for a Null column and for an empty text alike, so the status is what
        // tells them apart.
        EXPECT_EQ(twin->m_CityStatus, adFldNull);
        EXPECT_EQ(AdoBufferText(twin->m_Notes), "");
        EXPECT_EQ(twin->m_NotesStatus, adFldNull);
        EXPECT_EQ(twin->GetImagePath(1),
                  CLookupSet::GetPicturesFolder() + kind.prefix + wxString::Format("%ld(1).jpg", second));
        twin->MoveNext();
        EXPECT_TRUE(twin->IsEOF());

        // Clearing is tested after the rows have filled the buffers, so zeros and empty texts have
        // to come from the call. It resets the status members along with the values.
        twin->ClearBuffers();
        EXPECT_EQ(twin->m_ID, 0);
        EXPECT_EQ(twin->m_CityStatus, 0u);
        EXPECT_EQ(AdoBufferText(twin->m_Name), "");
        EXPECT_EQ(twin->m_NameStatus, 0u);
    }
}

TEST_F(AdoContactSetsTest, AnEmptyTableBindsWithoutRows) {
    for (const TwinKind& kind : Kinds()) {
        SCOPED_TRACE(kind.label);
        auto twin = kind.makeTwin(&ado);
        OpenAndBind(kind, *twin);
        EXPECT_TRUE(twin->IsEOF());
        // Binding to an empty table must work without a row to fetch from, and the key stays 0, so
        // a caller has to test IsEOF before using the buffers.
        EXPECT_EQ(twin->m_ID, 0);
    }
}

} // namespace
