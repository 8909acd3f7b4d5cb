/*
 * Writes the wizard's list report from a title, the chosen fields and a few switches. One function
 * builds the whole project in a fixed order: open it, set the paper, place the title, declare the
 * data model, add the container with its Asset table, then the footer and the columns, and save. A
 * failed open ends the build at once, while a refused table source is only shown and the build
 * goes on.
 */
#include "document/reports/generators/NewPrintProject.h"

#include "platform/reportlib/ReportLib.h"
#include "domain/reports/feed/ReportFeed.h"
#include "document/reports/generators/ProjectBuild.h"

namespace generators {

namespace {

constexpr int kWizardSumVariables = 6;
// The paper less the margins and the title band the container leaves free.
constexpr int kWidthMargin = 10500, kHeightMargin = 40500;

constexpr const char* kTotalsFormula =
    "\"TOTALS:    Quantity:\" + FStr$(Sum(Asset.Quantity),\"#####\")+ \"   Cost: \" +  "
    "LocCurrL$(Sum(Asset.TotalCost))  + \"   Value: \" +  LocCurrL$(Sum(Asset.Value))";

} // namespace

int BuildLastPrintReport(int job, const wxString& projectPath, const NewPrintChoices& choices,
                         const std::vector<PrintField>& fields) {
    const int opened = OpenNewListProject(job, projectPath);
    if (opened < 0)
        return opened;
    int rootHandle = 0;
    reportlib::ProjectGetRoot(job, rootHandle);
    const CDomItem root(rootHandle);
    root.SetProperty("ProjectParameters.LL.ProjectDescription.Contents", choices.title);
    InsertSumVariables(root, kWizardSumVariables);

    const CDomItem objects = root.GetMember("Objects");
    // The orientation first: the extents read next are those of the chosen orientation.
    const CDomItem region = root.GetMember("Regions").GetItem(0);
    if (choices.landscape)
        region.SetProperty("Paper.Orientation", "2");
    // An extent of 210000 by 297000 gives a container 199500 wide and 256500 high. Placed at 5000
    // from the left and 22000 from the top, it leaves 5500 free on the right and 18500 at the
    // foot.
    const int width = NumberProperty(region, "Paper.Extent.Horizontal") - kWidthMargin;
    const int height = NumberProperty(region, "Paper.Extent.Vertical") - kHeightMargin;
    // The contents of a text object are a formula, so the title goes in as a literal; the project
    // description above takes the plain text.
    InsertTextObject(objects, 0, "My new Textobject", 10000, 10000, width, FormulaTextLiteral(choices.title));

    feed::DefineReportDataModel(job, nullptr, false, feed::ReportPeriod{});

    const CDomItem container = objects.InsertItem(0, "ReportContainer");
    container.SetProperty("Position.Left", "5000");
    container.SetProperty("Position.Top", "22000");
    container.SetProperty("Position.Width", wxString::Format("%d", width));
    container.SetProperty("Position.Height", wxString::Format("%d", height));

    const CDomItem table = container.GetMember("SubItems").InsertItem(0, "Table");
    const int source = table.SetProperty("SourceTablePath", "Asset");
    table.SetProperty("SortOrderID", choices.sortOrder);
    if (source < 0)
        ShowLibraryErrorText(source);
    table.SetProperty("TableID", "Asset");

    const CDomItem lines = table.GetMember("Lines");
    if (choices.showTotals)
        AddTotalsFooter(lines, kTotalsFormula, "150000");
    std::vector<wxString> leftOut;
    const int result = AddColumnCells(lines, container, fields, choices.showImage, false, &leftOut);
    // A negative result from the columns does not return early: the project is closed on the job
    // in either case.
    SaveAndCloseProject(job);
    TellFieldsLeftOut(leftOut);
    return result;
}

} // namespace generators
