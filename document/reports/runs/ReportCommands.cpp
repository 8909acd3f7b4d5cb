/*
 * Turns a report command id into the print run it starts. One table row per id holds the project
 * file and three run kinds, one each for the menu, a node and a list on screen, and a kind of None
 * means the command does not exist in that place. The Handles methods and the Run methods read the
 * same row, so what is offered and what is run agree. Runs that need dates first ask a dialog and
 * store the range through SetReportDateRange, because the run calls take no dates themselves. The
 * Run methods return whether the command belongs to that place, not whether something was printed.
 */
#include "document/reports/runs/ReportCommands.h"

#include "document/reports/runs/ReportDateFields.h"
#include "resources/menus/CommandIds.h"

#include <algorithm>

namespace report_commands {

namespace {

// Passed to the runs as a type text, not shown as a dialog caption. Rows 33071 and 33072 carry it
// for both the menu and the node run, so the two places hand on the same text.
constexpr const char* kDisposals = "Disposals";
// Caption for the date dialog, shared by the rows that ask for notebook dates without a caption of
// their own. Row 33184 uses it for the list alone, since its node run asks for no dates.
constexpr const char* kNotebookSettings = "Notebook Item Report Settings"; // string 460

using M = MenuRun;
using N = NodeRun;
using L = ListRun;

// Every fixed report command: the Reporting menu in menu order, then the commands it does not
// hold. The item list's context menu also shows 32887, 32911, 33076, 33225, 33226, 33006 and
// 33007: they print over the list's rows like their neighbours.
const std::vector<ReportCommand> kCommands = {
    {32944, "AssetList.lst", M::List, N::Node, L::View},
    {33213, "CostByLocationAndRoomImage.lst", M::List, N::Node, L::View},
    {33151, "AssetListMultiLine.lst", M::List, N::Node, L::View},
    {32911, "InsuranceReport.lst", M::List, N::Node, L::View},
    {32953, "ExpiringLeases.lst", M::List, N::Node, L::View},
    {32920, "itemdetail.crd", M::ItemCards, N::NodeCards, L::ViewCards},
    {33125, "itemdetail1image.crd", M::ItemCards, N::NodeCards, L::ViewCards},
    {33187, "ItemDetail16Image.crd", M::ItemCards, N::NodeCards, L::ViewCards},
    {33030, "AssetWarrantyInfo.lst", M::List, N::Node, L::View},
    {33076, "AssetInsuranceInfo.lst", M::List, N::Node, L::View, nullptr, kDisposals},
    {33031, "AssetLeasingInfo.lst", M::List, N::Node, L::View},
    {32895, "AssetsAlbumPage.lst", M::List, N::Node, L::View},
    {33012, "AssetsByLocation.lst", M::Dispatch, N::Node, L::View},
    {32948, "AssetsByLocationAndRoom.lst", M::List, N::Node, L::View},
    {33212, "InsuranceReportByLocationAndRoom.lst", M::List, N::Node, L::View},
    {33108, "AssetsByLocationAndRoomWithBeneficiary.lst", M::List, N::Node, L::View},
    {33017, "AssetsByLocationAndCategory.lst", M::List, N::Node, L::None},
    {32887, "AssetsByCategory.lst", M::List, N::Node, L::View},
    {32946, "AssetsByVendor.lst", M::List, N::Node, L::View},
    {33034, "AssetsByManufacturer.lst", M::List, N::Node, L::View},
    {32952, "AssetsByBeneficiary.lst", M::List, N::Node, L::View},
    {33225, "AssetsByStatus.lst", M::List, N::Node, L::View},
    {33226, "AssetsByAuthor.lst", M::List, N::Node, L::View},
    {cmd::ID_REPORT_BETWEEN_DATES, "", M::Dispatch, N::DateRange, L::DateRange},
    {33157, "AllLocations.lst", M::List, N::None, L::None},
    {33158, "LocationsWithNotebookItemsGrouped.lst", M::Dispatch, N::NodeDates, L::None, nullptr, nullptr,
     nullptr, kNotebookSettings},
    {33166, "LocationsWithNotebookItems.lst", M::Dispatch, N::NodeDates, L::None, nullptr, nullptr, nullptr,
     kNotebookSettings},
    {33174, "LocationDetail.crd", M::LocationCards, N::None, L::None},
    {33159, "AllVehicles.lst", M::List, N::None, L::None},
    {33160, "VehiclesAndExpenses.lst", M::Dispatch, N::NodeDates, L::None, nullptr, nullptr, nullptr,
     kNotebookSettings},
    {33163, "VehiclesAndAssets.lst", M::List, N::None, L::None},
    {33165, "VehiclesAndNotebookChronological.lst", M::Dispatch, N::NodeDates, L::None, nullptr, nullptr,
     nullptr, kNotebookSettings},
    {33164, "VehiclesAndNotebook.lst", M::Dispatch, N::NodeDates, L::None, nullptr, nullptr, nullptr,
     kNotebookSettings},
    {33173, "VehicleDetail.crd", M::VehicleCards, N::None, L::None},
    {33177, "VehiclesByLocation.lst", M::List, N::None, L::None},
    {33161, "AllCategories.lst", M::List, N::None, L::None},
    {33162, "CategoriesWithNotebookItems.lst", M::Dispatch, N::NodeDates, L::None, nullptr, nullptr, nullptr,
     kNotebookSettings},
    {33175, "CategoryDetail.crd", M::CategoryCards, N::None, L::None},
    {cmd::ID_EXPENSE_REPORT, "Expenses.lst", M::Dispatch, N::NodeDates, L::ViewDates, nullptr, nullptr,
     nullptr, "Expenses Report Settings", "Expenses Report"},
    {32962, "Maintenance.lst", M::Dispatch, N::NodeDates, L::ViewDates, nullptr, nullptr, nullptr,
     "Maintenance Report Settings", ""},
    {32965, "AssetListWithNotebookItems.lst", M::Dispatch, N::NodeDates, L::ViewDates, nullptr, nullptr,
     nullptr, kNotebookSettings, kNotebookSettings},
    {32966, "AssetPurchases.lst", M::Dispatch, N::NodeDates, L::ViewDates, nullptr, nullptr, nullptr,
     "Asset Purchases Report Settings", "Asset Purchases Report Settings"},
    {33107, "Chart-PurchasesByMonthYear.lst", M::List, N::Node, L::View},
    {33006, "Reminders.lst", M::Dispatch, N::NodeDates, L::ViewDates, nullptr, nullptr, nullptr,
     "Uncompleted Tasks", "Uncompleted Tasks"},
    {33007, "CompletedTasks.lst", M::Dispatch, N::NodeDates, L::ViewDates, nullptr, nullptr, nullptr,
     "Completed Tasks", "Completed Tasks"},
    {33184, "AssetListWithAttachments.lst", M::Dispatch, N::Node, L::ViewDates, nullptr, nullptr, nullptr,
     nullptr, kNotebookSettings},
    {32955, "AssetsByPicture.lst", M::List, N::Node, L::View},
    {33150, "AssetsByPictureBeneficiary.lst", M::List, N::Node, L::View, nullptr, nullptr,
     "AssetsByPicture.lst"},
    {33002, "AssetsByLocationAndRoomImage.lst", M::List, N::Node, L::View},
    {33003, "AssetsByCategoryImage.lst", M::List, N::Node, L::View},
    {33013, "AssetsByLocationImage.lst", M::Dispatch, N::Node, L::None},
    // ---- Commands the Reporting menu does not hold ----
    {33004, "AssetsByEmployee.lst", M::List, N::Node, L::View},
    {33016, "AssetsByLocation.lst", M::List, N::Node, L::None},
    {33025, "AssetsCheckedOutToCustomer.lst", M::List, N::Node, L::None},
    {33027, "AssetsCheckedOutCustomerByDueDate.lst", M::List, N::Node, L::None},
    {33032, "EmployeesByDept.lst", M::List, N::None, L::None},
    {33033, "EmployeesByManager.lst", M::List, N::None, L::None},
    {33035, "AssetsCheckedOutCustomerDueToday.lst", M::List, N::Node, L::None},
    {33036, "AssetsCheckedOutCustomerPastDue.lst", M::List, N::Node, L::None},
    {33040, "AssetsCheckedOutToEmployee.lst", M::List, N::Node, L::None},
    {33044, "AssetsCheckedOutEmployeeByDueDate.lst", M::List, N::Node, L::None},
    {33045, "AssetsCheckedOutEmployeeDueToday.lst", M::List, N::Node, L::None},
    {33046, "AssetsCheckedOutEmployeePastDue.lst", M::List, N::Node, L::None},
    {33048, "AssetsBySection.lst", M::List, N::Node, L::View},
    {33061, "AssetListFinancial.lst", M::List, N::Node, L::View},
    {33062, "AssetsByInvoice.lst", M::List, N::Node, L::View},
    {33063, "AssetsByAccountCode.lst", M::List, N::Node, L::View},
    {33065, "AssetMovement.lst", M::Dispatch, N::NodeDates, L::ViewDates, nullptr, nullptr, nullptr,
     "Asset Movement Report Settings", ""},
    {33066, "AssetStatusChanges.lst", M::Dispatch, N::NodeDates, L::ViewDates, nullptr, nullptr, nullptr,
     "Asset Status Changes Report Settings", ""},
    {33067, "AssetAssignmentChanges.lst", M::Dispatch, N::NodeDates, L::ViewDates, nullptr, nullptr, nullptr,
     "Asset Assignment Changes Report Settings", ""},
    {33069, "AuditChecklist.lst", M::List, N::Node, L::View},
    {33071, "AssetDisposalReport.lst", M::List, N::Node, L::None, kDisposals, kDisposals},
    {33072, "AssetDisposalsByYear.lst", M::List, N::Node, L::None, kDisposals, kDisposals},
    {33075, "AssetListWithBarcodes.lst", M::List, N::Node, L::View},
    {33085, "AssetsCheckedOut.lst", M::List, N::Node, L::View},
    {33097, "AssetsByVehicle.lst", M::List, N::None, L::None},
    {cmd::ID_AUDIT_DUE, "", M::Dispatch, N::AuditDue, L::None},
    {33140, "PhysicalInventoryChecklist.lst", M::List, N::Node, L::View},
    {33142, "AssetsByCondition.lst", M::List, N::Node, L::View},
    {33153, "AllLocations.lst", M::List, N::None, L::None},
    {33176, "LocationAndRoomImages.lst", M::List, N::None, L::None},
    {33214, "AssetsByLocationDescription.lst", M::Dispatch, N::Node, L::None},
    {32945, "AssetsByCategory.lst", M::None, N::Node, L::View},
    {32947, "AssetsAlbumView.lbl", M::None, N::NodeLabels, L::None},
    {33121, "itemdetail4image.crd", M::None, N::NodeCards, L::ViewCards},
    {33123, "itemdetail1image.crd", M::None, N::NodeCards, L::ViewCards},
    {33127, "itemdetail4image.crd", M::ItemCards, N::NodeCards, L::ViewCards},
    {33128, "itemdetail.crd", M::None, N::None, L::ViewCards},
};

// Keeps "no type" apart from a type text: a null text gives a null pointer, while any other text
// is copied into the holder and its address returned. The pointer is good only as long as the
// holder lives, which is why the callers declare the holder before their switch and not inside the
// call.
const wxString* TypeText(const char* text, wxString& holder) {
    if (!text)
        return nullptr;
    holder = text;
    return &holder;
}

} // namespace

// The table is built during static initialisation, so neither this nor Find may be used from
// another file's static initialiser. Afterwards it never changes, and pointers to its rows stay
// valid.
const std::vector<ReportCommand>& Table() {
    return kCommands;
}

// A linear search that stops at the first match, so an id must stand in one row only; a second row
// with the same id would never be reached. Null for an unknown id, which every caller tests before
// it reads the row.
const ReportCommand* Find(int id) {
    const auto it =
        std::find_if(kCommands.begin(), kCommands.end(), [id](const ReportCommand& c) { return c.id == id; });
    return it == kCommands.end() ? nullptr : &*it;
}

// RunListReportCommand asks here before it looks at the table, so for these four ids this name is
// the one a list prints. The table rows of the same ids hold the same names and must be changed
// together with these, or the list would print another project than the menu and the node.
const char* ItemCardProjectForList(int id) {
    switch (id) {
    case 32920:
        return "itemdetail.crd";
    case 33125:
        return "itemdetail1image.crd";
    case 33127:
        return "itemdetail4image.crd";
    case 33187:
        return "ItemDetail16Image.crd";
    default:
        return nullptr;
    }
}

// True for exactly the ids for which RunMenuCommand returns true, as both apply the same test to
// the row.
bool CReportCommands::MenuHandles(int id) {
    const ReportCommand* command = Find(id);
    return command && command->menu != MenuRun::None;
}

bool CReportCommands::NodeHandles(int id) {
    const ReportCommand* command = Find(id);
    return command && command->node != NodeRun::None;
}

// Needs no separate test for the ids of ItemCardProjectForList, because their rows have the
// ViewCards kind. If one of those rows became None, this would answer false while
// RunListReportCommand still printed the cards.
bool CReportCommands::ListHandles(int id) {
    const ReportCommand* command = Find(id);
    return command && command->list != ListRun::None;
}

// Returns false when the user cancels, and the report range stored earlier then stays as it was.
// The caller must print only after true. A null caption becomes an empty one, so null and "" in
// the table mean the same here.
bool CReportCommands::AskNotebookDates(const char* caption, int id) {
    COleDateTime start, end;
    // The second argument is true for the expense report alone, so the dialog can tell that
    // command from the others that share it.
    if (!m_dialogs.AskNotebookDates(caption ? wxString(caption) : wxString(), id == cmd::ID_EXPENSE_REPORT,
                                    start, end))
        return false;
    m_runs.SetReportDateRange(start, end);
    return true;
}

bool CReportCommands::RunMenuCommand(int id) {
    const ReportCommand* command = Find(id);
    if (!command || command->menu == MenuRun::None)
        return false;
    wxString type;
    switch (command->menu) {
    case MenuRun::List:
        // The menu has no node to print for, so this run gets only the project and the optional
        // type text.
        m_runs.RunListReport(command->project, TypeText(command->menuType, type));
        break;
    case MenuRun::Dispatch:
        // Audit due cannot go through RunReportCommand like the others: that way passes fromMenu
        // as false, which selects the run for a node even when the node is null.
        if (id == cmd::ID_AUDIT_DUE)
            RunAuditDue(nullptr, true);
        else
            RunReportCommand(id, nullptr);
        break;
    case MenuRun::ItemCards:
        m_runs.PrintItemCards(command->project);
        break;
    case MenuRun::LocationCards:
        m_runs.PrintLocationCards(command->project);
        break;
    case MenuRun::VehicleCards:
        m_runs.PrintVehicleCards(command->project);
        break;
    case MenuRun::CategoryCards:
        m_runs.PrintCategoryCards(command->project);
        break;
    case MenuRun::None:
        break;
    }
    // Also reached when the user cancelled a dialog. A Dispatch row must have a node kind other
    // than None; otherwise RunReportCommand does nothing and the command still counts as handled
    // here.
    return true;
}

// The node is null when RunMenuCommand dispatches here, so the node kinds of Dispatch rows must
// work without one.
bool CReportCommands::RunReportCommand(int id, CCoinCollObject* node) {
    const ReportCommand* command = Find(id);
    if (!command || command->node == NodeRun::None)
        return false;
    wxString type;
    switch (command->node) {
    case NodeRun::Node:
        m_runs.RunNodeReport(command->project, node, TypeText(command->nodeType, type));
        break;
    case NodeRun::NodeDates:
        // The dates must be stored before the run starts, as RunNodeReport receives none. After a
        // cancel nothing is printed, but the command still counts as handled.
        if (AskNotebookDates(command->nodeCaption, id))
            m_runs.RunNodeReport(command->project, node, nullptr);
        break;
    case NodeRun::NodeCards:
        m_runs.PrintNodeItemCards(command->project, node);
        break;
    case NodeRun::NodeLabels:
        m_runs.PrintNodeItemLabels(command->project, node);
        break;
    case NodeRun::DateRange:
        RunDateRange(node);
        break;
    case NodeRun::AuditDue:
        RunAuditDue(node, false);
        break;
    case NodeRun::None:
        break;
    }
    return true;
}

// Prints the project chosen in the dialog, not the one in the table, whose project for this
// command is empty. A null node selects the runs without a node.
void CReportCommands::RunDateRange(CCoinCollObject* node) {
    DateRangeChoice choice;
    if (!m_dialogs.AskDateRange(choice))
        return;
    // Stored before the project and field are tested, so a confirmed dialog changes the report
    // range even when nothing is printed.
    m_runs.SetReportDateRange(choice.start, choice.end);
    if (choice.project.empty() || !choice.field)
        return;
    if (!choice.notebookItems) {
        if (node)
            m_runs.RunDateRangeReportForNode(choice.project, node, *choice.field);
        else
            m_runs.RunReportForDateRange(choice.project, *choice.field);
        return;
    }
    // With a node, notebook items and other records go through the same run and differ only in the
    // project name formed here. Without a node, notebook items have a run of their own.
    const wxString project = report_dates::HistoryProjectName(choice.project, *choice.field);
    if (node)
        m_runs.RunDateRangeReportForNode(project, node, *choice.field);
    else
        m_runs.RunNotebookDateRangeReport(project, *choice.field);
}

// The fromMenu flag, not a null node, decides between the run over the date range and the run for
// a node. The node also goes to the dialog, and it is null from the menu.
void CReportCommands::RunAuditDue(CCoinCollObject* node, bool fromMenu) {
    DueChoice choice;
    if (!m_dialogs.AskAuditDue(node, choice))
        return;
    m_runs.SetReportDateRange(choice.start, choice.end);
    if (choice.project.empty())
        return;
    // Unlike in RunDateRange, a missing field does not stop the report: the audit due date field
    // takes its place. Only an empty project ends it here.
    const ReportDateField& field = choice.field ? *choice.field : report_dates::AuditDueDateField();
    if (fromMenu)
        m_runs.RunReportForDateRange(choice.project, field);
    else
        m_runs.RunDateRangeReportForNode(choice.project, node, field);
}

// The two row arguments serve different kinds: card runs read the selection in rows, while list
// projects print from view. The date range kind uses neither.
bool CReportCommands::RunListReportCommand(int id, IReportListRows& view, ILabelRowSelection& rows) {
    if (const char* card = ItemCardProjectForList(id)) {
        m_runs.PrintListRowCards(card, rows);
        return true;
    }
    const ReportCommand* command = Find(id);
    if (!command || command->list == ListRun::None)
        return false;
    // A row can name another project for the list than for the menu and the node. For example,
    // 33150 prints AssetsByPictureBeneficiary.lst for a node but AssetsByPicture.lst from a list.
    // The date range kind ignores this value and takes the project from its dialog.
    const wxString project = command->listProject ? command->listProject : command->project;
    switch (command->list) {
    case ListRun::View:
        m_runs.RunListReportOnView(project, view);
        break;
    case ListRun::ViewDates:
        // Uses the caption meant for the list, which can differ from the node's: the expense
        // report has "Expenses Report" here and "Expenses Report Settings" for a node.
        if (AskNotebookDates(command->listCaption, id))
            m_runs.RunListReportOnView(project, view);
        break;
    case ListRun::ViewCards:
        m_runs.PrintListRowCards(project, rows);
        break;
    // The braces are needed because the choice is initialised inside the case; without them the
    // jump to the next label would cross that initialisation and not compile.
    case ListRun::DateRange: {
        // From the list the range prints over all data; a notebook kind prints its history project.
        DateRangeChoice choice;
        if (!m_dialogs.AskDateRange(choice))
            break;
        m_runs.SetReportDateRange(choice.start, choice.end);
        // The break leaves the switch, so the method still returns true, with the new range
        // already stored.
        if (choice.project.empty() || !choice.field)
            break;
        if (choice.notebookItems)
            m_runs.RunNotebookDateRangeReport(report_dates::HistoryProjectName(choice.project, *choice.field),
                                              *choice.field);
        else
            m_runs.RunReportForDateRange(choice.project, *choice.field);
        break;
    }
    case ListRun::None:
        break;
    }
    return true;
}

} // namespace report_commands
