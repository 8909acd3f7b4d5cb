// The row commands that reach windows and files outside the list, run on a real list of a real
// data file: Duplicate and its add right, Add an Image with the real picture files, and View in
// Browser with the items' page files.
#include "core/app/AppCore.h"
#include "document/app/CollectApp.h"
#include "data/datafile/RecordKinds.h"
#include "data/datafile/views/ViewHint.h"
#include "domain/details/DetailPageSections.h"
#include "records/pictures/RecordPictures.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/AttachmentToRecord.h"
#include "tests/windows/lists/ListTestSupport.h"
#include "tests/support/FileBytes.h"
#include "tests/support/datafile/DataFileFixture.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/strconv.h>

namespace lists_test {
namespace {

constexpr unsigned int kAddRecordsRight = 1u << 7;

class ListRowCommandsTest : public ListDataFileTest {
protected:
    // A small JPEG outside the picture folder, as the user would pick it.
    wxString MakePicture() {
        wxInitAllImageHandlers();
        wxImage image(40, 30);
        image.SetRGB(wxRect(0, 0, 40, 30), 200, 40, 40);
        const wxString path = dir.File("picked.jpg");
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_JPEG));
        return path;
    }
    wxString PicturePath(long id, int slot, const char* suffix = "") {
        return wxFileName(pictures, wxString::Format("Asset%ld(%d)%s.jpg", id, slot, suffix)).GetFullPath();
    }
    // `count` more items at home, selected with the three of the fixture's there.
    std::vector<long> ShowHomeWith(int count) {
        std::vector<long> ids{plain, pot, chair};
        for (int i = 0; i < count; ++i)
            ids.push_back(AddItem(wxString::Format("extra %d", i), ordinaryLocation));
        ShowListFrame();
        EXPECT_TRUE(document->ShowLocationItems(home.get()));
        return ids;
    }

    imaging::PictureServices pictureServices{RecordKinds()};
};

TEST_F(ListRowCommandsTest, DuplicateIsRefusedWithoutTheAddRight) {
    ShowListFrame();
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    ASSERT_TRUE(list->SelectRecordById(pot, true));
    const long before = Scalar("SELECT COUNT(*) FROM Assets");
    // Logged in without the add right: the entry is greyed and the command adds nothing.
    core.SetUserRights(true, ~kAddRecordsRight);
    EXPECT_FALSE(list->CanDuplicateSelected());
    list->DuplicateSelected();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), before);
    EXPECT_EQ(list->GetItemCount(), 3);
    // The add right alone is enough.
    core.SetUserRights(true, kAddRecordsRight);
    EXPECT_TRUE(list->CanDuplicateSelected());
    list->DuplicateSelected();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), before + 1);
    EXPECT_EQ(list->GetItemCount(), 4);
}

TEST_F(ListRowCommandsTest, AddImageGivesEverySelectedItemThePictureInItsFirstFreeSlot) {
    const wxString picked = MakePicture();
    int chooserCalls = 0;
    listServices.pictureFileChooser = [&](wxWindow*) {
        ++chooserCalls;
        return picked;
    };
    const std::vector<long> ids = ShowHomeWith(2); // 5 rows: no progress dialog
    ASSERT_EQ(list->GetItemCount(), 5);
    // The pot already has pictures 1 and 2.
    for (int slot : {1, 2})
        ASSERT_TRUE(wxCopyFile(picked, PicturePath(pot, slot)));
    list->SelectAll();
    EXPECT_TRUE(list->CanAddPictureToSelected());
    EXPECT_EQ(list->AddPictureToSelected(), 5);
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_TRUE(prompts.progress.empty());
    for (long id : ids) {
        const int slot = id == pot ? 3 : 1;
        EXPECT_TRUE(wxFileExists(PicturePath(id, slot))) << id;
        EXPECT_TRUE(wxFileExists(PicturePath(id, slot, "THUMB"))) << id;
        EXPECT_FALSE(wxFileExists(PicturePath(id, slot + 1))) << id;
    }
    EXPECT_FALSE(wxFileExists(PicturePath(gone, 1)));
    EXPECT_TRUE(prompts.messages.empty()) << Messages();

    // A cancelled pick changes nothing.
    listServices.pictureFileChooser = [](wxWindow*) { return wxString(); };
    list->SetServices(listServices);
    EXPECT_EQ(list->AddPictureToSelected(), 0);
    EXPECT_FALSE(wxFileExists(PicturePath(plain, 2)));
}

// Holds the record of the last show hint and reads it at every later hint, as the detail page
// and the picture pane do; counts every hint that found it gone.
class HoldingView : public IDocumentView {
public:
    void OnViewEvent(const ViewEvent& event) override {
        const int hint = HintOfViewEvent(event);
        CDisplayRecord* record = RecordOfViewEvent(event);
        if (hint == view_hint::kShowRecord && record) {
            held = record;
            heldId = record->GetID();
        } else if (hint == view_hint::kClearDetails) {
            held = nullptr;
        } else if (held && !IsLiveRowRecord(held)) {
            ++reachedGone;
        }
    }
    CDisplayRecord* held = nullptr;
    long heldId = -1;
    int reachedGone = 0;
};

TEST_F(ListRowCommandsTest, TheViewsNeverHoldARecordTheListLetGo) {
    const wxString picked = MakePicture();
    listServices.pictureFileChooser = [&](wxWindow*) { return picked; };
    HoldingView holder;
    document->AddView(&holder);
    ShowHomeWith(0);
    ASSERT_TRUE(list->SelectRecordById(pot, true));
    ASSERT_EQ(holder.heldId, pot);
    // The picture walk lets go of the rows it gave a picture, the shown one too; the views are
    // told to show it again and then get its new copy.
    EXPECT_EQ(list->AddPictureToSelected(), 1);
    EXPECT_EQ(holder.reachedGone, 0);
    ASSERT_NE(holder.held, nullptr);
    EXPECT_TRUE(IsLiveRowRecord(holder.held));
    EXPECT_EQ(holder.heldId, pot);
    // A requery and a refill of the list let go of every row.
    list->RequeryRecordset();
    document->UpdateAllViews(view_hint::kShowCurrentAgain);
    EXPECT_EQ(holder.reachedGone, 0);
    EXPECT_TRUE(IsLiveRowRecord(holder.held));
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    EXPECT_TRUE(IsLiveRowRecord(holder.held));
    // The list window goes: the views are cleared first.
    list->Destroy();
    list = nullptr;
    EXPECT_EQ(holder.held, nullptr);
    document->RemoveView(&holder);
}

TEST_F(ListRowCommandsTest, RefreshOfTheSelectedRowsShowsTheRecordAsStored) {
    HoldingView holder;
    document->AddView(&holder);
    ShowHomeWith(0);
    ASSERT_TRUE(list->SelectRecordById(plain, true));
    // Another window changed the item: its name (and so perhaps its row) and its room, whose
    // name comes through a join.
    Run(wxString::Format("UPDATE Assets SET DescriptiveName = 'aaa plain', RoomID = %ld WHERE ID = %ld",
                         kitchen, plain));
    list->RefreshSelectedRows();
    auto* shown = dynamic_cast<CItemsSet*>(holder.held);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetID(), plain);
    EXPECT_EQ(shown->m_DescriptiveName, "aaa plain");
    EXPECT_EQ(shown->m_DeptName, "Kitchen");
    ASSERT_GE(list->GetCurrentRow(), 0);
    EXPECT_EQ(list->GetRowRecord(list->GetCurrentRow())->GetID(), plain)
        << "the selection follows the record";
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    EXPECT_EQ(holder.reachedGone, 0);
    document->RemoveView(&holder);
}

TEST_F(ListRowCommandsTest, AMoveOfTheShownItemShowsItWhereItIsNow) {
    HoldingView holder;
    document->AddView(&holder);
    ShowHomeWith(0);
    ASSERT_TRUE(list->SelectRecordById(plain, true));
    // A move into another category leaves the item in this list of its location.
    ASSERT_TRUE(toolsNode->AssignSelectedItems(navigation, *list, false));
    auto* shown = dynamic_cast<CItemsSet*>(holder.held);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetID(), plain);
    EXPECT_EQ(shown->m_CategoryName, "Tools");
    EXPECT_EQ(holder.reachedGone, 0);
    document->RemoveView(&holder);
}

TEST_F(ListRowCommandsTest, AddImageToSixRowsShowsProgressAndSkipsAFullRecord) {
    const wxString picked = MakePicture();
    listServices.pictureFileChooser = [&](wxWindow*) { return picked; };
    const std::vector<long> ids = ShowHomeWith(3); // 6 rows
    ASSERT_EQ(list->GetItemCount(), 6);
    for (int slot = 1; slot <= 16; ++slot)
        ASSERT_TRUE(wxCopyFile(picked, PicturePath(chair, slot)));
    list->SelectAll();
    recorder.hints.clear();
    EXPECT_EQ(list->AddPictureToSelected(), 5);
    ASSERT_EQ(prompts.progress.size(), 1u);
    EXPECT_EQ(prompts.progress[0].caption, "Attaching Images...");
    EXPECT_EQ(prompts.progress[0].upper, 6);
    EXPECT_EQ(prompts.progress[0].steps, 6);
    EXPECT_EQ(prompts.progress[0].statuses.back(), "Record 6 of 6");
    EXPECT_FALSE(wxFileExists(PicturePath(chair, 17)));
    for (long id : ids) {
        if (id != chair) {
            EXPECT_TRUE(wxFileExists(PicturePath(id, 1))) << id;
        }
    }
}

TEST_F(ListRowCommandsTest, AddAttachmentFilesOneAttachmentUnderTheFocusedRecord) {
    ShowListFrame();
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    ASSERT_TRUE(list->SelectRecordById(pot, true));
    constexpr int kAddAttachment = 422;
    // Without the attachment dialog the command does nothing.
    list->RunMenuCommand(kAddAttachment);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Attachments"), 0);
    // The dialog's OK stores the row under the record's key and kind.
    std::vector<long> asked;
    RecordKinds().PutAttachmentEditor(RecordKindTable::kEveryKind, [&](CDisplayRecord& record) {
        asked.push_back(record.GetID());
        Run(wxString::Format("INSERT INTO Attachments (Description, Path, ParentItemID, AttachmentType) "
                             "VALUES ('manual', 'manual.pdf', %ld, %d)",
                             record.GetID(), record.GetListKind()));
        return true;
    });
    recorder.hints.clear();
    list->RunMenuCommand(kAddAttachment);
    RecordKinds().PutAttachmentEditor(RecordKindTable::kEveryKind, nullptr);
    EXPECT_EQ(asked, (std::vector<long>{pot}));
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Attachments WHERE ParentItemID = %ld AND "
                                      "AttachmentType = 0",
                                      pot)),
              1);
    EXPECT_EQ(recorder.Count(view_hint::kShowCurrentAgain), 1);
}

TEST_F(ListRowCommandsTest, ViewInBrowserOpensThePageOfEachSelectedItem) {
    env.Set("XDG_DOCUMENTS_DIR", dir.File("Documents"));
    wxMkdir(dir.File("Documents"));
    details::PutDetailPageSections(RecordKinds());
    prompts.launchAnswer = true;
    // The pot has a picture, which its page links.
    ASSERT_TRUE(wxCopyFile(MakePicture(), PicturePath(pot, 1)));
    ShowListFrame();
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    list->SelectAll();
    EXPECT_TRUE(list->CanOpenSelectedInBrowser());
    EXPECT_EQ(list->OpenSelectedRecordsInBrowser(), 3);
    ASSERT_EQ(prompts.launched.size(), 3u);
    for (long id : {plain, pot, chair}) {
        const wxString name = wxString::Format("Item_%ld.htm", id);
        const auto found = std::find_if(prompts.launched.begin(), prompts.launched.end(),
                                        [&](const wxString& path) { return path.EndsWith(name); });
        ASSERT_NE(found, prompts.launched.end()) << name;
        ASSERT_TRUE(wxFileExists(*found));
        // The page file is UTF-16 after its byte-order mark.
        const std::string bytes = testing_support::ReadFileBytes(*found);
        ASSERT_GT(bytes.size(), 2u);
        wxMBConvUTF16LE utf16;
        const wxString page(bytes.data() + 2, utf16, bytes.size() - 2);
        const wxString picture = wxFileName(PicturePath(pot, 1)).GetFullName();
        EXPECT_EQ(page.Contains(picture), id == pot) << name << ": " << page;
    }
    details::RemoveDetailPageSections(RecordKinds());
}

} // namespace
} // namespace lists_test
