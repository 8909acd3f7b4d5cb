#pragma once
// Stand-ins for the runs over the selected items of an item list: a list that hands out chosen
// item IDs and records its redraw switches and refreshes, and user-interface services that
// record the progress dialogs a run drives and can cancel one after a given number of steps
// (message boxes go on to the services installed before them).
#include "domain/navigation/NavigationItemList.h"
#include "platform/ui/UserInterface.h"

#include <memory>
#include <vector>
#include <wx/string.h>

namespace testing_support {

class FakeItemList : public INavigationItemList {
public:
    explicit FakeItemList(std::vector<long> selected = {}) : ids(std::move(selected)) {}
    std::vector<long> GetSelectedItemIds() override { return ids; }
    bool HoldsItemRecords() const override { return itemRecords; }
    void SetRedraw(bool on) override { redraws.push_back(on); }
    void Requery() override { ++requeries; }

    std::vector<long> ids;
    bool itemRecords = true;
    std::vector<bool> redraws;
    int requeries = 0;
};

struct ProgressLog {
    wxString caption;
    int lower = 0, upper = 0;
    std::vector<wxString> statuses;
    int steps = 0;
    bool destroyed = false;
};

class RecordingRunInterface : public ui::IUserInterface {
public:
    RecordingRunInterface();
    ~RecordingRunInterface() override;

    int MessageBox(const wxString& text, const wxString& caption, long style) override;
    bool ChooseFile(const ui::FileChoice& choice, wxString& path) override;
    bool ChooseFolder(const wxString& title, const wxString& initialFolder, wxString& path) override;
    bool AskText(const wxString& prompt, const wxString& caption, bool secret, wxString& text) override;
    void BeginWaitCursor() override { ++waitCursors; }
    std::unique_ptr<ui::IProgress> CreateProgress(const wxString& caption) override;

    std::vector<std::shared_ptr<ProgressLog>> progress;
    // The user presses Cancel once the dialog has advanced this many steps (-1: never).
    int cancelAfterSteps = -1;
    int waitCursors = 0;

private:
    ui::IUserInterface* previous_ = nullptr;
};

} // namespace testing_support
