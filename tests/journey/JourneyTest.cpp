// A new user's first session with the program, by keys and clicks only: the program starts as
// the run script starts it on a fresh home folder; the user adds a location and a room, adds
// items by typing, edits one, drags one to another location, deletes one, prints and exports
// the list, quits and starts again. Screenshots of each step go into build/screenshots/.
#include "program/services/ProgramServices.h"
#include "windows/details/DetailsHtmlView.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/CollFolderTree.h"
#include "windows/mainframe/DetailPane.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/printing/jobs/DesktopPrinters.h"
#include "windows/printing/jobs/RunPrintData.h"
#include "tests/support/PdfTools.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/PdfPrintTarget.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/gtk/print.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

using namespace testing_support;

namespace {

constexpr int kTotalCostId = 1035;
const wxString kDeletedItems = "Deleted Items";

class JourneyTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        services = std::make_unique<CProgramServices>();
    }

    // The program's own services around the application object, as its main installs them.
    std::unique_ptr<CProgramServices> services;

    // The node of the Locations tree with that label (under the node labelled `parent` when
    // one is given), or an invalid id.
    wxTreeItemId LocationNode(const wxString& label, const wxString& parent = wxString()) {
        CCollFolderTree& tree = *frame->GetLocationsTree();
        for (wxTreeItemId item = tree.GetRootItem(); item.IsOk(); item = Next(tree, item))
            if (tree.GetItemText(item) == label &&
                (parent.empty() || tree.GetItemText(tree.GetItemParent(item)) == parent))
                return item;
        return {};
    }

    // The shown top-level window other than the main window (the modeless item sheet).
    wxTopLevelWindow* OtherShownWindow() {
        for (wxWindow* window : wxTopLevelWindows)
            if (window != frame && window->IsShownOnScreen())
                if (auto* shown = dynamic_cast<wxTopLevelWindow*>(window))
                    return shown;
        return nullptr;
    }

    void AddItemByTyping(const wxString& description, const wxString& cost, const wxString& screenshot) {
        PressKey('N', wxMOD_CONTROL);
        wxTopLevelWindow* sheet = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (sheet = OtherShownWindow()) != nullptr; }));
        ASSERT_TRUE(ShowAndActivate(*sheet));
        TypeText(description);
        wxWindow* totalCost = sheet->FindWindow(kTotalCostId);
        ASSERT_NE(totalCost, nullptr);
        Click(*totalCost);
        TypeText(cost);
        SaveClientAreaPng(*sheet, screenshot);
        Click(*sheet->FindWindow(wxID_OK));
        ASSERT_TRUE(WaitUntil([&] { return OtherShownWindow() == nullptr; }));
        ASSERT_TRUE(ShowAndActivate(*frame));
    }

    void ClickOnNode(const wxString& label, const wxString& parent = wxString()) {
        CCollFolderTree& tree = *frame->GetLocationsTree();
        const wxTreeItemId node = LocationNode(label, parent);
        ASSERT_TRUE(node.IsOk()) << label;
        tree.EnsureVisible(node);
        const wxRect rect = ScreenRectOfTreeItem(tree, node);
        ClickAt(tree, tree.ScreenToClient(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2)));
        EXPECT_TRUE(WaitUntil([&] { return tree.GetSelection() == node; })) << label;
    }

    // The row whose cells show that text, or -1.
    static long RowOf(wxListCtrl& list, const wxString& text) {
        for (long row = 0; row < list.GetItemCount(); ++row)
            for (int column = 0; column < list.GetColumnCount(); ++column)
                if (list.GetItemText(row, column) == text)
                    return row;
        return -1;
    }

    static wxPoint InRow(wxListCtrl& list, long row) {
        wxRect rect;
        list.GetItemRect(row, rect, wxLIST_RECT_BOUNDS);
        return wxPoint(rect.x + 20, rect.y + rect.height / 2);
    }
    static void ClickOnRow(wxListCtrl& list, long row) { ClickAt(list, InRow(list, row)); }
    static void DoubleClickOnRow(wxListCtrl& list, long row) { DoubleClickAt(list, InRow(list, row)); }

    // The run's printer is GTK's file printer writing a PDF to `path`, as after the user chose
    // it once; only GTK's file backend is asked for printers.
    static void UseFilePrinter(const wxString& path) {
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
        wxPrintData& data = printing::RunPrintData();
        for (const printing::DesktopPrinter& printer : printing::ListDesktopPrinters())
            if (printer.isVirtual)
                data.SetPrinterName(printer.name);
        SetPdfOutputFile(data, path);
    }

    static wxTreeItemId Next(wxTreeCtrl& tree, wxTreeItemId item) {
        wxTreeItemIdValue cookie;
        if (tree.ItemHasChildren(item))
            if (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk())
                return child;
        while (item.IsOk()) {
            if (wxTreeItemId sibling = tree.GetNextSibling(item); sibling.IsOk())
                return sibling;
            item = tree.GetItemParent(item);
        }
        return {};
    }
};

TEST_F(JourneyTest, ANewUsersFirstSession) {
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));

    // File > New Location..., typed "Garage", Enter.
    wxString title;
    WhenModalDialogShown([&](wxDialog& dialog) {
        title = dialog.GetTitle();
        SaveClientAreaPng(dialog, "journey-01-new-location.png");
        TypeText("Garage");
        // Enter presses the default button, OK.
        PressKey(WXK_RETURN);
    });
    PressKey('F', wxMOD_ALT);
    PressKey('L');
    WaitForIdle();
    EXPECT_FALSE(title.empty());
    ASSERT_TRUE(WaitUntil([&] { return LocationNode("Garage").IsOk(); }));
    SaveClientAreaPng(*frame, "journey-02-location-added.png");

    // A second location, "Attic", the same way; then Garage selected again by a click.
    WhenModalDialogShown([&](wxDialog&) {
        TypeText("Attic");
        PressKey(WXK_RETURN);
    });
    PressKey('F', wxMOD_ALT);
    PressKey('L');
    ASSERT_TRUE(WaitUntil([&] { return LocationNode("Attic").IsOk(); }));
    ClickOnNode("Garage");

    // Ctrl+R adds a room to the selected location.
    WhenModalDialogShown([&](wxDialog& dialog) {
        SaveClientAreaPng(dialog, "journey-03-new-room.png");
        TypeText("Workbench");
        PressKey(WXK_RETURN);
    });
    PressKey('R', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return LocationNode("Workbench").IsOk(); }));

    // Two items through Ctrl+N, typed: the description, a click into Total Cost, its amount, OK.
    AddItemByTyping("Cordless Drill", "129.50", "journey-04-item-sheet.png");
    AddItemByTyping("Step Ladder", "80.00", "journey-05-second-item.png");
    CTesselListView& list = *frame->GetListView();
    ASSERT_TRUE(WaitUntil([&] { return list.GetItemCount() == 2; })) << list.GetItemCount();
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "2 Items");
    SaveClientAreaPng(*frame, "journey-06-two-items.png");

    // A double click on the drill's row opens it; its cost changes; the detail page follows.
    const long drill = RowOf(list, "Cordless Drill");
    ASSERT_GE(drill, 0);
    ClickOnRow(list, drill);
    DoubleClickOnRow(list, drill);
    wxTopLevelWindow* sheet = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (sheet = OtherShownWindow()) != nullptr; }));
    ASSERT_TRUE(ShowAndActivate(*sheet));
    Click(*sheet->FindWindow(kTotalCostId));
    PressKey('A', wxMOD_CONTROL);
    TypeText("149.00");
    Click(*sheet->FindWindow(wxID_OK));
    ASSERT_TRUE(WaitUntil([&] { return OtherShownWindow() == nullptr; }));
    ASSERT_TRUE(ShowAndActivate(*frame));
    details::CDetailsHtmlView& details = *frame->GetDetailPane()->GetView();
    EXPECT_TRUE(WaitUntil([&] { return details.ToText().Contains("149.00"); })) << details.ToText();
    SaveClientAreaPng(*frame, "journey-07-edited.png");

    // The ladder's row dragged onto "Attic" moves it there.
    const long ladder = RowOf(list, "Step Ladder");
    ASSERT_GE(ladder, 0);
    const wxRect from = ScreenRectOfListRow(list, ladder);
    CCollFolderTree& tree = *frame->GetLocationsTree();
    const wxRect to = ScreenRectOfTreeItem(tree, LocationNode("Attic"));
    DragAndDrop(from.GetPosition() + wxSize(20, from.height / 2),
                to.GetPosition() + wxSize(10, to.height / 2));
    EXPECT_TRUE(WaitUntil([&] { return list.GetItemCount() == 1; })) << list.GetItemCount();
    ClickOnNode("Attic");
    EXPECT_TRUE(WaitUntil([&] { return RowOf(list, "Step Ladder") >= 0; }));
    EXPECT_EQ(list.GetItemCount(), 1);
    SaveClientAreaPng(*frame, "journey-08-dragged.png");

    // Back in the Garage's Workbench (the ladder went into a room of that name in the Attic),
    // the drill deleted with the Delete key from the list: the question counts the selected
    // rows, and the item waits in the deleted-items location.
    ClickOnNode("Workbench", "Garage");
    ASSERT_TRUE(WaitUntil([&] { return RowOf(list, "Cordless Drill") >= 0; }));
    ClickOnRow(list, RowOf(list, "Cordless Drill"));
    prompts.messages.clear();
    PressKey(WXK_DELETE);
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.front().text, "Are you sure you want to delete '1 Items'?");
    EXPECT_TRUE(WaitUntil([&] { return list.GetItemCount() == 0; }));
    ASSERT_TRUE(LocationNode(kDeletedItems).IsOk());
    ClickOnNode(kDeletedItems);
    EXPECT_TRUE(WaitUntil([&] { return RowOf(list, "Cordless Drill") >= 0; }));
    SaveClientAreaPng(*frame, "journey-09-deleted.png");

    // The Attic's list exported by File > Export... to a CSV file typed into the dialog.
    ClickOnNode("Attic");
    ASSERT_TRUE(WaitUntil([&] { return RowOf(list, "Step Ladder") >= 0; }));
    const wxString csv = dir.File("attic.csv");
    WhenModalDialogShown([&](wxDialog& dialog) {
        SaveClientAreaPng(dialog, "journey-10-export.png");
        PressKey('A', wxMOD_CONTROL);
        TypeText(csv);
        PressKey(WXK_RETURN);
    });
    PressKey('F', wxMOD_ALT);
    PressKey('O');
    ASSERT_TRUE(WaitUntil([&] { return wxFileExists(csv); })) << csv;
    wxString exported;
    wxFile(csv).ReadAll(&exported);
    EXPECT_TRUE(exported.Contains("Step Ladder")) << exported;

    // Reporting > Output Options over the Attic's list opens the new-report wizard; Enter prints
    // the report of its chosen fields, the report's print options go to GTK's file printer by
    // Enter, and the PDF holds the ladder's row. The wizard stays open until Close.
    const wxString pdf = dir.File("attic.pdf");
    UseFilePrinter(pdf);
    wxDialog* wizard = nullptr;
    bool optionsAnswered = false, wizardClosed = false;
    const auto shownModal = [](wxDialog* other) -> wxDialog* {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window);
                dialog && dialog != other && dialog->IsModal() && dialog->IsShownOnScreen())
                return dialog;
        return nullptr;
    };
    wxTimer answers;
    answers.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!wizard) {
            if (wxDialog* shown = shownModal(nullptr); shown && ShowAndActivate(*shown)) {
                wizard = shown;
                EXPECT_EQ(wizard->GetTitle(), "Output Options");
                SaveClientAreaPng(*wizard, "journey-11-print-choices.png");
                PressKey(WXK_RETURN);
            }
        } else if (!optionsAnswered) {
            if (wxDialog* options = shownModal(wizard); options && ShowAndActivate(*options)) {
                optionsAnswered = true;
                PressKey(WXK_RETURN);
            }
        } else if (!wizardClosed && wxFileExists(pdf) && !shownModal(wizard)) {
            wizardClosed = true;
            Click(*wizard->FindWindow(wxID_CANCEL));
        }
    });
    answers.Start(300);
    ASSERT_TRUE(ShowAndActivate(*frame));
    ClickOnRow(list, RowOf(list, "Step Ladder"));
    PressKey('R', wxMOD_ALT);
    PressKey('O');
    answers.Stop();
    EXPECT_NE(wizard, nullptr);
    EXPECT_TRUE(optionsAnswered);
    EXPECT_TRUE(wizardClosed);
    ASSERT_TRUE(WaitUntil([&] { return wxFileExists(pdf); })) << pdf;
    EXPECT_NE(PdfText(pdf).find("Step Ladder"), std::string::npos) << PdfText(pdf);

    // Quit with File > Exit; the next start shows the same window and the same data.
    const wxRect placement = frame->GetRect();
    PressKey('F', wxMOD_ALT);
    PressKey('X');
    ASSERT_TRUE(WaitUntil([&] { return frames.GetFrame() == nullptr; }));
    Stop();
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    EXPECT_EQ(frame->GetRect(), placement);
    ASSERT_TRUE(LocationNode("Attic").IsOk());
    ClickOnNode("Attic");
    EXPECT_TRUE(WaitUntil([&] { return RowOf(*frame->GetListView(), "Step Ladder") >= 0; }));
    ClickOnNode(kDeletedItems);
    EXPECT_TRUE(WaitUntil([&] { return RowOf(*frame->GetListView(), "Cordless Drill") >= 0; }));
    SaveClientAreaPng(*frame, "journey-12-restarted.png");
}

} // namespace
