#pragma once
// The new-report wizard's project: "LastPrintReport.lst" of the report folder, a list of the
// items with the chosen fields as columns (as many as the page width holds), the title above
// and, when asked, the totals on the last page.
#include "document/reports/generators/ReportProjectBlocks.h"

#include <vector>
#include <wx/string.h>

namespace generators {

inline constexpr const char* kLastPrintReportFile = "LastPrintReport.lst";

struct NewPrintChoices {
    wxString title;
    bool landscape = false;
    bool showTotals = false;
    bool showImage = false;
    // The table's sort order; the wizard leaves it empty.
    wxString sortOrder;
};

// Builds the project at the path on the open job (replacing the file); the result of naming the
// data line, or the failure of opening the project after "Error open project" was shown.
int BuildLastPrintReport(int job, const wxString& projectPath, const NewPrintChoices& choices,
                         const std::vector<PrintField>& fields);

} // namespace generators
