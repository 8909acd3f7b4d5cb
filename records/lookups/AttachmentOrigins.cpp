/*
 * Decides when opening an attachment needs the user's consent. OtherFileOf looks the path up in
 * the table of marks, and MayOpen turns a name found there into a Yes/No question, while an empty
 * name lets the attachment open at once. IsInProgramFolders is a separate test on the path text
 * alone and reads no marks.
 */
#include "records/lookups/AttachmentOrigins.h"

#include "core/AppSettings.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/EngineErrors.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/JetStatement.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"

#include <wx/filename.h>

namespace attachments {

namespace {

constexpr unsigned int IDS_OPEN_ATTACHMENT_OF_OTHER_FILE = 43170;

// The absolute form of a path with "." and ".." resolved; empty for an empty path.
wxString Resolved(const wxString& path) {
    // An empty path must stay empty: made absolute it would become the current directory, and a
    // folder that is not set would then seem to contain files.
    if (path.empty())
        return path;
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetFullPath();
}

bool IsInFolder(const wxString& path, const wxString& folder) {
    wxString inside = Resolved(folder);
    if (inside.empty())
        return false;
    // The closing slash makes the prefix end at a folder boundary; without it
    // "/data/pictures2/a.jpg" would count as inside "/data/pictures".
    if (!inside.EndsWith("/"))
        inside += "/";
    return path.StartsWith(inside);
}

} // namespace

const char* const kFromOtherFilesTable = "_stowly_attachments_of_other_files";

bool IsInProgramFolders(const AppSettings& folders, const wxString& path) {
    // A web address or any text that is not an absolute path leads nowhere inside the folders.
    if (!path.StartsWith("/"))
        return false;
    // Resolving comes before comparing, so "/data/pictures/../x.jpg" is judged as "/data/x.jpg"
    // and not as a file in "/data/pictures".
    const wxString resolved = Resolved(path);
    return IsInFolder(resolved, folders.GetImagesDirectory()) ||
           IsInFolder(resolved, folders.GetDataDirectory());
}

wxString OtherFileOf(CDaoDatabase& database, const wxString& path) {
    if (!database.IsOpen())
        return wxString();
    try {
        return dao::WithDaoErrors([&] {
            jet::Connection& connection = database.GetConnection();
            // The table of marks need not exist in a data file. Querying it unasked would raise an
            // error, and the handler below would then report a mark for every attachment of such a
            // file.
            jet::Statement exists(connection.Handle(),
                                  "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1");
            exists.BindText(1, std::string(kFromOtherFilesTable));
            if (!exists.Step())
                return wxString();
            // Marks are kept by attachment key, so the join leads from the path to the key.
            // Several attachments can share a path; one marked row among them is enough, and LIMIT
            // 1 takes a single name.
            jet::Statement find(connection.Handle(),
                                std::string("SELECT m.FileName FROM \"") + kFromOtherFilesTable +
                                    "\" AS m JOIN \"Attachments\" AS a ON a.\"ItemID\" = m.AttachmentID "
                                    "WHERE a.\"Path\" = ?1 LIMIT 1");
            find.BindText(1, path);
            return find.Step() ? find.ColumnText(0) : wxString();
        });
    } catch (const CDaoException&) {
        // A mark that cannot be read is taken for one: the question is the safe side.
        return wxString("?");
    }
}

bool MayOpen(CDaoDatabase& database, const wxString& path) {
    const wxString otherFile = OtherFileOf(database, path);
    if (otherFile.empty())
        return true;
    // No is the default button, so pressing Enter does not open the attachment. When the marks
    // could not be read, the question shows "?" in place of the file name.
    return AfxMessageBox(FormatStringResource(IDS_OPEN_ATTACHMENT_OF_OTHER_FILE, otherFile, path),
                         MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

} // namespace attachments
