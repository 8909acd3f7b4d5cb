// The item sheet's Notebook and Attachments pages on a real data file: what is made for a new
// item waits (attachments under the placeholder, entries under the key the new row reports)
// until OK or Apply stores the item, and goes when the sheet is cancelled; a stored item lists
// its files and web links and a check-out entry sets its status in the sheet.
#include "windows/editors/AttachmentsList.h"
#include "windows/editors/AttachmentsPage.h"
#include "windows/editors/ItemNotebookPage.h"
#include "windows/editors/NotebookItemList.h"
#include "windows/editors/NotebookItemPropsDlg.h"
#include "platform/dao/DaoConstants.h"
#include "records/lookups/AttachmentsSet.h"
#include "records/lookups/NotebookItemSet.h"
#include "tests/windows/itemeditor/ItemEditorTestSupport.h"

#include <algorithm>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/textctrl.h>

using namespace itemeditor_test;

namespace {

using Page = CCoin1Page;

// The helpers make rows through the pages, as a user would, but read their parents straight from
// the tables, so a test can follow one row by its key from before the save to after it.
class ItemRecordPagesTest : public ItemEditorTest {
protected:
    // Answers the first page of the wanted class, or null if the sheet has none, so a test need
    // not know the page's index.
    template <class PageClass> PageClass* FindPage(CCoinFormSheet& sheet) {
        for (int index = 0; index < sheet.GetPageCount(); ++index)
            if (auto* page = dynamic_cast<PageClass*>(sheet.GetPage(index)))
                return page;
        return nullptr;
    }
    // The temporary wxFFile closes at the end of the statement, so the file is complete on disk
    // before the path is handed on.
    wxString MakeFile(const wxString& name) {
        const wxString path = dir.File(name);
        wxFFile(path, "w").Write("x");
        return path;
    }
    // Drops a file on the sheet's attachments page; answers the new row's key.
    long DropFile(CCoinFormSheet& sheet, const wxString& path) {
        // The page is checked with EXPECT, since ASSERT can't be used in a function that returns a
        // value; the explicit test below then keeps a null page from being used.
        CAttachmentsPage* page = FindPage<CAttachmentsPage>(sheet);
        EXPECT_TRUE(page && sheet.SetActivePage(page));
        if (!page)
            return 0;
        page->GetList()->AddDroppedFiles(wxArrayString(1, path));
        // Takes the highest key as the new row's. If the drop stored nothing, this would answer an
        // older row, so callers go on to check the row's parent or the count.
        return Scalar("SELECT MAX(ItemID) FROM Attachments");
    }
    // Presses the button of the notebook page and fills the entry dialog it opens.
    void OnEntryDialog(CItemNotebookPage& page, int button, const wxString& type,
                       const wxString& description) {
        // Has to be queued before the button is pressed: Press doesn't return while the modal
        // dialog is open, so this code runs inside the dialog's own event loop. It captures
        // copies, so the texts are still valid if no dialog opens and it runs only after this
        // method has returned.
        wxTheApp->CallAfter([=] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<CNotebookItemPropsDlg*>(window);
                    dialog && dialog->IsModal()) {
                    auto* types =
                        dynamic_cast<wxComboBox*>(dialog->FindWindow(CNotebookItemPropsDlg::IDC_TYPE));
                    // Clears the chosen list entry first, so that the type comes from the text set
                    // next and not from an entry selected earlier.
                    types->SetSelection(wxNOT_FOUND);
                    types->SetValue(type);
                    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CNotebookItemPropsDlg::IDC_DESCRIPTION))
                        ->SetValue(description);
                    Press(*dialog, wxID_OK);
                    // If the dialog refuses OK it is still modal. Cancelling it lets the Press
                    // that opened it return, so the test fails on its checks and doesn't hang.
                    if (dialog->IsModal())
                        Press(*dialog, wxID_CANCEL);
                }
        });
        Press(page, button);
    }
    // Goes through the page's Add button and the entry dialog, which has closed again by the time
    // the newest key is read. As with DropFile, that key is the new entry's only if the dialog
    // stored one.
    long AddEntry(CCoinFormSheet& sheet, const wxString& description) {
        CItemNotebookPage* page = FindPage<CItemNotebookPage>(sheet);
        EXPECT_TRUE(page && sheet.SetActivePage(page));
        if (!page)
            return 0;
        OnEntryDialog(*page, CItemNotebookPage::IDC_ADD, "Maintenance", description);
        return Scalar("SELECT MAX(ItemID) FROM NotebookItems");
    }
    // Answers "parent|kind" in the form Key builds. The two tables name their kind column
    // differently, hence the choice by table; the name is wrapped in a wxString because == on two
    // char pointers would compare addresses. A Null parent makes the whole joined text Null, so an
    // entry still waiting without a key needs a query of its own.
    std::string ParentOf(const char* table, long id) {
        return Text(wxString::Format("SELECT ParentItemID || '|' || %s FROM %s WHERE ItemID = %ld",
                                     wxString(table) == "Attachments" ? "AttachmentType" : "ParentItemType",
                                     table, id)
                        .ToStdString());
    }
    // The expected side of a ParentOf check: parent 7 of kind 0 gives "7|0".
    static std::string Key(long parent, long kind) {
        return std::to_string(parent) + "|" + std::to_string(kind);
    }
};

} // namespace

TEST_F(ItemRecordPagesTest, NewItemsEntryAndAttachmentFollowItToItsKey) {
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    std::vector<wxString> pages;
    for (int index = 0; index < sheet->GetPageCount(); ++index)
        pages.push_back(sheet->GetPage(index)->GetCaption());
    // The Notebook page is the fourth, where a notebook entry's Properties opens the sheet.
    ASSERT_GE(pages.size(), 6u);
    // Index 3 is also what the last test passes to EditRecord to open the sheet on this page, so
    // moving the page means changing both.
    EXPECT_EQ(pages[3], "Notebook");
    const auto attachments = std::find(pages.begin(), pages.end(), "Attachments");
    // Also fails when the page is missing: std::find then answers end(), which is not before end()
    // - 2.
    EXPECT_TRUE(attachments > pages.begin() + 3 && attachments < pages.end() - 2);
    // Linked Assets, then the Depreciation page last.
    EXPECT_EQ(pages[pages.size() - 2], "Linked Assets");
    EXPECT_EQ(pages.back(), "Depreciation");

    const long file = DropFile(*sheet, MakeFile("manual.pdf"));
    // The attachment is already a row in the table, held under the placeholder parent while the
    // item has no key of its own.
    EXPECT_EQ(ParentOf("Attachments", file), Key(NewRecordParentID, 0));
    SaveScreenshot(*sheet, "item-sheet-attachments.png");
    const long entry = AddEntry(*sheet, "Unpacked");
    // The entry waits under no key (the Null marker is stored as Null), not under the key the
    // new row would get, which another new item's sheet may predict too.
    EXPECT_EQ(Text(wxString::Format("SELECT (ParentItemID IS NULL) || '|' || ParentItemType FROM NotebookItems "
                                    "WHERE ItemID = %ld",
                                    entry)
                       .ToStdString()),
              "1|0");
    EXPECT_EQ(FindPage<CItemNotebookPage>(*sheet)->GetList()->GetItemCount(), 1);
    SaveScreenshot(*sheet, "item-sheet-notebook.png");

    ASSERT_TRUE(sheet->SetActivePage(&sheet->GetGeneralPage()));
    Type(sheet->GetGeneralPage(), Page::IDC_DESCRIPTION, "Lamp");
    Press(*sheet, wxID_OK);
    Pump();
    EXPECT_EQ(OpenSheet(), nullptr) << Messages();
    const long id = Scalar("SELECT ID FROM Assets WHERE DescriptiveName = 'Lamp'");
    ASSERT_NE(id, 0);
    // The same row keys as before the save now have the item as parent, so the waiting rows were
    // handed over, not left behind beside new copies.
    EXPECT_EQ(ParentOf("Attachments", file), Key(id, 0));
    EXPECT_EQ(ParentOf("NotebookItems", entry), Key(id, 0));
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ItemRecordPagesTest, CancelledNewItemLeavesNoEntriesOrAttachments) {
    // The data file may hold rows already, so the test compares with these counts and not with
    // zero.
    const long attachments = Scalar("SELECT COUNT(*) FROM Attachments");
    const long entries = Scalar("SELECT COUNT(*) FROM NotebookItems");
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    DropFile(*sheet, MakeFile("receipt.pdf"));
    AddEntry(*sheet, "Bought");
    // Shows that both rows really were in the tables while the sheet was open. Without this, equal
    // counts after Cancel could just mean that nothing had been added.
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM Attachments"), attachments + 1);
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM NotebookItems"), entries + 1);
    Press(*sheet, wxID_CANCEL);
    Pump();
    EXPECT_EQ(OpenSheet(), nullptr);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Attachments"), attachments);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NotebookItems"), entries);
}

TEST_F(ItemRecordPagesTest, ApplyGivesTheRowsToTheStoredItemAndTheNextItemStartsWithout) {
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    const long file = DropFile(*sheet, MakeFile("first.pdf"));
    const long entry = AddEntry(*sheet, "First");
    ASSERT_TRUE(sheet->SetActivePage(&sheet->GetGeneralPage()));
    Type(sheet->GetGeneralPage(), Page::IDC_DESCRIPTION, "Chair");
    Press(*sheet, wxID_APPLY);
    Pump();
    // Apply stores the item but leaves the same sheet open for the next one, so its pages must let
    // go of the rows just given to the chair.
    ASSERT_EQ(OpenSheet(), sheet);
    const long first = Scalar("SELECT MAX(ID) FROM Assets WHERE DescriptiveName = 'Chair'");
    EXPECT_EQ(ParentOf("Attachments", file), Key(first, 0));
    EXPECT_EQ(ParentOf("NotebookItems", entry), Key(first, 0));

    // The next item's pages show nothing of the stored one, and Close leaves its rows alone.
    CAttachmentsPage* page = FindPage<CAttachmentsPage>(*sheet);
    ASSERT_TRUE(sheet->SetActivePage(page));
    EXPECT_EQ(page->GetList()->GetItemCount(), 0);
    CItemNotebookPage* notebook = FindPage<CItemNotebookPage>(*sheet);
    ASSERT_TRUE(sheet->SetActivePage(notebook));
    EXPECT_EQ(notebook->GetList()->GetItemCount(), 0);
    // Cancel removes the rows that wait for an unsaved item. The chair's rows were made in this
    // same sheet, so the checks below make sure they no longer count as waiting.
    Press(*sheet, wxID_CANCEL);
    Pump();
    EXPECT_EQ(ParentOf("Attachments", file), Key(first, 0));
    EXPECT_EQ(ParentOf("NotebookItems", entry), Key(first, 0));
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ItemRecordPagesTest, StoredItemListsFilesAndLinksAndACheckOutEntrySetsItsStatus) {
    const long id = AddItem("Drill", ordinaryLocation);
    // The three rows share one parent number and differ only in kind. Kinds 0 and 22 belong on the
    // item's page; the row of kind 19 must stay off it, which a filter on the number alone would
    // miss.
    Run(wxString::Format(
        "INSERT INTO Attachments (ParentItemID, AttachmentType, Description, Path) VALUES "
        "(%ld, 0, 'Manual', '/tmp/manual.pdf'), (%ld, 22, 'Maker page', 'https://example.com'), "
        "(%ld, 19, 'A location''s', '/tmp/location.pdf')",
        id, id, id));
    // The same trap for the notebook: both entries have this item's number as parent, but only the
    // one of kind 0 is the item's, so the page must list one entry.
    Run(wxString::Format("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type, Description) VALUES "
                         "(%ld, 0, 'Repair', 'New chuck'), (%ld, 1, 'Visit', 'A location''s entry')",
                         id, id));
    CCoinFormSheet* sheet = OpenExistingSheet(id);
    ASSERT_NE(sheet, nullptr);
    CAttachmentsPage* page = FindPage<CAttachmentsPage>(*sheet);
    ASSERT_TRUE(sheet->SetActivePage(page));
    std::vector<wxString> shown;
    for (int row = 0; row < page->GetList()->GetItemCount(); ++row)
        shown.push_back(page->GetList()->GetItemText(row, 0));
    // The comparison is ordered: "Maker page" comes before "Manual" although it was inserted after
    // it.
    EXPECT_EQ(shown, (std::vector<wxString>{"Maker page", "Manual"}));

    CItemNotebookPage* notebook = FindPage<CItemNotebookPage>(*sheet);
    ASSERT_TRUE(sheet->SetActivePage(notebook));
    CNotebookItemList& entries = *notebook->GetList();
    ASSERT_EQ(entries.GetItemCount(), 1);
    // Edit works on the selected row, so the entry is selected before the button is pressed.
    entries.SelectRow(0);
    OnEntryDialog(*notebook, CItemNotebookPage::IDC_EDIT, "Check Out", "Lent to Sam");
    // Checked before OK: the entry dialog alone has already changed the status in the sheet's
    // working copy, while the item's row is only read after the save.
    EXPECT_EQ(sheet->GetWorkingCopy().m_Status, "Checked Out");
    // The General page shows it when the user goes back there, and the save keeps it.
    ASSERT_TRUE(sheet->SetActivePage(&sheet->GetGeneralPage()));
    EXPECT_EQ(ControlText(sheet->GetGeneralPage(), Page::IDC_STATUS), "Checked Out");
    Press(*sheet, wxID_OK);
    Pump();
    EXPECT_EQ(OpenSheet(), nullptr) << Messages();
    EXPECT_EQ(Text(wxString::Format("SELECT Status FROM Assets WHERE ID = %ld", id).ToStdString()),
              "Checked Out");
    // The entry that was 'Repair' is changed in place, so the item's row of kind 0 now carries the
    // new type and description.
    EXPECT_EQ(
        Text(wxString::Format("SELECT Type || '|' || Description FROM NotebookItems WHERE ParentItemID = %ld "
                              "AND ParentItemType = 0",
                              id)
                 .ToStdString()),
        "Check Out|Lent to Sam");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ItemRecordPagesTest, NotebookEntrysPropertiesOpenTheItemOnThatEntry) {
    const long id = AddItem("Mower", ordinaryLocation);
    Run(wxString::Format(
        "INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type) VALUES (%ld, 0, 'Repair'), "
        "(%ld, 0, 'Service')",
        id, id));
    // The later of the two entries is the target, so a page that simply selected its first row or
    // nothing at all would be more likely to show up in the key check below.
    const long second = Scalar("SELECT MAX(ItemID) FROM NotebookItems");
    CItemsSet record(Db());
    ASSERT_TRUE(record.OpenByID(id));
    // Passes the index of the page to open on, 3 for Notebook, and the key of the entry to select
    // there.
    record.EditRecord(3, second);
    Pump();
    CCoinFormSheet* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    // The cast gives null if any other page is in front, so this also checks that the sheet opened
    // on the Notebook page.
    auto* notebook = dynamic_cast<CItemNotebookPage*>(sheet->GetActivePage());
    ASSERT_NE(notebook, nullptr);
    CNotebookItemList& entries = *notebook->GetList();
    ASSERT_EQ(entries.GetItemCount(), 2);
    const int selected = entries.GetFirstSelectedRow();
    // With no row selected there is no valid index, so the test stops here before GetEntry is
    // called with it.
    ASSERT_GE(selected, 0);
    EXPECT_EQ(entries.GetEntry(selected)->m_ItemID, second);
    Press(*sheet, wxID_CANCEL);
    Pump();
}
