#pragma once
// Attachments merged from another data file whose paths lead outside this program's folders (the
// picture folder and the data folder). The merge marks each with the other file's name, in a
// table of the program's own beside the attachments (so the attachment rows, and stored files of
// every version, stay as they are); such an attachment opens only after the user agrees.
#include <wx/string.h>

class AppSettings;
class CDaoDatabase;

namespace attachments {

// The table of marks: the marked attachment's ItemID and the name of the file it came from.
extern const char* const kFromOtherFilesTable;

// Whether `path` lies in the picture folder or the data folder ("." and ".." resolved).
bool IsInProgramFolders(const AppSettings& folders, const wxString& path);

// The name of the data file that the attachment at `path` was merged from, when the merge marked
// it; empty for every other attachment and for a file without marks.
wxString OtherFileOf(CDaoDatabase& database, const wxString& path);

// Whether the attachment at `path` may be handed to the desktop: it carries no mark, or the user
// answered Yes to the question that names the other file and the path.
bool MayOpen(CDaoDatabase& database, const wxString& path);

} // namespace attachments
