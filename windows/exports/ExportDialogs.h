#pragma once
// The dialogs in which the exports ask for their target: a file name with its type (typed or
// chosen through the desktop's file dialog with "Browse...") above the choices of each export,
// and the dialog that asks for another table name when the target already holds the table.
//  - CExportDepTableDlg: depreciation tables, with a worksheet name and "show after export";
//  - CExportHTMLDlg: the list's HTML page, with the fields, the pictures and a ZIP file;
//  - CExportNewDlg: the rows of a list, with the locations whose items are exported;
//  - CExportTableDlg: another table name for a table that exists already.
// The dialogs only collect the choices; the caller exports.
#include <vector>
#include <wx/dialog.h>

class CColumnInfo;
class CColumnsApp;
class CDataFileApp;
class CLocation;
class CNavigationApp;
class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxComboBox;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

// The flags of the file dialogs that the callers pass (their Windows values).
enum : long { OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4 };

// The file part that the export dialogs share: the file name, its type from the filter
// ("Description|*.ext|...||"), "Browse..." and the confirmation. A name typed without an
// extension gets the chosen type's; with OFN_OVERWRITEPROMPT an existing file is replaced only
// after the user said so (a data file target is added to, never replaced, and is not asked for).
class CExportFileDlg : public wxDialog {
public:
    enum ControlId { IDC_FILE_NAME = 1152, IDC_FILE_TYPE = 1136, IDC_BROWSE = 1153 };

    CExportFileDlg(bool openFileDialog, const wxString& title, const wxString& defaultExtension,
                   const wxString& fileName, long flags, const wxString& filter, wxWindow* parent);

    // The folder the dialog starts in (the export folder of the list exports).
    void SetInitialFolder(const wxString& folder) { m_initialFolder = folder; }
    int DoModal();
    // The chosen file after IDOK.
    wxString GetPathName() const { return m_path; }
    // The chosen entry of the filter, from 1.
    int GetFilterIndex() const { return m_filterIndex; }

    // What the OK button does: checks the name and, when it is good, reads the choices and ends
    // the dialog with IDOK.
    void OnOK();
    // Builds the controls without showing the dialog (the tests and DoModal).
    void CreateControls();
    wxTextCtrl& FileNameCtrl() { return *m_pFileName; }
    wxChoice& FileTypeCtrl() { return *m_pFileType; }

protected:
    // The export's own controls, below the file part; `sizer` is the dialog's column.
    virtual void AddExtraControls(wxSizer& sizer) {}
    // Called once the controls exist, before the dialog shows.
    virtual void OnInitExtra() {}
    // The user confirmed a good file name: read the choices back; false keeps the dialog open.
    virtual bool OnFileNameOK() { return true; }
    void SetOkLabel(const wxString& label) { m_okLabel = label; }
    long GetFlags() const { return m_flags; }
    int Gap() const;

private:
    struct FileType {
        wxString description;
        wxString extension; // without the dot; empty for "*.*"
    };
    void OnBrowse();
    void OnTypeChanged();
    wxString CompletedName(const wxString& typed) const;
    wxString FilterForBrowse() const;

    wxString m_title;
    wxString m_defaultExtension;
    wxString m_initialName;
    wxString m_initialFolder;
    long m_flags;
    std::vector<FileType> m_types;
    wxString m_okLabel = "&Save";
    wxString m_path;
    int m_filterIndex = 1;
    wxTextCtrl* m_pFileName = nullptr;
    wxChoice* m_pFileType = nullptr;
    bool m_bCreated = false;
};

class CExportDepTableDlg : public CExportFileDlg {
public:
    enum ControlId { IDC_WORKSHEET_NAME = 1399, IDC_WORKSHEET_LABEL = 1400, IDC_SHOW_AFTER_EXPORT = 1430 };
    CExportDepTableDlg(bool openFileDialog, const wxString& worksheetName, const wxString& title,
                       const wxString& defaultExtension, const wxString& fileName, long flags,
                       const wxString& filter, wxWindow* parent);

    wxString m_strWorksheetName;
    int m_bShowAfterExport = 0;

protected:
    void AddExtraControls(wxSizer& sizer) override;
    bool OnFileNameOK() override;
};

class CExportHTMLDlg : public CExportFileDlg {
public:
    enum ControlId {
        IDC_FIELDS = 1331,
        IDC_SHOW_IN_BROWSER = 1424,
        IDC_SHOW_FIRST = 1425,
        IDC_PICTURE_COUNT = 1122,
        IDC_SELECTED_ONLY = 1426,
        IDC_SAVE_IN_ZIP = 1352,
        IDC_ZIP_NAME = 1643,
    };
    static constexpr int kNotebookKind = 46;

    // The fields offered are those of the node the application's document has selected.
    CExportHTMLDlg(CDataFileApp& app, CColumnsApp& columns, bool openFileDialog,
                   const wxString& defaultExtension, const wxString& fileName, long flags,
                   const wxString& filter, wxWindow* parent);

    // Filled when the user confirms: the ticked fields in list order.
    std::vector<CColumnInfo*> m_chosenColumns;
    int m_nPictureCount = 0;
    int m_bShowInBrowser = 0;
    int m_bShowFirstPictures = 0;
    int m_bSelectedItemsOnly = 0;
    int m_bSaveInZip = 0;
    wxString m_strZipName; // with ".zip" when a name was given

    wxCheckListBox& FieldsCtrl() { return *m_pFields; }

protected:
    void AddExtraControls(wxSizer& sizer) override;
    void OnInitExtra() override;
    bool OnFileNameOK() override;

private:
    CDataFileApp& m_app;
    CColumnsApp& m_columns;
    wxCheckListBox* m_pFields = nullptr;
};

class CExportNewDlg : public CExportFileDlg {
public:
    enum ControlId { IDC_LOCATIONS = 1220 };
    // The locations offered are those of the navigation part's location manager.
    CExportNewDlg(CNavigationApp& navigation, bool openFileDialog, const wxString& defaultExtension,
                  const wxString& fileName, long flags, const wxString& filter, wxWindow* parent);

    // The rows of lists other than the item list are exported without a choice of locations:
    // the list of locations is left out (before the controls are made).
    void ShowLocations(bool show) { m_bShowLocations = show; }
    // Filled when the user confirms: the ticked locations in list order.
    std::vector<CLocation*> m_chosenLocations;
    wxCheckListBox& LocationsCtrl() { return *m_pLocations; }

protected:
    void AddExtraControls(wxSizer& sizer) override;
    void OnInitExtra() override;
    bool OnFileNameOK() override;

private:
    CNavigationApp& m_navigation;
    wxCheckListBox* m_pLocations = nullptr;
    bool m_bShowLocations = true;
};

class CExportTableDlg : public wxDialog {
public:
    enum ControlId {
        IDC_TABLE_NAME = 1338,
        IDC_HEADING = 1339,
        IDC_LABEL_ABOVE = 1336,
        IDC_LABEL_BELOW = 1337
    };
    CExportTableDlg(const wxString& tableName, const wxString& fileName, wxWindow* parent);
    explicit CExportTableDlg(wxWindow* parent);

    int DoModal();
    void CreateControls();
    void OnOK();

    wxString m_strTableName; // empty until OK, then the name typed
    wxString m_strHeading;
    wxString m_strLabelAbove;
    wxString m_strLabelBelow;

private:
    bool m_bCreated = false;
};
