#pragma once
// CWorksheetFile: the program's one reader and writer of tables outside the data file. One
// object serves one file, whose kind the name's last four characters fix:
//   ".xls"  a workbook (Excel 97 .xls files are read only; ".xlsx" names are workbooks too and
//           are read and written),
//   ".mdb"  a table of an Access file (read only),
//   ".csv"  a CSV file (read only),
//   other   a delimited text file with the caller's field separator (UTF-8 or UTF-16 with or
//           without a byte-order mark, else Windows-1252; quoted cells may hold the separator
//           and doubled quotation marks).
// The workbook, Access and delimited-text kinds hold the whole table in memory as row texts
// (row 1 is the header) plus the field names; the CSV kind answers cells from its document.
//
// Row text: every cell in double quotation marks, the separator between cells. Quotation marks
// inside a cell are kept as they are, so a cell holding the separator splits when read back.
//
// Failures answer false and, where noted, leave a text for GetLastErrorText. A source that
// cannot be reached (a missing or unreadable file) raises CDaoException.
#include "data/worksheet/SheetRecordset.h"

#include <memory>
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

class CCsvDocument;
class CTables;
class wxListCtrl;

namespace worksheet {
class ISourceConnection;
}

class CWorksheetFile {
public:
    // The separator of the workbook, Access and CSV kinds' row texts.
    static constexpr const char* kInternalSeparator = ",;.?";
    // The sheet a workbook's backup copy goes to.
    static constexpr const char* kBackupSheetName = "CSpreadSheetBackup";
    // The most rows the sample list shows.
    static constexpr int kSampleRows = 20;

    // `sheetOrSeparator`: the sheet name of a workbook, the field separator of delimited text;
    // the Access and CSV kinds ignore it. With `backup` set, OpenSource writes a copy of what
    // it read.
    CWorksheetFile(const wxString& fileName, const wxString& sheetOrSeparator, bool backup);
    ~CWorksheetFile();
    CWorksheetFile(const CWorksheetFile&) = delete;
    CWorksheetFile& operator=(const CWorksheetFile&) = delete;

    // ---- Reading ----
    // Connects and reads the source; for a workbook the flag tells whether row 1 holds the
    // column names, for a CSV file whether the first line does.
    bool OpenSource(bool firstRowHasNames);
    // Reads another sheet or table of the same source.
    bool SelectSheet(const wxString& name);
    const wxArrayString& GetTableNames() const { return m_arrTableNames; }
    int GetRowCount() const { return m_nRowCount; }
    short GetColumnCount() const { return m_nColumnCount; }
    void CopyFieldNames(wxArrayString& names) const;
    bool IsWorkbook() const { return m_bWorkbook; }
    bool IsAccessTable() const { return m_bAccessTable; }
    bool IsCsvFile() const { return m_bCsvFile; }

    // Adds up to 20 sample rows to the list (defined in the window part of the library).
    bool FillSampleList(wxListCtrl& list);
    // The rows FillSampleList shows, one text per column: the first 20 records of a workbook
    // or Access table, always 20 rows of a CSV file (empty past its end), none for delimited
    // text.
    std::vector<std::vector<wxString>> ReadSampleRows();

    // Record-by-record reading of a workbook sheet; the other kinds answer as noted.
    bool StartSheetRead();
    // False for the other kinds, the text untouched.
    bool FetchSheetField(wxString& text, int column);
    bool NextSheetRecord();
    // False for the other kinds.
    bool IsSheetAtEnd() const;
    bool EndSheetRead();

    // The cells of a stored row (from 1; 0 reads the current row and moves it on).
    bool FetchRow(wxArrayString& cells, int row);
    // One cell: column from 1 and row from 1 (0: the current row) for the stored rows; for a
    // CSV file both count from 0 in its document.
    bool FetchCell(wxString& text, int column, int row);
    wxString GetLastErrorText() const { return m_strLastError; }

    // ---- Writing ----
    // Workbook: removes the sheet; the other kinds: DropCurrentSheet.
    bool DropSheet(const wxString& name);
    bool DropCurrentSheet();
    // Changes stay in memory until WriteBatch.
    void StartBatch() { m_bBatch = true; }
    // Sets the header (row 1); without `replace` on a table that has one, appends the names.
    bool AddHeaderRow(const wxArrayString& names, bool replace);
    // Stores a row (0 appends); with `replace` the row of that number is overwritten, else the
    // new row goes before it. Rows missing up to it are filled with empty cells.
    bool PutRow(const wxArrayString& cells, int row, bool replace);
    // Writes the whole table: a workbook's sheet is replaced (or added), its other sheets kept;
    // a delimited text file is written anew. Leaves batch mode on success.
    bool WriteBatch();

private:
    bool LoadSource();
    bool LoadQueriedSource();
    bool LoadDelimitedText();
    bool LoadCsvFile();
    bool ListTables();
    // Runs the statement into a new sheet record set; false with the failure's text.
    bool RunSheetQuery(const wxString& statement, wxString& error);
    // The statements of a workbook sheet and an Access table.
    wxString WorkbookQuery(const wxString& sheet, const char* range) const;
    // The narrower statement tried when the first one fails, over the first 52 columns and
    // 15,000 rows.
    wxString FallbackWorkbookQuery(const wxString& sheet) const;
    wxString AccessQuery(const wxString& table) const;
    void StoreQueriedRows();
    // Opens the source behind the workbook or Access kind; raises CDaoException.
    void Connect();
    void CloseConnection();
    bool WriteWorkbook();
    bool DropWorkbookSheet(const wxString& name);
    bool WriteDelimitedText();
    void SetError(const wxString& text) { m_strLastError = text; }
    wxString BuildRowText(const wxArrayString& cells) const;
    wxString FillerRowText() const;
    void ClearTable();

    bool m_bFirstRowHasNames = false;
    bool m_bSheetKnown = false;
    bool m_bBackup = false;
    bool m_bWorkbook = false;
    bool m_bAccessTable = false;
    bool m_bCsvFile = false;
    bool m_bBatch = false;
    std::unique_ptr<CCsvDocument> m_pCsv;
    int m_nCurrentRow = 1;
    int m_nRowCount = 0;
    short m_nColumnCount = 0;
    wxString m_strSheetQuery;
    wxString m_strSheetName;
    wxString m_strFileName;
    wxString m_strSeparator;
    wxString m_strLastError;
    wxArrayString m_arrRowCells;
    wxArrayString m_arrFieldNames;
    wxArrayString m_arrRows; // element 0 is row 1
    // The cells of a delimited text file as read, row by row beside m_arrRows, until a change.
    std::vector<wxArrayString> m_delimitedCells;
    wxArrayString m_arrTableNames;
    std::unique_ptr<CTables> m_pCatalog;
    std::unique_ptr<worksheet::ISourceConnection> m_pConnection;
    std::unique_ptr<CSheetRecordset> m_pSheetSet;
};
