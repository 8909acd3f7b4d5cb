/*
 * Edits the program-wide settings and the list of unused categories, writing the settings to the
 * application in OnOK. OnInitDialog loads the page; DoDataExchange then moves the folders and the
 * webcam switch between members and controls, while interval, marketplace and categories are
 * handled by their own code. Categories to delete are only gathered by ID until OnOK, whereas a
 * new category and the window reset take effect at once. OnKillActive and OnOK read the interval
 * through the same ReadBackupInterval. The category prompt and the marketplace list are optional
 * services, and their controls are disabled without them.
 */
#include "windows/dialogs/PreferencePage.h"

#include "document/app/CollectApp.h"
#include "document/app/PreferenceServices.h"
#include "widgets/adapters/ControlAdapters.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/CompanySet.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/sound.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr unsigned int IDS_ADD_A_CATEGORY = 182;
constexpr unsigned int IDS_BACKUP_RUNS_INVALID = 42401;
// Shown as a suggestion while backups are manual; it is not stored unless the user switches to
// Backup Every.
constexpr unsigned long kDefaultBackupRuns = 15;

// The backup button is the default case here, as it is in FolderEdit and FolderText. A further
// browse button therefore needs a case in all three, or it would act on the backup folder.
const char* FolderPickerTitle(int buttonId) {
    switch (buttonId) {
    case CPreferencePage::IDC_BROWSE_DATA:
        return "Stowly Data File Location";
    case CPreferencePage::IDC_BROWSE_IMAGES:
        return "Stowly Images File Location";
    case CPreferencePage::IDC_BROWSE_REPORTS:
        return "Stowly Reports File Location";
    default:
        return "Stowly Backup Directory";
    }
}

} // namespace

// The application must already have its company info, which is dereferenced here and again in
// OnInitDialog. The base cost and image shrinking values are read only here and have no control on
// the page; OnOK hands them back unchanged.
CPreferencePage::CPreferencePage(CCollectApp& app)
    : CPropertyPage("Preferences"), m_app(app), m_strAssetPrefix(app.GetCompanyInfo()->m_AssetPrefix),
      m_bDefaultTrackLocation(app.GetDefaultTrackLocation()), m_bDefaultTrackStatus(app.GetDefaultTrackStatus()),
      m_nMultiplyBaseCost(app.GetMultiplyBaseCost()), m_nAutoShrinkImages(app.GetAutoShrinkImages()),
      m_nUseWebcam(app.GetUseWebcam()) {}

void CPreferencePage::CreateControls() {
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    const PreferenceServices& services = GetPreferenceServices();

    // Directories.
    auto* folders = new wxStaticBoxSizer(wxVERTICAL, this, "Directories:");
    auto* folderGrid = new wxFlexGridSizer(3, gap, gap);
    folderGrid->AddGrowableCol(1);
    const struct {
        const char* label;
        int edit;
        int button;
    } rows[] = {{"&Database:", IDC_DATA_FOLDER, IDC_BROWSE_DATA},
                {"&Images:", IDC_IMAGES_FOLDER, IDC_BROWSE_IMAGES},
                {"&Reports, Labels && File Cards:", IDC_REPORTS_FOLDER, IDC_BROWSE_REPORTS}};
    for (const auto& row : rows) {
        folderGrid->Add(new wxStaticText(folders->GetStaticBox(), wxID_ANY, row.label), 0, wxALIGN_CENTRE_VERTICAL);
        folderGrid->Add(new wxTextCtrl(folders->GetStaticBox(), row.edit, wxString(), wxDefaultPosition,
                                       ConvertDialogToPixels(wxSize(170, -1))),
                        1, wxEXPAND);
        auto* browse = new wxButton(folders->GetStaticBox(), row.button, "...", wxDefaultPosition, wxDefaultSize,
                                    wxBU_EXACTFIT);
        // The button ID is captured by value because the handler outlives the local rows array.
        browse->Bind(wxEVT_BUTTON, [this, id = row.button](wxCommandEvent&) { OnBrowseFolder(id); });
        folderGrid->Add(browse, 0, wxALIGN_CENTRE_VERTICAL);
    }
    folders->Add(folderGrid, 0, wxEXPAND | wxALL, gap);

    // Unused categories.
    auto* categories = new wxBoxSizer(wxVERTICAL);
    categories->Add(new wxStaticText(this, wxID_ANY, "Unused Cate&gories:"), 0, wxBOTTOM, gap / 2);
    // Several entries can be selected at once, so the handlers ask for the whole selection rather
    // than a single index.
    m_pCategories = new wxListBox(this, IDC_UNUSED_CATEGORIES, wxDefaultPosition,
                                  ConvertDialogToPixels(wxSize(110, 80)), 0, nullptr,
                                  wxLB_EXTENDED | wxLB_NEEDED_SB);
    m_pCategories->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnCategorySelectionChanged(); });
    categories->Add(m_pCategories, 1, wxEXPAND);
    auto* categoryButtons = new wxBoxSizer(wxHORIZONTAL);
    auto* addCategory = new wxButton(this, IDC_ADD_CATEGORY, "A&dd a Category...");
    addCategory->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddCategory(); });
    // Without the service that asks for a new category the button could do nothing. OnAddCategory
    // tests for it again, since it is public and can be called without the button.
    addCategory->Enable(static_cast<bool>(services.askNewCategory));
    m_pDeleteCategory = new wxButton(this, IDC_DELETE_CATEGORY, "Delete");
    m_pDeleteCategory->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteCategories(); });
    categoryButtons->Add(addCategory, 1, wxRIGHT, gap);
    categoryButtons->Add(m_pDeleteCategory, 1);
    categories->Add(categoryButtons, 0, wxEXPAND | wxTOP, gap);

    // Backup folder and frequency.
    auto* backup = new wxStaticBoxSizer(wxVERTICAL, this, "Backup Directory && Frequency");
    wxWindow* backupBox = backup->GetStaticBox();
    auto* backupFolder = new wxBoxSizer(wxHORIZONTAL);
    backupFolder->Add(new wxTextCtrl(backupBox, IDC_BACKUP_FOLDER, wxString(), wxDefaultPosition,
                                     ConvertDialogToPixels(wxSize(110, -1))),
                      1, wxEXPAND | wxRIGHT, gap);
    auto* browseBackup =
        new wxButton(backupBox, IDC_BROWSE_BACKUP, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    browseBackup->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseFolder(IDC_BROWSE_BACKUP); });
    backupFolder->Add(browseBackup, 0, wxALIGN_CENTRE_VERTICAL);
    backup->Add(backupFolder, 0, wxEXPAND | wxALL, gap);
    // wxRB_GROUP starts a new group that the next radio button joins, so exactly one of the two
    // applies. ReadBackupInterval relies on this and looks only at the manual button.
    m_pBackupManually = new wxRadioButton(backupBox, IDC_BACKUP_MANUALLY, "Backup Manually", wxDefaultPosition,
                                          wxDefaultSize, wxRB_GROUP);
    backup->Add(m_pBackupManually, 0, wxLEFT | wxRIGHT, gap);
    auto* every = new wxBoxSizer(wxHORIZONTAL);
    m_pBackupEvery = new wxRadioButton(backupBox, IDC_BACKUP_EVERY, "Backup Every:");
    m_pBackupEvery->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBackupEvery(); });
    m_pBackupRuns = new wxTextCtrl(backupBox, IDC_BACKUP_RUNS, wxString(), wxDefaultPosition,
                                   ConvertDialogToPixels(wxSize(30, -1)));
    // Typing a number also chooses Backup Every, through OnBackupRunsChanged.
    m_pBackupRuns->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnBackupRunsChanged(); });
    every->Add(m_pBackupEvery, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap);
    every->Add(m_pBackupRuns, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap);
    every->Add(new wxStaticText(backupBox, wxID_ANY, "runs of Stowly"), 0, wxALIGN_CENTRE_VERTICAL);
    backup->Add(every, 0, wxALL, gap);

    auto* webcam = new wxCheckBox(this, IDC_ENABLE_WEBCAM, "Enable Webcam Features");
    auto* reset = new wxButton(this, IDC_RESET_WINDOWS, "Reset Resizeable Windows");
    reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnResetWindows(); });

    auto* marketplace = new wxStaticBoxSizer(wxVERTICAL, this, "Amazon(tm) Domain for Lookup");
    m_pMarketplace = new wxChoice(marketplace->GetStaticBox(), IDC_MARKETPLACE);
    marketplace->Add(m_pMarketplace, 0, wxEXPAND | wxALL, gap);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(backup, 0, wxEXPAND);
    right->Add(webcam, 0, wxTOP, gap * 2);
    right->Add(reset, 0, wxTOP, gap * 2);
    right->Add(marketplace, 0, wxEXPAND | wxTOP, gap * 2);

    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    lower->Add(categories, 1, wxEXPAND | wxRIGHT, gap * 3);
    lower->Add(right, 1, wxEXPAND);

    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(folders, 0, wxEXPAND | wxALL, gap * 2);
    page->Add(lower, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizer(page);
}

void CPreferencePage::LoadFolderTexts() {
    m_strDataFolder = m_app.GetDataDirectory();
    m_strImagesFolder = m_app.GetImagesFolder();
    m_strReportsFolder = m_app.GetReportsFolder();
    m_strBackupFolder = m_app.GetBackupDirectory();
}

bool CPreferencePage::OnInitDialog() {
    ui::WaitCursor wait;
    // While this is set, a text event from the runs edit does not select Backup Every. It has to
    // stay set until the page is filled, or loading could override a manual setting.
    m_bInitializing = true;
    // These members are read again although the constructor has set them, so a change made between
    // construction and the first display is not lost when OnOK writes them back.
    m_bDefaultTrackLocation = m_app.GetDefaultTrackLocation();
    m_bDefaultTrackStatus = m_app.GetDefaultTrackStatus();
    m_strAssetPrefix = m_app.GetCompanyInfo()->m_AssetPrefix;
    LoadFolderTexts();
    CPropertyPage::OnInitDialog();

    // The marketplace list comes from the online lookup; without it the setting stays as it is.
    if (const auto& fill = GetPreferenceServices().fillMarketplaces) {
        CLookupComboAdapter list(*m_pMarketplace, false);
        fill(list, m_app.GetAmazonDomain());
    }
    // An empty list leaves nothing to choose. OnOK then finds no selection and keeps the domain
    // the application has.
    m_pMarketplace->Enable(m_pMarketplace->GetCount() > 0);

    // An interval of 0 stands for manual backup, and any other value is the number of runs. For
    // example, 20 selects Backup Every and shows 20, while 0 selects Backup Manually and shows 15.
    if (m_app.GetBackupInterval() != 0) {
        m_pBackupEvery->SetValue(true);
        m_pBackupRuns->ChangeValue(wxString::Format("%lu", static_cast<unsigned long>(m_app.GetBackupInterval())));
    } else {
        m_pBackupManually->SetValue(true);
        m_pBackupRuns->ChangeValue(wxString::Format("%lu", kDefaultBackupRuns));
    }
    // Nothing is selected yet; OnCategorySelectionChanged enables the button once something is.
    m_pDeleteCategory->Enable(false);
    CLookupComboAdapter categories(*m_pCategories, true);
    // OnDeleteCategories later reads the item data of these entries as category IDs.
    m_app.FillUnusedCategoryList(categories);
    m_bInitializing = false;
    return true;
}

// Runs in both directions, so a control added here is both loaded and saved. The interval, the
// marketplace and the categories are not part of it: OnInitDialog fills them and OnOK reads them
// itself.
void CPreferencePage::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_DATA_FOLDER, m_strDataFolder);
    DDX_Text(pDX, IDC_IMAGES_FOLDER, m_strImagesFolder);
    DDX_Text(pDX, IDC_REPORTS_FOLDER, m_strReportsFolder);
    DDX_Text(pDX, IDC_BACKUP_FOLDER, m_strBackupFolder);
    DDX_Check(pDX, IDC_ENABLE_WEBCAM, m_nUseWebcam);
}

wxTextCtrl* CPreferencePage::FolderEdit(int buttonId) const {
    const int edit = buttonId == IDC_BROWSE_DATA     ? IDC_DATA_FOLDER
                     : buttonId == IDC_BROWSE_IMAGES ? IDC_IMAGES_FOLDER
                     : buttonId == IDC_BROWSE_REPORTS ? IDC_REPORTS_FOLDER
                                                      : IDC_BACKUP_FOLDER;
    // Gives null when the page has no such text control, which OnBrowseFolder tests before it
    // writes.
    return dynamic_cast<wxTextCtrl*>(FindWindow(edit));
}

// Returns the member itself, not a copy, so that OnBrowseFolder can store the chosen folder
// through it.
wxString& CPreferencePage::FolderText(int buttonId) {
    return buttonId == IDC_BROWSE_DATA     ? m_strDataFolder
           : buttonId == IDC_BROWSE_IMAGES ? m_strImagesFolder
           : buttonId == IDC_BROWSE_REPORTS ? m_strReportsFolder
                                            : m_strBackupFolder;
}

void CPreferencePage::OnBrowseFolder(int buttonId) {
    wxString& text = FolderText(buttonId);
    // The reference sees the reloaded value, so the picker starts at the application's folder when
    // the page has none. The reload touches the members only; the edits keep their text, and OnOK
    // reads the folders from the edits.
    if (text.empty())
        LoadFolderTexts();
    wxString folder;
    // A cancelled picker or an empty result leaves the edit as it was.
    if (!m_app.BrowseForFolder(folder, FolderPickerTitle(buttonId), this, text) || folder.empty())
        return;
    // Member and edit are set together; otherwise the next exchange into the controls would bring
    // the old folder back.
    text = folder;
    if (wxTextCtrl* edit = FolderEdit(buttonId))
        edit->ChangeValue(folder);
}

void CPreferencePage::OnAddCategory() {
    const auto& ask = GetPreferenceServices().askNewCategory;
    if (!ask)
        return;
    NewCategoryFields fields;
    if (!ask(this, LoadStringResource(IDS_ADD_A_CATEGORY), fields))
        return;
    // The category is made at once; a later Cancel of the sheet keeps it.
    for (unsigned int index = 0; index < m_pCategories->GetCount(); ++index)
        if (m_pCategories->GetString(index) == fields.name)
            return;
    // Reached only when the list has no entry of exactly this name; a duplicate ends the method
    // before the application is asked to create anything.
    CLookupComboAdapter categories(*m_pCategories, true);
    long id = 0;
    if (!m_app.GetOrCreateCategory(fields.name, fields.description, id, fields.numberOrCode, fields.lifeInYears,
                                   fields.depMethod, true))
        return;
    // The ID must be attached to the new entry, because OnDeleteCategories takes it from there if
    // the user deletes the category again.
    const int index = categories.AddString(fields.name);
    categories.SetItemData(index, id);
}

void CPreferencePage::OnDeleteCategories() {
    wxArrayInt selections;
    if (m_pCategories->GetSelections(selections) == 0)
        return;
    // Both steps below need ascending order: removal runs from the highest index down, and
    // selections[0] has to be the first removed place.
    std::sort(selections.begin(), selections.end());
    CLookupComboAdapter categories(*m_pCategories, true);
    // The IDs are gathered before anything is removed, while the indexes still match the entries.
    // The categories themselves stay in the database until OnOK.
    for (int index : selections)
        m_categoriesToDelete.push_back(categories.GetItemData(index));
    // Removing from the end keeps the remaining indexes valid. With 1 and 3 selected, removing 1
    // first would move the entry at 3 to 2, and the wrong one would go next.
    for (size_t i = selections.size(); i-- > 0;)
        m_pCategories->Delete(selections[i]);
    // The entry that moved into the first removed place is selected (the last one at the end).
    const int count = static_cast<int>(m_pCategories->GetCount());
    // With entries 1 and 3 of five removed, three remain and min(1, 2) selects 1. With 3 and 4
    // removed, min(3, 2) selects 2, the new last entry. An empty list gets no selection.
    if (count > 0)
        m_pCategories->SetSelection(std::min(selections[0], count - 1));
    // SetSelection sends no list box event, so the Delete button is brought up to date by hand.
    OnCategorySelectionChanged();
}

void CPreferencePage::OnCategorySelectionChanged() {
    wxArrayInt selections;
    m_pDeleteCategory->Enable(m_pCategories->GetSelections(selections) > 0);
}

void CPreferencePage::OnResetWindows() {
    // At once, whatever becomes of the sheet.
    m_app.DeleteDialogPlacements();
    const wxString sound = m_app.GetProgramFolder() + "/drumhit2.wav";
    // The sound only accompanies the reset, which is already done here; a missing or unreadable
    // file just means silence.
    if (wxFileExists(sound)) {
        wxSound drum(sound);
        if (drum.IsOk())
            drum.Play(wxSOUND_ASYNC);
    }
}

void CPreferencePage::OnBackupRunsChanged() {
    // Setting the radio button from code sends no radio event, so OnBackupEvery does not run while
    // the user types. If it did, it would select the text after each digit, and typing 25 would
    // leave only 5.
    if (!m_bInitializing)
        m_pBackupEvery->SetValue(true);
}

void CPreferencePage::OnBackupEvery() {
    // Focus and selection let the user type a new number straight over the one shown.
    m_pBackupRuns->SetFocus();
    m_pBackupRuns->SelectAll();
}

// Used by OnKillActive to check the page and by OnOK to fetch the value. With Backup Manually
// selected the result is 0 and the text is not looked at, so leftover text there does not block
// the page.
bool CPreferencePage::ReadBackupInterval(std::uint32_t& interval) const {
    interval = 0;
    if (m_pBackupManually->GetValue())
        return true;
    unsigned long runs = 0;
    const wxString text = m_pBackupRuns->GetValue().Strip(wxString::both);
    // The text is trimmed first, so " 20 " reads as 20, while empty text and "2.5" fail. The upper
    // limit matters where unsigned long has 64 bits: there 4294967296 would become 0 in the cast
    // below and so mean manual backup.
    if (text.empty() || !text.IsNumber() || !text.ToULong(&runs) || runs > 0xFFFFFFFFul)
        return false;
    interval = static_cast<std::uint32_t>(runs);
    return true;
}

bool CPreferencePage::OnKillActive() {
    std::uint32_t interval = 0;
    if (!ReadBackupInterval(interval)) {
        // A negative or unreadable interval would silently stop the automatic backup.
        AfxMessageBox(IDS_BACKUP_RUNS_INVALID, MB_OK | MB_ICONEXCLAMATION);
        // The page stays open with the rejected text selected, ready to be replaced.
        m_pBackupRuns->SetFocus();
        m_pBackupRuns->SelectAll();
        return false;
    }
    return CPropertyPage::OnKillActive();
}

void CPreferencePage::OnOK() {
    ui::WaitCursor wait;
    // Brings the folder edits and the webcam box into the members; without it the setters below
    // would store the values from before the user's edits.
    UpdateData(true);
    std::uint32_t interval = 0;
    ReadBackupInterval(interval);
    m_app.SetBackupInterval(interval);
    // The page has no control for the font height; the setter gets back the value the application
    // already holds.
    m_app.SetFontHeight(m_app.GetFontHeight());
    const int marketplace = m_pMarketplace->GetSelection();
    // The selected entry carries its domain number as item data, so the position in the list is
    // not what is stored. Without a selection, as when the list could not be filled, the current
    // domain is written again.
    if (marketplace != wxNOT_FOUND) {
        CLookupComboAdapter list(*m_pMarketplace, false);
        m_app.SetAmazonDomain(static_cast<int>(list.GetItemData(marketplace)));
    } else {
        m_app.SetAmazonDomain(m_app.GetAmazonDomain());
    }
    for (long categoryId : m_categoriesToDelete)
        m_app.DeleteCategory(categoryId);
    // Emptied so that running OnOK again on the same page does not delete the same IDs twice.
    m_categoriesToDelete.clear();

    // The company row keeps the prefix the application holds now, so that a company page applied
    // before this one is not undone.
    CCompanySet company(m_app.GetDatabase());
    if (company.OpenForEdit()) {
        company.m_AssetPrefix = m_app.GetCompanyInfo()->m_AssetPrefix;
        // The application's company info is replaced only after the row has been written, so a
        // failed update leaves it as it was.
        if (company.UpdateWithReport())
            m_app.SetCompanyInfo(&company);
    }
    if (company.IsOpen())
        company.Close();

    m_app.SetMultiplyBaseCost(m_nMultiplyBaseCost);
    m_app.SetAutoShrinkImages(m_nAutoShrinkImages);
    // This value comes from the check box through UpdateData, unlike the two before it.
    m_app.SetUseWebcam(m_nUseWebcam);
    m_app.SetDataDirectory(m_strDataFolder);
    m_app.SetImagesDirectory(m_strImagesFolder);
    // The folder is used from now on either way; a folder the settings did not take would be
    // lost at the next start without a word.
    if (!m_app.SaveReportsDirectory(m_strReportsFolder))
        AfxMessageBox("The report folder could not be saved in the settings. It is used until Stowly "
                      "closes; the next start uses the folder saved before.",
                      MB_OK | MB_ICONWARNING);
    m_app.SetBackupDirectory(m_strBackupFolder);
    m_app.SetDefaultTrackLocation(m_bDefaultTrackLocation);
    m_app.SetDefaultTrackStatus(m_bDefaultTrackStatus);
    m_app.SaveItemEntrySettings();
    m_app.SaveStatusStrings();
    m_app.LoadStatusList();
}
