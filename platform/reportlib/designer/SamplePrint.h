#pragma once
// The print of a project with the designer's sample values, by the engine's own layout: a list
// project's page objects with one sample line in each of its tables, a card, or a sheet of
// labels that all show the sample.
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportHooks.h"
#include "platform/reportlib/designer/DeclaredNames.h"

namespace reportdesigner {

struct SamplePrint {
    reportlib::PreviewPages pages;
    // Why the project could not be printed (a formula with an error): empty when it printed.
    wxString error;
};

SamplePrint PrintWithSamples(const reportlib::Project& project, const wxString& projectPath,
                             const SampleNames& names);

// The page size of the project's paper, in millimetres.
void PaperSizeMm(const reportlib::Project& project, double& width, double& height);

} // namespace reportdesigner
