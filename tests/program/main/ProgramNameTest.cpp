// The program calls itself by one name in every text that names it: the file filters of the
// date-range report, the depreciation report and the import, and the label count dialog, each
// opened by its menu command and clicked as a user does.
#include "windows/depreciation/DepreciationReportDlg.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameCommands.h"
#include "windows/reports/runs/LabelCountDialogs.h"
#include "windows/reports/runs/ReportParameterDialogs.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>

using namespace testing_support;

namespace {

class ProgramNameTest : public RunningProgramTest {};

// Every static text of the window and its children, joined.
wxString StaticTexts(wxWindow& window) {
    wxString texts;
    if (auto* text = dynamic_cast<wxStaticText*>(&window))
        texts += text->GetLabel() + "\n";
    for (wxWindow* child : window.GetChildren())
        texts += StaticTexts(*child);
    return texts;
}

TEST_F(ProgramNameTest, EveryTextThatNamesTheProgramNamesItStowly) {
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    struct Case {
        const char* where;
        int command;
        // What the user does in the dialog the command opens; answers the text that names the program.
        std::function<wxString(wxDialog&)> steps;
    };
    const auto fileFilterAfterClicking = [this](std::vector<int> ids) {
        return [this, ids](wxDialog& dialog) {
            const size_t before = prompts.fileChoices.size();
            for (int id : ids)
                Click(*dialog.FindWindow(id));
            WaitUntil([&] { return prompts.fileChoices.size() > before; });
            const wxString filter = prompts.fileChoices.size() > before ? prompts.fileChoices.back().filter : "";
            dialog.EndModal(wxID_CANCEL);
            return filter;
        };
    };
    const auto staticTexts = [](wxDialog& dialog) {
        const wxString texts = StaticTexts(dialog);
        dialog.EndModal(wxID_CANCEL);
        return texts;
    };
    const Case cases[] = {
        {"date-range report", 33083, fileFilterAfterClicking({CReportDateRangeDlg::IDC_REPORTS_BUTTON})},
        {"depreciation report", 32835,
         fileFilterAfterClicking({CDepreciationReportDlg::IDC_FROM_FILE, CDepreciationReportDlg::IDC_CHOOSE_FILE})},
        {"label count", 33219, staticTexts},
        {"import", 32833,
         [](wxDialog& dialog) {
             auto* chooser = dynamic_cast<wxFileDialog*>(&dialog);
             const wxString filter = chooser ? chooser->GetWildcard() : wxString();
             dialog.EndModal(wxID_CANCEL);
             return filter;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        wxString named;
        bool shown = false;
        WhenModalDialogShown([&](wxDialog& dialog) {
            ASSERT_TRUE(ShowAndActivate(dialog));
            shown = true;
            named = c.steps(dialog);
        });
        frame->GetCommands().Execute(c.command);
        WaitForIdle();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(named.Contains("Stowly")) << named;
        EXPECT_FALSE(named.Contains("Trovella")) << named;
    }
}

} // namespace
