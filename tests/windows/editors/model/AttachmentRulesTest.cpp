// The attachments list's rules without a display or a data file: the parent an owner's
// attachments are filed under, the order of two rows by a column, when the dialog may store
// and what a file is described as.
#include "windows/editors/model/AttachmentRules.h"
#include "platform/dao/DaoConstants.h"
#include "records/lookups/AttachmentsSet.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace attachment_rules;

// Checks the attachment rules as plain functions, with records built in memory and no data file
// behind them. Row fills only the three text fields that the ordering cases compare, and the
// caller owns the result. The parent and ordering tests walk tables whose first member is printed
// when a case fails, while the last test calls its two functions directly.
std::unique_ptr<CAttachmentsSet> Row(const wxString& description, const wxString& path,
                                     const wxString& notes) {
    auto row = std::make_unique<CAttachmentsSet>(nullptr);
    row->m_Description = description;
    row->m_Path = path;
    row->m_Notes = notes;
    return row;
}

} // namespace

TEST(AttachmentRules, ParentOfTheOwnersAttachments) {
    struct Case {
        const char* what;
        bool existing;
        long ownerId;
        long parent;
    };
    // The stored flag decides first: key 17 on a record still being created gives the placeholder
    // all the same. A stored record needs a real key as well, so the Null marker also leads to the
    // placeholder.
    const Case cases[] = {
        {"a stored record files under its key", true, 42, 42},
        {"a record being created waits under the placeholder", false, 0, NewRecordParentID},
        {"a new item reads the Null marker as its key", false, AFX_DAO_LONG_PSEUDO_NULL, NewRecordParentID},
        {"a new record that already reports a key still waits", false, 17, NewRecordParentID},
        {"a stored record without a key has none to file under", true, AFX_DAO_LONG_PSEUDO_NULL,
         NewRecordParentID},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttachmentParentID(c.existing, c.ownerId), c.parent) << c.what;
}

TEST(AttachmentRules, OrderOfTwoRowsByColumn) {
    const auto lease = Row("Lease", "/docs/b.pdf", "signed");
    const auto manual = Row("manual", "/docs/A.pdf", "Keep");
    struct Case {
        const char* what;
        // Borrowed pointers: the two rows above own the records and outlive the table.
        const CAttachmentsSet* a;
        const CAttachmentsSet* b;
        int order;
        int column;
        int sign;
    };
    // Order 1 is ascending and 2 descending. For column 23, "Lease" comes before "manual", so
    // order 1 expects -1 and order 2 expects 1.
    const Case cases[] = {
        {"description ascending, letter case aside", lease.get(), manual.get(), 1, 23, -1},
        {"description descending", lease.get(), manual.get(), 2, 23, 1},
        {"file name ascending, letter case aside", lease.get(), manual.get(), 1, 63, 1},
        {"notes (Comments) ascending", lease.get(), manual.get(), 1, 113, 1},
        {"notes descending", lease.get(), manual.get(), 2, 113, -1},
        {"equal texts", lease.get(), lease.get(), 1, 23, 0},
        {"a column the rows do not show", lease.get(), manual.get(), 1, 22, 0},
        {"a row without a record", nullptr, manual.get(), 1, 23, 0},
    };
    for (const Case& c : cases) {
        const int result = CompareAttachments(c.a, c.b, SortParameter(c.order, c.column));
        // Only the sign is compared, so the function may return a value of any size: -7 becomes 0
        // - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.what;
    }
}

TEST(AttachmentRules, WhenTheDialogMayStoreAndHowAFileIsDescribed) {
    EXPECT_FALSE(CanStore("", ""));
    EXPECT_FALSE(CanStore("Lease", ""));
    EXPECT_FALSE(CanStore("", "/docs/lease.pdf"));
    // One character in each text is enough, and the path need not look like a real file.
    EXPECT_TRUE(CanStore("L", "x"));

    EXPECT_EQ(DescriptionOfFile("/home/ann/Docs/lease.pdf"), "lease.pdf");
    EXPECT_EQ(DescriptionOfFile("/home/ann/Docs/README"), "README");
    EXPECT_EQ(DescriptionOfFile("/home/ann/My Docs/tax return.2024.pdf"), "tax return.2024.pdf");
}
