/*
 * Answers two requests that the report library raises through a job's notification callback:
 * printing the project being designed, and printing a drill-down report. The callback finds its
 * object through the job's user value, the message number picks the handler, and the handler
 * starts a thread. Both thread functions open a job, link it by the request's link value, print
 * through DesignOrPrintProject and close it. The job number is shared with threads that may abort
 * it, so it is published and cleared under its block's lock. Joins happen outside these locks,
 * because an ending thread takes them to clean up.
 */
#include "domain/reports/jobs/ReportThreads.h"

#include "data/datafile/DataFileApp.h"
#include "platform/ado/AdoDatabase.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "domain/reports/feed/AdoItemsSet.h"
#include "domain/reports/jobs/AdoReportPath.h"
#include "domain/reports/jobs/ReportJob.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/thread.h>

namespace reportruns {

namespace {

using namespace reportlib;

constexpr int kOptionCallbackUser = 7;
constexpr int kOptionDrillDown = 162;
constexpr int kStringOptionDrillDownText = 46;
constexpr int kStringOptionPreviewText = 51;
constexpr const char* kStaticTable = "LLStaticTable";

// The notification callback of every job the report threads open: the user value is the object
// of option 7.
intptr_t ReportNotificationCallback(unsigned message, void* data, intptr_t user) {
    auto* threads = reinterpret_cast<CReportThreads*>(user);
    return threads ? threads->OnReportCallback(message, data) : 0;
}

// A null text gives an empty string, and a limit of 0 keeps the whole text. With a limit of 15, a
// text of 20 characters is cut to its first 15.
wxString TextOf(const wchar_t* text, size_t limit = 0) {
    if (!text)
        return {};
    wxString value(text);
    return limit ? value.Left(limit) : value;
}

// Completes the library's two-step read: the caller has asked for the length, and fetch now fills
// a buffer of that size. A length of 3 makes a buffer of 4 and passes 4 as the capacity, which
// leaves room for the terminator. The buffer starts zeroed, so it reads as an empty string if
// fetch writes nothing. A length of 0 or an error code below it skips the fetch.
template <typename Fetch> wxString Fetched(int length, Fetch&& fetch) {
    if (length <= 0)
        return {};
    std::vector<wchar_t> buffer(size_t(length) + 1);
    fetch(buffer.data(), length + 1);
    return wxString(buffer.data());
}

} // namespace

CReportThreads::CReportThreads(CDataFileApp& app) : m_app(app) {
    // The preview thread function is static and gets only the block, so this pointer is its way
    // back to the object.
    m_preview.owner = this;
    // The inner lambda captures the text by value, because the thread that posted it may have
    // ended before the main thread shows it.
    postMessage = [](const wxString& text) {
        // The main thread shows it when it next runs its events; the thread goes on meanwhile.
        if (wxTheApp)
            wxTheApp->CallAfter([text] {
                ui::UserInterface().MessageBox(text, "Stowly Home Inventory", MB_OK | MB_ICONEXCLAMATION);
            });
        else
            wxLogError("%s", text);
    };
}

// Drill-downs go first, then the preview print is aborted and its thread joined. A std::thread
// that is still joinable when destroyed terminates the program, so both kinds must be joined
// before the members go. A drill-down's own object runs this too, which ends the drill-downs
// started from its print.
CReportThreads::~CReportThreads() {
    EndAllDrillDowns();
    {
        std::lock_guard lock(m_preview.lock);
        if (m_preview.threadJob)
            AbortPrint(m_preview.threadJob);
    }
    JoinPreviewThread();
}

void CReportThreads::Message(const wxString& text) {
    if (wxThread::IsMain())
        ui::UserInterface().MessageBox(text, "Stowly Home Inventory", MB_OK | MB_ICONEXCLAMATION);
    else if (postMessage)
        postMessage(text);
}

// Leaves job untouched on failure, so a caller that needs 0 sets it itself, as both thread
// functions do. The language-file error has its own text; another result of 0 or below gets the
// general one.
bool CReportThreads::OpenReportJob(int& job) {
    const int opened = reportlib::OpenJob(-1);
    if (opened == kErrLanguageFile || opened <= 0) {
        const unsigned text = opened == kErrLanguageFile ? 113 : 61130;
        if (wxThread::IsMain())
            AfxMessageBox(text, MB_ICONERROR);
        else
            Message(LoadStringResource(text));
        return false;
    }
    SetOption(opened, 100, 1);
    SetOption(opened, 51, 0);
    job = opened;
    AttachTo(job);
    return true;
}

void CReportThreads::AttachTo(int job) {
    // The user value is stored before the callback is registered, so a notification finds the
    // object from the first one on.
    SetOption(job, kOptionCallbackUser, reinterpret_cast<intptr_t>(this));
    SetNotificationCallback(job, &ReportNotificationCallback);
}

intptr_t CReportThreads::OnReportCallback(unsigned message, void* data) {
    return DispatchReportNotification(message, data);
}

intptr_t CReportThreads::DispatchReportNotification(unsigned message, void* data) {
    // The handlers dereference the request, so a notification without data is answered with 0
    // here.
    if (!data)
        return 0;
    switch (message) {
    case notification::kDesignerPreview:
        return OnDesignerPreviewNotification(*static_cast<const DesignerPreviewRequest*>(data));
    case notification::kDrillDown:
        return OnDrillDownNotification(*static_cast<const DrillDownRequest*>(data));
    default:
        return 0;
    }
}

// ---- The designer's preview ----

void CReportThreads::PrepareDesignerPreview(const wxString& projectPath) {
    // This waits for a running preview to finish without aborting it. The fields below are then
    // reset while no preview thread reads them.
    JoinPreviewThread();
    std::lock_guard lock(m_preview.lock);
    m_preview.previewFlag = false;
    m_preview.threadJob = 0;
    m_preview.running = false;
    m_preview.started = {};
    m_preview.projectFile = projectPath.Left(260);
    m_preview.lastPage = 0;
    m_preview.linkValue = 0;
    m_preview.stateEvent = nullptr;
    m_preview.target.clear();
}

// Aborts the running print and waits for its thread. The lock is released before the join: the
// thread needs it to close its job, and a join with the lock held would never return.
void CReportThreads::EndDesignerPreview() {
    {
        std::lock_guard lock(m_preview.lock);
        if (m_preview.threadJob)
            AbortPrint(m_preview.threadJob);
    }
    JoinPreviewThread();
}

void CReportThreads::JoinPreviewThread() {
    if (m_preview.thread.joinable())
        m_preview.thread.join();
}

wxString CReportThreads::ReportText() const {
    std::lock_guard lock(m_textLock);
    return m_reportText;
}

int CReportThreads::OnDesignerPreviewNotification(const DesignerPreviewRequest& request) {
    switch (request.function) {
    case 1:
    case 5: {
        // One preview thread at a time: the next waits until the last has ended.
        JoinPreviewThread();
        // These fields are written without the block's lock, because the last thread has been
        // joined and the next is started only below.
        m_preview.projectFile = TextOf(request.projectFile, 260);
        m_preview.lastPage = request.lastPage;
        m_preview.linkValue = request.linkValue;
        m_preview.stateEvent = request.stateEvent;
        m_preview.previewFlag = true;
        {
            std::lock_guard lock(m_textLock);
            m_reportText = TextOf(request.reportText);
        }
        // A request without a target keeps the target of the one before; PrepareDesignerPreview is
        // what clears it.
        if (request.target)
            m_preview.target = TextOf(request.target, 15);
        // The thread shares ownership of the promise, so it stays alive until set_value has
        // returned. The wait below ends once the thread runs, which is before its job is open.
        auto started = std::make_shared<std::promise<void>>();
        m_preview.started = started->get_future().share();
        m_preview.thread = std::thread(&CReportThreads::DesignerPreviewThread, &m_preview, started);
        m_preview.started.wait();
        return 1;
    }
    case 2:
    case 6: {
        // Functions 2 and 6 only ask for the abort and return at once; 3 and 7 below also wait for
        // the thread to end.
        std::lock_guard lock(m_preview.lock);
        if (m_preview.threadJob)
            AbortPrint(m_preview.threadJob);
        return 1;
    }
    case 3:
    case 7: {
        {
            std::lock_guard lock(m_preview.lock);
            if (m_preview.threadJob)
                AbortPrint(m_preview.threadJob);
        }
        JoinPreviewThread();
        return 1;
    }
    case 4:
        return m_preview.running ? 2 : 0;
    default:
        return 1;
    }
}

void CReportThreads::DesignerPreviewThread(DesignerPreviewBlock* block,
                                           std::shared_ptr<std::promise<void>> started) {
    started->set_value();
    CReportThreads& owner = *block->owner;
    int job = 0;
    {
        std::lock_guard lock(block->lock);
        if (!owner.OpenReportJob(job))
            job = 0;
        block->threadJob = job;
    }
    // Without a job the thread ends here, before running is ever set, so function 4 goes on
    // answering 0.
    if (job <= 0)
        return;
    // The flag changes before the event is set, here and at the end, so a waiter that then asks
    // with function 4 gets the new state.
    block->running = true;
    if (block->stateEvent)
        block->stateEvent->Set();
    LinkJob(job, block->linkValue, link_mode::kDesignerPreview);
    const wxString target = block->target;
    // An empty target is passed as null, which lets DesignOrPrintProject fall back to the job's
    // own target.
    owner.DesignOrPrintProject(job, block->projectFile, block->lastPage, target.empty() ? nullptr : &target);
    LinkJob(job, 0, link_mode::kDesignerPreview);
    {
        // Closing the job and clearing its number form one step under the lock, so an abort from
        // another thread meets either an open job or 0.
        std::lock_guard lock(block->lock);
        CloseJob(job);
        block->threadJob = 0;
    }
    // The designer handed over a copy of its project for this print.
    if (!block->projectFile.empty() && wxFileExists(block->projectFile))
        wxRemoveFile(block->projectFile);
    block->running = false;
    if (block->stateEvent)
        block->stateEvent->Set();
}

// ---- Drill-downs ----

int CReportThreads::OnDrillDownNotification(const DrillDownRequest& request) {
    if (request.kind == drilldown_kind::kStart) {
        // Joins the threads that ended since the last request. It takes the drill-down lock
        // itself, so it must run before the lock is taken below; std::mutex cannot be locked twice
        // by one thread.
        ReapFinishedDrillDowns();
        auto frame = std::make_unique<CReportThreads>(m_app);
        frame->postMessage = postMessage;
        CReportThreads* object = frame.get();
        // The thread gets the address of this block. It stays valid when the entry moves between
        // the map and the finished list, because only the owning pointer moves, not the object.
        DrillDownState& block = object->m_drillDown;
        block.parent = this;
        block.own = object;
        block.kind = request.kind;
        block.value = request.value;
        for (int i = 0; i < 10; ++i)
            block.texts[i] = TextOf(request.texts[i]);
        block.value2 = request.value2;
        block.linkValue = request.linkValue;
        std::lock_guard lock(m_drillDownLock);
        // The counter is raised before use, so keys start at 1 and 0 stays free to mean all
        // drill-downs in an end request.
        const intptr_t key = ++m_drillDownCounter;
        block.key = key;
        DrillDownObject& entry = m_drillDowns[key];
        entry.frame = std::move(frame);
        // Started under the lock, so that the thread's own removal finds its entry complete.
        entry.thread = std::thread(&CReportThreads::DrillDownThread, &block);
        return int(key);
    }
    if (request.kind == drilldown_kind::kEnd) {
        if (request.key == 0) {
            EndAllDrillDowns();
        } else {
            std::lock_guard lock(m_drillDownLock);
            // An unknown key is ignored: the drill-down may have ended and left the map already.
            // The abort does not wait for the thread.
            if (auto it = m_drillDowns.find(request.key); it != m_drillDowns.end())
                it->second.frame->AbortDrillDownPrint();
        }
    }
    return 0;
}

void CReportThreads::DrillDownThread(DrillDownState* block) {
    CReportThreads& object = *block->own;
    int job = 0;
    {
        std::lock_guard lock(block->lock);
        if (!object.OpenReportJob(job))
            job = 0;
        block->job = job;
    }
    if (job > 0) {
        LinkJob(job, block->linkValue, link_mode::kDrillDown);
        // Element 7 of the request's texts goes into the string option and element 6 is the
        // project path. The -1 sets no last page and the null target leaves the choice to the job.
        SetStringOption(job, kStringOptionDrillDownText, block->texts[7]);
        object.DesignOrPrintProject(job, block->texts[6], -1, nullptr);
        // This lock ends with the block, before RemoveDrillDown takes the map's lock.
        // EndAllDrillDowns takes the two in the order map, then object, so holding this one any
        // longer could deadlock.
        std::lock_guard lock(block->lock);
        CloseJob(job);
        block->job = 0;
    }
    block->parent->RemoveDrillDown(block->key);
}

void CReportThreads::AbortDrillDownPrint() {
    // The flag is set before the job is looked at. If the thread has not opened its job yet, there
    // is nothing to abort here, but DesignOrPrintProject checks the flag just before its first
    // Print.
    m_abortRequested = true;
    // Under the lock the thread closes its job with: the job aborted is open, or already 0.
    std::lock_guard lock(m_drillDown.lock);
    if (m_drillDown.job > 0)
        AbortPrint(m_drillDown.job);
    else if (m_printsInProgress.load() != 0 && m_designerPrintJob.load() > 0)
        AbortPrint(m_designerPrintJob.load());
}

void CReportThreads::RemoveDrillDown(intptr_t key) {
    // The calling thread cannot wait for itself: its object is deleted once it has been joined,
    // by the next request, the end of all drill-downs or this object's end.
    std::lock_guard lock(m_drillDownLock);
    if (auto it = m_drillDowns.find(key); it != m_drillDowns.end()) {
        m_finished.push_back(std::move(it->second));
        m_drillDowns.erase(it);
    }
}

void CReportThreads::ReapFinishedDrillDowns() {
    std::vector<DrillDownObject> finished;
    {
        std::lock_guard lock(m_drillDownLock);
        // The swap empties the shared list under the lock, so the joins below do not hold up a
        // thread that is removing itself.
        finished.swap(m_finished);
    }
    for (DrillDownObject& entry : finished)
        if (entry.thread.joinable())
            entry.thread.join();
}

void CReportThreads::EndAllDrillDowns() {
    std::vector<DrillDownObject> ending;
    {
        std::lock_guard lock(m_drillDownLock);
        // All prints are told to stop before any thread is joined, so they wind down side by side
        // instead of one after another.
        for (auto& [key, entry] : m_drillDowns)
            entry.frame->AbortDrillDownPrint();
        for (auto& [key, entry] : m_drillDowns)
            ending.push_back(std::move(entry));
        m_drillDowns.clear();
        for (DrillDownObject& entry : m_finished)
            ending.push_back(std::move(entry));
        m_finished.clear();
    }
    // Outside the lock: an ending thread takes it to remove itself (and finds nothing).
    for (DrillDownObject& entry : ending)
        if (entry.thread.joinable())
            entry.thread.join();
}

// Drill-downs that have finished but are not yet joined are not counted, as they have left the
// map.
int CReportThreads::DrillDownCount() const {
    std::lock_guard lock(m_drillDownLock);
    return int(m_drillDowns.size());
}

// ---- The silent print ----

void CReportThreads::DesignOrPrintProject(int job, const wxString& projectPath, int lastPage,
                                          const wxString* target) {
    // A report connection of this thread's own: the threads never share one, nor race to make it.
    CADODatabase database;
    database.SetConnectionString(m_app.BuildAdoConnectionString());
    // Nothing has been started on the job yet, so the print can simply return; the calling thread
    // still closes the job.
    if (!database.Open(false)) {
        Message(database.GetLastErrorString().empty()
                    ? wxString("The data file cannot be read for the report.")
                    : database.GetLastErrorString());
        return;
    }
    feed::ReportFeedContext context;
    context.ado = &database;
    m_designerPrintJob = job;

    // These prints know two sample tables: the employees' and the items'.
    const bool employees = RecordKindOfProject(job, projectPath) == ReportRecordKind::Employee;
    DeclareDesignerSampleTable(job, employees ? ReportRecordKind::Employee : ReportRecordKind::Asset, true,
                               true, database, context);

    const int started = StartPrintSilent(job, 2, projectPath, 0x800, nullptr);
    SetStringOption(job, kStringOptionPreviewText, ReportText());
    if (started < 0) {
        Message(LoadStringResource(601));
        SetOption(job, kOptionDrillDown, 0);
        return;
    }
    if (target) {
        SetPrintOptionString(job, print_option_string::kTarget, *target);
    } else {
        // With no target given, the one the job holds after StartPrintSilent is read, first its
        // length and then its text. Only an empty one is replaced by PRV.
        const wxString chosen =
            Fetched(GetPrintOptionString(job, print_option_string::kTarget, nullptr, 0),
                    [&](wchar_t* buffer, int capacity) {
                        return GetPrintOptionString(job, print_option_string::kTarget, buffer, capacity);
                    });
        if (chosen.empty())
            SetPrintOptionString(job, print_option_string::kTarget, "PRV");
    }
    SetPrintOption(job, 0, -32768);
    SetPrintOption(job, 1, 1);
    // A last page of 0 or below sets no limit; drill-downs pass -1.
    if (lastPage > 0)
        SetPrintOption(job, print_option::kLastPage, lastPage);

    ++m_printsInProgress;
    // An abort asked for before the print began stops it at its first call.
    if (m_abortRequested)
        AbortPrint(job);
    int rc = Print(job);
    // kCallAgain asks for the same call once more; another code ends the loop, and an error shows
    // again in the table loop's own calls.
    while (rc == kCallAgain)
        rc = Print(job);
    if (GetTableCount(job) != 0) {
        int tableIndex = 0;
        do {
            const wxString table =
                Fetched(GetCurrentTable(job, nullptr, 0, 1), [&](wchar_t* buffer, int capacity) {
                    return GetCurrentTable(job, buffer, capacity, 0);
                });
            // The static table has no records behind it, so its fields are printed once and no
            // item set is opened.
            if (table == kStaticTable) {
                rc = PrintFields(job);
                // Print has to run between two tries of the same line, otherwise PrintFields would
                // go on asking to be called again.
                while (rc == kCallAgain) {
                    Print(job);
                    rc = PrintFields(job);
                }
                // The code that EndFields ends with decides the outer loop: kNextTable leads to
                // the next table, another code stops it.
                rc = EndFields(job);
                while (rc == kCallAgain)
                    rc = EndFields(job);
            } else {
                // The sort order belongs to the current table, so each table opens a set of its
                // own and reads the items afresh in that order.
                const wxString sortOrder =
                    Fetched(GetCurrentSortOrder(job, nullptr, 0, 1), [&](wchar_t* buffer, int capacity) {
                        return GetCurrentSortOrder(job, buffer, capacity, 0);
                    });
                CADOItemsSet items(&database);
                if (OpenAdoItemReportSet(&items, database, sortOrder))
                    rc = PrintAdoReportTable(job, false, &items, sortOrder, tableIndex, database, context);
                else
                    rc = kErrBadState; // the table cannot be read: the loop ends
                CloseAdoReportSet(&items);
            }
            // Static tables count too, so the index passed on is the table's position in the
            // project.
            ++tableIndex;
        } while (rc == kNextTable);
    }
    --m_printsInProgress;
    // Runs whatever code the loop stopped with, so an aborted or failed print is ended as well.
    EndPrint(job, 0);
    SetOption(job, kOptionDrillDown, 0);
}

} // namespace reportruns
