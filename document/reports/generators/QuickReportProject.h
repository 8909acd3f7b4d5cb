#pragma once
// The quick report's project: a list of the items, named by the user and kept in the report
// folder, with a sort order or a grouping of one level (a field) or two (location and room),
// group headers, group totals, a table of contents for the two-level grouping, the report
// title, the page number and the date.
#include "document/reports/generators/ReportProjectBlocks.h"

#include <vector>
#include <wx/string.h>

class CDataFileApp;

namespace generators {

// The field expressions the sort and group entries carry, from the captions the user gave the
// fields: "Asset." + the caption (location and room fall back to "Asset.Location" and
// "Asset.Room" when their caption is empty).
struct QuickReportExpressions {
    wxString location, room, company, status, locationAndRoom;
    // The captions shown as entry texts.
    wxString locationCaption, roomCaption, companyCaption, statusCaption;
    static QuickReportExpressions FromCaptions(const CDataFileApp* app);
};

// An entry of the sort or group list: the text shown, the text the build uses and, for a group
// entry, the sort order that brings the rows of a group together.
struct QuickReportEntry {
    wxString display;
    wxString text;
    wxString sortOrder;
};
std::vector<QuickReportEntry> QuickReportSortEntries(const QuickReportExpressions& expressions);
std::vector<QuickReportEntry> QuickReportGroupEntries(const QuickReportExpressions& expressions);

// The vehicle an item is assigned to, as the report rows define it: what "By Vehicle" groups by.
inline constexpr const char* kVehicleGroup = "Atrim$(Vehicle.Make + ' ' + Vehicle.Model)";

struct QuickReportChoices {
    bool landscape = false;
    bool showTotals = false;
    bool showImage = false;
    bool groupTotals = false;
    bool tableOfContents = false;
    // The text of the chosen sort entry (empty for none) and the chosen group entry (none: empty
    // texts); a grouping replaces the sort order with its own.
    wxString sortOrder;
    wxString groupBy;
    wxString groupSortOrder;
};

// Whether a group text asks for the two levels of location and room.
bool IsTwoLevelGroup(const wxString& groupBy);

// Why the name cannot name a project file of the report folder: empty when it can. A name must
// stay inside the folder (no "/", "\" or ".." and no leading "."), and hold no control character.
wxString CheckReportName(const wxString& name);
// The project file of the name: the report folder, a separator when it has none, the name, ".lst".
wxString QuickReportPath(const wxString& reportsFolder, const wxString& name);

// Builds the project at the path on the open job (replacing the file); the result of naming the
// data line, or the failure of opening the project after "Error open project" was shown.
int BuildQuickReportProject(int job, const wxString& projectPath, const QuickReportChoices& choices,
                            const std::vector<PrintField>& fields);

} // namespace generators
