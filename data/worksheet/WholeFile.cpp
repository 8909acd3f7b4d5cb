#include "data/worksheet/WholeFile.h"

#include <wx/file.h>
#include <wx/log.h>

namespace worksheet {

bool ReadWholeFile(const wxString& path, std::string& bytes) {
    wxLogNull quiet; // a file that cannot be read is the caller's failure to report
    wxFile file;
    if (!wxFile::Exists(path) || !file.Open(path, wxFile::read))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    bytes.assign(size_t(length), '\0');
    return length == 0 || file.Read(bytes.data(), bytes.size()) == ssize_t(bytes.size());
}

} // namespace worksheet
