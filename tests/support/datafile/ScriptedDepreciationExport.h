#pragma once
// The depreciation export's save dialog for tests: records what each export asked and answers
// with the scripted choice (none: the user cancels). Installed for its lifetime.
#include "platform/ui/DepreciationExportPrompt.h"

#include <optional>
#include <vector>

namespace testing_support {

class ScriptedDepreciationExport : public IDepreciationExportDialog {
public:
    struct Question {
        wxString caption;
        wxString worksheetName;
    };

    ScriptedDepreciationExport() : previous_(SetDepreciationExportDialog(this)) {}
    ~ScriptedDepreciationExport() override { SetDepreciationExportDialog(previous_); }
    ScriptedDepreciationExport(const ScriptedDepreciationExport&) = delete;
    ScriptedDepreciationExport& operator=(const ScriptedDepreciationExport&) = delete;

    bool AskForTarget(const wxString& caption, const wxString& worksheetName,
                      DepreciationExportChoice& choice) override {
        asked.push_back({caption, worksheetName});
        if (!answer)
            return false;
        choice = *answer;
        if (keepProposedName)
            choice.worksheetName = worksheetName;
        return true;
    }

    // The user confirms a workbook, leaving the proposed worksheet name as it is.
    void Confirm(const wxString& path, bool showAfterExport = false) {
        answer = DepreciationExportChoice{path, wxString(), showAfterExport};
        keepProposedName = true;
    }

    std::vector<Question> asked;
    std::optional<DepreciationExportChoice> answer;
    bool keepProposedName = false;

private:
    IDepreciationExportDialog* previous_;
};

} // namespace testing_support
