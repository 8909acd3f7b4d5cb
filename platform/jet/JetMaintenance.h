#pragma once
// Maintenance of data files: the compacted copy and the repair.
#include "platform/jet/JetError.h"

#include <vector>
#include <wx/string.h>

namespace jet {

// Writes a compacted copy of `source` to `target` (which may be in another folder).
// `sourcePassword` opens the source; the copy is protected with `targetPassword` (a plain file
// when it is empty). The copy is written under a temporary name beside the target and gets its
// name only when it is complete, so a failure (a full disk) leaves no target and the source as
// it was. Throws Error: 3204 when the target exists, 3045 when the source is open exclusively,
// 3024/3031/3049 from opening the source, 3035 when the disk is full.
void CompactFile(const wxString& source, const wxString& target, const wxString& sourcePassword,
                 const wxString& targetPassword);

struct RepairReport {
    bool damaged = false;         // the check found damage and the file was rebuilt
    wxString damagedCopy;         // where the damaged original was put aside
    long long rowsCopied = 0;     // rows of all tables in the rebuilt file
    std::vector<wxString> losses; // what could not be read, one text each
};

// Checks the file and, when it is damaged, rebuilds it from every row that can still be read:
// the damaged original is kept beside it as "<name>.damaged-<date and time>" and the rebuilt
// file takes its name, protected with the same password. A sound file is left as it is.
// Throws Error: the errors of opening the file, and 3049 when not even its list of tables can
// be read (the file is then left as it was).
RepairReport RepairFile(const wxString& path, const wxString& password);

} // namespace jet
