/*
 * Keeps one project with its undo and redo stacks, where a step holds a whole project text. Change
 * pushes the text from before the edit; Undo and Redo push the present text on the other stack
 * before Restore parses the popped one. Restore replaces the project object, so pointers into the
 * old one must not be kept across an undo.
 */
#include "platform/reportlib/designer/DesignerDocument.h"

namespace reportdesigner {

using reportlib::Project;
using reportlib::ProjectObject;

DesignerDocument::DesignerDocument(Project project, const wxString& path)
    : project_(std::move(project)), path_(path) {
    // A new project counts as changed until it is saved for the first time.
    savedText_ = path_.empty() ? std::string() : ProjectText(project_);
}

void DesignerDocument::Change(const wxString& what, const std::function<void(ProjectObject&)>& change) {
    std::string before = ProjectText(project_);
    change(*project_.root);
    // An edit without effect returns here, before redo_ is cleared, so it does not cost the user
    // the steps to redo.
    if (ProjectText(project_) == before)
        return;
    undo_.push_back({what, std::move(before)});
    redo_.clear();
}

void DesignerDocument::Restore(const std::string& text) {
    Project restored;
    wxString error;
    // The text was made from a project of this document: it always reads back.
    if (reportlib::ParseProjectText(text, restored, error))
        project_ = std::move(restored);
}

bool DesignerDocument::Undo() {
    if (undo_.empty())
        return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back({step.what, ProjectText(project_)});
    Restore(step.text);
    return true;
}

bool DesignerDocument::Redo() {
    if (redo_.empty())
        return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back({step.what, ProjectText(project_)});
    Restore(step.text);
    return true;
}

bool DesignerDocument::Save(wxString& error) {
    if (path_.empty()) {
        error = "The project has no file name yet";
        return false;
    }
    if (!reportlib::WriteProjectFile(path_, project_, error))
        return false;
    // Taken only after the file was written, so a failed save leaves IsModified as it was.
    savedText_ = ProjectText(project_);
    return true;
}

bool DesignerDocument::SaveAs(const wxString& path, wxString& error) {
    if (!reportlib::WriteProjectFile(path, project_, error))
        return false;
    path_ = path;
    savedText_ = ProjectText(project_);
    return true;
}

} // namespace reportdesigner
