/*
 * Builds a list project from the print choices: a title line above a report container with one
 * table over Asset. It opens the project, fills in the object tree from its root, then saves and
 * closes it. The page extents read from the region set the sizes of both the title and the
 * container. A negative result from opening ends the build before anything is written.
 */
#include "reports/generators/NewPrintProject.h"

#include "platform/reportlib/ReportLib.h"
#include "reports/feed/ReportFeed.h"
#include "reports/generators/ProjectBuild.h"

namespace generators {

namespace {

constexpr int kWizardSumVariables = 6;
// The paper less the margins and the title band the container leaves free.
constexpr int kWidthMargin = 10500, kHeightMargin = 40500;

constexpr const char* kTotalsFormula =
    "\"TOTALS:    Quantity:\" + FStr$(Sum(Asset.Quantity),\"#####\")+ \"   Cost: \" +  "
    "LocCurrL$(Sum(Asset.TotalCost))  + \"   Value: \" +  LocCurrL$(Sum(Asset.Value))";

// Text that is not a whole number, such as an empty property, counts as 0.
int ToInt(const wxString& text) {
    long value = 0;
    return text.ToLong(&value) ? int(value) : 0;
}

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
    const CDomItem title = objects.InsertItem(0, "Text");
    title.SetProperty("Name", "My new Textobject");

    // The orientation first: the extents read next are those of the chosen orientation.
    const CDomItem region = root.GetMember("Regions").GetItem(0);
    if (choices.landscape)
        region.SetProperty("Paper.Orientation", "2");
    wxString horizontal, vertical;
    region.GetProperty("Paper.Extent.Horizontal", horizontal);
    region.GetProperty("Paper.Extent.Vertical", vertical);
    // With extents of 210000 and 297000 this gives 199500 by 256500; the container starting at
    // 22000 then ends at 278500, short of the paper's edge.
    const int width = ToInt(horizontal) - kWidthMargin;
    const int height = ToInt(vertical) - kHeightMargin;

    title.SetProperty("Position.Left", "10000");
    title.SetProperty("Position.Top", "10000");
    title.SetProperty("Position.Width", wxString::Format("%d", width));
    title.SetProperty("Position.Height", "10000");
    title.SetProperty("LayerID", "1");
    const CDomItem paragraph = title.GetMember("Paragraphs").InsertItem(0, "Paragraph");
    // The paragraph's content is a formula, so the title goes in as a text literal; the project
    // description above takes it plain.
    paragraph.SetProperty("Contents", FormulaTextLiteral(choices.title));
    paragraph.SetProperty("Font.Bold", "True");
    paragraph.SetProperty("Font.Size", "16.0");

    feed::DefineReportDataModel(job, nullptr, false, feed::ReportPeriod{});

    const CDomItem container = objects.InsertItem(0, "ReportContainer");
    container.SetProperty("Position.Left", "5000");
    container.SetProperty("Position.Top", "22000");
    container.SetProperty("Position.Width", wxString::Format("%d", width));
    container.SetProperty("Position.Height", wxString::Format("%d", height));

    const CDomItem table = container.GetMember("SubItems").InsertItem(0, "Table");
    // The result is kept because a refused table path is shown to the user, though the build then
    // carries on with the same table.
    const int source = table.SetProperty("SourceTablePath", "Asset");
    table.SetProperty("SortOrderID", choices.sortOrder);
    if (source < 0)
        ShowLibraryErrorText(source);
    table.SetProperty("TableID", "Asset");

    const CDomItem lines = table.GetMember("Lines");
    if (choices.showTotals)
        AddTotalsFooter(lines, kTotalsFormula, "150000");
    const int result = AddColumnCells(lines, container, fields, choices.showImage, false);
    // The project is saved and closed even when adding the cells failed; the caller learns of that
    // from the result.
    SaveAndCloseProject(job);
    return result;
}

} // namespace generators
