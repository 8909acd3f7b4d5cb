/*
 * Turns each kind of label or card printing into a Run description and passes it to Execute, which
 * carries a library job from opening to closing. The public methods differ in project, title,
 * option group and the printer callback that walks the records. Execute calls the callback
 * synchronously, so what it holds by pointer or reference must live until the public method
 * returns. The callback's answer decides who finishes the job: after false, Execute ends the
 * print, shows a chosen preview and closes the job.
 */
#include "document/reports/runs/LabelRuns.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "data/datafile/DaoVariantText.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "domain/reports/jobs/ReportJob.h"

#include <new>
#include <wx/filename.h>

namespace {

constexpr const char* kAllAssets = "All Assets";
constexpr int kEmployeeListType = 14;
constexpr int kTargetCapacity = 256;

} // namespace

// Null remains possible, when there is no document or its active selection is null, so the result
// has to be tested before a printer is built on it.
CCoinCollObject* CLabelCardRuns::ResolveNode(CCoinCollObject* node) const {
    if (node)
        return node;
    if (CCoinCollObject* shown = m_app.GetSelectedNode())
        return shown;
    CCollectDoc* document = m_app.GetDocument();
    return document ? document->GetActiveSelection() : nullptr;
}

wxString CLabelCardRuns::CaptionTitle() {
    return m_host.CaptionText();
}

// Groups A and APrime differ in option 9 alone, and C is B without options 0 and 22. Execute calls
// this on the fresh job, before a project is chosen or the print started.
void CLabelCardRuns::SetGroupOptions(int job, Group group) {
    using reportlib::SetOption;
    switch (group) {
    case Group::A:
    case Group::APrime:
        for (int option : {100, 118, 117, 0, 22})
            SetOption(job, option, 1);
        if (group == Group::A)
            SetOption(job, 9, 1);
        break;
    case Group::B:
        for (int option : {100, 43, 118, 117, 0, 22})
            SetOption(job, option, 1);
        SetOption(job, 83, 24);
        break;
    case Group::C:
        for (int option : {100, 43, 118, 117})
            SetOption(job, option, 1);
        SetOption(job, 83, 24);
        break;
    }
    reportlib::SetStringOption(job, 12, "cmll27ex.llx");
    if (group == Group::B || group == Group::C)
        reportruns::SetExportParameters(job);
}

// Ways out before the job is open need no clean-up. Once it is open each one closes it, and once
// StartPrint has succeeded the print is ended before that. A printer that answers true has done
// both already, so nothing may touch the job after it.
void CLabelCardRuns::Execute(const Run& run) {
    ui::WaitCursor wait;
    void* window = m_host.ParentWindow();
    const bool chosen = run.fixedFile.empty();
    // Without a fixed file the path is a pattern in the reports folder, *.lbl for labels and *.crd
    // for any other type. It only seeds the selection dialog and is replaced by the user's choice.
    wxString path = reportruns::GetReportPath(
        m_app.GetReportsFolder(),
        chosen ? wxString(run.projectType == kLabelProject ? "*.lbl" : "*.crd") : run.fixedFile);
    if (run.mustExist && !reportruns::CheckProjectExists(path))
        return;

    int job = 0;
    if (!reportruns::OpenReportJob(job))
        return;
    SetGroupOptions(job, run.group);

    if (chosen) {
        std::vector<wchar_t> buffer(reportruns::kProjectPathCapacity, L'\0');
        const std::wstring initial = path.ToStdWstring();
        // At most one character less than the capacity is copied, so the zero-filled buffer keeps
        // a terminator even when the initial path is too long.
        std::copy_n(initial.begin(), std::min(initial.size(), buffer.size() - 1), buffer.begin());
        const int rc = reportlib::SelectProjectFile(job, window, wxString(), run.projectType, buffer.data(),
                                                    reportruns::kProjectPathCapacity, 0);
        if (rc == reportlib::kErrUserAbort) {
            reportlib::CloseJob(job);
            return;
        }
        if (rc < 0) {
            AfxMessageBox(601, MB_ICONWARNING);
            reportlib::CloseJob(job);
            return;
        }
        path = wxString(buffer.data());
    }

    if (ILabelFieldDefiner* definer = GetLabelFieldDefiner())
        definer->DefineLabelDesignFields(job);

    const int started =
        reportlib::StartPrint(job, run.projectType, path, 0x800,
                              run.group == Group::A || run.group == Group::C ? 1 : 0, window, run.title);
    if (started < 0) {
        if (run.plainStartError)
            AfxMessageBox(601, MB_ICONWARNING);
        else
            reportruns::ShowReportError(started, path);
        reportlib::CloseJob(job);
        return;
    }
    reportlib::SetPrintOption(job, 0, -32768);
    reportlib::SetPrintOption(job, 1, 1);
    reportlib::SetPrintOption(job, 2, 0);
    // Both values must be positive: row 3 with column 0 sets neither, and the runs that pass 0 and
    // 0 leave the start position alone.
    if (run.startRow > 0 && run.startColumn > 0) {
        reportlib::SetPrintOption(job, reportlib::print_option::kFirstLabelRow, run.startRow);
        reportlib::SetPrintOption(job, reportlib::print_option::kFirstLabelColumn, run.startColumn);
    }
    // A negative answer covers a cancelled dialog too. The print has been started by now and must
    // be ended before the job closes.
    if (reportlib::PrintOptionsDialog(job, window, "Select printing options") < 0) {
        reportlib::EndPrint(job, 0);
        reportlib::CloseJob(job);
        return;
    }
    wchar_t target[kTargetCapacity] = {0};
    // The target is read after the dialog, where the user picks it, and kept because the printer
    // and EndPrint come before the preview test.
    reportlib::GetPrintOptionString(job, reportlib::print_option_string::kTarget, target, kTargetCapacity);
    if (run.designFieldsTwice)
        if (ILabelFieldDefiner* definer = GetLabelFieldDefiner())
            definer->DefineLabelDesignFields(job);

    if (run.printer(job))
        return; // the printer has ended the print and closed the job

    reportlib::EndPrint(job, 0);
    if (wxString(target) == "PRV") {
        reportlib::ShowPreview(job, path, wxString(), window);
        reportlib::DeletePreview(job, path, wxString());
    }
    reportlib::CloseJob(job);
}

// The braces fill Run in the order of its declaration, so inserting or moving a field there
// changes the meaning of every such list in these methods. The two zeros before the callback mean
// no start row and no start column.
void CLabelCardRuns::PrintItemCards(const wxString& fileName) {
    Execute({Group::A, kCardProject, fileName, true, kAllAssets, false, false, 0, 0,
             [this](int job) { return m_printers.PrintEachNodeItem(job, nullptr); }});
}

void CLabelCardRuns::PrintVehicleCards(const wxString& fileName) {
    Execute({Group::A, kCardProject, fileName, true, kAllAssets, false, false, 0, 0,
             [this](int job) { return m_printers.PrintEachVehicle(job); }});
}

void CLabelCardRuns::PrintLocationCards(const wxString& fileName) {
    Execute({Group::A, kCardProject, fileName, true, kAllAssets, false, false, 0, 0,
             [this](int job) { return m_printers.PrintEachLocation(job); }});
}

void CLabelCardRuns::PrintCategoryCards(const wxString& fileName) {
    Execute({Group::A, kCardProject, fileName, true, kAllAssets, false, false, 0, 0,
             [this](int job) { return m_printers.PrintEachCategory(job); }});
}

void CLabelCardRuns::PrintNodeItemCards(const wxString& fileName, CCoinCollObject* node) {
    Execute({Group::A, kCardProject, fileName, true, node ? CaptionTitle() : wxString(kAllAssets), false,
             false, 0, 0, [this, node](int job) { return m_printers.PrintEachNodeItem(job, node); }});
}

// The one run that declares the design fields again after the options dialog. With
// PrintSearchResultLabels it shares the plain message for a failed start.
void CLabelCardRuns::PrintNodeItemLabels(const wxString& fileName, CCoinCollObject* node) {
    Execute({Group::A, kLabelProject, fileName, true, node ? CaptionTitle() : wxString(kAllAssets), true,
             true, 0, 0, [this, node](int job) { return m_printers.PrintEachNodeItem(job, node); }});
}

void CLabelCardRuns::PrintSearchResultLabels(const wxString& fileName, ILabelResultList& results) {
    Execute({Group::APrime, kLabelProject, fileName, true, CaptionTitle() + " [Selected Items]", true, false,
             0, 0, [this, &results](int job) { return m_printers.PrintEachListedItem(job, results); }});
}

// No existence test is asked for, so a missing project shows up as a failed start. An empty name
// opens the selection dialog, as Execute goes by the text being empty.
void CLabelCardRuns::PrintListRowCards(const wxString& fileName, ILabelRowSelection& rows) {
    Execute({Group::B, kCardProject, fileName, false, CaptionTitle(), false, false, 0, 0,
             [this, &rows](int job) { return m_printers.PrintEachSelectedItem(job, rows); }});
}

void CLabelCardRuns::OutputFileCardsUsing(ILabelRowSelection& rows) {
    Execute({Group::B, kCardProject, {}, false, CaptionTitle(), false, false, 0, 0, [this, &rows](int job) {
                 return m_printers.PrintEachSelectedItem(job, rows);
             }});
}

// A null name and an empty one both lead to the selection dialog. The list type is read once,
// before any dialog, and decides which printer walks the rows.
void CLabelCardRuns::OutputLabelsUsing(ILabelRowSelection& rows, const wxString* fileName) {
    const bool employees = m_host.CurrentListType() == kEmployeeListType;
    Execute({Group::B, kLabelProject, fileName ? *fileName : wxString(), false, CaptionTitle(), false, false,
             0, 0, [this, &rows, employees](int job) {
                 return employees ? m_printers.PrintEachSelectedEmployee(job, rows)
                                  : m_printers.PrintEachSelectedItem(job, rows);
             }});
}

void CLabelCardRuns::OutputNodeLabelsOrCards(CCoinCollObject* node, int projectType) {
    OutputLabelsFromPosition(0, 0, node, projectType);
}

void CLabelCardRuns::OutputLabelsFromPosition(int startRow, int startColumn, CCoinCollObject* node,
                                              int projectType) {
    // The title follows the argument: "All Assets" also when the selected node gives the items.
    const wxString title = node ? CaptionTitle() : wxString(kAllAssets);
    // Resolved before Execute, so a run without any node ends silently with no job opened. A
    // non-null node also keeps the printer off its path for every item.
    CCoinCollObject* printed = ResolveNode(node);
    if (!printed)
        return;
    Execute({Group::C,
             projectType,
             {},
             false,
             title,
             false,
             false,
             startRow,
             startColumn,
             [this, printed](int job) { return m_printers.PrintEachNodeItem(job, printed); }});
}

void CLabelCardRuns::PrintBarcodeLabels(const wxString& prefix, long first, long last,
                                        const wxString& suffix) {
    Execute({Group::B,
             kLabelProject,
             {},
             false,
             CaptionTitle(),
             false,
             false,
             0,
             0,
             [this, prefix, first, last, suffix](int job) {
                 return m_printers.PrintEachBarcodeNumber(job, prefix, first, last, suffix);
             }});
}

// Ids 4 and 9 give the list (4,9). An empty vector would give empty brackets, which is no valid
// condition, so PrintLocationBarcodeLabels returns early for one. The pointers must not be null.
wxString CLabelCardRuns::LocationBarcodeSQL(const std::vector<CLocation*>& locations) {
    wxString ids;
    for (const CLocation* location : locations) {
        if (!ids.empty())
            ids += ",";
        ids += wxString::Format("%ld", location->GetID());
    }
    return "SELECT LocationBarcode FROM BrindleLocations WHERE LocationID IN  (" + ids + ")";
}

// The barcodes are fetched and the set closed before the run starts, so a database error ends the
// method before any job exists, and the set does not stay open during the dialogs.
void CLabelCardRuns::PrintLocationBarcodeLabels(const std::vector<CLocation*>& locations) {
    if (locations.empty())
        return;
    std::vector<wxString> barcodes;
    try {
        CDaoRecordset set(m_app.GetDatabase());
        set.Open(dbOpenSnapshot, LocationBarcodeSQL(locations), dbReadOnly | dbForwardOnly | dbSeeChanges);
        for (; !set.IsEOF(); set.MoveNext()) {
            // A location whose barcode text is empty adds nothing, so there can be fewer codes
            // than locations.
            const wxString code = DaoVariantToText(set.GetFieldValue(0));
            if (!code.empty())
                barcodes.push_back(code);
        }
        set.Close();
    } catch (const CDaoException& e) {
        m_app.ReportDaoError(&e);
        return;
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Out of memory", MB_ICONERROR);
        return;
    }
    Execute(
        {Group::B, kLabelProject, {}, false, CaptionTitle(), false, false, 0, 0, [this, barcodes](int job) {
             return m_printers.PrintEachLocationBarcode(job, barcodes);
         }});
}

void CLabelCardRuns::PrintNumberedLabels(long count) {
    Execute({Group::B, kLabelProject, {}, false, CaptionTitle(), false, false, 0, 0, [this, count](int job) {
                 return m_printers.PrintEachBlankLabel(job, count);
             }});
}

void CLabelCardRuns::PrintNumberedFileCards(long count) {
    Execute({Group::B, kCardProject, {}, false, CaptionTitle(), false, false, 0, 0, [this, count](int job) {
                 return m_printers.PrintEachBlankCard(job, count);
             }});
}
