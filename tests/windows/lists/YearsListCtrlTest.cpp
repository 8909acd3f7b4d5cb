// The owner-data item list of the audit pages on a real data file: loading a statement, cells
// read from the record set, heading clicks that sort and keep the selected item selected.
#include "domain/columns/HeaderMgr.h"
#include "windows/lists/YearsListCtrl.h"
#include "records/items/ItemsSet.h"
#include "tests/windows/lists/ListTestSupport.h"
#include "tests/support/FilledFrame.h"

#include <wx/sizer.h>

namespace lists_test {
namespace {

// Checks a list control from the outside, through its row texts, selection and selected record.
// The fixture puts the control in a shown frame with its columns set up, finds the column for
// field code 23, and builds an item query limited to one location. The test is one sequence on a
// single control, so each step starts from the order and selection the step before it left.
constexpr int kDescription = 23;

class YearsListCtrlTest : public ListDataFileTest {
protected:
    CYearsListCtrl* ShowControl() {
        frame = new wxFrame(nullptr, wxID_ANY, "Stowly audit list", wxDefaultPosition, wxSize(760, 300));
        auto* control = new CYearsListCtrl(program);
        EXPECT_TRUE(control->Create(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_SINGLE_SEL));
        control->SetupColumns();
        testing_support::FillFrame(*frame, *control);
        frame->Layout();
        frame->Show();
        Pump();
        return control;
    }
    // Walks the column positions of the control's list type until one matches or the manager
    // returns null, which ends the loop. A missing column gives -1, so the caller must rule that
    // out before using the result as an index.
    int DescriptionColumn() {
        for (int index = 0;; ++index) {
            const CColumnInfo* column = columns.GetHeaderMgr().GetColumnAt(CYearsListCtrl::kListType, index);
            if (!column)
                return -1;
            if (column->GetColumnId() == kDescription)
                return index;
        }
    }
    // The set is only asked for its SELECT text and is not opened here. The result ends inside the
    // WHERE clause, so a caller can narrow it by appending an AND condition.
    wxString ItemStatement() {
        CItemsSet items(Db());
        return items.GetSelectSQL(false) + wxString::Format(" WHERE [Assets].[LocationID] = %ld", ordinaryLocation);
    }
    long SelectedRow(const CYearsListCtrl& control) {
        return control.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    }
};

TEST_F(YearsListCtrlTest, LoadsSortsByHeadingsAndKeepsTheSelectedItem) {
    CYearsListCtrl* control = ShowControl();
    const int description = DescriptionColumn();
    ASSERT_GE(description, 0) << "list type 8 shows the description";
    ASSERT_GT(control->GetColumnCount(), description);

    EXPECT_EQ(control->LoadItems(ItemStatement() + " AND 1 = 0"), 0);
    EXPECT_EQ(control->GetItemCount(), 0);
    ASSERT_NE(control->GetRecordset(), nullptr);
    EXPECT_TRUE(control->GetRecordset()->IsOpen()) << "a statement that selects nothing keeps its set";

    control->LoadItems(ItemStatement());
    ASSERT_EQ(control->GetItemCount(), 3) << Messages();
    // Sorting with nothing selected selects nothing.
    control->SortByColumn(description);
    EXPECT_EQ(control->GetItemText(0, description), "chair");
    EXPECT_EQ(control->GetItemText(1, description), "plain");
    EXPECT_EQ(control->GetItemText(2, description), "pot");
    EXPECT_EQ(SelectedRow(*control), -1);

    // The selected item moves with the order.
    control->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // In ascending order row 2 is "pot"; reversed, it becomes row 0. A selection kept by row
    // number would stay on row 2, which is now "chair", and fail the checks below.
    control->SortByColumn(description);
    EXPECT_EQ(control->GetItemText(0, description), "pot") << "a second click reverses the order";
    EXPECT_EQ(SelectedRow(*control), 0);
    std::unique_ptr<CItemsSet> selected = control->GetSelectedRowRecord();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetID(), pot);
    // Cells read backwards and forwards from the row read last.
    EXPECT_EQ(control->GetItemText(2, description), "chair");
    EXPECT_EQ(control->GetItemText(1, description), "plain");
    Pump();
    testing_support::SaveClientAreaPng(*frame, "list-audit-items.png");
}

} // namespace
} // namespace lists_test
