#pragma once
// The connection text of the report path: "Provider=...;Data Source=<path>[;...]". Only the
// data file's path matters here; the provider and any other keys are accepted and ignored.
#include <wx/string.h>

namespace ado {

// The value of "Data Source" (keys compare without case, blanks around keys and values are
// dropped, a value may be quoted with " or '); empty when the text has none.
wxString DataSourceOf(const wxString& connectionText);

// `path` when a file is there; otherwise the file of the same folder whose name differs only in
// case ("Assets.MDB" for "ASSETS.MDB"), or `path` itself when there is none.
wxString ResolveFileNameCase(const wxString& path);

} // namespace ado
