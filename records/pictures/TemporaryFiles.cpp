#include "records/pictures/TemporaryFiles.h"

#include <cstdlib>
#include <dirent.h>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/filename.h>
#include <wx/log.h>

namespace imaging {

namespace {

// The run's private folder, which ends with the run: the files in it were made by this run for
// its own use, so none of them is wanted once it ends.
class RunFolder {
public:
    // Plain system calls: this runs at the program's exit, after the toolkit may have ended.
    // Only what the folder itself holds goes; an entry that is no plain file stays, and then
    // so does the folder.
    ~RunFolder() {
        if (path.empty())
            return;
        const std::string folder(path.utf8_str().data());
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string file = folder + "/" + entry->d_name;
                struct stat info {};
                if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode))
                    ::unlink(file.c_str());
            }
            ::closedir(dir);
        }
        ::rmdir(folder.c_str());
    }
    wxString path;
};

// The run's private folder in the temporary folder, made on first use (and again when it was
// removed meanwhile).
bool PrivateFolder(wxString& folder) {
    static RunFolder run;
    wxString& made = run.path;
    struct stat info {};
    if (!made.empty() && ::lstat(made.fn_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid())
        return folder = made, true;
    const wxString pattern = wxFileName::GetTempDir() + "/stowly-XXXXXX";
    std::vector<char> name(pattern.utf8_str().data(), pattern.utf8_str().data() + pattern.utf8_str().length() + 1);
    if (!::mkdtemp(name.data()))
        return false;
    made = wxString::FromUTF8(name.data());
    folder = made;
    return true;
}

} // namespace

bool GetTemporaryFilePath(wxString& path, const wxString& extension) {
    if (extension.Contains("/"))
        return false;
    wxString folder;
    if (!PrivateFolder(folder))
        return false;
    const wxScopedCharBuffer suffix = extension.utf8_str();
    const wxString pattern = folder + "/XXXXXX" + extension;
    const wxScopedCharBuffer text = pattern.utf8_str();
    std::vector<char> name(text.data(), text.data() + text.length() + 1);
    const int descriptor = ::mkstemps(name.data(), static_cast<int>(suffix.length()));
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    path = wxString::FromUTF8(name.data());
    wxLogTrace("stowly-pictures", "GetTemporaryFilePath = '%s'\n", path);
    return true;
}

} // namespace imaging
