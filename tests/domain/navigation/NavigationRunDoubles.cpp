/*
 * Captures the progress dialogs that a run opens, so that a test can look at them after the run.
 * Building the interface makes it the current one and keeps the one it displaced; destroying it
 * puts that one back, so nested instances must go in reverse order. Questions to the user pass to
 * the displaced interface, and each progress request adds a log that the dialog writes to.
 */
#include "tests/domain/navigation/NavigationRunDoubles.h"

#include "platform/ui/Prompt.h"

namespace testing_support {
namespace {

class RecordingProgress : public ui::IProgress {
public:
    RecordingProgress(std::shared_ptr<ProgressLog> log, int cancelAfterSteps)
        : log_(std::move(log)), cancelAfter_(cancelAfterSteps) {}
    ~RecordingProgress() override { log_->destroyed = true; }
    void SetStatus(const wxString& text) override { log_->statuses.push_back(text); }
    void SetRange(int lower, int upper) override { log_->lower = lower, log_->upper = upper; }
    int SetStep(int step) override { return 1; }
    int SetPos(int position) override { return 0; }
    int OffsetPos(int offset) override { return 0; }
    int StepIt() override { return log_->steps++; }
    // A limit of 2 reports cancelled from the second StepIt on, 0 at once, and a negative limit
    // never.
    bool IsCancelled() const override { return cancelAfter_ >= 0 && log_->steps >= cancelAfter_; }
    bool IsWindowAlive() const override { return true; }

private:
    std::shared_ptr<ProgressLog> log_;
    int cancelAfter_;
};

} // namespace

RecordingRunInterface::RecordingRunInterface() : previous_(ui::SetUserInterface(this)) {}

RecordingRunInterface::~RecordingRunInterface() {
    ui::SetUserInterface(previous_);
}

int RecordingRunInterface::MessageBox(const wxString& text, const wxString& caption, long style) {
    return previous_ ? previous_->MessageBox(text, caption, style) : IDOK;
}

bool RecordingRunInterface::ChooseFile(const ui::FileChoice& choice, wxString& path) {
    return previous_ && previous_->ChooseFile(choice, path);
}

bool RecordingRunInterface::ChooseFolder(const wxString& title, const wxString& initialFolder,
                                         wxString& path) {
    return previous_ && previous_->ChooseFolder(title, initialFolder, path);
}

bool RecordingRunInterface::AskText(const wxString& prompt, const wxString& caption, bool secret,
                                    wxString& text) {
    return previous_ && previous_->AskText(prompt, caption, secret, text);
}

// The log is shared, so it outlives the dialog and can show that it was destroyed. The step limit
// is copied here, so changing it later affects only later dialogs.
std::unique_ptr<ui::IProgress> RecordingRunInterface::CreateProgress(const wxString& caption) {
    auto log = std::make_shared<ProgressLog>();
    log->caption = caption;
    progress.push_back(log);
    return std::make_unique<RecordingProgress>(log, cancelAfterSteps);
}

} // namespace testing_support
