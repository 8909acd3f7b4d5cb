#pragma once
// The designer's preview with the data file's real rows: the designer's job asks the program,
// through its notification callback, to print a copy of the project as it stands on a thread of
// the program's own; the pages come back through a link while the window goes on. A job whose
// program answers no such request (the label and card designers, a designer without a program)
// has none, and the window keeps to the sample values.
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLinks.h"

#include <memory>

namespace reportdesigner {

class DataPreview {
public:
    // `job`: the designer's job (0: none).
    explicit DataPreview(int job);
    // Stops a print still running and waits for it.
    ~DataPreview();
    DataPreview(const DataPreview&) = delete;
    DataPreview& operator=(const DataPreview&) = delete;

    // Asks for a print of the project (written to a copy beside its file, or in the working
    // folder for a new one, which the program deletes after printing); a print still running is
    // aborted and waited for first. False when the program started none.
    bool Start(const reportlib::Project& project, const wxString& projectPath);
    // Asks a running print to stop, without waiting for it.
    void Abort();

    enum class State { Idle, Printing, Printed, Failed };
    // Where the last print is: Printed once its pages have come (then Pages() has them), Failed
    // when it ended without delivering any.
    State Poll();
    std::shared_ptr<const reportlib::PreviewPages> Pages() const { return pages_; }

private:
    const int job_;
    reportlib::PreviewLink link_{reportlib::link_mode::kDesignerPreview};
    reportlib::ReportEvent state_;
    int deliveries_ = 0; // the link's deliveries when the last print was asked for
    State last_ = State::Idle;
    std::shared_ptr<const reportlib::PreviewPages> pages_;
};

} // namespace reportdesigner
