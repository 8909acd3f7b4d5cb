#pragma once
// The lookup records' part of the application object (document/app/CollectApp.h): names by key, the
// cached value lists, get-or-create by name, record copies, combo fillers, reference-checked
// deletes, notebook entry types and the company record. Its members are defined in the
// records/lookups files named in each group's heading.
#include "records/lookups/NodeLookups.h"

#include <memory>
#include <wx/arrstr.h>
#include <wx/string.h>

class CAppCore;
class CDataFileApp;
class CCompanyInfo;
class CCompanySet;
class ICategoryTree;
class ILookupItems;
class ILookupCombo;
class IRecordRowList;
class IRoomTreeSelection;
struct LookupCaches;

class CLookupApp : public INodeLookups {
public:
    CLookupApp(CAppCore& core, CDataFileApp& dataFile, ILookupItems& items)
        : m_core(core), m_dataFile(dataFile), m_items(items) {}
    CLookupApp(const CLookupApp&) = delete;
    CLookupApp& operator=(const CLookupApp&) = delete;

public:
    // ---- Lookup records (records/lookups/...) ----
    // Looks an employee up by number (records/lookups/EmployeesSet.cpp): the first employee
    // with exactly that number gives its ID and display name; no employee gives the ID 0 and
    // leaves the name. An empty number, or a database error, leaves both outputs as they were.
    void FindEmployeeByNumber(const wxString& number, long& employeeId, wxString& name);

    // ---- Lookup names and maps (records/lookups/...) ----
    // Names and field texts by key (records/lookups/AppNamesById.cpp), one query each on the
    // data file. A key without a row gives an empty text or false with no message; a database
    // error is reported and gives the same. The BOOL forms change `text` only when they answer
    // true; the category, location and room-location names and the field texts answer the key
    // 0 without a query.
    wxString GetVehicleTitle(long vehicleId);
    wxString GetEmployeeName(long employeeId);
    wxString GetCustomerName(long customerId);
    wxString GetDealerName(long dealerId);
    wxString GetInsurerName(long insurerId);
    wxString GetManufacturerName(long manufacturerId);
    wxString GetRoomName(long roomId) override;
    wxString GetSetName(long nameId);
    bool GetCategoryName(long categoryId, wxString& text);
    bool GetLocationName(long locationId, wxString& text) override;
    bool GetRoomLocationName(long roomId, wxString& text) override;
    wxString GetVehicleFieldText(long vehicleId, const wxString& column);
    wxString GetEmployeeFieldText(long employeeId, const wxString& column);
    wxString GetCustomerFieldText(long customerId, const wxString& column);
    // Stores a text into one column of an employee row (the import's employee number or e-mail).
    void GetEmployeeFieldForImport(long employeeId, const wxString& column, const wxString& value);

    // A category's texts and depreciation defaults (records/lookups/CategoriesSet.cpp). False
    // when no category has the key (the outputs stay); a Null method or life leaves its output.
    bool GetCategoryFields(long categoryId, wxString& name, wxString& description, wxString& numberOrCode,
                           long& depMethod, long& lifeInYears);
    // Gives every item of the category that depreciation method and life.
    bool ApplyCategoryDepreciation(long categoryId, long depMethod, long lifeInYears);

    // The company whose rows new locations are stamped with (CompanyClientID); 0 until the
    // company record sets it.
    long GetCurrentCompanyID() const { return m_lCurrentCompanyID; }
    void SetCurrentCompanyID(long id) { m_lCurrentCompanyID = id; }

    // The item part as the lookups reach it: its picture folder, asset prefix, picture files
    // and item records.
    ILookupItems& GetLookupItems() const { return m_items; }
    // The core and the data file the lookups work with.
    CAppCore& Core() const { return m_core; }
    CDataFileApp& DataFile() const { return m_dataFile; }

private:
    CAppCore& m_core;
    CDataFileApp& m_dataFile;
    ILookupItems& m_items;
    long m_lCurrentCompanyID = 0;

public:
    // ---- Lookup helpers (records/lookups/...) ----
    // The helpers' state (records/lookups/LookupCaches.h), made on first use. The window layer
    // registers its Categories tree and location nodes there.
    struct LookupCaches& GetLookupCaches() override;

    // Category tree loading (records/lookups/CategoryTreeLoader.cpp): one node per category,
    // mapped by its ID; false after a reported failure to read the table.
    bool LoadCategoryTree(class ICategoryTree& tree);

    // Attachment rows (records/lookups/AttachmentRows.cpp). Texts are stored as given.
    // One row per non-empty path, described by the file's name and extension.
    bool AddDroppedFilesAsAttachments(const wxArrayString& paths, long parentId, long ownerType);
    bool InsertAttachment(const wxString& description, const wxString& path, const wxString& notes,
                          long parentId, long ownerType);
    bool InsertAttachment(long parentId, const wxString& description, const wxString& path,
                          const wxString& notes, long ownerType);
    bool InsertAttachment(long parentId, const wxString& path, const wxString& description, long ownerType,
                          const wxString& notes);
    bool DeleteAttachmentsOfParent(long parentId, long ownerType);
    // The item's files and web links.
    bool DeleteItemAttachments(long itemId);
    // A web link of the item being edited, stored under the new-record parent until the item is
    // saved; the new row's key goes to `newId`. False without an item and after a failure.
    bool AddLinkAttachment(const wxString& description, const wxString& url, class CDisplayRecord* item,
                           long& newId);
    bool AddLinkAttachmentToParent(const wxString& description, const wxString& url, long parentId,
                                   long& newId);

    // Cached value lists (records/lookups/CachedLists.cpp). The loaders rebuild a list from the
    // data file and answer false after a reported failure.
    bool LoadSectionList();
    bool LoadCategoryList();
    bool LoadEmployeeList();
    bool LoadVehicleList();
    bool LoadStatusList();
    bool LoadConditionList();
    bool LoadAssignedToList();
    // Status and section: appended unless empty or already listed (letter case aside).
    void AddStatusIfMissing(const wxString& text);
    void AddSectionIfMissing(const wxString& text);
    // Condition and Assigned To: appended unless empty.
    void AddConditionString(const wxString& text);
    void AddAssignedToString(const wxString& text);
    wxArrayString& GetStatusList();
    wxArrayString& GetSectionList();
    // Appends the company's statuses that `list` lacks; an empty company list first becomes the
    // built-in default list for the rest of the run.
    int SplitCompanyStatusList(wxArrayString& list);
    // The company record's ";"-separated status list; the company record sets it when loaded.
    void SetCompanyStatusStrings(const wxString& statuses);
    const wxString& GetCompanyStatusStrings();

    // Get-or-create by name (records/lookups/LookupGetOrCreate.cpp). True with the row's key in
    // `id` when a row of that name was found (letter case aside) or added; false for an empty
    // name or after a reported failure, `id` then as it was.
    bool GetOrCreateSetID(const wxString& name, long& id);
    bool GetOrCreateLocationID(const wxString& name, long& id, const wxString& numberOrCode,
                               const wxString& barcode, const wxString& notes);
    bool GetOrCreateRoomID(const wxString& name, long& id, long locationId, bool importMark) override;
    bool GetOrCreateCustomerID(const wxString& name, long& id);
    bool GetOrCreateDisposalMethodID(const wxString& name, long& id);
    bool GetOrCreateDealerID(const wxString& name, long& id);
    bool GetOrCreateEmployeeID(const wxString& name, long& id);
    bool GetOrCreateInsurerID(const wxString& name, long& id);
    bool GetOrCreateManufacturerID(const wxString& name, long& id);
    bool GetOrCreateCategory(const wxString& name, const wxString& description, long& id,
                             const wxString& numberOrCode, long lifeInYears, long depMethod, bool addToTree);
    bool GetOrCreateCategoryID(const wxString& name, long& id);

    // Record copies (records/lookups/RecordCopies.cpp): a new row with the source's values and a
    // key of its own in `id`; employees and vehicles also get the source's pictures 1 to 4.
    bool AddSetRecord(class CSetsSet& source, long& id);
    bool AddCustomerRecord(class CCustomersSet& source, long& id);
    bool AddDealerRecord(class CDealersSet& source, long& id);
    bool AddManufacturerRecord(class CManufacturersSet& source, long& id);
    bool AddInsurerRecord(class CInsurersSet& source, long& id);
    bool InsertEmployeeRecord(class CEmployeesSet& source, long& id);
    bool AddVehicleRecord(class CVehicleSet& source, long& id);

    // Combo fillers (records/lookups/ComboFillers.cpp): 1, or 0 after a reported failure.
    int FillEmployeeCombo(class ILookupCombo& combo, bool withContact);
    int FillCustomerCombo(ILookupCombo& combo);
    int FillDealerComboEx(ILookupCombo& combo);
    int FillInsurerCombo(ILookupCombo& combo);
    int FillManufacturerCombo(ILookupCombo& combo);
    int FillDealerCombo(ILookupCombo& combo);
    int FillCustomerComboUnsorted(ILookupCombo& combo);
    int FillSetCombo(ILookupCombo& combo);
    int FillDisposalMethodCombo(ILookupCombo& combo, long selectedId);
    // locationId -1: every room; 0: the rooms without a location.
    int FillRoomCombo(ILookupCombo& combo, long locationId, bool withUnassigned);
    // The rooms of the location selected in a navigation tree; 0 when nothing is selected.
    int FillRoomComboForTreeNode(ILookupCombo& combo, const class IRoomTreeSelection& tree,
                                 bool withUnassigned);
    int FillUnusedCategoryList(ILookupCombo& list);
    int FillCompanyList(ILookupCombo& list);
    int FillVehicleTypeCombo(ILookupCombo& combo);
    int FillSectionCombo(ILookupCombo& combo);
    int FillStatusCombo(ILookupCombo& combo);
    int FillAssignedToCombo(ILookupCombo& combo);
    int FillCategoryCombo(ILookupCombo& combo);
    int FillEmployeeComboFromList(ILookupCombo& combo, long excludedId, long selectedId);
    int FillVehicleCombo(ILookupCombo& combo, long excludedId, long selectedId);
    int FillLocationCombo(ILookupCombo& combo);
    int FillLocationComboSelected(ILookupCombo& combo);
    long GetComboSelData(const ILookupCombo& combo);
    // Find-or-add from a combo's text: the listed entry's key, else the key of the row found or
    // made by name; -1 for an empty text or a failure. Where noted the text is changed.
    long FindOrAddInsurerFromCombo(const wxString& text, ILookupCombo& combo);
    // Rooms, locations and categories: a text ending in " {code}" comes back without it.
    long FindOrAddRoomFromCombo(wxString& text, ILookupCombo& combo, long locationId);
    long FindOrAddLocationFromCombo(wxString& text, ILookupCombo& combo, bool select);
    long FindOrAddCategoryFromCombo(wxString& text, ILookupCombo& combo);
    long FindOrAddDisposalMethodFromCombo(const wxString& text, ILookupCombo& combo);
    long FindOrAddDealerFromCombo(const wxString& text, ILookupCombo& combo);
    // The text loses every apostrophe first.
    long FindOrAddManufacturerFromCombo(wxString& text, ILookupCombo& combo);
    long FindOrAddCustomerFromCombo(const wxString& text, ILookupCombo& combo);
    long FindOrAddEmployeeFromCombo(const wxString& text, ILookupCombo& combo);
    long FindOrAddSetFromCombo(const wxString& text, ILookupCombo& combo);
    // A typed text that the combo does not list goes into the cached list.
    void AddStatusIfNew(const wxString& text, const ILookupCombo& combo);
    void AddConditionIfNew(const wxString& text, const ILookupCombo& combo);
    void AddSectionIfNew(const wxString& text, const ILookupCombo& combo);
    void AddAssignedToIfNew(const wxString& text, const ILookupCombo& combo);

    // Reference-checked deletes (records/lookups/ReferenceCheckedDeletes.cpp): the row goes
    // only when no item refers to it and the user confirms; true when it was deleted.
    bool DeleteDealerIfUnused(long id, const wxString& caption) override;
    bool DeleteCustomerIfUnused(long id, const wxString& caption) override;
    bool DeleteManufacturerIfUnused(long id, const wxString& caption) override;
    bool DeleteInsurerIfUnused(long id, const wxString& caption) override;
    bool DeleteSetIfUnused(long id, const wxString& caption) override;
    bool DeleteEmployeeIfUnused(long id, const wxString& caption) override;
    bool DeleteVehicleIfUnused(long id, const wxString& caption) override;
    // Deletes a location with its items and their notebook entries, attachments, depreciation
    // rows and picture files, in one transaction, after the user confirmed the number of items.
    bool DeleteLocationAndAssets(long locationId, const wxString& caption) override;

    // Lookup maintenance (records/lookups/LookupMaintenance.cpp). Each delete runs in one
    // transaction: after a reported failure nothing of it stays.
    bool DeleteRoom(long locationId, long roomId) override;
    bool DeleteCategory(long categoryId) override;
    bool DeleteRoomByID(long roomId);
    bool FillNotebookList(long parentId, class IRecordRowList& list, long parentKind);
    bool FillAttachmentsList(long parentId, IRecordRowList& list, long ownerType);

    // Notebook entry types (records/lookups/NotebookTypeLists.cpp): the types stored in the
    // data file, then the missing defaults; the adders append a type not yet listed.
    bool LoadNotebookTypes();
    bool LoadVehicleNotebookTypes();
    bool LoadLocationNotebookTypes();
    bool LoadKind4NotebookTypes();
    void AddAssetNotebookType(const wxString& type);
    void AddVehicleNotebookType(const wxString& type);
    void AddLocationNotebookType(const wxString& type);
    void AddKind4NotebookType(const wxString& type);
    int FillAssetNotebookTypeCombo(ILookupCombo& combo);
    int FillVehicleNotebookTypeCombo(ILookupCombo& combo);
    int FillLocationNotebookTypeCombo(ILookupCombo& combo);
    int FillKind4NotebookTypeCombo(ILookupCombo& combo);

private:
    // Shared so that the owner's destructor needs no complete type.
    std::shared_ptr<struct LookupCaches> m_pLookupCaches;

public:
    // ---- The company record (records/lookups/CompanySet.cpp) ----
    // The in-memory company record, made on first use; empty texts and zero numbers until
    // CCompanyInfo::Load fills it at start-up.
    class CCompanyInfo* GetCompanyInfo();
    // Copies the set's current row into the company record (and the settings made from it).
    void SetCompanyInfo(class CCompanySet* set);
    // Writes the in-memory status list into StatusStrings of every CompanyInfo row; a database
    // error is reported.
    void SaveStatusStrings();

private:
    // Shared so that the owner's destructor needs no complete type.
    std::shared_ptr<class CCompanyInfo> m_pCompanyInfo;
};

// The running application object's lookup part; null without an application object.
CLookupApp* AfxGetLookupApp();
