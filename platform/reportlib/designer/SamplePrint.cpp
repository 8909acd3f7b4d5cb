#include "platform/reportlib/designer/SamplePrint.h"

#include "platform/pagedevice/RecordingPageDevice.h"
#include "platform/reportlib/LabelLayout.h"
#include "platform/reportlib/LayoutRun.h"
#include "platform/reportlib/ReportErrors.h"

#include <algorithm>

namespace reportdesigner {

using namespace reportlib;

namespace {

// Every table of the project gets one line; the walk stops after this many calls, whatever
// the project holds.
constexpr int kMostLayoutCalls = 400;

void PrintSampleLines(LayoutRun& run) {
    int depth = 0;
    bool needRow = true;
    for (int calls = 0; calls < kMostLayoutCalls; ++calls) {
        if (needRow) {
            int rc = run.PrintFields();
            if (rc == kCallAgain) {
                run.Print();
                rc = run.PrintFields();
            }
            if (rc == kNextTable) {
                ++depth; // the row is out; its first child table's line comes next
                continue;
            }
            if (rc < 0)
                return;
            needRow = false;
        }
        int rc = run.EndFields();
        for (int again = 0; rc == kCallAgain && again < 8; ++again)
            rc = run.EndFields();
        if (rc == kNextTable) {
            needRow = true; // another table, or another child table of the same row
            continue;
        }
        if (rc < 0 || depth == 0)
            return;
        --depth; // back in the parent table, whose one row is out: its footers next
    }
}

} // namespace

void PaperSizeMm(const Project& project, double& width, double& height) {
    width = 210;
    height = 297;
    const ProjectObject* regions = project.root ? project.root->Member("Regions") : nullptr;
    if (!regions || regions->items.empty())
        return;
    const ProjectObject& region = *regions->items[0];
    width = region.Number("Paper.Extent.Horizontal", 210000) / 1000.0;
    height = region.Number("Paper.Extent.Vertical", 297000) / 1000.0;
}

SamplePrint PrintWithSamples(const Project& project, const wxString& projectPath, const SampleNames& names) {
    SamplePrint result;
    LayoutRun run(CopyProject(project), projectPath, names);
    if (run.Prepare(result.error) != kOk)
        return result;
    pagedevice::RecordingPageDevice device;
    run.SetDevice(&device);
    if (project.type == ProjectType::List) {
        run.Print();
        PrintSampleLines(run);
    } else if (project.type == ProjectType::Label) {
        // A whole sheet, so that the size, the gaps and the margins show.
        const int slots = LabelSheet::FromProject(*project.root).SlotsPerPage();
        for (int i = 0; i < std::clamp(slots, 1, 1000); ++i)
            if (run.Print() != kOk)
                break;
    } else {
        run.Print();
    }
    wxString error;
    if (run.Finish(error) != kOk && result.error.empty())
        result.error = error;
    result.pages = device.Pages();
    return result;
}

} // namespace reportdesigner
