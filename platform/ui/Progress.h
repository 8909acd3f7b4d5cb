#pragma once
// The progress of a long operation as the operation drives it: a range of positions, a step,
// a status line naming the unit of work, and the user's cancel. The user-interface services
// make one (ui::IUserInterface::CreateProgress); the operation advances it unit by unit and
// stops early when it was cancelled or its window is gone. Every advance lets the windows
// paint and the Cancel button answer, so the operation runs on the user-interface thread.
#include <wx/string.h>

namespace ui {

class IProgress {
public:
    virtual ~IProgress() = default;
    // The text of the status line.
    virtual void SetStatus(const wxString& text) = 0;
    // The positions run from `lower` to `upper` (0 and 100 until set).
    virtual void SetRange(int lower, int upper) = 0;
    // The increment of StepIt (1 until set); answers the previous step.
    virtual int SetStep(int step) = 0;
    // Each of these answers the previous position.
    virtual int SetPos(int position) = 0;
    virtual int OffsetPos(int offset) = 0;
    virtual int StepIt() = 0;
    // True once the user has cancelled; never reset.
    virtual bool IsCancelled() const = 0;
    // False once the progress window has been destroyed.
    virtual bool IsWindowAlive() const = 0;
    // True while the operation may go on: not cancelled and the window still there.
    bool ShouldContinue() const { return !IsCancelled() && IsWindowAlive(); }
};

} // namespace ui
