#include "tests/support/RecordingPrompts.h"

namespace testing_support {

RecordingPrompts::RecordingPrompts() {
    previous_ = ui::SetPromptHandler(this);
}

RecordingPrompts::~RecordingPrompts() {
    ui::SetPromptHandler(previous_);
}

int RecordingPrompts::MessageBox(const wxString& text, const wxString& caption, long style) {
    messages.push_back({text, caption, style});
    if (answers.empty())
        return ui::DefaultAnswer(style);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

bool RecordingPrompts::ChooseFile(const ui::FileChoice&, wxString& path) {
    if (paths.empty())
        return false;
    path = paths.front();
    paths.pop_front();
    return !path.empty();
}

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
    if (!answer)
        return false;
    text = *answer;
    return true;
}

} // namespace testing_support
