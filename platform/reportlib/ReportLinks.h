#pragma once
// The designer's real-data preview and the drill-down of a preview, seen from the library.
//
// Both ask the program, through the notification callback of the job they belong to, to print a
// project on a job of its own: notification 66 for the designer's preview, 67 for a drill-down
// from an element of a preview. The program links its job to the asker with LinkJob (the link
// value the request carried, mode 1 for the designer's preview, 3 for a drill-down), prints to
// "PRV" and unlinks it with LinkJob(job, 0, mode) when done. The pages of a linked print go to
// the asker's PreviewLink when the print ends, not to the preview store of the project's path.
#include "platform/reportlib/ReportHooks.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <wx/string.h>

namespace reportlib {

namespace notification {
constexpr unsigned kDesignerPreview = 66;
constexpr unsigned kDrillDown = 67;
} // namespace notification

namespace link_mode {
constexpr int kDesignerPreview = 1;
constexpr int kDrillDown = 3;
} // namespace link_mode

// Function codes of a designer-preview request: 1 and 5 start, 2 and 6 abort, 3 and 7 abort and
// wait for the end, 4 asks for the state (2 while the print runs, else 0).
namespace preview_function {
constexpr int kStart = 1;
constexpr int kAbort = 2;
constexpr int kAbortAndWait = 3;
constexpr int kState = 4;
} // namespace preview_function

// Drill-down request kinds.
namespace drilldown_kind {
constexpr int kStart = 1;
constexpr int kEnd = 2;
} // namespace drilldown_kind

// A manual-reset event: stays set until reset. The program sets the designer's state event when
// its preview print starts and when it ends.
class ReportEvent {
public:
    void Set();
    void Reset();
    bool IsSet() const;
    // True when set within the time.
    bool Wait(std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool set_ = false;
};

// The data block of notification 66, its fields in the order the program reads them.
struct DesignerPreviewRequest {
    uint32_t size = sizeof(DesignerPreviewRequest);
    uint32_t reserved = 0;
    const wchar_t* projectFile = nullptr; // the project to print: a copy the program deletes after it
    const wchar_t* reportText = nullptr;
    int lastPage = 0;
    int function = preview_function::kStart;
    intptr_t linkValue = 0;
    ReportEvent* stateEvent = nullptr;
    const wchar_t* target = nullptr; // none: the target of the previous request
    int dialogFlag = 0;
};

// The data block of notification 67.
struct DrillDownRequest {
    uint32_t size = sizeof(DrillDownRequest);
    int kind = drilldown_kind::kStart;
    intptr_t value = 0;
    // The seventh text is the project to print, the eighth the drill-down's text.
    const wchar_t* texts[10] = {};
    intptr_t value2 = 0;
    intptr_t key = 0; // end requests: the drill-down to end, 0 for all of them
    intptr_t linkValue = 0;
};

// Where the pages of the prints linked to one asker arrive. The link value is registered while
// the object lives; a print still linked to it when it goes delivers nowhere.
class PreviewLink {
public:
    explicit PreviewLink(int mode);
    ~PreviewLink();
    PreviewLink(const PreviewLink&) = delete;
    PreviewLink& operator=(const PreviewLink&) = delete;

    intptr_t Value() const { return value_; }
    int Mode() const { return mode_; }
    // The pages of the last linked print that ended, or null.
    std::shared_ptr<const PreviewPages> Pages() const;
    // How many linked prints have delivered their pages.
    int Deliveries() const;
    // True when at least that many prints have delivered within the time.
    bool WaitForDeliveries(int count, std::chrono::milliseconds timeout) const;

    // Called by the engine when a linked print ends.
    void Deliver(std::shared_ptr<const PreviewPages> pages);

private:
    const int mode_;
    intptr_t value_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable delivered_;
    std::shared_ptr<const PreviewPages> pages_;
    int deliveries_ = 0;
};

// Asks for the designer's preview (notification 66 on the designer's job) with the function
// code; the callback's answer, or kErrBadJob. A start request hands over the project file, the
// report text, the last page and the target (empty: none).
intptr_t RequestDesignerPreview(int designerJob, int function, const PreviewLink& link,
                                const wxString& projectFile = {}, const wxString& reportText = {},
                                int lastPage = 0, const wxString& target = {},
                                ReportEvent* stateEvent = nullptr);

// A copy of the project file beside it under a name of its own, for a designer-preview request
// (the program deletes it after printing); empty when it cannot be made.
wxString TemporaryProjectCopy(const wxString& projectPath);

// Asks for a drill-down (notification 67, start) on the job of the preview: the project to print
// and its text go in the seventh and eighth texts. Answers the program's key of the drill-down
// (above 0), 0 when it started none, or kErrBadJob.
intptr_t RequestDrillDown(int previewJob, const PreviewLink& link, const wxString& project,
                          const wxString& text, intptr_t value = 0);
// Ends one drill-down, or all of them with key 0 (notification 67, end); the callback's answer.
intptr_t EndDrillDown(int previewJob, intptr_t key);

// The engine's side: whether a link of that value and mode is registered, and the delivery of a
// linked print's pages (false when the link is gone).
bool IsLinkRegistered(intptr_t value, int mode);
bool DeliverToLink(intptr_t value, int mode, std::shared_ptr<const PreviewPages> pages);

} // namespace reportlib
