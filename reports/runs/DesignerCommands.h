#pragma once
// The six commands of the Reporting menu that open the report library's designer: create and
// edit list reports, labels and file cards. Before the designer opens, each declares what it
// offers: the list designers the data model of one record kind with the first record of that
// kind as sample values, the label and card designers the sample of every label and card field.
// The list designers run in the report folder as the working folder, and leave the folder as it
// was.
#include "reports/runs/LabelRunHost.h"

#include "platform/reportlib/ReportLib.h"
#include "platform/reportlib/ReportLinks.h"

#include <memory>
#include <mutex>

class CReportState;

// The block whose address the library holds as options 141 and 143 while a list designer runs:
// the real-data preview of the designer keeps its thread's state here.
struct DesignerPreviewBlock {
    void* owner = nullptr;
    bool previewFlag = false;
    std::unique_ptr<std::mutex> lock; // guards the thread job
    int threadJob = 0;
    std::unique_ptr<reportlib::ReportEvent> startedEvent;
    bool running = false;
    wxString projectFile;
    int lastPage = 0;
    intptr_t linkValue = 0;
    reportlib::ReportEvent* stateEvent = nullptr;
    wxString target;
};

// What the commands need of the main window beyond the label runs' host.
class IDesignerCommandHost : public ILabelRunHost {
public:
    // The value of option 7 and the callback of the designer's job (the real-data preview and the
    // drill-downs); an empty callback registers none.
    virtual intptr_t CallbackUserValue() { return 0; }
    virtual reportlib::NotificationCallback NotificationCallback() { return {}; }
};

class CDesignerCommands {
public:
    CDesignerCommands(IDesignerCommandHost& host, CReportState& state) : m_host(host), m_state(state) {}

    void OnCreateNewReport();
    void OnEditReport();
    void OnCreateLabels();
    void OnEditLabels();
    void DesignNewFileCard();
    void EditFileCards();

    const DesignerPreviewBlock& PreviewBlock() const { return m_preview; }

    // The option numbers of the blocks.
    static constexpr int kOptionPreviewBlock = 141;
    static constexpr int kOptionPreviewBlockToo = 143;
    static constexpr int kOptionDrillDownBlock = 162;
    static constexpr int kOptionTextBlock = 237;

private:
    // open-job with the callback registered (option 7 and the notification callback).
    bool OpenReportJob(int& job);
    // The list designers' record kind of the project and its sample table.
    void DeclareListSamples(int job, const wxString& projectPath, bool adoOpen);
    void PreparePreviewBlock(int job, const wxString& projectPath);
    void ReleasePreviewBlock(int job);
    void CreateLabelsOrCards(bool cards);
    void EditLabelsOrCards(bool cards);
    // Shows "Error by calling LlDefineLayout" for a failed designer.
    static void ShowDesignerError();

    IDesignerCommandHost& m_host;
    CReportState& m_state;
    DesignerPreviewBlock m_preview;
};
