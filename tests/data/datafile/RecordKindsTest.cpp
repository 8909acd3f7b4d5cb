// The table of record kinds: one editor per record kind, run on the record that asks for it.
#include "data/datafile/RecordKinds.h"

#include "data/datafile/DisplayRecord.h"
#include "platform/ui/Prompt.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A record of a chosen kind.
class KindRecord : public CDisplayRecord {
public:
    // The table picks an editor by the record's list kind, so setting that member is all these
    // tests need.
    explicit KindRecord(int kind) : CDisplayRecord(nullptr) { m_nListKind = kind; }
    wxString GetFieldText(FieldCode) override { return wxString(); }
    wxString GetDisplayTitle() override { return wxString(); }
};

TEST(RecordKinds, EachKindRunsItsOwnEditorAndAKindWithoutOneOpensNothing) {
    // A table of the test's own, so the shared one stays untouched.
    RecordKindTable editors;
    std::vector<int> ran;
    editors.PutEditor(1, [&](CDisplayRecord& record, const RecordEditorRequest& request) {
        ran.push_back(record.GetListKind());
        // The answer depends on the request, which shows that both the request and the editor's
        // result are passed through.
        return request.startPage == 2 ? IDOK : IDCANCEL;
    });
    KindRecord customer(1), dealer(2);
    RecordEditorRequest secondPage;
    secondPage.startPage = 2;
    EXPECT_EQ(editors.RunEditor(customer, secondPage), IDOK);
    EXPECT_EQ(editors.RunEditor(customer, {}), IDCANCEL);
    // A kind without an editor answers IDCANCEL, just like a cancelled one, so the list of runs is
    // what tells them apart.
    EXPECT_EQ(editors.RunEditor(dealer, {"Dealer"}), IDCANCEL);
    EXPECT_EQ(ran, (std::vector<int>{1, 1}));
    EXPECT_TRUE(editors.HasEditor(1));
    EXPECT_FALSE(editors.HasEditor(2));
}

TEST(RecordKinds, PuttingAnEditorAnswersTheEditorItReplaces) {
    RecordKindTable editors;
    EXPECT_FALSE(editors.PutEditor(6, [](CDisplayRecord&, const RecordEditorRequest&) { return IDOK; }));
    // The editor handed back is the replaced one, which answers IDOK. Keeping it lets the caller
    // restore it later.
    RecordEditor first =
        editors.PutEditor(6, [](CDisplayRecord&, const RecordEditorRequest&) { return IDCANCEL; });
    ASSERT_TRUE(first);
    KindRecord set(6);
    EXPECT_EQ(editors.RunEditor(set, {}), IDCANCEL);
    editors.PutEditor(6, std::move(first));
    EXPECT_EQ(editors.RunEditor(set, {}), IDOK);
    // Putting a null editor removes the entry and still answers the one that was there.
    EXPECT_TRUE(editors.PutEditor(6, nullptr));
    EXPECT_FALSE(editors.HasEditor(6));
    EXPECT_EQ(editors.RunEditor(set, {}), IDCANCEL);
}

} // namespace
