#pragma once
// CLabelCardRuns: the label and card runs, each printing one label (".lbl") or card project (".crd") of
// the report folder on a job of its own. It finds the project or lets the user choose one, opens
// and sets up the job, declares the label field set, starts the print, shows the print options,
// hands the job to one printer (LabelPrinters.h), ends the print, shows the preview when the user
// chose it and closes the job.
#include "document/reports/runs/LabelPrinters.h"
#include "document/reports/runs/LabelRunHost.h"

#include <functional>
#include <vector>
#include <wx/string.h>

class CCoinCollObject;
class CLocation;

class CLabelCardRuns {
public:
    static constexpr int kLabelProject = 1;
    static constexpr int kCardProject = 3;

    // The runs print from the application object's data file, for its document's lists.
    CLabelCardRuns(CCollectApp& app, ILabelRunHost& host) : m_app(app), m_host(host), m_printers(app, host) {}

    // Card and label projects of fixed names that must exist.
    void PrintItemCards(const wxString& fileName);
    void PrintVehicleCards(const wxString& fileName);
    void PrintLocationCards(const wxString& fileName);
    void PrintCategoryCards(const wxString& fileName);
    void PrintNodeItemCards(const wxString& fileName, CCoinCollObject* node);
    void PrintNodeItemLabels(const wxString& fileName, CCoinCollObject* node);
    void PrintSearchResultLabels(const wxString& fileName, ILabelResultList& results);
    // Over the selected rows of a list view.
    void PrintListRowCards(const wxString& fileName, ILabelRowSelection& rows);
    void OutputFileCardsUsing(ILabelRowSelection& rows);
    // A fixed project when a file name is given, else a chosen one.
    void OutputLabelsUsing(ILabelRowSelection& rows, const wxString* fileName);
    // The items of the node, of the selected node when none is given.
    void OutputNodeLabelsOrCards(CCoinCollObject* node, int projectType);
    // The same from a starting row and column of the first sheet.
    void OutputLabelsFromPosition(int startRow, int startColumn, CCoinCollObject* node, int projectType);
    // Labels without a record: numbered barcodes, location barcodes, a count.
    void PrintBarcodeLabels(const wxString& prefix, long first, long last, const wxString& suffix);
    void PrintLocationBarcodeLabels(const std::vector<CLocation*>& locations);
    void PrintNumberedLabels(long count);
    void PrintNumberedFileCards(long count);

    // The statement that reads the barcodes of the locations, in list order.
    static wxString LocationBarcodeSQL(const std::vector<CLocation*>& locations);

private:
    // The option sets of the groups of runs.
    enum class Group { A, APrime, B, C };
    struct Run {
        Group group = Group::A;
        int projectType = kLabelProject;
        wxString fixedFile; // empty: the user chooses the project
        bool mustExist = false;
        wxString title;
        // start-print failures shown as "Error While Printing" instead of the library's text
        bool plainStartError = false;
        bool designFieldsTwice = false;
        int startRow = 0, startColumn = 0;
        std::function<bool(int job)> printer; // true when the user aborted
    };
    void Execute(const Run& run);
    void SetGroupOptions(int job, Group group);
    // The node of a run over "the selected node": the given one, the one the item list shows,
    // else the selection of the active list kind.
    CCoinCollObject* ResolveNode(CCoinCollObject* node) const;
    wxString CaptionTitle();

    CCollectApp& m_app;
    ILabelRunHost& m_host;
    CLabelPrinters m_printers;
};
