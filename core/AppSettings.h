#pragma once
// The application's settings: the values of the settings key that the program reads at start-up
// and writes when they change, the launch counter, and the framework's profile key with the
// page margins, the recent files and the placements of the resizable dialogs
// (core/AppSettings.cpp).
#include "platform/registry/Registry.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class AppSettings {
public:
    // Settings live in two keys: the settings key (GetRegistryKeyPath), which the setup program
    // creates and this program never does, and the framework's profile key (GetProfileKeyPath)
    // with the page margins, the recent files and one placement subkey per resizable dialog.
    // Every reader and writer opens the key, works and closes it; when the key cannot be
    // opened the in-memory value stays as it is. A damaged settings file is reported once per
    // run and never written.
    struct MarginRect {
        std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    static wxString GetRegistryKeyPath();
    static wxString GetProfileKeyPath();
    registry::HKEY GetSettingsHive() const { return m_SettingsHive; }

    bool LoadDataDirectory();
    // Chooses the settings hive: false when DataDirectory is in neither hive.
    bool CheckRegistrySettings();
    bool LoadImagesDirectory();
    bool LoadReportsDirectory();
    bool LoadBackupDirectory();
    void LoadShowThumbnails();
    void LoadBackupInterval();
    void LoadItemEntrySettings();
    void LoadLastWebCamUsed();
    void LoadAmazonDomain();
    // The launch counter: incremented at every start, reset after the automatic backup and
    // whenever the backup interval is saved. The running program's counter is not reset.
    void IncrementCompactCounter();
    void ResetCompactCounter();

    bool SetDataDirectory(const wxString& folder);
    bool SetImagesDirectory(const wxString& folder);
    bool SetBackupDirectory(const wxString& folder);
    bool SaveReportsDirectory(const wxString& folder);
    void SetBackupInterval(std::uint32_t starts);
    void SetFontHeight(int height);
    void SetAmazonDomain(int number);
    void SaveShowThumbnails();
    void SaveItemEntrySettings();

    // Page margins in twips, kept as the profile's binary value PageMargin.
    void LoadPageMargin();
    void SavePageMargin();
    const MarginRect& GetPageMargin() const { return m_PageMargin; }
    void SetPageMargin(const MarginRect& margin) { m_PageMargin = margin; }

    // The framework's profile: a section is a subkey of the profile key, an empty section the
    // key itself. Reads give the default when the key or value is missing; writes create them.
    bool GetProfileBinary(const wxString& section, const wxString& entry,
                          std::vector<std::uint8_t>& data) const;
    bool WriteProfileBinary(const wxString& section, const wxString& entry, const void* data, size_t size);
    wxString GetProfileString(const wxString& section, const wxString& entry,
                              const wxString& defaultValue = wxString()) const;
    bool WriteProfileString(const wxString& section, const wxString& entry, const wxString& value);
    int GetProfileInt(const wxString& section, const wxString& entry, int defaultValue) const;
    bool WriteProfileInt(const wxString& section, const wxString& entry, int value);
    // The mark that the current user's user store holds accounts, a profile value beside the
    // store (which is the user's own): set when the first account is made, cleared when the
    // last is deleted. While it is set the login lets nobody in without readable accounts.
    bool HasUserAccountsMark() const;
    bool SetUserAccountsMark(bool accounts);
    // The recent-file list of four entries, most recent first.
    std::vector<wxString> GetRecentFiles() const;
    void AddToRecentFileList(const wxString& path);
    // Deletes the placement subkeys of the resizable dialogs (failures ignored).
    void DeleteDialogPlacements();

    // Plain reads and writes of the members; no registry access.
    int GetFontHeight() const { return m_FontHeight; }
    int GetAmazonDomain() const { return m_AmazonDomain; }
    std::uint32_t GetBackupInterval() const { return m_BackupInterval; }
    std::uint32_t GetLaunchCounter() const { return m_LaunchCounter; }
    int GetThumbnailMode(int listKind = 0) const { return m_ShowThumbnails; }
    void SetThumbnailMode(int mode) { m_ShowThumbnails = mode; }
    int GetListDisplayMode(int listType) const;
    int GetMultiplyBaseCost() const { return m_MultiplyBaseCost; }
    void SetMultiplyBaseCost(int value) { m_MultiplyBaseCost = value; }
    int GetAutoShrinkImages() const { return m_AutoShrinkImages; }
    void SetAutoShrinkImages(int value) { m_AutoShrinkImages = value; }
    int GetUseWebcam() const { return m_UseWebcam; }
    void SetUseWebcam(int value) { m_UseWebcam = value; }
    bool GetDefaultTrackLocation() const { return m_DefaultTrackLocation; }
    void SetDefaultTrackLocation(bool value) { m_DefaultTrackLocation = value; }
    bool GetDefaultTrackStatus() const { return m_DefaultTrackStatus; }
    void SetDefaultTrackStatus(bool value) { m_DefaultTrackStatus = value; }
    int GetLastWebCamUsed() const { return m_LastWebCamUsed; }
    const wxString& GetDataDirectory() const { return m_DataDirectory; }
    const wxString& GetImagesDirectory() const { return m_ImagesDirectory; }
    const wxString& GetBackupDirectory() const { return m_BackupDirectory; }
    const wxString& GetReportsFolder() const { return m_ReportsDirectory; }
    // Changes the picture folder's text of this run only (no settings write), as the item part's
    // default picture folder does.
    void SetImagesDirectoryForRun(const wxString& folder) { m_ImagesDirectory = folder; }

    // The stored text of the data folder, which the data file's path completes in place.
    wxString& DataDirectoryText() { return m_DataDirectory; }

private:
    // Opens the settings key; a damaged settings file is reported (once per hive and run).
    bool OpenSettingsKey(registry::Key& key, registry::HKEY hive, registry::REGSAM rights);
    void ReportDamagedSettings(registry::HKEY hive);

    registry::HKEY m_SettingsHive = registry::HKEY_CURRENT_USER;
    wxString m_DataDirectory;
    wxString m_ImagesDirectory;
    wxString m_ReportsDirectory;
    wxString m_BackupDirectory;
    int m_FontHeight = 16; // the constructor chooses it from the screen size
    int m_AmazonDomain = 1;
    int m_LastWebCamUsed = 0;
    int m_MultiplyBaseCost = 0;
    int m_AutoShrinkImages = 1;
    int m_UseWebcam = 0;
    bool m_DefaultTrackLocation = true;
    bool m_DefaultTrackStatus = true;
    std::uint32_t m_BackupInterval = 0;
    std::uint32_t m_LaunchCounter = 0;
    int m_ShowThumbnails = 1;
    MarginRect m_PageMargin;
    bool m_SettingsDamageReported[2] = {false, false};
};
