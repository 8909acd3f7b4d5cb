/*
 * Drives the attachment calls of the lookups against a data file and reads the Attachments table
 * back with plain SQL, so the checks see the stored rows and not just the calls' answers. A row
 * belongs to its owner by ParentItemID and AttachmentType together, since an item and a location
 * can share the same number. The tests go from inserting and deleting by owner to links and to
 * finding a row by its own key. Counts over the whole table rely on it being empty when a test
 * starts.
 */
#include "tests/records/lookups/LookupsDataFile.h"

#include "records/lookups/AttachmentsSet.h"

using namespace testing_support;

namespace {

class AttachmentRowsTest : public LookupsDataFileTest {
protected:
    // Takes the bare condition; "1 = 1" counts the whole table.
    long Count(const wxString& where) { return Scalar("SELECT COUNT(*) FROM Attachments WHERE " + where); }
};

TEST_F(AttachmentRowsTest, DroppedFilesBecomeRowsOfTheOwner) {
    wxArrayString files;
    files.Add("/home/u/Docs/lease.pdf");
    // The empty entry must be skipped: four entries go in and three rows come out. Each
    // description is the part of the path after the last slash, extension included.
    files.Add("");
    files.Add("/home/u/Docs/photo.JPG");
    files.Add("/tmp/notes");
    ASSERT_TRUE(lookups.AddDroppedFilesAsAttachments(files, 12, kAttachmentOwnerLocation)) << Messages();
    EXPECT_EQ(Count("ParentItemID = 12 AND AttachmentType = 19"), 3);
    EXPECT_EQ(Text("SELECT Path FROM Attachments WHERE Description = 'lease.pdf'"), "/home/u/Docs/lease.pdf");
    EXPECT_EQ(Count("Description = 'photo.JPG'"), 1);
    EXPECT_EQ(Count("Description = 'notes'"), 1);
}

TEST_F(AttachmentRowsTest, InsertedTextsAreStoredAsGivenInEveryForm) {
    // The three overloads take the same facts in different orders: texts then parent and type;
    // parent, description, path, notes and type; or parent, path, description, type and notes.
    // Since most arguments are texts, a swapped pair would still compile, so each row is read back
    // in full.
    ASSERT_TRUE(lookups.InsertAttachment("It's mine", "/a/o'k.pdf", "n'1", 3, 14));
    ASSERT_TRUE(lookups.InsertAttachment(4, "d2", "/p2", "n2", 14));
    ASSERT_TRUE(lookups.InsertAttachment(5, "/p3", "d3", 14, "n3"));
    EXPECT_EQ(
        Text("SELECT Description || '|' || Path || '|' || Notes FROM Attachments WHERE ParentItemID = 3"),
        "It's mine|/a/o'k.pdf|n'1");
    EXPECT_EQ(
        Text("SELECT Description || '|' || Path || '|' || Notes FROM Attachments WHERE ParentItemID = 4"),
        "d2|/p2|n2");
    EXPECT_EQ(
        Text("SELECT Description || '|' || Path || '|' || Notes FROM Attachments WHERE ParentItemID = 5"),
        "d3|/p3|n3");
}

TEST_F(AttachmentRowsTest, DeletesTouchOnlyTheirOwnersRows) {
    // Three rows share parent 7 and differ in type, so a delete that looked at the parent alone
    // would remove too much.
    lookups.InsertAttachment("file", "/f", "", 7, 0);
    lookups.InsertAttachment("link", "https://x", "", 7, 22);
    lookups.InsertAttachment("location", "/l", "", 7, 19);
    // Nothing belongs to parent 8, and deleting nothing still counts as success.
    EXPECT_TRUE(lookups.DeleteAttachmentsOfParent(8, 19));
    EXPECT_EQ(Count("1 = 1"), 3);
    // An item's attachments are types 0 and 22, so the file and the link go and the location's row
    // of type 19 stays.
    EXPECT_TRUE(lookups.DeleteItemAttachments(7L));
    EXPECT_EQ(Count("1 = 1"), 1);
    EXPECT_TRUE(lookups.DeleteAttachmentsOfParent(7, 19));
    EXPECT_EQ(Count("1 = 1"), 0);
}

TEST_F(AttachmentRowsTest, LinksAreCleanedAndAFailureIsNoSuccess) {
    long id = -5;
    // Without a set to work on the call refuses: it writes no row and leaves the caller's id
    // alone.
    EXPECT_FALSE(lookups.AddLinkAttachment("x", "https://x", nullptr, id));
    EXPECT_EQ(id, -5);
    EXPECT_EQ(Count("1 = 1"), 0);

    CAttachmentsSet item(Db());
    // Quotes and asterisks are taken out of the description only; the address keeps them, as they
    // can be part of a link. On success id receives the ItemID of the new row.
    ASSERT_TRUE(lookups.AddLinkAttachment("It's *new*", "https://e.org/?q='a'*", &item, id)) << Messages();
    EXPECT_EQ(Text(wxString::Format("SELECT Description || '|' || Path || '|' || ParentItemID || '|' || "
                                    "AttachmentType FROM Attachments WHERE ItemID = %ld",
                                    id)),
              "Its new|https://e.org/?q='a'*|9999999|22");

    CAttachmentBasic link{"Manual", "https://m", 0};
    // The argument is stored as the parent and not as the type: the row gets parent 31 and the
    // link type 22.
    EXPECT_TRUE(link.SaveLinkAttachmentOfType(31));
    EXPECT_EQ(link.m_lParentID, 31);
    EXPECT_EQ(Count("ParentItemID = 31 AND AttachmentType = 22"), 1);

    // Dropping the table forces the insert to fail, so this must come last. The single message
    // expected below covers the whole test, so the refusal without a set has shown none.
    Run("DROP TABLE Attachments");
    long kept = 99;
    EXPECT_FALSE(lookups.AddLinkAttachmentToParent("d", "https://d", 1, kept));
    EXPECT_EQ(kept, 99);
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(AttachmentRowsTest, SetFindsItsRowByItsOwnKeyAndFiltersItemReports) {
    lookups.InsertAttachment("one", "/1", "", 2, 0);
    lookups.InsertAttachment("two", "/2", "", 2, 0);
    CAttachmentsSet set(Db());
    // Both rows have the same parent and type, so only the row's own key can pick the second one.
    set.m_ItemID = Scalar("SELECT ItemID FROM Attachments WHERE Description = 'two'");
    ASSERT_TRUE(set.OpenByID());
    EXPECT_EQ(set.m_Path, "/2");
    set.Close();
    set.m_ItemID = 999;
    // A key without a row answers false and leaves the set closed. Asking the closed set for a
    // column then gives an empty text.
    EXPECT_FALSE(set.OpenByID());
    EXPECT_FALSE(set.IsOpen());
    EXPECT_EQ(set.GetColumnText(22), "");
    // The filter for items takes the same two types that DeleteItemAttachments removes. For a
    // location there is no filter text at all.
    EXPECT_EQ(set.GetParentFilter(5, "Asset", "Attachments"),
              " [ParentItemID] = 5 AND (([AttachmentType] = 0) OR ([AttachmentType] = 22))");
    EXPECT_EQ(set.GetParentFilter(5, "Location", "Attachments"), "");
}

} // namespace
