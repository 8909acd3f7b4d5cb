// The hand-off of File > Import to the data-file merge.
#include "document/import/DataFileMergeRoute.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>

namespace {

TEST(MergeRouteTest, DataFilesOfTheProgramGoToTheInstalledMerge) {
    struct Case {
        const char* path;
        bool dataFile;
    };
    // The match ignores case and looks only at the end of the path: MyAssets.mdb counts because it
    // ends in assets.mdb, assets.mdb.csv does not, and sets.mdb is shorter than the ending itself.
    const Case cases[] = {
        {"/home/u/ASSETS.MDB", true}, {"/home/u/assets.mdb", true},      {"/home/u/MyAssets.mdb", true},
        {"/home/u/other.mdb", false}, {"/home/u/assets.mdb.csv", false}, {"sets.mdb", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(import_merge_route::IsProgramDataFile(c.path), c.dataFile) << c.path;

    testing_support::RecordingPrompts prompts;
    // An empty operation means that no merge is installed, so the call below must return false and
    // leave exactly one message.
    import_merge_route::SetMergeOperation({});
    EXPECT_FALSE(import_merge_route::MergeDataFile("/home/u/ASSETS.MDB", true));
    ASSERT_EQ(prompts.messages.size(), 1u) << "without a merge the user is told";

    wxString merged;
    bool fromCommand = false;
    import_merge_route::SetMergeOperation([&](const wxString& path, bool fromImportCommand) {
        merged = path;
        fromCommand = fromImportCommand;
        return true;
    });
    EXPECT_TRUE(import_merge_route::MergeDataFile("/home/u/ASSETS.MDB", true));
    EXPECT_EQ(merged, "/home/u/ASSETS.MDB");
    EXPECT_TRUE(fromCommand);
    // The installed lambda refers to merged and fromCommand by reference, so it is taken out
    // before they go out of scope.
    import_merge_route::SetMergeOperation({});
}

} // namespace
