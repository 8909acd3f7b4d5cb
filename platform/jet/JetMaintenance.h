#pragma once
// Maintenance of data files: the compacted copy and the repair.
#include "platform/jet/JetEngine.h"
#include "platform/jet/JetError.h"

#include <string>
#include <utility>
#include <vector>
#include <wx/string.h>

namespace jet {

// Writes a compacted copy of `source` to `target` (which may be in another folder).
// `sourcePassword` opens the source; the copy is protected with `targetPassword` (a plain file
// when it is empty). The copy is written under a temporary name beside the target and gets its
// name only when it is complete, so a failure (a full disk) leaves no target and the source as
// it was. Throws Error: 3204 when the target exists, 3045 when the source is open exclusively,
// 3024/3031/3049 from opening the source, 3035 when the disk is full. `inNetworkFolder` tells
// each file it opens whether it lies in a network folder (OpenOptions).
void CompactFile(const wxString& source, const wxString& target, const wxString& sourcePassword,
                 const wxString& targetPassword,
                 const NetworkFolderQuestion& inNetworkFolder = IsInNetworkFolder);

struct RepairReport {
    bool damaged = false;         // the check found damage and the file was rebuilt
    wxString damagedCopy;         // where the damaged original was put aside
    long long rowsCopied = 0;     // rows of all tables in the rebuilt file
    std::vector<wxString> losses; // what could not be read, one text each
    // The tables that lost rows, each with how many (as far as the damaged pages tell: -1 when
    // the table's pages could not be read at all), in the order of the tables.
    std::vector<std::pair<wxString, long long>> lostRows;
};

// The file system's steps of a replacement (ReplaceKeepingCopy): the old file's second name (a
// hard link, or a copy where links are not supported; false when the name exists or cannot be
// given) and the rename that puts the new file in place. A test gives steps that fail, or end
// the process, at one of them.
class ReplacementSteps {
public:
    virtual ~ReplacementSteps() = default;
    virtual bool KeepCopy(const std::string& from, const std::string& to);
    virtual bool PutInPlace(const std::string& from, const std::string& to);
};
// The steps as the file system takes them.
ReplacementSteps& FileSystemSteps();

// Checks the file and, when it is damaged, rebuilds it from every row that can still be read:
// the damaged original is kept beside it as "<name>.damaged-<date and time>" and the rebuilt
// file takes its name, protected with the same password. A sound file is left as it is.
// Throws Error: the errors of opening the file, and 3049 when not even its list of tables can
// be read (the file is then left as it was).
// A file that does not open at all because it was cut short is read as far as it goes.
// `inNetworkFolder` tells each file it opens whether it lies in a network folder (OpenOptions).
RepairReport RepairFile(const wxString& path, const wxString& password,
                        ReplacementSteps& steps = FileSystemSteps(),
                        const NetworkFolderQuestion& inNetworkFolder = IsInNetworkFolder);

// Replaces the file `path` with `replacement` (beside it, on the same file system) so that the
// name never lacks a file: the old file first gets the second name `copyName` (a hard link, or
// a copy where links are not supported), then `replacement` is renamed over `path` in one step.
// A log left beside the old file moves to "<copyName>-wal". Throws Error: 3204 when `copyName`
// exists, 3051 when a name cannot be given (the file is then as it was).
void ReplaceKeepingCopy(const wxString& path, const wxString& replacement, const wxString& copyName,
                        ReplacementSteps& steps = FileSystemSteps());

// A name beside `path` for a work file of a compaction that no file has yet; a sweep
// (SweepLeftBehindWorkFiles) removes it once the process that asked for it has ended.
wxString CompactionWorkName(const wxString& path);

// SQLite's quick check of every page of an open file (no index comparisons): false when it
// finds damage or cannot read the file.
bool PassesQuickCheck(Connection& connection);

// The indexes of an open file that hold a damaged page, read page by page through their trees
// (the table pages are not read); empty when every index page is sound or the file cannot tell.
std::vector<wxString> DamagedIndexes(Connection& connection);

// Removes the work files of compactions and repairs ("<name>.compacting-..." and
// "<name>.repairing-...") in `folder` that their writer left behind when it was killed: the
// process that wrote one on this machine has ended, or one of another machine has not changed for
// a day. Work files of a compaction or repair that is still running stay.
void SweepLeftBehindWorkFiles(const wxString& folder);

} // namespace jet
