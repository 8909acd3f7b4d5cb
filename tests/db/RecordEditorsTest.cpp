// The editor registry: one editor per record kind, run on the record that asks for it.
#include "db/RecordEditors.h"

#include "db/DisplayRecord.h"
#include "platform/ui/Prompt.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A record of a chosen kind.
class KindRecord : public CDisplayRecord {
public:
    // The kind is set directly since it is what the registry chooses by; the blank texts below
    // play no part.
    explicit KindRecord(int kind) : CDisplayRecord(nullptr) { m_nListKind = kind; }
    wxString GetFieldText(FieldCode) override { return wxString(); }
    wxString GetDisplayTitle() override { return wxString(); }
};

TEST(RecordEditors, EachKindRunsItsOwnEditorAndAKindWithoutOneOpensNothing) {
    RecordEditors editors;
    std::vector<int> ran;
    // The answer depends on the start page, so the results show that the request reaches the
    // editor unchanged.
    editors.Register(1, [&](CDisplayRecord& record, const RecordEditorRequest& request) {
        ran.push_back(record.GetListKind());
        return request.startPage == 2 ? IDOK : IDCANCEL;
    });
    KindRecord customer(1), dealer(2);
    RecordEditorRequest secondPage;
    secondPage.startPage = 2;
    EXPECT_EQ(editors.Run(customer, secondPage), IDOK);
    EXPECT_EQ(editors.Run(customer, {}), IDCANCEL);
    // Kind 2 has no editor, so the answer is IDCANCEL. That equals a cancelled editor, and the
    // list of kinds run is what tells the two apart.
    EXPECT_EQ(editors.Run(dealer, {"Dealer"}), IDCANCEL);
    EXPECT_EQ(ran, (std::vector<int>{1, 1}));
    EXPECT_TRUE(editors.Has(1));
    EXPECT_FALSE(editors.Has(2));
}

TEST(RecordEditors, RegisteringAnswersTheEditorItReplaces) {
    RecordEditors editors;
    EXPECT_FALSE(editors.Register(6, [](CDisplayRecord&, const RecordEditorRequest&) { return IDOK; }));
    // Register hands back the editor it replaces, or an empty one if there was none, so a caller
    // can put the earlier editor back later.
    RecordEditors::Editor first =
        editors.Register(6, [](CDisplayRecord&, const RecordEditorRequest&) { return IDCANCEL; });
    ASSERT_TRUE(first);
    KindRecord set(6);
    EXPECT_EQ(editors.Run(set, {}), IDCANCEL);
    editors.Register(6, std::move(first));
    EXPECT_EQ(editors.Run(set, {}), IDOK);
    // Registering null removes the editor and still returns the one removed.
    EXPECT_TRUE(editors.Register(6, nullptr));
    EXPECT_FALSE(editors.Has(6));
    EXPECT_EQ(editors.Run(set, {}), IDCANCEL);
}

} // namespace
