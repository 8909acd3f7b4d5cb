#pragma once
// CHeaderMgr: the column manager. For every list of the program, selected by its list type (a
// small number that a navigation node carries as its kind and that dialogs pass as a constant),
// it holds the ordered columns with their widths and sort state, puts them into list controls,
// answers the sort column and the ORDER BY text of a list, stores dragged widths and moved
// columns, fills and stores the field pickers and keeps the layouts in the column-settings file
// "Headers.QJV" between runs.
//
// The master column table holds one definition per column id, the lookup column table the
// address and contact columns; both own their definitions. A list's array only refers to
// definitions: the master's own (shared: one width and sort state for every list holding them)
// or copies, which the manager keeps for its whole life. Emptying an array frees nothing.
//
// The operations are spread over files by concern: construction and the master table
// (MasterColumns.cpp), the default sets (DefaultColumnSets.cpp), list controls, sorting and
// look-ups (HeaderMgr.cpp), the settings file (ColumnSettingsFile.cpp), report variable names
// (ReportVariableNames.cpp) and the pickers (ColumnPickers.cpp).
#include "domain/columns/ColumnControls.h"
#include "domain/columns/ColumnInfo.h"
#include "platform/archive/Archive.h"

#include <map>
#include <memory>
#include <vector>
#include <wx/string.h>

class CDisplayRecord;

using ColumnArray = std::vector<CColumnInfo*>;

class CHeaderMgr : public archive::Serializable {
public:
    static constexpr std::uint16_t kSchema = 0x10;
    // The column id of the "Image" column, which no definition has.
    static constexpr int kImageColumnId = 122;
    static constexpr int kImageColumnWidth = 46;
    static constexpr const char* kSettingsFileName = "Headers.QJV";

    // Builds the master and lookup tables and the starting columns; on a first run (no settings
    // file yet) widens every column for the desktop size. Captions, the thumbnail setting, the
    // desktop, the selected node and the documents folder come from `host`, which must outlive
    // the manager.
    explicit CHeaderMgr(ColumnLayoutHost& host = DefaultColumnLayoutHost());
    ~CHeaderMgr() override;
    CHeaderMgr(const CHeaderMgr&) = delete;
    CHeaderMgr& operator=(const CHeaderMgr&) = delete;

    // ---- Column arrays ----
    // The live array of the list type; null for the types without one (list type 2 gives the
    // array of 1, 39 that of 27).
    ColumnArray* GetColumnArray(int listType);
    // The column at an array position, or null.
    CColumnInfo* GetColumnAt(int listType, int index);
    CColumnInfo* GetColumnById(int listType, int columnId);
    CColumnInfo* GetMasterColumn(int columnId);
    float GetScaleFactor() const { return m_fScaleFactor; }
    ColumnLayoutHost& GetHost() const { return m_host; }

    // ---- Putting columns into list controls ----
    // The list's columns become the "Image" column (when the list type shows pictures) and the
    // list type's columns in array order, each with its column id as sub-item; the sort column
    // gets its header arrow.
    void SetupListColumns(int listType, IColumnListControl& list, bool redraw);
    // Without the "Image" column and the arrows, string-table headings, the first `count`
    // columns (all for -1).
    void SetupListColumnsFirstN(int listType, IColumnListControl& list, bool redraw, int count);
    // For headers that draw the sort state themselves: a fixed-width "Image" column and the sort
    // column's header item owner-drawn.
    void SetupListColumnsFixedImage(int listType, IColumnListControl& list, bool redraw);

    // ---- Sort column ----
    // The first column with a sort state (later marked ones lose theirs), else the first column;
    // null for no or an empty array, `position` then untouched.
    CColumnInfo* GetSortColumn(int listType, int& position);
    // 1 ascending, 2 descending, 0 without columns; an unmarked sort column becomes ascending.
    int GetSortOrder(int listType);
    int GetSortColumnIndex(int listType);
    // A click on the header at column position `column`: a new sort column or the reverse order
    // of the current one. The clicked definition, or null when nothing changed.
    CColumnInfo* SetSortColumn(IColumnListControl& list, int listType, int column);
    CColumnInfo* SetSortColumnByIndex(IColumnListControl& list, int listType, int position);
    bool SetHeaderSortArrow(IColumnListControl& list, int displayPosition, unsigned format);
    // Every column of the list type's array loses its sort state.
    void ClearSortStates(int listType);
    // The ORDER BY text of the list type's sort column for the record set; empty without one.
    wxString GetOrderByClause(int listType, CDisplayRecord* record);

    // ---- Widths and order ----
    void StoreColumnWidths(int listType, IColumnListControl& list);
    // Moves the column at list position `from` to `to` (the list's display positions, which the
    // array follows at once).
    void MoveColumn(int listType, IColumnListControl& list, int from, int to);

    // ---- Look-ups ----
    // The field of the master definition; an unknown id (but the "Image" column's) is shown.
    wxString GetFieldNameById(int columnId);
    wxString GetFieldNameAt(int listType, int index);
    wxString GetReportVariableByHeading(int headingId);
    wxString GetResourceCaptionById(int columnId);
    wxString GetCaptionForColumnId(int columnId);
    // The row's texts of the selected node's columns, joined by tabs.
    wxString FormatRowText(CDisplayRecord& record);
    void FillItemColumnsListBox(IColumnListBox& listBox);
    void SetColumnsFromListCtrl(IColumnRowList& list, int listType);

    // ---- Default column sets ----
    void BuildDefaultColumnSets();

    // ---- Column-settings file ----
    bool SettingsFileExists();
    // True when the start-up may go on. A missing file gives the default sets; a damaged file is
    // removed, the user is told and the default sets are used. The file is read whole before
    // any array changes, so a file that cannot be read completely changes nothing.
    bool LoadColumnSettings();
    // Writes the file anew through a temporary file; true when it was written.
    bool SaveColumnSettings();
    bool DeleteSettingsFile();
    void Initialize() {}
    void Uninitialize() {}
    const wxString& GetSettingsFilePath() const { return m_strSettingsFilePath; }

    // ---- Report variable names ----
    // The report variables of the columns whose field names follow the user's captions.
    void BuildReportVariableNames();

    // ---- Field and column pickers ----
    void FillAvailableFieldsListBox(int listType, IColumnListBox& listBox);
    void FillColumnListBox(int listType, IColumnListBox& listBox);
    bool FillColumnPickerList(int listType, IColumnRowList& list);
    void StoreSelectedColumns(int listType, IColumnRowList& list);
    bool FillCaptionListBox(int listType, IColumnListBox& listBox);
    bool SetPendingColumnsFromListBox(int listType, IColumnListBox& listBox);
    // Applies the column settings page's edits; true when any list changed. The edits are used
    // once: applied or discarded, they do not come back at a later OK.
    bool ApplyPendingColumns();
    // The column settings page was cancelled: its edits go.
    void DiscardPendingColumns();

    // ---- Archive support ----
    static const archive::RuntimeClass& GetThisClass();
    static std::unique_ptr<archive::Serializable> CreateObject();
    const archive::RuntimeClass& GetRuntimeClass() const override;
    // The 39 arrays of the settings file, in its order.
    void Serialize(archive::Archive& ar) override;

protected:
    // The file operations of the settings file, replaceable for tests of failing file systems.
    virtual bool RemoveFile(const wxString& path);

private:
    // Any array of a list type, also those only the pickers reach; null when the type has none.
    ColumnArray* FindArray(int listType);
    ColumnArray* FindPendingArray(int listType);
    // A copy that the manager keeps for its life.
    CColumnInfo* MakeCopy(const CColumnInfo& source);
    CColumnInfo* AddMaster(std::uint16_t headingId, std::uint16_t width, std::uint16_t columnId,
                           const wxString& field, const wxString& reportVariable);
    void FillStartingColumns();
    void FillPickerItemColumns();
    void ApplyScaleFactor();
    // The "Image" column's offset of the list type: 1 when it is shown, else 0.
    int ImageOffset(int listType);
    void SetupColumns(int listType, IColumnListControl& list, bool redraw, bool showImage, bool scaledImage,
                      bool userCaptions, bool skipEmpty, int count, bool arrows);
    wxString ProductFolder() const;
    // The arrays of the settings file, in file order.
    std::vector<ColumnArray*> FileArrays();

    ColumnLayoutHost& m_host;
    float m_fScaleFactor = 1.0f;
    // The screen's widening factor whether or not the settings file existed: the Image column's,
    // whose width no settings file keeps.
    float m_fImageScaleFactor = 1.0f;
    int m_nDesktopWidth = 0;
    int m_nDesktopHeight = 0;
    std::map<int, std::unique_ptr<CColumnInfo>> m_LookupColumns;
    std::map<int, ColumnArray> m_Arrays;
    std::map<int, ColumnArray> m_PendingArrays;
    // The array of position 7 of the settings file, which nothing fills or reads.
    ColumnArray m_UnusedArray;
    std::vector<std::unique_ptr<CColumnInfo>> m_Copies;
    wxString m_strSettingsFilePath;
    std::map<int, std::unique_ptr<CColumnInfo>> m_MasterColumns;
};
