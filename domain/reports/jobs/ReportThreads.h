#pragma once
// The report threads of the main window: what the report library asks of the program through
// its notification callback while the designer or a preview is open. Notification 66 prints the
// project being designed with real data into the designer's preview, on one preview thread at a
// time; notification 67 prints a drill-down report for an element clicked in a preview, each on
// a thread of its own with a print context of its own (an object of this class without window).
// Both print silently on jobs of their own, read their rows through a report connection of their
// own thread, never open a window, and hand their messages to the main thread without waiting.
//
// Locks: the preview block's (its thread job), each drill-down object's (its job) and the
// drill-down map's; no thread holds two of them at once. A drill-down object is aborted and its
// thread joined before the object is deleted; a preview thread is joined before the next starts.
#include "platform/reportlib/ReportLinks.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <wx/string.h>

class CDataFileApp;

namespace reportruns {

class CReportThreads;

// The designer's real-data preview: one per main window, prepared by the designer commands
// before the designer runs (its address goes to options 141 and 143) and ended after it.
struct DesignerPreviewBlock {
    CReportThreads* owner = nullptr;
    bool previewFlag = false;
    std::mutex lock; // guards threadJob
    std::thread thread;
    int threadJob = 0;
    // Set by each preview thread once it runs; a new one for every start, never reset, so a
    // thread that ends at once cannot make the wait for its start miss the signal.
    std::shared_future<void> started;
    std::atomic<bool> running{false};
    wxString projectFile;
    int lastPage = 0;
    intptr_t linkValue = 0;
    reportlib::ReportEvent* stateEvent = nullptr;
    wxString target;
};

// What a drill-down object prints: the request that made it and its job.
struct DrillDownState {
    int kind = 0;
    intptr_t value = 0;
    wxString texts[10];
    CReportThreads* parent = nullptr;
    CReportThreads* own = nullptr;
    intptr_t value2 = 0;
    intptr_t key = 0;
    intptr_t linkValue = 0;
    std::mutex lock; // guards job
    int job = 0;
};

class CReportThreads {
public:
    // `app`: the data file the threads read (a report connection of their own to it).
    explicit CReportThreads(CDataFileApp& app);
    // Ends every drill-down and the preview thread, waiting for each.
    ~CReportThreads();
    CReportThreads(const CReportThreads&) = delete;
    CReportThreads& operator=(const CReportThreads&) = delete;

    // Opens a job with this object's notification callback registered; false after the message
    // of the failure (posted to the main thread when called from another).
    bool OpenReportJob(int& job);
    // Registers the callback on a job a run opened itself, so that its preview can drill down.
    void AttachTo(int job);

    intptr_t OnReportCallback(unsigned message, void* data);
    intptr_t DispatchReportNotification(unsigned message, void* data);
    int OnDesignerPreviewNotification(const reportlib::DesignerPreviewRequest& request);
    int OnDrillDownNotification(const reportlib::DrillDownRequest& request);

    // Prints a list project on the job without any dialog: to the target (none: the job's,
    // else the preview), the pages up to the last page when it is above 0.
    void DesignOrPrintProject(int job, const wxString& projectPath, int lastPage, const wxString* target);
    // Of a drill-down object: stops its print (harmless when it has ended).
    void AbortDrillDownPrint();
    // Called by a drill-down thread when its print is done.
    void RemoveDrillDown(intptr_t key);

    // The designer commands' preparation of the preview block, and its end after the designer.
    DesignerPreviewBlock& PreviewBlock() { return m_preview; }
    void PrepareDesignerPreview(const wxString& projectPath);
    void EndDesignerPreview();

    // The report text of the last preview request.
    wxString ReportText() const;
    int PrintsInProgress() const { return m_printsInProgress.load(); }
    // The drill-downs registered now.
    int DrillDownCount() const;

    // Where the messages of the threads go: by default to the main thread's message box, posted.
    std::function<void(const wxString& text)> postMessage;

private:
    struct DrillDownObject {
        std::unique_ptr<CReportThreads> frame;
        std::thread thread;
    };
    static void DesignerPreviewThread(DesignerPreviewBlock* block,
                                      std::shared_ptr<std::promise<void>> started);
    static void DrillDownThread(DrillDownState* block);
    void JoinPreviewThread();
    // Joins and deletes the drill-downs whose threads have ended.
    void ReapFinishedDrillDowns();
    void EndAllDrillDowns();
    void Message(const wxString& text);

    CDataFileApp& m_app;
    DesignerPreviewBlock m_preview;
    DrillDownState m_drillDown; // of a drill-down object: what it prints
    std::atomic<bool> m_abortRequested{false};
    std::atomic<int> m_designerPrintJob{0};
    std::atomic<int> m_printsInProgress{0};
    mutable std::mutex m_textLock;
    wxString m_reportText;

    mutable std::mutex m_drillDownLock; // guards the map, the counter and the finished list
    std::map<intptr_t, DrillDownObject> m_drillDowns;
    std::vector<DrillDownObject> m_finished;
    intptr_t m_drillDownCounter = 0;
};

} // namespace reportruns
