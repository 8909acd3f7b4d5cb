#include "core/Paths.h"

#include <wx/dir.h>
#include <wx/filename.h>

namespace paths {

namespace {

// A folder's last character is compared, not a text: paths are joined for every picture of every
// printed label.
bool EndsInSeparator(const wxString& folder) {
    return !folder.empty() && folder.Last() == wxUniChar(kSeparator);
}

} // namespace

wxString Join(const wxString& folder, const wxString& name) {
    if (folder.empty() || EndsInSeparator(folder))
        return folder + name;
    return folder + kSeparator + name;
}

wxString WithTrailingSeparator(const wxString& folder) {
    return folder.empty() || EndsInSeparator(folder) ? folder : folder + kSeparator;
}

wxString FindNoCase(const wxString& folder, const wxString& name) {
    const wxString exact = Join(folder, name);
    if (wxFileName::Exists(exact))
        return exact;
    wxDir dir;
    {
        wxLogNull quiet; // a missing folder simply has no such entry
        if (!wxDir::Exists(folder) || !dir.Open(folder))
            return exact;
    }
    wxString best;
    wxString entry;
    for (bool more = dir.GetFirst(&entry, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&entry)) {
        if (entry.IsSameAs(name, false) && (best.empty() || entry < best))
            best = entry;
    }
    return best.empty() ? exact : Join(folder, best);
}

} // namespace paths
