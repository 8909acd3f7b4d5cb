#pragma once
// A temporary folder for one test, removed with everything in it at the end.
#include <string>
#include <wx/string.h>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, without a trailing "/".
    const wxString& Path() const { return path_; }
    // A path inside the folder.
    wxString File(const wxString& name) const { return path_ + "/" + name; }

private:
    wxString path_;
};

} // namespace testing_support
