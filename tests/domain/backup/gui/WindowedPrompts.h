#pragma once
// The recording prompts with the program's real progress windows, for the backup tests that
// act in such a window while the operation runs, as a user would.
#include "widgets/controls/ProgressDlg.h"
#include "platform/ui/Prompt.h"
#include "tests/support/RecordingPrompts.h"

#include <functional>
#include <memory>
#include <vector>

namespace backup_test {

// A real progress window that is handed to the test once `ready` says so of a new position
// (to look at it, to click in it).
class ObservedProgress : public ui::IProgress {
public:
    using Ready = std::function<bool(int position, CProgressDlg& dialog)>;
    using Observe = std::function<void(CProgressDlg& dialog)>;

    ObservedProgress(std::unique_ptr<ui::IProgress> dialog, Ready ready, Observe observe)
        : dialog_(std::move(dialog)), ready_(std::move(ready)), observe_(std::move(observe)) {}
    void SetStatus(const wxString& text) override { dialog_->SetStatus(text); }
    void SetRange(int lower, int upper) override { dialog_->SetRange(lower, upper); }
    int SetStep(int step) override { return dialog_->SetStep(step); }
    int SetPos(int position) override {
        // The bar shows the position before the test looks.
        const int previous = dialog_->SetPos(position);
        if (!observed_ && dialog_->IsWindowAlive() && ready_(position, Dialog())) {
            observed_ = true;
            observe_(Dialog());
        }
        return previous;
    }
    int OffsetPos(int offset) override { return dialog_->OffsetPos(offset); }
    int StepIt() override { return dialog_->StepIt(); }
    bool IsCancelled() const override { return dialog_->IsCancelled(); }
    bool IsWindowAlive() const override { return dialog_->IsWindowAlive(); }

private:
    CProgressDlg& Dialog() { return *dynamic_cast<CProgressDlg*>(dialog_.get()); }

    std::unique_ptr<ui::IProgress> dialog_;
    Ready ready_;
    Observe observe_;
    bool observed_ = false;
};

// The recording prompts, with real progress windows. With `observe` set, the windows of the
// caption `observedCaption` (of any caption when it is empty; only the first one made when
// `firstWindowOnly`) are handed to it once `ready` says so; by default at their first advance.
class WindowedPrompts : public testing_support::RecordingPrompts {
public:
    std::unique_ptr<ui::IProgress> CreateProgress(const wxString& caption) override {
        captions.push_back(caption);
        std::unique_ptr<ui::IProgress> dialog = CProgressDlg::CreateForOperation(caption);
        if (!dialog || !observe || (!observedCaption.empty() && caption != observedCaption))
            return dialog;
        auto observed = std::make_unique<ObservedProgress>(std::move(dialog), ready, observe);
        if (firstWindowOnly)
            observe = nullptr;
        return observed;
    }

    std::vector<wxString> captions;
    ObservedProgress::Observe observe;
    ObservedProgress::Ready ready = [](int position, CProgressDlg&) { return position >= 1; };
    wxString observedCaption;
    bool firstWindowOnly = false;
};

} // namespace backup_test
