/*
 * Reads lookup records from the open data file and turns each into a tree child that carries a
 * node object. All the public fillers but AddSetNodes only choose a record set, a node class, an
 * image pair and a placeholder text; FillFromTable does the reading, and FillContacts narrows it
 * for tables whose text is simply m_Name. AddSetNodes walks by itself, because its groups are
 * named by three columns of Assets. The reading runs inside db::RunReported, and the placeholder
 * is decided only once reading has succeeded.
 */
#include "domain/navigation/LookupBranchFillers.h"

#include "data/datafile/DaoVariantText.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "domain/navigation/BranchChildren.h"
#include "domain/navigation/LookupNodes.h"
#include "domain/navigation/NavigationApp.h"
#include "domain/navigation/TreeItemRef.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/SetsSet.h"
#include "records/lookups/VehicleSet.h"

#include <functional>
#include <memory>
#include <set>

namespace lookup_branches {

namespace {

constexpr unsigned int IDS_NO_ITEMS = 40808;
constexpr unsigned int IDS_NO_VEHICLES = 40809;
constexpr unsigned int IDS_NO_BENEFICIARIES = 40810;
// A forward-only set can be walked once with MoveNext and no more, which is all the loops below
// do. Code that moves back or jumps to the last row needs other options.
constexpr long kReadOnlyForwardSnapshot = dbReadOnly | dbForwardOnly | dbSeeChanges;

struct Images {
    int normal;
    int selected;
};

// Takes over the node, so the caller's pointer is empty afterwards. A text that comes from the
// node must therefore be read before the call.
void AddChildNode(CNavigationApp& app, const CTreeItemRef& branch, std::unique_ptr<CCoinCollObject> node,
                  const wxString& text, Images images, long selectId) {
    AddBranchChild(app, branch, std::move(node), text, images.normal, images.selected, selectId);
}

void AddPlaceholder(const CTreeItemRef& branch, unsigned int textId) {
    AddBranchPlaceholder(branch, LoadStringResource(textId));
}

// One table: every row of the set's statement (its default one when `sql` is empty) gives a
// child; `make` makes the node and its text from the current row.
template <typename Set>
bool FillFromTable(CNavigationApp& app, const CTreeItemRef& branch, long selectId, Images images,
                   unsigned int placeholderId, const wxString& sql,
                   const std::function<std::unique_ptr<CCoinCollObject>(Set&, wxString&)>& make) {
    ui::WaitCursor wait;
    // Lives outside the lambda so that it can be read after the set is gone. Three rows leave 3
    // and no placeholder; an empty table leaves 0 and gets one.
    int count = 0;
    const bool read = db::RunReported([&] {
        Set set(app.DataFile().GetDatabase());
        set.Open(dbOpenSnapshot, sql, kReadOnlyForwardSnapshot);
        for (; !set.IsEOF(); set.MoveNext()) {
            wxString text;
            // `make` sees the set on its current row and must fill `text` itself. It must not move
            // or close the set, since the loop does both.
            std::unique_ptr<CCoinCollObject> node = make(set, text);
            AddChildNode(app, branch, std::move(node), text, images, selectId);
            ++count;
        }
        set.Close();
    });
    // Has to come before the count test: a set that failed to open also leaves the count at 0, and
    // the placeholder would then present a failure as an empty table.
    if (!read)
        return false;
    if (count == 0)
        AddPlaceholder(branch, placeholderId);
    branch.SortChildren();
    return true;
}

// Set needs an m_Name field and must be accepted by Node's constructor. The child shows the bare
// name, whereas the node's GetTitle puts a prefix before it.
template <typename Node, typename Set>
bool FillContacts(CNavigationApp& app, const CTreeItemRef& branch, long selectId, Images images) {
    return FillFromTable<Set>(app, branch, selectId, images, IDS_NO_ITEMS, wxString(),
                              [](Set& set, wxString& text) -> std::unique_ptr<CCoinCollObject> {
                                  text = set.m_Name;
                                  return std::make_unique<Node>(set);
                              });
}

} // namespace

bool AddManufacturerNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId) {
    return FillContacts<CManufacturer, CManufacturersSet>(app, branch, selectId, {4, 5});
}

bool AddInsurerNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId) {
    return FillContacts<CInsurer, CInsurersSet>(app, branch, selectId, {0, 1});
}

bool AddDealerNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId) {
    return FillContacts<CDealer, CDealersSet>(app, branch, selectId, {2, 3});
}

bool AddCustomerNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId) {
    return FillContacts<CCustomer, CCustomersSet>(app, branch, selectId, {6, 7});
}

// Reads the same customers with the same images as AddCustomerNodes. Only the node class differs,
// so these children select items by AssignedToCustomer instead of CustomerID.
bool AddAssignedCustomerNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId) {
    return FillContacts<CViewAssignedToCustomer, CCustomersSet>(app, branch, selectId, {6, 7});
}

bool AddVehicleNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId) {
    // Serves only to supply the SELECT text and is not opened here; FillFromTable makes its own
    // set for the walk.
    CVehicleSet statement(app.DataFile().GetDatabase());
    return FillFromTable<CVehicleSet>(app, branch, selectId, {58, 59}, IDS_NO_VEHICLES, statement.GetSelectSQL(),
                                      [](CVehicleSet& set, wxString& text) -> std::unique_ptr<CCoinCollObject> {
                                          auto node = std::make_unique<CVehicle>(set);
                                          // The constructor works the name out from the row, so it
                                          // is read back from the node rather than from a field of
                                          // the set.
                                          text = node->GetName();
                                          return node;
                                      });
}

bool AddBeneficiaryNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId) {
    CEmployeesSet statement(app.DataFile().GetDatabase());
    return FillFromTable<CEmployeesSet>(app, branch, selectId, {34, 35}, IDS_NO_BENEFICIARIES,
                                        statement.GetSelectSQL(),
                                        [](CEmployeesSet& set, wxString& text) -> std::unique_ptr<CCoinCollObject> {
                                            auto node = std::make_unique<CEmployee>(set);
                                            text = node->GetName();
                                            return node;
                                        });
}

bool AddDisposalMethodNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId) {
    return FillFromTable<CDaoRecordset>(
        app, branch, selectId, {48, 49}, IDS_NO_ITEMS,
        "SELECT DisposalMethodName, DisposalMethodID FROM [DisposalMethods];",
        [](CDaoRecordset& set, wxString& text) -> std::unique_ptr<CCoinCollObject> {
            // A plain CDaoRecordset has no named members for these columns, so they are read by
            // position: 0 is the name, 1 the key. Reordering the SELECT means changing both reads.
            text = DaoVariantToText(set.GetFieldValue(0));
            return std::make_unique<CDisposalMethod>(text, set.GetFieldValue(1).AsLong());
        });
}

bool AddSetNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId) {
    ui::WaitCursor wait;
    // Groups are told apart by their key: two groups of the same name are two children.
    std::set<long> added;
    int total = 0;
    for (const char* column : {"[SetId]", "[SetId2]", "[SetId3]"}) {
        // DISTINCT removes repeats within one column, `added` those between columns. With keys 4
        // and 9 in SetId and 4 and 12 in SetId2, the second pass adds only 12, and the total is 3.
        const wxString sql = wxString("SELECT DISTINCT ") + column + " FROM [Assets] WHERE [LocationID] <> " +
                             wxString::Format("%ld", app.DataFile().GetDeletedItemsLocationID());
        const bool read = db::RunReported([&] {
            CDaoRecordset distinct(app.DataFile().GetDatabase());
            distinct.Open(dbOpenSnapshot, sql, kReadOnlyForwardSnapshot);
            for (; !distinct.IsEOF(); distinct.MoveNext()) {
                const long id = distinct.GetFieldValue(0).AsLong();
                if (id <= 0 || added.count(id))
                    continue;
                CSetsSet sets(app.DataFile().GetDatabase());
                // A key without a group record gives no child and is not counted, so items that
                // name only such keys still lead to the placeholder.
                if (sets.OpenByID(id) && sets.IsOpen() && !sets.IsEOF()) {
                    AddChildNode(app, branch, std::make_unique<CSet>(sets), sets.m_Name, {12, 13}, selectId);
                    added.insert(id);
                    ++total;
                }
                if (sets.IsOpen())
                    sets.Close();
            }
            distinct.Close();
        });
        if (!read)
            return false;
        // Sorting after each column keeps the children in order even when a later column fails and
        // the function returns early.
        branch.SortChildren();
    }
    // Decided after all three columns, because a group may be named only in SetId3; a test inside
    // the loop could put the placeholder beside real children.
    if (total == 0)
        AddPlaceholder(branch, IDS_NO_ITEMS);
    branch.SortChildren();
    return true;
}

} // namespace lookup_branches
