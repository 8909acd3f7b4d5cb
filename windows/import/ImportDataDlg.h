#pragma once
// The import dialog: the source's sheet or table, the target record kind ("Import to"), a sample
// of the rows, the mapping of source columns to destination fields (pre-filled by the automatic
// match) and the treatment of items whose asset number exists already. OK runs the import loop
// of the target and closes the dialog.
#include "document/import/ImportFields.h"
#include "document/import/ImportRun.h"

#include <memory>
#include <wx/dialog.h>

class CCollectApp;
class CImportListCtrl;
class CWorksheetFile;
class wxChoice;
class wxListCtrl;
class wxRadioButton;
class wxStaticText;

class CImportDataDlg : public wxDialog {
public:
    enum : int {
        IDC_IMPORT_TO = 1122,
        IDC_SOURCE_TABLE = 1123,
        IDC_SOURCE_PATH = 1373,
        IDC_SAMPLE_LIST = 1372,
        IDC_ROW_COUNT = 1364,
        IDC_MAPPING_LIST = 1238,
        IDC_REPLACE = 1581,
        IDC_UNIQUE = 1582,
        IDC_MERGE = 1583,
        IDC_DUPLICATE = 1584,
    };

    CImportDataDlg(CCollectApp& app, bool headerRow, const wxString& sourcePath, const wxString& separator,
                   wxWindow* parent);
    ~CImportDataDlg() override;

    // Opens and reads the source; false when it cannot be opened (the dialog is then not shown).
    bool OpenSource();
    int ShowModal() override;

    // Reads the source into the two lists again; false when it has no rows.
    bool ReadSource();
    void FillSourceTableCombo();
    void AutoMatchDestination(long row, const wxString& sourceName);

    CImportListCtrl* GetMappingList() const { return m_mapping; }
    wxListCtrl* GetSampleList() const { return m_sample; }
    wxChoice* GetImportToCombo() const { return m_importTo; }
    wxChoice* GetSourceTableCombo() const { return m_sourceTable; }
    wxStaticText* GetRowCountText() const { return m_rowCount; }
    // The outcome of the last run of an import loop.
    const import_run::ImportOutcome& GetOutcome() const { return m_outcome; }
    // Picture downloads trust this certificate file (tests; empty: the system's authorities).
    void SetPictureCaFile(const wxString& caFile) { m_caFile = caFile; }

private:
    void CreateControls();
    import_fields::DestinationKind CurrentKind() const;
    import_fields::CaptionSource Captions();
    void OnImportToChanged(wxCommandEvent& event);
    void OnSourceTableChanged(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    CCollectApp& m_app;
    bool m_headerRow;
    wxString m_sourcePath;
    wxString m_separator;
    wxString m_caFile;
    std::unique_ptr<CWorksheetFile> m_source;
    import_run::ImportOutcome m_outcome;

    wxChoice* m_importTo = nullptr;
    wxChoice* m_sourceTable = nullptr;
    wxStaticText* m_path = nullptr;
    wxStaticText* m_rowCount = nullptr;
    wxListCtrl* m_sample = nullptr;
    CImportListCtrl* m_mapping = nullptr;
    wxRadioButton* m_policy[4] = {};
};
