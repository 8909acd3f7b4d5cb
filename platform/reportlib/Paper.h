#pragma once
// Paper sizes of report projects: the named sheets the engine knows, the paper a new project
// starts with, and turning a project's region to another sheet. Lengths are in 1/1000 mm, the
// layout units of project files.
#include <functional>
#include <optional>
#include <vector>
#include <wx/string.h>

namespace reportlib {

struct ProjectObject;

struct PaperSize {
    wxString name;              // "A4", "Letter", "Legal" ...
    long width = 0, height = 0; // portrait: width <= height
};

// Every named sheet, A4 first.
const std::vector<PaperSize>& KnownPapers();
// The sheet of that name (case does not matter), or none.
std::optional<PaperSize> FindPaper(const wxString& name);
// The named sheet of those extents in either orientation (within half a millimetre), or none.
std::optional<PaperSize> PaperOfExtent(long horizontal, long vertical);

// The paper new projects start with: the one the installed provider names (the printing layer
// gives the default printer's), else the one of the user's paper locale, else A4.
PaperSize DefaultPaper();
using DefaultPaperProvider = std::function<wxString()>;
// Installs a provider (none: no printer's paper) and answers the one it replaces.
DefaultPaperProvider SetDefaultPaperProvider(DefaultPaperProvider provider);

// The margin every side of a sheet keeps outside its printable area.
constexpr long kPrintableMargin = 5000;

// Puts the region on the sheet: "Paper.Format", the extents and the printable area (the
// margins it had stay where they fit), in the region's own orientation ("2" landscape).
void ApplyPaper(ProjectObject& region, const PaperSize& paper);

} // namespace reportlib
