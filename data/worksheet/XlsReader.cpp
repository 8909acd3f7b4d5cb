/*
 * Turns an Excel 97 workbook into a Workbook by running the FreeXL reading in a child process and
 * carrying the result back as one byte string. ReadXlsWorkbook starts the child; there ReadInChild
 * calls the reader and packs either the error text or the sheets, and the parent unpacks the
 * answer with AnswerReader. The two sides share nothing but those bytes, so the writing functions
 * and the reading ones must agree on every field and its order. A failure leaves the caller's
 * workbook without sheets.
 */
#include "data/worksheet/XlsReader.h"

#include "data/worksheet/BoundedChild.h"

#include <cstdint>
#include <cstring>
#include <freexl.h>
#include <new>
#include <stdexcept>

namespace worksheet {

namespace {

// Closes the FreeXL handle on every way out of ReadWorkbook, the early error returns included.
class XlsHandle {
public:
    ~XlsHandle() {
        if (m_handle)
            freexl_close(m_handle);
    }
    const void* m_handle = nullptr;
};

// Cell types without a case here, such as an empty cell, become a default WorkbookCell; a null
// text pointer becomes an empty text.
WorkbookCell CellOf(const FreeXL_CellValue& value) {
    switch (value.type) {
    case FREEXL_CELL_INT:
        return WorkbookCell::Number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return WorkbookCell::Number(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // Dates and times come as "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" and "HH:MM:SS", the
        // texts a table reader shows for them.
        return WorkbookCell::Text(wxString::FromUTF8(value.value.text_value ? value.value.text_value : ""));
    default:
        return {};
    }
}

} // namespace

namespace {

// Appends to the sheets already in the workbook, so the caller passes an empty one. Once the loop
// has begun, each failure clears the sheets so that no partial workbook is left.
bool ReadWorkbook(const wxString& path, Workbook& workbook, wxString& error) {
    XlsHandle xls;
    unsigned int sheetCount = 0;
    const wxString unreadable = wxString::Format("%s is not a readable Excel 97 workbook.", path);
    if (freexl_open(path.utf8_string().c_str(), &xls.m_handle) != FREEXL_OK ||
        freexl_get_info(xls.m_handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) {
        error = unreadable;
        return false;
    }
    size_t cells = 0;
    size_t characters = 0;
    for (unsigned int index = 0; index < sheetCount; ++index) {
        WorkbookSheet sheet;
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        // The selection has to come before the dimensions and the cell values, because FreeXL
        // answers both for the active worksheet.
        if (freexl_get_worksheet_name(xls.m_handle, (unsigned short)index, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(xls.m_handle, (unsigned short)index) != FREEXL_OK ||
            freexl_worksheet_dimensions(xls.m_handle, &rows, &columns) != FREEXL_OK) {
            error = unreadable;
            workbook.sheets.clear();
            return false;
        }
        sheet.name = wxString::FromUTF8(name ? name : "");
        // The dimensions are the file's word: they are believed only as far as the budget goes.
        cells += size_t(rows) * columns;
        // The total runs over all sheets and is checked before the resize, so an overstated size
        // costs no memory. One sheet claiming 65,536 rows of 256 columns counts 16,777,216 cells
        // and is refused here.
        if (cells > kMaxWorkbookCells) {
            error = wxString::Format("%s cannot be read: its sheets hold more than 4,000,000 cells.", path);
            workbook.sheets.clear();
            return false;
        }
        sheet.rows.resize(rows);
        for (unsigned int r = 0; r < rows; ++r) {
            sheet.rows[r].resize(columns);
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                // A cell that FreeXL cannot deliver stays empty and does not fail the workbook.
                if (freexl_get_cell_value(xls.m_handle, r, c, &value) != FREEXL_OK)
                    continue;
                sheet.rows[r][c] = CellOf(value);
                characters += sheet.rows[r][c].text.length();
                if (characters > kMaxWorkbookCharacters) {
                    error = wxString::Format(
                        "%s cannot be read: its cells hold more than 32,000,000 characters.", path);
                    workbook.sheets.clear();
                    return false;
                }
            }
        }
        workbook.sheets.push_back(std::move(sheet));
    }
    return true;
}

} // namespace

namespace {

// The reading in the child, its answer as bytes: 'E' and the error, or 'W' and the sheets.
void PutNumber(std::string& out, std::uint64_t value) {
    // Least significant byte first, always eight bytes: 258 becomes 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
// The length counts UTF-8 bytes, not characters: a single "é" is stored as the number 2 and two
// bytes, ten bytes in all.
void PutText(std::string& out, const wxString& text) {
    const std::string utf8 = text.utf8_string();
    PutNumber(out, utf8.size());
    out += utf8;
}

// Each list is preceded by its count, and a cell is its kind, its number and its text, at least 17
// bytes. WorkbookFromBytes reads in exactly this order, so a change here needs the same change
// there.
std::string WorkbookBytes(const Workbook& workbook) {
    std::string out = "W";
    PutNumber(out, workbook.sheets.size());
    for (const WorkbookSheet& sheet : workbook.sheets) {
        PutText(out, sheet.name);
        PutNumber(out, sheet.rows.size());
        for (const std::vector<WorkbookCell>& row : sheet.rows) {
            PutNumber(out, row.size());
            for (const WorkbookCell& cell : row) {
                out += static_cast<char>(cell.kind);
                // The number travels as its bit pattern, so it comes back exactly, with no
                // rounding through text.
                std::uint64_t bits = 0;
                static_assert(sizeof bits == sizeof cell.number);
                std::memcpy(&bits, &cell.number, sizeof bits);
                PutNumber(out, bits);
                PutText(out, cell.text);
            }
        }
    }
    return out;
}

// Reads the child's answer back; false when it is not one (the child never sends such).
class AnswerReader {
public:
    explicit AnswerReader(const std::string& bytes) : m_bytes(bytes) {}
    bool Number(std::uint64_t& value) {
        // m_at never passes the end, so this subtraction cannot wrap around.
        if (m_bytes.size() - m_at < 8)
            return false;
        value = 0;
        for (int i = 0; i < 8; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[m_at + i])) << (8 * i);
        m_at += 8;
        return true;
    }
    // Every counted item takes at least one byte, so a count above the bytes left cannot be true.
    // This keeps a damaged count from causing a huge resize: with 40 bytes left, a count of
    // 1,000,000 is refused.
    bool Count(std::uint64_t& value) { return Number(value) && value <= m_bytes.size() - m_at; }
    bool Text(wxString& text) {
        std::uint64_t length = 0;
        if (!Count(length))
            return false;
        text = wxString::FromUTF8(m_bytes.data() + m_at, static_cast<size_t>(length));
        m_at += static_cast<size_t>(length);
        return true;
    }
    bool Byte(char& c) {
        if (m_at >= m_bytes.size())
            return false;
        c = m_bytes[m_at++];
        return true;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    // Only a reference: the byte string must outlive the reader.
    const std::string& m_bytes;
    size_t m_at = 0;
};

// On false the workbook may already hold some sheets; ReadXlsWorkbook clears them.
bool WorkbookFromBytes(const std::string& bytes, Workbook& workbook) {
    AnswerReader in(bytes);
    char tag = 0;
    std::uint64_t sheets = 0;
    if (!in.Byte(tag) || tag != 'W' || !in.Count(sheets))
        return false;
    for (std::uint64_t s = 0; s < sheets; ++s) {
        WorkbookSheet sheet;
        std::uint64_t rows = 0;
        if (!in.Text(sheet.name) || !in.Count(rows))
            return false;
        sheet.rows.resize(static_cast<size_t>(rows));
        for (std::vector<WorkbookCell>& row : sheet.rows) {
            std::uint64_t cells = 0;
            if (!in.Count(cells))
                return false;
            row.resize(static_cast<size_t>(cells));
            for (WorkbookCell& cell : row) {
                char kind = 0;
                std::uint64_t bits = 0;
                // The kind is checked before the cast, so no value outside the range up to Boolean
                // enters the enum. The test below zero matters where char is signed.
                if (!in.Byte(kind) || kind < 0 || kind > static_cast<char>(WorkbookCell::Kind::Boolean) ||
                    !in.Number(bits) || !in.Text(cell.text))
                    return false;
                cell.kind = static_cast<WorkbookCell::Kind>(kind);
                std::memcpy(&cell.number, &bits, sizeof bits);
            }
        }
        workbook.sheets.push_back(std::move(sheet));
    }
    // Bytes left over after the last sheet also make the answer invalid.
    return in.AtEnd();
}

// Exceptions become error answers here, so the parent can show their reason instead of its general
// failure text.
std::string ReadInChild(const wxString& path, const XlsReader& reader) {
    Workbook workbook;
    wxString error;
    bool read = false;
    try {
        read = reader(path, workbook, error);
    } catch (const std::bad_alloc&) {
        error = wxString::Format("%s cannot be read: it needs more memory than there is.", path);
    } catch (const std::exception& e) {
        error = wxString::Format("%s cannot be read: %s.", path, wxString::FromUTF8(e.what()));
    }
    if (!read) {
        std::string out = "E";
        PutText(out, error);
        return out;
    }
    return WorkbookBytes(workbook);
}

} // namespace

bool ReadXlsWithLibrary(const wxString& path, Workbook& workbook, wxString& error) {
    return ReadWorkbook(path, workbook, error);
}

bool ReadXlsWorkbook(const wxString& path, Workbook& workbook, wxString& error, const XlsReading& reading) {
    workbook.sheets.clear();
    // The old format's reader is a library that trusts the file: it runs in a child process,
    // so that a file that crashes it or makes it loop costs only the child.
    const ChildLimits& limits = reading.limits;
    // The reader fills a workbook local to the child; the parent's copy is filled only from the
    // returned bytes.
    const ChildOutcome outcome = RunInBoundedChild(limits, [&] { return ReadInChild(path, reading.reader); });
    // An error answer whose text cannot be read back falls through to the general failure below.
    if (outcome.finished && !outcome.answer.empty() && outcome.answer[0] == 'E') {
        AnswerReader in(outcome.answer);
        char tag = 0;
        if (in.Byte(tag) && in.Text(error))
            return false;
    }
    if (outcome.finished && WorkbookFromBytes(outcome.answer, workbook))
        return true;
    // Drops sheets that WorkbookFromBytes added before it met a bad byte.
    workbook.sheets.clear();
    if (outcome.timedOut)
        error = wxString::Format("%s could not be read: reading it took longer than %d seconds.", path,
                                 limits.seconds);
    else
        error = wxString::Format("%s could not be read: the file made its reader fail.", path);
    return false;
}

} // namespace worksheet
