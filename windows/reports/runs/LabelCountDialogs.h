#pragma once
// The dialogs some label and card runs show first: the starting label position (Label Setup) and
// the number of labels or file cards to print. They hold the values only; the commands below
// hand them to the runs.
#include <wx/dialog.h>

class CDataExchange;
class CLabelCardRuns;

class CLabelSetupDlg : public wxDialog {
public:
    enum ControlId {
        IDC_FONT_TYPE = 1182,
        IDC_FONT_SIZE = 1183,
        IDC_START_ROW = 1184,
        IDC_START_COLUMN = 1185,
        IDC_LABEL_STYLE = 1186,
        IDC_DESCRIPTION = 1187,
        IDC_PREVIEW = 1204,
    };

    explicit CLabelSetupDlg(wxWindow* parent = nullptr);
    int DoModal();
    void DoDataExchange(CDataExchange* pDX);
    // A row or column that is no whole number keeps the dialog open.
    void OnOK();

    int m_nStartRow = 1;
    int m_nStartColumn = 1;

private:
    void CreateControls();
    bool m_bCreated = false;
};

// The count dialogs of numbered labels and numbered file cards: the count as typed.
class CNumberCountDlg : public wxDialog {
public:
    enum ControlId { IDC_COUNT = 1773, IDC_COUNT_SPIN = 1008 };

    int DoModal();
    void DoDataExchange(CDataExchange* pDX);
    void OnOK();

    wxString m_strCount;

protected:
    CNumberCountDlg(wxWindow* parent, const wxString& caption, const wxString& intro, const wxString& prompt);

private:
    void CreateControls();
    wxString m_intro, m_prompt;
    bool m_bCreated = false;
};

class CNumberLabelsDlg : public CNumberCountDlg {
public:
    explicit CNumberLabelsDlg(wxWindow* parent = nullptr);
};

class CNumberFileCardsDlg : public CNumberCountDlg {
public:
    explicit CNumberFileCardsDlg(wxWindow* parent = nullptr);
};

// "Output Labels Using...": the Label Setup dialog, then the labels of the selected node from
// its starting position. Cancel prints nothing.
void RunOutputLabelsFromPositionCommand(CLabelCardRuns& runs, wxWindow* parent);
// "Output Number of Labels..." and the numbered file cards: a count above 0 starts the run.
void RunNumberedLabelsCommand(CLabelCardRuns& runs, wxWindow* parent);
void RunNumberedFileCardsCommand(CLabelCardRuns& runs, wxWindow* parent);
