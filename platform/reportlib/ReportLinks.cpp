/*
 * Connects a print running on one job with the object that asked for it on another. A PreviewLink
 * registers itself in a shared table under a new number, and the request functions send that
 * number through the asking job's notification callback. When the linked print ends, DeliverToLink
 * finds the object by number and mode and stores the pages in it, which wakes threads waiting
 * there. The link must therefore exist before the request and live until its pages have been read.
 */
#include "platform/reportlib/ReportLinks.h"

#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/ReportLib.h"

#include <atomic>
#include <map>
#include <unistd.h>
#include <wx/filename.h>

namespace reportlib {

namespace {

// Taken before a link's own mutex, as in DeliverToLink; taking them in the opposite order could
// deadlock.
std::mutex linksMutex;
std::map<intptr_t, PreviewLink*> links;
// Counting starts at 1, which leaves 0 free to mean unlinked.
intptr_t lastLinkValue = 0; // link values are never given twice

} // namespace

bool IsLinkRegistered(intptr_t value, int mode) {
    // The answer may be outdated once the lock is released, so DeliverToLink looks the link up
    // again.
    std::lock_guard lock(linksMutex);
    auto it = links.find(value);
    return it != links.end() && it->second->Mode() == mode;
}

// Hands the pages to the link under the registry's lock, so that the link cannot go meanwhile.
bool DeliverToLink(intptr_t value, int mode, std::shared_ptr<const PreviewPages> pages) {
    std::lock_guard lock(linksMutex);
    auto it = links.find(value);
    if (it == links.end() || it->second->Mode() != mode)
        return false;
    it->second->Deliver(std::move(pages));
    return true;
}

void ReportEvent::Set() {
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    changed_.notify_all();
}

void ReportEvent::Reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool ReportEvent::IsSet() const {
    std::lock_guard lock(mutex_);
    return set_;
}

bool ReportEvent::Wait(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Returns at once if the event is already set, and leaves it set; the predicate filters out
    // spurious wakeups.
    return changed_.wait_for(lock, timeout, [&] { return set_; });
}

PreviewLink::PreviewLink(int mode) : mode_(mode) {
    std::lock_guard lock(linksMutex);
    value_ = ++lastLinkValue;
    links[value_] = this;
}

PreviewLink::~PreviewLink() {
    // Blocks while a delivery is running, so the members outlive it.
    std::lock_guard lock(linksMutex);
    links.erase(value_);
}

std::shared_ptr<const PreviewPages> PreviewLink::Pages() const {
    std::lock_guard lock(mutex_);
    return pages_;
}

int PreviewLink::Deliveries() const {
    std::lock_guard lock(mutex_);
    return deliveries_;
}

bool PreviewLink::WaitForDeliveries(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The count runs from construction: to await the next print after Deliveries() gave 2, pass 3.
    return delivered_.wait_for(lock, timeout, [&] { return deliveries_ >= count; });
}

void PreviewLink::Deliver(std::shared_ptr<const PreviewPages> pages) {
    {
        std::lock_guard lock(mutex_);
        // Changed together with the count, so a waiter released by the count finds pages at least
        // that recent.
        pages_ = std::move(pages);
        ++deliveries_;
    }
    delivered_.notify_all();
}

intptr_t RequestDesignerPreview(int designerJob, int function, const PreviewLink& link,
                                const wxString& projectFile, const wxString& reportText, int lastPage,
                                const wxString& target, ReportEvent* stateEvent) {
    // The request holds bare pointers into these strings, which are valid only until the callback
    // returns.
    const std::wstring file = projectFile.ToStdWstring(), text = reportText.ToStdWstring(),
                       output = target.ToStdWstring();
    DesignerPreviewRequest request;
    request.function = function;
    request.projectFile = file.c_str();
    request.reportText = text.c_str();
    request.lastPage = lastPage;
    request.linkValue = link.Value();
    request.stateEvent = stateEvent;
    request.target = target.empty() ? nullptr : output.c_str();
    return SendNotification(designerJob, notification::kDesignerPreview, &request);
}

wxString TemporaryProjectCopy(const wxString& projectPath) {
    static std::atomic<int> counter{0};
    const wxFileName source(projectPath);
    if (!source.FileExists())
        return {};
    // Beside the project, so that the copy finds what the project finds beside itself.
    wxFileName copy(source);
    // The extension is kept: "list.lst" in process 41 first becomes "~list-preview-41-1.lst".
    copy.SetName(wxString::Format("~%s-preview-%ld-%d", source.GetName(), long(getpid()), ++counter));
    return wxCopyFile(projectPath, copy.GetFullPath(), true) ? copy.GetFullPath() : wxString();
}

intptr_t RequestDrillDown(int previewJob, const PreviewLink& link, const wxString& project,
                          const wxString& text, intptr_t value) {
    const std::wstring file = project.ToStdWstring(), caption = text.ToStdWstring();
    static const wchar_t kEmpty[] = L"";
    DrillDownRequest request;
    request.kind = drilldown_kind::kStart;
    request.value = value;
    // In a start request no text is null; an end request leaves them all null.
    for (const wchar_t*& t : request.texts)
        t = kEmpty;
    request.texts[6] = file.c_str();
    request.texts[7] = caption.c_str();
    request.linkValue = link.Value();
    return SendNotification(previewJob, notification::kDrillDown, &request);
}

intptr_t EndDrillDown(int previewJob, intptr_t key) {
    DrillDownRequest request;
    request.kind = drilldown_kind::kEnd;
    request.key = key;
    return SendNotification(previewJob, notification::kDrillDown, &request);
}

} // namespace reportlib
