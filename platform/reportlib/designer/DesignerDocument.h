#pragma once
// The project a designer works on: its file, whether it was changed since it was last saved,
// and the undo and redo history. Each change is one step of the history, kept as the text of the
// whole project before it, so that undo gives back exactly what there was.
#include "platform/reportlib/ProjectModel.h"

#include <functional>
#include <string>
#include <vector>

namespace reportdesigner {

class DesignerDocument {
public:
    // A project of a file, or a new one (empty path) that is saved under a name chosen later.
    DesignerDocument(reportlib::Project project, const wxString& path);

    const reportlib::Project& GetProject() const { return project_; }
    reportlib::ProjectObject& Root() { return *project_.root; }
    const wxString& Path() const { return path_; }
    bool HasPath() const { return !path_.empty(); }
    bool IsModified() const { return ProjectText(project_) != savedText_; }

    // One step of the history: the change is made on the project; `what` names it for the undo
    // command. A change that leaves the project as it was adds no step.
    void Change(const wxString& what, const std::function<void(reportlib::ProjectObject& root)>& change);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    wxString UndoName() const { return undo_.empty() ? wxString() : undo_.back().what; }
    wxString RedoName() const { return redo_.empty() ? wxString() : redo_.back().what; }
    bool Undo();
    bool Redo();

    // False with the message when the file cannot be written.
    bool Save(wxString& error);
    // Saves under another name, which the project keeps from then on.
    bool SaveAs(const wxString& path, wxString& error);

private:
    struct Step {
        wxString what;
        std::string text;
    };
    void Restore(const std::string& text);

    reportlib::Project project_;
    wxString path_;
    std::string savedText_;
    std::vector<Step> undo_, redo_;
};

} // namespace reportdesigner
