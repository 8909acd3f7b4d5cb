#pragma once
// The data file's part of the application object (document/app/CollectApp.h): the open data file, its
// check, upgrade, start-up repairs and compaction, the special locations, the field captions,
// the report path's connection and the report of database errors. Its members are defined in
// the data/datafile/ files named in each group's heading. The part also holds the slot of the document
// (data/datafile/views/AppDocumentSlot.h), which the code handed the part reaches the windows through.
#include "data/datafile/views/AppDocumentSlot.h"
#include "platform/dao/DaoErrorReporter.h"
#include "platform/dao/DaoWorkspace.h"

#include <wx/string.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class CAppCore;
class CADOConnection;
class CADODatabase;
class CDaoDatabase;
class CDaoException;
class CFileUseLock;
class ILocationList;
class ISplashScreen;
struct CFieldName;
namespace jet {
class BackgroundQuickCheck;
}

class CDataFileApp : public IDaoErrorReporter, public CAppDocumentSlot {
public:
    // The data file's settings, folders and messages are the core's; the start-up repairs
    // give the location rows they make a node in `locations`. Made and ended where the caption
    // rows are a complete type (data/datafile/DataFileApp.cpp).
    CDataFileApp(CAppCore& core, ILocationList& locations);
    ~CDataFileApp();
    CDataFileApp(const CDataFileApp&) = delete;
    CDataFileApp& operator=(const CDataFileApp&) = delete;

public:
    // ---- Database error reporting (data/datafile/DaoErrorReport.cpp) ----
    // Shows a DAO error as "<description> (<number>)" with the main window disabled, then has
    // the active item list read again. An exception without an error record shows its own
    // text. Never throws; the caller keeps the exception. The assembled application attaches
    // this part as its reporter of data-file errors too.
    void ReportDaoError(const CDaoException* e) override;
    // The text after the first "WHERE " of `sql` without its statement-ending semicolons
    // (data/datafile/ExtractWhere.cpp).
    static wxString ExtractWhereClause(const wxString& sql);

public:
    // ---- Opening, checking and compacting the data file (data/datafile/...) ----
    // Opening (data/datafile/DataFileOpen.cpp). OpenDataFile answers true when the data file is open and
    // has passed the schema check (and the upgrade when it was behind); false when it is not
    // open, the user having been told why or having cancelled. createDatabaseObject is true
    // only at start-up.
    bool OpenDataFile(bool createDatabaseObject);
    // Closes the data file; with deleteObject the database object goes too.
    bool CloseDatabase(bool deleteObject);
    // Whether the open data file may only be read (the file or its folder may not be written):
    // the open said so once, and nothing at start-up tries to write into it.
    bool IsDataFileReadOnly() const { return m_bDataFileReadOnly; }
    // Takes the closed data file `path` for a replacement (a compaction into its own folder, a
    // restore): `mark` holds it exclusively until the new file is in place, so that no program
    // opens it meanwhile. Throws CDaoException 3045 naming the file when another program has it
    // open (its later saves would go into the old file).
    void TakeDataFileForReplacement(const wxString& path, CFileUseLock& mark);
    CDaoDatabase* GetDatabase() const { return m_pDatabase.get(); }
    // The core whose settings, folders and messages the data file uses.
    CAppCore& Core() const { return m_core; }
    // Table helpers. Names compare exactly (case-sensitive); the flag is not used.
    bool TableExists(const wxString& name, int flag, CDaoDatabase* database);
    bool DataFileHasTable(const wxString& name);
    bool RenameTable(const wxString& oldName, const wxString& newName);
    bool CountAssets(long& count);
    // The password last typed at the password prompt; kept in memory only.
    void SetDataFilePassword(const wxString& password) { m_strDataFilePassword = password; }
    const wxString& GetDataFilePassword() const { return m_strDataFilePassword; }
    // The login name of the user, read at every open.
    const wxString& GetWindowsUserName() const { return m_strWindowsUserName; }
    // Makes a new data file at `path` with every table of a current file (never over an
    // existing file); the application's database object is left closed. False after telling
    // the user why.
    bool CreateDataFile(const wxString& path);
    // The splash of the start, which the opening takes down before a prompt or a message
    // (start-up lends it for the run; null: none).
    void SetSplashScreen(ISplashScreen* splash) { m_pSplash = splash; }

    // Schema check and upgrade (data/datafile/SchemaUpgrade.cpp). CheckSchema answers true when the
    // file needs the upgrade.
    bool CheckSchema();
    bool UpgradeSchema();
    // Makes the indexes of the schema's list that the file lacks (a current file skips the
    // upgrade, so an index added to the list later reaches it here).
    void AddMissingIndexes();
    bool AddFieldNameRow();
    bool EnsureLabelAndStatusColumns();

    // Start-up data repairs (data/datafile/StartupRepairs.cpp).
    bool RenumberFieldNames();
    bool FixEmptyAssetNumbers();
    bool FixLifeInYears();
    // Makes the deleted-items location (Type 666) when the file has none, and records its ID.
    bool EnsureDeletedItemsLocation();
    bool EnsureDisposedLocation();
    bool EnsureNoLocationLocation();
    bool RepairItemLocations();
    bool MoveOrphanedRecords(bool showMessages);
    long GetDisposedLocationID() const { return m_lDisposedLocationID; }
    long GetNoLocationID() const { return m_lNoLocationID; }
    // The ID of the deleted-items location (Type 666), which EnsureDeletedItemsLocation and the
    // location manager (when it fills the Locations tree) record; 0 until then.
    long GetDeletedItemsLocationID() const { return m_lDeletedItemsLocationID; }
    void SetDeletedItemsLocationID(long id) { m_lDeletedItemsLocationID = id; }
    // The location manager records the other two special locations the same way.
    void SetDisposedLocationID(long id) { m_lDisposedLocationID = id; }
    void SetNoLocationID(long id) { m_lNoLocationID = id; }

    // Compaction and repair (data/datafile/Compaction.cpp); the launch counter is with the settings.
    bool CompactDataFile(const wxString& targetFolder, bool noReopen, bool reloadDocument);
    bool RepairDataFile();
    bool IsCompacting() const { return m_bIsCompacting; }
    // After an operation met 3049: runs the quick check on the open file and, when it finds
    // damage, offers the repair (once per open file). A repair the user accepts runs at the
    // next RunRequestedRepair, when no operation holds records of the file.
    void OfferRepairOfDamagedFile();
    // Whether the check of the open file's pages still runs beside the session (a file too large
    // to be checked at its open that was not closed cleanly as it is now).
    bool IsCheckingInBackground() const;
    // Once that check has found damage: offers the repair, as OfferRepairOfDamagedFile does
    // (once per open file). Answers whether it asked. The main window calls it when it is idle.
    bool OfferRepairFoundInBackground();
    // After a repair: tells the user, once, how many records of which tables could not be
    // recovered and where the damaged file was kept; nothing when no record was lost.
    void TellLostRows(const CDaoRepairReport& report);
    // Runs the repair the user accepted; answers whether one ran. Start-up calls it after its
    // data steps, the main window when it is idle.
    bool RunRequestedRepair();

    // Field captions (data/datafile/FieldCaptions.cpp). The load answers false after a reported error,
    // keeping the rows read so far.
    bool LoadFieldCaptions();
    // The caption of a field: the user's name for it, the built-in name of a built-in row
    // ("Dept." shows as "Department"), else the string-table caption with every blank removed,
    // or with `renamedOnly` an empty text. The answer is also put into `result`.
    wxString GetFieldCaption(wxString& result, long captionId, bool renamedOnly = false) const;
    // The loaded rows in the order the load read them (core/app/FieldName.h).
    const std::vector<CFieldName>& GetFieldCaptionList() const { return m_fieldCaptions; }
    // The item field code of a caption ID; an ID not in the map is added with 0.
    long GetItemFieldIndex(long fieldNamesID);

    // The report path's ADO connection (data/datafile/AdoConnection.cpp). Each open with `create` makes a
    // new connection object, which the accessors answer from then on; the earlier ones stay
    // alive (a report thread may still read through one) until the application goes.
    bool OpenAdoConnection(bool create);
    CADODatabase* GetAdoDatabase() const;
    // The connection of the current ADO database; empty when there is none or it is closed.
    std::shared_ptr<CADOConnection> GetAdoConnection() const;
    // The connection text of the data file: the provider, the data folder and "ASSETS.MDB".
    wxString BuildAdoConnectionString() const;

private:
    // Runs one statement of the Jet dialect as a temporary query definition, executed with
    // dbSeeChanges.
    void RunTemporaryQuery(const wxString& sql);
    // Reopens the data file after a failed compaction or repair, telling the user when that fails.
    void ReopenAfterFailure();
    // The compaction whose target is the data file itself (data/datafile/Compaction.cpp).
    bool CompactIntoItself(const wxString& source, const wxString& keptCopy, const wxString& password,
                           bool noReopen);

    // Asks whether to repair the open file, which a check found damaged; a Yes is run by the
    // next RunRequestedRepair.
    void AskToRepairDamagedFile();
    // Takes the splash down, when there is one, before a prompt or a message.
    void HideSplashScreen();

    CAppCore& m_core;
    ILocationList& m_locations;
    ISplashScreen* m_pSplash = nullptr;
    // Shared so that the owner's destructor needs no complete type; only this object holds it.
    std::shared_ptr<CDaoDatabase> m_pDatabase;
    // The mark on the open data file that tells other programs it is in use.
    std::shared_ptr<CFileUseLock> m_pUseMark;
    // The check of a large file's pages that runs beside the session; null when none runs.
    std::unique_ptr<jet::BackgroundQuickCheck> m_pBackgroundCheck;
    wxString m_strDataFilePassword;
    wxString m_strWindowsUserName;
    long m_lDisposedLocationID = 0;
    long m_lNoLocationID = 0;
    bool m_bIsCompacting = false;
    bool m_bDataFileReadOnly = false;
    long m_lDeletedItemsLocationID = 0;
    bool m_bRepairOffered = false;
    bool m_bRepairRequested = false;
    std::vector<CFieldName> m_fieldCaptions;
    std::map<long, long> m_itemFieldIndexByCaption;
    mutable std::mutex m_adoMutex;
    std::vector<std::shared_ptr<CADODatabase>> m_adoDatabases;
};

// The running application object's data-file part; null without an application object.
CDataFileApp* AfxGetDataFileApp();
