/*
 * Prints labels and cards on an open job, one record, row or number at a time. Each printing
 * method fills a Loop with callbacks for the end test, the title, the fields and the next step,
 * and RunLoop drives the library with them. Fields are defined by the registered
 * ILabelFieldDefiner; without one the loop still prints, but no record fields are defined. A
 * result of true means the user aborted: RunLoop has then already closed the job, and the caller
 * must not use it again.
 */
#include "document/reports/runs/LabelPrinters.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "platform/dao/DaoException.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/VehicleSet.h"

#include <memory>
#include <new>
#include <vector>

namespace {

// Held without ownership: whoever registers a definer keeps it alive, and sets another or null
// before destroying it.
ILabelFieldDefiner* labelFieldDefiner = nullptr;

constexpr const char* kTitleField = "Trovella_Report_Title";
constexpr int kPrinterNameCapacity = 160;

// The definer's fields, or none without a definer.
template <typename F> void Define(F&& body) {
    if (labelFieldDefiner)
        body(*labelFieldDefiner);
}

} // namespace

void SetLabelFieldDefiner(ILabelFieldDefiner* definer) {
    labelFieldDefiner = definer;
}

ILabelFieldDefiner* GetLabelFieldDefiner() {
    return labelFieldDefiner;
}

namespace {

// The definer's run, for the length of a scope.
class DefinerRun {
public:
    DefinerRun() {
        Define([](ILabelFieldDefiner& definer) { definer.BeginRun(); });
    }
    // Runs on return and on an exception alike, so each BeginRun gets its EndRun.
    ~DefinerRun() {
        Define([](ILabelFieldDefiner& definer) { definer.EndRun(); });
    }
    DefinerRun(const DefinerRun&) = delete;
    DefinerRun& operator=(const DefinerRun&) = delete;
};

} // namespace

bool CLabelPrinters::RunLoop(int job, Loop& loop) {
    const DefinerRun run;
    wchar_t name[kPrinterNameCapacity] = {0}, port[kPrinterNameCapacity] = {0};
    reportlib::GetPrinter(job, name, kPrinterNameCapacity, port, kPrinterNameCapacity);
    const wxString progressText = wxString::Format("printing on %s %s", wxString(name), wxString(port));
    const int lastPage = reportlib::GetPrintOption(job, reportlib::print_option::kLastPage);
    int result = 0;
    // The title is set before the first record, since the first page needs it too.
    if (loop.defineTitle)
        loop.defineTitle();
    // Three things end the loop: no more records, a page beyond the last one chosen for the print,
    // or a print result other than 0.
    while (!loop.atEnd() && reportlib::GetCurrentPage(job) <= lastPage && result == 0) {
        loop.defineRecord();
        // Shows how far the counter has come in whole percent; a total of 0 would otherwise divide
        // by zero.
        const int percent = loop.total != 0 ? int(loop.counter * 100 / loop.total) : 0;
        if (reportlib::SetProgress(job, progressText, percent) == reportlib::kErrUserAbort) {
            // An abort ends the print and closes the job here, whatever kind of loop runs.
            reportlib::EndPrint(job, 0);
            reportlib::CloseJob(job);
            return true;
        }
        result = reportlib::Print(job);
        // Moves on even when the page was full, before the result is looked at.
        if (loop.moveNext)
            loop.moveNext();
        ++loop.counter;
        if (result == reportlib::kCallAgain && loop.endsPrint) {
            // A full page does not stop these printers: the next record goes on a new one.
            if (loop.defineTitle)
                loop.defineTitle();
            result = 0;
        }
    }
    // A first kCallAgain gets one more EndPrint; the message appears only when the second attempt
    // asks again.
    if (loop.endsPrint && reportlib::EndPrint(job, 0) == reportlib::kCallAgain &&
        reportlib::EndPrint(job, 0) == reportlib::kCallAgain)
        AfxMessageBox(688, MB_ICONWARNING);
    return false;
}

template <typename Set, typename Define>
bool CLabelPrinters::PrintEachRecord(int job, CCoinCollObject* node, Define define) {
    auto set = std::make_unique<Set>(m_app.GetDatabase());
    long count = 0;
    try {
        CCollectDoc* document = m_app.GetDocument();
        // With a document, the node decides which records are listed; without one the set's own
        // SELECT is used.
        const wxString sql = document ? document->BuildItemListSQL(node, *set, true, nullptr, false, nullptr)
                                      : set->GetSelectSQL(false);
        set->Open(dbOpenDynaset, sql, dbSeeChanges);
        if (!set->IsEOF()) {
            // A dynaset counts only the records it has visited, so it goes to the last one for the
            // full count and back to the first for printing.
            set->MoveLast();
            count = set->GetRecordCount();
            set->MoveFirst();
        }
        // The print walks every record once, forward.
        set->SetReadAhead(true);
    } catch (const CDaoException& e) {
        m_app.ReportDaoError(&e);
        return false;
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Out of memory", MB_ICONERROR);
        return false;
    }
    if (count == 0)
        return false; // nothing to print, and no message
    const wxString caption = m_host.CaptionText();
    Loop loop;
    // Starting at 1 with a total of count + 1 keeps the progress between the ends: four records
    // show 20, 40, 60 and 80 percent.
    loop.counter = 1;
    loop.total = count + 1;
    // A closed set counts as the end. That is how a failed MoveNext below stops the loop.
    loop.atEnd = [&] { return !set->IsOpen() || set->IsEOF(); };
    loop.defineTitle = [&] { reportlib::DefineField(job, kTitleField, caption); };
    loop.defineRecord = [&] {
        // Drops the images held from the record before, so they do not pile up over a long print.
        set->ReleaseImages();
        ::Define([&](ILabelFieldDefiner& definer) { define(definer, *set); });
    };
    loop.moveNext = [&] {
        try {
            set->MoveNext();
        } catch (const CDaoException& e) {
            m_app.ReportDaoError(&e);
            // The error is reported here and does not leave the callback; closing the set makes
            // atEnd true.
            set->Close();
        }
    };
    // Record-set printers stop on any result but 0: the run ends the print.
    bool aborted = false;
    try {
        aborted = RunLoop(job, loop);
    } catch (const CDaoException& e) {
        // Catches what reading the record's fields throws; the set is then closed below as after a
        // normal end.
        m_app.ReportDaoError(&e);
    }
    if (set->IsOpen())
        set->Close();
    return aborted;
}

bool CLabelPrinters::PrintEachNodeItem(int job, CCoinCollObject* node) {
    // The set is walked forward record by record, so the definer's variant for walked items is
    // used. The printer of selected items jumps between rows and takes the plain one.
    return PrintEachRecord<CItemsSet>(
        job, node, [job](ILabelFieldDefiner& d, CItemsSet& set) { d.DefineWalkedItemLabelFields(job, set); });
}

bool CLabelPrinters::PrintEachVehicle(int job, CCoinCollObject* node) {
    return PrintEachRecord<CVehicleSet>(
        job, node, [job](ILabelFieldDefiner& d, CVehicleSet& set) { d.DefineVehicleLabelFields(job, set); });
}

bool CLabelPrinters::PrintEachLocation(int job, CCoinCollObject* node) {
    return PrintEachRecord<CLocationTableSet>(
        job, node,
        [job](ILabelFieldDefiner& d, CLocationTableSet& set) { d.DefineLocationLabelFields(job, set); });
}

bool CLabelPrinters::PrintEachCategory(int job, CCoinCollObject* node) {
    return PrintEachRecord<CCategoriesSet>(job, node, [job](ILabelFieldDefiner& d, CCategoriesSet& set) {
        d.DefineCategoryLabelFields(job, set);
    });
}

template <typename Set, typename Define>
bool CLabelPrinters::PrintEachSelected(int job, ILabelRowSelection& rows, Define define) {
    CDisplayRecord* set = rows.Recordset();
    // -1 stands for no position to return to, when there is no set or it is not open.
    long keptPosition = -1;
    if (set && set->IsOpen())
        keptPosition = set->GetAbsolutePosition();
    const int n = rows.SelectedCount();
    rows.SetRedraw(false);
    // The view's position and drawing come back on every way out.
    struct Restore {
        ILabelRowSelection& rows;
        CDisplayRecord* set;
        long position;
        CCollectApp& app;
        ~Restore() {
            // An exception must not leave a destructor, as that would end the program, so it is
            // reported here. Drawing is switched on again either way.
            try {
                if (set && position != -1) {
                    set->SetAbsolutePosition(position);
                    set->ReleaseImages();
                }
            } catch (const CDaoException& e) {
                app.ReportDaoError(&e);
            }
            rows.SetRedraw(true);
            rows.Refresh();
        }
    } restore{rows, set, keptPosition, m_app};

    // Asking after row -1 gives the first selected row; moveNext later asks after the current one.
    int row = rows.NextSelected(-1);
    const wxString title = FormatStringResource(34, wxString::Format("%d", n), m_host.CaptionText());
    Loop loop;
    loop.counter = 0;
    loop.total = n;
    loop.endsPrint = true;
    // Also true at once without a set, which is why defineRecord may use `set` unchecked.
    loop.atEnd = [&] { return loop.counter >= n || !set; };
    loop.defineTitle = [&] { reportlib::DefineField(job, kTitleField, title); };
    loop.defineRecord = [&] {
        // When the list names no further row, the set stays on the record it has.
        if (row != -1)
            set->SetAbsolutePosition(row);
        set->m_nStoredKey = set->GetID();
        set->ReleaseImages();
        // The view's set may be of another kind than this printer's; then no fields are defined,
        // though the label is still printed.
        if (auto* record = dynamic_cast<Set*>(set))
            ::Define([&](ILabelFieldDefiner& definer) { define(definer, *record); });
    };
    loop.moveNext = [&] { row = rows.NextSelected(row); };
    try {
        return RunLoop(job, loop);
    } catch (const CDaoException& e) {
        m_app.ReportDaoError(&e);
        // The exception skipped the EndPrint at the end of RunLoop, so the print is ended here.
        // The job stays open for the caller, as false tells it.
        reportlib::EndPrint(job, 0);
        return false;
    }
}

bool CLabelPrinters::PrintEachSelectedItem(int job, ILabelRowSelection& rows) {
    return PrintEachSelected<CItemsSet>(
        job, rows, [job](ILabelFieldDefiner& d, CItemsSet& set) { d.DefineItemLabelFields(job, set); });
}

bool CLabelPrinters::PrintEachSelectedEmployee(int job, ILabelRowSelection& rows) {
    return PrintEachSelected<CEmployeesSet>(job, rows, [job](ILabelFieldDefiner& d, CEmployeesSet& set) {
        d.DefineEmployeeLabelFields(job, set);
    });
}

bool CLabelPrinters::PrintEachListedItem(int job, ILabelResultList& list) {
    const int n = list.RowCount();
    // The result list has no title of its own: the caption of the node it was searched from.
    const wxString title = m_host.CaptionText();
    Loop loop;
    loop.total = n;
    loop.endsPrint = true;
    loop.atEnd = [&] { return loop.counter >= n; };
    loop.defineTitle = [&] { reportlib::DefineField(job, kTitleField, title); };
    loop.defineRecord = [&] {
        // A row without an item defines no fields but still takes its turn in the print.
        if (CItemsSet* item = list.RowItem(int(loop.counter))) {
            item->ReleaseImages();
            Define([&](ILabelFieldDefiner& d) { d.DefineItemLabelFields(job, *item); });
        }
    };
    return RunLoop(job, loop);
}

// The counter is itself the number printed. With prefix "A", first 5, last 8 and suffix "X" the
// codes are A5X, A6X, A7X and A8X, without leading zeros; progress starts at 5 * 100 / 8 = 62
// percent. A first above last prints no label.
bool CLabelPrinters::PrintEachBarcodeNumber(int job, const wxString& prefix, long first, long last,
                                            const wxString& suffix) {
    Loop loop;
    loop.counter = first;
    loop.total = last;
    loop.endsPrint = true;
    loop.atEnd = [&] { return loop.counter > last; };
    loop.defineRecord = [&] {
        const wxString code = prefix + wxString::Format("%ld", loop.counter) + suffix;
        Define([&](ILabelFieldDefiner& d) { d.DefineItemBarcodeLabelFields(job, code); });
    };
    return RunLoop(job, loop);
}

bool CLabelPrinters::PrintEachLocationBarcode(int job, const std::vector<wxString>& barcodes) {
    Loop loop;
    loop.total = long(barcodes.size());
    loop.endsPrint = true;
    // Keeps the counter below the size, so the index in defineRecord stays within the list.
    loop.atEnd = [&] { return loop.counter >= long(barcodes.size()); };
    loop.defineRecord = [&] {
        Define([&](ILabelFieldDefiner& d) {
            d.DefineItemBarcodeLabelFields(job, barcodes[size_t(loop.counter)]);
        });
    };
    return RunLoop(job, loop);
}

bool CLabelPrinters::PrintEachBlankLabel(int job, long count) {
    Loop loop;
    loop.total = count;
    loop.endsPrint = true;
    loop.atEnd = [&] { return loop.counter >= count; };
    // Defined anew for each label, although nothing differs from one to the next.
    loop.defineRecord = [&] { Define([&](ILabelFieldDefiner& d) { d.DefineNoRecordLabelFields(job); }); };
    return RunLoop(job, loop);
}

bool CLabelPrinters::PrintEachBlankCard(int job, long count) {
    // No record is involved, so cards can run the same loop as labels.
    return PrintEachBlankLabel(job, count);
}
