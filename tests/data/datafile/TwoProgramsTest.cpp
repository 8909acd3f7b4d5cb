// Two programs on one data file, the other one a child process with its own application object:
// a compaction into the data folder is refused while the other program has the file open (and
// then loses none of its saves), and a program whose file was replaced under it refuses its
// saves instead of writing them into the old file.
#include "core/app/AppCore.h"
#include "data/datafile/DataFileErrors.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetMaintenance.h"
#include "tests/support/datafile/DataFileFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filefn.h>

using namespace testing_support;

namespace {

// The other program: a child process that opens the data file with its copy of the application
// object and then, at each word of the test, stores one location of that name. It answers each
// word with the error number of the save (0: stored).
class OtherProgram {
public:
    explicit OtherProgram(CDataFileApp& app) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            Serve(app, toChild[0], fromChild[1]);
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_to = toChild[1];
        m_from = fromChild[0];
        m_opened = Reply() == 0;
    }
    ~OtherProgram() {
        if (m_child <= 0)
            return;
        ::close(m_to);
        ::close(m_from);
        ::waitpid(m_child, nullptr, 0);
    }
    bool Opened() const { return m_opened; }
    // The error number of storing the location `name` (0: stored).
    long Save(const std::string& name) {
        const std::string line = name + "\n";
        if (::write(m_to, line.data(), line.size()) != ssize_t(line.size()))
            return -1;
        return Reply();
    }

private:
    static void Serve(CDataFileApp& app, int in, int out) {
        auto answer = [out](long code) {
            const std::string text = std::to_string(code) + "\n";
            if (::write(out, text.data(), text.size()) < 0)
                ::_exit(4);
        };
        answer(app.OpenDataFile(true) ? 0 : -1);
        std::string name;
        char c = 0;
        while (::read(in, &c, 1) == 1) {
            if (c != '\n') {
                name += c;
                continue;
            }
            long code = 0;
            try {
                app.GetDatabase()->Execute("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('" +
                                           name + "', 0)");
            } catch (const CDaoException& e) {
                code = db::DaoErrorCode(e);
            }
            answer(code);
            name.clear();
        }
        app.CloseDatabase(true);
    }
    long Reply() {
        std::string text;
        char c = 0;
        while (::read(m_from, &c, 1) == 1 && c != '\n')
            text += c;
        return text.empty() ? -1 : std::stol(text);
    }

    pid_t m_child = -1;
    int m_to = -1, m_from = -1;
    bool m_opened = false;
};

class TwoProgramsTest : public DataFileTest {
protected:
    void SetUp() override {
        CreateCurrentFile();
        // The other program opens the file on its own: nothing of this one's connection goes
        // into the child.
        app.CloseDatabase(true);
    }
    long Locations(const wxString& path, const std::string& name) {
        return long(RawFile(path).Scalar("SELECT COUNT(*) FROM BrindleLocations WHERE LocationName = '" +
                                         name + "'"));
    }
    std::vector<wxString> DataFolderFiles() {
        wxArrayString found;
        wxDir::GetAllFiles(DataFolder(), &found, wxEmptyString, wxDIR_FILES);
        std::vector<wxString> names;
        for (const wxString& path : found)
            if (!path.EndsWith("-wal") && !path.EndsWith("-shm"))
                names.push_back(path.AfterLast('/'));
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(TwoProgramsTest, ACompactionInPlaceWaitsUntilNoOtherProgramHasTheFile) {
    {
        OtherProgram other(app);
        ASSERT_TRUE(other.Opened());
        OpenQuietly();
        EXPECT_EQ(other.Save("before"), 0);
        EXPECT_FALSE(app.CompactDataFile(DataFolder(), false, true));
        ASSERT_EQ(prompts.messages.size(), 1u) << Texts();
        EXPECT_TRUE(prompts.messages[0].text.Contains("open in another program")) << Texts();
        EXPECT_TRUE(prompts.messages[0].text.Contains(DataFile())) << Texts();
        EXPECT_EQ(DataFolderFiles(), std::vector<wxString>{"ASSETS.MDB"}) << "nothing was swapped";
        ASSERT_TRUE(app.GetDatabase()->IsOpen());
        // The other program goes on saving into the one data file.
        EXPECT_EQ(other.Save("after"), 0);
        app.CloseDatabase(true);
    }
    EXPECT_EQ(Locations(DataFile(), "before"), 1);
    EXPECT_EQ(Locations(DataFile(), "after"), 1);

    // Alone with the file, the compaction goes ahead and keeps the old file under one date.
    prompts.messages.clear();
    OpenQuietly();
    ASSERT_TRUE(app.CompactDataFile(DataFolder(), false, true)) << Texts();
    const std::vector<wxString> files = DataFolderFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].length(), std::string("ASSETS-12_31_2026_23_59_59.MDB").length()) << files[0];
    app.CloseDatabase(true);
    EXPECT_EQ(Locations(DataFile(), "after"), 1);
}

TEST_F(TwoProgramsTest, AProgramWhoseFileWasReplacedRefusesToSaveIntoTheOldOne) {
    OtherProgram other(app);
    ASSERT_TRUE(other.Opened());
    EXPECT_EQ(other.Save("first"), 0);
    // A file is put in the data file's place as a compaction does, past the other program (as an
    // earlier version or a copy by hand would).
    const wxString work = jet::CompactionWorkName(DataFile());
    jet::CompactFile(DataFile(), work, wxString(), wxString());
    const wxString kept = dir.File("kept.mdb");
    jet::ReplaceKeepingCopy(DataFile(), work, kept);

    EXPECT_EQ(other.Save("second"), jet::kErrCouldNotSave) << "the save is refused, not reported as done";
    EXPECT_EQ(other.Save("third"), jet::kErrCouldNotSave);
    EXPECT_EQ(Locations(DataFile(), "first"), 1);
    EXPECT_EQ(Locations(DataFile(), "second"), 0);
    EXPECT_EQ(Locations(kept, "second"), 0) << "nothing went into the old file either";
}

// A repair in place puts a rebuilt file in the data file's place: it is refused, with a message,
// while the other program has the file, whose saves then keep going into the one data file.
TEST_F(TwoProgramsTest, ARepairInPlaceWaitsUntilNoOtherProgramHasTheFile) {
    {
        OtherProgram other(app);
        ASSERT_TRUE(other.Opened());
        OpenQuietly();
        EXPECT_FALSE(app.RepairDataFile());
        ASSERT_EQ(prompts.messages.size(), 1u) << Texts();
        EXPECT_TRUE(prompts.messages[0].text.Contains("open in another program")) << Texts();
        EXPECT_TRUE(prompts.messages[0].text.Contains(DataFile())) << Texts();
        ASSERT_TRUE(app.GetDatabase()->IsOpen()) << "reopened after the refusal";
        EXPECT_EQ(other.Save("after"), 0);
        EXPECT_EQ(DataFolderFiles(), std::vector<wxString>{"ASSETS.MDB"});
        app.CloseDatabase(true);
    }
    EXPECT_EQ(Locations(DataFile(), "after"), 1);
    prompts.messages.clear();
    OpenQuietly();
    EXPECT_TRUE(app.RepairDataFile()) << Texts();
    EXPECT_TRUE(prompts.messages.empty()) << Texts();
    app.CloseDatabase(true);
}

} // namespace
