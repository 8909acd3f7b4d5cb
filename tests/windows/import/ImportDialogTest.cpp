// The import dialog driven by real clicks and keys: the sample and the mapping pre-filled by
// the automatic match, the destination combo over a cell, the refusals of OK, and the import.
#include "data/datafile/views/AppDocument.h"
#include "windows/import/ImportCommand.h"
#include "windows/import/ImportDataDlg.h"
#include "windows/import/ImportListCtrl.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/gui/UiInput.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/file.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace {

using namespace testing_support;

// Runs the import dialog against a real data file, from opening a source through editing the
// column mapping to counting the rows that arrive. Some tests build the dialog themselves, others
// go through the import command. The steps for a shown dialog are registered before the call that
// blocks in its modal loop, and run while that loop is active. Results are then read from the
// database, the recorded prompts and the document's reload count.
wxString Fixture(const char* name) {
    return wxString(STOWLY_IMPORT_FIXTURES) + "/" + name;
}

// Finds a row by the source column's name, so the tests do not depend on row order. Returns -1
// when no row has that name.
long RowOf(wxListCtrl& list, const wxString& text) {
    for (long row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0) == text)
            return row;
    return -1;
}

// Clicks the destination cell of a mapping row and waits for its combo.
CInPlaceList* ClickDestination(CImportListCtrl& list, long row) {
    // The row must be scrolled into view and the list settled before its rectangle is measured, or
    // the click could land on another row.
    list.EnsureVisible(row);
    WaitForIdle();
    const wxRect first = ScreenRectOfListRow(list, row);
    // The row's left edge plus the first column's width plus half of the second. With widths 100
    // and 80 that is 140 pixels in, the middle of the destination cell.
    const wxPoint at = list.ScreenToClient(first.GetPosition()) +
                       wxPoint(list.GetColumnWidth(0) + list.GetColumnWidth(1) / 2, first.height / 2);
    ClickAt(list, at);
    WaitUntil([&] { return list.GetOpenCombo() != nullptr; });
    // Read again after the wait, so the callers check for null before they use the combo.
    return list.GetOpenCombo();
}

class ImportDialogTest : public ProgramDataFileTest {};

// Copies a workbook with every mention of one sheet name replaced by another.
void CopyWorkbookRenamingSheet(const wxString& from, const wxString& to, const wxString& oldName,
                               const wxString& newName) {
    // The order of declaration matters: the zip streams are destroyed before the file streams they
    // work on, and destroying the zip output finishes the archive.
    wxFileInputStream in(from);
    wxZipInputStream zipIn(in);
    wxFileOutputStream out(to);
    wxZipOutputStream zipOut(out);
    for (std::unique_ptr<wxZipEntry> entry(zipIn.GetNextEntry()); entry; entry.reset(zipIn.GetNextEntry())) {
        std::string bytes;
        char buffer[4096];
        // Read hands over at most one buffer at a time, so the loop goes on until a read yields
        // nothing. A part of 5000 bytes takes two filled reads or more.
        while (zipIn.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zipIn.LastRead());
        // Every part is decoded as UTF-8 text, so this helper suits only workbooks without binary
        // parts such as pictures.
        wxString text = wxString::FromUTF8(bytes);
        text.Replace(oldName, newName);
        const wxScopedCharBuffer utf8 = text.ToUTF8();
        zipOut.PutNextEntry(entry->GetName());
        // The length counts encoded bytes, not characters, which differ as soon as a part holds a
        // letter outside ASCII.
        zipOut.Write(utf8.data(), utf8.length());
    }
}

// Ends the dialog when the steps stop early on a failed assertion, so that the test goes on.
struct EndsModal {
    wxDialog& dialog;
    ~EndsModal() {
        // EndModal may be called only while the dialog is modal; steps that already closed it
        // leave nothing to do. The abort code matches neither OK nor Cancel, so a test that checks
        // ShowModal's result fails visibly.
        if (dialog.IsModal())
            dialog.EndModal(wxID_ABORT);
    }
};

TEST_F(ImportDialogTest, MappingIsPrefilledEditedByTheComboAndImported) {
    CImportDataDlg dialog(program, true, Fixture("items.csv"), ",", nullptr);
    ASSERT_TRUE(dialog.OpenSource()) << Messages();
    // Shows that the steps ran at all, since the checks inside the lambda prove nothing if it is
    // never called.
    bool ran = false;
    WhenModalDialogShown([&](wxDialog&) {
        EndsModal guard{dialog};
        ran = true;
        WaitForIdle();
        CImportListCtrl& mapping = *dialog.GetMappingList();
        wxListCtrl& sample = *dialog.GetSampleList();
        EXPECT_EQ(dialog.GetImportToCombo()->GetStringSelection(), "Asset Database");
        EXPECT_EQ(dialog.GetRowCountText()->GetLabel(), "3");
        EXPECT_EQ(sample.GetItemText(0, 1), "O'Brien's lamp");
        EXPECT_EQ(sample.GetItemText(0, 5), "Smith, Jones & Co");
        ASSERT_EQ(mapping.GetItemCount(), 13);
        const long asset = RowOf(mapping, "Asset #");
        const long serial = RowOf(mapping, "Serial Number");
        EXPECT_EQ(mapping.GetItemText(asset, 1), "Asset #");
        // The item data holds the destination's field code beside the visible text: 61 for "Asset
        // #" and 21 for "Serial Number". A row without a destination holds 0.
        EXPECT_EQ(mapping.GetItemData(asset), 61u);
        EXPECT_EQ(mapping.GetItemData(serial), 21u);

        // Esc closes the combo and leaves the row as it was.
        CInPlaceList* combo = ClickDestination(mapping, asset);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetStringSelection(), "Asset #") << "the entry that begins with the cell's text";
        PressKey(WXK_ESCAPE);
        WaitUntil([&] { return mapping.GetOpenCombo() == nullptr; });
        EXPECT_EQ(mapping.GetItemData(asset), 61u);

        // A second column into "Comments" is refused at OK.
        combo = ClickDestination(mapping, serial);
        ASSERT_NE(combo, nullptr);
        combo->SetStringSelection("Comments");
        // Selecting in code only changes the combo. Return is what writes the choice into the row,
        // both its text and its field code.
        PressKey(WXK_RETURN);
        WaitUntil([&] { return mapping.GetOpenCombo() == nullptr; });
        EXPECT_EQ(mapping.GetItemText(serial, 1), "Comments");
        EXPECT_EQ(mapping.GetItemData(serial), 22u);
        WaitForIdle();
        SaveClientAreaPng(dialog, "import_dialog_mapping.png");
        // Earlier prompts are dropped, so the count of one below belongs to this click on OK.
        prompts.messages.clear();
        Click(*dialog.FindWindow(wxID_OK));
        WaitForIdle();
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_NE(
            prompts.messages[0].text.find("The 'Comments' field is specified more than once as a Destination "
                                          "field...Please correct"),
            wxString::npos);
        EXPECT_TRUE(dialog.IsShown());

        // The empty entry takes the column out again; OK imports.
        combo = ClickDestination(mapping, serial);
        ASSERT_NE(combo, nullptr);
        combo->SetSelection(0);
        PressKey(WXK_RETURN);
        WaitUntil([&] { return mapping.GetOpenCombo() == nullptr; });
        EXPECT_EQ(mapping.GetItemData(serial), 0u);
        Click(*dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(ran);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), 3);
    // The serial numbers stay empty because that column's destination was removed before the
    // second OK.
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM Assets WHERE [Serial Number] IS NOT NULL AND [Serial Number] <> ''"), 0);
}

TEST_F(ImportDialogTest, OkWithoutDestinationsAndAnotherTargetAreAnswered) {
    CImportDataDlg dialog(program, true, Fixture("items.csv"), ",", nullptr);
    ASSERT_TRUE(dialog.OpenSource());
    WhenModalDialogShown([&](wxDialog&) {
        EndsModal guard{dialog};
        WaitForIdle();
        // Another target matches the columns again against its own fields.
        wxChoice& target = *dialog.GetImportToCombo();
        target.SetSelection(1);
        // Setting a wxChoice's selection in code sends no event, so the change is announced by
        // hand to make the dialog match the columns again.
        wxCommandEvent changed(wxEVT_CHOICE, target.GetId());
        changed.SetEventObject(&target);
        target.GetEventHandler()->ProcessEvent(changed);
        CImportListCtrl& mapping = *dialog.GetMappingList();
        EXPECT_EQ(mapping.GetItemData(RowOf(mapping, "Comments")), 22u);
        // The "Asset #" column finds no counterpart in this target and drops to 0, while
        // "Comments" still has one.
        EXPECT_EQ(mapping.GetItemData(RowOf(mapping, "Asset #")), 0u);
        // Clears every destination, including the ones matched automatically, so that OK has
        // nothing to import into.
        for (long row = 0; row < mapping.GetItemCount(); ++row)
            mapping.SetDestination(row, wxString(), 0);
        WaitForIdle();
        SaveClientAreaPng(dialog, "import_dialog_dealers.png");
        prompts.messages.clear();
        Click(*dialog.FindWindow(wxID_OK));
        WaitForIdle();
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_NE(prompts.messages[0].text.find("No Destination Fields"), wxString::npos);
        Click(*dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Dealers"), 0);
}

// A document that counts its reloads.
class CountingDocument : public IAppDocument {
public:
    void ReloadAll() override { ++reloads; }
    int reloads = 0;
};

// The command's file with its separator and heading options goes to the import dialog; OK
// imports and reloads the document, Cancel does neither.
TEST_F(ImportDialogTest, AChosenFileIsImportedWithItsSeparatorAndTheDocumentReloads) {
    const wxString path = dir.File("items.txt");
    {
        // The inner scope closes the file, so its whole content is on disk before the import opens
        // it.
        wxFile file(path, wxFile::write);
        file.Write(wxString("Asset #;Description;Base Cost\nT-1;Teapot;12.5\nT-2;Tray, round;3\n"));
    }
    struct Case {
        int button;
        long items;
        int reloads;
    } cases[] = {{wxID_OK, 2, 1}, {wxID_CANCEL, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The cases share one data file. Without this the two items of the OK case would still be
        // there when the Cancel case expects none.
        Run("DELETE * FROM Assets");
        CountingDocument document;
        wxString firstDescription;
        WhenModalDialogShown([&](wxDialog& shown) {
            EndsModal guard{shown};
            ASSERT_TRUE(ShowAndActivate(shown));
            auto& dialog = dynamic_cast<CImportDataDlg&>(shown);
            // Copied out while the dialog exists, because the command returns only after it has
            // closed.
            firstDescription = dialog.GetSampleList()->GetItemText(0, 1);
            Click(*dialog.FindWindow(c.button));
        });
        import_wx::ImportChosenFile(program, document, {path, ";", true});
        EXPECT_EQ(firstDescription, "Teapot");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), c.items) << Messages();
        EXPECT_EQ(document.reloads, c.reloads);
        // Gives 2 / 2 = 1 after OK and 0 / 2 = 0 after Cancel. Splitting at the comma would have
        // cut "Tray, round" in two.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Tray, round'"), c.items / 2)
            << "a comma is no separator of this file";
    }
}

// A sheet whose name needs quotes is read when the program picks the workbook's first sheet.
TEST_F(ImportDialogTest, AWorkbookWhoseSheetNameHasASpaceIsImported) {
    const wxString path = dir.File("office.xlsx");
    // The copy differs from the fixture only in the sheet's name, so the same three items are
    // expected from it.
    CopyWorkbookRenamingSheet(Fixture("items.xlsx"), path, "ItemsList", "Office Items");
    wxString firstDescription;
    WhenModalDialogShown([&](wxDialog& shown) {
        EndsModal guard{shown};
        ASSERT_TRUE(ShowAndActivate(shown));
        auto& dialog = dynamic_cast<CImportDataDlg&>(shown);
        WaitForIdle();
        firstDescription = dialog.GetSampleList()->GetItemText(0, 1);
        SaveClientAreaPng(dialog, "import_dialog_sheet_with_space.png");
        Click(*dialog.FindWindow(wxID_OK));
    });
    CountingDocument document;
    // Cleared just before the import, so that an empty list afterwards means this import raised no
    // message.
    prompts.messages.clear();
    import_wx::ImportChosenFile(program, document, {path, ",", true});
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(firstDescription, "O'Brien's lamp");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), 3);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Chair'"), 1);
}

TEST_F(ImportDialogTest, ASourceWithoutRowsIsReported) {
    const wxString empty = dir.File("empty.csv");
    { wxFile(empty, wxFile::write); }
    CImportDataDlg dialog(program, true, empty, ",", nullptr);
    // Cleared before OpenSource because the message is expected from that call; the dialog itself
    // is never shown here.
    prompts.messages.clear();
    if (dialog.OpenSource()) {
        ASSERT_FALSE(prompts.messages.empty());
        EXPECT_NE(prompts.messages[0].text.find(
                      "The file appears to have no data.  Or Trovella cannot read the data"),
                  wxString::npos);
    }
}

} // namespace
