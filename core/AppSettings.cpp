// The application's settings in the registry: the settings key with the values the program
// reads at start-up and writes when they change, and the framework's profile key.
#include "core/AppSettings.h"

#include "core/Folders.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"

#include <sys/stat.h>

using registry::HKEY;
using registry::HKEY_CURRENT_USER;
using registry::HKEY_LOCAL_MACHINE;
using registry::Key;
using registry::KEY_ALL_ACCESS;
using registry::KEY_CREATE_SUB_KEY;
using registry::KEY_READ;
using registry::KEY_SET_VALUE;
using registry::KEY_WRITE;
using registry::REGSAM;

namespace {

constexpr unsigned kAppTitleStringId = 57344; // "Stowly 2022"
// Middle part of the profile path only. GetRegistryKeyPath() spells the name out in its own
// literal, so a change here does not move the settings key.
const char kRegistryCompany[] = "Corrivale Software";

// The rights of the openings that may also create or set (the launch counter, BackupDirectory,
// AmazonDomain and FontHeight).
constexpr REGSAM kReadCreateSet = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;

// The framework's recent-file list.
const char kRecentFileSection[] = "Recent File List";
// Bounds both the reading and the rewriting loop, so the values are File1 to File4. With a smaller
// number, neither loop would reach the higher values already stored.
constexpr int kRecentFileCount = 4;

// The profile value that marks that user accounts exist.
const char kUserAccountsEntry[] = "UserAccounts";

// The placement subkeys of the resizable dialogs.
const char* const kDialogPlacementKeys[] = {"AddAssetDlg", "SearchDlg", "WarrantyDlg", "ImportDlg"};

// Every failure looks the same to the caller, whether the value is missing or unreadable.
// LoadReportsDirectory() and LoadBackupDirectory() ignore the result and depend on their empty
// string still being empty after a failure.
bool ReadText(const Key& key, const char* name, wxString& value) {
    return key.QueryStringValue(name, value) == registry::ERROR_SUCCESS;
}

// Reads through a local, so `value` is untouched on failure. LoadShowThumbnails() relies on this
// to keep its default of 1.
bool ReadSigned(const Key& key, const char* name, int& value) {
    std::int32_t number = 0;
    if (key.QueryDWORDValue(name, number) != registry::ERROR_SUCCESS)
        return false;
    value = number;
    return true;
}

// Passes the caller's variable straight to the query, unlike ReadSigned(), so callers choose their
// own fallback when this returns false.
bool ReadUnsigned(const Key& key, const char* name, std::uint32_t& value) {
    return key.QueryDWORDValue(name, value) == registry::ERROR_SUCCESS;
}

// Assembles the number byte by byte, so the host's byte order and the alignment of `p` do not
// matter. The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not
// fit a signed int. Example: 08 07 00 00 gives 0x0708 = 1800.
std::int32_t ReadInt32LE(const std::uint8_t* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// Inverse of ReadInt32LE(). Shifting the unsigned copy keeps negative numbers well defined: -1
// becomes four bytes of FF.
void WriteInt32LE(std::uint8_t* p, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    p[0] = static_cast<std::uint8_t>(u);
    p[1] = static_cast<std::uint8_t>(u >> 8);
    p[2] = static_cast<std::uint8_t>(u >> 16);
    p[3] = static_cast<std::uint8_t>(u >> 24);
}

// The empty section is handled apart because joining it would leave a backslash at the end of the
// path.
wxString ProfileSectionPath(const wxString& section) {
    return section.empty() ? AppSettings::GetProfileKeyPath()
                           : AppSettings::GetProfileKeyPath() + "\\" + section;
}

} // namespace

// ---- Keys and hives ----

wxString AppSettings::GetRegistryKeyPath() {
    return "Software\\Corrivale Software\\Stowly";
}

wxString AppSettings::GetProfileKeyPath() {
    // Built from the string resource on each call, so the profile's place follows the title text.
    // Changing that string makes the program look in another key and leaves the stored margins,
    // recent files and placements behind.
    return wxString("Software\\") + kRegistryCompany + "\\" + LoadStringResource(kAppTitleStringId);
}

void AppSettings::ReportDamagedSettings(HKEY hive) {
    // Slot 1 is the machine's hive and slot 0 takes any other, so each of the two hives gets its
    // own single message.
    bool& reported = m_SettingsDamageReported[hive == HKEY_LOCAL_MACHINE ? 1 : 0];
    if (reported)
        return;
    // Set before the message is shown, so a settings call made while it is open does not bring up
    // a second one.
    reported = true;
    AfxMessageBox(registry::DescribeHiveProblem(hive), MB_OK | MB_ICONSTOP);
}

// Only a damaged file produces a message. A missing key or refused rights just return false, and
// the caller keeps its value or falls back. The key is opened, never created.
bool AppSettings::OpenSettingsKey(Key& key, HKEY hive, REGSAM rights) {
    const long result = key.Open(hive, GetRegistryKeyPath(), rights);
    if (result == registry::ERROR_REGISTRY_CORRUPT)
        ReportDamagedSettings(hive);
    return result == registry::ERROR_SUCCESS;
}

// ---- Readers ----

bool AppSettings::LoadDataDirectory() {
    Key key;
    if (!OpenSettingsKey(key, HKEY_CURRENT_USER, KEY_READ))
        return false;
    // Only a value that is there but empty stands for the default Data folder: without the
    // value start-up ends at the settings check, and no folder may be made for it first.
    wxString folder;
    // True here means only that the key could be opened; m_DataDirectory keeps its earlier text.
    if (!ReadText(key, "DataDirectory", folder))
        return true;
    m_DataDirectory = folder;
    // The default is not written back, so the stored value stays empty and the folder is worked
    // out again at the next load.
    if (m_DataDirectory.empty())
        m_DataDirectory = folders::MakeProductFolder("Data");
    return true;
}

// Must run before the methods that use m_SettingsHive, which is the current user's until this
// changes it. When it returns false, both the hive and m_DataDirectory are as before. An empty
// DataDirectory still counts as found and is taken over as empty; the default folder is filled in
// by LoadDataDirectory() alone.
bool AppSettings::CheckRegistrySettings() {
    // The data folder decides the hive: the current user's when it holds DataDirectory, else
    // the machine's. A damaged settings file is not taken for a missing key: the program must
    // not move its settings to the other hive because one file cannot be read.
    Key user;
    const long userResult = user.Open(HKEY_CURRENT_USER, GetRegistryKeyPath(), KEY_READ);
    if (userResult == registry::ERROR_REGISTRY_CORRUPT) {
        ReportDamagedSettings(HKEY_CURRENT_USER);
        return false;
    }
    // Any other outcome goes on to the machine's hive, including a user key that opens but lacks
    // DataDirectory. A user key holding just FontHeight therefore does not claim the settings.
    if (userResult == registry::ERROR_SUCCESS) {
        wxString folder;
        if (ReadText(user, "DataDirectory", folder)) {
            m_DataDirectory = folder;
            m_SettingsHive = HKEY_CURRENT_USER;
            return true;
        }
    }
    Key machine;
    const long machineResult = machine.Open(HKEY_LOCAL_MACHINE, GetRegistryKeyPath(), KEY_READ);
    // No return is needed here: the damaged result is not ERROR_SUCCESS either, so the next test
    // ends the method.
    if (machineResult == registry::ERROR_REGISTRY_CORRUPT)
        ReportDamagedSettings(HKEY_LOCAL_MACHINE);
    if (machineResult != registry::ERROR_SUCCESS)
        return false;
    wxString folder;
    if (!ReadText(machine, "DataDirectory", folder))
        return false;
    m_DataDirectory = folder;
    m_SettingsHive = HKEY_LOCAL_MACHINE;
    return true;
}

bool AppSettings::LoadImagesDirectory() {
    Key key;
    if (!OpenSettingsKey(key, m_SettingsHive, KEY_READ))
        return false;
    wxString folder;
    // A missing value leaves the member alone and no default is made here.
    // folders::GetImagesFolder() supplies one for the run when the text is empty.
    if (ReadText(key, "ImagesDirectory", folder))
        m_ImagesDirectory = folder;
    return true;
}

bool AppSettings::LoadReportsDirectory() {
    Key key;
    if (!OpenSettingsKey(key, m_SettingsHive, KEY_READ))
        return false;
    wxString folder;
    // The result is ignored on purpose of the fallback below: a missing value and an empty one
    // both lead to the default folder, and any earlier text is replaced.
    ReadText(key, "ReportsDirectory", folder);
    m_ReportsDirectory = folder;
    if (m_ReportsDirectory.empty())
        m_ReportsDirectory = folders::MakeProductFolder("Reports");
    return true;
}

bool AppSettings::LoadBackupDirectory() {
    // Read from the current user's key even when the settings hive is the machine's.
    Key key;
    // Asks for create and set rights although it only reads, so a key that grants reading alone
    // makes this return false with the member unchanged.
    if (!OpenSettingsKey(key, HKEY_CURRENT_USER, kReadCreateSet))
        return false;
    wxString folder;
    ReadText(key, "BackupDirectory", folder);
    m_BackupDirectory = folder;
    if (m_BackupDirectory.empty()) {
        m_BackupDirectory = folders::MakeProductFolder("Backup");
        ::mkdir(m_BackupDirectory.fn_str(), 0777); // once more, quietly
    }
    return true;
}

void AppSettings::LoadShowThumbnails() {
    Key key;
    // Starts at 1, so a missing key or value turns thumbnails on. Here the member is assigned even
    // when the key cannot be opened.
    int value = 1;
    if (OpenSettingsKey(key, HKEY_CURRENT_USER, KEY_READ))
        ReadSigned(key, "ShowThumbnails", value);
    // Reduced to 0 or 1, so a stored 5 becomes 1 before GetListDisplayMode() hands it out.
    m_ShowThumbnails = value != 0 ? 1 : 0;
}

void AppSettings::LoadBackupInterval() {
    Key key;
    if (!OpenSettingsKey(key, m_SettingsHive, KEY_READ))
        return;
    std::uint32_t starts = 0;
    // A missing value sets the interval to 0 instead of keeping the earlier one; only a key that
    // cannot be opened keeps it.
    m_BackupInterval = ReadUnsigned(key, "BackupInterval", starts) ? starts : 0;
}

void AppSettings::LoadItemEntrySettings() {
    Key key;
    if (!OpenSettingsKey(key, m_SettingsHive, KEY_READ))
        return;
    // Shared by all the reads below. This works because ReadSigned() writes it only on success and
    // each use follows a successful read.
    int value = 0;
    if (ReadSigned(key, "DefaultTrackLocation", value))
        m_DefaultTrackLocation = value != 0;
    if (ReadSigned(key, "DefaultTrackStatus", value))
        m_DefaultTrackStatus = value != 0;
    if (ReadSigned(key, "MultiplyBaseCost", value))
        m_MultiplyBaseCost = value;
    if (ReadSigned(key, "AutoShrinkImages", value))
        m_AutoShrinkImages = value;
    // Differs from the four above: a missing value gives 1 instead of keeping the member, which
    // starts at 0.
    m_UseWebcam = ReadSigned(key, "UseWebcam", value) ? value : 1;
}

void AppSettings::LoadLastWebCamUsed() {
    Key key;
    if (!OpenSettingsKey(key, m_SettingsHive, KEY_READ))
        return;
    int value = 0;
    m_LastWebCamUsed = ReadSigned(key, "LastWebCamUsed", value) ? value : 0;
}

void AppSettings::LoadAmazonDomain() {
    Key key;
    if (!OpenSettingsKey(key, HKEY_CURRENT_USER, kReadCreateSet))
        return;
    int value = 0;
    if (!ReadSigned(key, "AmazonDomain", value))
        value = 0;
    // Accepts 1 to 11 and turns the rest into 1: 11 stays, while 12, -3 and a missing value (read
    // as 0) become 1.
    m_AmazonDomain = value >= 1 && value <= 11 ? value : 1;
}

void AppSettings::IncrementCompactCounter() {
    Key key;
    if (!OpenSettingsKey(key, m_SettingsHive, kReadCreateSet))
        return;
    std::uint32_t counter = 0;
    if (!ReadUnsigned(key, "CompactDatabase", counter))
        counter = 0;
    // Memory and registry get the same number. With no stored value the first start counts as 1;
    // if the key cannot be opened, the member is not advanced.
    m_LaunchCounter = counter + 1;
    key.SetDWORDValue("CompactDatabase", m_LaunchCounter);
}

// Leaves m_LaunchCounter alone. If this start stored 7, GetLaunchCounter() still gives 7 after the
// reset, and the next start reads 0 and counts 1.
void AppSettings::ResetCompactCounter() {
    Key key;
    if (OpenSettingsKey(key, m_SettingsHive, KEY_WRITE))
        key.SetDWORDValue("CompactDatabase", 0);
}

// ---- Writers ----

bool AppSettings::SetDataDirectory(const wxString& folder) {
    // Assigned before the key is opened, so this run uses the new folder even when the method
    // returns false. True means the key was opened; the outcome of the write itself is not passed
    // on. The images and backup setters work the same way.
    m_DataDirectory = folder;
    Key key;
    if (!OpenSettingsKey(key, m_SettingsHive, KEY_WRITE))
        return false;
    key.SetStringValue("DataDirectory", folder);
    return true;
}

bool AppSettings::SetImagesDirectory(const wxString& folder) {
    m_ImagesDirectory = folder;
    Key key;
    if (!OpenSettingsKey(key, m_SettingsHive, KEY_WRITE))
        return false;
    key.SetStringValue("ImagesDirectory", folder);
    return true;
}

bool AppSettings::SetBackupDirectory(const wxString& folder) {
    // Written to the settings hive although it is read from the current user's key.
    m_BackupDirectory = folder;
    Key key;
    if (!OpenSettingsKey(key, m_SettingsHive, KEY_WRITE))
        return false;
    key.SetStringValue("BackupDirectory", folder);
    return true;
}

bool AppSettings::SaveReportsDirectory(const wxString& folder) {
    m_ReportsDirectory = folder;
    Key key;
    if (!OpenSettingsKey(key, m_SettingsHive, KEY_WRITE))
        return false;
    // Here the result of the write decides the answer, not just the opening of the key.
    return key.SetStringValue("ReportsDirectory", folder) == registry::ERROR_SUCCESS;
}

void AppSettings::SetBackupInterval(std::uint32_t starts) {
    m_BackupInterval = starts;
    {
        // The inner block ends this Key's life before ResetCompactCounter() opens the same key
        // through its own.
        Key key;
        if (OpenSettingsKey(key, m_SettingsHive, KEY_WRITE))
            key.SetDWORDValue("BackupInterval", starts);
    }
    // Counting starts afresh with the new interval, so starts made under the old one do not count
    // towards it.
    ResetCompactCounter();
}

void AppSettings::SetFontHeight(int height) {
    m_FontHeight = height;
    Key key;
    if (OpenSettingsKey(key, HKEY_CURRENT_USER, kReadCreateSet))
        key.SetDWORDValue("FontHeight", static_cast<std::uint32_t>(height));
}

void AppSettings::SetAmazonDomain(int number) {
    // Stored without a range check; LoadAmazonDomain() applies the limits when the value is next
    // read.
    m_AmazonDomain = number;
    Key key;
    if (OpenSettingsKey(key, HKEY_CURRENT_USER, kReadCreateSet))
        key.SetDWORDValue("AmazonDomain", static_cast<std::uint32_t>(number));
}

void AppSettings::SaveShowThumbnails() {
    Key key;
    // Writes to the current user's key whatever the settings hive is, matching
    // LoadShowThumbnails(). A mode of 3 set in memory is stored as 1.
    if (OpenSettingsKey(key, HKEY_CURRENT_USER, KEY_WRITE))
        key.SetDWORDValue("ShowThumbnails", m_ShowThumbnails != 0 ? 1 : 0);
}

void AppSettings::SaveItemEntrySettings() {
    // Writes the same five values that LoadItemEntrySettings() reads, so an added setting needs a
    // line in both.
    Key key;
    if (!OpenSettingsKey(key, m_SettingsHive, KEY_WRITE))
        return;
    key.SetDWORDValue("DefaultTrackLocation", m_DefaultTrackLocation ? 1 : 0);
    key.SetDWORDValue("DefaultTrackStatus", m_DefaultTrackStatus ? 1 : 0);
    // The cast keeps the 32 bits as they are: -1 is passed on as 4294967295.
    key.SetDWORDValue("MultiplyBaseCost", static_cast<std::uint32_t>(m_MultiplyBaseCost));
    key.SetDWORDValue("AutoShrinkImages", static_cast<std::uint32_t>(m_AutoShrinkImages));
    key.SetDWORDValue("UseWebcam", static_cast<std::uint32_t>(m_UseWebcam));
}

int AppSettings::GetListDisplayMode(int listType) const {
    // List types 5 to 8 get 0 whatever the thumbnail setting is; 4 and 9 still follow it.
    return listType >= 5 && listType <= 8 ? 0 : m_ShowThumbnails;
}

// ---- Page margins ----

void AppSettings::LoadPageMargin() {
    std::vector<std::uint8_t> bytes;
    // A value shorter than the four numbers counts as missing.
    if (GetProfileBinary(wxString(), "PageMargin", bytes) && bytes.size() >= 16) {
        // Four little-endian numbers at offsets 0, 4, 8 and 12. SavePageMargin() must keep this
        // order; bytes after the sixteenth are ignored.
        m_PageMargin.left = ReadInt32LE(&bytes[0]);
        m_PageMargin.top = ReadInt32LE(&bytes[4]);
        m_PageMargin.right = ReadInt32LE(&bytes[8]);
        m_PageMargin.bottom = ReadInt32LE(&bytes[12]);
    } else {
        // An inch has 1440 twips, so the default is 1.25 inches left and right and 1 inch at top
        // and bottom.
        m_PageMargin = MarginRect{1800, 1440, 1800, 1440};
    }
}

void AppSettings::SavePageMargin() {
    // Packed by hand rather than copied from MarginRect, so the stored format does not depend on
    // how the struct is laid out.
    std::uint8_t bytes[16];
    WriteInt32LE(&bytes[0], m_PageMargin.left);
    WriteInt32LE(&bytes[4], m_PageMargin.top);
    WriteInt32LE(&bytes[8], m_PageMargin.right);
    WriteInt32LE(&bytes[12], m_PageMargin.bottom);
    WriteProfileBinary(wxString(), "PageMargin", bytes, sizeof bytes);
}

// ---- The framework's profile ----

bool AppSettings::GetProfileBinary(const wxString& section, const wxString& entry,
                                   std::vector<std::uint8_t>& data) const {
    Key key;
    // Opened directly and not through OpenSettingsKey(), so a damaged file shows no message here
    // and simply counts as a failed read.
    if (key.Open(HKEY_CURRENT_USER, ProfileSectionPath(section), KEY_READ) != registry::ERROR_SUCCESS)
        return false;
    return key.QueryBinaryValue(entry, data) == registry::ERROR_SUCCESS;
}

bool AppSettings::WriteProfileBinary(const wxString& section, const wxString& entry, const void* data,
                                     size_t size) {
    Key key;
    if (key.Create(HKEY_CURRENT_USER, ProfileSectionPath(section)) != registry::ERROR_SUCCESS)
        return false;
    return key.SetBinaryValue(entry, data, size) == registry::ERROR_SUCCESS;
}

wxString AppSettings::GetProfileString(const wxString& section, const wxString& entry,
                                       const wxString& defaultValue) const {
    Key key;
    wxString value;
    if (key.Open(HKEY_CURRENT_USER, ProfileSectionPath(section), KEY_READ) != registry::ERROR_SUCCESS ||
        key.QueryStringValue(entry, value) != registry::ERROR_SUCCESS)
        return defaultValue;
    // A value that exists but is empty is returned as empty; the default stands in only for a
    // failed read.
    return value;
}

bool AppSettings::WriteProfileString(const wxString& section, const wxString& entry, const wxString& value) {
    Key key;
    if (key.Create(HKEY_CURRENT_USER, ProfileSectionPath(section)) != registry::ERROR_SUCCESS)
        return false;
    return key.SetStringValue(entry, value) == registry::ERROR_SUCCESS;
}

int AppSettings::GetProfileInt(const wxString& section, const wxString& entry, int defaultValue) const {
    Key key;
    std::int32_t value = 0;
    if (key.Open(HKEY_CURRENT_USER, ProfileSectionPath(section), KEY_READ) != registry::ERROR_SUCCESS ||
        key.QueryDWORDValue(entry, value) != registry::ERROR_SUCCESS)
        return defaultValue;
    return value;
}

bool AppSettings::WriteProfileInt(const wxString& section, const wxString& entry, int value) {
    Key key;
    if (key.Create(HKEY_CURRENT_USER, ProfileSectionPath(section)) != registry::ERROR_SUCCESS)
        return false;
    return key.SetDWORDValue(entry, static_cast<std::uint32_t>(value)) == registry::ERROR_SUCCESS;
}

bool AppSettings::HasUserAccountsMark() const {
    // A missing value, a profile that cannot be read and a stored 0 all give false.
    return GetProfileInt(wxString(), kUserAccountsEntry, 0) != 0;
}

bool AppSettings::SetUserAccountsMark(bool accounts) {
    if (accounts)
        return WriteProfileInt(wxString(), kUserAccountsEntry, 1);
    // Clearing deletes the value instead of storing 0, and opens the key without creating it, so
    // clearing an absent mark leaves no new key behind.
    Key key;
    const long opened = key.Open(HKEY_CURRENT_USER, GetProfileKeyPath(), KEY_WRITE);
    // No profile key means no mark, which is the state asked for. Other failures return false
    // because the mark may still be set.
    if (opened == registry::ERROR_FILE_NOT_FOUND)
        return true;
    if (opened != registry::ERROR_SUCCESS)
        return false;
    const long deleted = key.DeleteValue(kUserAccountsEntry);
    return deleted == registry::ERROR_SUCCESS || deleted == registry::ERROR_FILE_NOT_FOUND;
}

std::vector<wxString> AppSettings::GetRecentFiles() const {
    std::vector<wxString> files;
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const wxString file = GetProfileString(kRecentFileSection, wxString::Format("File%d", i));
        // Gaps are closed up: with only File2 and File4 stored, the result has two entries.
        if (!file.empty())
            files.push_back(file);
    }
    return files;
}

void AppSettings::AddToRecentFileList(const wxString& path) {
    std::vector<wxString> files = GetRecentFiles();
    // Removing the path before inserting it moves a known file to the front instead of listing it
    // twice. From A, B, C, D, adding C gives C, A, B, D, and adding E gives E, A, B, C. The
    // comparison is exact, so two spellings of one file are two entries.
    files.erase(
        std::remove_if(files.begin(), files.end(), [&](const wxString& file) { return file == path; }),
        files.end());
    files.insert(files.begin(), path);
    if (files.size() > static_cast<size_t>(kRecentFileCount))
        files.resize(kRecentFileCount);
    Key key;
    if (key.Create(HKEY_CURRENT_USER, ProfileSectionPath(kRecentFileSection)) != registry::ERROR_SUCCESS)
        return;
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const wxString entry = wxString::Format("File%d", i);
        // Values past the end are deleted because closed gaps can leave old ones. With A in File2
        // and B in File4, adding C writes C, A, B; a File4 left in place would list B twice.
        if (static_cast<size_t>(i) <= files.size())
            key.SetStringValue(entry, files[i - 1]);
        else
            key.DeleteValue(entry);
    }
}

void AppSettings::DeleteDialogPlacements() {
    Key key;
    if (key.Open(HKEY_CURRENT_USER, GetProfileKeyPath(), KEY_ALL_ACCESS) != registry::ERROR_SUCCESS)
        return;
    // Only the subkeys named in kDialogPlacementKeys go, and the rest of the profile stays. A new
    // dialog that stores its placement must be added to that list.
    for (const char* subkey : kDialogPlacementKeys)
        key.RecurseDeleteKey(subkey);
}
