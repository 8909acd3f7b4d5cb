#pragma once
// A prompt handler for tests: records every message box and answers from a queue of scripted
// answers (the default button when the queue is empty). Installed for its lifetime.
#include "platform/ui/Prompt.h"

#include <deque>
#include <optional>
#include <vector>

namespace testing_support {

struct PromptRecord {
    wxString text;
    wxString caption;
    long style = 0;
};

class RecordingPrompts : public ui::IPromptHandler {
public:
    RecordingPrompts();
    ~RecordingPrompts() override;

    int MessageBox(const wxString& text, const wxString& caption, long style) override;
    bool ChooseFile(const ui::FileChoice& choice, wxString& path) override;
    bool ChooseFolder(const wxString& title, const wxString& initialFolder, wxString& path) override;
    bool AskText(const wxString& prompt, const wxString& caption, bool secret, wxString& text) override;

    // Answers of the next message boxes, in order.
    void QueueAnswer(int answer) { answers.push_back(answer); }
    // Paths the next file or folder choices answer; an empty text cancels.
    void QueuePath(const wxString& path) { paths.push_back(path); }
    // Texts the next text prompts answer; QueueTextCancel makes the next one cancel.
    void QueueText(const wxString& text) { texts.push_back(text); }
    void QueueTextCancel() { texts.push_back(std::nullopt); }

    std::vector<PromptRecord> messages;
    std::vector<wxString> textPrompts;
    std::deque<int> answers;
    std::deque<wxString> paths;
    std::deque<std::optional<wxString>> texts;

private:
    ui::IPromptHandler* previous_ = nullptr;
};

} // namespace testing_support
