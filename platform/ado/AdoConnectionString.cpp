/*
 * Gets the data file's path out of a connection text and matches it to a file on disk.
 * DataSourceOf splits the text into pairs, finds the key and unquotes its value;
 * ResolveFileNameCase then looks for the name in another letter case, which matters where file
 * names are case-sensitive.
 */
#include "platform/ado/AdoConnectionString.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace ado {

namespace {

// Splits at ';' outside quotes.
wxArrayString SplitPairs(const wxString& text) {
    wxArrayString parts;
    wxString current;
    wxUniChar quote = 0;
    for (const wxUniChar c : text) {
        // Inside quotes a ';' and the other kind of quote are plain text: Data
        // Source="a;b.mdb";X=1 gives two parts, not three.
        if (quote != 0) {
            current += c;
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
            current += c;
        } else if (c == ';') {
            parts.Add(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The text after the last ';' is a part too, even when empty; DataSourceOf passes over it for
    // want of a '='.
    parts.Add(current);
    return parts;
}

wxString Unquote(wxString value) {
    value.Trim(true).Trim(false);
    // Only one matching pair is removed, and the length check keeps a lone quote from counting as
    // both ends. Blanks inside the quotes stay, as trimming comes first.
    if (value.length() >= 2 && (value[0] == '"' || value[0] == '\'') && value.Last() == value[0])
        value = value.Mid(1, value.length() - 2);
    return value;
}

} // namespace

wxString DataSourceOf(const wxString& connectionText) {
    for (const wxString& pair : SplitPairs(connectionText)) {
        // The first '=' ends the key, so the value may hold more of them. The first Data Source
        // pair wins.
        const int equals = pair.Find('=');
        if (equals == wxNOT_FOUND)
            continue;
        wxString key = pair.Left(equals);
        key.Trim(true).Trim(false);
        if (key.CmpNoCase("Data Source") == 0)
            return Unquote(pair.Mid(equals + 1));
    }
    return wxString();
}

wxString ResolveFileNameCase(const wxString& path) {
    if (path.empty() || wxFileExists(path))
        return path;
    const wxFileName name(path);
    const wxString folder = name.GetPath();
    // A bare file name is looked for in the current folder, and the result is then a bare name
    // again.
    const wxString searched = folder.empty() ? wxString(".") : folder;
    if (!wxDirExists(searched))
        return path;
    wxDir dir(searched);
    if (!dir.IsOpened())
        return path;
    wxString entry;
    for (bool more = dir.GetFirst(&entry, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&entry)) {
        // Only the file name is compared without case; the folder must exist as written. The first
        // match in the directory's order is taken.
        if (entry.CmpNoCase(name.GetFullName()) == 0)
            return folder.empty() ? entry : folder + wxFileName::GetPathSeparator() + entry;
    }
    return path;
}

} // namespace ado
