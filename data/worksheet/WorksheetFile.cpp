/*
 * Loads a workbook sheet, an Access table, a CSV file or a separated text, gives out its rows and
 * cells, and writes sheets and texts back. The ending of the file name, sorted in the constructor,
 * decides the path through most methods. Apart from CSV, whose cells stay in m_pCsv, a load fills
 * m_arrRows with one text per row, counted from 1 with the header first, and FetchRow reads from
 * there. Row changes pass through PutRow into the same texts and reach the file by WriteBatch, at
 * once or at the end of a batch.
 */
#include "data/worksheet/WorksheetFile.h"

#include "data/worksheet/CsvDocument.h"
#include "data/worksheet/Tables.h"
#include "data/worksheet/Utf16Lines.h"
#include "data/worksheet/WholeFile.h"
#include "data/worksheet/TextImportBounds.h"
#include "data/worksheet/XlsxReader.h"
#include "data/worksheet/XlsxWriter.h"
#include "platform/dao/DaoException.h"
#include "platform/jet/JetError.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"

#include <algorithm>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

constexpr unsigned int kReadingRowsCaptionId = 759; // "Reading Rows..."
constexpr unsigned int kReadingRowOfId = 760;       // "Reading row %1 of %2"

const char* const kDuplicateHeaderText = "Duplicate header row field:%s\n";
const char* const kExcel97ReadOnlyText =
    "Excel 97 workbooks (.xls) can be read but not written; save as .xlsx.\n";
const char* const kNotWritableText = "Access tables and CSV files can be read but not written.\n";

// The first cell, in list order, that has an equal partner (compared with case); empty when
// the cells are all different.
wxString FirstDuplicate(const wxArrayString& cells) {
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = 0; j < cells.size(); ++j)
            if (i != j && cells[i] == cells[j])
                return cells[i];
    return wxString();
}

// Compares with case, so "Name" and "NAME" may stand side by side in a header.
bool HasDuplicate(const wxArrayString& cells) {
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j)
            if (cells[i] == cells[j])
                return true;
    return false;
}

// One quotation mark taken off each end of a cell where it has one.
wxString Unquoted(const wxString& piece) {
    // The two ends are handled apart, so a mark at one end only is taken off too. A cell that is a
    // single quotation mark is empty after the first test, and the second then finds nothing.
    wxString cell = piece;
    if (cell.StartsWith("\""))
        cell.erase(0, 1);
    if (cell.EndsWith("\""))
        cell.RemoveLast();
    return cell;
}

// The cells of a row text: cut at every separator (a plain search), each piece unquoted; a text
// without the separator is one cell, unquoted only when it is enclosed in quotation marks.
void SplitRowText(const wxString& text, const wxString& separator, wxArrayString& cells) {
    cells.clear();
    if (separator.empty() || text.Find(separator) == wxNOT_FOUND) {
        // A text of one quotation mark passes this test, its first mark being also its last; the
        // length check gives an empty cell instead of letting length - 2 run below zero.
        if (text.StartsWith("\"") && size_t(text.Find('"', true)) == text.length() - 1)
            cells.push_back(text.length() >= 2 ? text.Mid(1, text.length() - 2) : wxString());
        else
            cells.push_back(text);
        return;
    }
    size_t start = 0;
    for (size_t found; (found = text.find(separator, start)) != wxString::npos;
         start = found + separator.length())
        cells.push_back(Unquoted(text.Mid(start, found - start)));
    // What follows the last separator is a cell even when empty: with ";" the text "a;b;" gives
    // "a", "b" and an empty third cell.
    cells.push_back(Unquoted(text.Mid(start)));
}

// Column counts are kept in a short, whose largest value is 32767; a count of 40000 is held there
// instead of turning negative.
short ClampedColumnCount(size_t count) {
    return short(std::min<size_t>(count, 32767));
}

// True for the Excel 97 names, which are read but never written.
bool IsExcel97Name(const wxString& file) {
    return file.Right(4).Lower() == ".xls";
}

// The workbook a write starts from: the file's sheets, none for a file not yet there. A file
// that is there but is no readable workbook, or holds more than cell values, is not written over.
worksheet::Workbook WorkbookToUpdate(const wxString& file) {
    worksheet::Workbook workbook;
    // An empty file holds nothing to keep: it becomes a new workbook.
    if (!wxFileExists(file) || wxFileName::GetSize(file) == 0)
        return workbook;
    wxString error;
    // Both callers come here before they write, so an exception leaves the file as it was.
    if (!worksheet::ReadXlsxWorkbook(file, workbook, error))
        throw CDaoException(jet::kErrCannotOpen, error);
    // The workbook is written again from its cell values: refuse rather than drop what the
    // user's own workbook holds beyond them.
    if (!workbook.unkeptContent.empty())
        throw CDaoException(jet::kErrCannotOpen,
                            wxString::Format("%s holds %s, which writing into it would lose. Export to a new "
                                             "workbook instead.",
                                             file, workbook.unkeptContent));
    return workbook;
}

// Each value is stored as a text cell, one that looks like a number included.
std::vector<worksheet::WorkbookCell> TextCells(const wxArrayString& texts) {
    std::vector<worksheet::WorkbookCell> cells;
    cells.reserve(texts.size());
    for (const wxString& text : texts)
        cells.push_back(worksheet::WorkbookCell::Text(text));
    return cells;
}

} // namespace

// The second argument is the sheet name for a workbook and the separator for a plain text file;
// for .mdb and .csv it is ignored. Nothing is opened until OpenSource or SelectSheet.
CWorksheetFile::CWorksheetFile(const wxString& fileName, const wxString& sheetOrSeparator, bool backup)
    : m_bBackup(backup), m_strFileName(fileName) {
    const wxString ending = fileName.Right(4).Lower();
    // The last four characters of "Book.xlsx" are "xlsx", which is why the second ending has no
    // dot. A name with none of the four endings is taken as separated text.
    m_bWorkbook = ending == ".xls" || ending == "xlsx";
    m_bAccessTable = ending == ".mdb";
    m_bCsvFile = ending == ".csv";
    if (m_bWorkbook || m_bAccessTable || m_bCsvFile)
        m_strSeparator = kInternalSeparator;
    else
        m_strSeparator = sheetOrSeparator;
    if (m_bWorkbook)
        m_strSheetName = sheetOrSeparator;
}

// Writes nothing: rows still held back by a batch are lost unless WriteBatch has run before.
CWorksheetFile::~CWorksheetFile() {
    CloseConnection();
}

// ---- Reading ----

bool CWorksheetFile::OpenSource(bool firstRowHasNames) {
    ui::WaitCursor wait;
    // Stored before loading, since Connect and LoadCsvFile read it from the member.
    m_bFirstRowHasNames = firstRowHasNames;
    if (m_bWorkbook) {
        if (!LoadSource())
            return false;
        // The backup is the table just loaded, written into the same workbook under another sheet
        // name. WriteWorkbook takes its target from m_strSheetName, so the name is swapped for the
        // write and put back after it. A write that returns false, as it does for .xls, turns the
        // backup off but does not stop the opening.
        if (m_bBackup && m_bSheetKnown) {
            const wxString sheet = m_strSheetName;
            m_strSheetName = kBackupSheetName;
            m_bSheetKnown = false;
            if (!WriteBatch())
                m_bBackup = false;
            m_bSheetKnown = true;
            m_strSheetName = sheet;
            m_nCurrentRow = 1;
        }
    } else if (m_bAccessTable) {
        if (!LoadSource())
            return false;
    } else if (m_bCsvFile) {
        // The file is measured first: one far beyond any real inventory is refused with its
        // reason before it is walked.
        if (const wxString tooLarge = worksheet::TextImportBounds::Check(m_strFileName); !tooLarge.empty()) {
            SetError(tooLarge);
            return false;
        }
        m_pCsv = std::make_unique<CCsvDocument>();
        m_pCsv->SetHasColumnNames(firstRowHasNames);
        if (!m_pCsv->LoadFile(m_strFileName))
            return false;
        // The result needs no check: LoadCsvFile fails only without a document, and one was just
        // loaded.
        LoadSource();
    } else {
        if (!LoadSource())
            return false;
        if (m_bBackup && m_bSheetKnown) {
            // WriteDelimitedText writes to m_strFileName, so the name is swapped in the same way:
            // "list.txt" is backed up as "list.txt.bak". The source kind was settled in the
            // constructor and does not change with the new ending.
            const wxString file = m_strFileName;
            m_strFileName = wxString::Format("%s.bak", file);
            if (!WriteBatch())
                m_bBackup = false;
            m_strFileName = file;
        }
    }
    return true;
}

// The old table is cleared first, so a failed load does not leave the previous sheet's rows
// behind. The clearing also sets the column count to 0, which matters because LoadDelimitedText
// only ever raises it.
bool CWorksheetFile::SelectSheet(const wxString& name) {
    CloseConnection();
    m_strSheetName = name;
    ClearTable();
    return LoadSource();
}

void CWorksheetFile::CopyFieldNames(wxArrayString& names) const {
    names = m_arrFieldNames;
}

bool CWorksheetFile::LoadSource() {
    if (m_bWorkbook || m_bAccessTable)
        return LoadQueriedSource();
    if (m_bCsvFile)
        return LoadCsvFile();
    return LoadDelimitedText();
}

void CWorksheetFile::Connect() {
    CloseConnection();
    m_pConnection = m_bWorkbook ? worksheet::OpenWorkbookConnection(m_strFileName, m_bFirstRowHasNames)
                                : worksheet::OpenAccessConnection(m_strFileName);
}

// The recordset and the catalog were made from *m_pConnection, so they go before it.
void CWorksheetFile::CloseConnection() {
    m_pSheetSet.reset();
    m_pCatalog.reset();
    m_pConnection.reset();
}

// The range brings its own "$" where one is needed: "Sheet1" with "$A1:IV65536" gives "SELECT *
// FROM [Sheet1$A1:IV65536]", the form ParseSelectAll takes apart.
wxString CWorksheetFile::WorkbookQuery(const wxString& sheet, const char* range) const {
    return wxString::Format("SELECT * FROM [%s%s]", worksheet::WithoutBrackets(sheet), range);
}

wxString CWorksheetFile::FallbackWorkbookQuery(const wxString& sheet) const {
    // A sheet the catalog lists in quotes ("'Office Items$'") is named without them and without
    // its "$"; run into the range, that name would be read as part of it ("Office ItemsA1:..."),
    // so it is quoted again and the "$" put back before the range.
    const wxString name = worksheet::WithoutBrackets(sheet);
    if (!name.EndsWith("$") && worksheet::CatalogNameOfSheet(name).StartsWith("'"))
        return wxString::Format("SELECT * FROM ['%s'$A1:AZ15000]", name);
    // A name that still ends in "$" needs no repair: "Sheet1$" becomes [Sheet1$A1:AZ15000].
    return WorkbookQuery(sheet, "A1:AZ15000");
}

wxString CWorksheetFile::AccessQuery(const wxString& table) const {
    return wxString::Format("SELECT * FROM [%s]", worksheet::WithoutBrackets(table));
}

// Needs an open connection. Each call replaces the previous recordset, so a second try starts
// afresh.
bool CWorksheetFile::RunSheetQuery(const wxString& statement, wxString& error) {
    m_pSheetSet = std::make_unique<CSheetRecordset>(*m_pConnection);
    return m_pSheetSet->Open(statement, error);
}

bool CWorksheetFile::LoadQueriedSource() {
    Connect();
    // The tables are listed before any query because the first listed name stands in when no sheet
    // name was given.
    ListTables();
    wxString error;
    if (m_bWorkbook) {
        // Reads at most 256 columns ("IV" is 9 * 26 + 22) and 65536 rows; cells beyond them are
        // not loaded. The fallback range is smaller still, 52 columns by 15000 rows.
        m_strSheetQuery = WorkbookQuery(m_strSheetName, "$A1:IV65536");
        if (!RunSheetQuery(m_strSheetQuery, error)) {
            // The fallback names the range without the "$" that the first query adds.
            if (m_strSheetName.empty() && !m_arrTableNames.empty())
                m_strSheetQuery = FallbackWorkbookQuery(m_arrTableNames[0]);
            else if (!m_strSheetName.empty())
                m_strSheetQuery = FallbackWorkbookQuery(m_strSheetName);
            else {
                CloseConnection();
                return false;
            }
            if (!RunSheetQuery(m_strSheetQuery, error)) {
                AfxMessageBox(error);
                CloseConnection();
                return false;
            }
        }
    } else {
        // Here the first table's name is kept as the sheet name, while the workbook branch uses it
        // for the query alone.
        if (m_strSheetName.empty() && !m_arrTableNames.empty())
            m_strSheetName = m_arrTableNames[0];
        // A database without a listed table still opens, with no rows and no query.
        if (m_strSheetName.empty()) {
            m_nCurrentRow = 1;
            return true;
        }
        m_strSheetQuery = AccessQuery(m_strSheetName);
        // The same statement is run a second time before the load is given up.
        if (!RunSheetQuery(m_strSheetQuery, error) && !RunSheetQuery(m_strSheetQuery, error)) {
            CloseConnection();
            return false;
        }
    }
    StoreQueriedRows();
    return true;
}

void CWorksheetFile::StoreQueriedRows() {
    CSheetRecordset& set = *m_pSheetSet;
    m_nColumnCount = set.GetODBCFieldCount();
    // A result without fields leaves the stored rows and m_bSheetKnown as they were; only the
    // column count and the current row change.
    if (m_nColumnCount == 0) {
        set.Close();
        m_nCurrentRow = 1;
        return;
    }
    ClearTable();
    // Read again because ClearTable has just set the count to 0.
    m_nColumnCount = set.GetODBCFieldCount();
    m_bSheetKnown = true;
    // The field names take row 1, so 3 records make 4 rows. This holds without a names row in the
    // sheet too: row 1 is then "F1", "F2" and so on, and the sheet's first row becomes row 2.
    ++m_nRowCount;
    for (short c = 0; c < m_nColumnCount; ++c)
        m_arrFieldNames.push_back(set.GetFieldName(c));
    m_arrRows.push_back(BuildRowText(m_arrFieldNames));
    wxArrayString values;
    for (; !set.IsEOF(); set.MoveNext()) {
        ++m_nRowCount;
        values.clear();
        for (short c = 0; c < m_nColumnCount; ++c)
            values.push_back(set.GetFieldValue(c));
        m_arrRows.push_back(BuildRowText(values));
    }
    set.Close();
    m_nCurrentRow = 1;
}

// Names are added to the list without clearing it. The duplicate test, which ignores case,
// therefore also keeps a second load from listing the same tables twice.
bool CWorksheetFile::ListTables() {
    m_pCatalog = std::make_unique<CTables>(*m_pConnection);
    m_pCatalog->OpenCatalog(nullptr, nullptr, nullptr, nullptr, 0);
    for (; !m_pCatalog->IsEOF(); m_pCatalog->MoveNext()) {
        const wxString& listed = m_pCatalog->TABLE_NAME;
        if (listed.StartsWith("MSys"))
            continue;
        if (m_pCatalog->TABLE_TYPE != "TABLE" && m_pCatalog->TABLE_TYPE != "SYSTEM TABLE")
            continue;
        const wxString name = worksheet::CleanCatalogName(listed);
        if (name.Contains("Print_Area") || m_arrTableNames.Index(name, false) != wxNOT_FOUND)
            continue;
        m_arrTableNames.push_back(name);
    }
    return true;
}

// Takes only the counts and names from the document that OpenSource loaded. The rows are not
// copied to m_arrRows, so FetchCell and ReadSampleRows go to m_pCsv for them.
bool CWorksheetFile::LoadCsvFile() {
    if (!m_pCsv)
        return false;
    m_arrFieldNames.clear();
    m_nRowCount = m_pCsv->GetNumRows();
    m_nColumnCount = ClampedColumnCount(size_t(m_pCsv->GetNumColumns()));
    if (m_bFirstRowHasNames)
        for (int c = 0; c < m_pCsv->GetNumColumns(); ++c)
            m_arrFieldNames.push_back(m_pCsv->GetColumnName(c));
    return true;
}

bool CWorksheetFile::LoadDelimitedText() {
    if (const wxString tooLarge = worksheet::TextImportBounds::Check(m_strFileName); !tooLarge.empty()) {
        SetError(tooLarge);
        return false;
    }
    std::string bytes;
    if (!worksheet::ReadWholeFile(m_strFileName, bytes)) {
        SetError("Error in opening file\n");
        return false;
    }
    std::unique_ptr<ui::IProgress> progress =
        ui::UserInterface().CreateProgress(LoadStringResource(kReadingRowsCaptionId));
    // The lines are kept for the writer; their cells as read, so that a quoted cell may hold
    // the separator and quotation marks.
    wxArrayString lines;
    worksheet::SplitTextLines(worksheet::DecodeTextBytes(bytes), lines);
    m_arrRows.clear();
    m_delimitedCells.clear();
    // The two lists grow together, one entry per line; FetchRow takes their equal length as the
    // sign that the split cells still match the texts.
    for (size_t i = 0; i < lines.size(); ++i) {
        m_arrRows.push_back(lines[i]);
        m_delimitedCells.push_back(worksheet::SplitDelimitedLine(lines[i], m_strSeparator));
        if (progress)
            progress->SetStatus(wxString::Format("Reading line %zu", i + 1));
    }
    m_arrFieldNames.clear();
    if (!m_arrRows.empty())
        FetchRow(m_arrFieldNames, 1);
    m_nRowCount = int(m_arrRows.size());
    if (progress)
        progress->SetRange(0, m_nRowCount);
    const wxString total = wxString::Format("%d", m_nRowCount);
    for (int row = 1; row <= m_nRowCount; ++row) {
        // Closing the progress window stops the load and counts as a failure, though the lines are
        // already stored.
        if (progress && !progress->IsWindowAlive())
            return false;
        FetchRow(m_arrRowCells, row);
        // The widest row sets the count: rows of 3, 5 and 4 cells give 5 columns.
        m_nColumnCount = std::max(m_nColumnCount, ClampedColumnCount(m_arrRowCells.size()));
        if (progress) {
            progress->SetStatus(FormatStringResource(kReadingRowOfId, wxString::Format("%d", row), total));
            progress->StepIt();
        }
    }
    // Without a column the sheet stays unknown, and AddHeaderRow then starts a new table rather
    // than extending one.
    m_bSheetKnown = m_nColumnCount != 0;
    return true;
}

// Runs the stored query in a recordset of its own, so a read begun with StartSheetRead keeps its
// place. The header is not among the rows of a queried source, and separated text gives no sample
// at all. CSV gives kSampleRows rows whatever the length of the file.
std::vector<std::vector<wxString>> CWorksheetFile::ReadSampleRows() {
    std::vector<std::vector<wxString>> rows;
    if (m_bWorkbook || m_bAccessTable) {
        if (!m_pConnection || m_strSheetQuery.empty())
            return rows;
        CSheetRecordset set(*m_pConnection);
        wxString error;
        if (!set.Open(m_strSheetQuery, error))
            return rows;
        for (int k = 0; k < kSampleRows && !set.IsEOF(); ++k, set.MoveNext()) {
            std::vector<wxString>& row = rows.emplace_back();
            for (short c = 0; c < m_nColumnCount; ++c)
                row.push_back(set.GetFieldValue(c));
        }
    } else if (m_bCsvFile && m_pCsv) {
        for (int i = 0; i < kSampleRows; ++i) {
            std::vector<wxString>& row = rows.emplace_back();
            for (short j = 0; j < m_nColumnCount; ++j)
                row.push_back(m_pCsv->GetCell(i, j));
        }
    }
    return rows;
}

// Begins a pass over the workbook's records with the query that the last load settled on, so a
// load must come first. FetchSheetField, NextSheetRecord and IsSheetAtEnd follow, then
// EndSheetRead. For other sources there is nothing to start.
bool CWorksheetFile::StartSheetRead() {
    if (!m_bWorkbook)
        return true;
    if (!m_pConnection)
        Connect();
    m_pSheetSet = std::make_unique<CSheetRecordset>(*m_pConnection);
    wxString error;
    m_pSheetSet->Open(m_strSheetQuery, error);
    return true;
}

// The column counts from 0 as in the recordset, unlike FetchCell, which counts a sheet's columns
// from 1.
bool CWorksheetFile::FetchSheetField(wxString& text, int column) {
    if (!m_bWorkbook)
        return false;
    text = m_pSheetSet ? m_pSheetSet->GetFieldValue(column) : wxString();
    return true;
}

bool CWorksheetFile::NextSheetRecord() {
    if (m_bWorkbook && m_pSheetSet)
        m_pSheetSet->MoveNext();
    return true;
}

// False for sources other than a workbook, so a loop that waits for the end is for workbooks only.
bool CWorksheetFile::IsSheetAtEnd() const {
    if (!m_bWorkbook)
        return false;
    return !m_pSheetSet || m_pSheetSet->IsEOF();
}

// Only the recordset is closed; the connection stays open, and the next StartSheetRead uses it
// again.
bool CWorksheetFile::EndSheetRead() {
    if (m_bWorkbook && m_pSheetSet)
        m_pSheetSet->Close();
    return true;
}

// Row 0 means the current row, and each successful call moves on by one: a call with 3 and then
// one with 0 give rows 3 and 4. A number past the end sets an error, while a negative one, or 0
// with no row left, just returns false.
bool CWorksheetFile::FetchRow(wxArrayString& cells, int row) {
    const int storedRows = int(m_arrRows.size());
    if (row < 0)
        return false;
    if (row > storedRows) {
        SetError("Desired row is greater than total number of rows in spreadsheet\n");
        return false;
    }
    if (row != 0)
        m_nCurrentRow = row;
    else if (m_nCurrentRow > storedRows || m_nCurrentRow < 1)
        return false;
    // The cells split at loading are used while they match the texts. PutRow empties that list,
    // and from then on the row text is split here.
    if (m_delimitedCells.size() == m_arrRows.size()) {
        cells = m_delimitedCells[size_t(m_nCurrentRow - 1)];
        ++m_nCurrentRow;
        return true;
    }
    const wxString text = m_arrRows[size_t(m_nCurrentRow - 1)];
    ++m_nCurrentRow;
    SplitRowText(text, m_strSeparator, cells);
    return true;
}

bool CWorksheetFile::FetchCell(wxString& text, int column, int row) {
    if (m_bCsvFile) {
        // Row and column go to the CSV document unchanged, and ReadSampleRows counts both from 0
        // there; the other sources count from 1 below.
        text = m_pCsv ? m_pCsv->GetCell(row, column) : wxString();
        return true;
    }
    if (column == 0) {
        SetError("Column cannot be zero\n");
        return false;
    }
    // FetchRow moves the current row, so it is put back on both ways out: looking up a cell does
    // not disturb reading row by row.
    const int savedRow = m_nCurrentRow;
    if (!FetchRow(m_arrRowCells, row)) {
        m_nCurrentRow = savedRow;
        SetError("Error reading row\n");
        return false;
    }
    m_nCurrentRow = savedRow;
    // A row may be shorter than the table is wide; a column past its end gives an empty text and
    // false, without an error message.
    if (column < 0 || size_t(column) > m_arrRowCells.size()) {
        text.clear();
        return false;
    }
    text = m_arrRowCells[size_t(column - 1)];
    return true;
}

// ---- Writing ----

bool CWorksheetFile::DropSheet(const wxString& name) {
    // Sources other than a workbook have one table, so the name is ignored for them.
    if (!m_bWorkbook)
        return DropCurrentSheet();
    return DropWorkbookSheet(name);
}

// A workbook goes through DropSheet to DropWorkbookSheet. The two methods cannot call each other
// in a circle, as DropSheet comes back here only for other sources.
bool CWorksheetFile::DropCurrentSheet() {
    if (m_bWorkbook) {
        if (!DropSheet(m_strSheetName)) {
            SetError("Error deleting sheet\n");
            return false;
        }
        return true;
    }
    // Writing the cleared table leaves a text file without lines. In a batch the file keeps its
    // content until WriteBatch.
    ClearTable();
    if (!m_bBatch)
        WriteBatch();
    m_bSheetKnown = false;
    return true;
}

// Changes the file at once, even during a batch. The loaded table is cleared whichever sheet was
// named, so a sheet must be loaded again before its rows are read.
bool CWorksheetFile::DropWorkbookSheet(const wxString& name) {
    if (IsExcel97Name(m_strFileName)) {
        SetError(kExcel97ReadOnlyText);
        return false;
    }
    const wxString sheetName = worksheet::WithoutBrackets(name);
    worksheet::Workbook workbook = WorkbookToUpdate(m_strFileName);
    // Points into workbook.sheets, so its distance from data() is the index to erase.
    worksheet::WorkbookSheet* sheet = workbook.Find(sheetName);
    if (!sheet) {
        SetError(wxString::Format("The workbook has no sheet named '%s'.\n", sheetName));
        return false;
    }
    // A workbook keeps at least one sheet: the last one is emptied instead.
    if (workbook.sheets.size() == 1)
        sheet->rows.clear();
    else
        workbook.sheets.erase(workbook.sheets.begin() + (sheet - workbook.sheets.data()));
    wxString error;
    if (!worksheet::WriteXlsxWorkbook(m_strFileName, workbook, error)) {
        SetError(error + "\n");
        return false;
    }
    ClearTable();
    return true;
}

bool CWorksheetFile::AddHeaderRow(const wxArrayString& names, bool replace) {
    if (!m_bSheetKnown) {
        // Set before PutRow, which refuses a workbook header with fewer names than the current
        // count.
        m_nColumnCount = ClampedColumnCount(names.size());
        if (!PutRow(names, 1, true))
            return false;
        m_nRowCount = 1;
        return true;
    }
    if (replace)
        return PutRow(names, 1, true);

    // Without replace the names become further columns: a header of A and B with C added is A, B,
    // C. The rows below are not touched and stay shorter than the header.
    wxArrayString header;
    if (!FetchRow(header, 1))
        return false;
    if (m_bWorkbook)
        for (const wxString& name : names)
            if (header.Index(name, true) != wxNOT_FOUND) {
                SetError(wxString::Format(kDuplicateHeaderText, name));
                return false;
            }
    for (const wxString& name : names)
        header.push_back(name);
    if (!PutRow(header, 1, true)) {
        SetError("Problems with adding headers\n");
        return false;
    }
    m_nColumnCount = std::max(m_nColumnCount, ClampedColumnCount(header.size()));
    return true;
}

// Row 1 is the header. A row inside the table is replaced, or pushed down by an insertion; one
// past the end is reached with filler rows; 0 or a negative number appends.
bool CWorksheetFile::PutRow(const wxArrayString& cells, int row, bool replace) {
    // From the first change on the row texts are the table.
    m_delimitedCells.clear();
    if (row == 1) {
        if (m_bWorkbook) {
            if (HasDuplicate(cells)) {
                SetError(wxString::Format(kDuplicateHeaderText, FirstDuplicate(cells)));
                return false;
            }
            // A narrower header would leave stored rows with more cells than there are fields, and
            // WriteWorkbook refuses such rows.
            if (cells.size() < size_t(m_nColumnCount)) {
                SetError("Number of columns in new header row cannot be less than the number of columns in "
                         "previous header row");
                return false;
            }
            m_nColumnCount = ClampedColumnCount(cells.size());
        }
        m_arrFieldNames = cells;
    } else if (m_bWorkbook && m_nColumnCount == 0) {
        SetError("No header row. Add header row first\n");
        return false;
    }
    if (m_bWorkbook) {
        if (cells.size() > m_arrFieldNames.size()) {
            SetError("Number of columns to be added cannot be greater than the number of fields\n");
            return false;
        }
    } else {
        // Rows of a text file may differ in length, so a wider row raises the count instead of
        // being refused.
        m_nColumnCount = std::max(m_nColumnCount, ClampedColumnCount(cells.size()));
    }

    const wxString text = BuildRowText(cells);
    if (row >= 1 && row <= m_nRowCount) {
        if (replace)
            m_arrRows[size_t(row - 1)] = text;
        else {
            m_arrRows.insert(m_arrRows.begin() + (row - 1), text);
            ++m_nRowCount;
        }
    } else if (row > m_nRowCount) {
        // With 3 rows stored and row 6 asked for, rows 4 and 5 are filled and the text becomes row
        // 6, where the current row ends up too.
        m_nCurrentRow = m_nRowCount;
        for (int filler = m_nRowCount + 1; filler < row; ++filler, ++m_nCurrentRow)
            m_arrRows.push_back(FillerRowText());
        m_arrRows.push_back(text);
        ++m_nCurrentRow;
        m_nRowCount = row;
    } else {
        m_arrRows.push_back(text);
        ++m_nRowCount;
    }
    // Outside a batch each change writes the whole table again, so many rows are better put in a
    // batch.
    if (!m_bBatch)
        WriteBatch();
    return true;
}

bool CWorksheetFile::WriteBatch() {
    return m_bWorkbook ? WriteWorkbook() : WriteDelimitedText();
}

bool CWorksheetFile::WriteWorkbook() {
    if (IsExcel97Name(m_strFileName)) {
        SetError(kExcel97ReadOnlyText);
        return false;
    }
    const wxString sheetName = worksheet::WithoutBrackets(m_strSheetName);
    if (const wxString problem = worksheet::SheetNameProblem(sheetName); !problem.empty()) {
        SetError(problem + "\n");
        return false;
    }
    if (m_arrFieldNames.empty()) {
        SetError("No header row. Add header row first\n");
        return false;
    }
    // The sheet is built completely before the file is looked at, so a row that is too wide stops
    // the write with the file unchanged.
    worksheet::WorkbookSheet sheet;
    sheet.name = sheetName;
    sheet.rows.push_back(TextCells(m_arrFieldNames));
    wxArrayString cells;
    // Starts at 2 because m_arrFieldNames has already supplied row 1.
    for (int row = 2; row <= m_nRowCount && size_t(row) <= m_arrRows.size(); ++row) {
        SplitRowText(m_arrRows[size_t(row - 1)], m_strSeparator, cells);
        if (cells.size() > m_arrFieldNames.size()) {
            SetError("Number of columns to be added cannot be greater than the number of fields\n");
            return false;
        }
        sheet.rows.push_back(TextCells(cells));
    }

    // The file is read again at each write, so its other sheets are kept as they stand now. A
    // sheet of the same name is replaced in its place; a new one goes to the end.
    worksheet::Workbook workbook = WorkbookToUpdate(m_strFileName);
    if (worksheet::WorkbookSheet* old = workbook.Find(sheetName))
        *old = std::move(sheet);
    else
        workbook.sheets.push_back(std::move(sheet));
    wxString error;
    if (!worksheet::WriteXlsxWorkbook(m_strFileName, workbook, error)) {
        SetError(error + "\n");
        return false;
    }
    if (!m_bSheetKnown) {
        m_nColumnCount = ClampedColumnCount(m_arrFieldNames.size());
        m_bSheetKnown = true;
    }
    // Success ends the batch: later calls of PutRow write at once until it is set again.
    m_bBatch = false;
    return true;
}

bool CWorksheetFile::WriteDelimitedText() {
    if (m_bAccessTable || m_bCsvFile) {
        SetError(kNotWritableText);
        return false;
    }
    // Lines that were not changed go out as they were read, while rows set through PutRow have
    // each cell in quotation marks.
    if (!worksheet::WriteUtf16Lines(m_strFileName, m_arrRows)) {
        SetError("Error writing file\n");
        return false;
    }
    m_bBatch = false;
    return true;
}

// With ";" the cells a and b become "a";"b", the form SplitRowText takes apart again. No cells
// give an empty text.
wxString CWorksheetFile::BuildRowText(const wxArrayString& cells) const {
    wxString text;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i)
            text += m_strSeparator;
        text += "\"" + cells[i] + "\"";
    }
    return text;
}

// Gives one cell per column, so three columns with ";" make "";"";"". In a workbook each filler
// cell holds a single space instead of nothing.
wxString CWorksheetFile::FillerRowText() const {
    const wxString filler = m_bWorkbook ? "\" \"" : "\"\"";
    wxString text;
    for (short i = 0; i < m_nColumnCount; ++i) {
        if (i)
            text += m_strSeparator;
        text += filler;
    }
    return text;
}

// Leaves the sheet name, m_bSheetKnown and the current row alone; callers that need them changed
// do it themselves.
void CWorksheetFile::ClearTable() {
    m_delimitedCells.clear();
    m_arrRows.clear();
    m_arrFieldNames.clear();
    m_nRowCount = 0;
    m_nColumnCount = 0;
}
