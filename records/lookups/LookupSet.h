#pragma once
// CLookupSet: the common shape of the record sets over the lookup tables (customers, dealers,
// insurers, manufacturers, sets, employees and the others). Each derived set names its table,
// key column and picture prefix; the base gives the operations every lookup set shares: the
// default SQL and list SELECT of the table, the picture file names, the report sort map, the
// list comparison, the delete of listed rows, and the helpers of the opens by key and by name.
//
// Failures: a database error inside an operation is handed to the application's reporter and
// the operation answers false (or 0 as a key); an allocation failure shows the framework's
// out-of-memory box with the same answer.
#include "data/datafile/DisplayRecord.h"
#include "data/datafile/RecordKinds.h"
#include "platform/dao/DaoException.h"

#include <vector>
#include <wx/string.h>

class CLookupSet : public CDisplayRecord {
public:
    // The question asked before rows that no item uses are deleted.
    static constexpr unsigned int IDS_DELETE_UNUSED_QUESTION = 287;
    // The text of a field code that a set does not know.
    static constexpr const char* kUnknownFieldText = "NYI";

    explicit CLookupSet(CDaoDatabase* database);
    ~CLookupSet() override;

    // ---- What a derived set names ----
    virtual wxString GetTableName() const = 0;
    virtual wxString GetKeyColumn() const = 0;
    virtual wxString GetPicturePrefix() const = 0;

    // ---- Operations shared by the family ----
    // "[Table]".
    wxString GetDefaultSQL() override;
    // "SELECT * FROM Table"; the arguments do not change it.
    wxString GetSelectSQL(bool flag = false) override;
    // Tab-separated report sort keys to an ORDER BY column list without the keywords: each key
    // the set knows adds its columns, joined by ", "; unknown keys add nothing.
    wxString BuildOrderBy(const wxString& sortKeys) override;
    // Compares the field of this row with the same field of `other` as texts without regard to
    // case. Direction 1 ascending, 0 (a list without a sort order) ascending, any other
    // descending: the caller passes the order of the list it sorts. A field
    // the set does not compare, or a record of another class, gives 0 (no order), so that a
    // sort over the comparison stays well defined.
    int CompareField(CDisplayRecord& other, FieldCode code, int direction) override;
    // Deletes the rows of a comma-separated key list (see DeleteUnusedStatement). Answers false
    // when the user declines the question, the list is not a list of keys, or the database fails.
    bool DeleteUnused(const wxString& idList) override;
    // The pictures folder, the prefix, the key, "(", n and ").jpg".
    wxString GetImagePath(int pictureNumber) override;

    // ---- Helpers shared with the application's lookups ----
    // The keys of a comma-separated list ("1, 2,3"); false for an empty list or one with
    // anything but whole numbers in it, so that no other text reaches the SQL.
    static bool ParseKeyList(const wxString& idList, std::vector<long>& keys);
    // The pictures folder with a trailing separator: the ImagesDirectory setting, or the
    // "AssetImages" folder of the program's documents folder.
    static wxString GetPicturesFolder();
    // The locations whose items the delete of unused rows counts apart; 0 when unknown.
    static long DeletedItemsLocationID();
    static long DisposedLocationID();

protected:
    // The columns a report sort key contributes, or an empty text for a key the set does not know.
    virtual wxString SortKeyColumns(const wxString& key) const;
    // True for a field code that CompareField compares through GetFieldText.
    virtual bool IsComparableField(FieldCode code) const;
    // Whether the delete of listed rows asks string 287 first.
    virtual bool AsksBeforeDeletingUnused() const;
    // Whether the busy cursor shows while that delete runs.
    virtual bool ShowsWaitCursorWhileDeleting() const { return false; }
    // The DELETE statement of the listed keys, which it names as the operand of "In": a
    // subquery of the temporary table that holds them, so the statement keeps its size however
    // many rows are listed.
    virtual wxString DeleteUnusedStatement(const wxString& listedKeys) = 0;
    // A direction of CompareField as +1 or -1.
    static int DirectionSign(int direction);

    // "[Key] = id".
    wxString KeyCriterion(long id) const;
    // Seeks the first row of the open set with that key; true when it is current.
    bool FindKey(long id);
    // The condition that keeps listed rows to which an item refers through `assetsColumn`:
    // " AND <column> NOT IN (items outside the deleted-items location)" and the same for the
    // disposed-assets location. Null references are left out of the sub-selects, as a single
    // Null there would make the condition false for every row.
    static wxString NotReferencedByItems(const wxString& column, const wxString& assetsColumn);
    // Runs one data-changing statement as a temporary query definition, executed with dbSeeChanges.
    void RunStatement(const wxString& sql);
    // Closes the set when it is open, swallowing a failure of the close itself.
    void CloseQuietly();
    // Opens the editor of the set's kind (data/datafile/RecordKinds.h) on the current row; after the
    // user saved, the windows are told (data/datafile/views/DataViews.h): `shownAfterSave` becomes the record
    // shown, or with none the current record is shown again.
    void RunKindEditor(const RecordEditorRequest& request, CDisplayRecord* shownAfterSave);
};

// The text of a key as the SQL of the lookup sets writes it.
wxString LookupKeyText(long id);
// "SELECT * FROM Table", the list SELECT of a lookup table.
wxString LookupListSelect(const wxString& table);
// Picture n of a lookup row: the pictures folder, the prefix, the key, "(", n and ").jpg".
wxString LookupImagePath(const wxString& picturePrefix, long id, int pictureNumber);
