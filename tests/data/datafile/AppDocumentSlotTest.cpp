// The application object's slot of the document: the null document until one is installed, the
// View By refresh through it, and AppDocument() finding the slot of the current object.
#include "data/datafile/views/AppDocumentSlot.h"

#include "core/AppParts.h"
#include "data/datafile/views/AppDocument.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers whether the View By list is shown and writes down each call, with whether the wait
// cursor was on at the time.
class ViewByDocument : public IAppDocument {
public:
    explicit ViewByDocument(const testing_support::RecordingPrompts& desktop) : m_desktop(desktop) {}
    bool viewByActive = false;
    mutable std::vector<std::string> calls;

    bool IsViewByActive() const override {
        calls.push_back(Waiting() + "is view by active");
        return viewByActive;
    }
    void RefreshViewByTree() override { calls.push_back(Waiting() + "refresh view by"); }
    int GetSelectedNodeKind() override { return 4; }

private:
    std::string Waiting() const { return m_desktop.waitCursorDepth > 0 ? "waiting: " : ""; }
    const testing_support::RecordingPrompts& m_desktop;
};

using Calls = std::vector<std::string>;

TEST(AppDocumentSlot, WithoutADocumentTheNullDocumentAnswers) {
    testing_support::RecordingPrompts desktop;
    CAppDocumentSlot slot;
    EXPECT_EQ(slot.GetAppDocument().GetSelectedNodeKind(), -1);
    EXPECT_EQ(slot.GetAppDocument().GetSelectedListSortOrder(), 1);
    slot.RefreshViewByListIfActive(); // nothing to refresh, no crash
    EXPECT_EQ(desktop.waitCursorDepth, 0);

    ViewByDocument document(desktop);
    slot.SetAppDocument(&document);
    EXPECT_EQ(&slot.GetAppDocument(), static_cast<IAppDocument*>(&document));
    slot.SetAppDocument(nullptr);
    EXPECT_EQ(slot.GetAppDocument().GetSelectedNodeKind(), -1);
}

TEST(AppDocumentSlot, ViewByRefreshOnlyWhenActiveAndUnderTheWaitCursor) {
    testing_support::RecordingPrompts desktop;
    ViewByDocument document(desktop);
    CAppDocumentSlot slot;
    slot.SetAppDocument(&document);

    slot.RefreshViewByListIfActive();
    EXPECT_EQ(document.calls, (Calls{"waiting: is view by active"}));
    document.calls.clear();
    document.viewByActive = true;
    slot.RefreshViewByListIfActive();
    EXPECT_EQ(document.calls, (Calls{"waiting: is view by active", "waiting: refresh view by"}));
    EXPECT_EQ(desktop.waitCursorDepth, 0);
}

TEST(AppDocumentSlot, AppDocumentIsTheDocumentOfTheCurrentObjectsSlot) {
    testing_support::RecordingPrompts desktop;
    ViewByDocument document(desktop);
    EXPECT_EQ(AppDocument().GetSelectedNodeKind(), -1) << "no application object";

    AppParts parts;
    CAppDocumentSlot slot;
    slot.SetAppDocument(&document);
    EXPECT_EQ(AppDocument().GetSelectedNodeKind(), -1) << "no slot attached";
    parts.Attach<CAppDocumentSlot>(slot);
    EXPECT_EQ(&AppDocument(), static_cast<IAppDocument*>(&document));
    {
        // A newer object without a document is the current one while it exists.
        AppParts newer;
        CAppDocumentSlot empty;
        newer.Attach<CAppDocumentSlot>(empty);
        EXPECT_EQ(AppDocument().GetSelectedNodeKind(), -1);
    }
    EXPECT_EQ(&AppDocument(), static_cast<IAppDocument*>(&document));
    parts.Detach<CAppDocumentSlot>();
    EXPECT_EQ(AppDocument().GetSelectedNodeKind(), -1);
}

} // namespace
