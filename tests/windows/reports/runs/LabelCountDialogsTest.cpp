// The Label Setup dialog and the count dialogs of numbered labels and file cards, driven the way
// a user's typing and clicks reach them, with the runs they start.
#include "windows/reports/runs/LabelCountDialogs.h"
#include "core/app/AppCore.h"
#include "document/reports/runs/LabelRuns.h"

#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLib.h"
#include "tests/support/HandlerClicks.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/reports/WindowlessLabelRunHost.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

using namespace reportlib;
using testing_support::SaveScreenshot;
using testing_support::SendButtonClick;

// Each round first dispatches the pending events and then runs the idle handlers, which may queue
// more events, hence several rounds. Passing true makes a Yield inside another Yield return
// quietly, where it would otherwise assert.
void Pump(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}

// Gives null when the window has no child with this id or the child is no wxTextCtrl. The callers
// use the result unchecked, so pass only ids of text controls the dialog has.
wxTextCtrl* Edit(wxWindow& window, int id) {
    return dynamic_cast<wxTextCtrl*>(window.FindWindow(id));
}

// Answers the library's windows: the project chosen, the preview as the target.
class ChoosingUi : public IReportUi {
public:
    // The library reaches this object through one global pointer, so only one may be registered at
    // a time, and the destructor clears the pointer before the object is gone.
    ChoosingUi() { SetReportUi(this); }
    ~ChoosingUi() override { SetReportUi(nullptr); }
    int PrintOptionsDialog(int, void*, const wxString&, PrintChoices& choices) override {
        // Labels are counted in ShowPreview, so the run has to go to the preview and not to a
        // printer.
        choices.target = "PRV";
        return kOk;
    }
    int ShowPreview(int, const wxString&, const PreviewPages& pages, void*) override {
        for (const auto& page : pages)
            labels += int(page.Texts().size());
        return kOk;
    }
    int RunDesigner(int, void*, const wxString&, int, const wxString&) override { return kOk; }
    int SelectProjectFile(int, void*, const wxString&, int type, wxString& path) override {
        ++choices;
        // Only the exact type 1 gets the label project; every other value gets the card project.
        path = type == 1 ? labelProject : cardProject;
        return kOk;
    }
    wxString labelProject, cardProject;
    int choices = 0;
    int labels = 0;
};

// Supplies the one field the test projects print. The definers for records stay empty because the
// numbered runs here take no record from the data file.
class Counting : public ILabelFieldDefiner {
public:
    Counting() { SetLabelFieldDefiner(this); }
    ~Counting() override { SetLabelFieldDefiner(nullptr); }
    void DefineLabelDesignFields(int job) override { DefineField(job, "Label.No", ""); }
    void DefineItemLabelFields(int, CItemsSet&) override {}
    void DefineVehicleLabelFields(int, CVehicleSet&) override {}
    void DefineLocationLabelFields(int, CLocationTableSet&) override {}
    void DefineCategoryLabelFields(int, CCategoriesSet&) override {}
    void DefineEmployeeLabelFields(int, CEmployeesSet&) override {}
    void DefineItemBarcodeLabelFields(int, const wxString&) override {}
    void DefineNoRecordLabelFields(int job) override {
        // The number is raised before it is used, so with n at 0 the first label reads 1 and the
        // next 2.
        DefineField(job, "Label.No", wxString::Format("%d", ++n));
    }
    int n = 0;
};

class LabelCountDialogsTest : public testing_support::ProgramDataFileTest {
protected:
    void SetUp() override {
        testing_support::ProgramDataFileTest::SetUp();
        core.SaveReportsDirectory(dir.Path());
        ui.labelProject = Write("Numbers.lbl", ProjectType::Label);
        ui.cardProject = Write("Numbers.crd", ProjectType::Card);
    }
    // Writes a project whose single text object has one paragraph showing Label.No, which is what
    // lets ChoosingUi count labels by counting texts. A failed write fails the test, but the path
    // is still returned.
    wxString Write(const wxString& name, ProjectType type) {
        Project project = NewProject(type);
        auto text = MakeObject("Text");
        text->SetProperty("Position.Width", "50000");
        text->SetProperty("Position.Height", "8000");
        auto paragraph = MakeObject("Paragraph");
        // An expression and not literal text: unquoted, it names the field that Counting defines.
        paragraph->SetProperty("Contents", "Label.No");
        text->Member("Paragraphs")->items.push_back(std::move(paragraph));
        project.root->Member("Objects")->items.push_back(std::move(text));
        wxString error;
        EXPECT_TRUE(WriteProjectFile(dir.File(name), project, error)) << error;
        return dir.File(name);
    }
    // Members are destroyed in reverse order, so runs goes first, while the host, the field
    // definer and the library windows it works with still exist.
    ChoosingUi ui;
    Counting fields;
    testing_support::WindowlessLabelRunHost host;
    CLabelCardRuns runs{program, host};
};

TEST_F(LabelCountDialogsTest, LabelSetupOpensAtTheFirstLabelAndRefusesNoNumber) {
    CLabelSetupDlg dialog;
    wxString row, column;
    bool refusedStillOpen = false;
    unsigned fonts = 0;
    wxArrayString sizes, styles;
    wxString firstDescription, secondDescription;
    // Queued now and run by the event loop of DoModal, when the dialog is already showing. The
    // values are kept in locals and checked after the dialog has closed.
    dialog.CallAfter([&] {
        // The font, size and style lists are filled; a style shows its description.
        fonts = dynamic_cast<wxChoice*>(dialog.FindWindow(CLabelSetupDlg::IDC_FONT_TYPE))->GetCount();
        sizes = dynamic_cast<wxComboBox*>(dialog.FindWindow(CLabelSetupDlg::IDC_FONT_SIZE))->GetStrings();
        auto* style = dynamic_cast<wxChoice*>(dialog.FindWindow(CLabelSetupDlg::IDC_LABEL_STYLE));
        styles = style->GetStrings();
        firstDescription = Edit(dialog, CLabelSetupDlg::IDC_DESCRIPTION)->GetValue();
        style->SetSelection(1);
        // SetSelection sends no event, so the choice event a user's pick would cause is built and
        // sent by hand; without it the description would not follow the style.
        wxCommandEvent chosen(wxEVT_CHOICE, CLabelSetupDlg::IDC_LABEL_STYLE);
        chosen.SetEventObject(style);
        chosen.SetInt(1);
        style->ProcessWindowEvent(chosen);
        secondDescription = Edit(dialog, CLabelSetupDlg::IDC_DESCRIPTION)->GetValue();
        row = Edit(dialog, CLabelSetupDlg::IDC_START_ROW)->GetValue();
        column = Edit(dialog, CLabelSetupDlg::IDC_START_COLUMN)->GetValue();
        SaveScreenshot(dialog, "label-setup.png");
        // Not a number, so this OK must leave the dialog open and show the one message counted
        // below. The second OK, with 3 and 2, closes it.
        Edit(dialog, CLabelSetupDlg::IDC_START_ROW)->ChangeValue("second");
        SendButtonClick(dialog, wxID_OK);
        Pump(1);
        refusedStillOpen = dialog.IsShown();
        Edit(dialog, CLabelSetupDlg::IDC_START_ROW)->ChangeValue("3");
        Edit(dialog, CLabelSetupDlg::IDC_START_COLUMN)->ChangeValue("2");
        SendButtonClick(dialog, wxID_OK);
    });
    EXPECT_EQ(dialog.DoModal(), wxID_OK);
    EXPECT_EQ(row, "1");
    EXPECT_EQ(column, "1");
    EXPECT_TRUE(refusedStillOpen);
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(dialog.m_nStartRow, 3);
    EXPECT_EQ(dialog.m_nStartColumn, 2);
    EXPECT_GT(fonts, 0u);
    EXPECT_EQ(wxJoin(sizes, ','), "6,8,9,10,11,12,14,16,18,20,22");
    EXPECT_EQ(styles.size(), 3u);
    EXPECT_TRUE(firstDescription.Contains("30 labels")) << firstDescription;
    EXPECT_TRUE(secondDescription.Contains("10 labels")) << secondDescription;
}

TEST_F(LabelCountDialogsTest, CancelInLabelSetupPrintsNothing) {
    // The dialog does not exist yet, as the command creates it. The call is therefore queued on
    // the application and looks the dialog up by its type among the top-level windows.
    wxTheApp->CallAfter([] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CLabelSetupDlg*>(window))
                SendButtonClick(*dialog, wxID_CANCEL);
    });
    RunOutputLabelsFromPositionCommand(runs, nullptr);
    // No project was asked for, so the cancel ended the command before the run began.
    EXPECT_EQ(ui.choices, 0);
}

struct CountCase {
    const char* typed;
    int labels;
};

TEST_F(LabelCountDialogsTest, TheTypedCountOfLabelsIsPrinted) {
    // Leading digits count and the rest is dropped, so "12abc" gives 12; leading blanks are
    // skipped. Empty text, zero and a negative number print nothing.
    const CountCase cases[] = {{"12abc", 12}, {"  3", 3}, {"", 0}, {"0", 0}, {"-2", 0}};
    bool first = true;
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Both counters outlive a run. Without the reset the second case would see 12 + 3 = 15
        // labels, numbered from 13.
        ui.labels = 0;
        fields.n = 0;
        // Must be queued before the command, which does not return until its dialog is closed.
        // That also keeps the captured case valid, since the call runs within the same pass of the
        // loop.
        wxTheApp->CallAfter([&, first] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<CNumberLabelsDlg*>(window)) {
                    if (first)
                        SaveScreenshot(*dialog, "number-of-labels.png");
                    Edit(*dialog, CNumberCountDlg::IDC_COUNT)->ChangeValue(c.typed);
                    SendButtonClick(*dialog, wxID_OK);
                }
        });
        RunNumberedLabelsCommand(runs, nullptr);
        EXPECT_EQ(ui.labels, c.labels);
        first = false;
    }
}

TEST_F(LabelCountDialogsTest, TheTypedCountOfFileCardsIsPrintedOnePerPage) {
    wxString title;
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CNumberFileCardsDlg*>(window)) {
                // Copied here because the dialog is gone by the time the command returns.
                title = dialog->GetTitle();
                SaveScreenshot(*dialog, "number-of-file-cards.png");
                Edit(*dialog, CNumberCountDlg::IDC_COUNT)->ChangeValue("2");
                SendButtonClick(*dialog, wxID_OK);
            }
    });
    RunNumberedFileCardsCommand(runs, nullptr);
    EXPECT_EQ(title, "Print Number of File Cards");
    EXPECT_EQ(ui.labels, 2);
}

} // namespace
