#pragma once
// The merge of another data file of the program into the open one: its items with their
// notebook entries, attachments and pictures are added as new rows, its lookup rows are found
// in the open file by name (employees by number, vehicles by VIN) or added, and every key of a
// merged row is pointed from the other file's IDs to the open file's.
//
// The whole merge runs in one transaction on the open data file, so a failure or a killed
// program leaves it as it was; the other file is opened read-only. Old and new IDs are kept in
// temporary mapping tables and every key column is rewritten by one statement per table, so no
// row is rewritten twice whatever the chain of changed IDs. The files merged into a data file
// are recorded in it, so the same file is never merged into it twice.
#include <functional>
#include <memory>
#include <wx/string.h>

class CAppCore;
class CDataFileApp;
class CItemApp;
namespace ui {
class IProgress;
}

// The merge of another data file of the program into the open one, as the drop folder's scan
// and File > Import call it.
class IDataFileMerge {
public:
    virtual ~IDataFileMerge() = default;
    // Merges the file into the open data file; true when it was merged whole.
    virtual bool MergeDataFile(const wxString& path) = 0;
    // File > Import's call for a file whose name ends in "assets.mdb": merged without a backup,
    // field captions, company record or pictures. True when merged (the caller reloads).
    virtual bool ImportDataFile(const wxString& path, bool fromImportCommand) { return false; }
};

namespace merge {

// Asks for the password of a protected data file; false when the user cancelled.
using PasswordPrompt = std::function<bool(const wxString& file, wxString& password)>;
// Makes the progress window of a merge (caption "Stowly Import"); null runs without one.
using ProgressFactory = std::function<std::unique_ptr<ui::IProgress>()>;
// Backs the open data file up before a merge from the drop folder, asking for no file and
// reloading the lists after; true when the backup was written.
using BackupBeforeMerge = std::function<bool()>;

// The setting that holds the password tried first on a protected file, and its default.
inline constexpr const char* kMergePasswordEntry = "MergePassword";
inline constexpr const char* kDefaultMergePassword = "&%&%&%&";

// The outcome of the driver.
enum class MergeResult {
    Merged,        // the other file's rows are in the open file
    AlreadyMerged, // the open file records this very file as merged before: nothing done
    Failed,        // the open file is as it was before; the reason has been shown
};

class CDataFileMerge : public IDataFileMerge {
public:
    // Takes the parts of the assembled application object that the merge works with, and the
    // backup it makes first (none: no merge from the drop folder goes ahead).
    template <class App>
    CDataFileMerge(App& app, BackupBeforeMerge backup) : CDataFileMerge(app, app, app, std::move(backup)) {}
    CDataFileMerge(CAppCore& core, CDataFileApp& dataFile, CItemApp& items, BackupBeforeMerge backup);

    // The drop folder's call: the name check, the local backup, the merge with field captions,
    // company record and pictures. True when the file may be removed from the folder (merged
    // now, or recorded as merged before).
    bool MergeDataFile(const wxString& path) override;

    // The entry: a file whose upper-cased path does not contain "ASSETS.MDB" is not merged.
    // Unless `fromImportCommand`, the open file is backed up first ("Backup Failed, aborting
    // Import" when that fails). File > Import calls it with `fromImportCommand` set: no backup,
    // no field captions, company record or pictures.
    bool ImportDataFile(const wxString& path, bool fromImportCommand) override;

    // The driver on its own (no name check, no backup).
    MergeResult Merge(const wxString& path, bool fromImportCommand);

    void SetPasswordPrompt(PasswordPrompt prompt) { m_askPassword = std::move(prompt); }
    void SetProgressFactory(ProgressFactory factory) { m_makeProgress = std::move(factory); }

private:
    CAppCore& m_core;
    CDataFileApp& m_dataFile;
    CItemApp& m_items;
    BackupBeforeMerge m_backUp;
    PasswordPrompt m_askPassword;
    ProgressFactory m_makeProgress;
};

} // namespace merge
