#pragma once
// The report designer: a window in which a user builds and changes a list, label or card
// project with the variables and fields the program declared, sees it drawn by the engine's
// layout with their sample values, and saves it.
#include "platform/reportlib/designer/DeclaredNames.h"

#include <wx/string.h>

class wxWindow;

namespace reportdesigner {

// The project kinds of run-designer: 1 label, 2 list, 3 card; with this bit a new project of
// that kind (an empty or wildcard path), saved under a name the user gives in the working folder.
constexpr int kNewProjectFlag = 0x800;

// Shows the designer until the user closes it; 0 then (saved or not), kErrProjectFormat after
// telling the user when the project file cannot be read, kErrBadParameter for an unknown kind.
// With a designer job, a list project's preview asks the job's program for the data file's rows.
int RunReportDesigner(wxWindow* parent, const wxString& title, int type, const wxString& projectPath,
                      const DeclaredNames& names, int designerJob = 0);

// The same with the names and samples the program declared on the job: what the engine's
// run-designer shows.
int RunReportDesignerForJob(int job, wxWindow* parent, const wxString& title, int type,
                            const wxString& projectPath);

} // namespace reportdesigner
