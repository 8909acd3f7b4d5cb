#include "tests/support/datafile/DataFileTemplate.h"

#include "data/datafile/DataFileApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/datafile/DataFileFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testing_support {

namespace {

// The template's name tells the program's build apart: its size and modification time.
std::string BuildStamp(const fs::path& program) {
    struct stat info {};
    if (::stat(program.c_str(), &info) != 0)
        return "unknown";
    return std::to_string(info.st_size) + "-" + std::to_string(info.st_mtim.tv_sec) + "-" +
           std::to_string(info.st_mtim.tv_nsec);
}

// Makes a current data file at `file` with a private application object; false after a failure
// (the application's message then shows in the running test's prompt layer).
bool MakeDataFile(const fs::path& file) {
    const AppUnderTest maker = MakeCoreAndDataFileApp();
    return maker.dataFile->CreateDataFile(wxString::FromUTF8(file.string()));
}

// A template of this process only, for a test program whose folder cannot be written.
fs::path ProcessTemplate() {
    static std::unique_ptr<TempDir> folder;
    static fs::path made;
    if (made.empty()) {
        folder = std::make_unique<TempDir>();
        const fs::path file = fs::path(folder->Path().utf8_string()) / "ASSETS.MDB";
        if (MakeDataFile(file))
            made = file;
    }
    return made;
}

// The template beside the program, made when this build has none yet. Several processes may
// make it at once: each builds in a folder of its own and renames the finished file into place,
// so a reader never sees half a file.
fs::path SharedTemplate() {
    static fs::path found;
    if (!found.empty())
        return found;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return ProcessTemplate();
    const fs::path folder = program.string() + ".datafile";
    const fs::path file = folder / ("ASSETS-" + BuildStamp(program) + ".MDB");
    if (fs::exists(file, ec))
        return found = file;
    fs::create_directories(folder, ec);
    std::string work = (folder / "making-XXXXXX").string();
    if (!::mkdtemp(work.data()))
        return ProcessTemplate();
    const fs::path made = fs::path(work) / "ASSETS.MDB";
    const bool ok = MakeDataFile(made);
    if (ok) {
        // Earlier builds' templates go first; the rename then puts this build's in place.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".MDB" && entry.path() != file)
                fs::remove(entry.path(), ec);
        fs::rename(made, file, ec);
    }
    fs::remove_all(work, ec);
    if (!ok)
        return fs::path();
    if (ec || !fs::exists(file))
        return ProcessTemplate();
    return found = file;
}

} // namespace

void CopyCurrentDataFile(const wxString& path) {
    const fs::path source = SharedTemplate();
    ASSERT_FALSE(source.empty()) << "the current data file could not be made";
    std::error_code ec;
    fs::copy_file(source, fs::path(path.utf8_string()), fs::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << "cannot copy the current data file to " << path.utf8_string() << ": "
                     << ec.message();
}

} // namespace testing_support
