// Deleting through the View By nodes, and saved texts that must never change data.
#include "core/AppParts.h"
#include "core/app/AppCore.h"
#include "data/datafile/DataFileApp.h"
#include "domain/navigation/LookupNodes.h"
#include "domain/navigation/QueryNodes.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/dao/DaoRecordset.h"
#include "records/items/ItemApp.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/VehicleSet.h"
#include "tests/domain/navigation/NavigationFixture.h"

#include <functional>

namespace testing_support {
namespace {

class NodeDeleteTest : public NavigationDataFileTest {
protected:
    void SaveQuery(const wxString& name, const wxString& sql) {
        CDaoQueryDef query(Db());
        query.Create(name, sql);
        query.Append();
    }
    long Count(const wxString& sql) { return Scalar("SELECT COUNT(*) FROM " + sql); }
};

TEST_F(NodeDeleteTest, SavedTextsThatChangeDataNeverRunWhenTheirNodeIsShown) {
    const long items = Count("Assets");
    const wxString texts[] = {"DELETE * FROM Assets", "UPDATE Assets SET Color = 'x'", "DROP TABLE Assets",
                              "SELECT * FROM Assets; DELETE * FROM Assets",
                              "INSERT INTO Sets (Name) VALUES ('x')"};
    for (const wxString& text : texts) {
        SCOPED_TRACE(text.utf8_string());
        const CQuery node("Bad", text, 1);
        EXPECT_TRUE(node.GetListStatement().empty());
        // Opened as a list, the raw text is refused or reads; the export's text selects nothing.
        try {
            CDaoRecordset rs(Db());
            rs.Open(dbOpenDynaset, node.GetWhereClause(0), dbSeeChanges);
        } catch (const CDaoException&) {
        }
        CDaoRecordset exported(Db());
        exported.Open(dbOpenSnapshot, "SELECT [Assets].[ID] FROM " + node.GetFromClause());
        EXPECT_TRUE(exported.IsEOF());
        EXPECT_EQ(Count("Assets"), items);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE Color = 'x'"), 0);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Sets WHERE Name = 'x'"), 0);
    }
}

TEST_F(NodeDeleteTest, SavedQueryDeletesItsDefinitionAndReportsOneThatIsGone) {
    SaveQuery("Stock", "SELECT * FROM Assets");
    CQuery node("Stock", "SELECT * FROM Assets", 1);
    EXPECT_TRUE(node.DeleteEntry()) << Messages();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(node.DeleteEntry());
    EXPECT_EQ(prompts.messages.size(), 1u); // the database error, reported
    EXPECT_FALSE(CQuery().DeleteEntry());
}

TEST_F(NodeDeleteTest, LookupRowsGoOnlyWhenNoItemNamesThemAndTheUserAgrees) {
    // A group that an item names only as its second group is still in use.
    CSet groupNode(group);
    EXPECT_FALSE(groupNode.DeleteEntry());
    EXPECT_EQ(Count("Sets"), 1);
    ASSERT_FALSE(prompts.messages.empty());

    // A disposal method in use is refused with the count; an unused one is deleted on Yes only.
    prompts.messages.clear();
    CDisposalMethod used("Sold off", method);
    EXPECT_FALSE(used.DeleteEntry());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "Sold off cannot be deleted as it is referenced by 1 Asset record(s)");
    Run("INSERT INTO DisposalMethods (DisposalMethodName) VALUES ('Donated')");
    const long donated = Id("DisposalMethods", "DisposalMethodID", "DisposalMethodName = 'Donated'");
    CDisposalMethod unused("Donated", donated);
    prompts.messages.clear();
    prompts.QueueAnswer(IDNO);
    EXPECT_FALSE(unused.DeleteEntry());
    EXPECT_EQ(prompts.messages.at(0).text, "Are you sure you want to delete 'Donated'?");
    prompts.QueueAnswer(IDYES);
    EXPECT_TRUE(unused.DeleteEntry()) << Messages();
    EXPECT_EQ(Count("DisposalMethods WHERE DisposalMethodName = 'Donated'"), 0);

    // An insurer in use stays; all nodes and assigned-customer nodes delete nothing.
    prompts.messages.clear();
    EXPECT_FALSE(CInsurer(insurer).DeleteEntry());
    EXPECT_EQ(Count("Insurers"), 1);
    EXPECT_FALSE(CInsurer(NODE_ID_ALL).DeleteEntry());
    EXPECT_FALSE(CSet(NODE_ID_ALL).DeleteEntry());
    EXPECT_FALSE(CViewAssignedToCustomer().DeleteEntry());
    EXPECT_EQ(Count("Customers"), 1);
}

// The node finds the data file and the item part of the current object on their own, beside its
// lookups: while either is missing (an object being taken down, or assembled without it), the
// delete does nothing instead of reaching through a null part.
TEST_F(NodeDeleteTest, DisposalMethodDeletesNothingWhileAPartItNeedsIsMissing) {
    Run("INSERT INTO DisposalMethods (DisposalMethodName) VALUES ('Donated')");
    const long donated = Id("DisposalMethods", "DisposalMethodID", "DisposalMethodName = 'Donated'");
    const struct {
        const char* missing;
        std::function<void()> detach, attach;
    } cases[] = {
        {"item part", [&] { core.GetParts().Detach<CItemApp>(); },
         [&] { core.GetParts().Attach<CItemApp>(items); }},
        {"data-file part", [&] { core.GetParts().Detach<CDataFileApp>(); },
         [&] { core.GetParts().Attach<CDataFileApp>(app); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        prompts.messages.clear();
        prompts.QueueAnswer(IDYES);
        c.detach();
        const bool deleted = CDisposalMethod("Donated", donated).DeleteEntry();
        c.attach();
        EXPECT_FALSE(deleted);
        EXPECT_TRUE(prompts.messages.empty()) << Messages();
        EXPECT_EQ(Count("DisposalMethods WHERE DisposalMethodName = 'Donated'"), 1);
        prompts.answers.clear();
    }
    // With every part in place the same node deletes its row.
    prompts.QueueAnswer(IDYES);
    EXPECT_TRUE(CDisposalMethod("Donated", donated).DeleteEntry()) << Messages();
    EXPECT_EQ(Count("DisposalMethods WHERE DisposalMethodName = 'Donated'"), 0);
}

TEST_F(NodeDeleteTest, RowNodesTakeTheirNamesFromTheRecords) {
    CEmployeesSet employees(Db());
    employees.Open(dbOpenDynaset, employees.GetSelectSQL(false), dbSeeChanges);
    ASSERT_FALSE(employees.IsEOF());
    const CEmployee beneficiary(employees);
    EXPECT_EQ(beneficiary.GetName(), "O'Neil");
    EXPECT_EQ(beneficiary.GetTitle(), "All Items Assigned to this Beneficiary:O'Neil");
    EXPECT_EQ(beneficiary.GetID(), employee);
    EXPECT_EQ(beneficiary.GetKind(), CLookupEntityNode::kRowKind);

    CVehicleSet vehicles(Db());
    vehicles.Open(dbOpenDynaset, vehicles.GetSelectSQL(false), dbSeeChanges);
    ASSERT_FALSE(vehicles.IsEOF());
    EXPECT_EQ(CVehicle(vehicles).GetName(), "2005 Ford Focus");

    CManufacturersSet makers(Db());
    makers.Open(dbOpenDynaset, "SELECT * FROM Manufacturers", dbSeeChanges);
    ASSERT_FALSE(makers.IsEOF());
    const CManufacturer maker(makers);
    EXPECT_EQ(maker.GetTitle(), "All Items with Company: Acme");
    EXPECT_EQ(maker.GetTableName(), maker.GetTitle());
    EXPECT_EQ(maker.GetFieldList(), ITEM_FIELD_LIST);
    EXPECT_EQ(CManufacturer(NODE_ID_ALL).GetKind(), 21);
}

} // namespace
} // namespace testing_support
