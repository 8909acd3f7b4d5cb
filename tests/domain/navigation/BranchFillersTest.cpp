// The View By branch fillers on the navigation fixture's data file: which children each branch
// gets (one per distinct non-empty value, month or date, with the special locations left out
// as each branch does), their images and nodes, the placeholder of an empty branch, and the
// selection of a child by ID.
#include "domain/navigation/DateNodes.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/NotebookNodes.h"
#include "domain/navigation/ValueNodes.h"
#include "tests/domain/navigation/FakeNavigationTree.h"
#include "tests/domain/navigation/NavigationDoubles.h"
#include "tests/domain/navigation/NavigationFixture.h"

#include <functional>
#include <typeinfo>

namespace testing_support {
namespace {

using TextList = std::vector<wxString>;
using Filler = std::function<bool(CNavigationApp&, const CTreeItemRef&)>;

// The tests share one pattern: make a bare branch, hand it to a filler of the navigation object,
// then read back what the fake tree recorded. Only the tree is renewed within a test. The data
// file, the navigation object and the collected messages come from the base fixture and carry over
// from one fill to the next.
class BranchFillersTest : public NavigationDataFileTest {
protected:
    // A branch item at the top of a fresh tree.
    CTreeItemRef NewBranch() {
        // Assigning the new tree destroys the previous one, so item refs and handles from an
        // earlier call must not be used afterwards.
        tree = std::make_unique<FakeNavigationTree>();
        // The ref gets a plain pointer to the tree; ownership stays with the fixture member.
        return CTreeItemRef(tree->InsertItem("branch", TVI_ROOT, TVI_LAST), tree.get());
    }
    // Null until NewBranch is called, so a test that reads the tree has to make a branch first.
    std::unique_ptr<FakeNavigationTree> tree;
};

// One row of the table below: the filler to run and what every child it adds must look like. The
// image numbers and the node class apply to all children of the row, while the texts are given
// child by child.
struct Case {
    const char* label;
    // Fillers with a numeric result are wrapped with "!= 0", so a row accepts any nonzero value
    // from them.
    Filler fill;
    TextList children;
    // In rows with real nodes the selected image is the normal one plus 1, as in 16 and 17; the
    // placeholder rows use 10 for both.
    int image, selectedImage;
    // Null marks a placeholder row, whose child must carry no node at all.
    const std::type_info* nodeClass;
};

// Gives a pointer because a type_info cannot be copied and a reference could not be null for the
// placeholder rows. The object lives until the program ends, so keeping the pointer in a Case is
// fine.
template <typename Node> const std::type_info* Class() {
    return &typeid(Node);
}

TEST_F(BranchFillersTest, EachBranchListsTheDistinctValuesOfItsColumn) {
    // The -1 passed to many fillers is the ID to select. It matches no child here, since these
    // nodes have the ID 0.
    const std::vector<Case> cases = {
        // Case differences are one value; the trailing blank of the item in NO LOCATION is not.
        {"status: the deleted item is left out, NO LOCATION's item is not",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddStatusValueNodes(b, -1) != 0; },
         {"in use", "In Use "},
         16,
         17,
         Class<CViewStatus>()},
        {"color: the disposed item counts",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddColorValueNodes(b, -1) != 0; },
         {"Light Blue"},
         20,
         21,
         Class<CViewColor>()},
        {"invoice: the disposed item is left out",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddInvoiceValueNodes(b, -1) != 0; },
         {"INV; 7"},
         54,
         55,
         Class<CViewInvoice>()},
        {"year made: empty and Null give no child",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddYearMadeValueNodes(b, -1) != 0; },
         {"*** No Items ***"},
         10,
         10,
         nullptr},
        {"assigned to",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddAssignedToValueNodes(b, -1) != 0; },
         {"Smith"},
         36,
         37,
         Class<CViewAssignedTo>()},
        {"author",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddAuthorValueNodes(b, -1) != 0; },
         {"O'Neil"},
         66,
         67,
         Class<CAuthor>()},
        {"section",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddSectionValueNodes(b, -1) != 0; },
         {"Garden"},
         50,
         51,
         Class<CViewSection>()},
        {"account code",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddAccountCodeValueNodes(b, -1) != 0; },
         {"AC-1"},
         56,
         57,
         Class<CViewAccountCode>()},
        {"made of",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddMadeOfValueNodes(b, -1) != 0; },
         {"Iron"},
         18,
         19,
         Class<CViewMadeOf>()},
        {"condition",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddConditionValueNodes(b, -1) != 0; },
         {"Good"},
         64,
         65,
         Class<CViewCondition>()},
        // Months: the deleted item's purchase is left out.
        {"purchases",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddPurchaseMonthNodes(b); },
         {"December, 2023"},
         26,
         27,
         Class<CViewPurchases>()},
        {"sales keep the disposed item",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddSaleMonthNodes(b); },
         {"February, 2024"},
         24,
         25,
         Class<CViewSales>()},
        {"disposals keep the disposed item, not the deleted one",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddDisposalMonthNodes(b); },
         {"March, 2024"},
         46,
         47,
         Class<CViewDisposals>()},
        {"audits",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddAuditMonthNodes(b); },
         {"February, 2024"},
         52,
         53,
         Class<CViewLastAudited>()},
        {"warranties",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddWarrantyMonthNodes(b); },
         {"February, 2024"},
         30,
         31,
         Class<CExpireWarranties>()},
        {"leases",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddLeaseMonthNodes(b); },
         {"February, 2024"},
         32,
         33,
         Class<CExpireLeases>()},
        {"depreciation: no rows",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddDepreciationEndDateNodes(b); },
         {"*** No Assets with Depreciation Data ***"},
         10,
         10,
         nullptr},
        // Notebook entries: types and assignees of every entry, an empty assignee gives none.
        {"notebook types",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddNotebookTypeNodes(b, -1); },
         {"Owner's Manual", "Repair"},
         38,
         39,
         Class<CViewNotebookType>()},
        {"notebook assignees",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddNotebookAssigneeNodes(b, -1); },
         {"Jones", "Smith"},
         40,
         41,
         Class<CViewNotebookAssignee>()},
        // Months of entries whose item is neither deleted nor disposed.
        {"completed months",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddNotebookCompletedMonthNodes(b, -1); },
         {"February, 2024"},
         42,
         43,
         Class<CViewNotebookCompletedDate>()},
        {"due months of uncompleted entries",
         [](CNavigationApp& a, const CTreeItemRef& b) { return a.AddNotebookDueMonthNodes(b, -1); },
         {"December, 2024"},
         44,
         45,
         Class<CViewNotebookDueDate>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh tree for each row keeps the children of earlier rows out of the comparison.
        const CTreeItemRef branch = NewBranch();
        // A failure here ends the whole test, so the rows after it are not run; the trace label
        // tells which row it was.
        ASSERT_TRUE(c.fill(navigation, branch)) << Messages();
        // Compares number, order and exact text. As every row expects at least one child, a branch
        // left empty fails here, although the loop below would then check nothing.
        EXPECT_EQ(tree->Texts(branch.GetItem()), c.children);
        for (TreeItemHandle child : tree->Children(branch.GetItem())) {
            const auto& item = tree->At(child);
            EXPECT_EQ(item.image, c.image);
            EXPECT_EQ(item.selectedImage, c.selectedImage);
            // Placeholder children leave the loop here, because the checks below dereference the
            // node.
            if (!c.nodeClass) {
                EXPECT_EQ(item.data, nullptr);
                continue;
            }
            ASSERT_NE(item.data, nullptr);
            // Compares the class of the actual object, so a node of a class derived from the
            // expected one would fail too.
            EXPECT_EQ(typeid(*item.data), *c.nodeClass);
            EXPECT_EQ(item.data->GetName(), item.text);
            // The node must point back to the very item that holds it.
            EXPECT_EQ(item.data->GetTreeItem().GetItem(), child);
        }
    }
    // Messages pile up over all rows, so this one check covers every fill, including those that
    // end in a placeholder.
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(BranchFillersTest, ValuesComeSortedAndLeadingBlanksOfAssigneesGo) {
    // The rows must be in the table before the fillers run. The second one has an assignee of
    // blanks only, which must give no child.
    Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID, Status, PresentLocation) VALUES "
                         "('a', %ld, 'On Loan', '  Adams'), ('b', %ld, 'Broken', '   ')",
                         ordinaryLocation, ordinaryLocation));
    CTreeItemRef branch = NewBranch();
    ASSERT_EQ(navigation.AddStatusValueNodes(branch, -1), 1);
    // The order ignores case: by character code "in use" would come last, as a small i follows a
    // capital O. "In Use " comes after "in use" because of its trailing blank.
    EXPECT_EQ(tree->Texts(branch.GetItem()), (TextList{"Broken", "in use", "In Use ", "On Loan"}));
    branch = NewBranch();
    // The result is a success value and not a count: it is 1 here for two children and was 1 above
    // for four.
    ASSERT_EQ(navigation.AddAssignedToValueNodes(branch, -1), 1);
    EXPECT_EQ(tree->Texts(branch.GetItem()), (TextList{"Adams", "Smith"}));
}

TEST_F(BranchFillersTest, AChildWithTheIdToSelectIsSelectedAndBecomesTheViewByNode) {
    // The manager has to exist before the fill, as the selected node is read back from it at the
    // end.
    ASSERT_TRUE(navigation.CreateLocationMgr()) << Messages();
    const CTreeItemRef branch = NewBranch();
    // Value and month nodes all have the ID 0.
    ASSERT_TRUE(navigation.AddNotebookTypeNodes(branch, 0));
    // Both notebook types have the ID 0, so the test asks only that one of them is selected, not
    // which. It also guards the lookup below against a null handle.
    ASSERT_NE(tree->caret, nullptr);
    EXPECT_EQ(navigation.GetLocationMgr()->GetViewByNode(), tree->At(tree->caret).data);
}

TEST_F(BranchFillersTest, AnAccountCodeRequestWithoutABranchAddsNothing) {
    // A default ref names neither tree nor item. The filler must return 0 quietly, without a
    // message.
    EXPECT_EQ(navigation.AddAccountCodeValueNodes(CTreeItemRef(), -1), 0);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(BranchFillersTest, TheConditionComboGetsTheListEachTime) {
    ASSERT_TRUE(lookups.LoadConditionList()) << Messages();
    FakeCombo combo;
    EXPECT_EQ(navigation.FillConditionCombo(combo), 1);
    // The second fill adds to the combo without clearing it, so "Good" is there twice. A caller
    // that wants the list once must empty the combo first.
    EXPECT_EQ(navigation.FillConditionCombo(combo), 1);
    EXPECT_EQ(combo.Texts(), (TextList{"Good", "Good"}));
}

} // namespace
} // namespace testing_support
