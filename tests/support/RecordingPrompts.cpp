/*
 * Stands in for the user interface from construction to destruction: it records what the program
 * asks and answers from queues that the test fills. Each prompt takes one entry from the front of
 * its queue; an empty queue gives the default button or a cancel. Progress objects hold no state
 * themselves but write into the owner's progress list, so a test can still read it after the
 * operation has destroyed them.
 */
#include "tests/support/RecordingPrompts.h"

#include <utility>

namespace testing_support {
namespace {

// Finds its record by index on each call, because a further CreateProgress may move the vector's
// elements and would leave a kept reference dangling. The owner must outlive it.
class RecordedProgress : public ui::IProgress {
public:
    RecordedProgress(RecordingPrompts& owner, size_t index) : owner_(owner), index_(index) {}
    void SetStatus(const wxString& text) override { Record().statuses.push_back(text); }
    void SetRange(int lower, int upper) override {
        Record().lower = lower;
        Record().upper = upper;
    }
    // Like SetPos, returns the value it replaces.
    int SetStep(int step) override { return std::exchange(Record().step, step); }
    int SetPos(int position) override { return std::exchange(Record().position, position); }
    int OffsetPos(int offset) override { return SetPos(Record().position + offset); }
    int StepIt() override {
        ++Record().steps;
        // Returns the position before the step: from 0 with step 1 it returns 0 and leaves 1.
        return OffsetPos(Record().step);
    }
    bool IsCancelled() const override {
        // With cancelProgressAfterSteps at 2, this turns true after the second StepIt; at 0 it is
        // true from the start. SetPos and OffsetPos do not count as steps.
        return owner_.cancelProgress || (owner_.cancelProgressAfterSteps >= 0 &&
                                         owner_.progress[index_].steps >= owner_.cancelProgressAfterSteps);
    }
    bool IsWindowAlive() const override { return true; }

private:
    ProgressRecord& Record() { return owner_.progress[index_]; }
    RecordingPrompts& owner_;
    size_t index_;
};

} // namespace

RecordingPrompts::RecordingPrompts() {
    previous_ = ui::SetUserInterface(this);
}

RecordingPrompts::~RecordingPrompts() {
    // Puts back what was installed before, so nested instances must end in reverse order.
    ui::SetUserInterface(previous_);
}

int RecordingPrompts::MessageBox(const wxString& text, const wxString& caption, long style) {
    messages.push_back({text, caption, style});
    if (answers.empty())
        return ui::DefaultAnswer(style);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

bool RecordingPrompts::ChooseFile(const ui::FileChoice& choice, wxString& path) {
    fileChoices.push_back(choice);
    if (paths.empty())
        return false;
    path = paths.front();
    paths.pop_front();
    // An empty queued path is used up and also clears the caller's path, but counts as a cancel.
    return !path.empty();
}

// Draws on the same queue as ChooseFile, so paths must be queued in the order both are asked for.
bool RecordingPrompts::ChooseFolder(const wxString&, const wxString&, wxString& path) {
    if (paths.empty())
        return false;
    path = paths.front();
    paths.pop_front();
    return !path.empty();
}

bool RecordingPrompts::AskText(const wxString& prompt, const wxString&, bool, wxString& text) {
    textPrompts.push_back(prompt);
    if (texts.empty())
        return false;
    const std::optional<wxString> answer = texts.front();
    texts.pop_front();
    // Only a queued cancel ends here; a queued empty text is an answer and returns true.
    if (!answer)
        return false;
    text = *answer;
    return true;
}

std::unique_ptr<ui::IProgress> RecordingPrompts::CreateProgress(const wxString& caption) {
    if (!showProgress)
        return nullptr;
    ProgressRecord record;
    record.caption = caption;
    progress.push_back(std::move(record));
    return std::make_unique<RecordedProgress>(*this, progress.size() - 1);
}

bool RecordingPrompts::LaunchDefaultApplication(const wxString& path) {
    launched.push_back(path);
    return launchAnswer;
}

bool RecordingPrompts::LaunchDefaultBrowser(const wxString& address) {
    launched.push_back(address);
    return launchAnswer;
}

std::vector<wxString> RecordingPrompts::MessageTexts() const {
    std::vector<wxString> texts;
    for (const PromptRecord& message : messages)
        texts.push_back(message.text);
    return texts;
}

std::string RecordingPrompts::JoinedMessageTexts() const {
    std::string all;
    for (const PromptRecord& message : messages)
        all += "[" + message.text.utf8_string() + "] ";
    return all;
}

} // namespace testing_support
