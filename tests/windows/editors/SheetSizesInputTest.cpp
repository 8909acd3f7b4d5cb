// The record editors' sheets driven by real clicks on their tabs: each sheet keeps the size it
// opened with while the user goes from page to page, and every tab is in sight without the
// notebook's scroll arrows.
#include "windows/editors/CategorySheet.h"
#include "windows/editors/EmployeeSheet.h"
#include "windows/editors/LocationSheet.h"
#include "windows/editors/RoomSheet.h"
#include "windows/editors/VehicleSheet.h"
#include "platform/ui/StringTable.h"
#include "tests/windows/editors/EditorTestSupport.h"
#include "tests/support/gui/UiInput.h"

#include <functional>
#include <memory>
#include <wx/notebook.h>

using namespace editors_test;

namespace {

// Opens each record editor's property sheet as a modal dialog, clicks its tabs from last to first
// and notes every tab that has no visible rectangle, does not come forward or leaves the sheet at
// another size. A table of named factories supplies the sheets, so one loop serves them all.
// Deviations are gathered as text and judged after the modal run, so one run can report several
// bad tabs of a sheet.
class SheetSizesTest : public EditorDataFileTest {};

struct SheetCase {
    const char* name;
    // A factory rather than a finished sheet, so each sheet is built only when its turn in the
    // loop comes.
    std::function<std::unique_ptr<COrvanePropertySheet>()> make;
};

} // namespace

TEST_F(SheetSizesTest, SheetsKeepTheirSizeFromTabToTabWithEveryTabInSight) {
    const SheetCase cases[] = {
        {"location",
         [] {
             return std::make_unique<CLocationSheet>(LoadStringResource(CLocationSheet::IDS_NEW_LOCATION),
                                                     static_cast<CLocationTableSet*>(nullptr));
         }},
        {"room",
         [this] {
             auto sheet = std::make_unique<CRoomSheet>("Add Room", static_cast<CRoomsSet*>(nullptr));
             // The location key comes from the fixture, which is why this factory captures this.
             sheet->SetTargetLocationID(ordinaryLocation);
             return sheet;
         }},
        {"category",
         [] {
             return std::make_unique<CCategorySheet>(LoadStringResource(CCategorySheet::IDS_ADD_CATEGORY),
                                                     static_cast<CCategoriesSet*>(nullptr));
         }},
        {"employee",
         [] {
             return std::make_unique<CEmployeeSheet>("New Beneficiary Record",
                                                     static_cast<CEmployeesSet*>(nullptr));
         }},
        {"vehicle",
         [] { return std::make_unique<CVehicleSheet>("New Vehicle", static_cast<CVehicleSet*>(nullptr)); }},
    };
    for (const SheetCase& c : cases) {
        std::unique_ptr<COrvanePropertySheet> sheet = c.make();
        std::vector<wxString> changes;
        int pages = 0;
        RunModalSteps(*sheet, [&] {
            EXPECT_TRUE(testing_support::ShowAndActivate(*sheet)) << c.name;
            auto* book = dynamic_cast<wxNotebook*>(sheet->GetBookCtrl());
            // A failed ASSERT_NE leaves only this lambda. The page count is then still 0, so the
            // check after the modal run fails too.
            ASSERT_NE(book, nullptr);
            pages = sheet->GetPageCount();
            const wxSize opened = sheet->GetSize();
            // Counting down ends on index 0, so the screenshot below shows the first page. With
            // three pages the clicks go 2, 1, 0.
            for (int index = pages - 1; index >= 0; --index) {
                const wxRect tab = testing_support::ScreenRectOfTab(*book, index);
                if (tab.IsEmpty()) {
                    changes.push_back(wxString::Format("tab %d out of sight", index));
                    continue;
                }
                // The rectangle is in screen coordinates. A tab at (200, 100) of 60x20 is clicked
                // at its middle, (230, 110), converted to the sheet's client area.
                testing_support::ClickAt(*sheet,
                                         sheet->ScreenToClient(tab.GetPosition() + tab.GetSize() / 2));
                if (sheet->GetActiveIndex() != index)
                    changes.push_back(wxString::Format("tab %d not shown", index));
                // Compared with the opening size, not the previous page's, so small steps cannot
                // add up unnoticed.
                if (sheet->GetSize() != opened)
                    changes.push_back(wxString::Format("tab %d: %dx%d to %dx%d", index, opened.x, opened.y,
                                                       sheet->GetSize().x, sheet->GetSize().y));
            }
            SaveScreenshot(*sheet, wxString::Format("%s-sheet-first-tab.png", c.name));
            Press(*sheet, wxID_CANCEL);
        });
        EXPECT_GT(pages, 1) << c.name;
        EXPECT_TRUE(changes.empty()) << c.name << ": "
                                     << wxJoin(wxArrayString(changes.size(), changes.data()), ';');
    }
}
