// Tools > "Output Number of Labels..." in the running program, chosen by the keys a user presses:
// the count typed into its dialog, the shipped return-address project chosen, and the labels
// printed to a PDF file whose text a reader checks.
#include "program/services/ProgramServices.h"
#include "tests/support/PdfTools.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/gui/PopupMenuChoice.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/reports/runs/LabelCountDialogs.h"

#include "platform/reportlib/ReportHooks.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/ui/wx/CommandIds.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

using namespace testing_support;

namespace {

// The report engine's windows as a user answers them: the project chosen in the file prompt is
// `project`, and the print options send the pages to the PDF file `file`.
class ChosenProjectToPdf : public reportlib::IReportUi {
public:
    ChosenProjectToPdf() { reportlib::SetReportUi(this); }
    ~ChosenProjectToPdf() override { reportlib::SetReportUi(nullptr); }
    int PrintOptionsDialog(int, void*, const wxString&, reportlib::PrintChoices& choices) override {
        choices.target = "PDF";
        choices.file = file;
        return reportlib::kOk;
    }
    int ShowPreview(int, const wxString&, const reportlib::PreviewPages&, void*) override {
        return reportlib::kOk;
    }
    int RunDesigner(int, void*, const wxString&, int, const wxString&) override { return reportlib::kOk; }
    int SelectProjectFile(int, void*, const wxString&, int, wxString& path) override {
        offered = path;
        path = project;
        return reportlib::kOk;
    }
    wxString project, file, offered;
};

size_t Occurrences(const std::string& text, const std::string& word) {
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

class NumberedLabelsInputTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        RawFile file(dataFile);
        file.Exec("DELETE FROM CompanyInfo");
        file.Exec("INSERT INTO CompanyInfo (CompanyName, Address1, City, PostalCode) VALUES "
                  "('Harbor Supply', '12 Quay Road', 'Portville', '40917')");
    }

    // Tools > Output Number of Labels... by Alt+T, the walk to the entry and Return; the count
    // dialog then gets `count` typed into its field and a click on OK.
    void PrintNumberedLabels(const wxString& count) {
        WhenModalDialogShown([&](wxDialog& shown) {
            ASSERT_TRUE(ShowAndActivate(shown));
            auto* dialog = dynamic_cast<CNumberLabelsDlg*>(&shown);
            ASSERT_NE(dialog, nullptr) << shown.GetTitle();
            auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CNumberCountDlg::IDC_COUNT));
            ASSERT_NE(field, nullptr);
            ClickAt(*field, wxPoint(8, field->GetSize().y / 2));
            field->SetFocus();
            WaitForIdle();
            field->SelectAll();
            TypeText(count);
            ASSERT_TRUE(WaitUntil([&] { return field->GetValue() == count; })) << field->GetValue();
            SaveScreenshot(*dialog, "numbered-labels-count.png");
            Click(*dialog->FindWindow(wxID_OK));
        });
        MenuBarChoice choice(*frame, command_ids::ToToolkit(33219));
        frame->UpdateCommandStates();
        MenuBarChoice::OpenMenu('T');
        ASSERT_TRUE(
            WaitUntil([&] { return choice.Seen() && choice.Presses() > 0; }, std::chrono::seconds(5)));
        WaitForIdle();
    }
};

// The labels carry the company's return address, as many as the user asked for, on a sheet of
// thirty: seven labels fill two rows and a third begun.
TEST_F(NumberedLabelsInputTest, TheCountTypedPrintsThatManyReturnAddressLabels) {
    // The report feed's label fields among them, as the program's main installs them.
    const CProgramServices services;
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    ChosenProjectToPdf ui;
    ui.project = wxFileName(app->GetReportsFolder(), "ReturnAddress.lbl").GetFullPath();
    ui.file = dir.File("labels.pdf");
    ASSERT_TRUE(wxFileExists(ui.project)) << "the project ships with the program";

    PrintNumberedLabels("7");
    ASSERT_TRUE(WaitUntil([&] { return wxFileExists(ui.file); }, std::chrono::seconds(20)))
        << prompts.JoinedMessageTexts();
    WaitForIdle();
    EXPECT_TRUE(ui.offered.EndsWith(".lbl")) << ui.offered;
    EXPECT_EQ(PdfPageCount(ui.file), 1);
    const std::string text = PdfText(ui.file);
    for (const char* line : {"Harbor Supply", "12 Quay Road", "Portville", "40917"})
        EXPECT_EQ(Occurrences(text, line), 7u) << line << "\n" << text;
    EXPECT_TRUE(prompts.messages.empty()) << prompts.JoinedMessageTexts();

    // The labels fill the sheet's rows from the top left: the third row holds one label.
    const std::vector<PdfWord> words = PdfWords(ui.file);
    std::vector<double> rows;
    for (const PdfWord& word : words)
        if (word.text == "Harbor")
            rows.push_back(word.top);
    ASSERT_EQ(rows.size(), 7u);
    std::sort(rows.begin(), rows.end());
    EXPECT_NEAR(rows[0], rows[2], 0.5);
    EXPECT_NEAR(rows[3], rows[5], 0.5);
    EXPECT_GT(rows[3], rows[2] + 50);
    EXPECT_GT(rows[6], rows[5] + 50);
    EXPECT_TRUE(RenderPdfPage(ui.file, 1, 60, wxString(STOWLY_SCREENSHOT_DIR) + "/numbered-labels-page.png"));
}

} // namespace
