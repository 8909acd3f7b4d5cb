// The texts the editors hand on without a window: the moves of a new record's rows and the
// addresses the contact dialogs open.
#include "windows/editors/NewRecordMoves.h"
#include "records/lookups/ContactLinks.h"

#include <gtest/gtest.h>

using editors::AttachmentMoveForm;

TEST(NewRecordMoves, StatementsOfEachForm) {
    struct Case {
        std::vector<long> ids;
        AttachmentMoveForm form;
        const char* attachments;
    };
    const Case cases[] = {
        {{17, 18, 21},
         AttachmentMoveForm::ByCollectedIds,
         "UPDATE [Attachments] SET [ParentItemID] = 305 WHERE [Attachments].[ItemID] In (17, 18, 21);"},
        // The placeholder forms list no keys, and end as the data file's earlier statements did.
        {{4},
         AttachmentMoveForm::ItemPlaceholder,
         "UPDATE [Attachments] SET [ParentItemID] = 305 WHERE [Attachments].[ParentItemID] = 9999999 AND "
         "([AttachmentType] = 0 OR [AttachmentType] = 22); "},
        {{4, 9},
         AttachmentMoveForm::CategoryPlaceholder,
         "UPDATE [Attachments] SET [ParentItemID] = 305 WHERE [Attachments].[ParentItemID] = 9999999 AND "
         "[AttachmentType] = 20;"},
        // Nothing collected: no statement runs, whatever waits under the placeholder.
        {{}, AttachmentMoveForm::ItemPlaceholder, ""},
        {{}, AttachmentMoveForm::ByCollectedIds, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editors::AttachmentMoveStatement(305, c.ids, c.form), c.attachments) << c.attachments;

    EXPECT_EQ(
        editors::NotebookMoveStatement(305, {17, 18, 21}),
        "UPDATE [NotebookItems] SET [ParentItemID] = 305 WHERE [NotebookItems].[ItemID] In (17, 18, 21);");
    EXPECT_EQ(editors::NotebookMoveStatement(305, {}), "");
}

TEST(ContactLinks, OnlyWebAndMailAddressesAreOpened) {
    const std::pair<const char*, const char*> webSites[] = {
        {"https://example.com/shop", "https://example.com/shop"},
        {"HTTP://Example.com", "HTTP://Example.com"},
        {"example.com", "http://example.com"}, // a bare host gets a scheme
        {"  example.com/a?b=1  ", "http://example.com/a?b=1"},
        {"localhost:8080/x", "http://localhost:8080/x"}, // a port is not a scheme
        {"shop.example.com:8080", "http://shop.example.com:8080"},
        {"trovellalink:7", ""}, // nor is a scheme a host
        {"builddetails:7", ""},
        {"trovellalink:/etc/passwd", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"C:\\Windows\\notepad.exe", ""},
        {"/usr/bin/xterm", ""},
        {"../secret.txt", ""},
        {"http://", ""},
        {"exa mple.com", ""},
        {"", ""},
    };
    for (const auto& [typed, opened] : webSites)
        EXPECT_EQ(contact_links::WebSiteAddress(typed), opened) << typed;

    const std::pair<const char*, const char*> addresses[] = {
        {"sales@example.com", "mailto:sales@example.com"},
        {" sales@example.com ", "mailto:sales@example.com"},
        {"sales@example.com?attach=/etc/passwd", ""}, // no header fields
        {"a@b@c", ""},
        {"@example.com", ""},
        {"sales@", ""},
        {"   ", ""},
        {"two words@example.com", ""},
        {"MailTo:sales@example.com", "mailto:sales@example.com"}, // a scheme in front is not doubled
        {"mailto:", ""},
        {"trovellalink:/etc/passwd", ""},
    };
    for (const auto& [typed, opened] : addresses)
        EXPECT_EQ(contact_links::MailtoAddress(typed), opened) << typed;
}
