#pragma once
// The user-interface services for tests: records every message box and answers from a queue of
// scripted answers (the default button when the queue is empty); records the progress dialogs
// an operation drives, the wait cursor, and what was handed to the desktop to open. Installed
// for its lifetime.
#include "platform/ui/Prompt.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct PromptRecord {
    wxString text;
    wxString caption;
    long style = 0;
};

// One progress dialog as the operation drove it.
struct ProgressRecord {
    wxString caption;
    int lower = 0;
    int upper = 100;
    int position = 0;
    int step = 1;
    std::vector<wxString> statuses;
    int steps = 0; // calls of StepIt
};

class RecordingPrompts : public ui::IUserInterface {
public:
    RecordingPrompts();
    ~RecordingPrompts() override;

    int MessageBox(const wxString& text, const wxString& caption, long style) override;
    bool ChooseFile(const ui::FileChoice& choice, wxString& path) override;
    bool ChooseFolder(const wxString& title, const wxString& initialFolder, wxString& path) override;
    bool AskText(const wxString& prompt, const wxString& caption, bool secret, wxString& text) override;
    void BeginWaitCursor() override { ++waitCursorDepth; }
    void EndWaitCursor() override { --waitCursorDepth; }
    std::unique_ptr<ui::IProgress> CreateProgress(const wxString& caption) override;
    std::unique_ptr<ui::ICompactBox> ShowCompactBox(unsigned int captionStringId) override {
        return compactBoxes ? compactBoxes(captionStringId) : nullptr;
    }
    bool LaunchDefaultApplication(const wxString& path) override;
    bool LaunchDefaultBrowser(const wxString& address) override;

    // Answers of the next message boxes, in order.
    void QueueAnswer(int answer) { answers.push_back(answer); }
    // Paths the next file or folder choices answer; an empty text cancels.
    void QueuePath(const wxString& path) { paths.push_back(path); }
    // Texts the next text prompts answer; QueueTextCancel makes the next one cancel.
    void QueueText(const wxString& text) { texts.push_back(text); }
    void QueueTextCancel() { texts.push_back(std::nullopt); }

    // The texts of the message boxes shown so far, in order.
    std::vector<wxString> MessageTexts() const;
    // The same in one line, each in brackets: "[first] [second] ", for failure output.
    std::string JoinedMessageTexts() const;

    std::vector<PromptRecord> messages;
    std::vector<wxString> textPrompts;
    std::vector<ui::FileChoice> fileChoices;
    std::deque<int> answers;
    std::deque<wxString> paths;
    std::deque<std::optional<wxString>> texts;
    // The progress dialogs in the order they were made; with showProgress false none is made.
    bool showProgress = true;
    std::vector<ProgressRecord> progress;
    // The user cancels every progress dialog at once.
    bool cancelProgress = false;
    // A progress is cancelled once it took this many steps (-1: never).
    int cancelProgressAfterSteps = -1;
    int waitCursorDepth = 0;
    // The maker of the compaction's box; none: no box shows.
    std::function<std::unique_ptr<ui::ICompactBox>(unsigned int captionStringId)> compactBoxes;
    // The files and addresses handed to the desktop, and its answer.
    std::vector<wxString> launched;
    bool launchAnswer = false;

private:
    ui::IUserInterface* previous_ = nullptr;
};

} // namespace testing_support
