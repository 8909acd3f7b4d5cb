#pragma once
// The six commands of the Reporting menu that open the report library's designer: create and
// edit list reports, labels and file cards. Before the designer opens, each declares what it
// offers: the list designers the data model of one record kind with the first record of that
// kind as sample values, the label and card designers the sample of every label and card field.
// The list designers run in the report folder as the working folder, and leave the folder as it
// was.
#include "document/reports/runs/LabelRunHost.h"

#include "platform/reportlib/ReportLib.h"

class CCollectApp;
class CReportState;

namespace reportruns {
struct DesignerPreviewBlock;
}

// What the commands need of the main window: the label runs' host (its window for the
// library's dialogs).
class IDesignerCommandHost : public ILabelRunHost {};

class CDesignerCommands {
public:
    // The commands design the projects of the application object's report folder, over its data.
    CDesignerCommands(CCollectApp& app, IDesignerCommandHost& host, CReportState& state)
        : m_app(app), m_host(host), m_state(state) {}

    void OnCreateNewReport();
    void OnEditReport();
    void OnCreateLabels();
    void OnEditLabels();
    void DesignNewFileCard();
    void EditFileCards();

    // The block of the designer's real-data preview that options 141 and 143 name while a list
    // designer runs: the report threads' (none without them).
    const reportruns::DesignerPreviewBlock* PreviewBlock() const;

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

    CCollectApp& m_app;
    IDesignerCommandHost& m_host;
    CReportState& m_state;
};
