#pragma once
// The Preferences page of the Preferences sheet: the program's folders, the unused categories
// (added at once, deleted on OK), the automatic backup interval, the webcam switch, the reset
// of the resizable dialogs' placements and the marketplace of the product lookup. OK writes
// every setting of the page, changed or not; Cancel writes nothing.
#include "platform/ui/wx/PropertySheet.h"

#include <vector>

class CCollectApp;
class wxButton;
class wxChoice;
class wxListBox;
class wxRadioButton;
class wxTextCtrl;

class CPreferencePage : public CPropertyPage {
public:
    enum ControlId {
        IDC_DATA_FOLDER = 1271,
        IDC_IMAGES_FOLDER = 1272,
        IDC_REPORTS_FOLDER = 1273,
        IDC_BACKUP_FOLDER = 1274,
        IDC_BROWSE_DATA = 1118,
        IDC_BROWSE_IMAGES = 1120,
        IDC_BROWSE_REPORTS = 1121,
        IDC_BROWSE_BACKUP = 1122,
        IDC_UNUSED_CATEGORIES = 1266,
        IDC_ADD_CATEGORY = 1117,
        IDC_DELETE_CATEGORY = 1705,
        IDC_BACKUP_MANUALLY = 1290,
        IDC_BACKUP_EVERY = 1291,
        IDC_BACKUP_RUNS = 1292,
        IDC_ENABLE_WEBCAM = 1387,
        IDC_RESET_WINDOWS = 1403,
        IDC_MARKETPLACE = 1162,
    };

    explicit CPreferencePage(CCollectApp& app);

    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Refuses a backup interval that is not a whole number of runs.
    bool OnKillActive() override;
    void OnOK() override;

    // The handlers of the page's buttons and lists, as a click reaches them.
    void OnBrowseFolder(int buttonId);
    void OnAddCategory();
    void OnDeleteCategories();
    void OnCategorySelectionChanged();
    void OnResetWindows();
    void OnBackupRunsChanged();
    void OnBackupEvery();

    // The category IDs marked for deletion on OK.
    const std::vector<long>& GetCategoriesToDelete() const { return m_categoriesToDelete; }

private:
    wxTextCtrl* FolderEdit(int buttonId) const;
    wxString& FolderText(int buttonId);
    // The four folders as the application has them.
    void LoadFolderTexts();
    // The interval the page holds: 0 for manual backup; false when the text is not a number
    // of 0 or more.
    bool ReadBackupInterval(std::uint32_t& interval) const;

    CCollectApp& m_app;
    wxString m_strDataFolder;
    wxString m_strImagesFolder;
    wxString m_strReportsFolder;
    wxString m_strBackupFolder;
    wxString m_strAssetPrefix;
    bool m_bDefaultTrackLocation;
    bool m_bDefaultTrackStatus;
    int m_nMultiplyBaseCost;
    int m_nAutoShrinkImages;
    int m_nUseWebcam;
    std::vector<long> m_categoriesToDelete;
    bool m_bInitializing = false;

    wxListBox* m_pCategories = nullptr;
    wxButton* m_pDeleteCategory = nullptr;
    wxRadioButton* m_pBackupManually = nullptr;
    wxRadioButton* m_pBackupEvery = nullptr;
    wxTextCtrl* m_pBackupRuns = nullptr;
    wxChoice* m_pMarketplace = nullptr;
};
