#pragma once
// The steps around a generated project: opening it as a new list project on the job (with the
// message of a failure), the library's text of a failed step, the fields left out, and saving it.
#include <vector>
#include <wx/string.h>

namespace generators {

// project-open of an empty list project; "Error open project" and the library's code on failure.
int OpenNewListProject(int job, const wxString& projectPath);
// The library's text for a failed call in a plain message box; the build goes on after it.
void ShowLibraryErrorText(int code);
// Names the chosen fields that the build left out for want of room across the page, so that
// none is dropped without a word; nothing when every field went in.
void TellFieldsLeftOut(const std::vector<wxString>& captions);
// project-save and project-close.
void SaveAndCloseProject(int job);

} // namespace generators
