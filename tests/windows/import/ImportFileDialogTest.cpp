// File > Import's file dialog driven by real clicks and keys: the desktop's file chooser with
// the options below it, a path typed into its location entry, and the choice it hands on.
#include "windows/import/ImportCommand.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/UiInput.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <functional>
#include <optional>

namespace {

using namespace testing_support;
using import_wx::ImportFileChoice;

// The first window under `parent` of type T for which `match` holds, or null.
template <typename T> T* FindChild(wxWindow& parent, const std::function<bool(T&)>& match) {
    for (wxWindow* child : parent.GetChildren()) {
        if (auto* found = dynamic_cast<T*>(child); found && match(*found))
            return found;
        if (T* below = FindChild<T>(*child, match))
            return below;
    }
    return nullptr;
}

// A control of the options by the label the user reads.
template <typename T> T* FindLabelled(wxWindow& parent, const wxString& label) {
    return FindChild<T>(parent, [&](T& control) { return control.GetLabelText() == label; });
}

// Ends the dialog when the steps stop early on a failed assertion, so that the test goes on.
struct EndsModal {
    wxDialog& dialog;
    ~EndsModal() {
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    }
};

class ImportFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dialog's owner, as the main window is; it is also the program's top window.
        frame = new wxFrame(nullptr, wxID_ANY, "Stowly");
        frame->Show();
        path = dir.File("items.txt");
        wxFile(path, wxFile::write).Write(wxString("Asset #;Description\nT-1;Teapot\n"));
    }
    void TearDown() override { frame->Destroy(); }

    // Opens the dialog and runs `steps` in it once it is shown and has the keyboard.
    std::optional<ImportFileChoice> RunDialog(const std::function<void(wxFileDialog&)>& steps) {
        bool ran = false;
        WhenModalDialogShown([&](wxDialog& shown) {
            EndsModal guard{shown};
            ran = true;
            auto* chooser = dynamic_cast<wxFileDialog*>(&shown);
            ASSERT_NE(chooser, nullptr) << "the file dialog";
            ASSERT_TRUE(ShowAndActivate(*chooser)) << "the file dialog has the keyboard";
            steps(*chooser);
        });
        ImportFileChoice choice;
        const bool chosen = import_wx::RunImportFileDialog(frame, choice);
        EXPECT_TRUE(ran);
        if (!chosen)
            return std::nullopt;
        return choice;
    }

    TempDir dir;
    wxFrame* frame = nullptr;
    wxString path;
};

// The options a user sets by clicks reach the choice with the typed path.
TEST_F(ImportFileDialogTest, OptionsSetByClicksComeWithTheTypedPath) {
    struct Case {
        const char* separator; // the radio button's label
        const char* otherText; // typed into the box beside "Other:"
        bool uncheckHeadings;
        const char* expectedSeparator;
        const char* screenshot;
    } cases[] = {
        {"Semicolon", "", true, ";", "import_file_dialog.png"},
        // The character typed into the box beside "Other:" is the separator.
        {"Other:", "|", false, "|", nullptr},
        {"Tab", "", true, "\t", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator);
        const auto choice = RunDialog([&](wxFileDialog& dialog) {
            wxWindow* options = dialog.GetExtraControl();
            ASSERT_NE(options, nullptr);
            ASSERT_TRUE(WaitUntil([&] { return options->IsShownOnScreen(); }));
            auto* separator = FindLabelled<wxRadioButton>(*options, c.separator);
            auto* headings = FindLabelled<wxCheckBox>(*options, "First Row contains column headings");
            auto* otherText = FindChild<wxTextCtrl>(*options, [](wxTextCtrl&) { return true; });
            ASSERT_NE(separator, nullptr);
            ASSERT_NE(headings, nullptr);
            ASSERT_NE(otherText, nullptr);
            EXPECT_TRUE(headings->GetValue()) << "headings are expected unless the user says otherwise";

            Click(*separator);
            EXPECT_TRUE(separator->GetValue());
            if (*c.otherText) {
                Click(*otherText);
                TypeText(c.otherText);
                EXPECT_EQ(otherText->GetValue(), c.otherText);
            }
            if (c.uncheckHeadings) {
                Click(*headings);
                EXPECT_FALSE(headings->GetValue());
            }
            ASSERT_TRUE(TypeFileDialogLocation(dialog, path));
            if (c.screenshot)
                SavePng(ScreenImage(ScreenRectOfNativeWindow(dialog)), c.screenshot);
            PressKey(WXK_RETURN);
            EXPECT_TRUE(WaitUntil([&] { return !dialog.IsModal(); })) << "Return opens the typed file";
        });
        ASSERT_TRUE(choice.has_value()) << "the dialog ended with OK";
        EXPECT_EQ(choice->path, path);
        EXPECT_EQ(choice->separator, c.expectedSeparator);
        EXPECT_EQ(choice->headerRow, !c.uncheckHeadings);
    }
}

// Escape closes the dialog with no choice, whatever options the user set; with a path typed, the
// first Escape only leaves the chooser's location entry, as the chooser does.
TEST_F(ImportFileDialogTest, EscapeCancels) {
    struct Case {
        bool typePath;
        int escapes;
    } cases[] = {{false, 1}, {true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typePath ? "path typed" : "no path");
        const auto choice = RunDialog([&](wxFileDialog& dialog) {
            wxWindow* options = dialog.GetExtraControl();
            ASSERT_NE(options, nullptr);
            ASSERT_TRUE(WaitUntil([&] { return options->IsShownOnScreen(); }));
            auto* semicolon = FindLabelled<wxRadioButton>(*options, "Semicolon");
            ASSERT_NE(semicolon, nullptr);
            Click(*semicolon);
            if (c.typePath) {
                ASSERT_TRUE(TypeFileDialogLocation(dialog, path));
            }
            for (int press = 0; press < c.escapes; ++press)
                PressKey(WXK_ESCAPE);
            EXPECT_TRUE(WaitUntil([&] { return !dialog.IsModal(); })) << "Escape closes the dialog";
        });
        EXPECT_FALSE(choice.has_value());
    }
}

} // namespace
