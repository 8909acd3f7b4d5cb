/*
 * Supplies the choices for a depreciation report, its periods and its report projects, and keeps
 * the pointer to the object that prints it. The periods come from the database as texts; each is
 * parsed back into a date to give a sort key, and the text itself is what the caller receives. The
 * runner pointer is one static slot shared by the setter and the getter.
 */
#include "domain/depreciation/DepreciationReportRun.h"

#include "data/datafile/DaoVariantText.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/UserInterface.h"

#include <algorithm>

namespace depreciation_runs {

namespace {
// Answers a reference to the pointer, so the setter can assign through it. The slot does not own
// the runner: whoever registers one must set null before destroying it.
IDepreciationReportRunner*& RunnerSlot() {
    static IDepreciationReportRunner* runner = nullptr;
    return runner;
}
} // namespace

void SetDepreciationReportRunner(IDepreciationReportRunner* runner) {
    RunnerSlot() = runner;
}

IDepreciationReportRunner* GetDepreciationReportRunner() {
    return RunnerSlot();
}

COleDateTime ParsePeriodText(const wxString& text) {
    // Exactly two digits, "/", two digits, "/", four digits: month, day, year.
    const wxString t = text;
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // The length is tested first, so the fixed positions read here and below exist. "3/31/2024"
    // has 9 characters and is refused; "03/31/2024" passes.
    if (t.length() != 10 || t[2] != '/' || t[5] != '/')
        return invalid;
    long month = 0, day = 0, year = 0;
    // These are the eight digit positions around the slashes. Testing them here keeps out signs
    // and blanks, so the results of the ToLong calls need no check.
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
        if (!wxIsdigit(t[i]))
            return invalid;
    t.Mid(0, 2).ToLong(&month);
    t.Mid(3, 2).ToLong(&day);
    t.Mid(6, 4).ToLong(&year);
    COleDateTime date;
    // Ranges are not tested before this point: "13/45/2024" arrives here as month 13, day 45.
    date.SetDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    return date;
}

bool ReadDepreciationEndDates(CDaoDatabase* database, bool monthly, std::vector<wxString>& dates) {
    ui::WaitCursor wait;
    // "IS NOT NULL": a comparison "<> NULL" would select no row at all.
    const wxString sql =
        monthly
            ? "SELECT DISTINCT FORMAT([EndDate], 'mm/dd/yyyy') AS FormattedDate FROM (SELECT * FROM "
              "[DepreciationInfo] WHERE [EndDate] IS NOT NULL AND Monthly = true  ORDER BY [EndDate])"
            : "SELECT DISTINCT FORMAT([EndDate], 'mm/dd/yyyy') AS FormattedDate FROM (SELECT * FROM "
              "[DepreciationInfo] WHERE [EndDate] IS NOT NULL AND Monthly = false ORDER BY YEAR([EndDate]))";
    // Kept outside the lambda so that the periods read before an error are still sorted and handed
    // over.
    std::vector<std::pair<double, wxString>> found;
    const bool done = db::RunReported([&] {
        CDaoRecordset rs(database);
        rs.Open(dbOpenSnapshot, sql, dbForwardOnly | dbReadOnly | dbSeeChanges);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const COleVariant value = rs.GetFieldValue(0);
            const wxString text = value.IsNullOrEmpty() ? wxString() : DaoVariantToText(value);
            // The date number is the sort key because the texts sort wrongly across years:
            // "01/31/2024" would come before "12/31/2023".
            if (!text.empty())
                found.emplace_back(ParsePeriodText(text).m_dt, text);
        }
        rs.Close();
    });
    // DISTINCT keeps no order of its own: the periods are put in date order here.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The caller's list is added to, not cleared; a period it already holds is not repeated.
    for (const auto& [when, text] : found)
        if (std::find(dates.begin(), dates.end(), text) == dates.end())
            dates.push_back(text);
    return done;
}

std::vector<std::pair<wxString, wxString>> DepreciationReportProjects(bool variant, bool monthly) {
    const wxString all = variant ? "-All" : "";
    // With variant on, "Year" and " by Dept." give the title "Depreciation For Year by Dept." and
    // the file "DepreciationReportForYearByDept-All.lst". The title is the same for both variants,
    // so the file name alone tells them apart.
    auto entry = [&](const wxString& period, const wxString& grouping, const wxString& fileGrouping) {
        return std::make_pair("Depreciation For " + period + grouping,
                              "DepreciationReportFor" + period + fileGrouping + all + ".lst");
    };
    if (!monthly)
        return {entry("Year", "", ""),
                entry("Year", " by Category", "ByCategory"),
                entry("Year", " by Dept.", "ByDept"),
                entry("Year", " by Location", "ByLocation"),
                entry("Year", " by Location/Category", "ByLocationCategory"),
                entry("Year", " by Location/Dept.", "ByLocationDept")};
    // The two monthly lists hold the same groupings in different orders: the third entry is by
    // Location here and by Dept. in the list below. A position therefore does not identify a
    // report across lists.
    if (!variant)
        return {entry("Month", "", ""),
                entry("Month", " by Category", "ByCategory"),
                entry("Month", " by Location", "ByLocation"),
                entry("Month", " by Location/Dept.", "ByLocationDept"),
                entry("Month", " by Location/Category", "ByLocationCategory"),
                entry("Month", " by Dept.", "ByDept")};
    return {entry("Month", "", ""),
            entry("Month", " by Category", "ByCategory"),
            entry("Month", " by Dept.", "ByDept"),
            entry("Month", " by Location", "ByLocation"),
            entry("Month", " by Location/Dept.", "ByLocationDept"),
            entry("Month", " by Location/Category", "ByLocationCategory")};
}

} // namespace depreciation_runs
