// Two programs on one data file, each saving the same stored item through the item sheet's save
// of the row: the second save is refused with "Data has changed; operation stopped." and the
// user may reload the item, whether the first program changed another field, the same field,
// or deleted the item. The second program is a process of its own (this test program again,
// started by fork and exec, with its own connection to the file).
#include "document/app/CollectApp.h"
#include "windows/itemeditor/ItemEditorInstall.h"
#include "platform/dao/DaoDatabase.h"
#include "records/items/ItemsSet.h"
#include "tests/windows/itemeditor/ItemEditorTestSupport.h"
#include "tests/support/RecordingPrompts.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace itemeditor_test;

namespace {

using Page = CCoin1Page;

const char* const kSecondProgram = "STOWLY_SECOND_PROGRAM";

class ItemSheetTwoProgramsTest : public ItemEditorTest {
protected:
    std::string ItemText(long id, const std::string& expression) {
        return Text("SELECT " + expression + " FROM Assets WHERE ID = " + std::to_string(id));
    }
    // Runs the second program on the data folder: it opens the item as the sheet does and saves
    // `action` ("serial", "description") through the sheet's save of the row, or deletes the
    // item ("delete"). Answers its exit code (0 when it did so).
    int RunSecondProgram(long id, const std::string& action) {
        const std::string spec = DataFolder().utf8_string() + "|" + std::to_string(id) + "|" + action;
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv(kSecondProgram, spec.c_str(), 1);
            const char* args[] = {"/proc/self/exe", "--gtest_filter=ItemSheetSecondProgram.*", nullptr};
            ::execv(args[0], const_cast<char* const*>(args));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(ItemSheetTwoProgramsTest, TheSecondSaveIsRefusedAndTheStoredItemCanBeReloaded) {
    struct Case {
        const char* action;
        const char* storedDescription; // after the refused save
        bool deleted;
    } cases[] = {
        {"serial", "Armchair", false},
        {"description", "Named by the other program", false},
        {"delete", nullptr, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.action);
        prompts.messages.clear();
        const long id = AddItem("Armchair", ordinaryLocation, "C-1", "SN-1");
        CCoinFormSheet* sheet = OpenExistingSheet(id);
        ASSERT_NE(sheet, nullptr) << Messages();
        Type(sheet->GetGeneralPage(), Page::IDC_DESCRIPTION, "Armchair, green");

        ASSERT_EQ(RunSecondProgram(id, k.action), 0) << "the other program saved first";

        // Refused; the user keeps the sheet with what they typed.
        prompts.QueueAnswer(IDNO);
        Press(*sheet, wxID_OK);
        Pump();
        ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
        EXPECT_TRUE(prompts.messages[0].text.StartsWith("Data has changed; operation stopped. (3197)"))
            << Messages();
        EXPECT_TRUE(prompts.messages[0].text.Contains("Reload")) << Messages();
        EXPECT_EQ(OpenSheet(), sheet);
        EXPECT_EQ(ControlText(sheet->GetGeneralPage(), Page::IDC_DESCRIPTION), "Armchair, green");
        if (k.deleted) {
            EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Assets WHERE ID = %ld", id)), 0)
                << "the deleted item is not written again";
        } else {
            EXPECT_EQ(ItemText(id, "DescriptiveName"), k.storedDescription) << "nothing of the refused save";
            EXPECT_EQ(ItemText(id, "[Serial Number]"),
                      k.action == std::string("serial") ? "SN-second" : "SN-1");
        }

        // A second OK is refused as well; now the user reloads.
        prompts.messages.clear();
        prompts.QueueAnswer(IDYES);
        Press(*sheet, wxID_OK);
        Pump(10);
        ASSERT_FALSE(prompts.messages.empty()) << Messages();
        EXPECT_TRUE(prompts.messages[0].text.StartsWith("Data has changed; operation stopped."))
            << Messages();
        CCoinFormSheet* reloaded = OpenSheet();
        if (k.deleted) {
            EXPECT_EQ(reloaded, nullptr);
            ASSERT_EQ(prompts.messages.size(), 2u) << Messages();
            EXPECT_TRUE(prompts.messages[1].text.Contains("no longer exists")) << Messages();
            continue;
        }
        ASSERT_NE(reloaded, nullptr);
        EXPECT_NE(reloaded, sheet);
        EXPECT_EQ(ControlText(reloaded->GetGeneralPage(), Page::IDC_DESCRIPTION), k.storedDescription);
        // The reloaded sheet saves, and its save is not taken for a change elsewhere.
        prompts.messages.clear();
        Type(reloaded->GetGeneralPage(), Page::IDC_DESCRIPTION, "Armchair, blue");
        Press(*reloaded, wxID_OK);
        Pump();
        EXPECT_TRUE(prompts.messages.empty()) << Messages();
        EXPECT_EQ(OpenSheet(), nullptr);
        EXPECT_EQ(ItemText(id, "DescriptiveName"), "Armchair, blue");
        EXPECT_EQ(ItemText(id, "[Serial Number]"), k.action == std::string("serial") ? "SN-second" : "SN-1");
    }
}

} // namespace

// The second program of the test above; skipped when the test program runs by itself.
TEST(ItemSheetSecondProgram, SavesOrDeletesTheItem) {
    const char* spec = std::getenv(kSecondProgram);
    if (!spec)
        GTEST_SKIP() << "the second program of the two-program tests";
    const wxArrayString parts = wxSplit(wxString::FromUTF8(spec), '|');
    ASSERT_EQ(parts.size(), 3u);
    long id = 0;
    ASSERT_TRUE(parts[1].ToLong(&id));
    testing_support::RecordingPrompts prompts;
    CCollectApp app;
    app.SetDataDirectory(parts[0]);
    ASSERT_TRUE(app.OpenDataFile(true));
    if (parts[2] == "delete") {
        app.GetDatabase()->Execute(wxString::Format("DELETE FROM Assets WHERE ID = %ld", id), dbFailOnError);
    } else {
        CItemsSet stored(app.GetDatabase());
        ASSERT_TRUE(stored.OpenByID(id));
        stored.KeepRowAsRead();
        CItemsSet copy(app.GetDatabase());
        copy.CopyFrom(stored);
        if (parts[2] == "serial")
            copy.m_SerialNumber = "SN-second";
        else
            copy.m_DescriptiveName = "Named by the other program";
        ASSERT_TRUE(app.SaveItem(copy, false, &stored));
    }
    EXPECT_TRUE(prompts.messages.empty());
    app.CloseDatabase(true);
}
