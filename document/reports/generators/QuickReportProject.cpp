/*
 * Turns the quick report's choices and fields into a saved list project, and supplies the texts
 * those choices are made from. The field captions of the data file become expressions, from which
 * the sort and group entries are made; the chosen texts come back in the choices and steer the
 * build. The build opens the project, sets the paper, places the band above the items, declares
 * the data model, and then fills one Asset table with footers, headers and columns. A group text
 * containing ">" switches it from one group level to two, location and room.
 */
#include "document/reports/generators/QuickReportProject.h"

#include "data/datafile/DataFileApp.h"
#include "document/reports/generators/ProjectBuild.h"
#include "domain/reports/feed/ReportFeed.h"
#include "domain/reports/jobs/ReportJob.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/ui/StringTable.h"

namespace generators {

namespace {

constexpr long kLocationCaption = 700, kRoomCaption = 701, kCompanyCaption = 723, kStatusCaption = 749;
constexpr int kQuickReportSumVariables = 9;
constexpr int kBandHeight = 10000;
// The date and the page number beside the title: small enough that a date stays on its one line
// in its sixth of the width, above the column headings.
constexpr const char* kPageBandFontSize = "10.0";

constexpr const char* kTotalsFormula =
    "\"TOTALS:    Quantity:\" + FStr$(Sum(Asset.Quantity),\"#####\")+ \"   Cost: \" +  "
    "LocCurrL$(Sum(Asset.TotalCost)) + \" Value: \" +  LocCurrL$(@TotalValue)";
constexpr const char* kGroupFooterFormula =
    "\" Qty:\"  + FStr$(@GroupTotalQuantity,\"#####\") + \" Cost: \"  +  LocCurrL$(@GroupTotalCost) + "
    "\" Value: \" +  LocCurrL$(@GroupTotalValue)";
constexpr const char* kLocationFooterFormula =
    "Asset.Location + \" TOTALS:    Quantity:\" + FStr$(@GroupTotalQuantity,\"#####\")+ \"   Cost: \" +  "
    "LocCurrL$(@GroupTotalCost)  + \"   Value: \" +  LocCurrL$(@GroupTotalValue)";
constexpr const char* kRoomFooterFormula =
    "Asset.Room + \" TOTALS:    Quantity:\" + FStr$(@GroupTotalQuantity2,\"#####\")+ \"   Cost: \" +  "
    "LocCurrL$(@GroupTotalCost2)  + \"   Value: \" +  LocCurrL$(@GroupTotalValue2)";

// Without an application the text stays empty, and FromCaptions then falls back to the fixed names
// of location and room.
wxString Caption(const CDataFileApp* app, long id) {
    wxString text;
    if (app)
        app->GetFieldCaption(text, id);
    return text;
}

// Makes a string constant for a property that is read as a formula, so that Asset.Invoice is taken
// as text and not evaluated as a field. The text must hold no double quote of its own.
wxString Quoted(const wxString& text) {
    return "\"" + text + "\"";
}

CDomItem InsertGroupLine(const CDomItem& list, int position, const wxString& name, const wxString& groupBy) {
    const CDomItem line = list.InsertItem(position, "Line");
    line.SetProperty("Name", name);
    line.SetProperty("GroupBy", groupBy);
    return line;
}

// Inserts at position 0, so the footer added last stands first; the caller's order of calls is
// therefore the reverse of the order in the project. The variables in `sums` must be the ones the
// formula prints. An empty condition is not set at all, which leaves the line's default in force.
void InsertFooterLine(const CDomItem& footers, const wxString& name, const wxString& condition,
                      const wxString& sums, const wxString& groupBy, const wxString& formula,
                      const wxString& width) {
    const CDomItem line = footers.InsertItem(0, "Line");
    line.SetProperty("Name", name);
    if (!condition.empty())
        line.SetProperty("Condition", condition);
    line.SetProperty("GroupSums", sums);
    line.SetProperty("GroupBy", groupBy);
    const CDomItem cell = line.GetMember("Fields").InsertItem(0, "Text");
    cell.SetProperty("Contents", formula);
    cell.SetProperty("Width", width);
}

// Unlike the footers, headers take an explicit position, so they are added in the order they
// appear. A bookmark level of 0 leaves the line's bookmark untouched; the two-level report passes
// 1 for the location and 2 for the room.
void InsertHeaderLine(const CDomItem& headers, int position, const wxString& name, const wxString& groupBy,
                      const wxString& contents, const wxString& width, int bookmarkLevel) {
    const CDomItem line = InsertGroupLine(headers, position, name, groupBy);
    if (bookmarkLevel > 0)
        line.GetMember("Bookmark").SetProperty("Level", wxString::Format("%d", bookmarkLevel));
    const CDomItem cell = line.GetMember("Fields").InsertItem(0, "Text");
    cell.SetProperty("Contents", contents);
    SetHeaderCellLook(cell);
    cell.SetProperty("Width", width);
}

} // namespace

// Captions of "Site" and "Area" give Asset.Site, Asset.Area and the pair "Asset.Site > Area". With
// both captions empty the pair is "Asset.Location > ", which still holds the ">" that marks two
// levels.
QuickReportExpressions QuickReportExpressions::FromCaptions(const CDataFileApp* app) {
    QuickReportExpressions e;
    e.locationCaption = Caption(app, kLocationCaption);
    e.roomCaption = Caption(app, kRoomCaption);
    e.companyCaption = Caption(app, kCompanyCaption);
    e.statusCaption = Caption(app, kStatusCaption);
    e.location = e.locationCaption.empty() ? wxString("Asset.Location") : "Asset." + e.locationCaption;
    e.room = e.roomCaption.empty() ? wxString("Asset.Room") : "Asset." + e.roomCaption;
    e.company = "Asset." + e.companyCaption;
    e.status = "Asset." + e.statusCaption;
    e.locationAndRoom = e.location + " > " + e.roomCaption;
    return e;
}

// The date fields come in pairs, one entry ascending and one descending. An expression alone does
// not identify an entry: Asset.Dealer stands under both "Vendor / Dealer" and "Vendor". The third
// text stays empty here, as only group entries use it.
std::vector<QuickReportEntry> QuickReportSortEntries(const QuickReportExpressions& e) {
    const auto sort = [](const wxString& display, const wxString& text) {
        return QuickReportEntry{display, text, wxString()};
    };
    return {
        sort("LeaseEnd [+]", "Asset.LeaseEnd ASC"),
        sort("LeaseEnd [-]", "Asset.LeaseEnd DESC"),
        sort("LeaseBegin [+]", "Asset.LeaseBegin ASC"),
        sort("LeaseBegin [-]", "Asset.LeaseBegin DESC"),
        sort("PlacedIntoService [+]", "Asset.PlacedIntoService ASC"),
        sort("PlacedIntoService [-]", "Asset.PlacedIntoService DESC"),
        sort("PlacedOutService [+]", "Asset.PlacedOutService ASC"),
        sort("PlacedOutService [-]", "Asset.PlacedOutService DESC"),
        sort("Serial Number", "Asset.SerialNum ASC"),
        sort(e.statusCaption, "Asset.Status"),
        sort(LoadStringResource(372), "Asset.Invoice"),
        sort(LoadStringResource(374), "Asset.Quantity"),
        sort("Asset.DateSold [+]", "Asset.DateSold ASC"),
        sort("Asset.DateSold [-]", "Asset.DateSold DESC"),
        sort("Asset.DatePurchased [+]", "Asset.DatePurchased ASC"),
        sort("Asset.DatePurchased [-]", "Asset.DatePurchased DESC"),
        sort(LoadStringResource(389), "Asset.AssetNum"),
        sort(LoadStringResource(356), "Asset.AssignedTo"),
        sort("Assigned Beneficiary", "Asset.AssignedToBeneficiary"),
        sort("Created By", "Asset.CreatedBy"),
        sort("Vendor / Dealer", "Asset.Dealer"),
        sort("Insurer", "Asset.Insurer"),
        sort("Author/Creator", "Asset.Author"),
        sort("Status", "Asset.Status"),
        sort("By Vehicle", "Asset.AssignedToVehicle"),
        sort(e.companyCaption, e.company),
        sort(LoadStringResource(317), "Asset.Category"),
        sort(LoadStringResource(349), "Asset.Description"),
        sort("Section", "Asset.Section"),
        sort(e.roomCaption, e.room),
        sort(e.locationCaption, e.location),
        sort("Vendor", "Asset.Dealer"),
        sort("Brand Name", "Asset.BrandName"),
        sort(wxString(), wxString()),
    };
}

// The helper repeats the group expression as the third text, so that the items are sorted by the
// value they are grouped by. The vehicle entry is written out because its two texts differ.
std::vector<QuickReportEntry> QuickReportGroupEntries(const QuickReportExpressions& e) {
    const auto group = [](const wxString& display, const wxString& text) {
        return QuickReportEntry{display, text, text};
    };
    return {
        group(LoadStringResource(356), "Asset.AssignedTo"),
        group("Assigned Beneficiary", "Asset.AssignedToBeneficiary"),
        // The rows define the vehicle by its parts; the vehicle's number keeps its items together.
        {"By Vehicle", kVehicleGroup, "Asset.AssignedToVehicle"},
        group("Vendor", "Asset.Dealer"),
        group("Insurer", "Asset.Insurer"),
        group("Created By", "Asset.CreatedBy"),
        group("Brand Name", "Asset.BrandName"),
        group(LoadStringResource(317), "Asset.Category"),
        group(e.companyCaption, e.company),
        group(e.statusCaption, e.status),
        group(e.locationCaption + " > " + e.roomCaption, e.locationAndRoom),
        group(e.roomCaption, e.room),
        group(e.locationCaption, e.location),
    };
}

// The ">" is only a marker put in by FromCaptions. The pair is not an expression the library could
// evaluate, so the build must test for it before using the text in a filter or a line.
bool IsTwoLevelGroup(const wxString& groupBy) {
    return groupBy.Find('>') != wxNOT_FOUND;
}

// An empty result means the name is accepted; otherwise it is the message of the first rule
// broken. "Q1.2" passes, while "Q1..2", ".Q1" and "Q1/2" are refused. The control character test
// covers tabs and line breaks as well as 0x7F.
wxString CheckReportName(const wxString& name) {
    if (name.empty())
        return "Please enter a name for the report.";
    for (wxUniChar c : name)
        if (c < 0x20 || c == 0x7F)
            return "A report name cannot hold control characters.";
    if (name.Find('/') != wxNOT_FOUND || name.Find('\\') != wxNOT_FOUND)
        return "A report name cannot hold \"/\" or \"\\\": the report is kept in the report folder.";
    if (name.StartsWith(".") || name.Find("..") != wxNOT_FOUND)
        return "A report name cannot begin with \".\" or hold \"..\".";
    return {};
}

// The extension is added to whatever the name holds, so "Q1.2" becomes "Q1.2.lst". The name is
// used as given and should have passed CheckReportName.
wxString QuickReportPath(const wxString& reportsFolder, const wxString& name) {
    return reportruns::GetReportPath(reportsFolder, name + ".lst");
}

int BuildQuickReportProject(int job, const wxString& projectPath, const QuickReportChoices& choices,
                            const std::vector<PrintField>& fields) {
    const wxString groupBy = choices.groupBy;
    const bool grouped = !groupBy.empty();
    // For a single level such as Asset.Category the filter set below reads Asset.Category != "",
    // so items without a category are missing from the whole report, not just from the groups. The
    // two-level text cannot be compared like that, so no filter is set for it.
    const bool twoLevels = grouped && IsTwoLevelGroup(groupBy);
    // A grouped report ignores the plain sort order: a group ends where its value changes, so
    // items sorted by something else would split one group into several.
    const wxString sortOrder = grouped ? choices.groupSortOrder : choices.sortOrder;

    const int opened = OpenNewListProject(job, projectPath);
    if (opened < 0)
        return opened;
    int rootHandle = 0;
    reportlib::ProjectGetRoot(job, rootHandle);
    const CDomItem root(rootHandle);
    root.SetProperty("ProjectParameters.LL.ProjectDescription.Contents", "User Created Report");
    // Items without a value of the group would make a group of their own.
    if (grouped && !twoLevels)
        root.SetProperty("Filter", groupBy + " != \"\"");
    // The table of contents is tied to grouping; without a group the choice has no effect.
    if (grouped && choices.tableOfContents) {
        const CDomItem contents = root.GetMember("ReportSections").GetMember("TableOfContents");
        contents.SetProperty("Condition", "True");
        contents.SetProperty("FileName", "ProjectPath$() + \"Table of contents4.toc\"");
    }
    // The footer formulas and group sums further down refer to variables by name, such as
    // @TotalValue and @GroupTotalCost2, so a change to the set has to be matched there.
    InsertSumVariables(root, kQuickReportSumVariables);

    const CDomItem objects = root.GetMember("Objects");
    // The orientation first: the printable area read next is that of the chosen orientation.
    const CDomItem region = root.GetMember("Regions").GetItem(0);
    if (choices.landscape)
        region.SetProperty("Paper.Orientation", "2");
    const int x0 = NumberProperty(region, "Paper.PrintableArea.Offset.Horizontal");
    const int y0 = NumberProperty(region, "Paper.PrintableArea.Offset.Vertical");
    const int w = NumberProperty(region, "Paper.PrintableArea.Extent.Horizontal");
    const int h = NumberProperty(region, "Paper.PrintableArea.Extent.Vertical");
    // Multiplying before dividing keeps the rounding small. A width of 190000 gives 31666, 126666
    // and 158333: the title fills the first four sixths, the date starts at 126666, and the page
    // number starts at 158333 and ends at 189999, inside the area.
    const int w1 = w / 6, w4 = 4 * w / 6, w5 = 5 * w / 6;

    // The band above the items, in this order: the report title, the date and the page number.
    for (const CDomItem& text :
         {InsertTextObject(objects, 0, "Page Number", x0 + w5, y0, w1, "'Page: ' + Atrim$(str$(Page(),20))"),
          InsertTextObject(objects, 0, "Report Date", x0 + w4, y0, w1, "Date$ (Today ())")}) {
        // Only the date and the page number are made smaller and not bold; the title is inserted
        // after this loop and keeps the look InsertTextObject gives it.
        const CDomItem paragraph = text.GetMember("Paragraphs").GetItem(0);
        paragraph.SetProperty("Font.Size", kPageBandFontSize);
        paragraph.SetProperty("Font.Bold", "False");
    }
    // The report title field that the runs define.
    InsertTextObject(objects, 0, "Report Title", x0, y0, w4, "Trovella_Report_Title");

    // Declared before the container is filled, because the table names Asset of this data model as
    // its source.
    feed::DefineReportDataModel(job, nullptr, false, feed::ReportPeriod{});

    const CDomItem container = objects.InsertItem(4, "ReportContainer");
    // The container starts one band height below the printable area's top and is shorter by the
    // same amount, so its bottom stays on the area's edge. With a height of 277000 it begins 10000
    // down and is 267000 high. A change to kBandHeight moves both.
    container.SetProperty("Position.Left", wxString::Format("%d", x0));
    container.SetProperty("Position.Top", wxString::Format("%d", y0 + kBandHeight));
    container.SetProperty("Position.Width", wxString::Format("%d", w));
    container.SetProperty("Position.Height", wxString::Format("%d", h - kBandHeight));

    const CDomItem table = container.GetMember("SubItems").InsertItem(0, "Table");
    table.SetProperty("SourceTablePath", "Asset");
    // A refused sort order is shown, but the build continues and still saves the report.
    const int sorted = table.SetProperty("SortOrderID", Quoted(sortOrder));
    if (sorted < 0)
        ShowLibraryErrorText(sorted);
    table.SetProperty("TableID", "Asset");

    const CDomItem lines = table.GetMember("Lines");
    if (choices.showTotals)
        AddTotalsFooter(lines, kTotalsFormula, "180000");
    // Group totals need a group as well as the choice; the report totals above do not depend on
    // grouping.
    if (grouped && choices.groupTotals) {
        const CDomItem footers = lines.GetMember("GroupFooter");
        if (!twoLevels) {
            InsertFooterLine(footers, "Group Footer Line 1", wxString(),
                             "@GroupTotalQuantity;@GroupTotalCost;@GroupTotalValue", groupBy,
                             kGroupFooterFormula, "180000");
        } else {
            // Each level has its own set of sums: the location uses the plain names and the room
            // those ending in 2. Sharing one set would mix the totals of the two levels. The
            // room's condition drops its footer where the room is empty.
            InsertFooterLine(footers, "Group Footer Line 1", wxString(),
                             "@GroupTotalQuantity;@GroupTotalCost;@GroupTotalValue", "Asset.Location",
                             kLocationFooterFormula, "180000");
            // The room's footer goes before the location's.
            InsertFooterLine(footers, "Group Footer Line 2", "Asset.Room != ''",
                             "@GroupTotalQuantity2;@GroupTotalCost2;@GroupTotalValue2", "Asset.Room",
                             kRoomFooterFormula, "200000");
        }
    }
    if (grouped) {
        const CDomItem headers = lines.GetMember("GroupHeader");
        if (!twoLevels) {
            InsertHeaderLine(headers, 0, "Group Header Line 1", groupBy, groupBy, "150000", 0);
        } else {
            InsertHeaderLine(headers, 0, "Group Header Line 1", "Asset.Location", "Asset.Location", "200000",
                             1);
            // The key joins location and room so that equal room names stay apart: "Office" in
            // "Hall" and "Office" in "Annex" give "HallOffice" and "AnnexOffice", and each gets
            // its own header. The header itself prints only the room.
            InsertHeaderLine(headers, 1, "Group Header Line 2", "Asset.Location + Asset.Room", "Asset.Room",
                             "200000", 2);
        }
    }
    std::vector<wxString> leftOut;
    const int result = AddColumnCells(lines, container, fields, choices.showImage, true, &leftOut);
    // Reached even when AddColumnCells failed, so the project does not stay open on the job. The
    // notice about left-out fields comes afterwards, when the file is already closed and the
    // message box can wait for the user.
    SaveAndCloseProject(job);
    TellFieldsLeftOut(leftOut);
    return result;
}

} // namespace generators
