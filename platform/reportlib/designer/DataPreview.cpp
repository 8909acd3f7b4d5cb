#include "platform/reportlib/designer/DataPreview.h"

#include <atomic>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace reportdesigner {

using namespace reportlib;

namespace {

constexpr intptr_t kStarted = 1;
constexpr intptr_t kStatePrinting = 2;

// A name of its own for the copy the program prints: beside the project, so that what the project
// names relative to its folder is found, or in the working folder for a project without a file.
wxString CopyPathFor(const wxString& projectPath, ProjectType type) {
    static std::atomic<int> counter{0};
    wxFileName copy = projectPath.empty() ? wxFileName(wxGetCwd(), "report") : wxFileName(projectPath);
    if (!copy.HasExt())
        copy.SetExt(type == ProjectType::List ? "lst" : type == ProjectType::Label ? "lbl" : "crd");
    const wxString name = copy.GetName();
    do
        copy.SetName(wxString::Format("~%s-data-preview-%ld-%d", name, long(getpid()), ++counter));
    while (copy.FileExists());
    return copy.GetFullPath();
}

} // namespace

DataPreview::DataPreview(int job) : job_(job) {}

DataPreview::~DataPreview() {
    // Also after its pages came: the program's thread still sets the state event as it ends.
    if (job_ > 0 && last_ != State::Idle)
        RequestDesignerPreview(job_, preview_function::kAbortAndWait, link_);
}

bool DataPreview::Start(const Project& project, const wxString& projectPath) {
    if (job_ <= 0)
        return false;
    // The last print is waited for to its end, so that neither its pages nor its state event
    // can be taken for those of the next.
    if (last_ != State::Idle)
        RequestDesignerPreview(job_, preview_function::kAbortAndWait, link_);
    const wxString copy = CopyPathFor(projectPath, project.type);
    wxString error;
    if (!WriteProjectFile(copy, project, error))
        return false;
    state_.Reset();
    deliveries_ = link_.Deliveries();
    if (RequestDesignerPreview(job_, preview_function::kStart, link_, copy, wxString(), 0, "PRV", &state_) !=
        kStarted) {
        // Nobody took the copy over.
        wxRemoveFile(copy);
        last_ = State::Idle;
        return false;
    }
    last_ = State::Printing;
    return true;
}

void DataPreview::Abort() {
    if (job_ > 0 && last_ == State::Printing)
        RequestDesignerPreview(job_, preview_function::kAbort, link_);
}

DataPreview::State DataPreview::Poll() {
    if (last_ != State::Printing)
        return last_;
    const auto delivered = [&] {
        if (link_.Deliveries() <= deliveries_)
            return false;
        pages_ = link_.Pages();
        last_ = State::Printed;
        return true;
    };
    if (delivered())
        return last_;
    // The program sets the event when its print starts and again when it ends: set and no
    // longer printing means ended. The pages are delivered before the end, so look once more.
    if (state_.IsSet() && RequestDesignerPreview(job_, preview_function::kState, link_) != kStatePrinting &&
        !delivered())
        last_ = State::Failed;
    return last_;
}

} // namespace reportdesigner
