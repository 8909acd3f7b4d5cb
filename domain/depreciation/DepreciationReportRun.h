#pragma once
// What a depreciation report covers, as the depreciation report dialog chooses it, and the
// interface through which the report runs print it. The periods offered are the end dates of
// the stored schedules; their texts have the fixed form "mm/dd/yyyy" in every locale.
#include "platform/ole/OleDateTime.h"

#include <utility>
#include <vector>
#include <wx/string.h>

class CCoinCollObject;
class CDaoDatabase;

namespace depreciation_runs {

// The distinct end dates of the stored yearly (or monthly) periods, earliest first, as
// "mm/dd/yyyy" texts. False after a reported database error (the dates read so far stay).
bool ReadDepreciationEndDates(CDaoDatabase* database, bool monthly, std::vector<wxString>& dates);

// A period text of that fixed form as a date; an invalid date for any other text.
COleDateTime ParsePeriodText(const wxString& text);

// The six built-in depreciation reports of a period kind and variant, in the order of the
// report list: each title with its project file name.
std::vector<std::pair<wxString, wxString>> DepreciationReportProjects(bool variant, bool monthly);

struct DepreciationReportRequest {
    bool monthly = false;
    // The end of the period: the year end (monthly off) or the month end (monthly on); the
    // other one is null.
    COleDateTime yearEnd = COleDateTime::Null();
    COleDateTime monthEnd = COleDateTime::Null();
    wxString reportFile; // file name with extension, looked up in the reports folder
    bool useAllItems = false;
    CCoinCollObject* node = nullptr; // the items of this node, unless useAllItems
    wxString reportTypeText = "Disposals";
};

// Prints a depreciation report for a period; the program registers the main window's report
// runs while the window is open.
class IDepreciationReportRunner {
public:
    virtual ~IDepreciationReportRunner() = default;
    virtual void PrintDepreciationReport(const DepreciationReportRequest& request) = 0;
};

// The registered runner (null while none is).
void SetDepreciationReportRunner(IDepreciationReportRunner* runner);
IDepreciationReportRunner* GetDepreciationReportRunner();

} // namespace depreciation_runs
